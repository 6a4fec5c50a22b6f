// Embedded and virtual views: the proxies of their contents, the bracket of
// their initialisation, and object switches passed on to their children; a
// virtual view also rebuilds its contents when its object's class changes.
#include <rmtembvw.hpp>

#include "remote/remotedebug.hpp"
#include "remote/remotekeys.hpp"

#include <arglist.hpp>
#include <metaobj.hpp>
#include <rmtclnt.hpp>
#include <rmtcontrol.hpp>
#include <rmtdlg.hpp>

using namespace kel::remote;

namespace {

KelAtom javaViewName(const KelAtom& name)
{
    return KelAtom(static_cast<const char*>(KelString("Java ") + KelString(name.str())));
}

KelTypedSeq* viewChildrenOf(KelTable* viewTable)
{
    return sequenceIn(tableIn(viewTable, localDescriptorKey()), viewChildrenKey());
}

} // namespace

KelRemoteEmbeddedView::KelRemoteEmbeddedView(KelRemoteDialog* dialog, bool topLevel)
    : fDialog(dialog), fTopLevel(topLevel)
{
}

KelRemoteEmbeddedView& KelRemoteEmbeddedView::operator=(const KelRemoteEmbeddedView& other)
{
    KelRemoteView::operator=(other);
    return *this;
}

KelRemoteEmbeddedView::~KelRemoteEmbeddedView()
{
    if (fRemoteId != -1) {
        if (KelRemoteClient* client = fDialog ? fDialog->remoteClient() : nullptr)
            client->removeProxy(fRemoteId);
        fRemoteId = -1;
    } else {
        KEL_ASSERT_MSG(fParent == nullptr, "Remote ID not found, during remote embedded view destruction.");
    }
    fChildren.removeAll(false);
}

KelProbeObject* KelRemoteEmbeddedView::getMemberFromIndex(long index)
{
    if (index < 2)
        return this;
    return index < fChildren.length() ? fChildren[index] : nullptr;
}

KelRemoteView* KelRemoteEmbeddedView::childAt(long index)
{
    return index >= 0 && index < fChildren.length() ? fChildren[index] : nullptr;
}

void KelRemoteEmbeddedView::clearTreeContent()
{
    const long n = fChildren.length();
    for (long i = 0; i < n; ++i) {
        if (KelRemoteView* child = fChildren[i])
            child->clearTreeContent();
    }
    KelRemoteView::clearTreeContent();
}

int KelRemoteEmbeddedView::getChannelNumber()
{
    KelRemoteView* first = childAt(0);
    return first ? first->getChannelNumber() : 0;
}

void KelRemoteEmbeddedView::sendBracket(const char* function)
{
    if (!fDialog)
        return;
    KelParameterList none;
    fDialog->sendFunctionInvoke(fRemoteId, KelAtom(function), none, getChannelNumber());
}

// ==== building

void KelRemoteEmbeddedView::processEmbeddedView(KelProbeObject* object, KelTable* viewTable, const KelAtom& dataType,
                                                const KelAtom& embeddedTypeName, const KelAtom& interactorName,
                                                const KelAtom& fieldName, bool isVirtual)
{
    ++fEmbeddedWaitCount;
    KelRef<KelRemoteEmbeddedView> child(isVirtual ? new KelRemoteVirtualView(fDialog)
                                                  : new KelRemoteEmbeddedView(fDialog, false));
    child->setParent(this);
    KelProbeObject* probe = nullptr;
    long index = -1;
    KelMetaObject* meta = nullptr;
    if (KelTypedSeq* path = sequenceIn(viewTable, pathKey())) {
        child->resolveObjectAndMetaDataForPathView(path, object, meta, embeddedTypeName, fieldName);
        index = meta ? meta->getFieldIndex(fieldName) : -1;
    }
    resolveIndexAndMetaData(object, meta, probe, index, embeddedTypeName, fieldName);
    child->setIndexAndServerObject(probe, index);
    child->createRemoteEmbeddedView(probe, object, meta, viewTable, interactorName, dataType, index, fieldName);
    fChildren.add(child);
    child->checkInitializationCompleteness();
}

void KelRemoteEmbeddedView::resolveIndexAndMetaData(KelProbeObject*& object, KelMetaObject*& meta,
                                                    KelProbeObject*& probe, long& index,
                                                    const KelAtom& embeddedDataType, const KelAtom& fieldName)
{
    if (object) {
        meta = object->kelGetMetaObject();
        index = meta ? meta->getFieldIndex(fieldName) : -1;
        auto* owner = dynamic_cast<KelObject*>(object->isIndirect() ? resolveProbeObject(object) : object);
        if (owner && index != -1)
            probe = owner->getMemberFromIndex(index);
    }
    if (index != -1)
        return;
    KEL_ASSERT_MSG(embeddedDataType != KEL_NIL_ATOM, "Expected an embedded data type name, but did not find one");
    meta = embeddedDataType == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(embeddedDataType, true);
    index = meta ? meta->getFieldIndex(fieldName) : -1;
}

void KelRemoteEmbeddedView::createRemoteControl(KelProbeObject* object, KelTable* viewTable, const KelAtom& dataType,
                                                const KelAtom& fieldName, const KelAtom& interactorName,
                                                const KelAtom& embeddedTypeName, KelMetaObject* meta)
{
    KelTable* controlTable = KelMetaObject::getControlTableFromName(dataType, interactorName);
    KEL_ASSERT_MSG(controlTable, "Table not found for an interactor of a control");
    KelTable* localDescriptor = tableIn(controlTable, localDescriptorKey());
    KEL_ASSERT_MSG(localDescriptor && localDescriptor->getLength() > 0,
                   "No local descriptor on an interactor for a control field");
    if (object && !meta)
        meta = object->kelGetMetaObject();
    static const KelAtom function("KelFunction");
    KelRef<KelRemoteControl> control(dataType == function ? static_cast<KelRemoteControl*>(new KelRemoteFunctionControl)
                                                          : new KelRemoteFieldControl);
    control->setParent(this);
    control->setRemoteId(fDialog ? fDialog->assignProxyID(control) : -1);
    if (KelTypedSeq* path = sequenceIn(viewTable, pathKey()))
        control->resolveObjectAndMetaDataForPathView(path, object, meta, embeddedTypeName, fieldName);
    if (!meta) {
        KEL_ASSERT_MSG(embeddedTypeName != KEL_NIL_ATOM, "Expected an embedded data type name, but did not find one");
        meta = embeddedTypeName == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(embeddedTypeName, true);
    }
    const long index = control->findMemberIndex(meta, fieldName);
    if (index < 0)
        KEL_REMOTE_DEBUG("Member (%s) not found within its parent scope", fieldName.str());
    KEL_ASSERT_MSG(index > -1, "Member not found within its parent scope");
    control->probeServerAndInit(object, index);
    KelRemoteControl::fParentObject = object;
    KelRemoteControl::fParentMetaData = meta;
    KelRemoteControl::fViewTable = viewTable;
    fCurrentDialog = fDialog;
    control->createControlMappings(localDescriptor, meta);
    fChildren.add(control);
}

void KelRemoteEmbeddedView::createRemoteEmbeddedView(KelProbeObject* probe, KelProbeObject* object,
                                                     KelMetaObject* meta, KelTable*, const KelAtom& interactorName,
                                                     const KelAtom& dataType, long index, const KelAtom& fieldName)
{
    static const KelAtom selected("fCurrentSelectedObject");
    const KelAtom viewName = javaViewName(interactorName);
    KelMetaObject* selectedMeta = nullptr;
    if (fieldName == selected && meta && meta->isA(KelAtom("KelObjectDataArray")))
        selectedMeta = KelMetaObject::getMetaObject(dataType, true);
    KelTable* contents = KelMetaObject::getComposedViewTableFromName(dataType, viewName, kelJavaDialogType, true);
    KelTypedSeq* children = viewChildrenOf(contents);
    if (!children)
        KEL_REMOTE_DEBUG("View: %s not found during remote embedded view creation", viewName.str());
    if (!fTopLevel) {
        fRemoteId = fDialog ? fDialog->assignProxyID(this) : -1;
        sendBracket("startViewInitialize");
    }
    checkForDisableHideConditions(meta && index >= 0 ? meta->getFieldPropertyList(index) : nullptr, object);
    createRemoteSubtree(probe, children, true, dataType, selectedMeta);
    if (!fTopLevel)
        sendInitializationStatus(resolveProbeObject(probe));
}

// ==== the initialisation bracket

void KelRemoteEmbeddedView::checkInitializationCompleteness()
{
    if (fTopLevel || fEmbeddedWaitCount != 0)
        return;
    sendBracket("endViewInitialize");
    if (auto* parent = dynamic_cast<KelRemoteEmbeddedView*>(fParent))
        parent->embeddedDialogCompleted();
}

void KelRemoteEmbeddedView::embeddedDialogCompleted()
{
    if (fTopLevel || fEmbeddedWaitCount == 0)
        return;
    --fEmbeddedWaitCount;
    KEL_ASSERT_MSG(fEmbeddedWaitCount > -1, "Embedded Dialog Wiat Count fell below zero.");
}

// ==== switching

void KelRemoteEmbeddedView::switchObject(KelProbeObject* object, bool viaPath, KelObject* parent,
                                         bool parentSwitched, long version)
{
    KelRemoteView::switchObject(object, viaPath, parent, parentSwitched, version);
    embeddedViewSwitchObject(object, viaPath, parent, parentSwitched, version);
}

void KelRemoteEmbeddedView::embeddedViewSwitchObject(KelProbeObject* object, bool viaPath, KelObject*, bool,
                                                     long version)
{
    sendInitializationStatus(fServerObject);
    if (fServerObject)
        sendBracket("startViewInitialize");
    const long n = fChildren.length();
    for (long i = 0; i < n; ++i) {
        KelRemoteView* child = fChildren[i];
        if (!child)
            continue;
        if (child->isEmbeddedView())
            ++fEmbeddedWaitCount;
        child->resolvePathAndSwitchObject(viaPath, fServerObject, version);
    }
    if (object && object->isIndirect())
        fReferencedObject = resolveProbeObject(object);
    checkInitializationCompleteness();
}

// ==== virtual views

KelRemoteVirtualView::KelRemoteVirtualView(KelRemoteDialog* dialog) : KelRemoteEmbeddedView(dialog, false)
{
}

KelRemoteVirtualView::~KelRemoteVirtualView() = default;

void KelRemoteVirtualView::createRemoteEmbeddedView(KelProbeObject* probe, KelProbeObject* object,
                                                    KelMetaObject* meta, KelTable* viewTable, const KelAtom&,
                                                    const KelAtom&, long index, const KelAtom&)
{
    if (viewTable && viewTable->getType(viewKey()) != kelVoidType)
        fViewName = atomIn(viewTable, viewKey());
    else
        fViewName = atomIn(viewTable, dialogNameKey());
    if (fViewName == KEL_NIL_ATOM) {
        const KelAtom dataType = atomIn(viewTable, dataTypeKey());
        if (KelMetaObject* typeMeta = KelMetaObject::getMetaObject(dataType, true))
            fViewName = typeMeta->getDefaultView(kelViewInteractorType, true, kelJavaDialogType, true);
    }
    fRemoteId = fDialog ? fDialog->assignProxyID(this) : -1;
    checkForDisableHideConditions(meta && index >= 0 ? meta->getFieldPropertyList(index) : nullptr, object);
    if (probe && (!probe->isIndirect() || resolveProbeObject(probe)) && fDialog)
        fDialog->queueVirtualViewInitialization(this, probe);
    if (probe && probe->isIndirect()) {
        KEL_ASSERT_MSG(fProbeId == -1, "Probe already set on a virtual view remote for the indirect object.");
        if (fProbeId == -1)
            insertProbes(probe, static_cast<KelProbeCallback>(&KelRemoteView::referenceObjectChanged));
    }
}

void KelRemoteVirtualView::switchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                                        long version)
{
    KEL_ASSERT_MSG(fViewName != KEL_NIL_ATOM, "Virtual View name not defined.");
    KelRemoteView::switchObject(object, viaPath, parent, parentSwitched, version);
    static const KelAtom shown("vv");
    if (fServerObject) {
        KelString name(fViewName.str());
        KelMetaObject* classMeta = KelRemoteClient::getMOandDialogName(fServerObject->kelGetMetaObject(), name);
        if (!classMeta) {
            KEL_REMOTE_DEBUG("Invalid Dialog name: %s", static_cast<const char*>(name));
            KEL_ASSERT_MSG(classMeta, "Invalid Dialog name");
            return;
        }
        const KelAtom className = classMeta->className();
        if (className == fClassName) {
            embeddedViewSwitchObject(object, viaPath, parent, parentSwitched, version);
        } else {
            const KelAtom package = kelGetJavaPackageName(classMeta);
            const KelString display = package == KEL_NIL_ATOM
                ? KelString(className.str())
                : KelString(package.str()) + KelString(".") + KelString(className.str());
            if (fDialog) {
                fDialog->sendDataChanged(fRemoteId, shown, KelData(display), getChannelNumber());
                KelParameterList initialised;
                initialised.push(nullptr, KelData(true));
                fDialog->sendFunctionInvoke(fRemoteId, KelAtom("setInitialized"), initialised, getChannelNumber());
            }
            if (fClassName != KEL_NIL_ATOM)
                removeVirtualViewSubtree();
            fClassName = className;
            const KelAtom viewName = javaViewName(KelAtom(static_cast<const char*>(name)));
            KelTable* contents = classMeta->getComposedViewTableFromName(viewName, kelJavaDialogType, false);
            KelTypedSeq* children = viewChildrenOf(contents);
            KEL_ASSERT_MSG(children, "View not found during Virtual View ProxyTree creation");
            createRemoteSubtree(fServerObject, children, true, KEL_NIL_ATOM, nullptr);
            if (fDialog)
                fDialog->processVirtualViewsQueue();
            checkInitializationCompleteness();
        }
    } else if (fClassName != KEL_NIL_ATOM) {
        fClassName = KEL_NIL_ATOM;
        if (fDialog)
            fDialog->sendDataChanged(fRemoteId, shown, KelData(), getChannelNumber());
        removeVirtualViewSubtree();
    }
    if (object && object->isIndirect())
        fReferencedObject = resolveProbeObject(object);
}

void KelRemoteVirtualView::removeVirtualViewSubtree()
{
    const long n = fChildren.length();
    for (long i = 0; i < n; ++i) {
        if (KelRemoteView* child = fChildren[i])
            child->clearTreeContent();
    }
    fChildren.removeAll(false);
}
