// The builder program's fork as start-up and the builder read it: the
// master resource names the fork's type, the application table and the
// framework's class table match their goldens, and the entries whose kind
// the builder depends on have it. The test program carries the same
// compiled scripts as the program.
#include "tabledump.hpp"

#include <btabin.hpp>
#include <keldata.hpp>
#include <table.hpp>
#include <seq.hpp>

#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/resource.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kForkType[] = "KEL_TARNWICK_RESOURCE_FORK";

KelTable stored(const char* name)
{
    KelTable table(4, false, false);
    KelBinTabIn reader;
    reader.readFromResFork(table, name, GetModuleHandle(nullptr), kForkType);
    return table;
}

std::vector<std::string> keys(const KelTable& table)
{
    std::vector<std::string> names;
    for (long i = 0; i < table.getLength(); ++i)
        names.push_back(static_cast<const char*>(table.getAtomFromIndex(i)));
    return names;
}

long lengthOf(KelTable& table, const char* section, const char* list)
{
    KelTable* info = static_cast<KelTable*>(table.get(KelAtom(section)));
    if (!info)
        return -1;
    const KelData value = info->get(KelAtom(list));
    if (KelTable* entries = static_cast<KelTable*>(value))
        return entries->getLength();
    if (KelTypedSeq* sequence = static_cast<KelTypedSeq*>(value))
        return sequence->getLength();
    return -1;
}

} // namespace

TEST(LauncherFork, TheMasterResourceNamesTheForkType)
{
    HRSRC found = FindResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(1), "KEL_MASTER_RESOURCE");
    ASSERT_NE(found, nullptr);
    const auto* text = static_cast<const char*>(LockResource(LoadResource(GetModuleHandle(nullptr), found)));
    ASSERT_EQ(SizeofResource(GetModuleHandle(nullptr), found), sizeof kForkType);
    EXPECT_EQ(std::memcmp(text, kForkType, sizeof kForkType), 0) << "with its terminating zero";
}

TEST(LauncherFork, TheTablesMatchTheirGoldens)
{
    KelTable base = stored("KEL_BASE_TABLE");
    EXPECT_EQ(keys(base), (std::vector<std::string> { "Version", "Project", "Types List", "Resources List", "View List",
                                                      "Composer List", "Builder Info", "View Pair List" }));
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(base), "basetable.txt"), "");
    KelTable framework = stored("KELBUILDERFRAMEWORK");
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(framework), "frameworkclass.txt"), "");
}

TEST(LauncherFork, TheEntriesTheBuilderReadsHaveTheirKinds)
{
    KelTable base = stored("KEL_BASE_TABLE");
    KelTable* project = static_cast<KelTable*>(base.get(KelAtom("Project")));
    ASSERT_NE(project, nullptr);
    const KelData framework = project->get(KelAtom("KelFramework"));
    EXPECT_EQ(framework.getType(), kelAtomType);
    KelAtom frameworkName;
    EXPECT_STREQ(static_cast<const char*>(framework.getAtom(frameworkName)), "KelBuilderFramework");
    const KelData count = project->get(KelAtom("Project Element Count"));
    EXPECT_EQ(count.getType(), kelLongType);
    EXPECT_EQ(static_cast<long>(count), 2814);
    KelTable* help = static_cast<KelTable*>(project->get(KelAtom("kelHTMLTable")));
    ASSERT_NE(help, nullptr);
    const KelData buttons = help->get(KelAtom("kelButVal"));
    EXPECT_EQ(buttons.getType(), kelULongType);
    EXPECT_EQ(static_cast<unsigned long>(buttons), 8318u);

    KelTable* info = static_cast<KelTable*>(base.get(KelAtom("Builder Info")));
    ASSERT_NE(info, nullptr);
    const struct {
        const char* list;
        long length;
    } lists[] = { { "Type List", 62 }, { "Primitive List", 17 }, { "Decoration List", 13 }, { "Control List", 64 } };
    for (const auto& l : lists)
        EXPECT_EQ(lengthOf(*info, "Type Manager Info", l.list), l.length) << l.list;
    KelTable* pairs = static_cast<KelTable*>(base.get(KelAtom("View Pair List")));
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->getLength(), 38);
}

TEST(LauncherFork, TheSplashBitmapsHaveTheirSizesAndDepths)
{
    const struct {
        const char* name;
        int bits;
    } bitmaps[] = { { "SPLASH", 8 }, { "SPLASH16", 4 } };
    for (const auto& b : bitmaps) {
        HBITMAP bitmap = LoadBitmap(GetModuleHandle(nullptr), b.name);
        ASSERT_NE(bitmap, nullptr) << b.name;
        BITMAP info {};
        ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0) << b.name;
        EXPECT_EQ(info.bmWidth, 639) << b.name;
        EXPECT_EQ(info.bmHeight, 294) << b.name;
        DeleteObject(bitmap);
        // The stored depth is the file's, as the splash window picks by it.
        HRSRC found = FindResource(GetModuleHandle(nullptr), b.name, RT_BITMAP);
        ASSERT_NE(found, nullptr) << b.name;
        const auto* header = static_cast<const BITMAPINFOHEADER*>(
            LockResource(LoadResource(GetModuleHandle(nullptr), found)));
        EXPECT_EQ(header->biBitCount, b.bits) << b.name;
    }
    EXPECT_NE(LoadIcon(GetModuleHandle(nullptr), "A000_BUILDER"), nullptr);
}
