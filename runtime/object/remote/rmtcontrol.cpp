// Remote controls: member proxies made from the control's mapper tables, the
// mappers that join the application member to them, calls and query results
// sent to the client control, the client's changes handed to the member
// proxies, and the switch to another object.
#include <rmtcontrol.hpp>

#include "remote/remotedebug.hpp"
#include "remote/remotekeys.hpp"

#include <client.hpp>
#include <concinfo.hpp>

#include <cstdint>
#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <objectregister.hpp>
#include <proxyobj.hpp>
#include <rmtTypElInfo.hpp>
#include <rmtclnt.hpp>
#include <rmtdlg.hpp>

using namespace kel::remote;

KelProbeObject* KelRemoteControl::fParentObject = nullptr;
KelMetaObject* KelRemoteControl::fParentMetaData = nullptr;
KelTable* KelRemoteControl::fViewTable = nullptr;
KelAtom KelRemoteControl::fFunctionName;
KelTable KelRemoteControl::fNoProperties { 4, false, false };

// ==== unacknowledged messages

KelUnacknowledgedMessage::KelUnacknowledgedMessage(long number, const KelAtom& id, const KelData& value)
    : fMessageNum(number), fMessageId(id), fMessageData(value)
{
    // The value may point at the sender's own table or list, which does not
    // outlive the send.
    if (value.getType() == kelTableType) {
        if (auto* table = static_cast<KelTable*>(value)) {
            fOwnedTable = std::make_unique<KelTable>(*table);
            fMessageData = KelData(fOwnedTable.get());
        }
    } else if (value.getType() == kelVoidPtrType) {
        if (auto* list = reinterpret_cast<KelParameterList*>(static_cast<std::uintptr_t>(value.words().fWord0))) {
            fOwnedParameters = std::make_unique<KelParameterList>(*list);
            fMessageData = KelData(static_cast<void*>(fOwnedParameters.get()), kelVoidPtrType);
        }
    }
}

KelUnacknowledgedMessage::~KelUnacknowledgedMessage() = default;

// ==== the control

KelRemoteControl::KelRemoteControl() = default;

KelRemoteControl::KelRemoteControl(const KelRemoteControl& other) : KelRemoteView(other)
{
    KEL_ASSERT_MSG(false, "Copy constructor called on an KelRemoteControl Object");
}

KelRemoteControl& KelRemoteControl::operator=(const KelRemoteControl& other)
{
    KEL_ASSERT_MSG(false, "Equals Operator called on an KelRemoteControl Object");
    KelRemoteView::operator=(other);
    return *this;
}

KelRemoteControl::~KelRemoteControl()
{
    clearProbes();
    // A control made by name and never put in a tree has no id to give back.
    KEL_ASSERT_MSG(fRemoteId > -1 || !fParent, "Remote ID not found, during remote control destruction.");
    if (fRemoteId > -1) {
        KelRemoteDialog* dialog = getDialog();
        if (KelRemoteClient* client = dialog ? dialog->remoteClient() : nullptr)
            client->removeProxy(fRemoteId);
    }
    fRemoteId = -1;
    deleteMappers();
    fMembers.clear();
    disconnect(true, true);
}

long KelRemoteControl::getIndexFromFieldName(const KelAtom& name)
{
    for (std::size_t i = 0; i < fMembers.size(); ++i) {
        if (fMembers[i]->getMemberName() == name)
            return static_cast<long>(i);
    }
    return -1;
}

long KelRemoteControl::getIndexFromFunctionName(const KelAtom& name)
{
    const long state = KelRemoteView::getIndexFromFunctionName(name);
    if (state != -1)
        return state;
    const long member = getIndexFromFieldName(name);
    return member == -1 ? -1 : member + 2;
}

KelProbeObject* KelRemoteControl::getMemberFromIndex(long index)
{
    if (index < 0)
        return this;
    if (index >= memberCount())
        return nullptr;
    return fMembers[static_cast<std::size_t>(index)].get();
}

bool KelRemoteControl::functionInvoke(long index, KelParameterList& parameters)
{
    if (index == 0 || index == 1)
        return KelRemoteView::functionInvoke(index, parameters);
    KelRemoteForTypeElInfo* proxy = index >= 2 ? static_cast<KelRemoteForTypeElInfo*>(getMemberFromIndex(index - 2))
                                               : nullptr;
    if (!proxy)
        return false;
    if (isFiringProbesBlocked(proxy->getMemberName()))
        return true;
    if (KelRemoteDialog* dialog = proxy->getDialog())
        dialog->sendFunctionInvoke(fRemoteId, proxy->getMemberName(), parameters, getChannelNumber());
    return true;
}

bool KelRemoteControl::functionInvokeByName(const KelAtom& name, KelParameterList& parameters)
{
    static const KelAtom redirect("kelRedirectConcurrencyControl");
    if (name == redirect)
        return KelObject::functionInvokeByName(name, parameters);
    if (isFiringProbesBlocked(name))
        return true;
    if (fMembers.empty())
        return false;
    if (KelRemoteDialog* dialog = fMembers.front()->getDialog())
        dialog->sendFunctionInvoke(fRemoteId, name, parameters, getChannelNumber());
    return true;
}

void KelRemoteControl::acceptQueryResults(const KelAtom& query, const KelTable& results)
{
    if (KelRemoteDialog* dialog = getDialog())
        dialog->sendQueryResults(fRemoteId, KelString(query.str()), results, getChannelNumber());
}

void KelRemoteControl::clearTreeContent()
{
    deleteMappers();
    removeQueryHandlers();
    KelRemoteView::clearTreeContent();
}

KelRemoteDialog* KelRemoteControl::getDialog()
{
    return fParent ? fParent->getDialog() : fCurrentDialog;
}

long KelRemoteControl::outgoingMessage(const KelAtom& name, const KelData& value)
{
    ++fServerMsgCount;
    KelProbeObject* object = applicationObject();
    if (object && object->controlsConcurrency())
        fUnacknowledgedMessages.push_back(std::make_unique<KelUnacknowledgedMessage>(fServerMsgCount, name, value));
    return fServerMsgCount;
}

void KelRemoteControl::setClientMsgNum(long number)
{
    if (number < fClientLatestMsg)
        KEL_REMOTE_DEBUG("Received client message number lower than current client count.");
    fClientLatestMsg = number;
}

void KelRemoteControl::purgeSeenMessages(long seen)
{
    auto firstUnseen = fUnacknowledgedMessages.begin();
    while (firstUnseen != fUnacknowledgedMessages.end() && (*firstUnseen)->wasSeen(seen))
        ++firstUnseen;
    fUnacknowledgedMessages.erase(fUnacknowledgedMessages.begin(), firstUnseen);
}

bool KelRemoteControl::resolveConcurrency(long seen, const KelAtom& name, KelData* value,
                                          const KelProbeObject* object)
{
    purgeSeenMessages(seen);
    if (!object || !value)
        return false;
    std::vector<bool> serverCanceled(fUnacknowledgedMessages.size(), false);
    bool clientCanceled = false;
    for (std::size_t i = 0; i < fUnacknowledgedMessages.size() && !clientCanceled; ++i) {
        KelUnacknowledgedMessage& record = *fUnacknowledgedMessages[i];
        KelConcurrencyInfo info(record.getMessageId(), record.getMessageData(), name, *value);
        if (!object->resolveConcurrencyConflict(info))
            info.unexpectedConcurrencyConflictNames();
        serverCanceled[i] = info.serverMessageCanceled();
        clientCanceled = info.clientMessageCanceled();
        // A single value the object rewrote is what gets applied (lists and
        // objects are changed in place).
        if (!clientCanceled && info.clientKind() == KelConcurrencyInfo::kSingleValue)
            *value = info.clientItemAt(0);
    }
    for (std::size_t i = serverCanceled.size(); i-- > 0;) {
        if (serverCanceled[i])
            fUnacknowledgedMessages.erase(fUnacknowledgedMessages.begin() + static_cast<long>(i));
    }
    return clientCanceled;
}

bool KelRemoteControl::isFiringProbesBlocked(const KelAtom& name) const
{
    static const KelAtom none("KelBlockNone");
    static const KelAtom all("KelBlockAll");
    if (fBlockFiringProbesOn == KEL_NIL_ATOM || fBlockFiringProbesOn == none)
        return false;
    return fBlockFiringProbesOn == all || fBlockFiringProbesOn == name;
}

void KelRemoteControl::switchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                                    long version)
{
    KelProbeClientActiveGuard active(true);
    KelRemoteView::switchObject(object, viaPath, parent, parentSwitched, version);
    if (isField() && object && !object->isIndirect() && !object->isPrimitive())
        resetProbes(object, static_cast<KelProbeCallback>(&KelRemoteControl::updateInlineObject));
    if (serverDoesNotInitialize())
        sendInitializationStatus(fServerObject);
    removeQueryHandlers();
    const long n = fMappers.length();
    for (long i = 0; i < n; ++i) {
        KelMapElement* mapper = fMappers[i];
        if (!mapper)
            continue;
        mapper->removeLeftHandSide(nullptr);
        mapper->insertLeftHandSide(object);
        mapper->initProbeValues();
    }
    if (object && object->isIndirect())
        fReferencedObject = resolveProbeObject(object);
}

void KelRemoteControl::resetReferenceObject(KelProbeObject* probe)
{
    updateInlineObject(probe);
}

void KelRemoteControl::updateInlineObject(KelProbeObject*)
{
    KelRemoteDialog* dialog = getDialog();
    KelCurrentClientSwitch current(dialog ? dialog->getParentClientPtr() : KelClient::fCurrentClient);
    const long n = fMappers.length();
    for (long i = 0; i < n; ++i) {
        if (KelMapElement* mapper = fMappers[i])
            mapper->initProbeValues();
    }
}

// ==== the abstract operations

bool KelRemoteControl::isField()
{
    KEL_ASSERT_MSG(false, "virtual function isField called on an abstract class");
    return false;
}

bool KelRemoteControl::serverDoesNotInitialize()
{
    KEL_ASSERT_MSG(false, "virtual function serverDoesNotInitialize called on an abstract class");
    return false;
}

long KelRemoteControl::findMemberIndex(KelMetaObject*, const KelAtom&)
{
    KEL_ASSERT_MSG(false, "virtual function findMemberIndex called on an abstract class");
    return -1;
}

void KelRemoteControl::createControlMappings(KelTable*, KelMetaObject*)
{
    KEL_ASSERT_MSG(false, "virtual function createControlMappings called on an abstract class");
}

KelRef<KelMapElement> KelRemoteControl::createMapper(KelTable*, KelTable*)
{
    KEL_ASSERT_MSG(false, "virtual function createMapper called on an abstract class");
    return KelRef<KelMapElement>();
}

void KelRemoteControl::probeServerAndInit(KelProbeObject*, long)
{
    KEL_ASSERT_MSG(false, "virtual function probeServerAndInit called on an abstract class");
}

// ==== member proxies and mappers

void KelRemoteControl::createTypeElRemote(KelTable* typeElement)
{
    static const KelAtom self("this");
    static const KelAtom voidType("void");
    auto proxy = std::make_unique<KelRemoteForTypeElInfo>();
    proxy->setParent(this);
    proxy->setMemberName(atomIn(typeElement, typeElementNameKey(), self));
    proxy->setType(KelDataTypeInfo::typeFromAtom(atomIn(typeElement, typeElementTypeKey(), voidType)));
    fMembers.push_back(std::move(proxy));
}

bool KelRemoteControl::traverseViewMappers(KelTable* table, long index, void* user)
{
    auto* control = static_cast<KelRemoteControl*>(user);
    static const KelAtom typeElementList("KelTypeElementList");
    KelTypedSeq* instances = sequenceIn(fViewTable, mapperChildrenKey());
    KelData found = table->get(index);
    auto* mappers = found.getType() == kelSeqType ? static_cast<KelTypedSeq*>(found) : nullptr;
    const long n = mappers ? mappers->getLength() : 0;
    for (long i = 0; i < n; ++i) {
        KelTable* mapperTable = tableAt(mappers, i);
        if (!mapperTable)
            continue;
        KelTable* instanceTable = tableAt(instances, i);
        KelTable* right = tableIn(mapperTable, rightSideKey());
        if (atomIn(right, typeNameKey()) == typeElementList) {
            KelTypedSeq* children = sequenceIn(right, typeElementListChildrenKey());
            const long m = children ? children->getLength() : 0;
            for (long j = 0; j < m; ++j) {
                if (KelTable* child = tableAt(children, j))
                    control->createTypeElRemote(child);
            }
        } else {
            control->createTypeElRemote(right);
        }
        KelRef<KelMapElement> mapper = control->createMapper(mapperTable, instanceTable);
        if (mapper)
            control->fMappers.add(mapper);
    }
    return true;
}

bool KelRemoteControl::leftSideIsSignal(KelTable* mapperTable)
{
    static const KelAtom typeElementList("KelTypeElementList");
    static const KelAtom signal("KelSignal");
    static const KelAtom voidType("void");
    KelTable* left = tableIn(mapperTable, leftSideKey());
    if (atomIn(left, typeNameKey()) == typeElementList)
        return false;
    return atomIn(left, typeElementTypeKey(), voidType) == signal;
}

KelRef<KelMapElement> KelRemoteControl::makeMapper(KelTable* mapperTable, KelTable* instanceTable,
                                                   KelFunctionDescriptor* descriptor, KelTable* memberProperties)
{
    const KelAtom typeName = atomIn(mapperTable, typeNameKey());
    KelProbeObject* made = typeName == KEL_NIL_ATOM ? nullptr : KelProbeObject::createFromName(typeName, nullptr);
    auto* mapper = dynamic_cast<KelMapElement*>(made);
    if (!mapper) {
        KEL_REMOTE_DEBUG("No mapper of the class '%s' for a control of the member '%s'", typeName.str(),
                         fMemberName.str());
        delete made;
        return KelRef<KelMapElement>();
    }
    KelRef<KelMapElement> held(mapper);
    mapper->setProperties(*mapperTable, descriptor, false);
    if (instanceTable && fViewTable)
        mapper->setInstanceProperties(*instanceTable, *fViewTable, false);
    mapper->setPropertyTable(memberProperties, nullptr);
    return held;
}

void KelRemoteControl::mapAndCheckConditions(KelTable* localDescriptor, KelTable* memberProperties)
{
    KelTableElement search(mapChildrenKey(), KelData());
    if (localDescriptor)
        localDescriptor->recursiveTraverse(&search, true, false, false, &KelRemoteControl::traverseViewMappers,
                                           this);
    fProperties = fViewTable;
    checkForDisableHideConditions(memberProperties, fParentObject);
}

void KelRemoteControl::deleteMappers()
{
    KelProbeClientActiveGuard active(true);
    const long n = fMappers.length();
    for (long i = 0; i < n; ++i) {
        if (KelMapElement* mapper = fMappers[i]) {
            mapper->removeLeftHandSide(nullptr);
            mapper->removeRightHandSide(nullptr);
        }
    }
    fMappers.removeAll(false);
}

KelRemoteForTypeElInfo* KelRemoteControl::getMemberProxy(const KelAtom& name)
{
    const long index = getIndexFromFieldName(name);
    return index == -1 ? nullptr : fMembers[static_cast<std::size_t>(index)].get();
}

void KelRemoteControl::dataChanged(const KelAtom& name, const KelData& value, KelRemoteClient* client)
{
    if (KelRemoteForTypeElInfo* proxy = getMemberProxy(name)) {
        proxy->dataChanged(value);
        return;
    }
    if (!client)
        return;
    const KelString text = KelString("Unexpected control field name: '") + KelString(name.str()) +
        KelString("' sent by the client.\nThis data change will not be reflected on the server.\n") +
        KelString("(the client control is tied to the server member named '") + KelString(fMemberName.str()) +
        KelString("')");
    client->displayMessage(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, text,
                           KelString("Internal Error"), 1);
}

// ==== query handlers

void KelRemoteControl::addQueryHandler(KelQueryHandler* handler)
{
    fQueryHandlers.add(handler);
}

void KelRemoteControl::removeQueryHandler(KelQueryHandler* handler)
{
    const long n = fQueryHandlers.length();
    for (long i = 0; i < n; ++i) {
        if (fQueryHandlers[i] == handler) {
            fQueryHandlers.removeAt(i, 1, false);
            return;
        }
    }
}

void KelRemoteControl::removeQueryHandlers()
{
    fUnacknowledgedMessages.clear();
    fQueryHandlers.removeAll(false);
}

// ==== field controls

long KelRemoteFieldControl::findMemberIndex(KelMetaObject* meta, const KelAtom& name)
{
    fMemberName = name;
    return meta ? meta->getFieldIndex(name) : -1;
}

void KelRemoteFieldControl::createControlMappings(KelTable* localDescriptor, KelMetaObject* meta)
{
    mapAndCheckConditions(localDescriptor, meta ? meta->getFieldPropertyList(fMemberIndex) : nullptr);
    if (!fParentObject && fServerDoesNotInitialize)
        sendInitializationStatus(nullptr);
}

KelRef<KelMapElement> KelRemoteFieldControl::createMapper(KelTable* mapperTable, KelTable* instanceTable)
{
    KelTable* properties = fParentMetaData ? fParentMetaData->getFieldPropertyList(fMemberIndex) : nullptr;
    KelRef<KelMapElement> mapper = makeMapper(mapperTable, instanceTable, nullptr, properties);
    if (!mapper)
        return mapper;
    if (!leftSideIsSignal(mapperTable))
        fServerDoesNotInitialize = false;
    mapper->insertRightHandSide(this);
    mapper->insertLeftHandSide(fServerObject);
    // The application's value goes to the client at once.
    if (fServerObject)
        mapper->initProbeValues();
    return mapper;
}

void KelRemoteFieldControl::probeServerAndInit(KelProbeObject* parent, long index)
{
    auto* owner = dynamic_cast<KelObject*>(resolveProbeObject(parent));
    if (!owner) {
        fMemberIndex = index;
        return;
    }
    KelProbeObject* member = owner->getMemberFromIndex(index);
    if (member && member->isIndirect())
        insertProbes(member, static_cast<KelProbeCallback>(&KelRemoteView::referenceObjectChanged));
    else if (member && member->isInline() && !member->isPrimitive())
        insertProbes(member, static_cast<KelProbeCallback>(&KelRemoteControl::updateInlineObject));
    setIndexAndServerObject(member, index);
}

// ==== function controls

long KelRemoteFunctionControl::findMemberIndex(KelMetaObject* meta, const KelAtom& name)
{
    fMemberName = name;
    fFunctionName = name;
    return meta ? meta->getFunctionIndex(name) : -1;
}

void KelRemoteFunctionControl::createControlMappings(KelTable* localDescriptor, KelMetaObject* meta)
{
    mapAndCheckConditions(localDescriptor, meta ? meta->getFunctionPropertyList(fMemberIndex) : nullptr);
    if (!fParentObject)
        sendInitializationStatus(nullptr);
}

KelRef<KelMapElement> KelRemoteFunctionControl::createMapper(KelTable* mapperTable, KelTable* instanceTable)
{
    KelFunctionDescriptor descriptor(fParentMetaData, fMemberIndex);
    KelTable* properties = fParentMetaData ? fParentMetaData->getFunctionPropertyList(fMemberIndex) : nullptr;
    KelRef<KelMapElement> mapper = makeMapper(mapperTable, instanceTable, &descriptor, properties);
    if (!mapper)
        return mapper;
    if (mapper->fLeftSide)
        mapper->fLeftSide->fName = fFunctionName;
    mapper->insertRightHandSide(this);
    mapper->insertLeftHandSide(fParentObject);
    return mapper;
}

void KelRemoteFunctionControl::probeServerAndInit(KelProbeObject*, long index)
{
    fMemberIndex = index;
}

void KelRemoteFunctionControl::resolvePathAndSwitchObject(bool viaPath, KelProbeObject* parent, long version)
{
    auto* owner = dynamic_cast<KelObject*>(parent);
    if (fPath && owner) {
        long index = fMemberIndex;
        parent = fPath->resolveFunction(*owner, index, 0);
    }
    switchObject(parent, viaPath, dynamic_cast<KelObject*>(parent), true, version);
}

void KelRemoteFunctionControl::subMemberChanged(KelProxyObjectPath* path, KelProbeObject* probe)
{
    auto* start = dynamic_cast<KelObject*>(probe);
    long index = fMemberIndex;
    KelProbeObject* object = path && start ? path->resolveFunction(*start, index, 0) : nullptr;
    KelRemoteDialog* dialog = getDialog();
    switchObjectProcessing(object, true, dialog ? dialog->nextObjectVersion() : fObjectVersion,
                           dynamic_cast<KelObject*>(resolveProbeObject(object)));
}

// ==== the glue

namespace {

KelTable* propertiesOfControl(KelRemoteView* view)
{
    auto* control = dynamic_cast<KelRemoteControl*>(view);
    return control ? &control->getProperties() : nullptr;
}

KelDialog* dialogOfControl(KelRemoteView* view)
{
    auto* control = dynamic_cast<KelRemoteControl*>(view);
    return control ? control->getDialog() : nullptr;
}

[[maybe_unused]] const bool kInstalled = [] {
    KelRemoteView::fControlProperties = &propertiesOfControl;
    KelRemoteView::fControlDialog = &dialogOfControl;
    return true;
}();

} // namespace

KEL_BND()

KEL_FNOFT_H(KelRemoteControl)
KEL_FNOFT_V(KelRemoteControl, void, (KelProbeObject*), 0)
KEL_FNOFT_T(KelRemoteControl)
KEL_FNOFT_E(KelRemoteControl, kelRedirectConcurrencyControl, kelAdapter)
KEL_FNOFT_ET(KelRemoteControl)
KEL_FNOPT_H(KelRemoteControl, KelRemoteView, 1)
KEL_FNOPT_E(KelRemoteControl, 0)
KEL_FNOPT_T(KelRemoteControl)
KEL_FIOFT_H(KelRemoteControl)
KEL_FIOFT_T(KelRemoteControl)
KEL_FIOFT_ET(KelRemoteControl)
KEL_FIOPT_H(KelRemoteControl, KelRemoteView, 0)
KEL_FIOPT_T(KelRemoteControl)
KEL_CTC(KelRemoteControl, 0, KEL_OBJECT)
KEL_CREATE(KelRemoteControl)
KEL_GET_MO(KelRemoteControl)
