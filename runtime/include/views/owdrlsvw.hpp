// KelOwnerDrawListbox, a list box over an array of objects whose rows a row
// painter (KelOwnerDrawRow, or a class derived from it named by "Owner Draw
// Class") measures and draws. The native list keeps each row's object as its
// item data and no strings; the painter also gets the rows' mouse and key
// input first, their tool tips and the help context. The list sizes itself
// from the rows' sizes when asked to ("Size To Vertical Data", "Size To
// Horizontal Data"). Selection, binding, scrolling and drag and drop are the
// list box's.
#pragma once

#include <listbox.hpp>
#include <owrdrow.hpp>

#include <atom.hpp>
#include <kelref.hpp>

class KelOwnerDrawListbox : public KelListbox {
    DECLARE_DYNAMIC(KelOwnerDrawListbox)
public:
    KelOwnerDrawListbox();
    // The painter, its class name, the current object, both size flags and
    // the mouse flag; the copy has no window.
    KelOwnerDrawListbox(const KelOwnerDrawListbox& other);
    KelOwnerDrawListbox& operator=(const KelOwnerDrawListbox& other);
    ~KelOwnerDrawListbox() override;

    KEL_GET_SDO(KelOwnerDrawListbox)
    KEL_SET_EQUALTO(KelOwnerDrawListbox)

    // --- the owner-drawn list's operations, in this order after the list box's
    // The sizes from the rows' sizes; nothing without a window.
    virtual void calculateSizeInfo();
    // The row under a client point; -1 outside the rows.
    virtual long getIndexFromPos(CPoint point) const;

    // --- overrides of the view, the container and the list box
    using KelListbox::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelListbox::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override
    {
        KelListbox::setBounds(bounds, move, resize, noInvalidate);
    }
    void requestNewBounds(KelView* requester, bool fromParent) override;
    long minDrawableWidth() override { return fMinWidth; }
    long desiredDrawableWidth() override { return fDesiredWidth; }
    long maxDrawableWidth() override { return fMaxWidth; }
    long minDrawableHeight() override { return getExtraHeightDimension() + fMinHeight; }
    long desiredDrawableHeight() override { return getExtraHeightDimension() + fDesiredHeight; }
    long maxDrawableHeight() override { return getExtraHeightDimension() + fMaxHeight; }
    bool notify(KelNotifyInfo& info) override;
    using KelListbox::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    void drawDropHint(KelDragDropData& data, bool show) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    // Rows are no child views: nothing to super-select.
    void superSelectChildView(long) override { }
    void invalidate(KelBaseArray* array) override;
    void insert(long index, KelDataObject& data) override;
    void set(long index, KelDataObject& data) override;
    void remove(long index) override;
    void removeAll() override;
    void setItemSize(long index, int width, int height) override;
    void multipleSelect(bool isSelected, long* selectedList, long numSelected) override
    {
        KelListbox::multipleSelect(isSelected, selectedList, numSelected);
    }
    DWORD getHWNDStyle() override;

    // --- the bridge's
    KelAtom getHelpContextString() override;

    // --- the native side
    int OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // No sorting: every pair is equal.
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }

    // --- what the list holds, for painters, the builder and tests
    KelOwnerDrawRow* getRow() const { return fRow; }
    const KelAtom& getRowClassName() const { return fRowClassName; }
    bool getSizeToVerticalData() const { return fSizeToVerticalData; }
    bool getSizeToHorizontalData() const { return fSizeToHorizontalData; }
    bool getRedrawOnSize() const { return fRedrawOnSize; }
    KelObject* getCurrentObject() const { return fCurrentObject; }
    // The context of the row being drawn or hinted; null between calls.
    CDC* getCurrentDC() const { return fCurrentDC; }
    // The largest row of the last size calculation.
    const KelPoint& getItemSizeInfo() const { return fItemSize; }
    bool mouseIsInside() const { return fMouseInside; }
    // The object of row `index` when the native item holds the array's
    // element there; none otherwise, so that no item datum is taken on
    // trust.
    KelObject* rowObject(long index) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The scroll bar's width when a multi-column list's rows need more room
    // than it has; 0 otherwise.
    virtual long getExtraHeightDimension();
    // The rows hold the array's objects as their item data.
    bool rowsShow(KelBaseArray& array) override;

    KelRef<KelOwnerDrawRow> fRow;
    KelAtom fRowClassName { "KelOwnerDrawRow" };
    bool fSizeToVerticalData { false };
    bool fSizeToHorizontalData { false };
    KelRef<KelObject> fCurrentObject;
    CDC* fCurrentDC { nullptr };
    KelPoint fItemSize { 0, 0 };
    bool fMouseInside { false };

private:
    void copyOwnerDrawSettings(const KelOwnerDrawListbox& other);
    void chooseRow(const KelAtom& className);
    bool rowsAreFixed();
    // Multi-column as the window shows it: variable rows have no columns.
    bool showsColumns();
    bool sendsToWindow();
    KelObject* elementObject(long index) const;
};
