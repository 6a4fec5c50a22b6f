// The core library's own resource fork: the committed script is what its
// generator writes, every class that the core registers is described by it
// with the superclass of its glue, class questions on core classes are
// answered from it, and a class table is read on the class's first use and
// then kept.
#include "kelapp.hpp"
#include "kelclass.hpp"
#include "table.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

namespace {

KelMetaObject* lookUp(const char* name)
{
    return KelMetaObject::getMetaObject(KelAtom(name), true);
}

void* coreModule()
{
    return lookUp("KelProbeObject")->instance();
}

std::string generatedScript()
{
    std::unique_ptr<FILE, int (*)(FILE*)> generator(popen(CORE_FORK_GEN_PATH, "r"), pclose);
    if (!generator)
        return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, generator.get())) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(pclose(generator.release()), 0) << "the generator failed";
    return text;
}

std::string fileText(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Setting TW_REGENERATE_GOLDEN=1 rewrites fork/corefork.rc (then review the
// diff and rebuild the core).
TEST(CoreFork, ScriptIsCurrent)
{
    std::string generated = generatedScript();
    ASSERT_FALSE(generated.empty());
    if (std::getenv("TW_REGENERATE_GOLDEN"))
        std::ofstream(CORE_FORK_SCRIPT, std::ios::binary) << generated;
    EXPECT_TRUE(generated == fileText(CORE_FORK_SCRIPT))
        << CORE_FORK_SCRIPT << " is not what its generator writes; rewrite it with TW_REGENERATE_GOLDEN=1";
}

// Walks the registry, so that a class added to the core without a class
// table is caught; the superclass in the fork must be the one that the
// class's glue links its code tables to.
TEST(CoreFork, DescribesEveryClassTheCoreRegisters)
{
    void* core = coreModule();
    std::set<std::string> seen;
    KelMetaObjectIterator registry;
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        if (meta->instance() != core || typeid(*meta) != typeid(KelRTMetaObject) ||
            std::string(meta->moduleName()) != "KEL_CORE" || !seen.insert(meta->className().str()).second)
            continue;
        SCOPED_TRACE(meta->className().str());
        auto* runTime = static_cast<KelRTMetaObject*>(meta);
        KelTable* table = nullptr;
        try {
            table = runTime->getClassTable();
        } catch (CException*) {
            ADD_FAILURE() << "no class table in the core's fork";
            continue;
        }
        EXPECT_EQ(KelAtom(table->getIfExists(KelAtom("Name"))), meta->className());
        KelMetaObject* super = meta->getSuperClassMO();
        if (void* fields = meta->getFields())
            EXPECT_EQ(kelCodeTableSuper(fields), super ? super->getFields() : nullptr);
        else
            EXPECT_EQ(super, nullptr) << "a pseudo-class has no superclass";
        EXPECT_EQ(meta->getLocalFunctionCount(), 0);
    }
    for (const char* name : { "void", "KelFunction", "KelNum<unsigned char>", "KelProbeObject", "KelString",
                              "KelFilePath" })
        EXPECT_TRUE(seen.count(name)) << name << " was not found registered by the core";
}

TEST(CoreFork, ClassQuestionsOnCoreClassesAnswerFromTheFork)
{
    struct Case {
        const char* className;
        const char* other;
        bool isA;
        bool inheritsFrom;
    };
    const Case cases[] = {
        { "KelFilePath", "KelString", true, true },
        { "KelFilePath", "KelProbeObject", true, true },
        { "KelFilePath", "KelFilePath", true, false },
        { "KelNum<int>", "KelProbeObject", true, true },
        { "KelNum<unsigned char>", "KelProbeObject", true, true },
        { "KelSignal", "KelString", false, false },
        { "KelString", "KelFilePath", false, false },
        { "KelProbeObject", "KelProbeObject", true, false },
        { "KelNumeric", "KelProbeObject", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " / " + c.other);
        KelMetaObject* meta = lookUp(c.className);
        ASSERT_NE(meta, nullptr);
        EXPECT_EQ(meta->isA(KelAtom(c.other)), c.isA);
        EXPECT_EQ(meta->inheritsFrom(KelAtom(c.other)), c.inheritsFrom);
    }

    struct Super {
        const char* className;
        const char* superClass;
    };
    const Super supers[] = {
        { "KelFilePath", "KelString" },
        { "KelString", "KelProbeObject" },
        { "KelDataObject", "KelProbeObject" },
        { "KelProbeObject", nullptr },
        { "void", nullptr },
    };
    for (const Super& s : supers) {
        SCOPED_TRACE(s.className);
        KelMetaObject* meta = lookUp(s.className);
        ASSERT_NE(meta, nullptr);
        std::string expected = s.superClass ? s.superClass : "";
        EXPECT_EQ(std::string(meta->getSuperClassName().str()), expected);
        KelMetaObject* super = meta->getSuperClassMO();
        EXPECT_EQ(std::string(super ? super->className().str() : ""), expected);
    }
    EXPECT_EQ(lookUp("KelFilePath")->getFieldCount(), 1) << "only \"this\"";
    EXPECT_EQ(lookUp("KelFilePath")->getDefiningClassFromFieldIndex(0), KelAtom("KelProbeObject"));
}

// A generated dialog takes the control of a string or number field by the
// name "KelPrimitive" answers and asks the field's own class to build it:
// the name must be a control that every such class describes.
TEST(CoreFork, ThePrimitivesDefaultControlIsATypeInOfEveryStringAndNumber)
{
    KelMetaObject* primitive = lookUp("KelPrimitive");
    ASSERT_NE(primitive, nullptr);
    const KelAtom control = primitive->getDefaultView(kelViewInteractorType, false, kelMFCDialogType, false);
    ASSERT_STREQ(control.str(), "Type In");
    for (const char* name : { "KelString", "KelFilePath", "KelNum<char>", "KelNum<unsigned char>", "KelNum<short>",
                              "KelNum<unsigned short>", "KelNum<int>", "KelNum<unsigned int>", "KelNum<long>",
                              "KelNum<unsigned long>", "KelNum<float>", "KelNum<double>" }) {
        SCOPED_TRACE(name);
        KelTable* table = KelMetaObject::getControlTableFromName(KelAtom(name), control);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(KelAtom(table->getIfExists(KelAtom("Constructor"))), KelAtom("KelStringType"));
    }
}

namespace {

// Run in a process of its own, so that no other test has described a core
// class before. Exits 0 when every check holds; else names the first that
// fails.
[[noreturn]] void checkClassTablesAreReadOnFirstUseOnly()
{
    auto fail = [](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(1);
    };
    void* core = coreModule();
    KelTable* types = KEL::getTypesList(core);
    if (!types || types->getLength() == 0)
        fail("the core's base table lists no types");
    for (long i = 0; i < types->getLength(); ++i) {
        if (KEL::getTypeTable(core, i))
            fail("a class table was read before its class was first described");
    }

    auto* filePath = dynamic_cast<KelRTMetaObject*>(lookUp("KelFilePath"));
    if (!filePath || !filePath->isA(KelAtom("KelString")))
        fail("KelFilePath is not a KelString");
    KelTable* table = KEL::getTypeTable(core, KelAtom("KelFilePath"));
    if (!table || table != filePath->getClassTable())
        fail("the class table read is not kept in the core's types list");
    // Naming the superclass needs none of the superclass's description.
    if (KEL::getTypeTable(core, KelAtom("KelString")) || KEL::getTypeTable(core, KelAtom("KelNum<int>")))
        fail("describing one class read the tables of others");

    // A table read again, or a base table read again, would lose the mark.
    KelAtom mark("Read Once Mark");
    table->set(mark, KelData(true));
    if (lookUp("KelFilePath")->getSuperClassName() != KelAtom("KelString") ||
        !lookUp("KelString")->isA(KelAtom("KelProbeObject")))
        fail("the hierarchy changed between questions");
    if (KEL::getTypesList(core) != types || KEL::getTypeTable(core, KelAtom("KelFilePath")) != table ||
        !static_cast<bool>(filePath->getClassAttribute(mark, KelData(false))))
        fail("a table of the core's fork was read a second time");
    std::exit(0);
}

} // namespace

TEST(CoreFork, ClassTablesAreReadOnFirstUseOnly)
{
    // A fresh run of this program, not a copy of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkClassTablesAreReadOnFirstUseOnly(), ::testing::ExitedWithCode(0), "");
}
