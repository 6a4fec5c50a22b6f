// The remote dialog: the tree of proxies built when the client attaches its
// view, the dialog's own messages, the object versions of its tree and the
// queue of virtual views built last.
#include <rmtdlg.hpp>

#include "remote/remotedebug.hpp"
#include "remote/remotekeys.hpp"

#include <arglist.hpp>
#include <metaobj.hpp>
#include <rmtclnt.hpp>
#include <rmtembvw.hpp>

using namespace kel::remote;

KelRemoteDialog::KelRemoteDialog(KelRef<KelObject> object, KelClient* client, KelDialogArg arg)
    : KelDialog(client, arg), fDataObject(object)
{
    if (arg.fModality >= kelApplicationModality && arg.fModality <= kelTopLevelModality)
        fModality = static_cast<KelModality>(arg.fModality);
}

KelRemoteDialog::KelRemoteDialog(const KelRemoteDialog& other) : KelDialog(other), fDataObject(other.fDataObject)
{
    KEL_ASSERT_MSG(false, "Copy constructor called on an KelRemoteDialog object");
}

KelRemoteDialog& KelRemoteDialog::operator=(const KelRemoteDialog& other)
{
    KEL_ASSERT_MSG(false, "Equals operator called on an KelRemoteDialog object");
    if (this == &other)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDialog::operator=(other);
    fDataObject = other.fDataObject;
    fRootView = other.fRootView;
    fShown = other.fShown;
    fEnabled = other.fEnabled;
    fModality = other.fModality;
    fWindowName = other.fWindowName;
    fVirtualViews = other.fVirtualViews;
    fVirtualViewObjects = other.fVirtualViewObjects;
    fObjectVersionId = 1;
    return *this;
}

KelRemoteDialog::~KelRemoteDialog()
{
    // The proxies give their ids back through this dialog's client.
    uprootTheTree();
    // A control made later outside a tree must not find a dialog that went.
    if (KelRemoteView::fCurrentDialog == this)
        KelRemoteView::fCurrentDialog = nullptr;
}

KelRemoteClient* KelRemoteDialog::remoteClient() const
{
    return dynamic_cast<KelRemoteClient*>(fParentClient);
}

long KelRemoteDialog::dialogHandle() const
{
    KelRemoteClient* client = remoteClient();
    return client ? client->handles().handleFor(const_cast<KelRemoteDialog*>(this)) : 0;
}

KelRemoteEmbeddedView* KelRemoteDialog::rootView() const
{
    return static_cast<KelRemoteEmbeddedView*>(static_cast<KelRemoteView*>(fRootView));
}

KelObject* KelRemoteDialog::getObject()
{
    return fDataObject;
}

KelString KelRemoteDialog::getWindowName()
{
    return KelString(fWindowName.str());
}

// ==== the tree

bool KelRemoteDialog::createProxyTree(KelAtom viewName)
{
    KelObject* object = fDataObject;
    KEL_ASSERT_MSG(object, "Object pointer is null when creating ProxyTree for a remote view");
    if (!object)
        return false;
    KelMetaObject* meta = object->kelGetMetaObject();
    KelTable* viewTable = meta ? meta->getComposedViewTableFromName(viewName, kelJavaDialogType, true) : nullptr;
    KelTable* descriptor = tableIn(viewTable, localDescriptorKey());
    KelTypedSeq* children = sequenceIn(descriptor, viewChildrenKey());
    if (!children) {
        KEL_REMOTE_DEBUG("View: %s not found during Remotes Tree creation", viewName.str());
        return false;
    }
    fWindowName = viewName;
    auto* root = new KelRemoteEmbeddedView(this, true);
    fRootView = root;
    initializationStarting(0);
    KelRemoteView::fCurrentDialog = this;
    root->createRemoteSubtree(object, children, true, KEL_NIL_ATOM, nullptr);
    return true;
}

void KelRemoteDialog::clearTreeContent()
{
    if (fRootView)
        fRootView->clearTreeContent();
}

void KelRemoteDialog::uprootTheTree()
{
    fRootView = nullptr;
    fVirtualViews.clear();
    fVirtualViewObjects.clear();
}

long KelRemoteDialog::assignProxyID(KelRemoteView* view)
{
    KelRemoteClient* client = remoteClient();
    return client ? client->assignProxyID(view) : -1;
}

void KelRemoteDialog::queueVirtualViewInitialization(KelRemoteView* view, KelProbeObject* object)
{
    fVirtualViews.push_back(view);
    fVirtualViewObjects.push_back(object);
}

void KelRemoteDialog::processVirtualViewsQueue()
{
    // A virtual view built here may queue others; they wait for the next
    // call.
    std::vector<KelRemoteView*> views;
    std::vector<KelProbeObject*> objects;
    views.swap(fVirtualViews);
    objects.swap(fVirtualViewObjects);
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i]->switchObjectProcessing(objects[i], false, fObjectVersionId, nullptr);
}

// ==== what the proxies send

void KelRemoteDialog::sendDataChanged(long id, const KelAtom& name, const KelData& value, int channel)
{
    if (KelRemoteClient* client = remoteClient())
        client->dataChanged(id, name, value, channel);
}

void KelRemoteDialog::sendFunctionInvoke(long id, KelAtom name, KelParameterList& params, int channel)
{
    if (KelRemoteClient* client = remoteClient())
        client->functionInvoke(id, name, params, channel);
}

void KelRemoteDialog::sendQueryResults(long id, const KelString& query, const KelTable& results, int channel)
{
    if (KelRemoteClient* client = remoteClient())
        client->queryResults(id, query, results, channel);
}

void KelRemoteDialog::initializationStarting(int channel)
{
    KelRemoteClient* client = remoteClient();
    if (client && client->startRPC(0, 115, dialogHandle(), channel))
        client->endRPC(channel);
}

void KelRemoteDialog::initializationComplete(int channel)
{
    if (KelRemoteClient* client = remoteClient())
        client->initializationComplete(dialogHandle(), channel);
}

// ==== the dialog's own messages

bool KelRemoteDialog::startDialogMessage(unsigned long payloadSize, unsigned short code)
{
    KelRemoteClient* client = remoteClient();
    return client && client->startRPC(payloadSize, code, dialogHandle(), 0);
}

bool KelRemoteDialog::state(KelInteractorState state, bool on)
{
    if (startDialogMessage(4, 106)) {
        remoteClient()->addInt16ToRPC(static_cast<short>(state), 0);
        remoteClient()->addInt16ToRPC(on ? 1 : 0, 0);
        remoteClient()->endRPC(0);
    }
    if (state == kelEnableState) {
        fEnabled = on;
        return on;
    }
    if (state == kelShowState) {
        fShown = on;
        return on;
    }
    return false;
}

void KelRemoteDialog::close(KelCloseType type)
{
    if (type == kelCloseAsShell)
        type = getCloseType();
    if (!startDialogMessage(2, 103))
        return;
    remoteClient()->addInt16ToRPC(static_cast<short>(type), 0);
    remoteClient()->endRPC(0);
}

void KelRemoteDialog::setCloseType(KelCloseType type)
{
    KelDialog::setCloseType(type);
    if (!startDialogMessage(2, 112))
        return;
    remoteClient()->addInt16ToRPC(static_cast<short>(type), 0);
    remoteClient()->endRPC(0);
}

void KelRemoteDialog::setModality(KelModality modality)
{
    fModality = modality;
    const KelData value(static_cast<long>(modality));
    KelRemoteClient* client = remoteClient();
    if (!client || !startDialogMessage(static_cast<unsigned long>(client->getDataSize(value)), 108))
        return;
    client->addDataToRPC(value, 0);
    client->endRPC(0);
}

void KelRemoteDialog::bringToTop(bool activate)
{
    if (!startDialogMessage(2, 104))
        return;
    remoteClient()->addInt16ToRPC(activate ? 1 : 0, 0);
    remoteClient()->endRPC(0);
}

void KelRemoteDialog::setFocus()
{
    if (startDialogMessage(0, 105))
        remoteClient()->endRPC(0);
}

void KelRemoteDialog::setTitle(const KelString& title)
{
    if (!startDialogMessage(static_cast<unsigned long>(2 + 2 * title.length()), 107))
        return;
    remoteClient()->addStringToRPC(title, 0);
    remoteClient()->endRPC(0);
}

void KelRemoteDialog::setBounds(const KelRect& bounds, bool move, bool size, bool)
{
    if (!startDialogMessage(18, 109))
        return;
    KelRemoteClient* client = remoteClient();
    client->addInt32ToRPC(bounds.left, 0);
    client->addInt32ToRPC(bounds.top, 0);
    client->addInt32ToRPC(bounds.right, 0);
    client->addInt32ToRPC(bounds.bottom, 0);
    client->addInt16ToRPC(static_cast<short>((move ? 256 : 0) + (size ? 1 : 0)), 0);
    client->endRPC(0);
}
