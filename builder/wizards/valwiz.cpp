// The value wizard: the list of values the dialog edits, and the controls
// made from it and put into the dialog being designed.
#include "wizards/valwiz.hpp"

#include "classes/memberel.hpp"
#include "design/tabItem.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <box.hpp>
#include <containe.hpp>
#include <framewk.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <menubox.hpp>
#include <metaobj.hpp>
#include <rrinfo.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <table.hpp>
#include <typeel.hpp>
#include <view.hpp>

#include <memory>

namespace {

std::string text(const KelString& value)
{
    // std::string can't be built from a null pointer, so a KelString whose conversion gives null
    // becomes an empty string here.
    const char* chars = value;
    return chars ? chars : "";
}

std::string atomText(const KelAtom& atom)
{
    return text(KelString(atom));
}

KelString stringAt(KelPrimitiveArray<KelString>& values, long index)
{
    // Wraps the element in a KelString of its own, so callers can pass it on, compare it through
    // text() or assign it without caring what type elementAt returns.
    return KelString(values.elementAt(index));
}

constexpr unsigned short kDialogProbe = 1024;

// The most items a numeric bank or a boolean pair grows to by adding.
constexpr long kMostNumericItems = 20;

// Runs the value dialog and waits for it; a result of 0 is the one outcome that counts as
// acceptance. Without a main frame the dialog simply gets a null parent.
bool openValueDialog(KelValueWizard& wizard)
{
    KelDialogArg arg(KelAtom("Value Wizard Dialog"));
    KelFramework* frame = KelFramework::fMainFrame;
    arg.fParentDialog = frame ? frame->getFrameworkDialog() : nullptr;
    return wizard.createDialogWait(arg) == 0;
}

// Same contract as openValueDialog: true just for a result of 0. The user's choice comes back
// through the selection of choice.fEnumValue, which addItem reads afterwards.
bool openEnumChoiceDialog(KelValueItem& choice)
{
    KelDialogArg arg(KelAtom("Enum Value Item Dialog"));
    return choice.createDialogWait(arg) == 0;
}

} // namespace

// ==== KelValueItem

KelValueItem::KelValueItem() = default;

// The list of copied fields matches the one in operator=; a field added to one belongs in the
// other too.
KelValueItem::KelValueItem(const KelValueItem& other)
    : KelObject(other),
      fName(other.fName),
      fValue(other.fValue),
      fValueType(other.fValueType),
      fDoubleNumericValue(other.fDoubleNumericValue),
      fEnumValue(other.fEnumValue),
      fBoolValue(other.fBoolValue),
      fLongNumericValue(other.fLongNumericValue)
{
}

KelValueItem& KelValueItem::operator=(const KelValueItem& other)
{
    // Self-assignment returns early, before the base or any field is written.
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fName = other.fName;
    fValue = other.fValue;
    fValueType = other.fValueType;
    fDoubleNumericValue = other.fDoubleNumericValue;
    fEnumValue = other.fEnumValue;
    fBoolValue = other.fBoolValue;
    fLongNumericValue = other.fLongNumericValue;
    return *this;
}

// ==== KelValueWizard

constinit KelHookSlot<bool (*)(KelValueWizard&)> KelValueWizard::fValueDialogFunc { &openValueDialog };
// constinit fixes both slots at compile time, so the default dialogs are in place before any
// dynamic initialisation runs. The wizard calls through these slots instead of naming the
// functions, so a replacement put into a slot takes over the dialog without a change to the
// wizard.
constinit KelHookSlot<bool (*)(KelValueItem&)> KelValueWizard::fEnumChoiceDialogFunc { &openEnumChoiceDialog };

KelValueWizard::KelValueWizard()
{
    // The probes are registered on this object's own fields, so this has to come after the members
    // are built.
    connectDialog();
}

KelValueWizard::KelValueWizard(const KelValueWizard& other)
    : KelSubprojectWizard(other),
      fControlName(other.fControlName),
      fFieldName(other.fFieldName),
      fFieldTypeName(other.fFieldTypeName),
      fCreateABank(other.fCreateABank),
      fValueList(other.fValueList),
      fCurrentItem(other.fCurrentItem),
      fShowNumberEd(other.fShowNumberEd),
      fNumberOfControls(other.fNumberOfControls),
      fValueKind(other.fValueKind),
      fShell(other.fShell)
{
    // A copy needs its own registrations: the callbacks are bound to a particular this, and the
    // copy's dialog fields must run the copy's reactions, not those of the wizard it came from.
    // operator= has no such call because its target was already connected when it was constructed.
    connectDialog();
}

// What the dialog changes runs the wizard's reactions: a bank switched on
// or off, a new number of controls, and the row the list selects.
void KelValueWizard::connectDialog()
{
    fCreateABank.addProbe(static_cast<KelProbeCallback>(&KelValueWizard::bankProbe), this, kDialogProbe);
    fNumberOfControls.addProbe(static_cast<KelProbeCallback>(&KelValueWizard::numberProbe), this, kDialogProbe);
    fValueList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelValueWizard::selectionProbe), this,
                                    kDialogProbe);
}

void KelValueWizard::bankProbe(KelProbeObject*)
{
    createBankChanged();
}

void KelValueWizard::numberProbe(KelProbeObject*)
{
    numberChanged();
}

void KelValueWizard::selectionProbe(KelProbeObject*)
{
    // With nothing selected the index is out of range, itemAt gives null, and fCurrentItem is
    // cleared rather than left on the previous row.
    fCurrentItem = itemAt(fValueList.fSelectedAt.getValue(nullptr));
}

KelValueWizard& KelValueWizard::operator=(const KelValueWizard& other)
{
    if (&other == this)
        return *this;
    KelSubprojectWizard::operator=(other);
    fControlName = other.fControlName;
    fFieldName = other.fFieldName;
    fFieldTypeName = other.fFieldTypeName;
    fCreateABank = other.fCreateABank;
    fValueList = other.fValueList;
    fCurrentItem = other.fCurrentItem;
    fShowNumberEd = other.fShowNumberEd;
    fNumberOfControls = other.fNumberOfControls;
    fValueKind = other.fValueKind;
    fShell = other.fShell;
    return *this;
}

// Turns a row number into its item. Any index outside 0 to length - 1 gives null, so callers may
// pass a selection of -1 straight in. The cast goes through KelProbeObject because that is the
// type appendItem stores; the dynamic_cast then gives null for an element of another class.
KelValueItem* KelValueWizard::itemAt(long index)
{
    if (index < 0 || index >= fValueList.length())
        return nullptr;
    return dynamic_cast<KelValueItem*>(static_cast<KelProbeObject*>(fValueList.elementAt(index)));
}

std::string KelValueWizard::fieldName() const
{
    return atomText(fFieldName.getValue(nullptr));
}

// Adds a row and hands it back for the caller to fill. Callers set the name and value after the
// item has joined the list, and so rely on the list holding this very object.
KelValueItem* KelValueWizard::appendItem(int valueType)
{
    auto* item = new KelValueItem;
    item->fValueType = valueType;
    // A row's value can be edited just while no bank is being made; createBankChanged applies the
    // same rule to rows that already exist.
    item->fAllowValChange = !static_cast<bool>(fCreateABank);
    fValueList.addData(KelData(static_cast<const KelProbeObject*>(item)));
    return item;
}

// Entry point for a drop: takes the field selected in the project, prepares the rows, asks the
// user, then inserts the result. It returns true on every path, including no suitable field and a
// cancelled dialog, so the result doesn't tell whether a control was inserted.
bool KelValueWizard::processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                                     bool insertMode)
{
    KelProjElSelectMgr* selection = KelProjectData::getSelectManager();
    auto* field = dynamic_cast<KelFieldEl*>(selection ? selection->getSelect() : nullptr);
    // The selection may be missing or may not be a field; the dynamic_cast covers both with null.
    // A field whose type name has no numeric Kel type is left alone, and this test comes before
    // the enumeration check in setUpTypeInfo.
    if (!field || kelNumericKelTypeFromName(field->fieldTypeName()) == 0)
        return true;

    // The state of an earlier run is overwritten here. It must be complete before setUpTypeInfo,
    // which reads the field name and type, and whose appendItem calls read fCreateABank to decide
    // whether rows are editable.
    fWarnIfNoView = false;
    fControlName = item ? item->fName : KelString("");
    fFieldName = field->elementName();
    fFieldTypeName = field->fieldTypeName();
    fCreateABank = false;
    fShowNumberEd = false;
    fShell = container ? container->getShell(false) : nullptr;
    fVerticalBox = true;
    setUpTypeInfo();
    // The dialog works directly on this wizard's fields, so on acceptance insertToView finds the
    // user's edits there. On refusal nothing is inserted.
    if (getUserInput(item, nullptr))
        insertToView(item, container, dropRect, insertMode, nullptr);
    return true;
}

bool KelValueWizard::getUserInput(KelTabItem*, KelTable*)
{
    return fValueDialogFunc.get()(*this);
}

void KelValueWizard::insertToView(KelRef<KelTabItem>, KelRef<KelContainer> container, KelRect& dropRect,
                                  bool insertMode, KelTable*)
{
    KelRef<KelView> view = getViewChild(nullptr);
    // Null means there was nothing to build: an empty list, a control that couldn't be created, or
    // a bank without a box. Returning here also leaves the saved state of the project untouched.
    if (!view)
        return;
    injectViewChild(view, container, dropRect, insertMode);
    // Only inserted controls change the project.
    KelFramework::fFileNeedsSaving = true;
}

// Picks the builder from fValueKind, which setUpTypeInfo has set from the field's type. The
// builders differ just in which member of an item they read as the value; makeChildren does the
// shared work.
KelRef<KelView> KelValueWizard::getViewChild(KelTable*)
{
    if (fValueList.length() == 0)
        return KelRef<KelView>();
    switch (fValueKind) {
    case kelEnumValueType: return getEnumChild();
    case kelBooleanValueType: return getBoolChild();
    case kelIntegerNumericValueType: return getIntChild();
    case kelFloatNumericValueType: return getFloatChild();
    default: return KelRef<KelView>();
    }
}

// Rebuilds the rows from the field's type and sets which of add, delete and the number editor the
// dialog offers. Enumerations get a row per tag, booleans a False and a True row, numbers a single
// row of 0.
void KelValueWizard::setUpTypeInfo()
{
    const KelAtom type = fFieldTypeName.getValue(nullptr);
    const std::string name = fieldName();
    fValueList.removeAll();
    // A type counts as an enumeration when it yields a tag sequence. The unique_ptr takes over
    // that sequence and frees it on return.
    std::unique_ptr<KelTypedSeq> tags(KelEnumeration::getEnumerationTags(type));
    if (tags) {
        fValueKind = kelEnumValueType;
        // These three arrays run in parallel: index i means the same tag in each of them, and a
        // row's selected index is used to look into all three. They must be cleared and filled
        // together.
        fEnumTags.removeAll();
        fEnumPrettyTags.removeAll();
        fEnumValues.removeAll();
        for (long i = 0; i < tags->getLength(); ++i) {
            KelAtom tag;
            tags->get(i).getAtom(tag);
            const int value = KelEnumeration::getEnumerationValue(type, tag, false);
            KelAtom pretty = KelEnumeration::getEnumerationTag(type, value, true);
            // A tag without a pretty form is shown under its plain name, which keeps
            // fEnumPrettyTags as long as fEnumTags.
            if (pretty == KEL_NIL_ATOM)
                pretty = tag;
            fEnumTags.add(KelString(tag));
            fEnumValues.add(KelNum<int>(value));
            fEnumPrettyTags.add(KelString(pretty));
            appendItem(kelEnumValueType)->fName = KelString(pretty);
        }
        // A second pass is needed because each row receives the whole tag list, and that list is
        // complete only after the first loop. With tags Red, Green, Blue, row 1 offers all three
        // with Green selected.
        for (long i = 0; i < fValueList.length(); ++i) {
            KelValueItem* item = itemAt(i);
            item->fEnumValue = fEnumTags;
            item->fEnumValue.singleSelectAt(i);
            item->fCurVal = KelString(stringAt(fEnumTags, i));
        }
        // Every tag already has a row, so there is nothing to add until one is deleted.
        fEnableAdd = false;
        fEnableDelete = true;
    } else if (kelNumericKelTypeFromName(type) == kelBooleanType) {
        fValueKind = kelBooleanValueType;
        // For a field called paid the rows are "paid False" and "paid True", in that order.
        KelValueItem* no = appendItem(kelBooleanValueType);
        no->fName = KelString((name + " False").c_str());
        no->fBoolValue = false;
        KelValueItem* yes = appendItem(kelBooleanValueType);
        yes->fName = KelString((name + " True").c_str());
        yes->fBoolValue = true;
        fEnableAdd = false;
        fEnableDelete = true;
    } else if (kelIsIntegerNumeric(type) || kelIsFloatNumeric(type)) {
        const bool integer = kelIsIntegerNumeric(type);
        fValueKind = integer ? kelIntegerNumericValueType : kelFloatNumericValueType;
        KelValueItem* first = appendItem(fValueKind);
        if (integer) {
            // Numeric rows start from zero: a field called size begins with "size 0" for an
            // integer type and "size 0.0" for a float type.
            first->fLongNumericValue = 0L;
            first->fName = KelString((name + " 0").c_str());
        } else {
            first->fDoubleNumericValue = 0.0;
            first->fName = KelString((name + " 0.0").c_str());
        }
        fShowNumberEd = true;
        // The previous number first, so that the change adds nothing.
        fPrevNumberOfControls = 1;
        fNumberOfControls = 1;
        fEnableAdd = true;
        // One row is the minimum, so deleting stays off until addItem has brought the list above
        // one.
        fEnableDelete = false;
    }
    // Selecting the first row also runs selectionProbe, which points fCurrentItem at an item of
    // the new list instead of one just removed.
    if (fValueList.length() > 0)
        fValueList.singleSelectAt(0);
}

// Appends a row for each whole number from `from` up to but not including `to`. For a field called
// size, 1 and 3 give "size 1" and "size 2", or "size 1.0" and "size 2.0" for a float type. An
// equal or reversed pair adds nothing.
void KelValueWizard::appendNumbers(long from, long to)
{
    const std::string name = fieldName();
    for (long i = from; i < to; ++i) {
        KelValueItem* item = appendItem(fValueKind);
        if (fValueKind == kelIntegerNumericValueType) {
            item->fLongNumericValue = i;
            item->fName = KelString((name + " " + std::to_string(i)).c_str());
        } else {
            item->fDoubleNumericValue = static_cast<double>(i);
            // The ".0" is added to the text of the integer because std::to_string on a double
            // would print six decimals, as in "2.000000".
            item->fName = KelString((name + " " + std::to_string(i) + ".0").c_str());
        }
    }
}

// Brings the list in line with fNumberOfControls by comparing it with the number seen last time.
// Since it ends by storing the current number as the previous one, a second call without a change
// does nothing. addItem and deleteItem depend on that, because they call it directly after an
// assignment that may already have reached it through the probe.
void KelValueWizard::numberChanged()
{
    const long now = static_cast<char>(fNumberOfControls);
    // Set by the delete paths, which deal with the row themselves. The new number is recorded but
    // the list isn't touched, and the flag holds for one call.
    if (fSkipNumberChange) {
        fSkipNumberChange = false;
        fPrevNumberOfControls = static_cast<char>(now);
        return;
    }
    const long before = static_cast<char>(fPrevNumberOfControls);
    if (isNumericKind() && now > before) {
        // The old number is the first new value: going from 3 to 5 appends rows for 3 and 4.
        appendNumbers(before, now);
        // Reaching 20 rows turns the add control off; a later delete turns it on again.
        if (fValueList.length() >= kMostNumericItems)
            fEnableAdd = false;
    } else if (isNumericKind() && now < before && now >= 0) {
        // The list may already be shorter than the number said: remove only
        // what is there.
        for (long k = before - now; k > 0 && now < fValueList.length(); --k)
            fValueList.removeAt(now);
    }
    // Other kinds of value end up here too: their rows don't follow the number, but it is still
    // remembered.
    fSkipNumberChange = false;
    fPrevNumberOfControls = static_cast<char>(now);
}

// Reacts to the bank switch. Numeric kinds just keep the number editor visible. For enumerations
// and booleans the selection returns to the first row, and the rows become fixed when a bank is
// wanted and editable when it isn't.
void KelValueWizard::createBankChanged()
{
    if (isNumericKind()) {
        fShowNumberEd = true;
        return;
    }
    // itemAt(0) below is used without a null check, so an empty list has to leave here.
    if (fValueList.length() == 0)
        return;
    const bool bank = fCreateABank;
    fValueList.singleSelectAt(0);
    if (bank) {
        KelValueItem* first = itemAt(0);
        if (fValueKind == kelBooleanValueType) {
            first->fBoolValue = false;
        } else if (fValueKind == kelEnumValueType) {
            first->fEnumValue.singleSelectAt(0);
            first->fCurVal = fEnumTags.length() > 0 ? KelString(stringAt(fEnumTags, 0)) : KelString("");
        }
    }
    for (long i = 0; i < fValueList.length(); ++i)
        itemAt(i)->fAllowValChange = !bank;
}

// Adds one row in the way its kind needs: the next number, the missing boolean, or an enumeration
// tag that no row has selected yet. An enumeration may ask the user, and then adds nothing if the
// user declines.
void KelValueWizard::addItem()
{
    if (isNumericKind()) {
        fNumberOfControls = static_cast<char>(static_cast<char>(fNumberOfControls) + 1);
        // If the assignment has already run numberChanged through the probe, the old and new
        // numbers are equal by now and this call adds no second row.
        numberChanged();
    } else if (fValueKind == kelBooleanValueType) {
        KelValueItem* first = itemAt(0);
        // The new row is the opposite of the one present: when "paid True" is left, "paid False"
        // is added.
        const bool firstIsTrue = first && static_cast<bool>(first->fBoolValue);
        KelValueItem* item = appendItem(kelBooleanValueType);
        item->fName = KelString((fieldName() + (firstIsTrue ? " False" : " True")).c_str());
        item->fBoolValue = !firstIsTrue;
        // Two rows cover both boolean values, so the limit here is the pair, not
        // kMostNumericItems.
        if (fValueList.length() > 1)
            fEnableAdd = false;
    } else if (fValueKind == kelEnumValueType) {
        // Marks the tags in use by their index in fEnumTags. With tags Red, Green, Blue and rows
        // for Red and Blue, indexes 0 and 2 are marked and Green alone is left free.
        std::vector<bool> chosen(static_cast<std::size_t>(fEnumTags.length()), false);
        for (long i = 0; i < fValueList.length(); ++i) {
            const long at = itemAt(i)->fEnumValue.fSelectedAt.getValue(nullptr);
            if (at >= 0 && at < fEnumTags.length())
                chosen[static_cast<std::size_t>(at)] = true;
        }
        // A temporary item that never joins the list; it just carries the free tags into the
        // choice dialog and the selection back out.
        KelValueItem free;
        for (long i = 0; i < fEnumTags.length(); ++i)
            if (!chosen[static_cast<std::size_t>(i)])
                free.fEnumValue.add(stringAt(fEnumTags, i));
        KelString choice("");
        // With a single free tag there is nothing to choose, so the dialog is skipped.
        if (free.fEnumValue.length() == 1) {
            choice = stringAt(free.fEnumValue, 0);
        } else if (free.fEnumValue.length() > 1) {
            free.fAllowValChange = true;
            free.fEnumValue.singleSelectAt(0);
            // A declined dialog becomes -1, which fails the range test below and leaves choice
            // empty, so no row is added.
            const long at = fEnumChoiceDialogFunc.get()(free) ? free.fEnumValue.fSelectedAt.getValue(nullptr) : -1;
            if (at >= 0 && at < free.fEnumValue.length())
                choice = stringAt(free.fEnumValue, at);
        }
        // The position in the free list isn't the position in the full list, so the tag is looked
        // up again by its text. With Red taken, Blue is at 1 among the free tags but at 2 in
        // fEnumTags. The search can't run off the end, because the free tags were taken from
        // fEnumTags.
        if (!text(choice).empty()) {
            long tagIndex = 0;
            while (tagIndex < fEnumTags.length() && text(stringAt(fEnumTags, tagIndex)) != text(choice))
                ++tagIndex;
            KelValueItem* item = appendItem(kelEnumValueType);
            // The row gets the full tag list rather than the free one, so that its selected index
            // also fits fEnumValues in enumValueOf.
            item->fEnumValue = fEnumTags;
            item->fEnumValue.singleSelectAt(tagIndex);
            item->fCurVal = choice;
            item->fName = stringAt(fEnumPrettyTags, tagIndex);
            if (fValueList.length() >= fEnumTags.length())
                fEnableAdd = false;
        }
    }
    // Shared by all kinds: with at least two rows, one can be given up.
    if (fValueList.length() > 1)
        fEnableDelete = true;
}

// Removes the selected row and lowers the number to match. It does nothing without a valid
// selection or when a single row is left, so deleting never empties the list.
void KelValueWizard::deleteItem()
{
    const long selected = fValueList.fSelectedAt.getValue(nullptr);
    if (selected < 0 || selected >= fValueList.length() || fValueList.length() <= 1)
        return;
    fValueList.removeAt(selected);
    fEnableAdd = true;
    if (fValueList.length() <= 1)
        fEnableDelete = false;
    if (isNumericKind()) {
        // The flag must be set before the number changes, since the assignment itself can trigger
        // numberChanged. The row is already gone, so the new number should merely be recorded.
        fSkipNumberChange = true;
        fNumberOfControls = static_cast<char>(static_cast<char>(fNumberOfControls) - 1);
        numberChanged();
    }
}

// Answers whether the selected row may be deleted and, if so, updates the buttons and the number
// in advance. Unlike deleteItem it doesn't remove the row; the arguments are ignored in favour of
// the list's own selection.
bool KelValueWizard::deleteVarify(KelBaseArray*, long)
{
    const long selected = fValueList.fSelectedAt.getValue(nullptr);
    const long count = fValueList.length();
    if (selected < 0 || selected >= count || count <= 1)
        return false;
    fEnableAdd = true;
    // The row is still in the list at this point, so a count of 2 here means one row afterwards,
    // the same limit as the test for 1 in deleteItem.
    if (count <= 2)
        fEnableDelete = false;
    if (isNumericKind()) {
        // Without the flag, numberChanged would drop a row of its own: with 4 rows the number
        // falls to 3, and row 3 would be removed in addition to the selected one.
        fSkipNumberChange = true;
        fNumberOfControls = static_cast<char>(static_cast<char>(fNumberOfControls) - 1);
        numberChanged();
    }
    return true;
}

// ==== the controls

KelRef<KelBox> KelValueWizard::getContainer()
{
    if (!fCreateABank)
        return KelRef<KelBox>();
    KelContainer* target = KelContainer::fRRInfo.getContainer();
    KelView* first = target && target->numChildren() > 0 ? target->childView(0) : nullptr;
    const std::string kind = first ? atomText(first->getClassName()) : "";
    bool vertical = fVerticalBox;
    KelRef<KelBox> box;
    if (kind == "KelJavaEmbeddedView") {
        KelProbeObject* made = KelMetaObject::createFromName(KelAtom("KelJavaBox"), nullptr);
        box = dynamic_cast<KelBox*>(made);
    } else if (kind == "KelEmbeddedView") {
        box = new KelBox;
    } else if (kind == "KelEmbeddedViewMenu") {
        box = new KelMenuBox;
        // A menu box is vertical whatever fVerticalBox says.
        vertical = true;
    }
    if (!box)
        return box;
    // The table belongs to this method: it is changed, applied with setProperties and then
    // deleted. Settings must therefore go in before that call.
    KelTable& properties = box->getProperties(true);
    properties.set(KelAtom("Layout Style"), KelData(KelEnum(KelAtom("KelOrientation"), vertical ? 1 : 0)));
    for (const char* key : { "Caption Is Visible", "Margin", "Border", "Border Height" })
        properties.set(KelAtom(key), KelData(false));
    properties.set(KelAtom("Margin (Internal)"), KelData(true));
    properties.set(KelAtom("Justification"), KelData(KelEnum(KelAtom("Justification"), 0)));
    properties.set(KelAtom("Arrow Over Children"), KelData(true));
    KelTable local(4, false, false);
    box->setProperties(properties, local, false);
    delete &properties;
    return box;
}

// Makes one control for the field's type, gives it the caption and value, and ties it to the
// field. Returns null if no view could be made. The changes are collected in a property table and
// applied together near the end.
KelRef<KelView> KelValueWizard::createControl(KelAtom caption, KelData value)
{
    const KelAtom type = fFieldTypeName.getValue(nullptr);
    // Items hold numbers as long or double, while the field may have another numeric type, so the
    // value is converted to the field's own type first.
    if (isNumericKind())
        value = value.transformToType(KelDataTypeInfo::typeFromAtom(type));
    KelProbeObject* made = nullptr;
    KelMetaObject::createControlViewFromName(made, type, KelContainer::fRRInfo.getConnectionName(),
                                             static_cast<KelInteractorType>(0));
    // made stays null if nothing was created, and the cast also gives null for an object that
    // isn't a view; both end in the return below.
    KelRef<KelView> view(dynamic_cast<KelView*>(made));
    if (!view)
        return view;

    // Both tables are deleted at the end of this method. The local one may be null, in which case
    // an empty table stands in for it.
    KelTable& properties = view->getProperties(false);
    KelTable* local = view->localProperties();
    if (caption != KEL_NIL_ATOM) {
        properties.set(KelAtom("Caption"), KelData(caption));
        properties.set(KelAtom("Caption Is Visible"), KelData(true));
        properties.set(KelAtom("Justification"), KelData(KelEnum(KelAtom("Justification"), 1)));
        properties.set(KelAtom("Margin"), KelData(true));
    }
    // An enumeration value is stored as its plain number, together with its pretty and plain tag
    // names. Other values go in as they are.
    if (value.getType() == kelEnumType) {
        const KelEnum tagged = static_cast<KelEnum>(value);
        const KelAtom enumeration(tagged.type(), 0);
        const int number = static_cast<int>(tagged.value());
        properties.set(KelAtom("Value"), KelData(static_cast<long>(number)));
        properties.set(KelAtom("Enum Tag Pretty Name"),
                       KelData(KelEnumeration::getEnumerationTag(enumeration, number, true)));
        properties.set(KelAtom("Enum Tag Name"),
                       KelData(KelEnumeration::getEnumerationTag(enumeration, number, false)));
    } else {
        properties.set(KelAtom("Value"), value);
    }
    // A view with a bridge is bound to the field here. The name and type are given to the bridge
    // and also written to the property table, which is applied to the view further down.
    if (KelBridge* bridge = view->getBridge()) {
        bridge->instantiateMapper();
        const KelAtom field = fFieldName.getValue(nullptr);
        bridge->setFieldName(field);
        bridge->setDataType(type);
        bridge->setEffectiveTypeName(type);
        properties.set(KelAtom("Field Name"), KelData(field));
        properties.set(KelAtom("Data Type"), KelData(type));
        properties.set(KelAtom("kelEffectiveTypeName"), KelData(type));
    }
    view->state(kelRearrangeState, true);
    KelTable empty(2, false, false);
    // Everything set above takes effect here, so later changes to the table would be lost.
    view->setProperties(properties, local ? *local : empty, false);
    // fShell is null when the drop had no container; the control then gets no tab position from
    // here.
    if (fShell)
        fShell->setNextTabOrderOn(view);
    view->clearMapTable();
    delete &properties;
    if (local)
        delete local;
    return view;
}

// Translates the row's selected tag into the enumeration's number through the parallel
// fEnumValues. With values 1, 4, 8 and selection 2 the result is 8; a selection out of range falls
// back to the first value, 1, and an empty array gives 0.
KelData KelValueWizard::enumValueOf(KelValueItem& item)
{
    const long at = item.fEnumValue.fSelectedAt.getValue(nullptr);
    const long index = at >= 0 && at < fEnumValues.length() ? at : 0;
    const int value = fEnumValues.length() > 0 ? static_cast<int>(fEnumValues.elementAt(index)) : 0;
    return KelData(KelEnum(fFieldTypeName.getValue(nullptr), value));
}

KelData KelValueWizard::boolValueOf(KelValueItem& item)
{
    return KelData(static_cast<bool>(item.fBoolValue));
}

KelData KelValueWizard::longValueOf(KelValueItem& item)
{
    return KelData(static_cast<long>(item.fLongNumericValue));
}

KelData KelValueWizard::doubleValueOf(KelValueItem& item)
{
    return KelData(static_cast<double>(item.fDoubleNumericValue));
}

// Shared builder behind the four get...Child methods; valueOf says which member of an item
// supplies the value. A bank returns the box with its controls inside, otherwise the single
// control is returned.
KelRef<KelView> KelValueWizard::makeChildren(KelData (KelValueWizard::*valueOf)(KelValueItem&))
{
    KelRef<KelBox> box = getContainer();
    const bool bank = fCreateABank;
    // Without a bank just the first row becomes a control, even if the list holds more: 3 rows
    // give a count of 1.
    const long count = bank ? fValueList.length() : std::min(1L, fValueList.length());
    KelRef<KelView> last;
    for (long i = 0; i < count; ++i) {
        KelValueItem* item = itemAt(i);
        if (!item)
            continue;
        KelRef<KelView> view = createControl(KelAtom(item->fName), (this->*valueOf)(*item));
        // A control that can't be made is left out, and the rest of the bank is still built.
        if (!view)
            continue;
        last = view;
        // Inserting at numChildren() appends, so the controls stand in the order of the rows.
        if (bank && box)
            box->insertChild(view, box->numChildren());
    }
    // A bank without a box gives null, which stops insertToView before it inserts anything.
    if (bank)
        return box ? KelRef<KelView>(static_cast<KelView*>(static_cast<KelBox*>(box))) : KelRef<KelView>();
    return last;
}

KelRef<KelView> KelValueWizard::getEnumChild()
{
    return makeChildren(&KelValueWizard::enumValueOf);
}

KelRef<KelView> KelValueWizard::getBoolChild()
{
    return makeChildren(&KelValueWizard::boolValueOf);
}

KelRef<KelView> KelValueWizard::getIntChild()
{
    return makeChildren(&KelValueWizard::longValueOf);
}

KelRef<KelView> KelValueWizard::getFloatChild()
{
    return makeChildren(&KelValueWizard::doubleValueOf);
}

// ==== glue

KEL_FNOFT_H(KelValueItem)
KEL_FNOFT_T(KelValueItem)
KEL_FNOFT_ET(KelValueItem)
KEL_FNOPT_H(KelValueItem, KelObject, 0)
KEL_FNOPT_T(KelValueItem)
KEL_FIOFT_H(KelValueItem)
KEL_FIOFT_V(KelValueItem, KelString, 0)
KEL_FIOFT_V(KelValueItem, KelDataObject, 1)
KEL_FIOFT_V(KelValueItem, KelEnumT<kelValueTypes>, 2)
KEL_FIOFT_V(KelValueItem, KelNum<double>, 3)
KEL_FIOFT_V(KelValueItem, KelPrimitiveArray<KelString>, 4)
KEL_FIOFT_V(KelValueItem, KelNum<bool>, 5)
KEL_FIOFT_V(KelValueItem, KelNum<long>, 6)
KEL_FIOFT_V(KelValueItem, KelNum<bool>, 7)
KEL_FIOFT_V(KelValueItem, KelString, 8)
KEL_FIOFT_T(KelValueItem)
KEL_FIOFT_E(KelValueItem, fName)
KEL_FIOFT_E(KelValueItem, fValue)
KEL_FIOFT_E(KelValueItem, fValueType)
KEL_FIOFT_E(KelValueItem, fDoubleNumericValue)
KEL_FIOFT_E(KelValueItem, fEnumValue)
KEL_FIOFT_E(KelValueItem, fBoolValue)
KEL_FIOFT_E(KelValueItem, fLongNumericValue)
KEL_FIOFT_E(KelValueItem, fAllowValChange)
KEL_FIOFT_E(KelValueItem, fCurVal)
KEL_FIOFT_ET(KelValueItem)
KEL_FIOPT_H(KelValueItem, KelObject, 9)
KEL_FIOPT_E(KelValueItem, 0, 0)
KEL_FIOPT_E(KelValueItem, 1, 0)
KEL_FIOPT_E(KelValueItem, 2, 0)
KEL_FIOPT_E(KelValueItem, 3, 0)
KEL_FIOPT_E(KelValueItem, 4, 0)
KEL_FIOPT_E(KelValueItem, 5, 0)
KEL_FIOPT_E(KelValueItem, 6, 0)
KEL_FIOPT_E(KelValueItem, 7, 0)
KEL_FIOPT_E(KelValueItem, 8, 0)
KEL_FIOPT_T(KelValueItem)
KEL_CTC(KelValueItem, 0, KEL_BUILDER)
KEL_CREATE(KelValueItem)
KEL_GET_MO(KelValueItem)
KEL_BUILDER_FORCE_INSTANTIATE(KelValueItem)

KEL_FNOFT_H(KelValueWizard)
KEL_FNOFT_V(KelValueWizard, void, (), 0)
KEL_FNOFT_V(KelValueWizard, void, (), 1)
KEL_FNOFT_V(KelValueWizard, void, (), 2)
KEL_FNOFT_V(KelValueWizard, void, (), 3)
KEL_FNOFT_V(KelValueWizard, bool, (KelBaseArray*, long), 4)
KEL_FNOFT_T(KelValueWizard)
KEL_FNOFT_E(KelValueWizard, numberChanged, kelAdapter)
KEL_FNOFT_E(KelValueWizard, createBankChanged, kelAdapter)
KEL_FNOFT_E(KelValueWizard, addItem, kelAdapter)
KEL_FNOFT_E(KelValueWizard, deleteItem, kelAdapter)
KEL_FNOFT_E(KelValueWizard, deleteVarify, kelAdapter)
KEL_FNOFT_ET(KelValueWizard)
KEL_FNOPT_H(KelValueWizard, KelSubprojectWizard, 5)
KEL_FNOPT_E(KelValueWizard, 0)
KEL_FNOPT_E(KelValueWizard, 1)
KEL_FNOPT_E(KelValueWizard, 2)
KEL_FNOPT_E(KelValueWizard, 3)
KEL_FNOPT_E(KelValueWizard, 4)
KEL_FNOPT_T(KelValueWizard)
KEL_FIOFT_H(KelValueWizard)
KEL_FIOFT_V(KelValueWizard, KelString, 0)
KEL_FIOFT_V(KelValueWizard, KelAtomString, 1)
KEL_FIOFT_V(KelValueWizard, KelAtomString, 2)
KEL_FIOFT_V(KelValueWizard, KelNum<bool>, 3)
KEL_FIOFT_V(KelValueWizard, KelObjectDataArray, 4)
KEL_FIOFT_V(KelValueWizard, KelRef<KelValueItem>, 5)
KEL_FIOFT_V(KelValueWizard, KelNum<bool>, 6)
KEL_FIOFT_V(KelValueWizard, KelNum<char>, 7)
KEL_FIOFT_V(KelValueWizard, KelNum<bool>, 8)
KEL_FIOFT_V(KelValueWizard, KelNum<bool>, 9)
KEL_FIOFT_V(KelValueWizard, KelNum<bool>, 10)
KEL_FIOFT_T(KelValueWizard)
KEL_FIOFT_E(KelValueWizard, fControlName)
KEL_FIOFT_E(KelValueWizard, fFieldName)
KEL_FIOFT_E(KelValueWizard, fFieldTypeName)
KEL_FIOFT_E(KelValueWizard, fCreateABank)
KEL_FIOFT_E(KelValueWizard, fValueList)
KEL_FIOFT_E(KelValueWizard, fCurrentItem)
KEL_FIOFT_E(KelValueWizard, fShowNumberEd)
KEL_FIOFT_E(KelValueWizard, fNumberOfControls)
KEL_FIOFT_E(KelValueWizard, fVerticalBox)
KEL_FIOFT_E(KelValueWizard, fEnableAdd)
KEL_FIOFT_E(KelValueWizard, fEnableDelete)
KEL_FIOFT_ET(KelValueWizard)
KEL_FIOPT_H(KelValueWizard, KelSubprojectWizard, 11)
KEL_FIOPT_E(KelValueWizard, 0, 0)
KEL_FIOPT_E(KelValueWizard, 1, 0)
KEL_FIOPT_E(KelValueWizard, 2, 0)
KEL_FIOPT_E(KelValueWizard, 3, 0)
KEL_FIOPT_E(KelValueWizard, 4, 0)
KEL_FIOPT_E(KelValueWizard, 5, 0)
KEL_FIOPT_E(KelValueWizard, 6, 0)
KEL_FIOPT_E(KelValueWizard, 7, 0)
KEL_FIOPT_E(KelValueWizard, 8, 0)
KEL_FIOPT_E(KelValueWizard, 9, 0)
KEL_FIOPT_E(KelValueWizard, 10, 0)
KEL_FIOPT_T(KelValueWizard)
KEL_CTC(KelValueWizard, 0, KEL_BUILDER)
KEL_CREATE(KelValueWizard)
KEL_GET_MO(KelValueWizard)
KEL_BUILDER_FORCE_INSTANTIATE(KelValueWizard)
