// The view entry: a class's view description opened for editing in a frame.
#include <viewobj.hpp>

#include <view.hpp>

#include "view/shellhooks.hpp"
#include <viewsregister.hpp>

#include <metaobj.hpp>
#include <table.hpp>

namespace {

const KelAtom kConstructor("Constructor");
const KelAtom kShellDescriptor("Shell Descriptor");
const KelAtom kLocalDescriptor("Local Descriptor");
const KelAtom kParentDescriptor("Parent Descriptor");

KelTable* tableEntry(KelTable& table, const KelAtom& key)
{
    if (!table.entryExists(key))
        return nullptr;
    KelData& value = table.get(key);
    return value.getType() == kelTableType ? static_cast<KelTable*>(value) : nullptr;
}

} // namespace

KelViewObj::KelViewObj(const KelAtom& viewName, const KelAtom& className, void* environment)
    : fClassName(className), fViewName(viewName), fEnvironment(environment)
{
}

KelViewObj::KelViewObj(const KelViewObj& other)
    : KelObject(other), fClassName(other.fClassName), fViewName(other.fViewName), fEnvironment(other.fEnvironment)
{
}

KelViewObj& KelViewObj::operator=(const KelViewObj& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fClassName = other.fClassName;
    fViewName = other.fViewName;
    fEnvironment = other.fEnvironment;
    return *this;
}

KelShell* KelViewObj::callEdit()
{
    if (fClassName == KEL_NIL_ATOM)
        return nullptr;
    KelMetaObject* meta = KelMetaObject::getMetaObject(fClassName, false);
    if (!meta)
        return nullptr;
    long index = meta->getComposedViewIndex(fViewName, kelMFCDialogType, false);
    if (index < 0)
        index = meta->getComposedViewIndex(fViewName, kelJavaDialogType, false);
    if (index < 0)
        return nullptr;
    KelTable* description = meta->getConnectionTable(index);
    if (!description)
        return nullptr;
    const KelAtom constructor(description->getOrDefault(kConstructor, KelData(KEL_NIL_ATOM)));
    KelTable* shellDescriptor = tableEntry(*description, kShellDescriptor);
    KelTable* localDescriptor = tableEntry(*description, kLocalDescriptor);
    KelTable* parentDescriptor = tableEntry(*description, kParentDescriptor);
    if (constructor == KEL_NIL_ATOM || !KelMetaObject::getMetaObject(constructor, false) || !shellDescriptor ||
        !localDescriptor || !parentDescriptor)
        return nullptr;

    KelProbeObject* created = KelMetaObject::createFromName(constructor, nullptr);
    auto* view = dynamic_cast<KelView*>(created);
    if (!view) {
        // Something that is no view is let go as it came.
        if (auto* object = dynamic_cast<KelObject*>(created)) {
            KelRef<KelObject> last(object);
        } else {
            delete created;
        }
        return nullptr;
    }
    KelShell* frame = kelMakeEditFrame(*view, fClassName, *shellDescriptor, *parentDescriptor, *localDescriptor);
    if (!frame) {
        KelRef<KelView> last(view);
        return nullptr;
    }
    setShell(frame);
    return frame;
}

KEL_GLUE_WITHOUT_MEMBERS(KelViewObj, KelObject, KEL_VIEWS)
