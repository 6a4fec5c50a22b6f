// The builder's list of loaded extension libraries: its elements move the
// library they hold as the list grows, inserts and removes, so that each
// library stays loaded while its element lives and is freed exactly once
// (freed twice, it would be gone while its element still lives).
#include "glue/builderdll.hpp"

#include <platform/afx_coll.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kPaths[] = { BUILDER_TEST_PLUGIN1_PATH, BUILDER_TEST_PLUGIN2_PATH, BUILDER_TEST_PLUGIN3_PATH };

bool loaded(const char* path)
{
    const std::string whole = path;
    return GetModuleHandle(whole.substr(whole.find_last_of('/') + 1).c_str()) != nullptr;
}

std::vector<bool> loadedNow()
{
    return { loaded(kPaths[0]), loaded(kPaths[1]), loaded(kPaths[2]) };
}

// The paths of the list's elements, reached by reference.
std::vector<std::string> pathsOf(CArray<KelBuilderDLL, KelBuilderDLL&>& list)
{
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetSize(); ++i) {
        const char* path = list.ElementAt(i).path();
        paths.push_back(list.ElementAt(i).dllOpen() ? path : "(none)");
    }
    return paths;
}

} // namespace

TEST(BuilderLibraryList, EachLibraryIsFreedOnceThroughGrowthInsertionAndRemoval)
{
    for (const char* path : kPaths)
        ASSERT_FALSE(loaded(path)) << path;
    {
        CArray<KelBuilderDLL, KelBuilderDLL&> list;
        // One more element at a time: every addition moves the elements.
        list.SetSize(0, 1);
        for (const char* path : kPaths) {
            KelBuilderDLL library { KelFilePath(path) };
            ASSERT_TRUE(library.open());
            list.Add(library);
            EXPECT_FALSE(library.dllOpen()) << "the list took the library";
        }
        EXPECT_EQ(pathsOf(list), (std::vector<std::string> { kPaths[0], kPaths[1], kPaths[2] }));
        EXPECT_EQ(loadedNow(), (std::vector<bool> { true, true, true }));

        KelBuilderDLL empty;
        list.InsertAt(1, empty);
        EXPECT_EQ(pathsOf(list), (std::vector<std::string> { kPaths[0], "(none)", kPaths[1], kPaths[2] }));
        EXPECT_EQ(loadedNow(), (std::vector<bool> { true, true, true }));

        list.RemoveAt(1);
        EXPECT_EQ(pathsOf(list), (std::vector<std::string> { kPaths[0], kPaths[1], kPaths[2] }));
        EXPECT_EQ(loadedNow(), (std::vector<bool> { true, true, true })) << "the empty element freed nothing";

        list.RemoveAt(0);
        EXPECT_EQ(pathsOf(list), (std::vector<std::string> { kPaths[1], kPaths[2] }));
        EXPECT_EQ(loadedNow(), (std::vector<bool> { false, true, true })) << "a removed element frees its library";

        // A copy moves the library out of what it copies.
        KelBuilderDLL taken(list.ElementAt(0));
        EXPECT_FALSE(list.ElementAt(0).dllOpen());
        EXPECT_TRUE(taken.dllOpen());
        list.ElementAt(0) = taken;
        EXPECT_FALSE(taken.dllOpen());
        EXPECT_EQ(pathsOf(list), (std::vector<std::string> { kPaths[1], kPaths[2] }));
    }
    EXPECT_EQ(loadedNow(), (std::vector<bool> { false, false, false })) << "the list's end frees the rest";
}
