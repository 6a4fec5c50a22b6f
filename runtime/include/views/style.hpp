// Styles: named sets of visual attributes that views draw with. A style keeps
// its attributes as a table of values keyed by atoms, takes what the table
// lacks from its parent, and computes from them once the colours, metrics,
// pens and brushes that drawing contexts copy. Every named style lives in one
// process-wide list whose style 0, "System", follows the system colours; a
// view may instead own an unnamed KelStyleInstance built from its properties.
#pragma once

#include <stylestorage.hpp>

#include <color.hpp>
#include <cursor.hpp>
#include <font.hpp>
#include <object.hpp>
#include <kelref.hpp>
#include <platform/afx_coll.hpp>

class KelTable;
class KelView;
class KelStyleInstance;

enum KelJustification : int {
    kelLeftJustification = 0,
    kelCenterJustification = 1,
    kelRightJustification = 2,
};

class KelStyle : public KelObject {
public:
    // Name, local table and whether the style owns it; a null table is
    // replaced by an empty owned one. The values are computed at the next
    // updateStyle.
    KelStyle(const KelAtom& name, KelTable* table, bool owns);
    // Enters the copy in the list under a fresh name "style<n>".
    KelStyle(const KelStyle& other);
    ~KelStyle() override;
    KelStyle& operator=(const KelStyle& other);

    // --- after the object layer's operations, in this order
    // Nothing in a named style.
    virtual void setAttribute(const KelAtom& key, const KelData& value);
    virtual void setAttributes(KelTable& table);
    // A new table the caller owns: with false a copy of the local table,
    // with true every attribute under its current key, resolved.
    virtual KelTable& getAttributes(bool resolved);
    virtual void setParentName(const KelAtom& name);

    const KelAtom& getName() const { return fName; }
    // Refused, name kept, when another style of the list holds the name.
    void setName(const KelAtom& name);
    const KelAtom& getParentName() const { return fParentName; }
    long getIndex() const { return fIndex; }
    long getParentIndex() const { return fParentIndex; }
    bool isInstance() const;
    void registerStyle();
    void unregisterStyle();
    void setLocalTable(KelTable* table, bool owns);
    KelTable* getLocalTable() const { return fLocalTable; }

    // The local value, else the parent chain's, else a shared empty value;
    // a chain that returns to a style already met ends there.
    KelData& get(const KelAtom& key);
    void set(const KelAtom& key, KelData& value);
    bool isInherited(const KelAtom& key);
    KelStyle* attributeInheritedFrom(const KelAtom& key);
    KelData getChangedAttribute(const KelAtom& olderKey, const KelAtom& currentKey);
    KelData getChangedAttribute(const KelAtom& olderKey, const KelAtom& currentKey, KelTable* into);

    void setLineThickness(long v);
    void setLineHeight(long v);
    void setFilledHeight(long v);
    void setTextHeight(long v);
    void setMarginWidth(long v);
    void setMarginHeight(long v);
    void setLineColor(KelColor c);
    void setLineShadowColor(KelColor c);
    void setLineHighlightColor(KelColor c);
    void setFilledColor(KelColor c);
    void setFilledShadowColor(KelColor c);
    void setFilledHighlightColor(KelColor c);
    void setTextColor(KelColor c);
    void setTextShadowColor(KelColor c);
    void setTextHighlightColor(KelColor c);
    void setSelectFilledColor(KelColor c);
    void setSelectTextColor(KelColor c);
    void setButtonFaceColor(KelColor c);
    // Sets the computed colour only; writes nothing.
    void setCtrlFilledColor(KelColor c) { fCtrlFilledColor = c; }
    void setFont(KelRef<KelFont> font);
    void setTitleJustification(KelJustification j);
    void setViewCursor(KelRef<KelCursor> c);
    void setDragHintCursor(KelRef<KelCursor> c);
    void setSingleDragCursor(KelRef<KelCursor> c);
    void setSingleDragMoveCursor(KelRef<KelCursor> c);
    void setMultiDragCursor(KelRef<KelCursor> c);
    void setMultiDragMoveCursor(KelRef<KelCursor> c);
    void setIllegalDropCursor(KelRef<KelCursor> c);
    void setWaitCursor(KelRef<KelCursor> c);
    void isComputeShading(bool on);

    long getLineThickness() const { return fStorage.fLineThickness; }
    long getLineHeight() const { return fStorage.fLineHeight; }
    long getFilledHeight() const { return fStorage.fFilledHeight; }
    long getTextHeight() const { return fStorage.fTextHeight; }
    const KelColor& getLineColor() const { return fLineColor; }
    const KelColor& getLineShadowColor() const { return fLineShadowColor; }
    const KelColor& getLineHighlightColor() const { return fLineHighlightColor; }
    const KelColor& getFilledColor() const { return fFilledColor; }
    const KelColor& getCtrlFilledColor() const { return fCtrlFilledColor; }
    const KelColor& getFilledShadowColor() const { return fFilledShadowColor; }
    const KelColor& getFilledHighlightColor() const { return fFilledHighlightColor; }
    const KelColor& getButtonFaceColor() const { return fButtonFaceColor; }
    const KelColor& getTextColor() const { return fTextColor; }
    const KelColor& getTextShadowColor() const { return fTextShadowColor; }
    const KelColor& getTextHighlightColor() const { return fTextHighlightColor; }
    const KelColor& getSelectFilledColor() const { return fSelectFilledColor; }
    const KelColor& getSelectTextColor() const { return fSelectTextColor; }
    KelRef<KelFont> getFont() const { return fFont; }
    KelJustification getTitleJustification() const { return static_cast<KelJustification>(fTitleJustification); }
    long getMarginWidth() const { return fMarginWidth; }
    long getMarginHeight() const { return fMarginHeight; }
    KelRef<KelCursor> getViewCursor() const { return fViewCursor; }
    KelRef<KelCursor> getDragHintCursor() const { return fDragHintCursor; }
    KelRef<KelCursor> getSingleDragCursor() const { return fSingleDragCursor; }
    KelRef<KelCursor> getSingleDragMoveCursor() const { return fSingleDragMoveCursor; }
    KelRef<KelCursor> getMultiDragCursor() const { return fMultiDragCursor; }
    KelRef<KelCursor> getMultiDragMoveCursor() const { return fMultiDragMoveCursor; }
    KelRef<KelCursor> getIllegalDropCursor() const { return fIllegalDropCursor; }
    KelRef<KelCursor> getWaitCursor() const { return fWaitCursor; }
    bool isComputeShading() const { return fStorage.fComputeShading; }
    long borderThickness() const { return fStorage.fBorderThickness; }
    short lineSize() const { return fStorage.lineSize(); }
    short filledSize() const { return fStorage.filledSize(); }
    const KelStyleStorage& getStorage() const { return fStorage; }
    long getTitleHeight() const { return fTitleHeight; }

    bool getTextMetric(TEXTMETRICA& metric) const;
    long textHeight() const { return fCharHeight; }
    long averageCharWidth() const { return fAverageCharWidth; }
    long maxCharWidth() const { return fMaxCharWidth; }
    long textWidth(const char* text, long length = -1, bool prefix = false);
    void getTextBounds(const char* text, KelRect& bounds, bool prefix);

    static void computeShading(const KelColor& base, KelColor& highlight, KelColor& shadow);
    void changeFilledColor(const KelColor& color, bool fromTable);
    void computeFilledBrushes();
    bool updateStyle();

    static void initializeStyleList();
    static void deleteStyleList();
    static KelStyle* addStyle(const KelAtom& name, KelTable* table, bool owns);
    static void addStyleList(KelTable* styles, bool refreshSystem);
    static KelStyle* getStyleByIndex(long index);
    static KelStyle* getStyleByName(const KelAtom& name);
    static long getStyleIndexFromName(const KelAtom& name);
    static long getStyleCount();
    static void updateSystemStyle();
    // The library's start: the list, if none, and "System" computed from
    // the system's colours, font and stock cursors, without the program's
    // resources (the application's start brings the rest).
    static void initializeSystemStyle();
    static void updateAllStyles();
    // Marks the view's tree resizing and asks its root once for new bounds.
    static void updateView(KelView* view);
    // With `all`, every style first; then every active shell's tree.
    static void updateActiveViews(bool all);

    // The style list: name to style, in list order.
    static KelTable* fStyleList;
    // The live unnamed styles.
    static CMap<KelStyle*, KelStyle*, KelStyle*, KelStyle*> fStyleInstanceList;
    // 1-pixel solid pens and solid brushes by colour, for the whole process.
    static CMap<long, long, KelHandle, KelHandle&> fPenList;
    static CMap<long, long, KelHandle, KelHandle&> fBrushList;
    static HPEN cachedPen(COLORREF color);
    static HBRUSH cachedBrush(COLORREF color);

protected:
    long fTitleJustification { 0 };
    long fMarginWidth { 0 };
    long fMarginHeight { 0 };
    KelColor fLineColor;
    KelColor fLineShadowColor;
    KelColor fLineHighlightColor;
    KelColor fFilledColor;
    KelColor fCtrlFilledColor;
    KelColor fFilledShadowColor;
    KelColor fFilledHighlightColor;
    KelColor fButtonFaceColor;
    KelColor fTextColor;
    KelColor fTextShadowColor;
    KelColor fTextHighlightColor;
    KelRef<KelCursor> fViewCursor;
    KelRef<KelCursor> fDragHintCursor;
    KelRef<KelCursor> fSingleDragCursor;
    KelRef<KelCursor> fSingleDragMoveCursor;
    KelRef<KelCursor> fMultiDragCursor;
    KelRef<KelCursor> fMultiDragMoveCursor;
    KelRef<KelCursor> fIllegalDropCursor;
    KelRef<KelCursor> fWaitCursor;
    KelRef<KelFont> fFont;
    KelColor fSelectFilledColor;
    KelColor fSelectTextColor;
    long fTitleHeight { 0 };
    KelStyleStorage fStorage;
    long fIndex { -1 };
    KelAtom fName;
    long fParentIndex { -1 };
    KelAtom fParentName;
    KelTable* fLocalTable { nullptr };
    bool fOwnsTable { false };
    long fCharHeight { 0 };
    long fAverageCharWidth { 0 };
    long fMaxCharWidth { 0 };

private:
    void zeroRecord();
    void writeKey(const KelAtom& key, const KelData& value);
    void takeCopyOf(const KelStyle& other);
    // Every style's list position and its parent's position, after the list
    // changed shape.
    static void reindexStyles();
};

class KelStyleInstance : public KelStyle {
public:
    // An unnamed style that owns the table.
    explicit KelStyleInstance(KelTable* table);
    KelStyleInstance(const KelStyleInstance& other);
    ~KelStyleInstance() override;
    KelStyleInstance& operator=(const KelStyleInstance& other);

    // Writes and recomputes at once.
    void setAttribute(const KelAtom& key, const KelData& value) override;
    // Recorded under "KEL Parent Style" as well.
    void setParentName(const KelAtom& name) override;
};
