// The menu boxes: the pull-down and the list menu of a menu built as
// views, with a look of their own and the menu form's names when written.
#include <menubox.hpp>

#include "glue/viewsatomlist.hpp"

#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace {

// Builds the pull-down and list boxes as ordinary views that load and save themselves through
// property tables. setProperties takes the state from a table, lays a fixed look over it and ends
// by requesting new bounds; getProperties writes the state back, adding the menu form's type and
// name entries outside edit mode. KelMenuBoxSeq runs the KelMenuBox step first and then overrides
// parts of it, so the order of those calls matters. On top of that it handles its bridge base and
// the choice of a string field for its element class.
const KelAtom kBoxName("Menu Box");
const KelAtom kPopUpName("Menu Pop Up");
const KelAtom kListName("MenuItems");
const KelAtom kHelpPrompt("Help Prompt");
const KelAtom kMenuInteractorName("Menu Interactor Name");
const KelAtom kShowState("Show State");
const KelAtom kSystemStyle("System");
const KelAtom kElementType("Element Type");
const KelAtom kStringFieldName("String Field Name");
const KelAtom kShowCheck("Show Check On Select");
const KelAtom kShowCheckOld("Show Check on Select");
const KelAtom kMultipleSelect("Multiple Select");
const KelAtom kStringType("KelString");
const KelAtom kViewOnlyKeys[] = { KelAtom("Tab Order"), KelAtom("Help Context String"), KelAtom("Tool Tip Text") };
constexpr long kMinBoxSize = 40;
constexpr long kMinListHeight = 20;
constexpr long kListClassCode = 31;

KelData enumValue(const KelAtom& enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

// The names of the element class's fields, for the sheet's choice list.
KelTypedSeq* fieldChoices(const KelAtom& elementType, const KelAtom& current)
{
    // With no element class, or with plain strings, there is no field to pick; the answer is null
    // and callers must test for it. A list that does come back is the caller's to deal with:
    // getProperties either puts it into the table or deletes it.
    if (elementType == KelAtom() || elementType == kStringType)
        return nullptr;
    return kelGetFieldListFromType(elementType, KelAtom(), current, nullptr);
}

} // namespace

// ==== the pull-down box

KelMenuBox::KelMenuBox() = default;

KelMenuBox::KelMenuBox(const KelMenuBox& other) : KelBox(other), fHelpPrompt(other.fHelpPrompt)
{
}

KelMenuBox& KelMenuBox::operator=(const KelMenuBox& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelBox::operator=(other);
    fHelpPrompt = other.fHelpPrompt;
    return *this;
}

KelMenuBox::~KelMenuBox() = default;

void KelMenuBox::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    // Goes straight to KelInteractor, past KelBox, as getProperties does; the box's look is fixed
    // by the calls below instead.
    KelInteractor::setProperties(instance, local, edit);
    fHelpPrompt = KelString(instance.getOrDefault(kHelpPrompt, KelData(KelString())));
    setInteractorName(kBoxName);
    borderIsShowing(false);
    marginIsShowing(true);
    internalMarginIsShowing(false);
    titleIsShowing(true);
    setStyle(kSystemStyle);
    // The title is measured in the style set just above. If no style of that name is found,
    // fTitleWidth keeps its former value.
    if (KelStyle* style = KelStyle::getStyleByName(kSystemStyle))
        fTitleWidth = style->textWidth(static_cast<const char*>(getTitle()));
    calcOrientation(kelVertical);
    layoutStyle = kelVertical;
    justification = 0;
    fMinContainerWidth = kMinBoxSize;
    fMinContainerHeight = kMinBoxSize;
    // An edit changes the box's own properties and leaves its child views as they are.
    if (!edit)
        setDescriptorChildren(&instance, nullptr);
    // Asked for last, when title width, minimum sizes and children are settled.
    requestNewBounds(this, false);
}

KelTable& KelMenuBox::getProperties(bool edit)
{
    KelTable& table = KelInteractor::getProperties(edit);
    if (!edit) {
        table.set(kelAtomKelInteractorType, enumValue(kelAtomKelInteractorType, 0));
        table.set(kelAtomKelViewType, enumValue(kelAtomKelViewType, 0));
        // The same name KelPopUp gives itself, not the "Menu Box" that setProperties sets as
        // interactor name. KelMenuBoxSeq overwrites this entry with its own name.
        table.set(kMenuInteractorName, KelData(kPopUpName));
        table.set(kShowState, KelData(viewIsShowing()));
    }
    table.setOrDefault(kHelpPrompt, KelData(fHelpPrompt), KelData(KelString()), edit);
    if (!edit)
        getDescriptorChildren(&table);
    return table;
}

KelTable* KelMenuBox::localProperties()
{
    return new KelTable(4);
}

KelString KelMenuBox::getPrettyName()
{
    return KelString("Menu Group");
}

void KelMenuBox::parentChanged()
{
    KelBox::parentChanged();
}

// ==== the list menu's box

KelMenuBoxSeq::KelMenuBoxSeq()
{
    setEditorView(true);
    fViewClassCode = kListClassCode;
}

KelMenuBoxSeq::KelMenuBoxSeq(const KelMenuBoxSeq& other)
    : KelMenuBox(other), KelBridge(other), fElementType(other.fElementType), fStringFieldName(other.fStringFieldName),
      fShowCheckOnSelect(other.fShowCheckOnSelect), fMultipleSelect(other.fMultipleSelect)
{
}

KelMenuBoxSeq& KelMenuBoxSeq::operator=(const KelMenuBoxSeq& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuBox::operator=(other);
    // KelBridge is a second base that KelMenuBox's assignment does not reach.
    KelBridge::operator=(other);
    fElementType = other.fElementType;
    fStringFieldName = other.fStringFieldName;
    fShowCheckOnSelect = other.fShowCheckOnSelect;
    fMultipleSelect = other.fMultipleSelect;
    return *this;
}

KelMenuBoxSeq::~KelMenuBoxSeq() = default;

void KelMenuBoxSeq::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuBox::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
    // Lowers the 40 that KelMenuBox::setProperties has just set to 20. Placed before the base
    // call, it would be overwritten. The minimum width stays 40.
    fMinContainerHeight = kMinListHeight;
    setStyle(kSystemStyle);
    fShowCheckOnSelect = static_cast<bool>(KelView::propertyNameChanged(kShowCheckOld, kShowCheck, instance, KelData(true)));
    fMultipleSelect = kelBoolEntry(instance, kMultipleSelect, false);
    if (edit) {
        // The sheet hands the field back as a choice list, not as an atom. Clearing first means
        // that a missing entry, an empty list, no selection or a selected value that is no atom
        // leaves the field blank.
        fStringFieldName = KelAtom();
        if (instance.entryExists(kStringFieldName) && instance.getType(kStringFieldName) == kelSeqType) {
            auto* choices = static_cast<KelTypedSeq*>(instance.get(kStringFieldName));
            if (choices && choices->getLength() > 0 && choices->selected() >= 0) {
                KelData chosen = choices->get(choices->selected());
                if (chosen.getType() == kelAtomType)
                    fStringFieldName = static_cast<KelAtom>(chosen);
            }
        }
    } else {
        // Outside edit mode both come as plain atoms. An edit does not read the element class, so
        // the class that the field list is built from stays the same.
        fElementType = kelAtomEntry(instance, kElementType);
        fStringFieldName = kelAtomEntry(instance, kStringFieldName);
    }
    setInteractorName(kListName);
    // The base call has already asked for bounds, but with the larger minimum height.
    requestNewBounds(this, false);
}

KelTable& KelMenuBoxSeq::getProperties(bool edit)
{
    KelTable& table = KelMenuBox::getProperties(edit);
    getBridgeProperties(table, edit);
    table.setOrDefault(kShowCheck, KelData(fShowCheckOnSelect), KelData(true), edit);
    table.setOrDefault(kMultipleSelect, KelData(fMultipleSelect), KelData(false), edit);
    if (edit) {
        // The sheet gets the list of fields under the key that otherwise holds the atom;
        // setProperties reads the selection back from that entry.
        if (KelTypedSeq* choices = fieldChoices(fElementType, fStringFieldName))
            table.set(kStringFieldName, KelData(static_cast<KelSeq*>(choices)));
        for (const KelAtom& key : kViewOnlyKeys)
            table.delIfExists(key);
        return table;
    }
    table.set(kMenuInteractorName, KelData(kListName));
    // A blank field takes whatever is selected in a list built without a current name. The result
    // is stored in the member, so writing the object out can change it.
    if (fStringFieldName == KelAtom()) {
        if (KelTypedSeq* choices = fieldChoices(fElementType, KelAtom())) {
            if (choices->getLength() > 0 && choices->selected() >= 0) {
                KelData chosen = choices->get(choices->selected());
                if (chosen.getType() == kelAtomType)
                    fStringFieldName = static_cast<KelAtom>(chosen);
            }
            // Unlike the list in the edit branch, this one was not put into the table, so it is
            // released here.
            delete choices;
        }
    }
    table.setOrDefault(kStringFieldName, KelData(fStringFieldName), KelData(KelAtom()), edit);
    table.setOrDefault(kElementType, KelData(fElementType), KelData(KelAtom()), edit);
    return table;
}

KelTable* KelMenuBoxSeq::localProperties()
{
    return new KelTable(4);
}

KelString KelMenuBoxSeq::getPrettyName()
{
    return KelString("Menu ListBox");
}

bool KelMenuBoxSeq::canHoldMoreChildren(short, short, short, bool)
{
    return false;
}

KEL_GLUE_WITHOUT_MEMBERS(KelMenuBox, KelBox, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMenuBoxSeq, KelMenuBox, KEL_VIEWS)
