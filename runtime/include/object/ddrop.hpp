// Drag and drop: what a view allows (a drag source, a drop destination,
// both or neither) with the names of the application functions that decide
// case by case and the one that undoes a drop, edited in the property sheet
// as a property object; during a drag the same object carries the drag's
// state, which the views library's drag command fills: the dragged items,
// the source and the destination. The items are kept in a list sorted by
// their source positions, walked by an iterator either way.
#pragma once

#include <atomstring.hpp>
#include <color.hpp>
#include <enumt.hpp>
#include <iterate.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <propobj.hpp>
#include <seq.hpp>

#include <new>

class KelView;

// What a view allows.
enum KelDragState : int {
    kelAllowDrag = 0,
    kelAllowDrop = 1,
    kelAllowBoth = 2,
    kelAllowNone = 3,
};
KEL_DECLARE_ENUM_T(KelDragState)

// The dragged items, in their sequence's own storage, sorted by source
// position. The items' handles carry no probes, so moving an item's bytes
// within the storage leaves it whole.
class KelDragDropList : public KelSeq {
public:
    struct Data {
        KelData fValue;
        long fSourcePosition { 0 };
        // -1 until set.
        long fDestinationPosition { -1 };
        KelRef<KelObject> fFirstSource;
        KelRef<KelObject> fSecondSource;
        KelRef<KelObject> fFirstDestination;
        KelRef<KelObject> fSecondDestination;
    };

    KelDragDropList();
    // The items own handles: a list is not copied.
    KelDragDropList(const KelDragDropList&) = delete;
    KelDragDropList& operator=(const KelDragDropList&) = delete;
    ~KelDragDropList();
    // The sequence's own deletion runs only the sequence's destructor; a
    // list deleted as a list releases its items' handles first.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    void operator delete(KelDragDropList* p, std::destroying_delete_t);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

    // After the last item whose source position is at most sourcePosition;
    // answers the new item's index.
    long addItem(const KelData& value, long sourcePosition, KelObject* first, KelObject* second);
    // 0 <= index < getLength() is the caller's.
    Data& getItem(long index);
    long getLength() const { return KelSeq::getLength(); }
    // An index outside the items does nothing.
    void removeItem(long index);
    // Last first.
    void removeAllItems();
    // Exchanges every item's source and destination: a move becomes its
    // reverse.
    void swap();
};

class KelDragDropIterator : public KelIterator {
public:
    enum Direction : int {
        kelForwards = 0,
        kelBackwards = 1,
    };

    KelDragDropIterator(KelDragDropList& list, Direction direction);
    KelDragDropIterator(const KelDragDropIterator&) = default;
    KelDragDropIterator& operator=(const KelDragDropIterator&) = default;
    ~KelDragDropIterator() override;

    bool isDone() override;
    void reset() override;
    void next() override;
    long countItems() override;
    long currentIndex() override { return fIndex; }

    // 0 <= currentIndex() < countItems() is the caller's.
    KelDragDropList::Data& getCurrentItem();
    // The index then names the item that followed, or the new last item.
    void removeCurrentItem();

private:
    bool backwards() const { return fDirection == kelBackwards; }

    KelDragDropList* fList;
    Direction fDirection;
    long fIndex { 0 };
};

class KelDragDropData : public KelPropertyObject {
public:
    // No function named, "Allow None", no drag.
    KelDragDropData();
    // The settings; the drag state starts afresh.
    KelDragDropData(const KelDragDropData& other);
    ~KelDragDropData() override;
    // The property-object part and the settings, under a compressor on this
    // object; the drag state and the type probe stay this object's.
    KelDragDropData& operator=(const KelDragDropData& other);

    KEL_GET_SDO(KelDragDropData)
    KEL_SET_EQUALTO(KelDragDropData)

    // The type's text, "Allow Drag" to "Allow None"; empty for a type
    // outside them.
    KelString& getDataString() override;

    // The sheet form (the object itself, its type probed from the first
    // call on) or the stored form (the names and the type, each left out at
    // its default).
    void getDragDropProperties(KelTable& table, bool sheet);
    void setDragDropProperties(KelTable& table, bool sheet);
    // "Allow None" names no decision function.
    void typeChanged();
    // The type probe's callback: typeChanged().
    void typeChanged(KelProbeObject* changed);

    KelAtomString fIsDragSourceFuncName;
    KelAtomString fCanDropFuncName;
    KelAtomString fIsDropDestFuncName;
    KelNum<short> fDragDropType { static_cast<short>(kelAllowNone) };
    KelAtomString fUndoFunctionName;

    // --- the drag's state, which the views library's drag command uses
    KelDragDropList* fItems { nullptr };
    KelView* fSourceView { nullptr };
    KelPoint fSourcePoint { -1, -1 };
    long fSourceIndex { -1 };
    long fSourceFlags { 0 };
    long fSourceExtra { 0 };
    long fSourceItem { -1 };
    KelView* fDestinationView { nullptr };
    KelPoint fDestinationPoint { -1, -1 };
    long fDestinationIndex { -1 };
    long fDestinationFlags { 0 };
    long fDestinationExtra { 0 };
    long fDestinationItem { -1 };
    // Where the drop lands inside the destination (a list's row, say).
    long fDropIndex { -1 };
    KelPoint fCurrentPoint;
    unsigned char fStateFlags[7] {};

private:
    void copySettings(const KelDragDropData& other);

    long fTypeProbeID { -1 };
    KelString fText;
};
