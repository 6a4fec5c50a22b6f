// The tab control and its kin. KelTabCtrl is a bulletin-board box whose
// window is the native tab control: the strip is its title, the tabs come
// from its property table or from the pretty tags of the enumeration it is
// bound to, and the chosen tab's index is its observable fTabNumber, which
// the views that follow it hear. KelObjectTabControl shows one tab per
// element of an array and selects the element of the chosen tab.
// KelViewStack is a plain container. KelTabPropObject is the property
// sheet's editor of a tab control's tab list: one line of captions, or a
// dialog that adds, renames and deletes tabs.
#pragma once

#include <bbbox.hpp>
#include <drawcontext.hpp>
#include <interact.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typedarray.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <objectglue.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/afx_coll.hpp>

class KelBaseArray;
class KelDataObject;
class KelTypedSeq;

// One tab: what it shows and what it carries.
class KelTabCtrlItem {
public:
    KelTabCtrlItem() = default;
    KelTabCtrlItem(const KelTabCtrlItem& other) = default;
    KelTabCtrlItem& operator=(const KelTabCtrlItem& other) = default;
    ~KelTabCtrlItem() = default;

    KelString fCaption;
    KelString fToolTip;
    long fValue { 0 };
    long fImageId { 0 };
};

using KelTabCtrlItems = CArray<KelTabCtrlItem, KelTabCtrlItem&>;

class KelTabCtrl : public KelBBBox, public KelBridge, public CTabCtrl {
    DECLARE_DYNAMIC(KelTabCtrl)
public:
    // "TabAllignment": how tabs fill a row.
    enum Alignment : int { kelRightJustify = 0, kelFixedWidth = 1, kelRaggedRight = 2 };
    // "TabFocus": when a tab takes the keyboard focus.
    enum Focus : int { kelFocusDefault = 0, kelFocusOnButtonDown = 1, kelFocusNever = 2 };

    KelTabCtrl();
    // The box, the bridge, the settings and the tabs; no window.
    KelTabCtrl(const KelTabCtrl& other);
    // The box part and where the tabs come from, under a compressor.
    KelTabCtrl& operator=(const KelTabCtrl& other);
    ~KelTabCtrl() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelTabCtrl)
    KEL_GET_SDO(KelTabCtrl)
    KEL_SET_EQUALTO(KelTabCtrl)

    // --- the tab control's operations, in this order after the box's
    virtual long getTabNumber();
    // Selects tab n and stores it; an index outside the tabs does nothing.
    virtual void setTabNumber(long tabNumber);
    virtual void drawButton(KelDC dc, KelRect& rect);
    // The control's picture for a metafile: three sample tabs on a page.
    virtual void drawMeta(const KelRect& rect);
    virtual void drawSpin(KelDC dc, const KelRect& rect);
    virtual void drawTab(KelDC dc, KelString caption, const KelRect& rect);
    virtual DWORD getHWNDStyle();
    virtual void insertItem(long index, KelTabCtrlItem& item);
    virtual void removeItem(long index);
    virtual void setItem(long index, KelTabCtrlItem& item);

    // --- the view's and the box's operations it overrides
    using KelBBBox::getProperties;
    KelTable& getProperties(bool sheet) override;
    bool isEmbeddedView(bool) override { return false; }
    KelBridge* getBridge() override { return this; }
    using KelBBBox::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    long getBorderThickness() override;
    long getMarginWidth() override { return KelBBBox::getMarginWidth(); }
    long getMarginHeight() override { return KelBBBox::getMarginHeight(); }
    long getOutlineWidth() override { return KelView::getOutlineWidth(); }
    long getOutlineHeight() override { return KelView::getOutlineHeight(); }
    // The strip's height, unless the children are placed absolutely.
    long getTitleHeight() override;
    KelString getPrettyName() override;
    void drawNonClient(KelRect area) override { KelView::drawNonClient(area); }
    void draw(KelRect area) override;
    using KelBBBox::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    // TCN_SELCHANGE stores the chosen tab in fTabNumber.
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    void getClientArea(KelRect& area) override { KelProportionalBox::getClientArea(area); }

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }

    // --- the tab list
    // The native tabs again from the items.
    void buildTabs();
    // The enumeration's pretty tags (its own sequence, not the caller's) for
    // tabs from an enumeration; otherwise a new sequence of tab tables the
    // caller owns.
    KelTypedSeq* getTabList();
    // A new sequence of the items as tab tables, whatever they come from;
    // the caller owns it.
    KelTypedSeq* getItemTables();
    // Null changes nothing; the native tabs are left to buildTabs.
    void setTabList(KelTypedSeq* list);
    void setTabList(const KelTabCtrlItems& items);
    void updateWindowStyle(bool sheet);
    // The strip is measured again when next asked for.
    void resetTabDimensions() { fTabStripHeight = 0; }

    // --- what the settings are, for the property object and tests
    const KelTabCtrlItems& getItems() const { return fTabItems; }
    long getItemCount() const { return fTabItems.GetSize(); }
    bool tabsFromEnumeration() const { return fTabsFromEnumeration; }
    bool getMultiLine() const { return fMultiLine; }
    bool getClientEdge() const { return fClientEdge; }
    bool getWindowEdge() const { return fWindowEdge; }
    int getAlignment() const { return fAlignment; }
    int getFocus() const { return fFocus; }

    KelNum<long> fTabNumber { 0L };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    KelTabCtrlItems fTabItems;
    bool fMultiLine { false };
    bool fClientEdge { false };
    bool fWindowEdge { false };
    bool fTabsFromEnumeration { false };
    int fAlignment { kelRightJustify };
    int fFocus { kelFocusDefault };
    long fTabStripHeight { 0 };

private:
    void createTabWindow(KelContainer* parent);
    long tabStripHeight();
    // A number a binding stores in fTabNumber shows on the strip too.
    void tabNumberChanged(KelProbeObject* tabNumber);
    void followTabNumber();
};

class KelObjectTabControl : public KelTabCtrl {
public:
    // Its own tab choice selects the array's element.
    KelObjectTabControl();
    // The tab control part only: no array, no caption field, no probe.
    KelObjectTabControl(const KelObjectTabControl& other);
    KelObjectTabControl& operator=(const KelObjectTabControl& other);
    ~KelObjectTabControl() override;

    KEL_GET_SDO(KelObjectTabControl)
    KEL_SET_EQUALTO(KelObjectTabControl)

    // --- the list protocol an array drives, in this order after the tab
    // control's; an index below 0 does nothing
    virtual void invalidate(KelBaseArray& array);
    virtual void insert(long index, KelDataObject& data);
    virtual void set(long index, KelDataObject& data);
    virtual void remove(long index);
    virtual void removeAll();
    // The flag is not used: the array selects one element at a time.
    virtual void select(long index, bool isSelected);

    using KelTabCtrl::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelTabCtrl::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;

    // The element's caption: its caption field's value, or the value itself.
    void loadItemFromObject(KelTabCtrlItem& item, const KelData& data);
    // The probe on fTabNumber.
    void tabSelected(KelProbeObject* tabNumber);

    KelBaseArray* getArray() const { return fArray; }
    const KelAtom& getCaptionFieldName() const { return fCaptionFieldName; }

private:
    // Not counted: the mapper that drives the tabs holds the array.
    KelBaseArray* fArray { nullptr };
    KelAtom fCaptionFieldName;
    // Set while the array's own selection moves the tab: the choice is not
    // written back into the array that made it.
    bool fSelectingFromArray { false };
};

class KelViewStack : public KelContainer {
public:
    KelViewStack() = default;
    // An empty container: nothing is copied.
    KelViewStack(const KelViewStack& other);
    KelViewStack& operator=(const KelViewStack& other);
    ~KelViewStack() override;

    KEL_GET_SDO(KelViewStack)
    KEL_SET_EQUALTO(KelViewStack)
};

class KelTabPropObject : public KelPropertyObject {
public:
    // No tab control: every edit changes nothing.
    KelTabPropObject();
    // The captions of the control's tabs.
    explicit KelTabPropObject(KelTabCtrl* tabControl);
    // The fields, the text and the control; no tab list.
    KelTabPropObject(const KelTabPropObject& other);
    KelTabPropObject& operator=(const KelTabPropObject& other);
    ~KelTabPropObject() override;

    KEL_GET_SDO(KelTabPropObject)
    KEL_SET_EQUALTO(KelTabPropObject)

    // --- the property object's operations
    // addList becomes the control's tabs, captions only.
    void setData(KelData& value) override;
    // The captions joined by ",", a comma or backslash in one escaped by a
    // backslash.
    KelString& getDataString() override;
    bool setDataString(KelString& text) override;
    bool canEditString() override { return true; }
    void clearData() override;
    void saveOldData() override;
    void restoreOldData() override;
    KelAtom getDialogTitle() override;

    // --- the dialog's functions
    void delString();
    void addString();
    void setString();
    void selectChanged(KelNum<long> index);
    void insertChanged(KelNum<long> index);

    KelTabCtrl* getTabControl() const { return fTabControl; }
    KelTypedSeq* getTabListTables() const { return fTabList; }

    KelPrimitiveArray<KelString> addList;
    KelString fString;
    KelNum<bool> fFocusString { false };

private:
    long selectedIndex();

    KelString fDataString;
    KelString fSavedDataString;
    // Owned; only an object made from a tab control has one.
    KelTypedSeq* fTabList { nullptr };
    KelRef<KelTabCtrl> fTabControl;
};
