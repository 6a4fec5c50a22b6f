// Proxy objects, proxy paths, and the proxy object's class glue.
#include <proxyobj.hpp>

#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <remoteview.hpp>

// --- KelProxyObject

KelProxyObject::~KelProxyObject()
{
    disconnect(true, true);
}

KelProxyObject& KelProxyObject::operator=(const KelProxyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// --- KelProxyObjectPath

KelProxyObjectPath::KelProxyObjectPath(KelRemoteView* view, KelProbeObject* object, KelMetaObject* metaObject,
                                       PathType type)
    : KelProbedObjectPath(nullptr, type), fRemoteView(view), fObject(object), fMetaObject(metaObject)
{
}

KelProxyObjectPath::KelProxyObjectPath(const KelProxyObjectPath& other)
    : KelProbedObjectPath(other), fRemoteView(other.fRemoteView), fObject(other.fObject),
      fMetaObject(other.fMetaObject)
{
}

KelProxyObjectPath& KelProxyObjectPath::operator=(const KelProxyObjectPath& other)
{
    if (&other == this)
        return *this;
    KelProbedObjectPath::operator=(other);
    fRemoteView = other.fRemoteView;
    fObject = other.fObject;
    fMetaObject = other.fMetaObject;
    return *this;
}

KelProxyObjectPath::~KelProxyObjectPath()
{
    removeSubFieldProbes();
}

const KelAtom& KelProxyObjectPath::getClassName() const
{
    static const KelAtom name("KelProxyObjectPath");
    return name;
}

void KelProxyObjectPath::subMemberChanged(KelProbeObject* reference)
{
    // A reference forwards its referent's changes too: only a re-pointed
    // one sends the view to resolve the path again.
    if (!reference || probeObjectFound(*reference))
        return;
    if (fTypeElement)
        KelProbedObjectPath::subMemberChanged(reference);
    else
        removeSubFieldProbes();
    if (fRemoteView)
        fRemoteView->subMemberChanged(this, fObject);
}

KelAtom KelProxyObjectPath::getTopObjectClassName()
{
    if (fObject) {
        const KelAtom className = fObject->getClassName();
        if (className != kelNameKelObject)
            return className;
    }
    return fMetaObject ? fMetaObject->className() : KEL_NIL_ATOM;
}

// ==== class glue: nothing published of its own

KEL_FNOFT_H(KelProxyObject)
KEL_FNOFT_T(KelProxyObject)
KEL_FNOFT_ET(KelProxyObject)
KEL_FNOPT_H(KelProxyObject, KelObject, 0)
KEL_FNOPT_T(KelProxyObject)
KEL_FIOFT_H(KelProxyObject)
KEL_FIOFT_T(KelProxyObject)
KEL_FIOFT_ET(KelProxyObject)
KEL_FIOPT_H(KelProxyObject, KelObject, 0)
KEL_FIOPT_T(KelProxyObject)

KEL_CTC(KelProxyObject, 0, KEL_OBJECT)
KEL_CREATE(KelProxyObject)
KEL_GET_MO(KelProxyObject)
