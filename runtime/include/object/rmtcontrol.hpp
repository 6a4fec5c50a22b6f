// Remote controls: the application's proxies of the controls of a thin
// client's view that show one member of an application object, a field
// (KelRemoteFieldControl) or a function (KelRemoteFunctionControl). A
// control keeps a member proxy for each value the client control exposes and
// the mappers that join the application member to them; values then travel
// as data changes (201), calls as function invocations (301) and query
// results as message 323, each with the control's two message counters.
#pragma once

#include <qryhandler.hpp>
#include <remoteview.hpp>
#include <arglist.hpp>
#include <table.hpp>
#include <typedarray.hpp>

#include <memory>
#include <vector>

class KelRemoteClient;
class KelRemoteForTypeElInfo;

// A message the control sent that the client has not reported seeing yet,
// kept while the application object resolves concurrency itself.
class KelUnacknowledgedMessage {
public:
    KelUnacknowledgedMessage(long number, const KelAtom& id, const KelData& value);
    virtual ~KelUnacknowledgedMessage();
    KelUnacknowledgedMessage(const KelUnacknowledgedMessage&) = delete;
    KelUnacknowledgedMessage& operator=(const KelUnacknowledgedMessage&) = delete;

    const KelAtom& getMessageId() const { return fMessageId; }
    KelData& getMessageData() { return fMessageData; }
    bool wasSeen(long seen) const { return seen >= fMessageNum; }

private:
    long fMessageNum;
    KelAtom fMessageId;
    KelData fMessageData;
    // The deep copies a table or parameter list value points at.
    std::unique_ptr<KelTable> fOwnedTable;
    std::unique_ptr<KelParameterList> fOwnedParameters;
};

class KelRemoteControl : public KelRemoteView {
public:
    KelRemoteControl();
    KelRemoteControl(const KelRemoteControl& other);
    KelRemoteControl& operator=(const KelRemoteControl& other);
    ~KelRemoteControl() override;

    KEL_GET_SDO(KelRemoteControl)
    KEL_SET_EQUALTO(KelRemoteControl)

    long getIndexFromFieldName(const KelAtom& name) override;
    long getIndexFromFunctionName(const KelAtom& name) override;
    KelProbeObject* getMemberFromIndex(long index) override;
    bool functionInvoke(long index, KelParameterList& parameters) override;
    bool functionInvokeByName(const KelAtom& name, KelParameterList& parameters) override;
    void acceptQueryResults(const KelAtom& query, const KelTable& results) override;
    void clearTreeContent() override;
    KelRemoteDialog* getDialog() override;
    int getChannelNumber() override { return 0; }
    long outgoingMessage(const KelAtom& name, const KelData& value) override;
    long getClientMsgNum() override { return fClientLatestMsg; }
    void switchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                      long version) override;
    void resetReferenceObject(KelProbeObject* probe) override;

    // --- the operations of the two kinds, in slot order
    virtual bool isField();
    virtual bool serverDoesNotInitialize();
    virtual long findMemberIndex(KelMetaObject* meta, const KelAtom& name);
    virtual void createControlMappings(KelTable* localDescriptor, KelMetaObject* meta);
    virtual KelRef<KelMapElement> createMapper(KelTable* mapperTable, KelTable* instanceTable);
    virtual void probeServerAndInit(KelProbeObject* parent, long index);

    void createTypeElRemote(KelTable* typeElement);
    static bool traverseViewMappers(KelTable* table, long index, void* control);
    bool leftSideIsSignal(KelTable* mapperTable);
    // The first member proxy of that name, or null.
    KelRemoteForTypeElInfo* getMemberProxy(const KelAtom& name);
    // A change the client made to one of the control's members.
    void dataChanged(const KelAtom& name, const KelData& value, KelRemoteClient* client);
    void addQueryHandler(KelQueryHandler* handler);
    void removeQueryHandler(KelQueryHandler* handler);
    void removeQueryHandlers();
    void deleteMappers();
    void updateInlineObject(KelProbeObject* probe);
    KelTable& getProperties() { return fProperties ? *fProperties : fNoProperties; }
    using KelObject::getProperties;
    void kelRedirectConcurrencyControl(KelProbeObject* object) { fConcurrencyRedirect = object; }

    // --- message order
    KelProbeObject* concurrencyControlRedirectObject() const { return fConcurrencyRedirect; }
    KelProbeObject* applicationObject() const { return fServerObject; }
    void setClientMsgNum(long number);
    // The client had not seen every message the control sent.
    bool isOldMessage(long seen) const { return seen < fServerMsgCount; }
    // Drops the leading records the client reports having seen.
    void purgeSeenMessages(long seen);
    // Offers the object each unseen record against the client's message;
    // true when the object cancelled the client's message.
    bool resolveConcurrency(long seen, const KelAtom& name, KelData* value, const KelProbeObject* object);
    void blockFiringProbesOn(const KelAtom& name) { fBlockFiringProbesOn = name; }
    bool isFiringProbesBlocked(const KelAtom& name) const;

    long memberCount() const { return static_cast<long>(fMembers.size()); }
    long mapperCount() { return fMappers.length(); }
    long unacknowledgedCount() const { return static_cast<long>(fUnacknowledgedMessages.size()); }
    long queryHandlerCount() { return fQueryHandlers.length(); }
    const KelAtom& getMemberName() const { return fMemberName; }

    // Set by the embedded view just before it has the control create its
    // mappings; the function name by a function control's findMemberIndex.
    static KelProbeObject* fParentObject;
    static KelMetaObject* fParentMetaData;
    static KelTable* fViewTable;
    static KelAtom fFunctionName;

protected:
    std::vector<std::unique_ptr<KelRemoteForTypeElInfo>> fMembers;
    KelArray<KelMapElement> fMappers;
    KelAtom fBlockFiringProbesOn;
    long fClientLatestMsg { 0 };
    long fServerMsgCount { 0 };
    std::vector<std::unique_ptr<KelUnacknowledgedMessage>> fUnacknowledgedMessages;
    KelArray<KelQueryHandler> fQueryHandlers;
    KelProbeObject* fConcurrencyRedirect { nullptr };
    KelTable* fProperties { nullptr };
    KelAtom fMemberName;

    // What both kinds' createMapper share: the mapper made by name from the
    // table, with its properties, instance properties and property table.
    KelRef<KelMapElement> makeMapper(KelTable* mapperTable, KelTable* instanceTable,
                                     KelFunctionDescriptor* descriptor, KelTable* memberProperties);
    // What both kinds' createControlMappings share: the member proxies and
    // mappers of the descriptor's mapper tables, the view table kept, and
    // the member's disable and hide conditions.
    void mapAndCheckConditions(KelTable* localDescriptor, KelTable* memberProperties);

private:
    static KelTable fNoProperties;
};

class KelRemoteFieldControl : public KelRemoteControl {
public:
    KelRemoteFieldControl() = default;
    KelRemoteFieldControl(const KelRemoteFieldControl&) = delete;
    KelRemoteFieldControl& operator=(const KelRemoteFieldControl&) = delete;

    bool isField() override { return true; }
    bool serverDoesNotInitialize() override { return fServerDoesNotInitialize; }
    long findMemberIndex(KelMetaObject* meta, const KelAtom& name) override;
    void createControlMappings(KelTable* localDescriptor, KelMetaObject* meta) override;
    KelRef<KelMapElement> createMapper(KelTable* mapperTable, KelTable* instanceTable) override;
    void probeServerAndInit(KelProbeObject* parent, long index) override;
    virtual KelProbeObject* applicationObject() { return fServerObject; }

private:
    bool fServerDoesNotInitialize { true };
};

class KelRemoteFunctionControl : public KelRemoteControl {
public:
    KelRemoteFunctionControl() = default;
    KelRemoteFunctionControl(const KelRemoteFunctionControl&) = delete;
    KelRemoteFunctionControl& operator=(const KelRemoteFunctionControl&) = delete;

    bool isField() override { return false; }
    bool serverDoesNotInitialize() override { return true; }
    long findMemberIndex(KelMetaObject* meta, const KelAtom& name) override;
    void createControlMappings(KelTable* localDescriptor, KelMetaObject* meta) override;
    KelRef<KelMapElement> createMapper(KelTable* mapperTable, KelTable* instanceTable) override;
    void probeServerAndInit(KelProbeObject* parent, long index) override;
    void subMemberChanged(KelProxyObjectPath* path, KelProbeObject* probe) override;
    void resolvePathAndSwitchObject(bool viaPath, KelProbeObject* parent, long version) override;
    void pathIndirectField(KelProbeObject*) override { }
    void nonPathIndirectField(KelProbeObject*) override { }
    KelProbeObject* applicationObject() const { return nullptr; }
};
