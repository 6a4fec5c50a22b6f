// The list menu: items made from an array's elements, kept current by the
// list protocol, and choices reported into the array's selection set.
#include <listmenu.hpp>

#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <dataobject.hpp>
#include <freeseq.hpp>
#include <keldebug.hpp>
#include <view.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/menu.hpp>

#include <algorithm>

namespace {

const KelAtom kInteractorName("Menu List");
const KelAtom kViewName("Menu String List View");
const KelAtom kElementType("Element Type");
const KelAtom kStringFieldName("String Field Name");
const KelAtom kMultipleSelect("Multiple Select");
const KelAtom kShowCheck("Show Check On Select");
const KelAtom kShowCheckOld("Show Check on Select");
const KelAtom kSelectionId("Selection ID");
const KelAtom kStringType("KelString");
const KelAtom kMenuOnlyKeys[] = { KelAtom("Tab Order"), KelAtom("Help Context String"), KelAtom("Tool Tip Text") };

} // namespace

KelMenuItems::KelMenuItems()
{
    setEditorView(true);
    setInteractorName(kInteractorName);
    setViewName(kViewName);
}

KelMenuItems::KelMenuItems(const KelMenuItems& other)
    : KelMenuContainer(other), KelBridge(other), fShowCheckOnSelect(other.fShowCheckOnSelect),
      fMultipleSelect(other.fMultipleSelect), fElementType(other.fElementType),
      fStringFieldName(other.fStringFieldName), fItemIds(other.fItemIds), fSelectionId(other.fSelectionId),
      fMarkedIndex(other.fMarkedIndex), fStringFieldIndex(other.fStringFieldIndex)
{
}

KelMenuItems& KelMenuItems::operator=(const KelMenuItems& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuContainer::operator=(other);
    KelBridge::operator=(other);
    fShowCheckOnSelect = other.fShowCheckOnSelect;
    fMultipleSelect = other.fMultipleSelect;
    fElementType = other.fElementType;
    fStringFieldName = other.fStringFieldName;
    fItemIds = other.fItemIds;
    fSelectionId = other.fSelectionId;
    fMarkedIndex = other.fMarkedIndex;
    fStringFieldIndex = other.fStringFieldIndex;
    return *this;
}

KelMenuItems::~KelMenuItems() = default;

// ---- properties

void KelMenuItems::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuContainer::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
    fElementType = kelAtomEntry(instance, kElementType);
    fStringFieldName = kelAtomEntry(instance, kStringFieldName);
    fMultipleSelect = kelBoolEntry(instance, kMultipleSelect, false);
    fShowCheckOnSelect = static_cast<bool>(KelView::propertyNameChanged(kShowCheckOld, kShowCheck, instance, KelData(true)));
    fSelectionId = static_cast<short>(kelLongEntry(instance, kSelectionId, 0));
    if (fElementType == KelAtom() || fElementType == kStringType)
        return;
    if (KelMetaObject* meta = KelMetaObject::getMetaObject(fElementType, true))
        fStringFieldIndex = meta->getFieldIndex(fStringFieldName);
}

KelTable& KelMenuItems::getProperties(bool edit)
{
    KelTable& table = KelMenuContainer::getProperties(edit);
    getBridgeProperties(table, edit);
    table.setOrDefault(kStringFieldName, KelData(fStringFieldName), KelData(KelAtom()), edit);
    table.setOrDefault(kElementType, KelData(fElementType), KelData(KelAtom()), edit);
    table.setOrDefault(kShowCheck, KelData(fShowCheckOnSelect), KelData(true), edit);
    table.setOrDefault(kMultipleSelect, KelData(fMultipleSelect), KelData(false), edit);
    table.setOrDefault(kSelectionId, KelData(static_cast<long>(fSelectionId)), KelData(0L), edit);
    if (edit) {
        for (const KelAtom& key : kMenuOnlyKeys)
            table.delIfExists(key);
    }
    return table;
}

KelTable* KelMenuItems::localProperties()
{
    return KelMenuContainer::localProperties();
}

bool KelMenuItems::state(KelInteractorState kind, bool value)
{
    return KelMenuContainer::state(kind, value);
}

KelString KelMenuItems::getPrettyName()
{
    return KelString("Menu ListBox");
}

// ---- mapping

long KelMenuItems::numMenuEntries()
{
    return numItems();
}

void KelMenuItems::mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                             KelTypedSeq* environment)
{
    KelMenu::mapParent(parent, idList, accelerators, environment);
    KEL_ASSERT_MSG(parent, "parent");
    if (parent)
        setMenu(parent->getMenu());
}

void KelMenuItems::unmapParent()
{
    KelMenu::unmapParent();
}

HMENU KelMenuItems::itemMenu()
{
    return reinterpret_cast<HMENU>(getMenu());
}

long KelMenuItems::firstPosition()
{
    KelMenuContainer* parent = getMenuParent();
    return parent ? std::max(0L, parent->getMenuEntryIndex(KelRef<KelMenu>(this))) : 0;
}

// ---- the list protocol

KelString KelMenuItems::getStringFromData(const KelData& element)
{
    return kelElementText(element, fStringFieldIndex, false, "String field not set yet");
}

void KelMenuItems::invalidate(KelBaseArray* array)
{
    removeAll();
    fArray = array;
    if (!getEditor() || !array)
        return;
    KelMenuContainer* parent = getMenuParent();
    KelFreeSeq* ids = parent ? parent->getMenuIdList() : nullptr;
    if (!ids)
        return;
    const long first = firstPosition();
    fMarkedIndex = -1;
    fItemIds.clear();
    KelMenu* self = this;
    const long count = array->length();
    for (long i = 0; i < count; ++i) {
        const KelString text = getStringFromData(array->elementAt(i));
        fItemIds.push_back(ids->alloc(&self));
        InsertMenu(itemMenu(), static_cast<UINT>(first + i), MF_BYPOSITION, static_cast<UINT_PTR>(fItemIds.back()),
                   static_cast<const char*>(text));
        if (array->isSelected(i, fSelectionId, nullptr))
            select(i, true);
    }
}

void KelMenuItems::insert(long index, KelDataObject& data)
{
    if (index < 0)
        return;
    insertString(index, KelString(data.getValue(nullptr)));
}

void KelMenuItems::insertString(long index, const KelString& text)
{
    if (index < 0)
        return;
    KelMenuContainer* parent = getMenuParent();
    KelFreeSeq* ids = parent ? parent->getMenuIdList() : nullptr;
    if (!ids)
        return;
    // Past the items the element is still shown, at the end.
    index = std::min(index, numItems());
    KelMenu* self = this;
    const long id = ids->alloc(&self);
    fItemIds.insert(fItemIds.begin() + index, id);
    if (fMarkedIndex >= index)
        ++fMarkedIndex;
    InsertMenu(itemMenu(), static_cast<UINT>(firstPosition() + index), MF_BYPOSITION, static_cast<UINT_PTR>(id),
               static_cast<const char*>(text));
}

void KelMenuItems::setAtom(long index, KelDataObject& data)
{
    if (!validIndex(index))
        return;
    setString(index, getStringFromData(data.getValue(nullptr)));
}

void KelMenuItems::setString(long index, const KelString& text)
{
    if (!validIndex(index))
        return;
    ModifyMenu(itemMenu(), static_cast<UINT>(firstPosition() + index), MF_BYPOSITION,
               static_cast<UINT_PTR>(itemId(index)), static_cast<const char*>(text));
}

void KelMenuItems::remove(long index)
{
    if (!validIndex(index))
        return;
    const long id = itemId(index);
    if (KelMenuContainer* parent = getMenuParent()) {
        if (KelFreeSeq* ids = parent->getMenuIdList())
            ids->free(id);
    }
    fItemIds.erase(fItemIds.begin() + index);
    if (fMarkedIndex == index)
        fMarkedIndex = -1;
    else if (fMarkedIndex > index)
        --fMarkedIndex;
    DeleteMenu(itemMenu(), static_cast<UINT>(id), MF_BYCOMMAND);
}

void KelMenuItems::removeAll()
{
    for (long n = numItems(); n > 0; --n)
        remove(0);
}

void KelMenuItems::select(long index, bool isSelected)
{
    if (!validIndex(index))
        return;
    if (!fMultipleSelect && fMarkedIndex >= 0 && fMarkedIndex != index && fMarkedIndex < numItems())
        CheckMenuItem(itemMenu(), static_cast<UINT>(itemId(fMarkedIndex)), MF_BYCOMMAND | MF_UNCHECKED);
    fMarkedIndex = index;
    if (fShowCheckOnSelect)
        CheckMenuItem(itemMenu(), static_cast<UINT>(itemId(index)),
                      MF_BYCOMMAND | (isSelected ? MF_CHECKED : MF_UNCHECKED));
}

void KelMenuItems::multipleSelect(bool, long*, long) { }

void KelMenuItems::menuSelected(unsigned int id)
{
    const auto found = std::find(fItemIds.begin(), fItemIds.end(), static_cast<long>(static_cast<int>(id)));
    KEL_ASSERT_MSG(found != fItemIds.end(), "found");
    if (found == fItemIds.end() || !fArray)
        return;
    const long index = static_cast<long>(found - fItemIds.begin());
    if (fMultipleSelect && fArray->isSelected(index, fSelectionId, nullptr))
        fArray->deselectAt(index, fSelectionId, nullptr);
    else
        fArray->singleSelectAt(index, fSelectionId, nullptr);
}

// ---- class glue

KEL_FNOFT_H(KelMenuItems)
KEL_FNOFT_V(KelMenuItems, void, (KelBaseArray*), 0)
KEL_FNOFT_V(KelMenuItems, void, (long, KelDataObject&), 1)
KEL_FNOFT_V(KelMenuItems, void, (long, KelDataObject&), 2)
KEL_FNOFT_V(KelMenuItems, void, (long, bool), 3)
KEL_FNOFT_V(KelMenuItems, void, (long), 4)
KEL_FNOFT_V(KelMenuItems, void, (), 5)
KEL_FNOFT_V(KelMenuItems, void, (bool, long*, long), 6)
KEL_FNOFT_T(KelMenuItems)
KEL_FNOFT_E(KelMenuItems, invalidate, kelAdapter)
KEL_FNOFT_E(KelMenuItems, insert, kelAdapter)
KEL_FNOFT_E(KelMenuItems, setAtom, kelAdapter)
KEL_FNOFT_E(KelMenuItems, select, kelAdapter)
KEL_FNOFT_E(KelMenuItems, remove, kelAdapter)
KEL_FNOFT_E(KelMenuItems, removeAll, kelAdapter)
KEL_FNOFT_EP(KelMenuItems, multipleSelect)
KEL_FNOFT_ET(KelMenuItems)
KEL_FNOPT_H(KelMenuItems, KelMenuContainer, 7)
KEL_FNOPT_E(KelMenuItems, 0)
KEL_FNOPT_E(KelMenuItems, 1)
KEL_FNOPT_E(KelMenuItems, 2)
KEL_FNOPT_E(KelMenuItems, 3)
KEL_FNOPT_E(KelMenuItems, 4)
KEL_FNOPT_E(KelMenuItems, 5)
KEL_FNOPT_E(KelMenuItems, 6)
KEL_FNOPT_T(KelMenuItems)
KEL_FIOFT_H(KelMenuItems)
KEL_FIOFT_T(KelMenuItems)
KEL_FIOFT_ET(KelMenuItems)
KEL_FIOPT_H(KelMenuItems, KelMenuContainer, 0)
KEL_FIOPT_T(KelMenuItems)

KEL_CTC(KelMenuItems, 0, KEL_VIEWS)
KEL_CREATE(KelMenuItems)
KEL_GET_MO(KelMenuItems)
