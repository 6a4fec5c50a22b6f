// The probe mappers: firing the other member's probes, and calling a
// function of the other side's object, directly or through an edit dialog;
// their class glue.
#include <mapprobe.hpp>

#include "funcmapping.hpp"

#include <arglist.hpp>
#include <dialog.hpp>
#include <fielddesc.hpp>
#include <funcel.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <remoteview.hpp>
#include <sigdesc.hpp>
#include <string.hpp>
#include <table.hpp>

namespace {

KelString messageText(int number)
{
    KelString text;
    text.loadKpjString(number);
    return text;
}

KelData objectValue(KelProbeObject* object)
{
    return KelData(static_cast<const KelProbeObject*>(object));
}

bool invokeForAnswer(KelObject* owner, long index, std::initializer_list<KelProbeObject*> arguments)
{
    KelParameterList list;
    for (KelProbeObject* argument : arguments)
        list.push(argument, objectValue(argument));
    return kelFunctionAnswer(owner, index, list);
}

void invoke(KelObject* owner, long index, std::initializer_list<KelProbeObject*> arguments)
{
    invokeForAnswer(owner, index, arguments);
}

} // namespace

// --- KelProbeToProbeMapper

KelProbeToProbeMapper::~KelProbeToProbeMapper()
{
    disconnect(true, true);
}

KelProbeToProbeMapper& KelProbeToProbeMapper::operator=(const KelProbeToProbeMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

bool KelProbeToProbeMapper::validate(KelTypeElement* element)
{
    return element && element->canBeProbed();
}

bool KelProbeToProbeMapper::validate(KelTypeElement* left, KelTypeElement* right)
{
    return left && right && access(left, right) && left->canBeProbed() && right->canBeProbed();
}

void KelProbeToProbeMapper::getCandidateList(KelTypeElement*, KelTypedSeq&)
{
}

KelString KelProbeToProbeMapper::getPrintName()
{
    static const KelString name = messageText(1090);
    return name;
}

void KelProbeToProbeMapper::valueChanged(KelData&, KelProbeObject*, KelTypeElement*, KelTypeElement* to)
{
    if (to)
        to->fireMemberProbe();
}

// --- KelMapProbeToFunc

KelMapProbeToFunc::KelMapProbeToFunc(const KelMapProbeToFunc& other) : KelMapElement(other)
{
}

KelMapProbeToFunc::~KelMapProbeToFunc()
{
    if (KelDialog* dialog = fDialog)
        dialog->removeCallbacks();
    disconnect(true, true);
}

KelMapProbeToFunc& KelMapProbeToFunc::operator=(const KelMapProbeToFunc& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

KelTypeElement* KelMapProbeToFunc::getFunctionElement()
{
    KelTypeElement* left = fLeftSide;
    if (left && left->getElementType() == kelFunctionElementType)
        return left;
    return fRightSide;
}

KelObject* KelMapProbeToFunc::functionOwner()
{
    KelTypeElement* function = getFunctionElement();
    return function ? dynamic_cast<KelObject*>(function->getParentObject()) : nullptr;
}

KelTable& KelMapProbeToFunc::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    if (!sheet)
        getTableProperties(&table);
    return table;
}

void KelMapProbeToFunc::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
}

void KelMapProbeToFunc::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, nullptr, sheet);
    if (sheet)
        return;
    KelMappedFunction found;
    found.meta = fMetaObject;
    const bool resolved = kelResolveMappedFunction(descriptor, fLeftSide, fRightSide, found);
    fMetaObject = found.meta;
    if (!resolved)
        return;
    fFunctionIndex = found.function;
    fInitFunctionIndex = found.init;
    fValidateFunctionIndex = found.validate;
    fTerminateFunctionIndex = found.terminate;
    fArgFieldIndex = found.argumentField;
}

KelString KelMapProbeToFunc::getPrintName()
{
    static const KelString name = messageText(1089);
    return name;
}

void KelMapProbeToFunc::valueChanged(KelData&, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    if (!fMetaObject || fFunctionIndex < 0 || !to)
        return;
    KelSignatureDescriptor signature(fMetaObject, fFunctionIndex);
    if (signature.length() >= 2)
        return;
    auto* owner = dynamic_cast<KelObject*>(to->getParentObject());
    if (!owner)
        return;
    if (signature.length() == 0) {
        if (auto* function = dynamic_cast<KelFunctionElement*>(to)) {
            KelParameterList none;
            function->callFunction(none);
        }
        return;
    }
    const KelAtom parameterType = signature[0].getType();
    KelMetaObject* parameterClass = KelMetaObject::getMetaObject(parameterType, true);
    if (!parameterClass || !parameterClass->isClass())
        return;
    if (KelDialog* open = fDialog) {
        open->bringToTop(true);
        return;
    }
    KelObject* object = nullptr;
    if (fArgFieldIndex < 0) {
        KelProbeObject* made = KelProbeObject::createFromName(parameterType, nullptr);
        object = dynamic_cast<KelObject*>(made);
        if (!object) {
            delete made;
            return;
        }
    } else {
        KelData value;
        object = dynamic_cast<KelObject*>(kelFollowReference(owner->getField(fArgFieldIndex, value)));
    }
    if (!object)
        return;
    fEditObject = object;
    if (fInitFunctionIndex >= 0 && !invokeForAnswer(owner, fInitFunctionIndex, { object }))
        return;
    // The dialog is made on the client of the control that triggered; a
    // trigger that is no control has nowhere to show it.
    auto* view = dynamic_cast<KelRemoteView*>(from ? from->getParentObject() : nullptr);
    KelTable* controlProperties = view ? KelRemoteView::fControlProperties(view) : nullptr;
    if (!controlProperties)
        return;
    KelDialogArg arg(KelAtom("Use Default Dialog"));
    arg.setProperties(*controlProperties);
    arg.fUserData = this;
    arg.fValidateFunc = &KelMapProbeToFunc::kelValidateFunc;
    arg.fCallback = &KelMapProbeToFunc::kelCallback;
    arg.fTerminateFunc = &KelMapProbeToFunc::kelTerminateFunc;
    KelDialog* parent = KelRemoteView::fControlDialog(view);
    if (!parent)
        return;
    arg.fParentDialog = parent;
    arg.fSecondFlag = 1;
    KelClient* client = parent->getParentClientPtr();
    if (!client)
        return;
    fDialog = client->createDialog(object, arg);
    if (!fDialog)
        kelTerminateFunc(this, object, kelCancelCallback);
}

bool KelMapProbeToFunc::kelValidateFunc(void* data, KelDialog*, KelObject* object, KelDialogReason reason)
{
    auto* mapper = static_cast<KelMapProbeToFunc*>(data);
    if (!mapper)
        return true;
    bool answer = true;
    KelObject* owner = mapper->functionOwner();
    if (mapper->fValidateFunctionIndex != -1 && owner)
        answer = invokeForAnswer(owner, mapper->fValidateFunctionIndex, { object, mapper->fDialog });
    // Apply leaves the dialog open: a later change still brings it to the
    // top. Any other accepted reason ends it.
    if (answer && reason != kelApplyCallback)
        mapper->fDialog = nullptr;
    return answer;
}

void KelMapProbeToFunc::kelCallback(void* data, KelObject* object, KelDialogReason reason)
{
    auto* mapper = static_cast<KelMapProbeToFunc*>(data);
    if (reason != kelOKCallback && reason != kelApplyCallback)
        return;
    if (!mapper || mapper->fFunctionIndex == -1)
        return;
    invoke(mapper->functionOwner(), mapper->fFunctionIndex, { object });
}

void KelMapProbeToFunc::kelTerminateFunc(void* data, KelObject* object, KelDialogReason)
{
    auto* mapper = static_cast<KelMapProbeToFunc*>(data);
    if (!mapper)
        return;
    KelRef<KelMapProbeToFunc> hold(mapper);
    if (mapper->fTerminateFunctionIndex != -1)
        invoke(mapper->functionOwner(), mapper->fTerminateFunctionIndex, { object });
    mapper->fEditObject = nullptr;
    // The dialog has ended, however it ended (cancelled or closed too): a
    // later change opens a new one instead of bringing a gone one forward.
    mapper->fDialog = nullptr;
}

// ==== class glue: neither publishes members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelProbeToProbeMapper, KelMapElement, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelMapProbeToFunc, KelMapElement, KEL_OBJECT)
