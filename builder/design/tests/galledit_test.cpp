// The gallery editor: a scripted session against the working copy of a
// gallery on disk, with the deleted and imported lists and the messages
// after each step; the take-back after OK applied through the gallery
// tool, which leaves the gallery folder with exactly the files its tabs
// name; and the editor's dialog drawn headless.
#include "design/galledit.hpp"

#include "design/tests/designfixture.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include "project/projdata.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <commandstack.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <fileinfo.hpp>
#include <kelapp.hpp>
#include <listbox.hpp>
#include <shell.hpp>
#include <table.hpp>
#include <tool.hpp>
#include <viewhooks.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace projtesting;

// The conversion to const char* can yield null, and building a std::string from null is undefined,
// so null becomes "".
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The static_cast picks the element's conversion to an object pointer, and the dynamic_cast then
// checks its type. An element that is no KelTabItem gives null, which names() and the tests
// dereference unchecked, so these arrays must hold KelTabItem objects only.
KelTabItem* itemAt(KelGalleryTabArray& items, long index)
{
    return dynamic_cast<KelTabItem*>(static_cast<KelProbeObject*>(items.elementAt(index)));
}

// Joins the names in row order with one blank between them, as in "Customer Order"; an empty list
// gives "". The expected strings in the tests depend on this form.
std::string names(KelGalleryTabArray& items)
{
    std::string all;
    for (long i = 0; i < items.length(); ++i)
        all += (i ? " " : "") + text(itemAt(items, i)->fName);
    return all;
}

// A template project file; its bitmap, when named, beside it.
void writeTemplate(const fs::path& file, const char* name, int type, const char* bitmap = nullptr)
{
    // The gallery's and the developer's folders may not exist yet when the first template is
    // written to them.
    fs::create_directories(file.parent_path());
    KelTable table(4);
    KelTable* project = table.getOrCreate(KelAtom("Project"));
    project->set(KelAtom("Name"), KelData(KelString(name)));
    // Type 0 leaves the key out altogether instead of storing a zero; Notes.kpj is written this
    // way to show how an import treats a table without Type.
    if (type != 0)
        project->set(KelAtom("Type"), KelData(type));
    // getOrCreate builds each missing level, so the bitmap ends up under Resources List, Bitmap
    // List, Logo, Source File. Only its path is written here; the caller creates the bitmap
    // itself.
    if (bitmap)
        table.getOrCreate(KelAtom("Resources List"))
            ->getOrCreate(KelAtom("Bitmap List"))
            ->getOrCreate(KelAtom("Logo"))
            ->set(KelAtom("Source File"), KelData(KelString(bitmap)));
    table.write(KelFilePath(file.string().c_str()), kelTextTableFormat, true, '\t', 1);
}

// Builds an item as the gallery map would describe it. Nothing is read from disk, so the file must
// be written separately if a test is to copy or remove it.
KelRef<KelTabItem> storedItem(const char* name, const char* file)
{
    KelRef<KelTabItem> item(new KelTabItem);
    item->fName = KelString(name);
    item->fType = KelTabItem::kelClassTemplate;
    item->fTemplateFile.setFilePath(KelFilePath(file), 0);
    item->fClassName = KelAtom("KEL Template Class Pictures");
    item->fViewName = KelAtom(static_cast<const char*>(KelFilePath(file).getBaseName()));
    return item;
}

KelRef<KelTab> tabOf(const char* caption, std::initializer_list<KelRef<KelTabItem>> items)
{
    KelRef<KelTab> tab(new KelTab);
    tab->fName = KelString(caption);
    // Rows keep the order of the braces. The two casts first get the raw pointer out of the
    // reference and then go up to KelProbeObject, the base that itemAt() later casts down from.
    for (const KelRef<KelTabItem>& item : items)
        tab->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
    return tab;
}

// Answers the "Tab Editor" as the developer would: OK with the name typed,
// or Cancel.
class TabEditorClient : public KelLocalClient {
public:
    // An empty fTyped stands for Cancel, any other text for OK. The name goes into the tab before
    // the answer is returned, as the caller looks at the tab only afterwards; on Cancel the tab is
    // left untouched.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fAsked += static_cast<const char*>(arg.fDialogName);
        if (auto* tab = dynamic_cast<KelTab*>(object); tab && !fTyped.empty())
            tab->fName = KelString(fTyped.c_str());
        return fTyped.empty() ? kelCancelCallback : kelOKCallback;
    }
    std::string fTyped;
    // Dialog names are appended without a separator, so the string also counts the dialogs: three
    // requests read "Tab EditorTab EditorTab Editor".
    std::string fAsked;
};

// A drag as the list views hand it over: one row from a view to a row of a
// view, moving.
struct Drag {
    Drag(KelView* from, long fromRow, KelView* to, long toRow)
    {
        // The list holds one item without data, which only carries its row number; the rows
        // themselves stay in the editor's arrays.
        data.fItems = new KelDragDropList;
        data.fItems->addItem(KelData(), fromRow, nullptr, nullptr);
        data.fSourceView = from;
        data.fDestinationView = to;
        data.fSourceIndex = fromRow;
        data.fDestinationIndex = toRow;
    }
    // data is a member and is destroyed after this body, so its pointer is set to null once the
    // list is deleted.
    ~Drag()
    {
        delete data.fItems;
        data.fItems = nullptr;
    }
    // Read after acceptDrop: true means the source list still has to remove the dragged row, false
    // that the editor has already moved it.
    bool move() const { return KelCommandStack::dragFlag(data, kelDragMoveFlag); }
    KelDragDropData data;
};

// A builder frame over a launch directory of the test's own: a gallery of
// two template tabs on disk, defaults beside it, template files of the
// developer's elsewhere, and the editor filled as the builder's Configure
// command fills it.
class GalleryEditorSession : public ::testing::Test {
protected:
    // The order matters: the process-wide paths are saved before they are replaced, the template
    // folder is copied before the tool is configured on it, and the editor is filled last, from
    // the finished tabs.
    GalleryEditorSession()
    {
        fSavedLaunch = KEL::getLaunchPath();
        fSavedMap = KelGalleryTool::fCurrentMapFile;
        // The slash at the end makes the path name a directory rather than a file in its parent.
        KEL::setLaunchPath(KelFilePath((fScope.fDirectory + "/").c_str()));
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
        fs::copy(BUILDER_LAUNCH_DATA "/TEMPLATE", root() / "TEMPLATE", fs::copy_options::recursive);
        twResetMessageBoxes();
        KelString map("MFCTemplate.map");
        fTool.configure(map);
        writeTemplate(gallery() / "temp0_Customer.kpj", "Customer", 2);
        writeTemplate(gallery() / "temp1_Order.kpj", "Order", 2);
        writeTemplate(gallery() / "temp2_Price.kpj", "Price", 3);
        fTool.fTabs.add(tabOf("Forms", { storedItem("Customer", "temp0_Customer.kpj"),
                                         storedItem("Order", "temp1_Order.kpj") }));
        fTool.fTabs.add(tabOf("Fields", { storedItem("Price", "temp2_Price.kpj") }));
        // The numbers 0 to 2 are taken by the files above, so the next import gets 3: Invoice.kpj
        // becomes temp3_Invoice.kpj in the take-back test.
        fTool.fTemplateCount = 3;
        // Puts the map on disk now, so that it already belongs to the files a test counts before
        // the take-back.
        fTool.saveMapFile();
        writeDefaults();
        // The bitmap already bears a number of its own, temp7_, which lets the take-back test show
        // that an import replaces it with the number of the template.
        writeTemplate(developer() / "Invoice.kpj", "Invoice", 2, "RESOURCE\\temp7_Logo.bmp");
        writeBitmapFile((developer() / "RESOURCE" / "temp7_Logo.bmp").string(), 2, 2);
        writeTemplate(developer() / "Notes.kpj", "Notes", 0);
        // Plain text under a template's extension, for validateFiles to turn down. The temporary
        // stream is closed at the end of the statement, so the text is on disk before any test
        // runs.
        std::ofstream(developer() / "readme.kpj") << "not a table\n";
        // The two views carry the editor's own list names as titles and serve as the ends of the
        // drags.
        fTabList->setTitle(KelString(KelGalleryEditor::kTabListName));
        fTemplateList->setTitle(KelString(KelGalleryEditor::kTemplateListName));
        fill();
    }
    ~GalleryEditorSession() override
    {
        // Cleared in the body, while the client switch and the tool still exist. The launch path
        // and map name, which are shared by the whole process, are put back after it, so the next
        // test does not inherit this one's folder.
        fEditor.clear();
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
        KEL::setLaunchPath(fSavedLaunch);
        KelGalleryTool::fCurrentMapFile = fSavedMap;
        twResetMessageBoxes();
    }

    fs::path root() const { return fs::path(fScope.fDirectory); }
    fs::path gallery() const { return root() / "TEMPLATE" / "MFC"; }
    // Lies outside the gallery, so galleryFiles() never counts these files and an import has to
    // record a path leading out of TEMPLATE/MFC.
    fs::path developer() const { return root() / "dev"; }

    // The shipped defaults: "Forms" with its own Order first, and a tab
    // "Reports" the gallery lacks.
    void writeDefaults()
    {
        const fs::path defaults = root() / "TEMPLATE" / "DEFAULT_MFC";
        // Has the same name as the gallery's own Order but another file. A merge that matches by
        // name leaves one Order in "Forms", and the file tells which template was copied.
        writeTemplate(defaults / "temp901_Order.kpj", "Order", 2);
        writeTemplate(defaults / "temp902_Sales.kpj", "Sales", 1);
        // This tool serves only to turn tabs into property tables. A new tool already has a tab at
        // index 0, so the loop below starts at 1 and writes Forms and Reports.
        KelGalleryTool shipped;
        shipped.fTabs.add(tabOf("Forms", { storedItem("Order", "temp901_Order.kpj") }));
        shipped.fTabs.add(tabOf("Reports", { storedItem("Sales", "temp902_Sales.kpj") }));
        KelTable map(4);
        map.set(KelAtom("Count"), KelData(0));
        auto* tabs = new KelTypedSeq(kelTableType, 1, true);
        for (long i = 1; i < shipped.fTabs.length(); ++i)
            tabs->pushValue(KelData(&shipped.fTabs[i]->getProperties(false)));
        map.set(KelAtom("Tab List"), KelData(tabs));
        map.write(KelFilePath((defaults / "MFCTemplate.map").string().c_str()), kelTextTableFormat, true, '\t', 1);
    }

    // As the Configure command: the tabs after the first, as new tabs,
    // and the first of them selected.
    void fill()
    {
        fEditor.setUp();
        // Copies are added, so renaming or removing a tab in the editor does not touch the tool's
        // own. Indexes shift by one: the tool's tab 1 is tab 0 of the working copy.
        for (long i = 1; i < fTool.fTabs.length(); ++i)
            fEditor.fCopyTabList.add(new KelTab(*fTool.fTabs[i]));
        selectTab(0);
    }

    // What the lists tell the editor through its connection.
    void selectTab(long index)
    {
        // Selecting in the array does not reach the editor here, as no dialog connects the two;
        // the selection has to be passed on by hand.
        fEditor.fCopyTabList.singleSelectAt(index);
        followTabSelection();
    }
    void followTabSelection()
    {
        // Reads the selection back from the list instead of taking an index, because addTab() and
        // deleteTab() change it themselves. Steps using them call this afterwards, as the
        // connection would.
        KelNum<long> index(static_cast<long>(fEditor.fCopyTabList.fSelectedAt));
        fEditor.tabSelected(index);
    }
    void selectTemplates(std::initializer_list<long> rows)
    {
        // Earlier picks would otherwise remain and turn a single pick into a multiple one, which
        // the editor refuses to move or drag.
        fEditor.fCurrentTabItems.deselectAll();
        std::vector<long> picked(rows);
        fEditor.fCurrentTabItems.multipleSelect(true, picked.data(), static_cast<long>(picked.size()));
        // The last row given is the one reported, or -1 for none: rows 0 and 1 report 1.
        KelNum<long> index(picked.empty() ? -1L : picked.back());
        fEditor.templateSelcted(index);
    }

    // The working copy as the take-back reads it: the shown tab with the
    // template list's rows, the selected tab marked.
    std::string workingCopy()
    {
        std::string all;
        for (long i = 0; i < fEditor.fCopyTabList.length(); ++i) {
            KelTab* tab = fEditor.fCopyTabList[i];
            // While a tab is shown, its current rows are in fCurrentTabItems, and its own fItems
            // may lag behind until they are written back. Reading fItems for the shown tab would
            // miss the latest edits.
            KelGalleryTabArray& items = i == fEditor.fShownTab ? fEditor.fCurrentTabItems : tab->fItems;
            // Gives for example "*Forms: Customer Order | Fields: Price". A tab without templates
            // still has the blank after its colon, hence the two blanks in "Menus:  |".
            all += std::string(i ? " | " : "") + (i == static_cast<long>(fEditor.fCopyTabList.fSelectedAt) ? "*" : "")
                + text(tab->fName) + ": " + names(items);
        }
        return all;
    }

    static std::string messages()
    {
        // Returns the captions and empties the record, so each call reports only what was shown
        // since the one before. A test that needs the message text must read it before calling
        // this.
        std::string all;
        for (const auto& box : twLastMessageBoxes())
            all += (all.empty() ? "" : ", ") + box.caption;
        twResetMessageBoxes();
        return all;
    }

    KelFileInfo chosen(std::initializer_list<std::string> paths)
    {
        KelFileInfo files;
        // initFiles sets the filter and multiple selection as for the real chooser; whatever paths
        // it leaves are then removed, so that the given ones fill the list from index 0.
        fEditor.initFiles(files);
        files.removeAllFiles();
        long at = 0;
        for (const std::string& path : paths)
            files.setFilePath(KelFilePath(path.c_str()), at++);
        return files;
    }

    // The take-back after OK, as the builder's Configure command runs it.
    void takeBack()
    {
        // The shown tab gets its rows back first, since the tabs are handed to the tool below. The
        // range test covers the case that no tab is shown.
        if (fEditor.fShownTab >= 0 && fEditor.fShownTab < fEditor.fCopyTabList.length())
            fEditor.fCopyTabList[fEditor.fShownTab]->fItems = fEditor.fCurrentTabItems;
        // The first tab is not part of the working copy. This reference keeps it alive over
        // removeAll(), and it goes back to index 0, where the loops starting at 1 expect it.
        KelRef<KelTab> first(fTool.fTabs[0]);
        fTool.fTabs.removeAll();
        fTool.fTabs.add(first);
        for (long i = 0; i < fEditor.fCopyTabList.length(); ++i)
            fTool.fTabs.add(fEditor.fCopyTabList[i]);
        // Files go only for items in the deleted list. An import that was deleted again is in
        // neither list, so the developer's file is neither copied nor removed.
        for (long i = 0; i < fEditor.fDeletedItems.length(); ++i)
            fTool.removeTemplateFiles(KelRef<KelTabItem>(itemAt(fEditor.fDeletedItems, i)));
        for (long i = 0; i < fEditor.fImportedItems.length(); ++i)
            fTool.importTemplateToGallery(KelRef<KelTabItem>(itemAt(fEditor.fImportedItems, i)));
        // The default tabs and the picture manager belong to the editor, so the copying has to
        // come before clear().
        if (fEditor.fWasReset)
            fTool.importDefaultTemplateFilesToGallery(fEditor.fDefaultTabs, &fEditor.fPictureMgr);
        fEditor.clear();
        // Saved last, so the map names the files as the imports left them: read back, it holds
        // temp3_Invoice.kpj, not the developer's path.
        fTool.saveMapFile();
    }

    std::set<std::string> galleryFiles()
    {
        std::set<std::string> found;
        // Goes into subfolders too, which is how RESOURCE is covered. Folders themselves are not
        // counted, and generic_string gives forward slashes on every platform, to match names such
        // as "RESOURCE/temp3_Logo.bmp".
        for (const auto& entry : fs::recursive_directory_iterator(gallery()))
            if (entry.is_regular_file())
                found.insert(fs::relative(entry.path(), gallery()).generic_string());
        return found;
    }

    FrameScope fScope;
    KelFilePath fSavedLaunch;
    KelString fSavedMap;
    // Selections are the current client's: the whole session runs under one.
    TabEditorClient fClient;
    // Declared before the tool and the editor. Members are destroyed in reverse order, so both are
    // gone before the former client becomes current again.
    KelCurrentClientSwitch fCurrent { &fClient };
    KelGalleryTool fTool;
    KelGalleryEditor fEditor;
    // Bare list views that no dialog shows; they only identify the two ends of a drag, while the
    // rows are in the editor's arrays.
    KelRef<KelListbox> fTabList { new KelListbox };
    KelRef<KelListbox> fTemplateList { new KelListbox };
};

// The steps form one session: each starts from what the one before left, so a step inserted or
// removed changes the expected strings of those after it, and one failure can bring on more.
TEST_F(GalleryEditorSession, AScriptedSessionChangesOnlyTheWorkingCopyAndItsLists)
{
    TabEditorClient& client = fClient;
    KelDialog chooser;
    // validateFiles checks the files only if the chooser was left with OK; a cancelled one is
    // covered by a test of its own.
    chooser.setCallbackReason(kelOKCallback);
    const std::string invoice = (developer() / "Invoice.kpj").string();
    const std::string notes = (developer() / "Notes.kpj").string();
    const std::string readme = (developer() / "readme.kpj").string();
    bool validated = true;
    // Kept outside the steps because the files validated in one step are imported in the next.
    KelFileInfo files;
    struct Step {
        const char* what;
        std::function<void()> act;
        // Compared with workingCopy() after the step; the next three fields are compared with the
        // names in the deleted and imported lists and with the captions shown during that step.
        const char* copy;
        const char* deleted;
        const char* imported;
        const char* shown;
    };
    const Step steps[] = {
        { "filled", [] {}, "*Forms: Customer Order | Fields: Price", "", "", "" },
        { "a tab added after the selected one",
          [&] { client.fTyped = "Menus"; fEditor.addTab(); followTabSelection(); },
          "Forms: Customer Order | *Menus:  | Fields: Price", "", "", "" },
        { "a cancelled tab is no tab", [&] { client.fTyped.clear(); fEditor.addTab(); },
          "Forms: Customer Order | *Menus:  | Fields: Price", "", "", "" },
        { "the selected tab renamed", [&] { client.fTyped = "Lists"; fEditor.inspectTab(); },
          "Forms: Customer Order | *Lists:  | Fields: Price", "", "", "" },
        { "a tab holding templates is kept", [&] { selectTab(0); fEditor.deleteTab(); },
          "*Forms: Customer Order | Lists:  | Fields: Price", "", "", "Cannot Delete Tab" },
        { "the list's own delete asks first and is refused too",
          [&] { EXPECT_FALSE(fEditor.tabDeleteVarify(&fEditor.fCopyTabList, 0)); },
          "*Forms: Customer Order | Lists:  | Fields: Price", "", "", "Cannot Delete Tab" },
        { "an empty tab deleted", [&] { selectTab(1); fEditor.deleteTab(); followTabSelection(); },
          "Forms: Customer Order | *Fields: Price", "", "", "" },
        { "the last tab moved up", [&] { fEditor.reorderUp(); },
          "*Fields: Price | Forms: Customer Order", "", "", "" },
        { "and down again", [&] { fEditor.reorderDown(); },
          "Forms: Customer Order | *Fields: Price", "", "", "" },
        { "a template moved down", [&] { selectTab(0); selectTemplates({ 0 }); fEditor.reorderDown(); },
          "*Forms: Order Customer | Fields: Price", "", "", "" },
        { "two templates picked do not move", [&] { selectTemplates({ 0, 1 }); fEditor.reorderUp(); },
          "*Forms: Order Customer | Fields: Price", "", "", "" },
        { "a template dragged within its list",
          [&] {
              selectTemplates({ 1 });
              // The rows read Order Customer at this point, so row 1 is Customer; dropped on row 0
              // it lands before Order.
              Drag drag(fTemplateList, 1, fTemplateList, 0);
              EXPECT_TRUE(fEditor.isDragSource(&drag.data));
              EXPECT_TRUE(fEditor.acceptDrop(&drag.data));
              EXPECT_FALSE(drag.move()) << "the editor moved the row itself";
              EXPECT_EQ(drag.data.fSourceIndex, 2) << "the original moved one row down";
          },
          "*Forms: Customer Order | Fields: Price", "", "", "" },
        { "a drag onto its own row is no drop",
          [&] {
              Drag drag(fTemplateList, 0, fTemplateList, 0);
              EXPECT_FALSE(fEditor.acceptDrop(&drag.data));
          },
          "*Forms: Customer Order | Fields: Price", "", "", "" },
        { "no drag within the list while two templates are picked",
          [&] {
              // The drag itself carries one row; it is the selection of two that rules it out.
              selectTemplates({ 0, 1 });
              Drag drag(fTemplateList, 1, fTemplateList, 0);
              EXPECT_FALSE(fEditor.isDragSource(&drag.data));
              EXPECT_FALSE(fEditor.acceptDrop(&drag.data));
          },
          "*Forms: Customer Order | Fields: Price", "", "", "" },
        { "a tab dragged within its list",
          [&] {
              selectTab(1);
              Drag drag(fTabList, 1, fTabList, 0);
              EXPECT_TRUE(fEditor.acceptDrop(&drag.data));
              // The shown index has to follow the dragged tab from 1 to 0, or the rows in the
              // template list would be taken for those of Forms.
              EXPECT_EQ(fEditor.fShownTab, 0);
          },
          "*Fields: Price | Forms: Customer Order", "", "", "" },
        { "a template dragged onto another tab",
          [&] {
              // The tabs now read Fields, Forms. Row 1 of Forms is Order, and it is dropped on tab
              // 0, Fields.
              selectTab(1);
              selectTemplates({ 1 });
              Drag drag(fTemplateList, 1, fTabList, 0);
              EXPECT_TRUE(fEditor.mightAcceptDrop(&drag.data));
              EXPECT_TRUE(fEditor.acceptDrop(&drag.data));
              EXPECT_TRUE(drag.move()) << "the template list removes the dragged row";
              // Does the list view's part by hand; without it Order would remain in Forms as well
              // as in Fields.
              fEditor.fCurrentTabItems.removeAt(1);
          },
          "Fields: Price Order | *Forms: Customer", "", "", "" },
        { "templates dropped on their own tab are no drop",
          [&] {
              selectTemplates({ 0 });
              // Tab 1 is Forms, the tab shown, so the template would be dropped where it already
              // is.
              Drag drag(fTemplateList, 0, fTabList, 1);
              EXPECT_FALSE(fEditor.mightAcceptDrop(&drag.data));
              EXPECT_FALSE(fEditor.acceptDrop(&drag.data));
          },
          "Fields: Price Order | *Forms: Customer", "", "", "" },
        { "a template deleted", [&] { selectTab(0); selectTemplates({ 0 }); fEditor.deleteTemplate(); },
          "*Fields: Order | Forms: Customer", "Price", "", "" },
        { "no tab selected, then the tabs picked again",
          [&] {
              // Leaves the first tab by way of no selection and another tab. Price must not be
              // back on return, which shows that the shown rows were stored in their tab when the
              // selection changed.
              fEditor.fCopyTabList.deselectAll();
              KelNum<long> none(-1L);
              fEditor.tabSelected(none);
              selectTab(1);
              selectTab(0);
          },
          "*Fields: Order | Forms: Customer", "Price", "", "" },
        { "three files chosen, one no table",
          [&] {
              // The file that is no table stands between two good ones, so dropping it must close
              // the gap and keep both others.
              files = chosen({ invoice, readme, notes });
              validated = fEditor.validateFiles(files, chooser);
              EXPECT_TRUE(validated);
              EXPECT_EQ(files.getNumFiles(), 2);
              // Protects back() below from an empty record. A failing ASSERT returns from this
              // lambda only, and the session goes on.
              ASSERT_FALSE(twLastMessageBoxes().empty());
              // The text before and after the path is part of the search, so it also proves that
              // no other file is listed.
              EXPECT_NE(twLastMessageBoxes().back().text.find("The File(s):\n" + readme + "\n\nare not"),
                        std::string::npos);
          },
          "*Fields: Order | Forms: Customer", "Price", "", "Template File(s) Not Valid" },
        { "the two tables imported", [&] { fEditor.addTemplate(files); },
          "*Fields: Order Notes Invoice | Forms: Customer", "Price", "Notes Invoice", "" },
        { "the bare pattern makes the chooser open again",
          [&] {
              // Here the answer is false, unlike the step with the unreadable file, where
              // validateFiles drops that file and still returns true.
              KelFileInfo pattern = chosen({ "*.kpj" });
              EXPECT_FALSE(fEditor.validateFiles(pattern, chooser));
          },
          "*Fields: Order Notes Invoice | Forms: Customer", "Price", "Notes Invoice", "File Buffer Overflow" },
        { "an import deleted again leaves the import list only",
          [&] { selectTemplates({ 1 }); fEditor.deleteTemplate(); },
          "*Fields: Order Invoice | Forms: Customer", "Price", "Invoice", "" },
        { "the defaults merged",
          [&] { fEditor.reset(); },
          "*Forms: Order Customer | Reports: Sales | Fields: Order Invoice", "Price", "Invoice", "" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(workingCopy(), step.copy);
        EXPECT_EQ(names(fEditor.fDeletedItems), step.deleted);
        EXPECT_EQ(names(fEditor.fImportedItems), step.imported);
        // Has to run in every step and after act(): it empties the record, and some steps look at
        // the message text themselves.
        EXPECT_EQ(messages(), step.shown);
    }
    // One request each for the added, the cancelled and the renamed tab; no other step opens the
    // dialog.
    EXPECT_EQ(client.fAsked, "Tab EditorTab EditorTab Editor");
}

TEST_F(GalleryEditorSession, AnImportedTableReadsAsATemplateOfTheGallery)
{
    KelFileInfo files = chosen({ (developer() / "Notes.kpj").string() });
    fEditor.addTemplate(files);
    ASSERT_EQ(fEditor.fImportedItems.length(), 1);
    KelTabItem* notes = itemAt(fEditor.fImportedItems, 0);
    EXPECT_EQ(static_cast<int>(notes->fType), KelTabItem::kelProjectTemplate) << "a table without Type";
    KelData type;
    // The file has no Type, so the value found here was added to the item's table during the
    // import.
    ASSERT_TRUE(notes->fTemplateTable->getOrCreate(KelAtom("Project"))->get(KelAtom("Type"), type));
    EXPECT_EQ(static_cast<long>(type), 1);
    // The gallery is TEMPLATE/MFC under the launch directory: two levels up lead to that
    // directory, and dev lies beside TEMPLATE.
    EXPECT_EQ(text(notes->fTemplateFile.getFilePath(0)), "..\\..\\dev\\Notes.kpj") << "relative to the gallery";
    EXPECT_TRUE(notes->fEditorPicture);
    // The picture is filed under the imported pictures by the template's name, while the item's
    // own fPicture stays 0.
    EXPECT_NE(fEditor.fPictureMgr.lookup(KelAtom(KelGalleryEditor::kImportedPictures), KelAtom("Notes")), nullptr);
    EXPECT_EQ(notes->fPicture, 0UL);
}

TEST_F(GalleryEditorSession, TheListsOwnDeleteOfAnImportLeavesTheImportListOnly)
{
    selectTab(1);
    KelFileInfo files = chosen({ (developer() / "Invoice.kpj").string() });
    fEditor.addTemplate(files);
    selectTemplates({ 0, 1 });
    // Only row 1 is passed, yet both picked rows are dealt with: Price goes to the deleted list,
    // and Invoice merely leaves the imported one, as the gallery has no file of it.
    EXPECT_TRUE(fEditor.templateDeleteVarify(&fEditor.fCurrentTabItems, 1));
    EXPECT_EQ(names(fEditor.fDeletedItems), "Price");
    EXPECT_EQ(fEditor.fImportedItems.length(), 0);
}

TEST_F(GalleryEditorSession, ChoosingFilesOffersTemplatesOnlyAndACancelledChoiceIsLeftAlone)
{
    KelFileInfo files;
    fEditor.initFiles(files);
    EXPECT_EQ(files.getNumFilters(), 1);
    KelString display, pattern, unused;
    files.getFilter(0, display, pattern, unused);
    EXPECT_EQ(text(pattern), "*.kpj");
    EXPECT_TRUE(static_cast<bool>(files.allowMultipleSelect));
    // The same file is dropped with a message after OK; after Cancel it must still be in the list,
    // with nothing shown.
    KelFileInfo some = chosen({ (developer() / "readme.kpj").string() });
    KelDialog cancelled;
    cancelled.setCallbackReason(kelCancelCallback);
    EXPECT_TRUE(fEditor.validateFiles(some, cancelled));
    EXPECT_EQ(some.getNumFiles(), 1);
    EXPECT_EQ(messages(), "");
}

TEST_F(GalleryEditorSession, AResetWithoutDefaultsChangesNothingButSaysSo)
{
    // Only the map is removed, and the default template files stay, so it is the map that decides
    // whether there are defaults.
    fs::remove(root() / "TEMPLATE" / "DEFAULT_MFC" / "MFCTemplate.map");
    const std::string before = workingCopy();
    fEditor.reset();
    EXPECT_EQ(workingCopy(), before);
    EXPECT_FALSE(fEditor.fWasReset);
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Gallery Defaults Not Found");
    EXPECT_NE(twLastMessageBoxes()[0].text.find("defaults for the MFC templates"), std::string::npos);
}

// A reset keeps what the shown tab's list holds: a template deleted there
// just before is not brought back, so its files never go while a tab
// still names it.
TEST_F(GalleryEditorSession, AResetMergesTheShownTabsOwnEdits)
{
    // Row 0 of Fields is Price, its only template. The defaults have no Fields tab, so the tab
    // must come through the merge empty and stand behind Forms and Reports.
    selectTab(1);
    selectTemplates({ 0 });
    fEditor.deleteTemplate();
    fEditor.reset();
    EXPECT_EQ(workingCopy(), "*Forms: Order Customer | Reports: Sales | Fields: ");
}

TEST_F(GalleryEditorSession, TheTakeBackLeavesTheGalleryWithExactlyTheFilesItsTabsName)
{
    const std::set<std::string> before = galleryFiles();
    // Without this file at the start, erasing it from the expected set below would prove nothing.
    ASSERT_TRUE(before.count("temp2_Price.kpj"));
    // Price deleted, Invoice imported, Notes imported and deleted again.
    selectTab(1);
    selectTemplates({ 0 });
    fEditor.deleteTemplate();
    KelFileInfo files = chosen({ (developer() / "Invoice.kpj").string(), (developer() / "Notes.kpj").string() });
    fEditor.addTemplate(files);
    // Chosen files end up in reverse order, Notes before Invoice, so row 0 is Notes.
    selectTemplates({ 0 });
    fEditor.deleteTemplate();
    EXPECT_EQ(names(fEditor.fCurrentTabItems), "Invoice");
    EXPECT_EQ(names(fEditor.fDeletedItems), "Price");
    EXPECT_EQ(names(fEditor.fImportedItems), "Invoice");
    takeBack();

    // Starts from the files found before, so a file left over or lost anywhere in the gallery
    // fails the comparison, not just one of those named here.
    std::set<std::string> expected = before;
    expected.erase("temp2_Price.kpj");
    expected.insert("temp3_Invoice.kpj");
    expected.insert("temp3_Invoice.kelpicfile");
    // Its bitmap, found beside the developer's file.
    expected.insert("RESOURCE/temp3_Logo.bmp");
    EXPECT_EQ(galleryFiles(), expected);
    EXPECT_TRUE(fs::exists(developer() / "Notes.kpj")) << "the developer's own file stays";
    EXPECT_TRUE(fs::exists(developer() / "Invoice.kpj"));
    KelTable map(4);
    map.read(KelFilePath((gallery() / "MFCTemplate.map").string().c_str()));
    // A new tool reads the map from disk, so the result does not rest on what fTool still has in
    // memory.
    KelGalleryTool reread;
    reread.readMapTable(map);
    // The tool's first tab counts too: it is followed by Forms at 1 and Fields at 2.
    ASSERT_EQ(reread.fTabs.length(), 3);
    EXPECT_EQ(names(reread.fTabs[1]->fItems), "Customer Order");
    EXPECT_EQ(names(reread.fTabs[2]->fItems), "Invoice");
    EXPECT_EQ(text(itemAt(reread.fTabs[2]->fItems, 0)->fTemplateFile.getFilePath(0).getName()), "temp3_Invoice.kpj");
    EXPECT_EQ(fEditor.fImportedItems.length(), 0) << "the editor is cleared";
}

TEST_F(GalleryEditorSession, TheTakeBackOfAResetCopiesTheDefaultsIntoTheGallery)
{
    fEditor.reset();
    EXPECT_TRUE(fEditor.fWasReset);
    ASSERT_EQ(fEditor.fDefaultTabs.length(), 2);
    EXPECT_NE(fEditor.fPictureMgr.lookup(KelAtom("KEL Template Class Pictures")), nullptr);
    takeBack();
    std::set<std::string> files = galleryFiles();
    // The two defaults must have been copied in, and Customer, which is in no default tab, must
    // still have its file.
    for (const char* copied : { "temp901_Order.kpj", "temp902_Sales.kpj", "temp0_Customer.kpj" })
        EXPECT_TRUE(files.count(copied)) << copied;
    // The first tab, then Forms, Reports and Fields, which puts Reports at index 2.
    ASSERT_EQ(fTool.fTabs.length(), 4);
    EXPECT_EQ(text(fTool.fTabs[2]->fName), "Reports");
    EXPECT_FALSE(itemAt(fTool.fTabs[2]->fItems, 0)->fEditorPicture);
}

TEST(GalleryEditorPicture, TheDialogShowsTheTabsTheShownTabsTemplatesAndTheButtons)
{
    twResetWindows();
    twResetMessageBoxes();
    // Built-in fonts and a freshly built style list keep the picture independent of installed
    // fonts and of styles changed by earlier tests.
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        // Must be in force before the editor makes selections, which belong to the current client.
        // The enclosing block ends the dialog, editor and client before the style list is deleted.
        KelRef<KelGalleryEditor> editor(new KelGalleryEditor);
        editor->fCopyTabList.add(tabOf("Forms", { storedItem("Customer", "temp0_Customer.kpj"),
                                                  storedItem("Order", "temp1_Order.kpj") }));
        editor->fCopyTabList.add(tabOf("Fields", { storedItem("Price", "temp2_Price.kpj") }));
        KelDialogArg arg(KelAtom("Gallery Editor"));
        KelRef<KelDialog> dialog(editor->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        // Any message shown while the dialog was built becomes a failure with its text, instead of
        // being noticed only as a difference in the picture.
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << box.caption << ": " << box.text;
        HWND window = shell->getHWND();
        ASSERT_TRUE(window);
        // The developer picks the first tab: its templates show.
        editor->fCopyTabList.singleSelectAt(0);
        // Paints the pending changes at once, so the picture taken below includes the rows of the
        // tab just selected.
        UpdateWindow(window);
        // No call of tabSelected() here, unlike in the session tests: the real dialog's connection
        // has to deliver the selection.
        EXPECT_EQ(editor->fShownTab, 0) << "the list's selection reaches the editor";
        EXPECT_EQ(names(editor->fCurrentTabItems), "Customer Order");
        designtest::expectDesignGolden(window, "gallery-editor");
        dialogscript::close(*dialog, kelCloseCancel);
        // The dialog is closed first; then the editor drops its contents and its connections
        // before the references to both end with the block.
        editor->clear();
        editor->disconnect(true, true);
    }
    twResetMessageBoxes();
    KelStyle::deleteStyleList();
    twResetWindows();
}

} // namespace
