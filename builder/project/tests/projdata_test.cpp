// The facade: the paths derived from the project file, the titles, the
// look-ups of adapters and element lists, and the names it hands out.
#include "tests/fixtures/projfixtures.hpp"

#include "project/projdata.hpp"

#include <dialog.hpp>
#include <framewk.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A null character pointer becomes an empty string here, since a std::string must not be built
// from null.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Turns each backslash into a slash, so that a path compares equal whichever separator the facade
// wrote: "C:\work\shop\Shop.kpj" becomes "C:/work/shop/Shop.kpj".
std::string slashed(const KelString& value)
{
    std::string path = text(value);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Keeps each title it is given, in order, in place of passing it on to KelDialog. A test can thus
// check how often a dialog was titled as well as with what.
class TitledDialog : public KelDialog {
public:
    void setTitle(const KelString& title) override { fTitles.push_back(text(title)); }
    std::vector<std::string> fTitles;
};

// An enumeration of the project with its tags.
class Enumeration : public KelProjectElement {
public:
    ProjectKind getKind() override { return kelOtherClassKind; }
    KelObjectDataArray fTags;
};

// Stands in for the look-up behind fEnumerationTagsFunc. The cast yields null for an element that
// is no Enumeration, such as the plain target "Order", which tells the caller that it has no tags.
KelObjectDataArray* tagsOf(KelProjectElement& element)
{
    auto* enumeration = dynamic_cast<Enumeration*>(&element);
    return enumeration ? &enumeration->fTags : nullptr;
}

KelRef<Enumeration> enumeration(const char* name, std::initializer_list<const char*> tags)
{
    KelRef<Enumeration> made = named<Enumeration>(name);
    // Each tag is an element of its own, stored as a pointer to its KelProbeObject base, so
    // whoever reads the array has to cast back from that base.
    for (const char* tag : tags)
        made->fTags.addData(KelData(static_cast<const KelProbeObject*>(static_cast<Target*>(named<Target>(tag)))));
    return made;
}

} // namespace

// The getters take no arguments and work from the static current file path, so it has to be set
// before the loop. The cases keep folder and base name and change what follows: Shop.kpj gives
// Shop.tbl, Shop.rc and Shop_dllmain.cpp.
TEST(ProjectFacade, PathsFollowTheProjectFile)
{
    FrameScope scope;
    KelSaveAsTool::fCurrentFilePath = KelFilePath("C:\\work\\shop\\Shop.kpj");
    struct Case {
        KelFilePath (*path)();
        const char* expected;
    };
    const Case cases[] = {
        { &KelProjectData::getProjectPathName, "C:/work/shop/Shop.kpj" },
        { &KelProjectData::getProjectRuntimeTablePathName, "C:/work/shop/Shop.tbl" },
        { &KelProjectData::getProjectResourceForkPathName, "C:/work/shop/Shop.rc" },
        { &KelProjectData::getProjectCPPPathName, "C:/work/shop/Shop.cpp" },
        { &KelProjectData::getProjectMakeFilePathName, "C:/work/shop/Shop.dsp" },
        { &KelProjectData::getProjectDllMainPathName, "C:/work/shop/Shop_dllmain.cpp" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(slashed(c.path()), c.expected);
    }
    // The folder comes back with its closing separator, so a file name can be appended as it is.
    EXPECT_EQ(slashed(KelProjectData::getProjectPath()), "C:/work/shop/");
}

// The title is the product name alone for an empty path, otherwise the name, " - " and the file's
// base name. Folder and extension are dropped with either separator, and a blank inside the name
// stays.
TEST(ProjectFacade, TitlesStartWithTheCoresProductName)
{
    KelString core;
    core.loadString(205);
    EXPECT_EQ(text(core), "Tarnwick Internet");
    EXPECT_EQ(text(kelGetProductName()), "Tarnwick Internet");

    FrameScope scope;
    KelFilePath none;
    KelProjectData::pathChanged(none) /* no framework dialog yet: nothing to title */;
    KelRef<TitledDialog> framework = new TitledDialog;
    KelRef<TitledDialog> main = new TitledDialog;
    scope.fFrame.fFrameworkDialog = static_cast<KelDialog*>(framework);
    scope.fFrame.fMainDialog = static_cast<KelDialog*>(main);
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        { "", "Tarnwick Internet" },
        { "/work/shop/Shop.kpj", "Tarnwick Internet - Shop" },
        { "C:\\work\\Order Entry.kpj", "Tarnwick Internet - Order Entry" },
    };
    for (const Case& c : cases) {
        KelFilePath path(c.path);
        KelProjectData::pathChanged(path);
    }
    // Whole lists are compared, so each pathChanged call must title each dialog exactly once and
    // in order; a repeated title would fail as well as a wrong one.
    const std::vector<std::string> expected { cases[0].title, cases[1].title, cases[2].title };
    EXPECT_EQ(framework->fTitles, expected);
    EXPECT_EQ(main->fTitles, expected);
    // The two references are declared after the scope and so are released before it. Emptying the
    // frame's fields first keeps it from pointing at dialogs that are gone.
    scope.fFrame.fFrameworkDialog = nullptr;
    scope.fFrame.fMainDialog = nullptr;
}

TEST(ProjectFacade, AdaptersAndListsAreFoundByName)
{
    FrameScope scope;
    KelProject& project = scope.project();
    // Look-ups made before any adapter is added must answer null, so callers have to expect null
    // from the lists and from getClassEl.
    EXPECT_EQ(KelProjectData::getProjectTypes(), nullptr) << "no adapter: no list";
    EXPECT_EQ(KelProjectData::getProjectStyles(), nullptr);
    EXPECT_EQ(KelProjectData::getClassEl(KelAtom("Order")), nullptr);

    KelRef<ListAdapter> types = new ListAdapter("Type Adapter", "Types List");
    KelRef<ListAdapter> second = new ListAdapter("Type Adapter", "Other List");
    project.addProjInfoAdp(types);
    project.addProjInfoAdp(second);
    types->fElements.add(named<Target>("Order"));
    EXPECT_EQ(KelProjectData::getProjectInfoAdp(KelAtom("Type Adapter")), static_cast<KelProjectInfoAdp*>(types))
        << "the earlier of two of one name";
    EXPECT_EQ(KelProjectData::getProjectInfoAdp(KelAtom("Nobody")), nullptr);
    // The addresses are compared: the facade hands out the adapter's own list and no copy, so a
    // change made through it changes the project.
    EXPECT_EQ(KelProjectData::getProjectTypes(), &types->fElements);
    ASSERT_NE(KelProjectData::getClassEl(KelAtom("Order")), nullptr);
}

TEST(ProjectFacade, DefaultNamesSkipWhatIsTakenAndTheProjectsName)
{
    FrameScope scope;
    KelProject& project = scope.project();
    KelRef<ListAdapter> types = new ListAdapter("Type Adapter", "Types List");
    project.addProjInfoAdp(types);
    // The project takes the name "Class2", which is in neither list. Only the project's own name
    // can therefore make the two answers below differ.
    project.elementName(KelAtom("Class2"));
    types->fElements.add(named<Target>("Class1"));

    KelArray<KelProjectElement> other;
    other.add(named<Target>("Class1"));
    other.add(named<Target>("Class3"));
    // Class1 and Class3 are taken, so the gap between them is filled. The project's name does not
    // count for a list that is not the type list.
    EXPECT_EQ(KelProjectElement::getDefaultListName(other, KelString("Class")), KelAtom("Class2"));
    EXPECT_EQ(KelProjectElement::getDefaultListName(types->fElements, KelString("Class")), KelAtom("Class3"))
        << "the project's own name is taken on its type list";
}

TEST(ProjectFacade, EnumerationTagsGetTheFirstFreeNumber)
{
    FrameScope scope;
    KelProject& project = scope.project();
    KelRef<ListAdapter> types = new ListAdapter("Type Adapter", "Types List");
    project.addProjInfoAdp(types);
    types->fElements.add(named<Target>("Order"));
    types->fElements.add(enumeration("Color", { "Red", "Green" }));
    types->fElements.add(enumeration("Shade", { "Red1", "Red3" }));
    // The hook is static and outlives the test, so the former function is kept and put back at the
    // end. The checks in between are all EXPECTs, which do not leave the test early, so a failed
    // one still reaches that line.
    auto* classElementsTags = KelProjectData::fEnumerationTagsFunc.get();
    KelProjectData::fEnumerationTagsFunc = &tagsOf;

    struct Case {
        const char* tag;
        const char* unique;
        const char* enumeration;
    };
    // A number is appended to the whole tag and counted up until the name is free across all
    // enumerations. "Red" is in Color and "Red1" in Shade, giving "Red2"; "Red3" is taken and
    // becomes "Red31", not "Red4". "Order" is a type and no tag, so it stays free.
    const Case cases[] = {
        { "Red", "Red2", "Color" },
        { "Red3", "Red31", "Shade" },
        { "Blue", "Blue", "" },
        { "Order", "Order", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(KelProjectData::getUniqueEnumTagName(KelString(c.tag)), KelAtom(c.unique));
        // Starting from "stale" shows that the owner is emptied when there is no conflict, not
        // left as it was.
        KelString owner("stale");
        EXPECT_EQ(KelProjectData::enumTagNameSpaceConflict(KelString(c.tag), owner), *c.enumeration != 0);
        EXPECT_EQ(text(owner), c.enumeration);
    }
    KelProjectData::fEnumerationTagsFunc = classElementsTags;
}

// The application type is derived from the gallery type and is a different number: gallery type 1
// reads back as 1 but gives application type 3. It is 0 before a gallery type is set.
TEST(ProjectFacade, TheGalleryKindGivesTheApplicationType)
{
    FrameScope scope;
    EXPECT_EQ(KelProjectData::projectAppType(), 0);
    KelProjectData::setProjectGalleryType(1);
    EXPECT_EQ(KelProjectData::getProjectGalleryType(), 1);
    EXPECT_EQ(KelProjectData::projectAppType(), 3);
}
