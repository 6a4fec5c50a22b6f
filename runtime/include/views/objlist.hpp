// KelObjectList, a list box whose rows are whole views: for each element of
// the bound array the view manager builds a row view from a row dialog and
// binds it to the element, so each row shows and edits one object with the
// controls of its dialog. The native list box is owner-drawn with variable
// heights: it keeps blank items, measures each from its row view's desired
// size and draws a row by placing its view over the item. KelListboxItem is
// the record kept for each native item; it holds the row's view.
#pragma once

#include <listbox.hpp>
#include <viewman.hpp>

#include <kelref.hpp>
#include <object.hpp>
#include <probeobj.hpp>
#include <seq.hpp>
#include <string.hpp>

class KelListboxItem : public KelProbeObject {
public:
    KelListboxItem() : KelProbeObject(-1) { }
    KelListboxItem(const KelListboxItem& other);
    KelListboxItem& operator=(const KelListboxItem& other);
    ~KelListboxItem() override;

    KelMetaObject* kelGetMetaObject() const override { return nullptr; }

    short getType() const { return fType; }
    const KelString& getName() const { return fName; }
    KelObject* getObject() const { return fObject; }
    KelView* getView() const { return fView; }

    virtual void setType(short type) { fType = type; }
    virtual void setName(KelString name) { fName = name; }
    virtual void setObject(KelObject* object) { fObject = object; }
    virtual void setView(KelView* view) { fView = view; }
    // Hooks of subclasses; nothing here.
    virtual void setup() { }
    virtual void shutdown() { }

private:
    short fType { 0 };
    KelString fName;
    // Held while the row lives: the row's view goes back to the cache of
    // its object's class after the array may have let the element go.
    KelRef<KelObject> fObject;
    KelView* fView { nullptr };
};

class KelObjectList : public KelListbox {
    DECLARE_DYNAMIC(KelObjectList)
public:
    KelObjectList();
    // The list box part, the names and the records themselves (the copy has
    // no window and never deletes them).
    KelObjectList(const KelObjectList& other);
    KelObjectList& operator=(const KelObjectList& other);
    ~KelObjectList() override;

    KEL_GET_SDO(KelObjectList)
    KEL_SET_EQUALTO(KelObjectList)

    // --- the object list's operations, in this order after the list box's
    // The row view of a deleted native item goes back to the view manager.
    virtual void removeItemFromContainer(long index);
    virtual void insertItem(long index, KelListboxItem* item);
    virtual void itemRemoved(long index);
    // The row view's desired size; 0 by 0 for a row without a view.
    virtual void getItemSize(long index, KelPoint& size);
    virtual void drawItem(long index, KelRect& rect, KelListbox::ItemDrawAction action, bool selected, bool focused);

    using KelListbox::insertItem;

    // --- overrides
    using KelListbox::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelListbox::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    using KelListbox::state;
    bool state(KelInteractorState which, bool value) override;
    KelString getPrettyName() override;
    void draw(KelRect area) override;
    KelView* getViewFromPoint(KelPoint& point, bool deep) override;
    bool isChild(KelView* view) override;
    void drawDropHint(KelDragDropData& data, bool show) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child, KelRef<KelView> source) override;
    bool handlesOwnChildren() override { return true; }
    void invalidate(KelBaseArray* array) override;
    void insert(long index, KelDataObject& data) override;
    void set(long index, KelDataObject& data) override;
    void remove(long index) override;
    void removeAll() override;
    void select(long index, bool isSelected) override { KelListbox::select(index, isSelected); }
    DWORD getHWNDStyle() override;
    long computeGreatestExtent() override;
    void handleSingleSelect() override { KelListbox::handleSingleSelect(); }

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }
    void DeleteItem(LPDELETEITEMSTRUCT item) override;

    void setObjectElementTypeName(const KelAtom& type);
    // The record of native item i; null outside.
    KelListboxItem* itemAt(long index) const;
    long itemCount() const { return fItems.getLength(); }
    // The row view of native item i, from its record; null for a row whose
    // view could not be built.
    KelView* rowView(long index) const;
    KelViewManager& getViewManager() { return fViewManager; }
    const KelAtom& getElementViewName() const { return fElementViewName; }

private:
    void addItem(long index, KelListboxItem* item);
    // The native item's rectangle in the list's client area.
    KelRect nativeItemRect(long index);
    void placeRow(KelView* view, long index);

    KelSeq fItems { sizeof(KelListboxItem*), 8 };
    KelViewManager fViewManager;
    KelAtom fElementViewName;
    KelAtom fObjectElementType;
};
