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
};
