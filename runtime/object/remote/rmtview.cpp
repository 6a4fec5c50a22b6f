// The remote view base: identity and binding of a proxy, the building of a
// subtree from the view tables, probes on indirect members, switching to
// another object, path views, the "Disable When" and "Hide When" conditions
// and the initialisation message.
#include <remoteview.hpp>

#include "remote/remotedebug.hpp"
#include "remote/remotekeys.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <mapexpr.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <objectregister.hpp>
#include <proxyobj.hpp>
#include <rmtclnt.hpp>
#include <rmtdlg.hpp>

using namespace kel::remote;

KelRemoteDialog* KelRemoteView::fCurrentDialog = nullptr;

KelRemoteView::KelRemoteView() = default;

KelRemoteView::KelRemoteView(const KelRemoteView& other) : KelObject(other)
{
    KEL_ASSERT_MSG(false, "Copy constructor called on an KelRemoteView Object");
}

KelRemoteView& KelRemoteView::operator=(const KelRemoteView& other)
{
    KEL_ASSERT_MSG(false, "Equals Operator called on an KelRemoteView Object");
    if (this != &other) {
        KelProbeCompressor compress(*this, kelScopeDeep, true);
        KelObject::operator=(other);
    }
    return *this;
}

KelRemoteView::~KelRemoteView()
{
    clearProbes();
    delete fPath;
    fPath = nullptr;
    disconnect(true, true);
}

long KelRemoteView::getIndexFromFunctionName(const KelAtom& name)
{
    static const KelAtom setDisable("setDisable");
    static const KelAtom setHide("setHide");
    if (name == setDisable)
        return 0;
    if (name == setHide)
        return 1;
    return -1;
}

KelProbeObject* KelRemoteView::getMemberFromIndex(long)
{
    return nullptr;
}

bool KelRemoteView::functionInvoke(long index, KelParameterList& parameters)
{
    if (index == 0)
        return invokeDisable(parameters);
    if (index == 1)
        return invokeHide(parameters);
    return false;
}

// ==== the operations of the tree

void KelRemoteView::clearTreeContent()
{
    KelProbeClientActiveGuard active(true);
    releaseConditionMapper(fDisableMapper);
    releaseConditionMapper(fHideMapper);
    delete fPath;
    fPath = nullptr;
    clearProbes();
    fPreviousReference = nullptr;
}

void KelRemoteView::releaseConditionMapper(KelRef<KelMapElement>& mapper)
{
    if (!mapper)
        return;
    mapper->removeLeftHandSide(nullptr);
    mapper->removeRightHandSide(nullptr);
    mapper = nullptr;
}

KelRemoteDialog* KelRemoteView::getDialog()
{
    return nullptr;
}

int KelRemoteView::getChannelNumber()
{
    return -1;
}

bool KelRemoteView::isEmbeddedView()
{
    return false;
}

long KelRemoteView::outgoingMessage(const KelAtom&, const KelData&)
{
    return -1;
}

long KelRemoteView::getClientMsgNum()
{
    return -1;
}

void KelRemoteView::processEmbeddedView(KelProbeObject*, KelTable*, const KelAtom&, const KelAtom&, const KelAtom&,
                                        const KelAtom&, bool)
{
    KEL_ASSERT_MSG(false, "virtual function processEmbeddedView called on an abstract class");
}

void KelRemoteView::createRemoteControl(KelProbeObject*, KelTable*, const KelAtom&, const KelAtom&, const KelAtom&,
                                        const KelAtom&, KelMetaObject*)
{
    KEL_ASSERT_MSG(false, "virtual function createRemoteControl called on an abstract class");
}

// ==== building a subtree

void KelRemoteView::createRemoteSubtree(KelProbeObject* object, KelTypedSeq* children, bool probeIndirect,
                                        const KelAtom& embeddedTypeName, KelMetaObject* meta)
{
    if (probeIndirect && object && object->isIndirect()) {
        KEL_ASSERT_MSG(fProbeId == -1, "Probe already set on a remote view for an indirect object.");
        if (fProbeId == -1)
            insertProbes(object, static_cast<KelProbeCallback>(&KelRemoteView::referenceObjectChanged));
    }
    const long n = children ? children->getLength() : 0;
    for (long i = 0; i < n; ++i) {
        if (KelTable* entry = tableAt(children, i))
            processRemoteView(object, entry, embeddedTypeName, meta);
    }
}

void KelRemoteView::processRemoteView(KelProbeObject* object, KelTable* viewTable, const KelAtom& embeddedTypeName,
                                      KelMetaObject* meta)
{
    const KelAtom interactorName = atomIn(viewTable, interactorNameKey());
    const KelAtom dataType = atomIn(viewTable, dataTypeKey());
    const KelAtom fieldName = atomIn(viewTable, fieldNameKey());
    if (dataType == KEL_NIL_ATOM) {
        processPossibleContainer(object, viewTable, embeddedTypeName, meta);
        return;
    }
    static const KelAtom embedded("KelEmbeddedView");
    static const KelAtom virtualView("KelVirtualView");
    const KelAtom javaClass = atomIn(viewTable, javaClassNameKey());
    if (javaClass == embedded || javaClass == virtualView) {
        processEmbeddedView(object, viewTable, dataType, embeddedTypeName, interactorName, fieldName,
                            javaClass == virtualView);
        return;
    }
    const short okCancel = viewTable->getType(okCancelKey()) == kelVoidType
        ? short(-1)
        : static_cast<short>(viewTable->getIfExists(okCancelKey()));
    // The dialog's own OK and Cancel buttons have no proxy.
    if (okCancel == 0 || okCancel == 1)
        return;
    createRemoteControl(object, viewTable, dataType, fieldName, interactorName, embeddedTypeName, meta);
    processPossibleContainer(object, viewTable, embeddedTypeName, meta);
}

void KelRemoteView::processPossibleContainer(KelProbeObject* object, KelTable* viewTable,
                                             const KelAtom& embeddedTypeName, KelMetaObject* meta)
{
    if (KelTypedSeq* children = sequenceIn(viewTable, viewChildrenKey()))
        createRemoteSubtree(object, children, false, embeddedTypeName, meta);
}

// ==== probes on an indirect member

void KelRemoteView::insertProbes(KelProbeObject* object, KelProbeCallback callback)
{
    if (!object)
        return;
    KelProbeClientActiveGuard active(true);
    fProbeId = object->addProbe(callback, this, 1024);
    fProbedObject = object;
    if (object->isIndirect())
        fReferencedObject = resolveProbeObject(object);
}

void KelRemoteView::clearProbes()
{
    KelProbeClientActiveGuard active(true);
    if (fProbeId == -1)
        return;
    if (fProbedObject)
        fProbedObject->removeProbe(fProbeId);
    fProbeId = -1;
    fProbedObject = nullptr;
    fPreviousReference = static_cast<KelProbeObject*>(fReferencedObject);
    fReferencedObject = nullptr;
}

void KelRemoteView::resetProbes(KelProbeObject* object, KelProbeCallback callback)
{
    clearProbes();
    insertProbes(object, callback);
}

void KelRemoteView::referenceObjectChanged(KelProbeObject* probe)
{
    if (resolveProbeObject(probe) != fServerObject) {
        KelRemoteDialog* dialog = getDialog();
        if (dialog)
            switchObjectProcessing(probe, false, dialog->nextObjectVersion(), nullptr);
        return;
    }
    KelProbeObject* referent = resolveProbeObject(probe);
    if (referent && !referent->isPrimitive())
        resetReferenceObject(probe);
}

void KelRemoteView::resetReferenceObject(KelProbeObject*)
{
}

// ==== switching objects

void KelRemoteView::switchObjectProcessing(KelProbeObject* object, bool viaPath, long version, KelObject* parent)
{
    KelRemoteDialog* dialog = getDialog();
    KelRemoteClient* client = dialog ? dialog->remoteClient() : nullptr;
    if (!client) {
        switchObject(object, viaPath, parent, false, version);
        return;
    }
    KelCurrentClientSwitch current(client);
    client->freeze();
    // From here the client's messages that quote the old version are
    // discarded.
    client->newObjectVersion(fRemoteId, version, 0);
    switchObject(object, viaPath, parent, false, version);
    client->thaw();
}

void KelRemoteView::switchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                                 long version)
{
    fObjectVersion = version;
    fServerObject = resolveProbeObject(object);
    if (parentSwitched || viaPath) {
        if (fDisableMapper) {
            fDisableSent = false;
            resetExpressionMapper(parent, fDisableMapper);
        }
        if (fHideMapper) {
            fHideSent = false;
            resetExpressionMapper(parent, fHideMapper);
        }
        if ((fDisableMapper || fHideMapper) && parent)
            fConditionObject = resolveProbeObject(parent);
        if (!viaPath)
            nonPathIndirectField(object);
    }
    if (viaPath)
        pathIndirectField(parent);
}

void KelRemoteView::nonPathIndirectField(KelProbeObject* object)
{
    if (fMemberIndex == 0)
        return;
    if (object && object->isIndirect())
        resetProbes(object, static_cast<KelProbeCallback>(&KelRemoteView::referenceObjectChanged));
    else
        clearProbes();
}

void KelRemoteView::pathIndirectField(KelProbeObject* parent)
{
    if (fMemberIndex == 0)
        return;
    auto* owner = dynamic_cast<KelObject*>(parent);
    if (!owner) {
        clearProbes();
        return;
    }
    KelProbeObject* member = owner->getMemberFromIndex(fMemberIndex);
    if (member && member->isIndirect())
        resetProbes(member, static_cast<KelProbeCallback>(&KelRemoteView::referenceObjectChanged));
}

void KelRemoteView::resolvePathAndSwitchObject(bool viaPath, KelProbeObject* parent, long version)
{
    KelProbeClientActiveGuard active(true);
    auto* owner = dynamic_cast<KelObject*>(parent);
    if (fPath) {
        if (owner)
            owner = dynamic_cast<KelObject*>(fPath->resolveFieldParent(*owner, 0));
        else
            fPath->removeSubFieldProbes();
    }
    KelProbeObject* member = owner ? owner->getMemberFromIndex(fMemberIndex) : nullptr;
    switchObject(member, viaPath, owner, true, version);
}

void KelRemoteView::subMemberChanged(KelProxyObjectPath* path, KelProbeObject* probe)
{
    KelProbeClientActiveGuard active(true);
    auto* start = dynamic_cast<KelObject*>(probe);
    KelProbeObject* found = path && start ? path->resolveFieldParent(*start, 0) : nullptr;
    KelObject* parent = nullptr;
    KelProbeObject* member = nullptr;
    if (found) {
        parent = dynamic_cast<KelObject*>(resolveProbeObject(found));
        const KelAtom name = (*path)[path->getLength() - 1];
        const long index = parent ? parent->getIndexFromFieldName(name) : -1;
        if (index != -1)
            member = parent->getMemberFromIndex(index);
    }
    KelRemoteDialog* dialog = getDialog();
    switchObjectProcessing(member, true, dialog ? dialog->nextObjectVersion() : fObjectVersion, parent);
}

void KelRemoteView::setIndexAndServerObject(KelProbeObject* object, long index)
{
    fMemberIndex = index;
    fServerObject = resolveProbeObject(object);
}

KelProbeObject* KelRemoteView::resolveProbeObject(KelProbeObject* object)
{
    return kelFollowReference(object);
}

// ==== the disable and hide conditions

void KelRemoteView::checkForDisableHideConditions(KelTable* memberProperties, KelProbeObject* object)
{
    if (!memberProperties)
        return;
    if (KelTable* condition = tableIn(memberProperties, disableWhenKey())) {
        fDisableMapper = processDisableHideCondition(condition, object, disableWhenKey());
        fDisableSent = true;
    }
    if (KelTable* condition = tableIn(memberProperties, hideWhenKey())) {
        fHideMapper = processDisableHideCondition(condition, object, hideWhenKey());
        fHideSent = true;
    }
    if ((fDisableMapper || fHideMapper) && object)
        fConditionObject = resolveProbeObject(object);
}

KelMapElement* KelRemoteView::processDisableHideCondition(KelTable* condition, KelProbeObject* object,
                                                          const KelAtom&)
{
    KelProbeClientActiveGuard active(true);
    KelTable* expression = tableAt(sequenceIn(condition, mapChildrenKey()), 0);
    if (!expression)
        return nullptr;
    auto* mapper = new KelExpressionMapper;
    mapper->setProperties(*expression, nullptr, false);
    mapper->insertLeftHandSide(this);
    mapper->insertRightHandSide(resolveProbeObject(object));
    if (object)
        mapper->initProbeValues();
    return mapper;
}

void KelRemoteView::resetExpressionMapper(KelObject* object, KelMapElement* mapper)
{
    if (!mapper)
        return;
    mapper->removeRightHandSide(nullptr);
    mapper->insertRightHandSide(object);
    mapper->initProbeValues();
}

bool KelRemoteView::invokeState(KelParameterList& parameters, bool& sent, bool& last, const char* function)
{
    KelData* first = parameters.elementAt(0);
    const bool value = first && static_cast<bool>(*first);
    bool due = true;
    if (sent) {
        due = value != last;
        if (due)
            last = value;
    } else {
        sent = true;
        last = value;
    }
    if (KelRemoteDialog* dialog = due ? getDialog() : nullptr)
        dialog->sendFunctionInvoke(fRemoteId, KelAtom(function), parameters, getChannelNumber());
    return true;
}

bool KelRemoteView::invokeDisable(KelParameterList& parameters)
{
    return invokeState(parameters, fDisableSent, fDisabled, "setDisable");
}

bool KelRemoteView::invokeHide(KelParameterList& parameters)
{
    return invokeState(parameters, fHideSent, fHidden, "setHide");
}

void KelRemoteView::sendInitializationStatus(KelProbeObject* object)
{
    KelRemoteDialog* dialog = getDialog();
    if (!dialog)
        return;
    KelParameterList list;
    list.push(nullptr, KelData(object != nullptr));
    dialog->sendFunctionInvoke(fRemoteId, KelAtom("setInitialized"), list, getChannelNumber());
}

// ==== path views

void KelRemoteView::createPathObject(KelProbeObject* object, KelTypedSeq* path, KelMetaObject* meta)
{
    delete fPath;
    fPath = new KelProxyObjectPath(this, object, meta, KelObjectPath::kelFieldPath);
    if (path)
        static_cast<KelObjectPath&>(*fPath) = *path;
}

void KelRemoteView::resolveObjectAndMetaDataForPathView(KelTypedSeq* path, KelProbeObject*& object,
                                                        KelMetaObject*& meta, const KelAtom& fallbackClass,
                                                        const KelAtom&)
{
    KelProbeClientActiveGuard active(true);
    createPathObject(object, path, meta);
    auto* start = dynamic_cast<KelObject*>(resolveProbeObject(object));
    object = start ? fPath->resolveFieldParent(*start, 0) : nullptr;
    if (object) {
        meta = object->kelGetMetaObject();
        return;
    }
    KelAtom className = fPath->getTopObjectClassName();
    if (className == KEL_NIL_ATOM)
        className = fallbackClass;
    const KelAtom declarator = fPath->getMemberDeclarator(className);
    meta = declarator == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(declarator, true);
}

KEL_GLUE_WITHOUT_MEMBERS(KelRemoteView, KelObject, KEL_OBJECT)
