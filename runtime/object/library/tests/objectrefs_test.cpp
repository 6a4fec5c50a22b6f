// The object library's classes as a whole: each is registered under the
// library's module and creatable by name, and each has its reference handle
// compiled into the library, whose empty form answers for its class. Beside
// them, the order in which a handle re-points: its listeners see the new
// target while the old one still lives.
#include "tests/objecttesting.hpp"
#include "library/objectclasses.hpp"

#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <objectrefs.hpp>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The flavour of the library these tests are linked to.
constexpr const char* kLibraryName = TW_OBJECT_LIBRARY_NAME ".so";

struct ClassCase {
    std::string name;
    KelMetaObject* emptyHandleMeta;
    bool handleIsNull;
    int handleValueType;
};

template <class C>
ClassCase caseOf(const char* name)
{
    KelRef<C> empty;
    KelData value;
    empty.getKelData(value);
    return { name, empty.kelGetMetaObject(), empty.isNull() && static_cast<C*>(empty) == nullptr,
             static_cast<int>(value.getType()) };
}

std::vector<ClassCase> allClasses()
{
    std::vector<ClassCase> cases;
#define KEL_CASE(C) cases.push_back(caseOf<C>(#C));
    KEL_OBJECT_REF_CLASSES(KEL_CASE)
#undef KEL_CASE
    return cases;
}

// The classes that declare no meta-object of their own: their handles answer
// for the nearest base that does.
const char* registeredBaseOf(const std::string& name)
{
    if (name == "KelLocalClient" || name == "KelRemoteClient")
        return "KelClient";
    if (name == "KelRegistryTable")
        return "KelObject";
    if (name == "KelRemoteDialog")
        return "KelDialog";
    return nullptr;
}

// The display name of a handle's class ("KelEnumT<KelDialogReason>" is
// registered as "KelDialogReason").
std::string registeredName(const std::string& name)
{
    const std::string enumPrefix = "KelEnumT<";
    if (name.compare(0, enumPrefix.size(), enumPrefix) == 0)
        return name.substr(enumPrefix.size(), name.size() - enumPrefix.size() - 1);
    return name;
}

std::string lengthName(const std::string& name) { return std::to_string(name.size()) + name; }

// The handle's table of virtual operations, as the library exports it.
std::string handleTableSymbol(const std::string& name)
{
    const std::string enumPrefix = "KelEnumT<";
    std::string argument = name.compare(0, enumPrefix.size(), enumPrefix) == 0
        ? "8KelEnumTI" + lengthName(registeredName(name)) + "E"
        : lengthName(name);
    return "_ZTV6KelRefI" + argument + "E";
}

// Created objects go as their kind wants: an object of the object layer with
// its last handle, an enumerated value (which counts nothing) by delete.
void dispose(KelProbeObject* created)
{
    if (auto* object = dynamic_cast<KelObject*>(created)) {
        KelRef<KelObject> last(object);
        return;
    }
    delete created;
}

} // namespace

TEST(ObjectLibraryClasses, EachIsRegisteredCreatableByNameAndHasItsHandle)
{
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    for (const ClassCase& c : allClasses()) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(dlsym(library, handleTableSymbol(c.name).c_str()), nullptr) << "the handle is exported";
        EXPECT_TRUE(c.handleIsNull);
        EXPECT_EQ(c.handleValueType, 34) << "an empty handle's value holds no object";

        const char* base = registeredBaseOf(c.name);
        const KelAtom name(base ? base : registeredName(c.name).c_str());
        KelMetaObject* meta = KelMetaObject::getMetaObject(name, true);
        EXPECT_NE(meta, nullptr);
        if (!meta)
            continue;
        EXPECT_EQ(c.emptyHandleMeta, meta) << "an empty handle answers for its class";
        if (base) {
            EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom(c.name.c_str()), true), nullptr);
            continue;
        }
        EXPECT_EQ(std::string(meta->moduleName()), kelObjectModuleName);
        KelProbeObject* created = KelMetaObject::createFromName(name, nullptr);
        EXPECT_NE(created, nullptr) << "creatable by name";
        if (!created)
            continue;
        // A hosted control answers the meta-object its host gives it, none
        // until then.
        if (c.name != "KelComObject") {
            EXPECT_EQ(created->kelGetMetaObject(), meta);
        }
        dispose(created);
    }
    dlclose(library);
}

namespace {

// An object that logs its own end.
class Logged : public KelObject {
public:
    explicit Logged(std::vector<std::string>& log) : fLog(&log) { }
    ~Logged() override { fLog->push_back("released"); }

private:
    std::vector<std::string>* fLog;
};

} // namespace

TEST(ObjectLibraryHandles, ListenersSeeTheNewTargetBeforeTheOldIsReleased)
{
    std::vector<std::string> log;
    auto* next = new Logged(log);
    KelRef<KelObject> keepNext(next);
    KelRef<KelObject> handle(new Logged(log));
    objecttesting::Listener listener("heard", log);
    listener.fAction = [&] { EXPECT_EQ(static_cast<KelObject*>(handle), next) << "the new target is in place"; };
    listener.listenTo(handle);

    handle = next;
    EXPECT_EQ(log, (std::vector<std::string> { "heard", "released" }));
    EXPECT_EQ(next->getRefCount(), 2);

    // The same target again: nothing counted, the listeners told again.
    handle = next;
    KelRef<KelObject>& same = handle;
    handle = same;
    EXPECT_EQ(next->getRefCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string> { "heard", "released", "heard", "heard" }));

    // Emptying the last handle: told first, then the target goes.
    keepNext = nullptr;
    listener.fAction = nullptr;
    handle = nullptr;
    EXPECT_EQ(log, (std::vector<std::string> { "heard", "released", "heard", "heard", "heard", "released" }));
    listener.forget();
}

TEST(ObjectLibraryHandles, ValueFormFollowsTheTarget)
{
    KelRef<KelObject> handle;
    auto* object = new KelObject();
    KelData value { static_cast<KelProbeObject*>(object) };
    handle.setKelData(value);
    EXPECT_EQ(static_cast<KelObject*>(handle), object);
    KelData read;
    handle.getKelData(read);
    EXPECT_EQ(static_cast<int>(read.getType()), 33);
    EXPECT_EQ(static_cast<KelProbeObject*>(read), object);

    KelData none;
    none.setType(kelProbeObjectType);
    handle.setKelData(none);
    EXPECT_TRUE(handle.isNull()) << "a value without an object empties the handle";
}
