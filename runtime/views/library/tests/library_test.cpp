// The views library as a framework library: it records itself under
// "KEL_VIEWS" before any of its registrations runs, its registrations record
// its own instance whatever module state was current when it was loaded,
// its fork's base table reads, and no record outlives its load.
#include "library/viewsentry.hpp"

#include <dll.hpp>
#include <metaobj.hpp>
#include <table.hpp>
#include <viewsglue.hpp>

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The records of the module under the name, or of any module for null.
long recordsOf(const void* module, const char* name = kelViewsModuleName)
{
    long count = 0;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next()) {
        KelDynLinkLibrary* library = it.getCurrentDLL();
        const bool named = std::string(static_cast<const char*>(library->name())) == name;
        if (named && (!module || library->isInstance(const_cast<void*>(module))))
            ++count;
    }
    return count;
}

// The load probe's "key value" lines, run in the given mode.
std::map<std::string, std::string> probe(const char* className, const char* mode)
{
    std::map<std::string, std::string> seen;
    const std::string command = std::string("'") + VIEWS_LOAD_PROBE_PATH + "' '" + VIEWS_LIBRARY_PATH + "' "
        + kelViewsModuleName + " " + className + " " + mode + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), &pclose);
    if (!output)
        return seen;
    char line[512];
    while (std::fgets(line, sizeof line, output.get())) {
        std::string text(line);
        const std::size_t blank = text.find(' ');
        if (blank != std::string::npos)
            seen[text.substr(0, blank)] = text.substr(blank + 1, text.find_last_not_of("\n") - blank);
    }
    return seen;
}

} // namespace

TEST(ViewsLibrary, RecordsItselfAfterTheLibrariesItUsesWithItsFork)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelWrapperCondition"), true);
    ASSERT_NE(meta, nullptr);
    const HMODULE views = twModuleFromAddress(meta);
    EXPECT_EQ(recordsOf(views), 1);
    int position = 0;
    int objectPosition = -1;
    int viewsPosition = -1;
    KelDynLinkLibrary* record = nullptr;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next(), ++position) {
        const std::string name = static_cast<const char*>(it.getCurrentDLL()->name());
        if (name == kelObjectModuleName)
            objectPosition = position;
        if (name == kelViewsModuleName) {
            viewsPosition = position;
            record = it.getCurrentDLL();
        }
    }
    EXPECT_LT(objectPosition, viewsPosition) << "the object library loads, and records itself, first";
    ASSERT_NE(record, nullptr);
    KelTable* base = record->resourceTable();
    ASSERT_NE(base, nullptr) << "KEL_BASE_TABLE of KEL_KEL_VIEWS_RESOURCE_FORK";
    EXPECT_TRUE(base->entryExists(KelAtom("Types List")));
    ASSERT_EQ(base->getType(KelAtom("Version")), kelTableType);
    const KelTable* version = base->get(KelAtom("Version"));
    const KelData& major = version->get(KelAtom("Major"));
    const KelData& minor = version->get(KelAtom("Minor"));
    EXPECT_EQ(major.getType(), kelShortType);
    EXPECT_EQ(static_cast<long>(major), 2);
    EXPECT_EQ(static_cast<long>(minor), 10);
}

// Loaded by a program with the program's own module state current.
TEST(ViewsLibrary, ALoadedLibrarysRegistrationsRecordItsInstanceAndItsRecordGoesWithIt)
{
    std::map<std::string, std::string> seen = probe("KelHTMLHelpTabPos", "load");
    ASSERT_EQ(seen.count("error"), 0u) << seen["error"];
    EXPECT_EQ(seen["record-before"], "0");
    EXPECT_EQ(seen["record"], "1");
    EXPECT_EQ(seen["registration"], "library") << "not the program's, whose module state was current";
    EXPECT_EQ(seen["module"], kelViewsModuleName);
    EXPECT_EQ(seen["unloaded"], "yes");
    EXPECT_EQ(seen["record-after"], "0");
}

// The program holds the name of the library's first registration, so that
// the registration stops at a message box; what the program hears while the
// box is up shows the record already made.
TEST(ViewsLibrary, TheRecordIsMadeBeforeTheFirstRegistration)
{
    std::map<std::string, std::string> seen = probe("KelHTMLFileExtensionType", "clash");
    ASSERT_EQ(seen.count("error"), 0u) << seen["error"];
    EXPECT_EQ(seen["record-during-registration"], "1");
}

// The entries with modules that are no library: a record that goes with a
// failed load, and one that goes at unload.
TEST(ViewsLibrary, NoRecordOutlivesItsLoad)
{
    static const char someModule = 0;
    const HMODULE module = reinterpret_cast<HMODULE>(const_cast<char*>(&someModule));

    AFX_EXTENSION_MODULE failing;
    kel::views::recordLibrary(nullptr);
    EXPECT_EQ(recordsOf(nullptr, kelViewsModuleName), 2) << "the library's own and the new one";
    EXPECT_FALSE(kel::views::joinClassLibrary(nullptr, failing)) << "the class library takes no null module";
    EXPECT_EQ(recordsOf(nullptr, kelViewsModuleName), 1);

    AFX_EXTENSION_MODULE loaded;
    kel::views::recordLibrary(module);
    EXPECT_EQ(recordsOf(module), 1);
    EXPECT_TRUE(kel::views::joinClassLibrary(module, loaded));
    EXPECT_EQ(recordsOf(module), 1);
    kel::views::leaveClassLibrary(loaded);
    kel::views::forgetLibrary(module);
    EXPECT_EQ(recordsOf(module), 0);
}
