// The resource pickers over an open project's resources: the list they
// show and the name they select for a value, the value a choice gives,
// resources added from files chosen in the Open dialog, the font
// resources the font picker makes, and the bitmap picker's dialog drawn
// headless.
#include "window/respick.hpp"

#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "window/projview.hpp"
#include "window/restab.hpp"
#include "window/tests/headlesstop.hpp"

#include <bmpview.hpp>
#include <client.hpp>
#include <edit.hpp>
#include <fncbuttn.hpp>
#include <font.hpp>
#include <framewk.hpp>
#include <listbox.hpp>
#include <tool.hpp>

#include <platform/commdlg.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Runs the resource pickers against a project that the fixture fills with three small bitmap
// files. Most tests hand a picker a value with setData, read its list and selection through the
// helpers below, and take the resulting value with getData. The bitmap preview is shared state: it
// lives in the project's own bitmaps as fCurrentBitmapEl, so the tests look there to see what a
// picker shows. File dialogs are answered from a script that must be set before add is called. The
// last test needs no project and inspects the view descriptions instead.
void expectViewsGolden(HWND window, const std::string& name);

using namespace projtesting;

namespace {

// A name whose str() is null reads as "", so a nil atom and an empty one compare equal and no
// string is built from a null pointer.
std::string text(const KelAtom& name)
{
    const char* chars = name.str();
    return chars ? chars : "";
}

// Brings both sides of a path comparison to one form: "art/beta.bmp" becomes "art\beta.bmp".
std::string backslashed(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<std::string> listed(KelPicker& picker)
{
    std::vector<std::string> names;
    for (long i = 0; i < picker.fResourceList.length(); ++i)
        names.push_back(text(static_cast<KelAtomString*>(picker.fResourceList.getElementPtr(i))->getAtom()));
    return names;
}

// Gives the name on the first selected row. "<nothing>" means that no row is selected at all,
// which is a different result from the "(None)" row being selected.
std::string selected(KelPicker& picker)
{
    for (long i = 0; i < picker.fResourceList.length(); ++i) {
        if (picker.fResourceList.isSelected(i))
            return listed(picker)[static_cast<std::size_t>(i)];
    }
    return "<nothing>";
}

KelData bitmapValue(const char* name)
{
    KelRef<KelBitmap> bitmap = new KelBitmap(KelAtom(name));
    KelData value;
    return bitmap->getKelData(value);
}

class Pickers : public ::testing::Test {
protected:
    Pickers()
    {
        twResetCommonDialogs();
        // The path is static and would carry over from an earlier test; the test of "Add..." looks
        // at the folder each dialog starts in.
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
        fScope.fFrame.initResourceFuncs();
        fRoot = new KelResources;
        // Added out of order, so the Alpha, beta, zeta that the tests expect has to come from the
        // picker's sorting and not from the order of the resources.
        for (const char* name : { "zeta", "Alpha", "beta" }) {
            const std::string file = fScope.path(std::string("art/") + name + ".bmp");
            writeBitmapFile(file, 4, 4);
            fRoot->fBitmaps.fResources.add(new KelBitmapEl(KelAtom(name), KelAtom(backslashed(file).c_str())));
        }
    }
    ~Pickers() override
    {
        twResetCommonDialogs();
        // This flag is static too. Setting it here keeps a test that stops halfway from passing a
        // changed value on to the next one.
        KelProjViewTreeAdp::fSelectAddedElements = true;
    }

    // The order of these members matters. The constructor body uses fScope, fCurrent takes the
    // address of fClient, and fRoot comes last so that the project's resources are released before
    // the scope they were made in.
    EmptyResourceLookups fLookups;
    FrameScope fScope;
    KelLocalClient fClient;
    KelCurrentClientSwitch fCurrent { &fClient };
    KelRef<KelResources> fRoot;
};

// The list is "(None)" and the names by text; the value's name is selected
// and previewed, and any value that names no listed bitmap selects
// "(None)".
TEST_F(Pickers, TheBitmapPickerListsNoneFirstAndSelectsTheValuesBitmap)
{
    const struct {
        const char* what;
        KelData value;
        std::string chosen;
    } cases[] = {
        { "a listed bitmap", bitmapValue("beta"), "beta" },
        { "a bitmap the project lacks", bitmapValue("gone"), "(None)" },
        { "a bitmap of no name", bitmapValue(""), "(None)" },
        { "no value", KelData(), "(None)" },
        { "a number", KelData(7L), "(None)" },
    };
    // Copying each case drops the const of the array, so setData receives an ordinary KelData.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        KelRef<KelBitmapPicker> picker = new KelBitmapPicker;
        // The picker is given no project: it finds the open project's bitmaps by itself when it is
        // made.
        EXPECT_EQ(static_cast<KelBitmaps*>(picker->fBitmaps), &fRoot->fBitmaps);
        // From the second round on this also shows that nothing is left of the previous round,
        // which had "beta" in the same preview.
        EXPECT_EQ(text(fRoot->fBitmaps.fCurrentBitmapEl->elementName()), "") << "the preview starts empty";
        picker->setData(c.value);
        EXPECT_EQ(listed(*picker), std::vector<std::string>({ "(None)", "Alpha", "beta", "zeta" }));
        EXPECT_EQ(selected(*picker), c.chosen);
        KelBitmapEl* shown = fRoot->fBitmaps.fCurrentBitmapEl;
        ASSERT_NE(shown, nullptr);
        // The "(None)" row stands for an empty name, both in the preview and in the value.
        const std::string name = c.chosen == "(None)" ? "" : c.chosen;
        EXPECT_EQ(text(shown->elementName()), name) << "the preview follows the selection";
        ASSERT_TRUE(shown->fBitmap);
        EXPECT_EQ(text(shown->fBitmap->getName()), name);
        // An index of -1 means that the preview is an element of its own. Were it the listed one,
        // changing the preview would change the project's resource.
        EXPECT_EQ(KelProjectElement::getElementIndex(fRoot->fBitmaps.fResources, shown), -1) << "the preview joins no list";
        const KelData chosen = picker->getData();
        EXPECT_EQ(chosen.getType(), kelBitmapType);
        EXPECT_EQ(text(KelAtom(chosen)), name);
    }
}

// Clicking a name previews it and makes it the value; "(None)" gives a
// bitmap of no name, which shows nothing.
TEST_F(Pickers, ChoosingANameOrNoneMakesTheValue)
{
    KelRef<KelBitmapPicker> picker = new KelBitmapPicker;
    KelData beta = bitmapValue("beta");
    picker->setData(beta);
    KelData nothing;
    picker->setData(nothing);
    EXPECT_EQ(selected(*picker), "(None)") << "a value without a bitmap after one with";
    // The rows are 0 "(None)", 1 "Alpha", 2 "beta" and 3 "zeta", so index 3 picks the last bitmap
    // and index 0 below picks none.
    picker->fResourceList.singleSelectAt(3);
    EXPECT_EQ(text(KelAtom(picker->getData())), "zeta");
    // The fixture wrote the file 4 pixels wide, so this width can be had only by reading it; the
    // name alone would not give it.
    EXPECT_EQ(fRoot->fBitmaps.fCurrentBitmapEl->fBitmap->getWidth(), 4) << "the preview loads the file";
    picker->fResourceList.singleSelectAt(0);
    const KelData none = picker->getData();
    EXPECT_EQ(none.getType(), kelBitmapType);
    EXPECT_EQ(text(KelAtom(none)), "");
    KelBitmapEl* shown = fRoot->fBitmaps.fCurrentBitmapEl;
    // With "(None)" there is still a bitmap object to ask, only one without a handle. Code that
    // reads the preview tests the handle for an image, not the pointer.
    ASSERT_TRUE(shown->fBitmap);
    EXPECT_EQ(shown->fBitmap->getResourceHandle(), nullptr) << "no image";
}

// The icon and cursor pickers list their own kinds; without an open
// project a picker lists nothing and gives a value of no name.
TEST_F(Pickers, EachPickerListsItsOwnKindAndNothingWithoutAProject)
{
    fRoot->fIcons.fResources.add(new KelIconEl(KelAtom("app")));
    fRoot->fCursors.fResources.add(new KelCursorEl(KelAtom("hand")));
    fRoot->fCursors.fResources.add(new KelCursorEl(KelAtom("arrow")));
    KelRef<KelIconPicker> icons = new KelIconPicker;
    KelRef<KelCursorPicker> cursors = new KelCursorPicker;
    // No value is set in this part, so init is what fills the two lists.
    icons->init();
    cursors->init();
    EXPECT_EQ(listed(*icons), std::vector<std::string>({ "(None)", "app" }));
    EXPECT_EQ(listed(*cursors), std::vector<std::string>({ "(None)", "arrow", "hand" }));
    EXPECT_EQ(icons->fResourceType, kelIconType);
    EXPECT_EQ(cursors->fResourceType, kelCursorType);

    // The sheet may keep a picker while the next project opens.
    KelRef<KelBitmapPicker> bitmaps = new KelBitmapPicker;
    // Dropping the old resources before the next ones are made leaves the picker with no project
    // for a moment, and then with one that it was not made for.
    fRoot = nullptr;
    KelRef<KelResources> next = new KelResources;
    KelData beta = bitmapValue("beta");
    bitmaps->setData(beta);
    // Even "(None)" is missing here, unlike the list of a picker whose project is open but has no
    // resources of its kind.
    EXPECT_EQ(listed(*bitmaps), std::vector<std::string>()) << "a picker that outlived its project";
    EXPECT_EQ(text(KelAtom(bitmaps->getData())), "");
    // Either no preview element or one with an empty name passes; only a "beta" put there by the
    // old picker would fail.
    EXPECT_EQ(text(next->fBitmaps.fCurrentBitmapEl ? next->fBitmaps.fCurrentBitmapEl->elementName() : KEL_NIL_ATOM), "")
        << "the next project's preview is not the old picker's";
    // Released by hand while next is still open, so the old picker's destructor runs beside
    // another project's resources. Left to the end of the scope, next would go first.
    bitmaps = nullptr;
}

// The property sheet's pickers come from the selection manager, one kind
// for each value type.
TEST_F(Pickers, TheSelectionManagerMakesThePickerOfEachKind)
{
    KelProjElSelectMgr& manager = *fScope.project().fSelectManager;
    // The references keep all five objects alive until the loop has asked each for its class name.
    const struct {
        KelRef<KelPropertyObject> made;
        const char* className;
    } cases[] = {
        { manager.getBitmapPropertyObject(), "KelBitmapPicker" },
        { manager.getIconPropertyObject(), "KelIconPicker" },
        { manager.getCursorPropertyObject(), "KelCursorPicker" },
        { manager.getFontPropertyObject(), "KelFontPicker" },
        { manager.getResourceSeqPropertyObject(), "KelResSeqPicker" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.made) << c.className;
        EXPECT_EQ(text(c.made->getClassName()), c.className);
    }
}

// "Add..." adds every chosen file to the project, the list and the
// resources tab, keeps the picker's selection, and the next "Add..." of
// any picker starts in the folder of those files.
TEST_F(Pickers, AddTakesTheChosenFilesAndTheNextAddStartsInTheirFolder)
{
    KelRef<KelResourcesView> tab = new KelResourcesView;
    tab->setProject(&fScope.project());
    tab->openProject();
    fScope.project().fProjectViewList.add(tab);
    fScope.project().fCurrentProjectView = static_cast<KelResourcesView*>(tab);
    KelProjViewEl* root = tab->fProjViewRoot;
    // The rows are computed when these probes fire. The test fires them itself, for the root and
    // then for the bitmaps row, so that there are three rows to start from before anything is
    // added.
    root->fChildren.sComputeChildren.fireProbes();
    KelProjViewEl* bitmapsRow = root->childAt(0);
    ASSERT_NE(bitmapsRow, nullptr);
    bitmapsRow->fChildren.sComputeChildren.fireProbes();
    bitmapsRow->fChildren.expand(true);
    ASSERT_EQ(bitmapsRow->fChildren.length(), 3);

    const std::string pics = fScope.path("pics");
    const std::string logo = fScope.path("pics/Logo.bmp");
    const std::string banner = fScope.path("pics/Banner.bmp");
    writeBitmapFile(logo, 2, 2);
    writeBitmapFile(banner, 2, 2);
    // The answers are used up in order: the first "Add..." gets two files, and the empty second
    // answer, taken by the icon picker, acts as a cancelled dialog.
    twScriptFileDialogs({ TwFileDialogAnswer { { backslashed(logo), backslashed(banner) } }, TwFileDialogAnswer {} });
    KelRef<KelBitmapPicker> picker = new KelBitmapPicker;
    KelData beta = bitmapValue("beta");
    picker->setData(beta);
    picker->add();
    // The new names are those of the files without folder and extension and in lower case:
    // "Logo.bmp" is listed as "logo". They are sorted in among the old ones, not put at the end.
    EXPECT_EQ(listed(*picker), std::vector<std::string>({ "(None)", "Alpha", "banner", "beta", "logo", "zeta" }));
    // "beta" moved from row 2 to row 3 when "banner" came in before it, so the selection has to be
    // kept by name and not by index.
    EXPECT_EQ(selected(*picker), "beta");
    EXPECT_EQ(fRoot->fBitmaps.fResources.length(), 5);
    ASSERT_EQ(bitmapsRow->fChildren.length(), 5) << "the tab's rows follow the manager";
    EXPECT_TRUE(KelProjViewTreeAdp::fSelectAddedElements);

    KelRef<KelIconPicker> icons = new KelIconPicker;
    icons->add();
    const auto asked = twLastFileDialogs();
    ASSERT_EQ(asked.size(), 2u);
    // The first dialog must start somewhere else; otherwise the check on the second would prove
    // nothing about remembering the folder.
    EXPECT_NE(backslashed(asked[0].initialDirectory), backslashed(pics + "/"));
    EXPECT_EQ(backslashed(asked[1].initialDirectory), backslashed(pics + "/")) << "the folder of the last files";
    EXPECT_EQ(listed(*icons), std::vector<std::string>({ "(None)" })) << "a cancelled dialog adds nothing";
    // The tab is a local reference that ends before the fixture does, so it is closed and taken
    // out of the project's list and current view first.
    tab->closeProject();
    fScope.project().fProjectViewList.removeAll(false);
    fScope.project().fCurrentProjectView = nullptr;
}

// Each font chosen becomes the project's font resource of its description,
// named by its built name; choosing the same font again reuses it.
TEST_F(Pickers, AChosenFontIsAProjectFontMadeOnce)
{
    auto choose = [](KelFontPicker& picker, const char* face, int points) {
        KelRef<KelFontInfo> info = new KelFontInfo;
        info->name = KelString(face);
        info->pointSize = points;
        // Integer division truncates toward zero: 12 points give -48 / 3 = -16, and 14 points give
        // -56 / 3 = -18.
        info->size = -points * 4 / 3;
        // The inner cast takes the plain pointer out of the reference, and the outer one turns it
        // into the base class from which the KelData is made.
        KelData given(static_cast<KelProbeObject*>(static_cast<KelFontInfo*>(info)));
        picker.setData(given);
        return picker.getData();
    };
    KelRef<KelFontPicker> picker = new KelFontPicker;
    const KelData first = choose(*picker, "Courier", 12);
    ASSERT_EQ(fRoot->fFonts.fResources.length(), 1);
    KelResourceEl* font = fRoot->fFonts.fResources[0];
    EXPECT_EQ(first.getType(), kelFontType);
    EXPECT_EQ(KelAtom(first), font->elementName()) << "the value names the project's font";
    EXPECT_EQ(text(KelAtom(font->fName)), "Courier 12Pt.");

    const KelData again = choose(*picker, "Courier", 12);
    EXPECT_EQ(fRoot->fFonts.fResources.length(), 1) << "the same font is not added twice";
    EXPECT_EQ(KelAtom(again), KelAtom(first));
    choose(*picker, "Courier", 14);
    // The face is the same and only the size differs, so the size has to count when the picker
    // looks for a font to reuse.
    EXPECT_EQ(fRoot->fFonts.fResources.length(), 2);
    // The project holds two fonts by now, so the empty list is the font picker's own behaviour and
    // not a lack of resources.
    picker->init();
    EXPECT_EQ(picker->fResourceList.length(), 0) << "the font picker lists nothing";
}

// The picker's dialog as "MFC Picker View" lays it out for bitmaps: the
// list of names, the current element's preview in a bordered box beside
// it, and the buttons, drawn headless at the dialog's size.
TEST_F(Pickers, TheChooseABitmapDialogListsTheNamesAndPreviewsTheSelection)
{
    // Replaces the fixture's 4 by 4 picture, and has to come before setData, which loads the file
    // into the preview.
    writeBitmapFile(fScope.path("art/beta.bmp"), 96, 64);
    // The same width and height as in the shell descriptor checked by the last test; if the
    // dialog's size changes, both places and the golden picture change with it.
    constexpr long kWidth = 463;
    constexpr long kHeight = 343;
    tabtest::HeadlessTop top { kWidth, kHeight };
    KelRef<KelBitmapPicker> picker = new KelBitmapPicker;
    KelData beta = bitmapValue("beta");
    picker->setData(beta);
    ASSERT_EQ(selected(*picker), "beta");

    std::vector<KelView*> shown;
    // Puts a view into the top window, shows it, maps it to its parent and only then sets its
    // bounds. The views are noted in the order of insertion, which the clean-up at the end relies
    // on.
    auto place = [&](KelView* view, KelRect bounds) {
        top.fTop->insertChild(view);
        view->showView();
        view->mapParent(top.fTop, nullptr, nullptr);
        view->setBounds(bounds, true, true, false);
        shown.push_back(view);
    };
    // These properties tell the list box what kind of array and element it will show, so they are
    // set before it is placed and given its data.
    KelTable instance;
    instance.set(KelAtom("Data Type"), KelData(KelAtom("KelPrimitiveArray<KelAtomString>")));
    instance.set(KelAtom("Element Type"), KelData(KelAtom("KelAtomString")));
    KelTable local;
    auto* list = new KelListbox;
    list->setProperties(instance, local, false);
    place(list, KelRect(8, 8, 228, 335));
    KelRef<KelEditor> editor = new KelEditor;
    list->setEditor(editor);
    // Hands the picker's own list to the list box, which takes its rows from there.
    list->invalidate(&picker->fResourceList);
    auto* preview = new KelBitmapView;
    preview->fPicture = static_cast<KelBitmap*>(fRoot->fBitmaps.fCurrentBitmapEl->fBitmap);
    place(preview, KelRect(236, 8, 360, 335));
    const char* captions[] = { "Add...", "OK", "Cancel", "&Help" };
    for (long i = 0; i < 4; ++i) {
        auto* button = new KelFunctionButton;
        button->setTitle(KelString(captions[i]));
        // Each button is 23 high with a gap of 10: the first spans 13 to 36 and the fourth, with i
        // = 3, spans 112 to 135.
        place(button, KelRect(370, 13 + i * 33, 455, 36 + i * 33));
    }
    ASSERT_EQ(SendMessage(list->GetSafeHwnd(), LB_GETCOUNT, 0, 0), 4);
    // LB_GETTEXT is not told the size of the buffer, so the array has to hold the whole row and
    // its terminator; "(None)" needs 7 of the 32 bytes.
    char first[32] {};
    SendMessage(list->GetSafeHwnd(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "(None)");
    InvalidateRect(top.fWindow, nullptr, TRUE);
    UpdateWindow(top.fWindow);
    // UpdateWindow paints only the window it is given, so each child with a window of its own is
    // updated too. Views without one are passed over.
    for (KelView* view : shown)
        if (CWnd* own = view->getCWnd(); own && own->GetSafeHwnd())
            UpdateWindow(own->GetSafeHwnd());
    expectViewsGolden(top.fWindow, "picker-choose-bitmap");
    // Detached while both objects are still alive, before the loop below removes the list box.
    list->setEditor(nullptr);
    // Goes from the last view to the first, so that removing one does not shift the index of those
    // still to go. An index in shown serves as the child index, which holds only while these views
    // are the top's first children. Each removed view is held by gone until its round ends.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[shown.size() - 1 - i]->unmapParent();
        KelRef<KelView> gone = top.fTop->deleteChild(static_cast<long>(shown.size() - 1 - i));
    }
}

// The pickers' dialogs and the previews they embed reach members of what
// they edit; the bitmap picker's shell is "Choose a Bitmap" at its size.
TEST(PickerViews, EveryControlReachesAMemberOfTheObjectItEdits)
{
    const struct {
        const char* className;
        std::set<std::string> views;
    } cases[] = {
        { "KelBitmapPicker", { "MFC Picker View" } },
        { "KelIconPicker", { "MFC Picker View" } },
        { "KelCursorPicker", { "MFC Picker View" } },
        { "KelBitmaps", { "MFC Current Bitmap View" } },
        { "KelIcons", { "MFC Inspect View" } },
        { "KelCursors", { "Dislay Current Cursor" } },
        { "KelBitmapEl", { "MFC Bitmap View" } },
        { "KelIconEl", { "MFC Icon Row View" } },
    };
    std::set<std::string> unbound;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // The sets must match exactly, so a view added to or dropped from one of these classes
        // fails here until the table is brought up to date.
        EXPECT_EQ(forkviews::viewNames(c.className), c.views);
        forkviews::walkViews(c.className, unbound);
    }
    // walkViews adds to one set across all the classes, so a single comparison after the loop
    // names every control that reached no member.
    EXPECT_EQ(unbound, std::set<std::string> {});

    KelTable* view = forkviews::entry(forkviews::views("KelBitmapPicker"), "MFC Picker View");
    ASSERT_NE(view, nullptr);
    KelTable* shell = forkviews::entry(view, "Shell Descriptor");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(shell->get(KelAtom("Caption"))))), "Choose a Bitmap");
    EXPECT_EQ(static_cast<long>(shell->get(KelAtom("Width"))), 463);
    EXPECT_EQ(static_cast<long>(shell->get(KelAtom("Height"))), 343);
}

} // namespace
