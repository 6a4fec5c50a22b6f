// KelMenuItems, the list menu: a menu container whose items are made from
// the elements of an array, inline in its parent's native menu at the
// list's own place. A mapper drives it through the list protocol called by
// name (invalidate, insert, setAtom, select, remove, removeAll,
// multipleSelect); choosing an item selects its element in the array's
// selection set, and the selection shows as check marks.
#pragma once

#include <menuct.hpp>
#include <viewsglue.hpp>

#include <atom.hpp>
#include <interact.hpp>
#include <string.hpp>

#include <vector>

class KelBaseArray;
class KelData;
class KelDataObject;

class KelMenuItems : public KelMenuContainer, public KelBridge {
public:
    KelMenuItems();
    // The bridge part, both flags, the item ids, the selection id, the
    // marked index and the string field index; the copy has no array.
    KelMenuItems(const KelMenuItems& other);
    KelMenuItems& operator=(const KelMenuItems& other);
    ~KelMenuItems() override;

    KEL_GET_SDO(KelMenuItems)
    KEL_SET_EQUALTO(KelMenuItems)

    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelMenuContainer::state;
    bool state(KelInteractorState kind, bool value) override;
    using KelMenuContainer::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelTable* localProperties() override;
    // The number of items, so that the entries after the list count them.
    long numMenuEntries() override;
    // Selects the element of the item chosen; an id that is none of the
    // items is ignored.
    void menuSelected(unsigned int id) override;
    using KelMenuContainer::mapParent;
    // Maps itself as an entry and takes the parent's native menu; the items
    // come with the first invalidate.
    void mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                   KelTypedSeq* environment) override;
    using KelMenuContainer::unmapParent;
    // The parent goes; the items stay in the native menu.
    void unmapParent() override;

    // --- the list protocol, in this order. A negative index, and for all
    // but insert an index past the items, does nothing.
    virtual void invalidate(KelBaseArray* array);
    virtual void insert(long index, KelDataObject& data);
    virtual void setAtom(long index, KelDataObject& data);
    virtual void select(long index, bool isSelected);
    virtual void remove(long index);
    virtual void removeAll();
    virtual void multipleSelect(bool isSelected, long* selectedList, long numSelected);
    // An index past the items appends.
    virtual void insertString(long index, const KelString& text);
    virtual void setString(long index, const KelString& text);
    virtual KelString getPrettyName();

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }

    // The item's text: the string field of an object element, or the
    // element's own string form.
    KelString getStringFromData(const KelData& element);

    long numItems() const { return static_cast<long>(fItemIds.size()); }
    long itemId(long index) const { return fItemIds[static_cast<std::size_t>(index)]; }
    long markedIndex() const { return fMarkedIndex; }
    short selectionId() const { return fSelectionId; }
    KelBaseArray* array() const { return fArray; }
    void setElementTypeName(const KelAtom& name) { fElementType = name; }

    bool fShowCheckOnSelect { true };
    bool fMultipleSelect { false };
    KelAtom fElementType;
    KelAtom fStringFieldName;

private:
    // The native menu the items lie in, and the list's first position in it.
    HMENU itemMenu();
    long firstPosition();
    bool validIndex(long index) const { return index >= 0 && index < numItems(); }

    std::vector<long> fItemIds;
    // Not owned: the mapper's array.
    KelBaseArray* fArray { nullptr };
    short fSelectionId { 0 };
    long fMarkedIndex { -1 };
    long fStringFieldIndex { -1 };
};
