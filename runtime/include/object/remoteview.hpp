// KelRemoteView as the proxy paths reach it: the application-side view of a
// thin client's view, told when a reference along the path of the member it
// shows is re-pointed, so that it resolves the path again. This is the small
// stand-in that proxy paths need until the remote views are built: it is
// told, and does nothing with it.
#pragma once

#include <object.hpp>

class KelProxyObjectPath;

class KelRemoteView : public KelObject {
public:
    KelRemoteView() = default;
    KelRemoteView(const KelRemoteView& other) : KelObject(other) { }
    ~KelRemoteView() override;

    virtual void subMemberChanged(KelProxyObjectPath* path, KelProbeObject* object);
    // What the remote client asks of a view as it sends or checks a message:
    // the object version the client must quote, and the two message
    // counters of the view's concurrency control. The stand-in has a version
    // and counts nothing.
    virtual long getObjectVersion() { return fObjectVersion; }
    virtual long outgoingMessage(const KelAtom&, const KelData&) { return -1; }
    virtual long getClientMsgNum() { return -1; }

    long fObjectVersion { 0 };
};
