// KelTextView, the static label of a view tree: a decoration without a
// window that draws its label in the view's style and sizes itself in
// average characters and text lines, or to the label's extent; and
// KelTextEditorView, a label bound to a string value, which shows the value
// in place of its label while an editor feeds it and never takes the focus.
#pragma once

#include <decorati.hpp>
#include <interact.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelTextView : public KelDecoration {
public:
    KelTextView();
    // The decoration, the sizes and counts, the justification, size to text
    // and prefix processing; not multi-line.
    KelTextView(const KelTextView& other);
    KelTextView& operator=(const KelTextView& other);
    ~KelTextView() override;

    KEL_GET_SDO(KelTextView)
    KEL_SET_EQUALTO(KelTextView)

    // --- the view's operations it overrides
    // The label in the style: '&' underlines the next character while
    // prefix characters are processed.
    void draw(KelRect area) override;
    bool canBeBiggerThanMax(KelAxis axis) override { return !(isSingleLine() && axis == kelYAxis); }
    void adjustSize(long width, long height) override;
    void computeDesired() override;
    long minDrawableWidth() override { return fMinWidth; }
    long desiredDrawableWidth() override { return fDesiredWidth; }
    long maxDrawableWidth() override { return fMaxWidth; }
    long minDrawableHeight() override { return fMinHeight; }
    long desiredDrawableHeight() override { return fDesiredHeight; }
    long maxDrawableHeight() override { return fMaxHeight; }
    void requestNewBounds(KelView* requester, bool fromParent) override;
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;

    // --- the text view's own operations, in this order
    // The stored form writes the counts; the sheet's size property object
    // comes with the property views.
    virtual void setupSizeProperty(KelTable& table, bool sheet);
    // The title's characters.
    virtual const char* getLabel();
    // The title; with size to text the view asks for new bounds.
    virtual void setLabel(const KelString& label);

    bool isSingleLine() const { return !fMultiLine; }
    int getJustification() const { return fJustification; }
    bool sizeToText() const { return fSizeToText; }
    bool processesPrefix() const { return fProcessPrefix; }
    bool isMultiLine() const { return fMultiLine; }
    long chars(int which) const { return which == 0 ? fMinChars : which == 1 ? fDesiredChars : fMaxChars; }
    long lines(int which) const { return which == 0 ? fMinLines : which == 1 ? fDesiredLines : fMaxLines; }

protected:
    void copySettings(const KelTextView& other);

    long fMinWidth { 0 };
    long fDesiredWidth { 0 };
    long fMaxWidth { 0 };
    long fMinHeight { 0 };
    long fDesiredHeight { 0 };
    long fMaxHeight { 0 };
    long fMinLines { 1 };
    long fDesiredLines { 1 };
    long fMaxLines { 1 };
    long fMinChars { 20 };
    long fDesiredChars { 20 };
    long fMaxChars { 100 };
    int fJustification { 0 };
    bool fSizeToText { false };
    bool fProcessPrefix { true };
    bool fMultiLine { false };
};

class KelTextEditorView : public KelTextView, public KelBridge {
public:
    KelTextEditorView();
    // The label and bridge parts and the value label; not fText.
    KelTextEditorView(const KelTextEditorView& other);
    KelTextEditorView& operator=(const KelTextEditorView& other);
    ~KelTextEditorView() override;

    KEL_GET_SDO(KelTextEditorView)
    KEL_SET_EQUALTO(KelTextEditorView)

    // The value label; the title is not touched.
    void setLabel(const KelString& label) override;
    // The title without an editor or while rearranging, else the value
    // label.
    const char* getLabel() override;
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
    bool canBeTabTarget() override { return false; }
    bool canReceiveFocus() override { return false; }
    KelBridge* getBridge() override { return this; }

    KelInteractor* getInteractor() override { return this; }
    // The value label.
    KelData getData() override { return KelData(fValueLabel); }
    void receiveFromEditor(const KelData&) override { }

    // Shows the text: the value label, then fText; the view resizes (size
    // to text) or repaints.
    void setText(const KelString& text);
    KelString getText() const { return fText; }
    const KelString& getValueLabel() const { return fValueLabel; }

    KelString fText;

private:
    KelString fValueLabel;
};
