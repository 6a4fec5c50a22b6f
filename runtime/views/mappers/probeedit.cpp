// The probe-to-edit mapper: which side is edited, the validation of its
// members, the road from a probed change to the edited object's dialog, the
// dialog's callbacks, the stored and sheet forms, and its class glue.
#include <probeedit.hpp>

#include "functions/funccall.hpp"

#include <shell.hpp>
#include <view.hpp>
#include <viewsregister.hpp>

#include <arglist.hpp>
#include <array.hpp>
#include <edit.hpp>
#include <fielddesc.hpp>
#include <funcel.hpp>
#include <interact.hpp>
#include <metaobj.hpp>
#include <objnames.hpp>
#include <paradesc.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typeells.hpp>

namespace {

constexpr unsigned short kMapTypeProbeFlags = 0x400;
// The builder offers at most this many edit members at once.
constexpr long kMaxEditElements = 6;

// getTableProperties writes under these keys and setProperties reads them back. If one of the
// strings changes, a position or type stored under the old key is no longer found and reads as
// unset.
const KelAtom kValFuncIndexKey("kelValFuncIndex");
const KelAtom kTerFuncIndexKey("kelTerFuncIndex");
const KelAtom kInitFuncIndexKey("kelInitFuncIndex");
const KelAtom kCallFuncIndexKey("kelCallFuncIndex");
const KelAtom kValEditIndexKey("kelValEditIndex");
const KelAtom kObjectIndexKey("kelObjectIndex");
const KelAtom kObjectTypeKey("kelObjectType");
const KelAtom kProbeTypeKey("kelProbeType");

// The atom is built on the first call and then kept, so validateObjectFunction can compare against
// it without constructing a new one each time.
const KelAtom& baseArrayName()
{
    static const KelAtom name("KelBaseArray");
    return name;
}

// Null counts as no list, so callers can pass a side that has not been set.
bool isList(KelTypeElement* element)
{
    return element && element->getElementType() == kelListElementType;
}

// Null and elements that are not lists both give 0, because the cast fails for them. That lets
// rightIsEditList ask for the length without a further test.
long listLength(KelTypeElement* element)
{
    auto* list = dynamic_cast<KelTypeElementList*>(element);
    return list ? list->getLength() : 0;
}

// The right side is the edit list when it holds several members, or when it
// is the only list; otherwise a list on the left is.
bool rightIsEditList(KelTypeElement* left, KelTypeElement* right)
{
    // With one member on the left and three on the right, the right is edited; with three on the
    // left and one on the right, 1 > 1 fails and the left is a list, so the left is. Two lists of
    // one member each also choose the left, while two longer lists choose the right. getList and
    // computeMapType both decide through this test, so stored positions and the computed direction
    // refer to the same side.
    return isList(right) && (listLength(right) > 1 || !isList(left));
}

// The type is tested before the value is converted to an object pointer. Anything that is not a
// type element comes back as null, which the validation loops skip and the array form of validate
// refuses.
KelTypeElement* elementOf(KelObjectDataArray& elements, long index)
{
    KelData& value = elements.elementAt(index);
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    return dynamic_cast<KelTypeElement*>(static_cast<KelProbeObject*>(value));
}

KelData objectValue(KelProbeObject* object)
{
    return KelData(static_cast<const KelProbeObject*>(object));
}

// The object a value holds, through a reference to what it refers to.
KelObject* objectIn(const KelData& value)
{
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    KelProbeObject* held = static_cast<KelProbeObject*>(value);
    // A value of object type may still hold null, so that is tested before the reference is
    // followed. The last cast also gives null for a probe object that is not a KelObject, and the
    // mapper then treats it as nothing to edit.
    if (held && held->isIndirect())
        held = kelReferentOf(held);
    return dynamic_cast<KelObject*>(held);
}

// The dialog knows the mapper as the plain pointer that openOrRaiseDialog puts in fUserData, and
// this turns it back. The pointer holds no reference, which is why the destructor and the
// assignment take the callbacks off a dialog before the mapper leaves it.
void editorFinished(void* mapper, KelObject*, KelDialogReason reason)
{
    if (mapper)
        static_cast<KelMapProbeToEdit*>(mapper)->argumentEditorFinished(reason);
}

// Without a mapper there is nobody to object, so the argument is accepted.
bool editorValidates(void* mapper, KelDialog* dialog, KelObject*, KelDialogReason)
{
    return !mapper || static_cast<KelMapProbeToEdit*>(mapper)->validateArg(dialog);
}

} // namespace

// --- construction

KelMapProbeToEdit::KelMapProbeToEdit() : fDialogArg(new KelDialogArg)
{
    fDialogArg->fParentDialog = nullptr;
}

// The copy shares the dialog and the edited object but gets a dialog argument of its own, so later
// changes to one mapper's settings do not reach the other. fOpenedDialog is not taken over here,
// since the source remains the one the dialog calls back.
KelMapProbeToEdit::KelMapProbeToEdit(const KelMapProbeToEdit& other)
    : KelMapElement(other), fDialog(other.fDialog), fInitFuncIndex(other.fInitFuncIndex),
      fValFuncIndex(other.fValFuncIndex), fTerFuncIndex(other.fTerFuncIndex), fCallFuncIndex(other.fCallFuncIndex),
      fValEditIndex(other.fValEditIndex), fObjectIndex(other.fObjectIndex), fEditedObject(other.fEditedObject),
      fObjectType(other.fObjectType), fProbeType(other.fProbeType), fHasAssocFunctions(other.fHasAssocFunctions)
{
    if (other.fDialogArg)
        fDialogArg = new KelDialogArg(*other.fDialogArg);
}

KelMapProbeToEdit::~KelMapProbeToEdit()
{
    // Only the dialog this mapper opened calls it back: a copy shares the
    // dialog but leaves it to its source.
    if (KelDialog* dialog = fDialog; dialog && fOpenedDialog) {
        // The order matters: the local reference keeps the dialog alive once fDialog is cleared,
        // and the callbacks go before close, so that closing cannot call argumentEditorFinished on
        // a mapper that is being destroyed.
        KelRef<KelDialog> hold(dialog);
        fDialog = nullptr;
        dialog->removeCallbacks();
        dialog->close(dialog->getCloseType());
    }
    // An id of -1 means that no probe was added, which is the case as long as computeMapType has
    // not run.
    if (fMapTypeProbe != -1)
        fMapType.removeProbe(fMapTypeProbe);
    fPropertyObject = nullptr;
    disconnect(true, true);
}

KelMapProbeToEdit& KelMapProbeToEdit::operator=(const KelMapProbeToEdit& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    // The ids that come are none: this mapper's own probe goes with its id.
    if (fMapTypeProbe != -1)
        fMapType.removeProbe(fMapTypeProbe);
    fMapTypeProbe = -1;
    // A dialog this mapper opened stops calling it once it is not its own;
    // one it keeps still calls it.
    const bool sameDialog = static_cast<KelDialog*>(fDialog) == static_cast<KelDialog*>(other.fDialog);
    if (KelDialog* dialog = fDialog; dialog && !sameDialog && fOpenedDialog)
        dialog->removeCallbacks();
    // Taking over another mapper's dialog does not make this one its opener: the flag survives
    // only if it was set and both already held the same dialog. It must be settled from
    // sameDialog, which was worked out before fDialog is overwritten below.
    fOpenedDialog = fOpenedDialog && sameDialog;
    KelMapElement::operator=(other);
    fDialog = other.fDialog;
    fInitFuncIndex = other.fInitFuncIndex;
    fValFuncIndex = other.fValFuncIndex;
    fTerFuncIndex = other.fTerFuncIndex;
    fCallFuncIndex = other.fCallFuncIndex;
    fValEditIndex = other.fValEditIndex;
    fObjectIndex = other.fObjectIndex;
    fEditedObject = other.fEditedObject;
    fObjectType = other.fObjectType;
    fProbeType = other.fProbeType;
    // The settings are copied into this mapper's own argument: the sheet's
    // property objects edit that argument where it stands.
    if (other.fDialogArg && fDialogArg) {
        *fDialogArg = *other.fDialogArg;
        fDialogArg->fArgumentNumber = other.fDialogArg->fArgumentNumber;
    } else if (other.fDialogArg) {
        fDialogArg = new KelDialogArg(*other.fDialogArg);
    }
    return *this;
}

// --- the sides

KelTypeElementList* KelMapProbeToEdit::getList()
{
    // This returns the side itself and null when neither side is a list, whereas fElementList then
    // holds a made-up list of one. The stored function positions count within this list, so
    // between two plain sides no position leads to a function.
    KelTypeElement* left = fLeftSide;
    KelTypeElement* right = fRightSide;
    if (rightIsEditList(left, right))
        return dynamic_cast<KelTypeElementList*>(right);
    return isList(left) ? dynamic_cast<KelTypeElementList*>(left) : nullptr;
}

// The probed side may itself be a list, and its first element then stands for it. A plain side
// stays as it is.
void KelMapProbeToEdit::computeElementSide(KelRef<KelTypeElement>& side)
{
    if (auto* list = dynamic_cast<KelTypeElementList*>(static_cast<KelTypeElement*>(side)))
        side = list->getElement(0);
}

// The probe delivers a general object, which is narrowed here. A failed cast does no harm, because
// mapTypeChanged does not look at its argument.
void KelMapProbeToEdit::mapTypeProbe(KelProbeObject* changed)
{
    mapTypeChanged(dynamic_cast<KelNum<int>*>(changed));
}

// When a side is a list, the direction follows from the lists and not from the map type, so there
// is nothing to work out again. Between two plain sides a new map type swaps the edited and the
// probed side.
void KelMapProbeToEdit::mapTypeChanged(KelNum<int>*)
{
    if (!isList(fLeftSide) && !isList(fRightSide))
        computeMapType();
}

// Works out which side is probed and which is edited, and fills fProbeSide, fElementList and the
// direction from that. It may run repeatedly, as getProperties and a changed map type both call
// it, so the probe on fMapType is added just while its id is still -1.
void KelMapProbeToEdit::computeMapType()
{
    if (fMapTypeProbe == -1)
        fMapTypeProbe = fMapType.addProbe(static_cast<KelProbeCallback>(&KelMapProbeToEdit::mapTypeProbe), this,
                                          kMapTypeProbeFlags);
    KelTypeElement* left = fLeftSide;
    KelTypeElement* right = fRightSide;
    // The edit list alone fixes the direction here. If the right is edited, the left is probed,
    // the mapping runs left to right and starts from the left; otherwise all of it is mirrored.
    // fObjectType is left alone, because with several members it comes from validation or from the
    // stored table.
    if (isList(left) || isList(right)) {
        fCanMapBoth = false;
        const bool rightEdited = rightIsEditList(left, right);
        fElementList = dynamic_cast<KelTypeElementList*>(rightEdited ? right : left);
        fProbeSide = rightEdited ? left : right;
        computeElementSide(fProbeSide);
        fMapType = rightEdited ? kelLeftToRight : kelRightToLeft;
        fInitType = rightEdited ? kelInitWithLeft : kelInitWithRight;
        if (rightEdited)
            fCanMapRight = true;
        else
            fCanMapLeft = true;
        return;
    }
    // A negative map type is one not decided yet. Once it is set, this block is skipped, so a
    // chosen direction survives later calls and just the two sides are derived from it again.
    if (fMapType < 0) {
        // An object side that is neither a class derived from "KelObject"
        // nor a function cannot be edited.
        auto editable = [](KelTypeElement* side) {
            KelMetaObject* meta = side ? KelMetaObject::getMetaObject(side->getType(), true) : nullptr;
            return meta && (meta->isA(kelNameKelObject) || side->getElementType() == kelFunctionElementType);
        };
        // The base class proposes a direction first, and the tests below narrow it; run the other
        // way round, its proposal would overwrite them.
        KelMapElement::computeMapType();
        fCanMapBoth = false;
        // Editing works one way, so a mapping in both directions becomes right to left, with the
        // left side edited.
        if (fMapType == kelMapBoth) {
            fMapType = kelRightToLeft;
            fInitType = kelInitWithRight;
        }
        // A side that cannot be edited can still be probed, so the direction turns towards the
        // other one. If the left is a plain number and the right an object, the result is left to
        // right. If neither qualifies, the second test has the last word.
        if (!editable(left)) {
            fCanMapLeft = false;
            fMapType = kelLeftToRight;
            fInitType = kelInitWithLeft;
        }
        if (!editable(right)) {
            fCanMapRight = false;
            fMapType = kelRightToLeft;
            fInitType = kelInitWithRight;
        }
    }
    KelTypeElement* edited = fMapType == kelRightToLeft ? left : right;
    fProbeSide = fMapType == kelRightToLeft ? right : left;
    // A plain edited side is wrapped in a list of one, so that the property object can walk
    // fElementList the same way in both cases. With no edited side the list stays empty and the
    // object type is nil.
    fElementList = new KelTypeElementList;
    if (edited)
        fElementList->pushElement(edited);
    fObjectType = edited ? edited->getType() : KEL_NIL_ATOM;
}

void KelMapProbeToEdit::initProbeValues()
{
}

// --- validation

bool KelMapProbeToEdit::validate(KelTypeElement* side)
{
    return side && side->canBeProbed();
}

bool KelMapProbeToEdit::validate(KelTypeElement* left, KelTypeElement* right)
{
    // A function on either side decides the outcome alone, the left one being asked first. Without
    // functions, one side must be a field that points to a KelObject and the other must be able to
    // be probed; either arrangement will do.
    if (!left || !right)
        return false;
    auto* leftFunction = left->getElementType() == kelFunctionElementType ? dynamic_cast<KelFunctionElement*>(left)
                                                                          : nullptr;
    auto* rightFunction = right->getElementType() == kelFunctionElementType
        ? dynamic_cast<KelFunctionElement*>(right)
        : nullptr;
    if (leftFunction)
        return validateObjectFunction(leftFunction, right);
    if (rightFunction)
        return validateObjectFunction(rightFunction, left);
    auto editsObject = [](KelTypeElement* side) { return side->isField() && side->matchPointer(kelNameKelObject); };
    return (left->canBeProbed() && editsObject(right)) || (right->canBeProbed() && editsObject(left));
}

bool KelMapProbeToEdit::validateObjectFunction(KelFunctionElement* function, KelTypeElement* other)
{
    if (!function || !other || !other->canBeProbed())
        return false;
    // The function must take exactly one argument, a pointer to a KelObject. The class of that
    // argument is noted in fObjectType, which findEditedObject later uses to make an object for
    // the call. Classes derived from the base array are refused.
    if (function->getFunctionDescriptor()->getSignature()->length() != 1)
        return false;
    KelAtom objectClass = kelNameKelObject;
    if (!function->matchPointerOnIndex(objectClass, 0))
        return false;
    fObjectType = function->getArgumentType(0);
    KelMetaObject* meta = KelMetaObject::getMetaObject(fObjectType, true);
    return meta && !meta->isA(baseArrayName());
}

bool KelMapProbeToEdit::validate(KelObjectDataArray& left, KelObjectDataArray& right)
{
    KelTypeElement* candidate = nullptr;
    KelObjectDataArray* edited = nullptr;
    // The side with a single member is the probe. One member against three edits the three, and
    // one against one probes the left. Two against two leaves no candidate and fails, as does one
    // against seven, which exceeds the limit of six. A candidate implies that edited was set, so
    // it can be used without a test.
    if (left.length() == 1) {
        candidate = elementOf(left, 0);
        edited = &right;
    } else if (right.length() == 1) {
        candidate = elementOf(right, 0);
        edited = &left;
    }
    if (!candidate || !candidate->canBeProbed() || edited->length() > kMaxEditElements)
        return false;
    // The probe type has to be known before the members are judged, because isValidFunction
    // compares each argument with it.
    fProbeType = candidate->getType();
    return validateMultipleSelect(*edited);
}

bool KelMapProbeToEdit::validateMultipleSelect(KelObjectDataArray& elements)
{
    // The object field first, so that every function is judged against the
    // object's class whatever the order of the selection.
    bool objectField = false;
    for (long i = 0; i < elements.length(); ++i) {
        KelTypeElement* element = elementOf(elements, i);
        if (!element)
            continue;
        // A property element anywhere in the selection rejects the whole of it, and so does a
        // second object field, since the mapper edits one object at a time.
        if (element->getElementType() == kelPropertyElementType)
            return false;
        if (!element->isField() || !element->matchPointer(kelNameKelObject))
            continue;
        if (objectField)
            return false;
        objectField = true;
        fObjectType = element->getType();
    }
    // One unsuitable function rejects the selection. Elements that are neither an object field nor
    // a function are passed over, but at least one of those two kinds must be present, so an empty
    // selection fails.
    bool function = false;
    for (long i = 0; i < elements.length(); ++i) {
        KelTypeElement* element = elementOf(elements, i);
        if (!element || element->getElementType() != kelFunctionElementType)
            continue;
        if (!isValidFunction(dynamic_cast<KelFunctionElement*>(element)))
            return false;
        function = true;
    }
    return objectField || function;
}

// Accepts a function of at most two arguments if one of them is the edited object or the probed
// value, or a function without arguments that returns a boolean or nothing. For example, a
// function whose single argument is a plain number, while another type is probed, sets neither
// flag and is refused.
bool KelMapProbeToEdit::isValidFunction(KelFunctionElement* function)
{
    if (!function)
        return false;
    // Copies: the descriptor is shared by every function element.
    KelFunctionDescriptor* descriptor = function->getFunctionDescriptor();
    // A function the class lacks has no signature to judge.
    if (!descriptor->isLegal())
        return false;
    KelSignatureDescriptor signature(*descriptor->getSignature());
    const KelAtom returnType = descriptor->getReturnType().getType();
    const long count = signature.length();
    if (count > 2)
        return false;
    KelMetaObject* probeClass = fProbeType != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(fProbeType, true) : nullptr;
    bool objectArgument = false;
    bool probeArgument = false;
    for (long i = 0; i < count; ++i) {
        KelAtom type = signature[i].getType();
        const bool pointer = signature[i].getIsPointer();
        const bool takesProbe = probeClass && (type == fProbeType || (pointer && probeClass->isA(type)));
        if (takesProbe) {
            // If the probed type is also the object type, or no object type is known yet, an
            // argument of that type counts as the object. Otherwise the function is there to judge
            // the probed value, and a judgement needs a boolean result.
            if (fObjectType == fProbeType || fObjectType == KEL_NIL_ATOM) {
                objectArgument = getObjectArg(type) || objectArgument;
                continue;
            }
            if (!kelIsBooleanType(returnType))
                return false;
            probeArgument = true;
            continue;
        }
        KelMetaObject* typeClass = KelMetaObject::getMetaObject(type, true);
        if (!typeClass || !typeClass->isClass())
            continue;
        if (type == fObjectType || (pointer && typeClass->isA(fObjectType)) || fObjectType == KEL_NIL_ATOM)
            objectArgument = getObjectArg(type) || objectArgument;
    }
    if (objectArgument || probeArgument)
        return true;
    return count == 0 && (kelIsBooleanType(returnType) || returnType == kelNameVoid);
}

bool KelMapProbeToEdit::getObjectArg(KelAtom& type)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, true);
    if (!meta || !meta->isA(kelNameKelObject))
        return false;
    // The first suitable argument settles the object class when no field has done so. Functions
    // judged after it are then measured against that class.
    if (fObjectType == KEL_NIL_ATOM)
        fObjectType = type;
    return true;
}

void KelMapProbeToEdit::getCandidateList(KelTypeElement*, KelTypedSeq&)
{
}

KelString KelMapProbeToEdit::getPrintName()
{
    KelString text;
    text.loadKpjString(3043);
    return text;
}

// --- editing

KelTypeElement* KelMapProbeToEdit::listElement(long position)
{
    // Unset positions are -1 and give null here, so callers need not test the index before asking
    // for the element.
    KelTypeElementList* list = getList();
    return list && position >= 0 ? list->getElement(position) : nullptr;
}

bool KelMapProbeToEdit::callListFunction(long position, KelParameterList& parameters)
{
    // Returns false when nothing was called: for an unset position, an element that is not a
    // function, or a call that fails. argumentEditorFinished ignores that result, while answerOf
    // turns it into a no.
    KelTypeElement* element = listElement(position);
    if (!element || element->getElementType() != kelFunctionElementType)
        return false;
    auto* function = dynamic_cast<KelFunctionElement*>(element);
    return function && function->callFunction(parameters);
}

bool KelMapProbeToEdit::answerOf(long position, KelParameterList& parameters)
{
    // A void function or a call not made leaves no answer: no.
    parameters.setReturnValue(KelData(false));
    if (!callListFunction(position, parameters))
        return false;
    KelData answer;
    parameters.getReturnValue(answer);
    return static_cast<bool>(answer);
}

// Finds the object in one of three ways. For a get function, it is read from the parent's field
// that the function belongs to; for another function, an argument object of class fObjectType is
// made; for a field, the member's own value is taken. Null means there is nothing to edit, as with
// a get function that has no parent or names an unknown field.
KelObject* KelMapProbeToEdit::findEditedObject(KelTypeElement* to)
{
    if (!to)
        return nullptr;
    if (to->getElementType() == kelFunctionElementType) {
        auto* function = dynamic_cast<KelFunctionElement*>(to);
        KelFunctionDescriptor* descriptor = function ? function->getFunctionDescriptor() : nullptr;
        if (descriptor && descriptor->isGet()) {
            auto* parent = dynamic_cast<KelObject*>(to->getParentObject());
            const long field = parent ? parent->getIndexFromFieldName(descriptor->getAssociatedFieldName()) : -1;
            fEditedObject = field >= 0 ? kelfunctions::objectInField(*parent, field) : nullptr;
            return fEditedObject;
        }
        return kelfunctions::makeArgumentObject(fObjectType, fEditedObject);
    }
    KelData data;
    KelProbeObject* source = nullptr;
    to->getMemberData(data, source);
    fEditedObject = objectIn(data);
    return fEditedObject;
}

// The road from a probed change to the dialog: the edit validation function may refuse the value,
// the edited object is found, the init function may refuse the object, and then the dialog is
// opened or raised. The reference held at the top keeps the mapper alive if one of the called
// functions drops its last holder.
void KelMapProbeToEdit::valueChanged(KelData& value, KelProbeObject*, KelTypeElement*, KelTypeElement* to)
{
    KelRef<KelMapProbeToEdit> hold(this);
    KelParameterList parameters(2);
    if (fValEditIndex >= 0) {
        parameters.push(nullptr, value);
        if (!answerOf(fValEditIndex, parameters))
            return;
    }
    if (isList(to)) {
        // The object field takes precedence over the function to call. If the list is a field
        // followed by a function and fObjectIndex is 0, the field's object is edited; if
        // fObjectIndex is -1 and fCallFuncIndex is 1, the function supplies it. With both at -1
        // there is no target. An object already held from an edit in progress is used again
        // without a search.
        const long position = fObjectIndex >= 0 ? fObjectIndex : fCallFuncIndex;
        to = position >= 0 ? static_cast<KelTypeElementList*>(to)->getElement(position) : nullptr;
    }
    // Without an object there is nothing to edit, nor a dialog to make.
    if (!fEditedObject && !findEditedObject(to))
        return;
    // The list still carries the probed value from the edit validation. It is emptied so that the
    // init function gets the edited object as its first argument.
    parameters.removeAll();
    KelObject* edited = fEditedObject;
    parameters.push(edited, objectValue(edited));
    if (fInitFuncIndex >= 0 && !answerOf(fInitFuncIndex, parameters))
        return;
    openOrRaiseDialog();
}

void KelMapProbeToEdit::openOrRaiseDialog()
{
    KelObject* edited = fEditedObject;
    // A dialog that is still open is reused: its editor, reached through the first child of its
    // shell, is switched to the edited object. Each link in that chain may be missing, in which
    // case the dialog is just brought to the top.
    if (KelDialog* open = fDialog) {
        auto* shell = static_cast<KelShell*>(open->getNativeDialog());
        KelRef<KelView> first = shell ? shell->child(0) : KelRef<KelView>();
        KelBridge* bridge = first ? first->getBridge() : nullptr;
        if (KelEditor* editor = bridge ? bridge->getEditor() : nullptr)
            editor->switchObject(edited, true);
        open->bringToTop(true);
        return;
    }
    if (!fDialogArg)
        fDialogArg = new KelDialogArg;
    KelDialogArg& arg = *fDialogArg;
    // The argument is kept between openings, so these fields are set afresh each time; a copied
    // argument would otherwise still name the mapper it came from.
    arg.fCallback = &editorFinished;
    arg.fUserData = this;
    arg.fValidateFunc = &editorValidates;
    arg.fParentDialog = KelShell::findDialogWithShell(kelActiveShell());
    // A dialog may end before it is handed back (a modal one, or one whose
    // window could not be made): then it is not kept, and the edited
    // object, which the end lets go, lives until its dialog call returns.
    KelRef<KelObject> keep(edited);
    // The flag is cleared before the dialog is created, because argumentEditorFinished may run
    // inside createDialog and set it. Cleared afterwards, it would hide that end and a finished
    // dialog would be kept.
    fDialogEnded = false;
    KelRef<KelDialog> made(edited->createDialog(arg));
    if (!made || fDialogEnded)
        return;
    fDialog = made;
    // This marks the mapper as the one the dialog calls back, which the destructor and the
    // assignment rely on.
    fOpenedDialog = true;
}

void KelMapProbeToEdit::argumentEditorFinished(KelDialogReason reason)
{
    // A called function may let the mapper's last holder go.
    KelRef<KelMapProbeToEdit> hold(this);
    // After the edit has ended there is no object to hand the functions.
    KelObject* edited = fEditedObject;
    KelParameterList parameters(2);
    parameters.push(edited, objectValue(edited));
    // OK calls the function and then the terminate function, and ends the edit. Apply calls the
    // function alone and returns further down with the dialog still open. Cancel calls just the
    // terminate function before ending.
    if (edited && fCallFuncIndex >= 0 && (reason == kelOKCallback || reason == kelApplyCallback))
        callListFunction(fCallFuncIndex, parameters);
    if (reason == kelOKCallback || reason == kelCancelCallback) {
        if (edited && fTerFuncIndex >= 0)
            callListFunction(fTerFuncIndex, parameters);
    } else if (reason != kelCreateFailed && reason != kelDialogClosed) {
        return;
    }
    // A dialog that failed or was closed calls nothing but has ended all
    // the same: the next change opens a new one instead of raising it.
    fDialogEnded = true;
    fDialog = nullptr;
    fOpenedDialog = false;
    fEditedObject = nullptr;
}

bool KelMapProbeToEdit::validateArg(KelDialog* dialog)
{
    KelObject* edited = fEditedObject;
    // With no validation function, or no object left to validate, the dialog's argument is
    // accepted. Once a function is set, its answer counts, and a call that cannot be made is a
    // refusal.
    if (fValFuncIndex < 0 || !edited)
        return true;
    KelParameterList parameters(2);
    parameters.push(edited, objectValue(edited));
    // The function receives the edited object first and the dialog second, so one with a single
    // argument sees the object.
    parameters.push(dialog, objectValue(dialog));
    return answerOf(fValFuncIndex, parameters);
}

// --- stored and sheet forms

KelTable& KelMapProbeToEdit::getProperties(bool editing)
{
    KelTable& table = KelMapElement::getProperties(editing);
    // The sides must be computed before the property object is made, since its constructor at once
    // sorts the functions found in fElementList.
    computeMapType();
    if (editing)
        fPropertyObject = new KelProbeToEditPropertyObject(this, &table);
    else
        getTableProperties(&table);
    return table;
}

void KelMapProbeToEdit::getTableProperties(KelTable* table)
{
    if (!table)
        return;
    KelMapElement::getTableProperties(table);
    // A position of -1 and a nil type stand for unset. setProperties passes the same defaults, so
    // a key absent from the table reads back as unset.
    const KelData none(-1L);
    table->setOrDefault(kValFuncIndexKey, KelData(fValFuncIndex), none, false);
    table->setOrDefault(kTerFuncIndexKey, KelData(fTerFuncIndex), none, false);
    table->setOrDefault(kInitFuncIndexKey, KelData(fInitFuncIndex), none, false);
    table->setOrDefault(kCallFuncIndexKey, KelData(fCallFuncIndex), none, false);
    table->setOrDefault(kValEditIndexKey, KelData(fValEditIndex), none, false);
    table->setOrDefault(kObjectIndexKey, KelData(fObjectIndex), none, false);
    const KelData nil(KEL_NIL_ATOM);
    table->setOrDefault(kObjectTypeKey, KelData(fObjectType), nil, false);
    table->setOrDefault(kProbeTypeKey, KelData(fProbeType), nil, false);
    if (fDialogArg)
        fDialogArg->getProperties(*table, false);
}

void KelMapProbeToEdit::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool editing)
{
    KelMapElement::setProperties(table, descriptor, editing);
    // In editing mode the table is a sheet, whose entries are lists with a selected name and not
    // positions. The property object translates them and writes the results into this mapper; the
    // stored form below is not read.
    if (editing) {
        if (fPropertyObject)
            fPropertyObject->setProperties(table);
        return;
    }
    const KelData none(-1L);
    auto position = [&](const KelAtom& key) { return static_cast<long>(table.getOrDefault(key, none)); };
    fValFuncIndex = position(kValFuncIndexKey);
    fTerFuncIndex = position(kTerFuncIndexKey);
    fInitFuncIndex = position(kInitFuncIndexKey);
    fCallFuncIndex = position(kCallFuncIndexKey);
    fObjectIndex = position(kObjectIndexKey);
    const KelData nil(KEL_NIL_ATOM);
    fObjectType = KelAtom(table.getOrDefault(kObjectTypeKey, nil));
    fProbeType = KelAtom(table.getOrDefault(kProbeTypeKey, nil));
    fValEditIndex = position(kValEditIndexKey);
    // A mapper without an argument gets one here, so the stored dialog settings have somewhere to
    // go.
    if (!fDialogArg)
        fDialogArg = new KelDialogArg;
    fDialogArg->setProperties(table);
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelMapProbeToEdit, KelMapElement, KEL_VIEWS)
