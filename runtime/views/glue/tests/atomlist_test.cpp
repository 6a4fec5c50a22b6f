// The views library's atom table: every entry is made, names a text of its
// own, meets the atom that anybody else interns from the same text, and
// stays inside the library.
#include "glue/viewsatomlist.hpp"

#include <table.hpp>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Entry {
    const char* identifier;
    const char* text;
    const KelAtom* atom;
};

std::vector<Entry> entries()
{
    std::vector<Entry> all;
#define KEL_VIEWS_ATOM_ENTRY(name, text) all.push_back({ #name, text, &name });
    KEL_VIEWS_ATOMS(KEL_VIEWS_ATOM_ENTRY)
#undef KEL_VIEWS_ATOM_ENTRY
    return all;
}

} // namespace

TEST(ViewsAtomTable, EachEntryIsTheAtomOfItsOwnText)
{
    const std::vector<Entry> all = entries();
    EXPECT_EQ(all.size(), 309u);
    std::set<std::string> texts;
    for (const Entry& entry : all) {
        SCOPED_TRACE(entry.identifier);
        EXPECT_TRUE(texts.insert(entry.text).second) << "a text of its own";
        EXPECT_TRUE(*entry.atom != KEL_NIL_ATOM);
        EXPECT_STREQ(entry.atom->str(), entry.text) << "kept exactly as written";
        EXPECT_TRUE(*entry.atom == KelAtom(entry.text)) << "the atom anybody interns from the text";
    }
}

TEST(ViewsAtomTable, NamesThatDifferOnlyInSpellingAreEntriesOfTheirOwn)
{
    EXPECT_TRUE(kelAtomCanDockToolBars != kelAtomCanDockToolbars);
    EXPECT_TRUE(kelAtomMulticolumn != kelAtomMultiColumn);

    // A table keyed by the application's own atom answers the library's key.
    KelTable properties;
    properties.set(KelAtom("Tool Tip Text"), KelData(KelString("tip")));
    EXPECT_TRUE(properties.get(kelAtomToolTipText) == KelData(KelString("tip")));
}

TEST(ViewsAtomTable, TheLibraryExportsNoEntry)
{
    void* library = dlopen(VIEWS_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    for (const Entry& entry : entries()) {
        SCOPED_TRACE(entry.identifier);
        EXPECT_EQ(dlsym(library, entry.identifier), nullptr);
    }
    dlclose(library);
}
