// The resource sequences (string lists, colour lists, enumerations) and
// their items: values and items made from each other, items added from the
// palette, reordered and copied by dragging, and the class glue.
#include "resources/resel.hpp"

#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "resources/resrces.hpp"

#include <commandstack.hpp>
#include <kelapp.hpp>
#include <propobj.hpp>
#include <proplist.hpp>
#include <framewk.hpp>

#include <algorithm>
#include <string>

namespace {

// Keeps two parallel forms of each sequence: fItems, the child elements shown and edited, and
// fSeq, the typed values that are read out. rebuildItems makes items from fSeq through
// getListObject, and updateList makes fSeq from the items through getValue, so whoever changes one
// side must call the matching method. The base class holds the shared flow, and the kinds supply
// those two hooks, their manager and the name of the item they take. Items point at their list
// without counting it; the list records where each pointer lives and clears them when it goes.
const KelAtom& valueKey()
{
    static const KelAtom key("Value");
    return key;
}

const KelAtom& nameKey()
{
    static const KelAtom key("Name");
    return key;
}

// An enumeration's tags are KelStringEl too, so this accepts the items of all three kinds; the
// name comparison in createProjectElement tells which list may take which.
bool isItem(KelProjectElement* element)
{
    return dynamic_cast<KelStringEl*>(element) || dynamic_cast<KelColorEl*>(element);
}

// The palette element a drag from the palette carries; null for any other
// drag.
KelProjectElement* draggedPaletteElement(KelDragDropData& data)
{
    static const KelAtom listBox("KelListbox");
    // The drag is recognised by the class of its source view alone, and fSourceItem is then read
    // as an index into the element factory, hence the range check.
    if (!data.fSourceView || data.fSourceView->getClassName() != listBox)
        return nullptr;
    KelObjectDataArray* factory = KelProject::fFactoryLists.fProjElFactory;
    if (!factory || data.fSourceItem < 0 || data.fSourceItem >= factory->length())
        return nullptr;
    return KelProjectElement::elementAt(*factory, data.fSourceItem);
}

// Palette indexes mean something only while the element factory is the one on show.
bool factoryIsCurrent()
{
    KelObjectDataArray* factory = KelProject::fFactoryLists.fProjElFactory;
    return factory && factory == KelProjectData::getCurrentFactory();
}

// The element a drag item names: the element itself or the tree node that
// shows it.
KelProjectElement* elementNamed(const KelRef<KelObject>& named)
{
    return named ? KelProjElSelectMgr::fNodeElementFunc(named) : nullptr;
}

// The pointer leads into the drag's own list. Null covers both a drag without a list and an empty
// list, and only the first item is ever looked at.
KelDragDropList::Data* firstItem(KelDragDropData& data)
{
    return data.fItems && data.fItems->getLength() > 0 ? &data.fItems->getItem(0) : nullptr;
}

// Both flags are set together: the project's own and the framework's request to save.
void markModified()
{
    KelProject::setProjectModified(true);
    KelFramework::fFileNeedsSaving = true;
}

// An empty sequence per value type, the source of a new named sequence.
const KelTypedSeq& emptySeq(KelType type)
{
    static const KelTypedSeq strings(kelStringType, 0, true);
    static const KelTypedSeq colors(kelColorType, 0, true);
    static const KelTypedSeq atoms(kelAtomType, 0, true);
    // Any type other than colour or atom falls back to strings.
    return type == kelColorType ? colors : type == kelAtomType ? atoms : strings;
}

// The sequence editor of the window layer, on the element's own values.
void addListEditor(KelTable& table, const char* key, KelTypedSeq& values)
{
    if (KelPropertyObject* editor = KelResSeqEl::fListEditorFunc(&values))
        table.set(KelAtom(key), KelData(static_cast<const KelProbeObject*>(editor)));
}

KelPropertyObject* noListEditor(KelTypedSeq*)
{
    return nullptr;
}

} // namespace

// Constant initialisation puts the default in place before any dynamic initialiser runs, so a
// function installed by another source file at start-up is not overwritten later.
constinit KelHookSlot<KelPropertyObject* (*)(KelTypedSeq*)> KelResSeqEl::fListEditorFunc { &noListEditor };

// ==== KelResSeqEl

KelResSeqEl::KelResSeqEl() = default;

KelResSeqEl::KelResSeqEl(const KelAtom& name, const KelTypedSeq& values)
    : KelResourceEl(name, KEL_NIL_ATOM), fSeq(values)
{
}

KelResSeqEl::KelResSeqEl(const KelResSeqEl& other) : KelResourceEl(other), fSeq(other.fSeq) { }

// Every item still alive gets its parent pointer cleared, since items do not count their list and
// may outlive it.
KelResSeqEl::~KelResSeqEl()
{
    for (KelResSeqEl** slot : fParentSlots)
        *slot = nullptr;
}

// Only the values are assigned. The items stay as they were until rebuildItems runs: a list with
// the item "One" that is assigned two tags holds two values and still the one item.
KelResSeqEl& KelResSeqEl::operator=(const KelResSeqEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    fSeq = other.fSeq;
    return *this;
}

// The single way to change an item's parent pointer. The address of the pointer is registered with
// the list it names, so it must be taken off the old list first; otherwise that list would later
// clear a pointer that now names another one.
void KelResSeqEl::setParentSlot(KelResSeqEl*& slot, KelResSeqEl* parent)
{
    if (slot == parent)
        return;
    if (slot) {
        auto& slots = slot->fParentSlots;
        slots.erase(std::remove(slots.begin(), slots.end(), &slot), slots.end());
    }
    slot = parent;
    if (parent)
        parent->fParentSlots.push_back(&slot);
}

// The nil atom and the empty results of the two methods below are what a sequence without a kind
// gives; each kind overrides all three.
KelAtom KelResSeqEl::getValidResourceName()
{
    return KEL_NIL_ATOM;
}

KelProjectElement* KelResSeqEl::getListObject(const KelData&, KelProjectElement*, bool)
{
    return nullptr;
}

KelData KelResSeqEl::getValue(long)
{
    return KelData();
}

KelTable& KelResSeqEl::getProperties(bool forBuilder)
{
    // The caller frees the returned table. The values are refreshed from the items here, before a
    // kind hands fSeq to its list editor, and the file entry goes because a sequence has no source
    // file.
    KelTable& table = KelResourceEl::getProperties(forBuilder);
    updateList();
    table.delIfExists(KelAtom("Source File"));
    return table;
}

bool KelResSeqEl::isDragSource(KelDragDropData&)
{
    return true;
}

bool KelResSeqEl::mightAcceptDrop(KelDragDropData& data)
{
    if (isReadOnly() || !factoryIsCurrent())
        return false;
    if (KelProjectElement* palette = draggedPaletteElement(data)) {
        // A palette element stays in the palette, so the move flag is cleared and the drop makes a
        // new item. The name decides whether it fits: a list of strings takes "String" and refuses
        // "Color".
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
        return palette->elementName() == getValidResourceName();
    }
    KelDragDropList::Data* item = firstItem(data);
    if (!item || elementNamed(item->fFirstSource) != this)
        return false;
    // An item dragged within its own list must land on an existing row; a position equal to the
    // length is refused.
    return item->fDestinationPosition < fItems.length();
}

bool KelResSeqEl::acceptDrop(KelDragDropData& data)
{
    KelDragDropList::Data* item = firstItem(data);
    const long at = item ? item->fDestinationPosition : -1;
    if (draggedPaletteElement(data)) {
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
        // Dropped on something other than this list, the new item goes to the top, index 0.
        const bool ontoThis = item && elementNamed(item->fFirstDestination) == this;
        insertElement(ontoThis ? at : 0, getListObject(KelData(), nullptr, true));
    } else if (item && elementNamed(item->fFirstSource) == this) {
        KelRef<KelProjectElement> dragged = elementAt(fItems, item->fSourcePosition);
        // A move takes the item out first, so the target index counts in the shortened list. With
        // mon, tue, wed and wed moved from 2 to 0, the removal leaves mon, tue and the insertion
        // gives wed, mon, tue. The reference in dragged keeps the item alive between the two
        // steps.
        if (dragged && KelCommandStack::dragFlag(data, kelDragMoveFlag)) {
            removeElement(fItems, item->fSourcePosition, true);
            insertElement(at, dragged);
        } else if (dragged) {
            insertElement(at, getListObject(KelData(), dragged, true));
        }
    }
    // Both branches touch only the items, so the values are brought in line once at the end.
    updateList();
    return false;
}

bool KelResSeqEl::setProperty(const KelAtom& key, KelData& value)
{
    // Renaming goes through the checks all resources share and leaves the items alone.
    if (key == nameKey())
        return nameChanged(value);
    // Any other key means that fSeq has already been changed in place, so value is not read. The
    // nil atom asks for the rebuild alone, without marking the project as modified.
    rebuildItems();
    if (key != KEL_NIL_ATOM)
        markModified();
    return true;
}

// Calls the virtual getListObject, so a constructor may use it only in the class that overrides
// that method. From the base constructor the base version would run and yield no items.
void KelResSeqEl::rebuildItems()
{
    fItems.removeAll(false);
    for (long i = 0; i < fSeq.getLength(); ++i) {
        KelRef<KelProjectElement> item = getListObject(fSeq.get(i), nullptr, false);
        if (item)
            addElement(fItems, item, -1);
    }
}

KelRef<KelProjectElement> KelResSeqEl::createProjectElement(KelProjectElement* prototype, bool select)
{
    // An item prototype adds to this sequence, at the end; any other prototype asks the manager
    // for a further sequence of the same kind.
    if (isItem(prototype)) {
        if (prototype->elementName() == getValidResourceName()) {
            KelResourceElMgr::fSelectAddedFunc(select);
            KelRef<KelProjectElement> item = getListObject(KelData(), nullptr, true);
            if (item)
                addElement(fItems, item, -1);
            // The current selection is set again after the addition, while the caller's choice
            // about selecting is still in force; the flag goes back to true only afterwards.
            if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
                manager->setSelect(manager->getSelect(), nullptr);
            KelResourceElMgr::fSelectAddedFunc(true);
        }
        updateList();
        markModified();
        return KelRef<KelProjectElement>(this);
    }
    KelResourceElMgr* manager = getList();
    if (manager)
        manager->addResource(nullptr, true, 0);
    return KelRef<KelProjectElement>(manager);
}

// Items answer for their own deletion, so the flag has to be passed on to each of them.
void KelResSeqEl::isReadOnly(bool readOnly)
{
    KelProjectElement::isReadOnly(readOnly);
    for (long i = 0; i < fItems.length(); ++i) {
        if (KelProjectElement* item = fItems[i])
            item->isReadOnly(readOnly);
    }
}

bool KelResSeqEl::isReadOnly()
{
    return KelProjectElement::isReadOnly();
}

bool KelResSeqEl::resourceExists(const KelAtom& name)
{
    // A name also counts as taken when the library itself has a resource list under it, even if
    // the project's manager holds none.
    if (KEL::getResourceList(name))
        return true;
    KelResourceElMgr* manager = getList();
    return manager && manager->getResource(name);
}

// Makes the items the authority: the values are emptied and read again in item order. Call it
// after items are added, removed, reordered or edited.
void KelResSeqEl::updateList()
{
    fSeq.setLength(0);
    for (long i = 0; i < fItems.length(); ++i)
        fSeq.pushValue(getValue(i));
}

void KelResSeqEl::insertElement(long index, KelProjectElement* item)
{
    if (!item)
        return;
    KelRef<KelProjectElement> keep = item;
    // An index beyond the end becomes -1, which appends; an index equal to the length is passed on
    // unchanged.
    addElement(fItems, item, index > fItems.length() ? -1 : index);
}

KelProjectElement* KelResSeqEl::newStringItem(const char* base)
{
    // The number is the first one free among the items: beside String1 and String3 the new item is
    // String2.
    const KelAtom name = getDefaultListName(fItems, KelString(base));
    return new KelStringEl(KelData(KelString(name.str())), this);
}

// ==== the kinds

KelStringSeqEl::KelStringSeqEl()
{
    fType = 60;
}

KelStringSeqEl::KelStringSeqEl(const KelAtom& name) : KelResSeqEl(name, emptySeq(kelStringType))
{
    fType = 60;
}

KelStringSeqEl::KelStringSeqEl(const KelAtom& name, const KelTypedSeq& values) : KelResSeqEl(name, values)
{
    fType = 60;
    // The values came with the constructor, so the items must be made to match. The constructor
    // that takes a name alone needs no such step, as its sequence is empty.
    rebuildItems();
}

KelStringSeqEl::KelStringSeqEl(const KelStringSeqEl& other) : KelResSeqEl(other) { }

KelStringSeqEl::~KelStringSeqEl() = default;

KelStringSeqEl& KelStringSeqEl::operator=(const KelStringSeqEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResSeqEl::operator=(other);
    return *this;
}

KelResourceElMgr* KelStringSeqEl::getList()
{
    return KelProjectData::getProjectStringSeqs();
}

// Accepts any text, so a list may be called "week days".
bool KelStringSeqEl::validName(const KelString&)
{
    return true;
}

// The name of the item the list accepts, not of the list itself.
KelAtom KelStringSeqEl::getValidResourceName()
{
    return KelAtom("String");
}

// makeNew wins over source, and source over value. A copied item registers with the same list as
// its source, because its copy constructor takes over the parent.
KelProjectElement* KelStringSeqEl::getListObject(const KelData& value, KelProjectElement* source, bool makeNew)
{
    if (makeNew)
        return newStringItem("String");
    if (source)
        return static_cast<KelProjectElement*>(source->copy());
    return new KelStringEl(value, this);
}

KelData KelStringSeqEl::getValue(long index)
{
    KelProjectElement* item = fItems[index];
    return item ? KelData(KelString(item->fName)) : KelData(KelString(""));
}

KelTable& KelStringSeqEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResSeqEl::getProperties(forBuilder);
    if (forBuilder) {
        addListEditor(table, "String List", fSeq);
    }
    return table;
}

KelColorSeqEl::KelColorSeqEl()
{
    // The default constructor passes no values, so the colour type has to be set here for later
    // colours to be stored under it.
    fSeq = emptySeq(kelColorType);
}

KelColorSeqEl::KelColorSeqEl(const KelAtom& name) : KelResSeqEl(name, emptySeq(kelColorType)) { }

KelColorSeqEl::KelColorSeqEl(const KelAtom& name, const KelTypedSeq& values) : KelResSeqEl(name, values)
{
    rebuildItems();
}

KelColorSeqEl::KelColorSeqEl(const KelColorSeqEl& other) : KelResSeqEl(other) { }

KelColorSeqEl::~KelColorSeqEl() = default;

KelColorSeqEl& KelColorSeqEl::operator=(const KelColorSeqEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResSeqEl::operator=(other);
    return *this;
}

KelResourceElMgr* KelColorSeqEl::getList()
{
    return KelProjectData::getProjectColorSeqs();
}

KelAtom KelColorSeqEl::getValidResourceName()
{
    return KelAtom("Color");
}

KelProjectElement* KelColorSeqEl::getListObject(const KelData& value, KelProjectElement* source, bool makeNew)
{
    if (makeNew)
        return new KelColorEl(KelData(KelColor(0, 0, 0)), this);
    if (source)
        return static_cast<KelProjectElement*>(source->copy());
    return new KelColorEl(value, this);
}

KelData KelColorSeqEl::getValue(long index)
{
    // An entry that is no colour item gives a default colour, so the values keep the same length
    // and positions as the items.
    auto* item = dynamic_cast<KelColorEl*>(fItems[index]);
    return KelData(item ? item->getColor() : KelColor());
}

KelTable& KelColorSeqEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResSeqEl::getProperties(forBuilder);
    if (forBuilder) {
        addListEditor(table, "Color List", fSeq);
    }
    return table;
}

KelEnumEl::KelEnumEl()
{
    fSeq = emptySeq(kelAtomType);
}

KelEnumEl::KelEnumEl(const KelAtom& name) : KelResSeqEl(name, emptySeq(kelAtomType)) { }

KelEnumEl::KelEnumEl(const KelAtom& name, const KelTypedSeq& tags) : KelResSeqEl(name, tags)
{
    rebuildItems();
}

KelEnumEl::KelEnumEl(const KelEnumEl& other) : KelResSeqEl(other) { }

KelEnumEl::~KelEnumEl() = default;

KelEnumEl& KelEnumEl::operator=(const KelEnumEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResSeqEl::operator=(other);
    return *this;
}

KelResourceElMgr* KelEnumEl::getList()
{
    return KelProjectData::getProjectEnums();
}

KelAtom KelEnumEl::getValidResourceName()
{
    return KelAtom("String");
}

KelProjectElement* KelEnumEl::getListObject(const KelData& value, KelProjectElement* source, bool makeNew)
{
    // The base text differs from the palette name "String" that the enumeration accepts, so its
    // first new tag reads "Enum String1".
    if (makeNew)
        return newStringItem("Enum String");
    if (source)
        return static_cast<KelProjectElement*>(source->copy());
    return new KelStringEl(value, this);
}

KelData KelEnumEl::getValue(long index)
{
    KelProjectElement* item = fItems[index];
    // Tags are saved as atoms, so this reads the element's name atom where a string list reads the
    // label text.
    return KelData(item ? item->elementName() : KEL_NIL_ATOM);
}

KelTable& KelEnumEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResSeqEl::getProperties(forBuilder);
    if (forBuilder) {
        addListEditor(table, "Tag List", fSeq);
    }
    table.delIfExists(KelAtom("Source File"));
    return table;
}

// ==== KelStringEl

KelStringEl::KelStringEl()
{
    fType = 87;
}

KelStringEl::KelStringEl(const KelData& value, KelResSeqEl* parent)
{
    const KelString label(value);
    // The label shown and the name atom are set from the same text and must stay equal: string
    // lists save the first, enumerations the second.
    fName = label;
    setNameAtom(KelAtom(label));
    fType = 87;
    KelResSeqEl::setParentSlot(fParent, parent);
}

KelStringEl::KelStringEl(const KelStringEl& other) : KelProjectElement(other)
{
    fType = 87;
    KelResSeqEl::setParentSlot(fParent, other.fParent);
}

// Takes this item's pointer off the list's record; otherwise the list would later write through
// the address of a destroyed member.
KelStringEl::~KelStringEl()
{
    KelResSeqEl::setParentSlot(fParent, nullptr);
}

// The parent is left alone, so an assigned item stays in the list it is in.
KelStringEl& KelStringEl::operator=(const KelStringEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    fType = 87;
    return *this;
}

KelResSeqEl* KelStringEl::getParent() const
{
    return fParent;
}

KelTable& KelStringEl::getProperties(bool)
{
    auto* table = new KelTable(2);
    table->set(valueKey(), KelData(KelString(fName)));
    return *table;
}

bool KelStringEl::setProperty(const KelAtom& key, KelData& value)
{
    // Keys other than "Value" are answered with true and change nothing.
    if (key != valueKey())
        return true;
    const KelString label(value);
    fName = label;
    setNameAtom(KelAtom(label));
    if (fParent)
        fParent->updateList();
    markModified();
    return true;
}

bool KelStringEl::canDelete(bool)
{
    return !isReadOnly();
}

bool KelStringEl::deleteSelf(bool confirm)
{
    if (!canDelete(confirm) || !fParent)
        return false;
    // Removal may drop the last counted reference, so this one keeps the item alive until the
    // method returns.
    KelRef<KelStringEl> keep = this;
    fParent->removeElement(fParent->fItems, this, true);
    return true;
}

KelRef<KelProjectElement> KelStringEl::createProjectElement(KelProjectElement*, bool select)
{
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    KelProjectElement* selected = manager ? manager->getSelect() : nullptr;
    // The selection decides where the string goes: the list of a selected string item, which may
    // be an enumeration, then a selected string list, and failing both a new list made by the
    // manager, which receives it as its first item.
    if (auto* item = dynamic_cast<KelStringEl*>(selected); item && item->getParent())
        return item->getParent()->createProjectElement(this, select);
    if (auto* sequence = dynamic_cast<KelStringSeqEl*>(selected))
        return sequence->createProjectElement(this, false);
    KelResourceElMgr* lists = KelProjectData::getProjectStringSeqs();
    auto* made = lists ? dynamic_cast<KelResSeqEl*>(lists->addResource(nullptr, true, 0)) : nullptr;
    if (!made)
        return KelRef<KelProjectElement>();
    return made->createProjectElement(this, false);
}

// ==== KelColorEl

KelColorEl::KelColorEl(const KelData& value, KelResSeqEl* parent)
{
    KelResSeqEl::setParentSlot(fParent, parent);
    fType = 8;
    // An atom supplies only the name: fColor keeps its default, and computeName is passed over
    // because it would replace that name with the colour's text.
    if (value.getType() == kelAtomType) {
        const KelAtom name(value);
        fName = name.str();
        setNameAtom(name);
        return;
    }
    fColor = KelColor(static_cast<unsigned long>(value));
    computeName();
}

KelColorEl::KelColorEl(const KelColorEl& other) : KelProjectElement(other), fColor(other.fColor)
{
    KelResSeqEl::setParentSlot(fParent, other.fParent);
}

KelColorEl::~KelColorEl()
{
    KelResSeqEl::setParentSlot(fParent, nullptr);
}

// Unlike a string item, an assigned colour item also moves its parent pointer to the other item's
// list.
KelColorEl& KelColorEl::operator=(const KelColorEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    KelResSeqEl::setParentSlot(fParent, other.fParent);
    fColor = other.fColor;
    return *this;
}

KelResSeqEl* KelColorEl::getParent() const
{
    return fParent;
}

KelTable& KelColorEl::getProperties(bool)
{
    auto* table = new KelTable(2);
    table->set(valueKey(), KelData(fColor));
    return *table;
}

bool KelColorEl::setProperty(const KelAtom& key, KelData& value)
{
    if (key != valueKey())
        return true;
    fColor = KelColor(static_cast<unsigned long>(value));
    computeName();
    // As a string item does, so that a save never writes the old colours.
    if (fParent)
        fParent->updateList();
    markModified();
    return true;
}

// The name is derived from the colour, so this must run after every change of fColor.
void KelColorEl::computeName()
{
    KelData color(fColor);
    fName = kelColorStr(color);
    setNameAtom(KelAtom(fName));
}

bool KelColorEl::deleteSelf(bool confirm)
{
    if (!canDelete(confirm) || !fParent)
        return false;
    // Holds the item through its own removal from the list.
    KelRef<KelColorEl> keep = this;
    removeElement(fParent->fItems, this, true);
    return true;
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelResSeqEl, KelResourceEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResSeqEl)
KEL_GLUE_WITHOUT_MEMBERS(KelStringSeqEl, KelResSeqEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelStringSeqEl)
KEL_GLUE_WITHOUT_MEMBERS(KelColorSeqEl, KelResSeqEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelColorSeqEl)
KEL_GLUE_WITHOUT_MEMBERS(KelEnumEl, KelResSeqEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelEnumEl)
KEL_GLUE_WITHOUT_MEMBERS(KelStringEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelStringEl)
KEL_GLUE_WITHOUT_MEMBERS(KelColorEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelColorEl)
