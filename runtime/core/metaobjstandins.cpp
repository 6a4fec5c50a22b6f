// Stand-ins until the signature registry, the member descriptors and view
// creation through meta-objects exist. Each answers what a class without
// signatures and without views answers, so that callers already run.
#include "kelclass.hpp"

#include "filepath.hpp"

// Stand-in until the signature registry exists: no function has a signature,
// so none has a return type.
KelAtom KelMetaObject::getFunctionReturnTypeName(long)
{
    return KEL_NIL_ATOM;
}

// Stand-in until the signature registry exists.
KelAtom KelMetaObject::getMangledFunctionSignature(long)
{
    return KEL_NIL_ATOM;
}

// Stand-in until the signature registry exists: no invoker signatures.
void KelMetaObject::getInvokerSignatures(KelTable&, MetaType)
{
}

// Stand-in until the signature registry exists.
KelSignatureDescriptor* KelMetaObject::getLocalSignatureDescriptorFromIndex(long)
{
    return nullptr;
}

// Stand-in until the signature registry exists: the list stays empty.
void KelMetaObject::buildSignatureList()
{
}

// Stand-in until the signature registry exists.
void KelMetaObject::setLocalSignatureDescriptorByIndex(long, KelSignatureDescriptor*)
{
}

// Stand-in until view creation through meta-objects exists: no connection
// leads to another class.
long KelMetaObject::getConnectionToClass(const KelAtom&)
{
    return -1;
}

// Stand-in until view creation through meta-objects exists: no view is built.
bool KelRTMetaObject::createControlViewFromName(KelProbeObject*& view, const KelAtom&, KelTable*, KelInteractorType)
{
    view = nullptr;
    return false;
}

// Stand-in until view creation through meta-objects exists.
bool KelRTMetaObject::createComposedViewFromName(KelProbeObject*& view, const KelAtom&, KelDialogType, KelTable*,
                                                 KelInteractorType)
{
    view = nullptr;
    return false;
}

// Stand-in until view creation through meta-objects exists: no shell hook.
bool KelRTMetaObject::createViewShellFromName(KelProbeObject*& view, const KelAtom&, const KelAtom&, KelDialogType)
{
    view = nullptr;
    return false;
}

// Stand-in until view creation through meta-objects exists: no default view.
KelAtom KelRTMetaObject::getDefaultView(KelInteractorType, bool, KelDialogType, bool)
{
    return KEL_NIL_ATOM;
}

// Stand-in until the member descriptors exist: without signatures no function
// is known to take no argument, so the list only gets its selection.
KelTypedSeq* kelGetFunctionListFromReturnType(const KelAtom&, const KelAtom&, const KelAtom& currentName,
                                              KelTypedSeq* list)
{
    if (!list)
        list = new KelTypedSeq(kelAtomType, 8, true);
    list->findValue(KelData(currentName), nullptr);
    return list;
}
