// KelCombobox, the view over a native combo box: a list of strings taken
// from an array's elements, from a string list resource or from an
// enumeration's pretty tags, shown as a list under an edit field, as a
// drop-down list or as a drop-down list under an edit field. The user's
// choice goes to the array's selection (or, without an array, to
// fCurrentSelected); typed text can become a new element of the array. The
// class also keeps the one list of the process that is dropped down, which
// shells, bars and lists close before they take the mouse.
#pragma once

#include <interact.hpp>
#include <kelnum.hpp>
#include <resseq.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <platform/afx_ctrl.hpp>

class KelBaseArray;
class KelDataObject;
class KelProbedQueryHandler;

// How the list is shown (the views' base table's enumeration).
enum KelPopdownType : int {
    kelShowList = 0,
    kelPopdownList = 1,
    kelEditPopdownList = 2,
};

class KelCombobox : public KelView, public KelBridge, public CComboBox {
    DECLARE_DYNAMIC(KelCombobox)
public:
    KelCombobox();
    // Every setting, size, name, the string list and the member index; the
    // copy starts unbound (no array, no window, no query) with nothing
    // chosen.
    KelCombobox(const KelCombobox& other);
    // The same, under a compressor on the combo box; nothing for itself.
    KelCombobox& operator=(const KelCombobox& other);
    ~KelCombobox() override;

    KEL_GET_SDO(KelCombobox)
    KEL_SET_EQUALTO(KelCombobox)

    // --- the combo box's operations, in this order after the view's
    // Fills the list from the array, or from the strings without one
    // (null).
    virtual void invalidate(KelBaseArray* array);
    // The element's text at the index, 0 up to the item count (the end).
    virtual void insert(long index, KelDataObject& data);
    // Nothing: the array calls insert. -1.
    virtual long add(KelDataObject& data);
    // Replaces the item's text, keeping it selected when it was.
    virtual void set(long index, KelDataObject& data);
    virtual void remove(long index);
    virtual void removeAll();
    // Selects (or deselects) the item; the item count deselects. Nothing
    // for an index outside, nor for an array that selects for another
    // selection ID.
    virtual void select(long index, bool isSelected);
    virtual long getCurrentSelect();
    // An index outside the items deselects and leaves -1 chosen.
    virtual void setCurrentSelect(long index);
    virtual long seqLength();
    // The text of the current index's item; empty without one.
    virtual void getCurrentString(KelAtom& text);
    virtual void setupSizeProperty(KelTable& table, bool sheet);

    // --- the view's operations it overrides
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::state;
    bool state(KelInteractorState which, bool value) override;
    void acceptQueryResults(const KelAtom& tag, const KelTable& results) override;
    KelString getPrettyName() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void requestNewBounds(KelView* requester, bool fromParent) override;
    long minDrawableWidth() override { return fMinWidth; }
    long maxDrawableWidth() override { return fMaxWidth; }
    long desiredDrawableWidth() override { return fDesiredWidth; }
    long minDrawableHeight() override { return fMinHeight; }
    long maxDrawableHeight() override { return fMaxHeight; }
    long desiredDrawableHeight() override { return fDesiredHeight; }
    bool canBeBiggerThanMax(KelAxis) override { return fPopdownType == kelShowList; }
    void computeDesired() override;
    // A picture of a drop-down box while views are drawn into a metafile;
    // otherwise the control paints itself.
    void draw(KelRect area) override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void adjustSize(long width, long height) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;

    // --- the bridge's operations it overrides
    KelInteractor* getInteractor() override { return this; }
    bool hasHelpContextString() override;
    KelAtom getHelpContextString() override;

    // --- the native control, one message each
    int deleteString(long index) { return static_cast<int>(send(CB_DELETESTRING, WPARAM(index))); }
    int getCount() { return static_cast<int>(send(CB_GETCOUNT)); }
    void getCurrentSelect(KelRect& dropped);
    void getEditSelect(long& start, long& end);
    bool setEditSelect(long start, long end);
    bool getExtendedUI() { return send(CB_GETEXTENDEDUI) != 0; }
    int setExtendedUI(bool extended) { return static_cast<int>(send(CB_SETEXTENDEDUI, WPARAM(extended))); }
    long getItemData(long index) { return static_cast<long>(send(CB_GETITEMDATA, WPARAM(index))); }
    int getItemHeight(long index) { return static_cast<int>(send(CB_GETITEMHEIGHT, WPARAM(index))); }
    int setItemHeight(long index, long height);
    int getLBTextLength(long index) { return static_cast<int>(send(CB_GETLBTEXTLEN, WPARAM(index))); }
    int getLBText(long index, KelString& text);
    void resetContent() { send(CB_RESETCONTENT); }
    bool limitText(long limit) { return send(CB_LIMITTEXT, WPARAM(limit)) != 0; }
    void showDropDown(bool show) { send(CB_SHOWDROPDOWN, WPARAM(show)); }
    int findString(long start, KelString& key);
    int findStringExact(long start, KelString& key);
    int findStringSelect(long start, KelString& key);

    // --- the one dropped-down list of the process
    static void setCurrentPopdownWindow(HWND window) { fCurrentPopdownWindow = window; }
    static HWND getCurrentPopdownWindow() { return fCurrentPopdownWindow; }
    // Closes that list; whether the control agreed. True when none is down.
    static bool hideCurrentDropDown();
    static WNDPROC& func() { return fFunc; }
    void setElementTypeName(const KelAtom& name) { fElementType = name; }

    // --- what the settings are, for the builder and the tests
    KelPopdownType getPopdownType() const { return fPopdownType; }
    HWND getEditWindow() const { return fEditWindow; }
    HWND getListWindow() const { return fListWindow; }
    long getCurrentIndex() const { return fCurrentIndex; }
    long getStringMemberIndex() const { return fStringMemberIndex; }
    bool stringMemberIsFunction() const { return fStringMemberIsFunction; }
    const KelAtom& getStringFieldName() const { return fStringFieldName; }
    const KelAtom& getElementType() const { return fElementType; }
    const KelResourceSeq& getStringList() const { return fStringList; }
    long getEditHeight() const { return fEditHeight; }
    long lines(int which) const { return which == 0 ? fMinLines : which == 1 ? fDesiredLines : fMaxLines; }
    long chars(int which) const { return which == 0 ? fMinChars : which == 1 ? fDesiredChars : fMaxChars; }
    // The text the element shows: its string member's value, or the value's
    // own text.
    KelString getStringFromData(const KelData& data);
    // Leaving the field: the item the typed text begins with is chosen.
    void selectInputString();
    // The typed text as the chosen item, added to the array when no item
    // has it (with "Can Insert Elements"); with `leaving` false also
    // super-selected.
    void insertInputString(bool leaving);

    KelNum<long> fCurrentSelected { -1 };

    // The replaced procedures of the children, kept once for the process.
    static WNDPROC fEditProc;
    static WNDPROC fListProc;
    static WNDPROC fDropDownEditProc;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void copySettings(const KelCombobox& other);
    // Builds the native window again from the settings.
    void createComboBox();
    void overrideProcs();
    KelStyle* sizeStyle();
    // The text height of the style plus 8.
    long getComboEditControlHeight();
    void computeSizes();
    long itemCountForSize();
    // The strings the list shows without an array; null when none.
    KelTypedSeq* strings();
    // The typed text of the edit field.
    KelString editText();
    void resizeForDropDown(bool dropped);
    bool handleNotification(UINT code);
    void paintShowList();
    void paintEditPopdown();
    void readStringMember(KelTable& instance);
    bool elementsAreObjects() const;
    KelTypedSeq* memberChoices();

    HWND fListWindow { nullptr };
    HWND fEditWindow { nullptr };
    KelRef<KelProbedQueryHandler> fQueryHandler;
    bool fSizeToVerticalData { false };
    bool fSizeToHorizontalData { false };
    bool fCanInsertElements { false };
    bool fCanDeleteElements { false };
    bool fUseHelpContextString { false };
    bool fUseExactStringToSelect { true };
    bool fSelectCurrentInputString { true };
    bool fEnumerationTags { false };
    bool fStringMemberIsFunction { false };
    KelPopdownType fPopdownType { kelPopdownList };
    short fSelectionID { 0 };
    long fMinLines { 10 };
    long fDesiredLines { 10 };
    long fMaxLines { 100 };
    long fMinChars { 20 };
    long fDesiredChars { 20 };
    long fMaxChars { 300 };
    long fMinWidth { 0 };
    long fDesiredWidth { 0 };
    long fMaxWidth { 0 };
    long fEditHeight { 0 };
    long fMinHeight { 0 };
    long fDesiredHeight { 0 };
    long fMaxHeight { 0 };
    KelBaseArray* fArray { nullptr };
    long fCurrentIndex { -1 };
    KelResourceSeq fStringList;
    long fStringMemberIndex { -1 };
    KelAtom fStringFieldName;
    KelAtom fElementType;

    static HWND fCurrentPopdownWindow;
    static WNDPROC fFunc;
};
