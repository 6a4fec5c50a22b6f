// Proxy objects and proxy paths. For a thin client, the application keeps a
// remote view for each of the client's views; one that shows a member of an
// object reached through references keeps the path as a KelProxyObjectPath,
// a probed path that knows its view, the object it starts from and that
// object's meta-object, and that tells the view when a reference along the
// path is re-pointed. KelProxyObject is a plain object class, registered so
// that it can be made by name.
#pragma once

#include <object.hpp>
#include <typeel.hpp>

class KelRemoteView;

class KelProxyObject : public KelObject {
public:
    KelProxyObject() = default;
    KelProxyObject(const KelProxyObject& other) : KelObject(other) { }
    ~KelProxyObject() override;
    KelProxyObject& operator=(const KelProxyObject& other);

    KEL_GET_SDO(KelProxyObject)
    KEL_SET_EQUALTO(KelProxyObject)
};

class KelProxyObjectPath : public KelProbedObjectPath {
public:
    // A path without a type element; none of the three is counted.
    KelProxyObjectPath(KelRemoteView* view, KelProbeObject* object, KelMetaObject* metaObject, PathType type);
    // The probed path's copy, and the three pointers.
    KelProxyObjectPath(const KelProxyObjectPath& other);
    KelProxyObjectPath& operator=(const KelProxyObjectPath& other);
    using KelProbedObjectPath::operator=;
    ~KelProxyObjectPath() override;

    const KelAtom& getClassName() const override;
    // For a re-pointed reference: without a type element every probe goes,
    // with one the element is rebuilt; the view is told either way.
    void subMemberChanged(KelProbeObject* reference) override;

    // The class of the object the path starts from; that of the meta-object
    // for a plain KelObject or without an object; nil without either.
    KelAtom getTopObjectClassName();

    KelRemoteView* getRemoteView() const { return fRemoteView; }
    KelProbeObject* getObject() const { return fObject; }
    KelMetaObject* getMetaObject() const { return fMetaObject; }

private:
    KelRemoteView* fRemoteView;
    KelProbeObject* fObject;
    KelMetaObject* fMetaObject;
};
