// What the builder generates, built by its own CMakeLists.txt: a project
// whose class a vendor binds to an outside store builds from a copy and
// runs, and a second generation with nothing new leaves the make file as it
// was, so that the project's build has nothing to redo.
#include "codegen/tests/generatedproject.hpp"

#include "codegen/bindgen.hpp"
#include "frame/adpconfig.hpp"

#include <arglist.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace gentree;

std::string nameOf(const KelAtom& atom)
{
    return atom.str() ? atom.str() : "";
}

// Binds the class Ledger, and its function "balance", to an outside store
// whose header the store's own install puts beside the project: the
// connection counts the live ledgers in a static field, the disconnection
// counts them down, and the balance is the store's.
class LedgerStore : public KelVendorObjectGen {
public:
    bool isVendorClass(KelClassEl*) override
    {
        KelClassEl* current = getObjectGen()->getClassEl();
        return current && nameOf(current->elementName()) == "Ledger";
    }
    bool isVendorFunc(KelFunctionEl*) override
    {
        KelFunctionEl* current = getObjectGen()->getFunctionEl();
        return isVendorClass(nullptr) && current && nameOf(current->elementName()) == "balance";
    }
    void getIncludeFiles(KelTable& includes, bool header) override
    {
        if (!header && isVendorClass(nullptr))
            includes.set(KelAtom("ledgerstore"), KelData(0));
    }
    void genConnectImplFuncBody(std::ostream& out) override { out << "  live = ledgerStoreOpened(live);\n"; }
    void genDisconnectImplFuncBody(std::ostream& out) override { out << "  live = ledgerStoreClosed(live);\n"; }
    void genFunctionImplBody(std::ostream& out) override
    {
        if (isVendorFunc(nullptr))
            out << "  return ledgerStoreBalance(count);\n";
    }
};

constexpr const char* kStoreHeader = "// The ledger store's header, as its install puts it beside a project.\n"
                                     "#pragma once\n"
                                     "inline int ledgerStoreOpened(int live) { return live + 1; }\n"
                                     "inline int ledgerStoreClosed(int live) { return live - 1; }\n"
                                     "inline int ledgerStoreBalance(int count) { return count * 100 + 7; }\n";

class BindingGenerator : public KelBindObjectGen {
public:
    void printMessage(const KelString&) override { }
};

class VaultProject : public GeneratedProject {
protected:
    VaultProject() : GeneratedProject("Vault") { }
    ~VaultProject() override { KelAdvancedConfig::fVendorCodeGenList.removeAll(); }

    // A ledger with a static count of the live ones, a function the store
    // answers and one the developer writes.
    void defineVault()
    {
        KelClassEl* ledger = define("Ledger", "KelObject", "ledger");
        field(*ledger, "KelNum<int>", "live", true);
        field(*ledger, "KelNum<int>", "entries");
        function(*ledger, "balance", signature("KelNum<int>", { parameter("KelNum<int>", "count") }));
        function(*ledger, "audit", signature("void", {}));
        KelAdvancedConfig::fVendorCodeGenList.add(new LedgerStore);
    }

    BindingGenerator fGen;
};

TEST_F(VaultProject, AVendorsBoundClassBuildsByTheMakeFileAndRunsItsBinding)
{
    defineVault();
    generate(fGen);
    ASSERT_FALSE(HasFailure());
    std::ofstream(fScope.path("ledgerstore.hpp"), std::ios::binary) << kStoreHeader;
    fillIn("ledger.cpp", "void Ledger::audit()\r\n{\r\n}\r\n", "void Ledger::audit()\r\n{\r\n  entries = entries + 1;\r\n}\r\n");
    ASSERT_NE(file("ledger.cpp").find("void Ledger::_connect()"), std::string::npos) << "no binding was written";
    const std::string said = buildCopy();
    ASSERT_EQ(said, "") << "the bound project did not build";

    void* handle = load();
    ASSERT_NE(handle, nullptr) << dlerror();
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("Ledger"), true);
    ASSERT_NE(meta, nullptr);
    Dl_info where {};
    ASSERT_NE(dladdr(meta, &where), 0);
    ASSERT_EQ(fs::path(where.dli_fname), fs::path(library())) << "the class is not the library's own";

    // Each ledger connects as it is made and disconnects as it goes.
    Made first = make("Ledger");
    ASSERT_NE(first, nullptr);
    KelProbeObject* live = member(first.get(), "live");
    ASSERT_NE(live, nullptr);
    KelData count;
    EXPECT_EQ(static_cast<int>(live->getKelData(count)), 1);
    Made second = make("Ledger");
    EXPECT_EQ(static_cast<int>(live->getKelData(count)), 2);
    second.reset();
    EXPECT_EQ(static_cast<int>(live->getKelData(count)), 1);

    // The bound function answers from the store; the developer's own runs
    // beside it.
    KelParameterList balance;
    balance.push(nullptr, KelData(3));
    ASSERT_TRUE(kelInvokeFunctionByIndex(first.get(), meta, meta->getFunctionIndex(KelAtom("balance")), balance));
    KelData answer;
    EXPECT_EQ(static_cast<int>(balance.getReturnValue(answer)), 307);
    KelParameterList none;
    ASSERT_TRUE(kelInvokeFunctionByIndex(first.get(), meta, meta->getFunctionIndex(KelAtom("audit")), none));
    KelData entries;
    EXPECT_EQ(static_cast<int>(member(first.get(), "entries")->getKelData(entries)), 1);
}

TEST_F(VaultProject, ASecondGenerationWithNothingNewLeavesTheMakeFileAlone)
{
    defineVault();
    generate(fGen);
    ASSERT_FALSE(HasFailure());
    const std::string path = fScope.path("CMakeLists.txt");
    const std::string first = file("CMakeLists.txt");
    ASSERT_NE(first.find("  ledger.cpp\n"), std::string::npos) << first;
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    fs::last_write_time(path, longAgo);

    KelGenerateTool::fGenerateAll = false;
    generate(fGen);
    EXPECT_EQ(file("CMakeLists.txt"), first);
    EXPECT_EQ(fs::last_write_time(path), longAgo) << "rewritten with nothing new";
}

} // namespace
