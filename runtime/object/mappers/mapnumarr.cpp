// The numeric-to-array mapper: the array's function called with the value,
// the popup of the object at that index, its callbacks, the class glue.
#include <mapnumarr.hpp>

#include "funcmapping.hpp"

#include <arglist.hpp>
#include <array.hpp>
#include <dialog.hpp>
#include <fielddesc.hpp>
#include <funcel.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <remoteview.hpp>
#include <sigdesc.hpp>
#include <table.hpp>

namespace {

KelData objectValue(KelProbeObject* object)
{
    return KelData(static_cast<const KelProbeObject*>(object));
}

} // namespace

KelMapNumericToArrayFuncAndView::KelMapNumericToArrayFuncAndView(const KelMapNumericToArrayFuncAndView& other)
    : KelMapElement(other)
{
}

KelMapNumericToArrayFuncAndView::~KelMapNumericToArrayFuncAndView()
{
    disconnect(true, true);
}

KelMapNumericToArrayFuncAndView& KelMapNumericToArrayFuncAndView::operator=(
    const KelMapNumericToArrayFuncAndView& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

KelTypeElement* KelMapNumericToArrayFuncAndView::getFunctionElement()
{
    KelTypeElement* left = fLeftSide;
    if (left && left->getElementType() == kelFunctionElementType)
        return left;
    return fRightSide;
}

KelObject* KelMapNumericToArrayFuncAndView::target()
{
    KelTypeElement* function = getFunctionElement();
    return function ? dynamic_cast<KelObject*>(function->getParentObject()) : nullptr;
}

KelTable& KelMapNumericToArrayFuncAndView::getProperties(bool sheet)
{
    return KelMapElement::getProperties(sheet);
}

void KelMapNumericToArrayFuncAndView::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
}

void KelMapNumericToArrayFuncAndView::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, nullptr, sheet);
    if (sheet)
        return;
    KelMappedFunction found;
    found.meta = fClass;
    const bool resolved = kelResolveMappedFunction(descriptor, fLeftSide, fRightSide, found);
    fClass = found.meta;
    if (!resolved)
        return;
    fFunction = found.function;
    fInitFunction = found.init;
    fValidateFunction = found.validate;
    fTerminateFunction = found.terminate;
    fArgumentField = found.argumentField;
}

KelString KelMapNumericToArrayFuncAndView::getPrintName()
{
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1091);
        return text;
    }();
    return name;
}

void KelMapNumericToArrayFuncAndView::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from,
                                                   KelTypeElement* to)
{
    KelObject* array = to ? dynamic_cast<KelObject*>(to->getParentObject()) : nullptr;
    auto* function = dynamic_cast<KelFunctionElement*>(to);
    if (!array || !function || !fClass || fFunction < 0)
        return;
    auto* view = dynamic_cast<KelRemoteView*>(from ? from->getParentObject() : nullptr);
    KelTable* control = view ? KelRemoteView::fControlProperties(view) : nullptr;
    KelSignatureDescriptor signature(fClass, fFunction);
    KelParameterList arguments;
    if (signature.length() >= 1)
        arguments.push(nullptr, data);
    if (signature.length() >= 2) {
        static const KelAtom selectionKey("Selection ID");
        const int selection =
            control ? static_cast<int>(control->getOrDefault(selectionKey, KelData(0))) : 0;
        arguments.push(nullptr, KelData(selection));
        arguments.push(nullptr, KelData());
    }
    function->callFunction(arguments);

    const long index = static_cast<long>(data);
    auto* elements = dynamic_cast<KelBaseArray*>(array);
    if (!elements || !array->isA(KelAtom("KelObjectDataArray")) || !control)
        return;
    if (index < 0 || index >= elements->length())
        return;
    auto* element = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(elements->elementAt(index)));
    if (!element)
        return;
    KelTable& properties = *control;
    KelDialogArg arg;
    arg.setProperties(properties);
    if (!static_cast<bool>(properties.getOrDefault(kelNameSuperSelectShowsPopup, KelData(false))))
        return;
    KelAtom popup(properties.getOrDefault(kelNamePopupViewName, KelData(KEL_NIL_ATOM)));
    if (popup == KEL_NIL_ATOM)
        popup = KelAtom(properties.getOrDefault(KelAtom("Super Select Popup Name"), KelData(KEL_NIL_ATOM)));
    if (popup == KEL_NIL_ATOM)
        return;
    arg.fDialogName = popup;
    if (fInitFunction >= 0) {
        KelParameterList init;
        init.push(element, objectValue(element));
        if (!kelFunctionAnswer(array, fInitFunction, init))
            return;
    }
    arg.fUserData = this;
    arg.fValidateFunc = &KelMapNumericToArrayFuncAndView::kelValidateFunc;
    arg.fCallback = &KelMapNumericToArrayFuncAndView::kelCallback;
    arg.fTerminateFunc = &KelMapNumericToArrayFuncAndView::kelTerminateFunc;
    KelDialog* dialog = KelRemoteView::fControlDialog(view);
    KelClient* client = dialog ? dialog->getParentClientPtr() : nullptr;
    if (!client)
        return;
    KelRef<KelDialog> made(client->createDialog(element, arg));
    if (!made)
        kelTerminateFunc(this, element, kelCancelCallback);
}

bool KelMapNumericToArrayFuncAndView::kelValidateFunc(void* data, KelDialog* dialog, KelObject* object,
                                                      KelDialogReason)
{
    auto* mapper = static_cast<KelMapNumericToArrayFuncAndView*>(data);
    if (!mapper || mapper->fValidateFunction == -1 || !mapper->getFunctionElement())
        return true;
    KelObject* array = mapper->target();
    if (!array)
        return true;
    KelParameterList list;
    list.push(object, objectValue(object));
    list.push(dialog, objectValue(dialog));
    return kelFunctionAnswer(array, mapper->fValidateFunction, list);
}

void KelMapNumericToArrayFuncAndView::kelCallback(void*, KelObject*, KelDialogReason)
{
}

void KelMapNumericToArrayFuncAndView::kelTerminateFunc(void* data, KelObject* object, KelDialogReason)
{
    auto* mapper = static_cast<KelMapNumericToArrayFuncAndView*>(data);
    if (!mapper || mapper->fTerminateFunction == -1 || !mapper->getFunctionElement())
        return;
    KelObject* array = mapper->target();
    if (!array)
        return;
    KelParameterList list;
    list.push(object, objectValue(object));
    kelFunctionAnswer(array, mapper->fTerminateFunction, list);
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelMapNumericToArrayFuncAndView, KelMapElement, KEL_OBJECT)
