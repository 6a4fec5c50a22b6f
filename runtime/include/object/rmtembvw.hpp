// The inner nodes of a dialog's proxy tree. A KelRemoteEmbeddedView stands
// for a client view that shows a member of its parent's object with a view
// of that object's class, and is also the root of every dialog's tree; a
// KelRemoteVirtualView chooses its contents only when it switches objects,
// from the class of the object it then shows. Both build the proxies of
// their contents, bracket their initialisation for the client
// ("startViewInitialize" .. "endViewInitialize") and pass object switches on
// to their children.
#pragma once

#include <remoteview.hpp>
#include <typedarray.hpp>

class KelRemoteEmbeddedView : public KelRemoteView {
public:
    KelRemoteEmbeddedView(KelRemoteDialog* dialog, bool topLevel);
    KelRemoteEmbeddedView(const KelRemoteEmbeddedView&) = delete;
    // Copies the view part only.
    KelRemoteEmbeddedView& operator=(const KelRemoteEmbeddedView& other);
    ~KelRemoteEmbeddedView() override;

    KelProbeObject* getMemberFromIndex(long index) override;
    void clearTreeContent() override;
    KelRemoteDialog* getDialog() override { return fDialog; }
    int getChannelNumber() override;
    bool isEmbeddedView() override { return true; }
    void switchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                      long version) override;
    void processEmbeddedView(KelProbeObject* object, KelTable* viewTable, const KelAtom& dataType,
                             const KelAtom& embeddedTypeName, const KelAtom& interactorName,
                             const KelAtom& fieldName, bool isVirtual) override;
    void createRemoteControl(KelProbeObject* object, KelTable* viewTable, const KelAtom& dataType,
                             const KelAtom& fieldName, const KelAtom& interactorName,
                             const KelAtom& embeddedTypeName, KelMetaObject* meta) override;
    virtual void createRemoteEmbeddedView(KelProbeObject* probe, KelProbeObject* object, KelMetaObject* meta,
                                          KelTable* viewTable, const KelAtom& interactorName,
                                          const KelAtom& dataType, long index, const KelAtom& fieldName);

    void resolveIndexAndMetaData(KelProbeObject*& object, KelMetaObject*& meta, KelProbeObject*& probe,
                                 long& index, const KelAtom& embeddedDataType, const KelAtom& fieldName);
    void embeddedViewSwitchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                                  long version);
    void checkInitializationCompleteness();
    void embeddedDialogCompleted();

    long childCount() { return fChildren.length(); }
    KelRemoteView* childAt(long index);
    long getEmbeddedWaitCount() const { return fEmbeddedWaitCount; }
    bool isTopLevel() const { return fTopLevel; }

protected:
    // Sends a call of the client view with no arguments.
    void sendBracket(const char* function);

    KelArray<KelRemoteView> fChildren;
    KelRemoteDialog* fDialog;
    bool fTopLevel;
    long fEmbeddedWaitCount { 0 };
};

class KelRemoteVirtualView : public KelRemoteEmbeddedView {
public:
    explicit KelRemoteVirtualView(KelRemoteDialog* dialog);
    ~KelRemoteVirtualView() override;

    void switchObject(KelProbeObject* object, bool viaPath, KelObject* parent, bool parentSwitched,
                      long version) override;
    void createRemoteEmbeddedView(KelProbeObject* probe, KelProbeObject* object, KelMetaObject* meta,
                                  KelTable* viewTable, const KelAtom& interactorName, const KelAtom& dataType,
                                  long index, const KelAtom& fieldName) override;
    void removeVirtualViewSubtree();

    void setViewName(const KelAtom& name) { fViewName = name; }
    const KelAtom& getViewName() const { return fViewName; }
    void setClassName(const KelAtom& name) { fClassName = name; }
    const KelAtom& getClassName() const { return fClassName; }

private:
    KelAtom fViewName;
    KelAtom fClassName;
};
