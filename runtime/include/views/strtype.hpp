// KelStringType, the edit control through which typed-in values are edited:
// a native "EDIT" control (one line or many) that is a view and a bridge at
// once. Its value is fString; whatever is bound to it hands values in
// through setString and watches fString. The view decides when the typed
// text becomes the value (every key, Enter, leaving the control, a right
// click, a system command), filters the keys of numeric data types and
// sizes itself in characters and lines of its style's font.
#pragma once

#include <interact.hpp>
#include <kelnum.hpp>
#include <string.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <platform/afx_ctrl.hpp>

// The scroll bars of a multi-line control (the views' base table's
// enumeration).
enum KelScrollBarStyle : int {
    kelNoScrollBars = 0,
    kelHorizontalScrollBar = 1,
    kelVerticalScrollBar = 2,
    kelBothScrollBars = 3,
};

// What the control lets the user type.
enum KelCharacterStyle : int {
    kelAllCharacters = 0,
    kelUpperCase = 1,
    kelLowerCase = 2,
    kelNumbersOnly = 3,
};

// A key filter: the typed character, its repeat data and the filter's own
// data; a negative answer drops the character.
using KelKeyFilterFunc = short (*)(short character, short repeat, void* data);

class KelStringType : public KelView, public KelBridge, public CEdit {
    DECLARE_DYNAMIC(KelStringType)
public:
    KelStringType();
    // The view and bridge parts, fString, the sizes, flags and text limit;
    // no key filter (a filter's data is its own view's), no window.
    KelStringType(const KelStringType& other);
    // The same, under a compressor on the target; the target's key filter
    // goes too, until mapParent or an editor registers one again.
    KelStringType& operator=(const KelStringType& other);
    ~KelStringType() override;

    KEL_GET_SDO(KelStringType)
    KEL_SET_EQUALTO(KelStringType)

    // --- the string type's virtual operations, in this order after the
    // view's
    virtual long setWordBreakProc(long wordBreakProc);
    virtual KelString& getString() { return fString; }
    // fString takes the text; the control's text is rewritten only when it
    // differs (or the force-text flag is set).
    virtual void setString(KelString& text);
    // Destroys the control when the view owns its window.
    virtual void destroyStringType();
    // The control again, with the styles of the settings.
    virtual void createStringType();
    // The stored form writes the size keys; the sheet's size property
    // object comes with the property views.
    virtual void setupSizeProperty(KelTable& table, bool sheet);
    // Whether the character may reach the control.
    virtual bool filterKey(short character, short repeat);
    virtual void selectChars(short start, short end);
    virtual void selectAll() { selectChars(0, -1); }

    // --- the view's operations it overrides
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelBridge* getBridge() override { return this; }
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override;
    long getBorderThickness() override;
    long getMarginWidth() override { return KelView::getMarginWidth(); }
    long getMarginHeight() override { return KelView::getMarginHeight(); }
    KelString getPrettyName() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override
    {
        KelView::setBounds(bounds, move, resize, noInvalidate);
    }
    void requestNewBounds(KelView* requester, bool fromParent) override;
    long minDrawableWidth() override { return fMinWidth; }
    long desiredDrawableWidth() override { return fDesiredWidth; }
    long maxDrawableWidth() override { return fMaxWidth; }
    long minDrawableHeight() override { return fMinHeight; }
    long desiredDrawableHeight() override { return fDesiredHeight; }
    long maxDrawableHeight() override { return fMaxHeight; }
    bool canBeBiggerThanMax(KelAxis axis) override { return !(isSingleLine() && axis == kelYAxis); }
    void computeDesired() override;
    // Only into a metafile; on screen the control paints itself.
    void draw(KelRect area) override;
    bool key(KelKeyInfo& info) override;
    void focus(KelFocusType type) override { KelView::focus(type); }
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void unmapParent() override { KelView::unmapParent(); }
    void adjustSize(long width, long height) override;
    void canCopyOrPaste(bool& canCopy, bool& canPaste) override;
    bool handleTabIn() override;
    void getDragDropData(KelDragDropData& data) override;
    void removeDragDropData(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    bool undoDrop(KelDragDropData& data) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;

    // --- the bridge's operations it overrides
    KelInteractor* getInteractor() override { return this; }
    // The control's text.
    KelData getData() override;
    // Nothing: values come in through setString.
    // The member's value, from the editor as editing starts and at each
    // change of the member: its text becomes the view's value and the
    // control's text.
    void receiveFromEditor(const KelData& value) override;

    // --- the text
    // The control's text (at most 65,534 characters), else fString without
    // a control; the answer is the view's own buffer.
    KelString& getText();
    void setText(KelString& text);

    // --- the native control, one message each
    bool undo();
    void emptyUndoBuffer();
    bool formatLines(bool addEol);
    long getFirstVisibleLine();
    long getMemoryHandle();
    long setMemoryHandle(long handle);
    // The line's characters, at most `max`; none for a maximum of 0 or less.
    long getLine(long line, KelString& out, KelNum<short> max);
    long getLineCount();
    bool getModify();
    void setModify(bool modify);
    char getPassWordChar();
    void setPassWordChar(char c = '*');
    long setReadOnly(bool readOnly = true);
    void getRect(KelRect& rect);
    void setRect(KelRect& rect);
    void setRectNP(KelRect& rect);
    long getControlSelect(long& start, long& end);
    void setControlSelect(long start, long end);
    // The caret; -1 while characters are selected.
    int getCursorPosition();
    void setCursorPosition(int position) { setControlSelect(position, position); }
    long getWordBreakProc();
    long getLineFromChar(long index);
    long getCharFromLine(long line);
    long getLineLength(long line);
    bool scrollText(long vertical, long horizontal);
    bool scollText(long vertical, long horizontal) { return scrollText(vertical, horizontal); }
    void replaceSelect(KelString& text);
    long scroll(int scrollType);
    long scrollCaret();
    long limitText(long count);
    // Kept as the view's limit; a limit of 0 or more reaches the control
    // now when it exists, else when it is made.
    void setStringLength(long count);

    // The filter and its data go together; a later call replaces both.
    void registerFilterFunc(KelKeyFilterFunc filter, void* data);
    KelKeyFilterFunc getFilterFunc() const { return fKeyFilter; }
    void* getFilterData() const { return fKeyFilterData; }

    static WNDPROC& func() { return fFunc; }

    // --- the settings, for the builder and the tests
    bool isSingleLine() const { return !fMultiLine; }
    bool ownsWindow() const;
    bool sizeToText() const { return fSizeToText; }
    bool setOnEveryKey() const { return fSetOnEveryKey; }
    bool usesDefaultKey() const { return fUsesDefaultKey; }
    bool isPassword() const { return fPassword; }
    bool isReadOnly() const { return fReadOnly; }
    bool doesWordWrap() const { return fWordWrap; }
    bool clientEdge() const { return fClientEdge; }
    bool windowEdge() const { return fWindowEdge; }
    bool selectsOnFocus() const { return fSelectOnFocus; }
    bool keyAccepted() const { return fKeyAccepted; }
    int modifiedState() const { return fModified; }
    long getTextLimit() const { return fTextLimit; }
    KelScrollBarStyle getScrollBars() const { return fScrollBars; }
    KelCharacterStyle getCharacterStyle() const { return fCharacterStyle; }
    long chars(int which) const { return which == 0 ? fMinChars : which == 1 ? fDesiredChars : fMaxChars; }
    long lines(int which) const { return which == 0 ? fMinLines : which == 1 ? fDesiredLines : fMaxLines; }
    long getExtraHeight() const { return fExtraHeight; }
    // The settings a control made on the edit control starts from.
    void setCharacterStyle(KelCharacterStyle style) { fCharacterStyle = style; }
    void setLines(long min, long desired, long max)
    {
        fMinLines = min;
        fDesiredLines = desired;
        fMaxLines = max;
    }
    void usesDefaultKey(bool on) { fUsesDefaultKey = on; }

    KelString fString;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void copySettings(const KelStringType& other);
    // The typed text becomes the value.
    void commitText();
    bool selectionIsEmpty();

    KelString fText;
    KelKeyFilterFunc fKeyFilter { nullptr };
    void* fKeyFilterData { nullptr };
    KelScrollBarStyle fScrollBars { kelNoScrollBars };
    KelCharacterStyle fCharacterStyle { kelAllCharacters };
    long fMinWidth { 0 };
    long fDesiredWidth { 0 };
    long fMaxWidth { 0 };
    long fMinHeight { 0 };
    long fDesiredHeight { 0 };
    long fMaxHeight { 0 };
    long fExtraHeight { 0 };
    long fMinChars { 15 };
    long fDesiredChars { 0 };
    long fMaxChars { 300 };
    long fMinLines { 1 };
    long fDesiredLines { 1 };
    long fMaxLines { 100 };
    bool fKeyAccepted { true };
    bool fForceText { false };
    unsigned char fModified { 0 };
    bool fSizeToText { false };
    bool fSetOnEveryKey { false };
    bool fUsesDefaultKey { false };
    bool fPassword { false };
    bool fReadOnly { false };
    bool fWordWrap { false };
    bool fClientEdge { true };
    bool fWindowEdge { false };
    bool fSelectOnFocus { false };
    bool fHadSelection { false };
    bool fMultiLine { false };
    long fTextLimit { -2 };

    static WNDPROC fFunc;
};

// The key filter numeric data types get (the data is the view): control
// keys, digits, and a '.' or a sign where the text can take it.
short kelNumericKeyFilter(short character, short repeat, void* data);
// Whether the '.' or sign may be typed at the control's selection.
bool kelNumericCharAllowed(KelStringType& control, char character, bool isSign);
// The same on a text and its selection (start, end).
bool kelNumericCharAllowed(const KelString& text, long start, long end, char character, bool isSign);
// "KelNum<short>", "<int>", "<char>", "<long>", "<float>", "<double>",
// "<long double>".
bool kelIsSignedNumericType(const KelAtom& type);
