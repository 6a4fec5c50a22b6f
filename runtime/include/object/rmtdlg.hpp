// KelRemoteDialog: a dialog that a thin client shows, as the application
// sees it. Its remote client creates it; attaching the client's view builds
// its tree of proxies. Every message the proxies send passes through it, its
// own operations (state, title, bounds, modality, close) go to the client as
// messages, and it hands out the object versions of its tree and keeps the
// queue of virtual views built after the rest of the tree.
#pragma once

#include <dialog.hpp>
#include <kelref.hpp>
#include <remoteview.hpp>

#include <vector>

class KelRemoteClient;
class KelRemoteEmbeddedView;

class KelRemoteDialog : public KelDialog {
public:
    KelRemoteDialog(KelRef<KelObject> object, KelClient* client, KelDialogArg arg);
    KelRemoteDialog(const KelRemoteDialog& other);
    // Copies every field and starts the versions afresh.
    KelRemoteDialog& operator=(const KelRemoteDialog& other);
    ~KelRemoteDialog() override;

    bool isShown() override { return fShown; }
    bool isEnabled() override { return fEnabled; }
    void bringToTop(bool activate = true) override;
    void setFocus() override;
    void setTitle(const KelString& title) override;
    bool state(KelInteractorState state, bool on) override;
    void close(KelCloseType type) override;
    void setBounds(const KelRect& bounds, bool move, bool size, bool repaint) override;
    KelObject* getObject() override;
    KelString getWindowName() override;
    KelModality getModality() override { return fModality; }
    void setModality(KelModality modality) override;
    void setCloseType(KelCloseType type) override;

    // Builds the tree of the view named; false when the view, its local
    // descriptor or its children are missing (nothing is sent then).
    bool createProxyTree(KelAtom viewName);
    void clearTreeContent();
    void uprootTheTree();
    long assignProxyID(KelRemoteView* view);
    long nextObjectVersion() { return ++fObjectVersionId; }
    long getObjectVersionId() const { return fObjectVersionId; }
    void queueVirtualViewInitialization(KelRemoteView* view, KelProbeObject* object);
    void processVirtualViewsQueue();
    long queuedVirtualViews() const { return static_cast<long>(fVirtualViews.size()); }

    void sendDataChanged(long id, const KelAtom& name, const KelData& value, int channel);
    void sendFunctionInvoke(long id, KelAtom name, KelParameterList& params, int channel);
    void sendQueryResults(long id, const KelString& query, const KelTable& results, int channel);
    void initializationStarting(int channel);
    void initializationComplete(int channel);

    KelRemoteClient* remoteClient() const;
    // The number the client knows the dialog by: its handle in the client's
    // table, never its address.
    long dialogHandle() const;
    KelRemoteEmbeddedView* rootView() const;

private:
    // Starts a dialog message on channel 0; false when it cannot go out.
    bool startDialogMessage(unsigned long payloadSize, unsigned short code);

    KelRef<KelObject> fDataObject;
    KelRef<KelRemoteView> fRootView;
    bool fShown { true };
    bool fEnabled { true };
    // Until set, what the dialog's argument asked for.
    KelModality fModality { kelModalModality };
    KelAtom fWindowName;
    std::vector<KelRemoteView*> fVirtualViews;
    std::vector<KelProbeObject*> fVirtualViewObjects;
    long fObjectVersionId { 1 };
};
