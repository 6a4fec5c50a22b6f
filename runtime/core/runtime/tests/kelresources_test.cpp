// The resource tables of the core tests' own program: the core's compiled
// fork, the program's empty table through its master resource, and an
// application table read from a file. The look-ups across libraries are shown
// by the library runtime's fixture program (fixtures/runtime).
#include "dll.hpp"
#include "filepath.hpp"
#include "kelapp.hpp"
#include "table.hpp"

#include <platform/afx_except.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

KelDynLinkLibrary* coreEntry()
{
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next()) {
        if (std::string(it.getCurrentDLL()->name()) == "KEL_CORE")
            return it.getCurrentDLL();
    }
    return nullptr;
}

// Empty as read; merging a module's fork into it may have added the list of
// merged modules since.
long lengthBesidesModuleList(KelTable* table)
{
    return table->getLength() - (table->entryExists(KelAtom("Module List")) ? 1 : 0);
}

} // namespace

TEST(ResourceTables, TheCoresForkListsItsTypesAndTheProgramsTableReadsEmpty)
{
    KelDynLinkLibrary* core = coreEntry();
    ASSERT_NE(core, nullptr);
    KelTable* coreTable = core->resourceTable();
    ASSERT_NE(coreTable, nullptr);
    EXPECT_EQ(lengthBesidesModuleList(coreTable), 1);
    EXPECT_TRUE(coreTable->entryExists(KelAtom("Types List")));
    EXPECT_TRUE(KEL::typeExists(KelAtom("KelString")));
    EXPECT_EQ(KEL::getResourceTable(core->instance()), coreTable);

    KelTable* app = KEL::getResourceTable(nullptr);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(lengthBesidesModuleList(app), 0);
    EXPECT_EQ(KEL::fResourceTable, app);

    // Searches that find nothing anywhere.
    EXPECT_EQ(KEL::getResourceList(KelAtom("Colors")), nullptr);
    EXPECT_FALSE(KEL::typeExists(KelAtom("NoSuchClass")));
    EXPECT_EQ(KEL::getOffset(nullptr, "ANY"), 0);
    EXPECT_EQ(KEL::getTypeIndex(nullptr, KelAtom("KelString")), -1);
    KelString company("C"), product("P"), version("V");
    kelGetApplicationInfo(company, product, version);
    EXPECT_STREQ(company, "C");
    EXPECT_STREQ(product, "P");
    EXPECT_STREQ(version, "V");
}

TEST(ResourceTables, AnApplicationTableNamedByAFileIsReadOnceItCanBe)
{
    // Both flavours' tests run at once: each process has a file of its own.
    std::string path = ::testing::TempDir() + "kelresources_app" + std::to_string(getpid()) + ".tab";
    std::remove(path.c_str());
    KelTable* slot = nullptr;
    int cause = -1;
    try {
        kelGetAppResourceTable(slot, path.c_str());
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
    EXPECT_EQ(slot, nullptr);

    KelTable written;
    written.set(KelAtom("Project"), KelData(new KelTable));
    written.write(KelFilePath(path.c_str()), kelBinaryTableFormat, false, ' ', 0);
    KelTable* read = kelGetAppResourceTable(slot, path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(slot, read);
    EXPECT_TRUE(read->entryExists(KelAtom("Project")));

    // A filled slot is answered as it is.
    std::remove(path.c_str());
    EXPECT_EQ(kelGetAppResourceTable(slot, path.c_str()), read);
    delete slot;
}
