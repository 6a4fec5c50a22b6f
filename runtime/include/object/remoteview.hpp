// KelRemoteView: the application's proxy of one view of a dialog shown on a
// thin client. The proxies of a dialog form a tree (the dialog's root, the
// embedded and virtual views inside it, the controls as leaves); each knows
// the remote id the client addresses it by, the object and member it shows,
// the probes it keeps on indirect members, its "Disable When" and "Hide
// When" conditions and the object version that marks client messages sent
// before its last switch. The class is declared below the mappers, whose
// proxy paths and view-driving mappers call it; its code lives with the
// remote protocol (remote/rmtview.cpp).
#pragma once

#include <hookslot.hpp>
#include <kelref.hpp>
#include <mapel.hpp>
#include <object.hpp>

class KelDialog;
class KelProxyObjectPath;
class KelRemoteDialog;
class KelTable;
class KelTypedSeq;

class KelRemoteView : public KelObject {
public:
    KelRemoteView();
    // Proxies are not copied: both report and copy the object part only.
    KelRemoteView(const KelRemoteView& other);
    KelRemoteView& operator=(const KelRemoteView& other);
    ~KelRemoteView() override;

    KEL_GET_SDO(KelRemoteView)
    KEL_SET_EQUALTO(KelRemoteView)

    long getIndexFromFunctionName(const KelAtom& name) override;
    KelProbeObject* getMemberFromIndex(long index) override;
    bool functionInvoke(long index, KelParameterList& parameters) override;

    // --- the operations of the tree, in slot order
    virtual void clearTreeContent();
    virtual KelRemoteDialog* getDialog();
    virtual int getChannelNumber();
    virtual bool isEmbeddedView();
    virtual long outgoingMessage(const KelAtom& name, const KelData& value);
    virtual long getClientMsgNum();
    virtual void subMemberChanged(KelProxyObjectPath* path, KelProbeObject* probe);
    virtual void switchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                              long version);
    virtual void resolvePathAndSwitchObject(bool viaPath, KelProbeObject* parent, long version);
    virtual void resetReferenceObject(KelProbeObject* probe);
    virtual void nonPathIndirectField(KelProbeObject* object);
    virtual void pathIndirectField(KelProbeObject* parent);
    virtual void processEmbeddedView(KelProbeObject* object, KelTable* viewTable, const KelAtom& dataType,
                                     const KelAtom& embeddedTypeName, const KelAtom& interactorName,
                                     const KelAtom& fieldName, bool isVirtual);
    virtual void createRemoteControl(KelProbeObject* object, KelTable* viewTable, const KelAtom& dataType,
                                     const KelAtom& fieldName, const KelAtom& interactorName,
                                     const KelAtom& embeddedTypeName, KelMetaObject* meta);

    // --- building a subtree from the entries of a "View Children" sequence
    void createRemoteSubtree(KelProbeObject* object, KelTypedSeq* children, bool probeIndirect,
                             const KelAtom& embeddedTypeName, KelMetaObject* meta);
    void processRemoteView(KelProbeObject* object, KelTable* viewTable, const KelAtom& embeddedTypeName,
                           KelMetaObject* meta);
    void processPossibleContainer(KelProbeObject* object, KelTable* viewTable, const KelAtom& embeddedTypeName,
                                  KelMetaObject* meta);

    // --- probes on an indirect member
    void insertProbes(KelProbeObject* object, KelProbeCallback callback);
    void clearProbes();
    void resetProbes(KelProbeObject* object, KelProbeCallback callback);
    void referenceObjectChanged(KelProbeObject* probe);

    // --- switching objects
    void switchObjectProcessing(KelProbeObject* object, bool viaPath, long version, KelObject* parent);
    void setIndexAndServerObject(KelProbeObject* object, long index);

    // --- the disable and hide conditions
    void checkForDisableHideConditions(KelTable* memberProperties, KelProbeObject* object);
    KelMapElement* processDisableHideCondition(KelTable* condition, KelProbeObject* object,
                                               const KelAtom& conditionName);
    void resetExpressionMapper(KelObject* object, KelMapElement* mapper);
    bool invokeDisable(KelParameterList& parameters);
    bool invokeHide(KelParameterList& parameters);

    void sendInitializationStatus(KelProbeObject* object);

    // --- path views
    void createPathObject(KelProbeObject* object, KelTypedSeq* path, KelMetaObject* meta);
    void resolveObjectAndMetaDataForPathView(KelTypedSeq* path, KelProbeObject*& object, KelMetaObject*& meta,
                                             const KelAtom& fallbackClass, const KelAtom& memberName);

    // What an indirect object refers to; any other object itself.
    static KelProbeObject* resolveProbeObject(KelProbeObject* object);

    long getRemoteId() const { return fRemoteId; }
    void setRemoteId(long id) { fRemoteId = id; }
    long getMemberIndex() const { return fMemberIndex; }
    void setMemberIndex(long index) { fMemberIndex = index; }
    long getObjectVersion() const { return fObjectVersion; }
    void setObjectVersion(long version) { fObjectVersion = version; }
    KelProxyObjectPath* getPath() const { return fPath; }
    void setParent(KelRemoteView* parent) { fParent = parent; }
    KelProbeObject* getServerObject() const { return fServerObject; }

    // The dialog whose tree is being built; a node without parent answers it.
    static KelRemoteDialog* fCurrentDialog;

    // What the mappers below the remote layer ask of a view that is a
    // remote control: the table it was made from and the dialog it is shown
    // in. Both answer null for any other view; the remote layer fills them.
    static KelHookSlot<KelTable* (*)(KelRemoteView*)> fControlProperties;
    static KelHookSlot<KelDialog* (*)(KelRemoteView*)> fControlDialog;

protected:
    KelRemoteView* fParent { nullptr };
    long fRemoteId { -1 };
    long fMemberIndex { -1 };
    KelProbeObject* fServerObject { nullptr };
    KelProxyObjectPath* fPath { nullptr };
    KelProbeObject* fProbedObject { nullptr };
    long fProbeId { -1 };
    KelRef<KelProbeObject> fReferencedObject;
    KelRef<KelProbeObject> fPreviousReference;
    bool fDisableSent { false };
    bool fHideSent { false };
    bool fDisabled { false };
    bool fHidden { false };
    KelRef<KelMapElement> fDisableMapper;
    KelRef<KelMapElement> fHideMapper;
    KelRef<KelProbeObject> fConditionObject;
    long fObjectVersion { 1 };

private:
    // The shared rule of invokeDisable and invokeHide.
    bool invokeState(KelParameterList& parameters, bool& sent, bool& last, const char* function);
    void releaseConditionMapper(KelRef<KelMapElement>& mapper);
};
