// Run-time meta-objects over real class tables: two framework libraries,
// loaded by path, whose resource forks hold their base tables and class
// tables. Classes are created by name, described lazily from their tables,
// numbered across inheritance, merged and unloaded.
#include "kelclass.hpp"
#include "classes/redirect.hpp"
#include "table.hpp"

#include <gtest/gtest.h>
#include <platform/user.hpp>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Owns one dlopen handle. Copying is disabled because two owners would each close it. The path is
// kept so that the library can still be asked about after unloading.
class FixtureLibrary {
public:
    // RTLD_NOW resolves function symbols at once, so a missing one fails here and leaves a null
    // handle instead of failing in the middle of a test. RTLD_LOCAL keeps the library's symbols
    // from being used to resolve libraries loaded later.
    explicit FixtureLibrary(const char* path) : fPath(path), fHandle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) { }
    ~FixtureLibrary() { unload(); }
    FixtureLibrary(const FixtureLibrary&) = delete;
    FixtureLibrary& operator=(const FixtureLibrary&) = delete;

    bool loaded() const { return fHandle != nullptr; }
    // F must match the real signature, as nothing checks the cast. An unknown name gives null, so
    // callers test the result before calling it.
    template <class F>
    F function(const char* name) const
    {
        return reinterpret_cast<F>(dlsym(fHandle, name));
    }
    // May be called more than once: the handle is cleared after closing, so the destructor does
    // nothing when a test has unloaded the library itself.
    void unload()
    {
        if (fHandle)
            dlclose(fHandle);
        fHandle = nullptr;
    }
    // Whether the system still has it mapped.
    bool stillMapped() const
    {
        // RTLD_NOLOAD returns a handle only if the library is already resident, but that handle
        // counts as a reference. It has to be closed again, or the question itself would keep the
        // library mapped.
        void* again = dlopen(fPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (again)
            dlclose(again);
        return again != nullptr;
    }

private:
    std::string fPath;
    void* fHandle;
};

// Gives null for a name that no longer has a class, as the clash test expects of MetaFixOther once
// its library has gone.
KelMetaObject* lookUp(const char* name)
{
    return KelMetaObject::getMetaObject(KelAtom(name), true);
}

// Null means either that the name has no meta-object or that it has one of another kind, such as a
// redirect.
KelRTMetaObject* runTime(const char* name)
{
    return dynamic_cast<KelRTMetaObject*>(lookUp(name));
}

// Keeps the index order, so a test can check where merged views were placed and not only that they
// are there.
std::vector<std::string> connectionNames(KelMetaObject* meta)
{
    std::vector<std::string> names;
    for (long i = 0; i < meta->getConnectionCount(); ++i)
        names.push_back(meta->getConnectionName(i).str());
    return names;
}

// GoogleTest builds a new fixture for each test, so the library is opened before the body and
// closed after it. Locals of the body, including objects made from the library's classes and a
// second library, are destroyed while this one is still open.
class MetaFixture : public ::testing::Test {
protected:
    FixtureLibrary fLibrary { CORE_METAFIX_PATH };
};

TEST_F(MetaFixture, CreatesItsClassesByNameAndForgetsThemWhenUnloaded)
{
    ASSERT_TRUE(fLibrary.loaded());
    std::unique_ptr<KelProbeObject> made(KelMetaObject::createFromName(KelAtom("MetaFixDerived"), nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClassName(), KelAtom("MetaFixDerived"));
    std::unique_ptr<KelProbeObject> copied(made->copy());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->kelGetMetaObject(), made->kelGetMetaObject());
    // Both objects must go before the unload below, because the code that destroys them lives in
    // the library.
    made.reset();
    copied.reset();

    // Names that reach the library's classes through templates.
    ASSERT_EQ(lookUp("KelEnumT<MetaFixBase>"), lookUp("MetaFixBase"));
    // The two template spellings differ: KelEnumT<MetaFixBase> yields the very meta-object of
    // MetaFixBase, while MetaFixBase<Thing> gets a redirect of its own. Looking both up now gives
    // the unload something to forget.
    ASSERT_NE(dynamic_cast<KelRedirectMetaObject*>(lookUp("MetaFixBase<Thing>")), nullptr);

    fLibrary.unload();
    // If something still held the library, its unload code would not have run and the checks below
    // would prove nothing.
    ASSERT_FALSE(fLibrary.stillMapped());
    for (const char* name : { "MetaFixBase", "MetaFixDerived", "KelEnumT<MetaFixBase>", "MetaFixBase<Thing>" }) {
        SCOPED_TRACE(name);
        // Anything left on a name could lead a later lookup into memory that is no longer mapped.
        EXPECT_EQ(KelAtom(name).getCompanionData(), nullptr);
    }
    EXPECT_EQ(KelMetaObject::createFromName(KelAtom("MetaFixDerived"), nullptr), nullptr);
}

TEST_F(MetaFixture, ReadsEachClassTableOnceByNameOrElseByNumber)
{
    KelRTMetaObject* base = runTime("MetaFixBase");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->moduleName(), std::string("METAFIX"));
    KelTable* table = base->getClassTable();
    EXPECT_EQ(KelAtom(table->getIfExists(KelAtom("Name"))), KelAtom("MetaFixBase"));
    EXPECT_EQ(base->getClassIndex(), 0);
    // The same pointer comes back, so the table was kept from the first call and not read again.
    EXPECT_EQ(base->getClassTable(), table);

    // Stored only under its number in the fork: index 2 of the types list.
    KelRTMetaObject* numbered = runTime("MetaFixNumbered");
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->getClassIndex(), 2);
    // Index 0 belongs to the inherited "this", so a first field of the class's own is number 1.
    EXPECT_EQ(numbered->getFieldIndex(KelAtom("fN")), 1);
    EXPECT_EQ(KelAtom(numbered->getClassTable()->getIfExists(KelAtom("Name"))), KelAtom("MetaFixNumbered"));
}

TEST_F(MetaFixture, AClassItsModuleDoesNotListThrowsWithItsNames)
{
    // The lookup succeeds because the class is registered. The failure appears only when something
    // needs its table, here the superclass name.
    KelRTMetaObject* unlisted = runTime("MetaFixUnlisted");
    ASSERT_NE(unlisted, nullptr);
    // The exception is thrown as a pointer, which is kept so that the checks can run after the
    // handler.
    KelClassNotInMainTableException* caught = nullptr;
    try {
        unlisted->getSuperClassName();
    } catch (KelClassNotInMainTableException* exception) {
        caught = exception;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->metaObject(), unlisted);
    char text[256];
    ASSERT_TRUE(caught->GetErrorMessage(text, sizeof text));
    char expected[256];
    // The cast keeps only the low 32 bits of the instance address, to fit %x. On a 64-bit platform
    // the expected text therefore shows a shortened address.
    std::snprintf(expected, sizeof expected, "Class \"MetaFixUnlisted\" not found in module \"METAFIX\" instance \"0x%x\"",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(unlisted->instance())));
    EXPECT_STREQ(text, expected);
    // A short buffer gets the start of the text, terminated.
    char shortText[8];
    ASSERT_TRUE(caught->GetErrorMessage(shortText, sizeof shortText));
    // Eight bytes hold the seven characters up to the opening quote and the terminator. A cut text
    // still counts as success.
    EXPECT_STREQ(shortText, "Class \"");
}

TEST_F(MetaFixture, MemberIndexesRunThroughTheInheritanceChain)
{
    KelMetaObject* root = lookUp("KelProbeObject");
    KelMetaObject* base = lookUp("MetaFixBase");
    KelMetaObject* derived = lookUp("MetaFixDerived");
    ASSERT_TRUE(root && base && derived);
    EXPECT_TRUE(derived->isA(KelAtom("MetaFixBase")));
    EXPECT_TRUE(derived->inheritsFrom(KelAtom("KelProbeObject")));
    EXPECT_FALSE(derived->isA(KelAtom("MetaFixWide")));
    EXPECT_FALSE(base->inheritsFrom(KelAtom("MetaFixDerived")));

    // A base index is the number of the first member a class adds itself, and a count includes the
    // inherited ones. A class's base index thus equals its superclass's count: MetaFixBase owns
    // fields 1 and 2 and counts 3, so MetaFixDerived starts at 3, owns 3 to 6 and counts 7.
    struct Counts {
        KelMetaObject* meta;
        long fieldBase, fields, functionBase, functions, connectionBase, connections;
    };
    for (const Counts& c : { Counts { root, 0, 1, 0, 0, 0, 0 }, Counts { base, 1, 3, 0, 1, 0, 1 },
                             Counts { derived, 3, 7, 1, 3, 1, 2 } }) {
        SCOPED_TRACE(c.meta->className().str());
        EXPECT_EQ(c.meta->getFieldBaseIndex(), c.fieldBase);
        EXPECT_EQ(c.meta->getFieldCount(), c.fields);
        EXPECT_EQ(c.meta->getFunctionBaseIndex(), c.functionBase);
        EXPECT_EQ(c.meta->getFunctionCount(), c.functions);
        EXPECT_EQ(c.meta->getConnectionBaseIndex(), c.connectionBase);
        EXPECT_EQ(c.meta->getConnectionCount(), c.connections);
        // "this" is field 0 in every class of the chain and is defined by the root, which is why
        // the root has one field but no functions.
        EXPECT_EQ(c.meta->getFieldIndex(KelAtom("this")), 0);
        EXPECT_EQ(c.meta->getFieldName(0), KelAtom("this"));
        EXPECT_EQ(c.meta->getDefiningClassFromFieldIndex(0), KelAtom("KelProbeObject"));
    }

    // An index of -1 means that the class has no such field or function. Each name is a field, a
    // function or neither.
    struct Member {
        const char* name;
        long field, function;
        const char* definedBy;
    };
    for (const Member& m : { Member { "fA", 1, -1, "MetaFixBase" }, Member { "fB", 2, -1, "MetaFixBase" },
                             Member { "fC", 3, -1, "MetaFixDerived" }, Member { "fRefs", 6, -1, "MetaFixDerived" },
                             Member { "run", -1, 0, "MetaFixBase" }, Member { "go", -1, 2, "MetaFixDerived" },
                             Member { "missing", -1, -1, "" } }) {
        SCOPED_TRACE(m.name);
        KelAtom name(m.name);
        EXPECT_EQ(derived->getFieldIndex(name), m.field);
        EXPECT_EQ(derived->getFunctionIndex(name), m.function);
        KelMetaObject::MetaType kind;
        // Fields and functions are numbered separately, so the index alone is ambiguous: 2 is both
        // field fB and function go. The kind, filled in by the call, tells them apart.
        long index = derived->getIndexFromMemberName(name, kind);
        EXPECT_EQ(index, m.field >= 0 ? m.field : m.function);
        EXPECT_EQ(kind, m.field >= 0 ? KelMetaObject::kelMetaField
                        : m.function >= 0 ? KelMetaObject::kelMetaFunction
                                          : KelMetaObject::kelMetaNone);
        if (m.field >= 0) {
            EXPECT_EQ(derived->getFieldName(m.field), name);
            EXPECT_EQ(derived->getDefiningClassFromFieldName(name), KelAtom(m.definedBy));
        }
        if (m.function >= 0) {
            EXPECT_EQ(derived->getFunctionName(m.function), name);
            EXPECT_EQ(derived->getDefiningClassFromFunctionName(name), KelAtom(m.definedBy));
        }
    }
    // An index past the end is answered in two ways: the defining class falls back to the class
    // that was asked, while the name is nil. Only the name reveals that the field doesn't exist.
    EXPECT_EQ(derived->getDefiningClassFromFieldIndex(100), KelAtom("MetaFixDerived"));
    EXPECT_EQ(derived->getFieldName(100), KEL_NIL_ATOM);
    // "this" is the root's own field, but an inherited one for the classes below it.
    EXPECT_FALSE(root->fieldIsInherited(0));
    EXPECT_TRUE(derived->fieldIsInherited(0));
    // The second argument decides whether inherited fields count; fA comes from MetaFixBase.
    EXPECT_TRUE(derived->fieldExists(KelAtom("fA"), true));
    EXPECT_FALSE(derived->fieldExists(KelAtom("fA"), false));
    EXPECT_EQ(derived->getControlIndex(KelAtom("Name")), 1);
    // The view is found only if the dialog type matches and, since it belongs to MetaFixBase, only
    // if inherited views are searched. Changing either argument gives -1.
    EXPECT_EQ(derived->getComposedViewIndex(KelAtom("MFC Edit"), kelMFCDialogType, true), 0);
    EXPECT_EQ(derived->getComposedViewIndex(KelAtom("MFC Edit"), kelJavaDialogType, true), -1);
    EXPECT_EQ(derived->getComposedViewIndex(KelAtom("MFC Edit"), kelMFCDialogType, false), -1);

    // The code tables learn where each class's own members begin.
    auto baseFields = fLibrary.function<void* (*)()>("metaFixBaseFields");
    auto derivedFields = fLibrary.function<void* (*)()>("metaFixDerivedFields");
    ASSERT_TRUE(baseFields && derivedFields);
    EXPECT_EQ(derived->getFields(), derivedFields());
    // These are the field base indexes checked above, 3 and 1, now stored in the library's own
    // code tables. The tables are also chained from derived to base.
    EXPECT_EQ(kelCodeTableRecord(derivedFields())->fFirstIndex, 3);
    EXPECT_EQ(kelCodeTableRecord(baseFields())->fFirstIndex, 1);
    EXPECT_EQ(kelCodeTableSuper(derivedFields()), baseFields());
}

TEST_F(MetaFixture, FieldsAnswerTheirTypesAttributesAndProperties)
{
    KelRTMetaObject* derived = runTime("MetaFixDerived");
    ASSERT_NE(derived, nullptr);
    // The type name is the one written in the table, even if no such class exists, as with fC.
    // "this" has the type of the class that was asked, not of the root that defines it.
    struct Case {
        const char* field;
        const char* typeName;
    };
    for (const Case& c : { Case { "this", "MetaFixDerived" }, Case { "fB", "MetaFixBase" },
                           Case { "fItems", "KelPrimitiveArray<int>" }, Case { "fRefs", "KelArrayRef<MetaFixBase>" },
                           Case { "fC", "NoSuchType" } }) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(derived->getFieldTypeName(derived->getFieldIndex(KelAtom(c.field))), KelAtom(c.typeName));
    }
    EXPECT_EQ(derived->getFieldElementTypeName(derived->getFieldIndex(KelAtom("fItems"))), KelAtom("int"));
    KelTable* self = derived->getFieldTable(0);
    // Field 0 has no table of its own: it is described by the class table itself.
    EXPECT_EQ(self, derived->getClassTable());
    EXPECT_TRUE(static_cast<bool>(self->getIfExists(KelAtom("pointer"))));
    // Field 2 is fB and field 1 is fA, both inherited, so the answer has to come from the
    // superclass's table.
    EXPECT_FALSE(derived->fieldIsInline(2));
    EXPECT_TRUE(derived->fieldIsInline(1));

    KelRTMetaObject* base = runTime("MetaFixBase");
    EXPECT_EQ(base->getClassId(), 42);
    EXPECT_TRUE(base->getPersistent());
    // Persistence isn't taken over from the superclass: MetaFixBase answers true and its derived
    // class false.
    EXPECT_FALSE(derived->getPersistent());
    EXPECT_EQ(derived->getSuperClassName(), KelAtom("MetaFixBase"));

    // A property equal to its default is removed rather than stored.
    KelAtom property("Pretty Name");
    long fD = derived->getFieldIndex(KelAtom("fD"));
    // Makes sure that fD has a property list before a property is set in it.
    derived->getFieldTable(fD)->getOrCreate(KelAtom("Property List"));
    // The third argument is the new value and the fourth the default. "Dee" differs from nil and
    // is stored; the second call passes nil for both, so the entry is removed.
    derived->setFieldPropertyByIndex(fD, property, KelData(KelAtom("Dee")), KelData(KEL_NIL_ATOM));
    EXPECT_EQ(KelAtom(derived->getFieldPropertyByIndex(fD, property, KelData(KEL_NIL_ATOM))), KelAtom("Dee"));
    derived->setFieldPropertyByIndex(fD, property, KelData(KEL_NIL_ATOM), KelData(KEL_NIL_ATOM));
    EXPECT_FALSE(derived->getFieldPropertyList(fD)->entryExists(property));
    EXPECT_EQ(derived->getBindingFile(), 0);
}

TEST_F(MetaFixture, FieldListsSkipFieldsWhoseTypeIsUnknown)
{
    // Asks for the fields of MetaFixDerived that can serve as a MetaFixBase, with fD as the
    // current choice. "this" qualifies because the class derives from MetaFixBase, while fC is
    // left out because its type can't be found.
    std::unique_ptr<KelTypedSeq> list(
        kelGetFieldListFromType(KelAtom("MetaFixDerived"), KelAtom("MetaFixBase"), KelAtom("fD"), nullptr));
    std::vector<std::string> names;
    for (long i = 0; i < list->getLength(); ++i)
        names.push_back(KelAtom(list->get(i)).str());
    EXPECT_EQ(names, (std::vector<std::string> { "this", "fB", "fD" }));
    // The position of fD in the resulting list, counted from 0, not its field index in the class.
    EXPECT_EQ(list->selected(), 2);
}

TEST_F(MetaFixture, JavaPackageComesFromTheLibrarysProjectDescriptor)
{
    EXPECT_EQ(kelGetJavaPackageName(lookUp("MetaFixBase")), KelAtom("metafix.java"));
    // A null meta-object is accepted and gives the nil atom. The cast gives the null its pointer
    // type.
    EXPECT_EQ(kelGetJavaPackageName(static_cast<KelMetaObject*>(nullptr)), KEL_NIL_ATOM);
}

TEST_F(MetaFixture, ASecondLibraryRegisteringAClassWithContentsClashesOnce)
{
    // Drops boxes recorded earlier, so the count below covers only the loading of the second
    // library.
    twResetMessageBoxes();
    FixtureLibrary second(CORE_METAFIX2_PATH);
    ASSERT_TRUE(second.loaded());
    auto boxes = twLastMessageBoxes();
    // One box, although the second library registers MetaFixBase again too: that registration is
    // empty and is merged without a message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "MetaObject Clash");
    EXPECT_EQ(boxes[0].text, "Runtime MetaObject for class 'MetaFixDerived' already exists.\n"
                             "The second MetaObject will be ignored.\n");
    EXPECT_EQ(lookUp("MetaFixDerived")->moduleName(), std::string("METAFIX"));
    EXPECT_EQ(lookUp("MetaFixBase")->moduleName(), std::string("METAFIX"));

    // Unloading must remove only what this library contributed. MetaFixOther goes, while
    // MetaFixDerived still belongs to the first library and stays.
    second.unload();
    EXPECT_EQ(lookUp("MetaFixOther"), nullptr);
    EXPECT_NE(lookUp("MetaFixDerived"), nullptr);
}

TEST_F(MetaFixture, AnEmptySecondRegistrationMergesItsViewsAtTheNextBaseTableRead)
{
    FixtureLibrary second(CORE_METAFIX2_PATH);
    ASSERT_TRUE(second.loaded());
    KelMetaObject* base = lookUp("MetaFixBase");

    // Reading the second library's base table runs the queued merge.
    KelRTMetaObject* other = runTime("MetaFixOther");
    ASSERT_NE(other, nullptr);
    // Called for its side effect: it reads the second library's base table. Without it the views
    // registered for MetaFixBase would still be waiting in the queue.
    other->getClassTable();
    // The view already present keeps index 0 and the merged ones follow it, so existing view
    // numbers stay valid.
    EXPECT_EQ(connectionNames(base), (std::vector<std::string> { "MFC Edit", "B", "A" }));
    // A merged view brings its control table along, so its entries can be read through the first
    // library's meta-object.
    KelTable* moved = base->getControlTableFromName(KelAtom("A"));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(KelAtom(moved->getIfExists(KelAtom("Constructor"))), KelAtom("KelButtonView"));

    // Nothing is merged twice.
    kelMergeMOElements();
    EXPECT_EQ(connectionNames(base).size(), 3u);
}

} // namespace

// Objects of two classes asked their names on two threads at once: each
// thread reads its own object's name every time, never the other's.
TEST_F(MetaFixture, ClassNamesAskedOnTwoThreadsAtOnceStayEachObjectsOwn)
{
    ASSERT_TRUE(fLibrary.loaded());
    std::unique_ptr<KelProbeObject> base(KelMetaObject::createFromName(KelAtom("MetaFixBase"), nullptr));
    std::unique_ptr<KelProbeObject> derived(KelMetaObject::createFromName(KelAtom("MetaFixDerived"), nullptr));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(derived, nullptr);
    // Both threads may add to the count, hence the atomic. Mismatches are counted and checked once
    // at the end instead of being asserted up to 200000 times per thread.
    std::atomic<long> wrong { 0 };
    auto ask = [&wrong](const KelProbeObject& object, const KelAtom expected) {
        for (int i = 0; i < 200000; ++i)
            if (object.getClassName() != expected)
                ++wrong;
    };
    // std::thread copies its arguments, so std::cref is needed to pass the object itself. The
    // expected atom is copied, which gives each thread its own.
    std::thread first(ask, std::cref(*base), KelAtom("MetaFixBase"));
    std::thread second(ask, std::cref(*derived), KelAtom("MetaFixDerived"));
    // Both threads must end before the count is read and before the objects they use are
    // destroyed. A std::thread destroyed while still joinable would end the program.
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
}
