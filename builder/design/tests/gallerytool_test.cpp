// The gallery tool as the builder runs it: its probes on the project's
// selection and on the rearrangement of an open design shell, the map file
// of the gallery folder, and the control family the gallery items ask.
#include "design/gallery.hpp"

#include "tests/fixtures/conditioncheck.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/dialogel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "wizards/classwiz.hpp"
#include "wizards/wizard.hpp"

#include <client.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <fielddesc.hpp>
#include <kelclass.hpp>
#include <sigdesc.hpp>
#include <metaobj.hpp>
#include <kelapp.hpp>
#include <rrinfo.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <table.hpp>
#include <tool.hpp>
#include <view.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace projtesting;

// A KelString can convert to a null char pointer, and building a std::string from null is
// undefined, so null becomes "". Comparisons made through this helper therefore cannot tell a null
// string from an empty one.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Builds the stored description of one view, keyed by the same atoms that the tests read back from
// the dialog. The position comes from the rectangle's left and top edges, so KelRect(16, 16, 136,
// 39) is stored with X 16 and Y 16. The result is a bare pointer to a new table; the fixture
// pushes it into the parent's child sequence.
KelTable* entry(const char* interactor, long viewType, KelRect at)
{
    auto* view = new KelTable(4, false, false);
    view->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
    view->set(KelAtom("KelViewType"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelViewType")), viewType)));
    view->set(KelAtom("X"), KelData(at.left));
    view->set(KelAtom("Y"), KelData(at.top));
    view->set(KelAtom("Width"), KelData(at.width()));
    view->set(KelAtom("Height"), KelData(at.height()));
    return view;
}

// The views the dialog's descriptor holds, as last saved.
long childrenStored(KelDialogEl& dialog)
{
    KelTable* parent = dialog.getParentDescriptor();
    KelData children;
    if (!parent || !parent->get(KelAtom("View Children"), children) || children.getType() != kelSeqType)
        return 0;
    return static_cast<KelTypedSeq*>(children)->getLength();
}

// A project class with a string field and a dialog that shows it, open in
// its design shell; the gallery tool is initialised on the frame's
// selection manager.
class GalleryInTheBuilder : public ::testing::Test {
protected:
    // Builds from the outside in: type list, class, field, dialog, then the dialog's one bound
    // view. The view has to be in the parent descriptor before the properties are taken and
    // stored, and the controls are set up after that.
    GalleryInTheBuilder()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = new KelClassEl(KelAtom("GalOrder"), false);
        fOrder->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fOrder);
        fName = new KelFieldEl(KelAtom("KelString"), KelAtom("name"), fOrder, false);
        fOrder->fFields.add(fName);
        // The wizard test expects this view to be offered as "Order Form", without the leading
        // "MFC ", so a change of name here must be followed there.
        fDialog = new KelDialogEl(KelAtom("MFC Order Form"), fOrder, false);
        fOrder->fConnections.add(fDialog);
        KelTable* parent = fDialog->getParentDescriptor();
        auto* children = static_cast<KelTypedSeq*>(parent->get(KelAtom("View Children")));
        KelTable* name = entry("Output Only", 2, KelRect(16, 16, 136, 39));
        // These two entries tie the view to the class's field called name. The removal test finds
        // its control by looking for a child with a bridge, and this is the one view the fixture
        // binds to a field.
        name->set(KelAtom("Data Type"), KelData(KelAtom("KelString")));
        name->set(KelAtom("Field Name"), KelData(KelAtom("name")));
        children->pushValue(KelData(name));
        // getProperties returns a reference, but the table is owned here: the unique_ptr deletes
        // it when the constructor ends, after storeView has used it.
        std::unique_ptr<KelTable> descriptor(&fDialog->getProperties(false));
        fOrder->storeView(fDialog->elementName(), *descriptor);
        fDialog->computeDependencies(false);
        fDialog->setupControls();
        // Comes last, when the class, its field and the dialog are already in place.
        fTool.init();
    }

    // fRRInfo is static and outlives the test, so its dialog, frame and candidate are reset before
    // the shell is closed; otherwise it would go on pointing at views of a shell that is gone.
    // Recorded message boxes are dropped too, because other tests expect an empty list.
    ~GalleryInTheBuilder() override
    {
        KelRRInfo& record = KelContainer::fRRInfo;
        record.setEmbeddedDialog(nullptr);
        record.setDialogFrame(nullptr);
        record.setControlCandidate();
        if (KelShell* shell = fDialog->getOpenShell()) {
            KelShell* closing = shell;
            KelShell::closeShell(closing, kelCloseCancel);
        }
        twResetMessageBoxes();
    }

    // Opens the dialog for design through inspect() and registers the shell's first child as the
    // embedded dialog. The tests cast that same child to KelContainer and create or remove
    // controls in it, so they call this first.
    KelShell& open()
    {
        fDialog->inspect();
        KelShell* shell = fDialog->getOpenShell();
        EXPECT_NE(shell, nullptr);
        KelContainer::fRRInfo.setEmbeddedDialog(shell->childView(0));
        return *shell;
    }

    // Members are destroyed in reverse order: the tool goes first, then the references to dialog,
    // field, class and type list, and the project's scope last. Keep fScope on top and fTool at
    // the bottom.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelRef<KelFieldEl> fName;
    KelRef<KelDialogEl> fDialog;
    KelGalleryTool fTool;
};

TEST_F(GalleryInTheBuilder, AViewCreatedInTheDialogIsStoredAndDisarmsTheGallery)
{
    KelShell& shell = open();
    auto* top = dynamic_cast<KelContainer*>(shell.childView(0));
    ASSERT_NE(top, nullptr);
    const long before = childrenStored(*fDialog);
    // Both flags start at the opposite of what is expected at the end, so a true afterwards must
    // come from the creation. For fSelectMode, false is the state while an item is armed.
    KelFramework::fFileNeedsSaving = false;
    fTool.fSelectMode = false;

    // The container candidate the gallery arms for a board, made by the
    // library where the dialog was clicked.
    KelObjectPath none;
    // Nothing but the interactor name is given; path, field and class arguments stay nil, so the
    // new control is a plain caption with no field behind it.
    KelContainer::fRRInfo.setControlCandidate(none, KEL_NIL_ATOM, KelAtom("Text"), KEL_NIL_ATOM, KEL_NIL_ATOM,
                                              nullptr, KEL_NIL_ATOM);
    // Starts at Y 48, below the fixture's own control, which ends at 39, so the two do not
    // overlap.
    KelRect at(16, 48, 136, 71);
    ASSERT_NE(KelContainer::fRRInfo.createControlCandidate(top, 0, at, true), nullptr);

    EXPECT_EQ(childrenStored(*fDialog), before + 1) << "the connection saved the dialog's views";
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_TRUE(static_cast<bool>(fTool.fSelectMode));
    EXPECT_FALSE(KelContainer::fRRInfo.controlCandidateExists());
}

TEST_F(GalleryInTheBuilder, ARemovedControlLosesItsElementOnceAndNothingStaysSelected)
{
    KelShell& shell = open();
    auto* top = dynamic_cast<KelContainer*>(shell.childView(0));
    ASSERT_NE(top, nullptr);
    // The bridge marks a control that is bound to data, here the one showing the name field.
    KelView* bound = nullptr;
    for (long i = 0; i < top->numChildren(); ++i)
        if (top->childView(i)->getBridge())
            bound = top->childView(i);
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(fDialog->findControlEl(bound), nullptr);
    const long members = fDialog->fMembers.length();
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    ASSERT_NE(manager, nullptr);
    // Something has to be selected beforehand, or the check for an empty selection at the end
    // would pass without the removal doing anything.
    manager->setSelect(fName, nullptr);

    // As the library deletes a selected view: out of its container, then
    // announced.
    KelRef<KelView> gone(bound);
    gone->unmapParent();
    top->deleteChild(top->childIndex(gone));
    KelContainer::fRRInfo.viewRemoved(gone);

    EXPECT_EQ(fDialog->findControlEl(gone), nullptr);
    // Exactly one less: a removal handled twice that took another member with it would fail here,
    // although the lookup above would still pass.
    EXPECT_EQ(fDialog->fMembers.length(), members - 1);
    EXPECT_EQ(manager->getSelect(), nullptr);
}

TEST_F(GalleryInTheBuilder, ADoubleClickedControlIsMadeAtTheDialogsCornerAndSelectedAlone)
{
    KelShell& shell = open();
    auto* top = dynamic_cast<KelContainer*>(shell.childView(0));
    ASSERT_NE(top, nullptr);
    KelContainer* initiator = top->getRearrangeInitiator();
    ASSERT_NE(initiator, nullptr);
    // Selects the existing control so that the later count can tell replacing from adding: if the
    // old selection were kept, the set would hold two views and not one.
    initiator->rrAddSelectedView(top->childView(0), false);
    KelProjectData::getSelectManager()->setSelect(fName, nullptr);
    KelRef<KelTab> tab(new KelTab);
    KelRef<KelTabItem> item(new KelTabItem);
    item->fType = KelTabItem::kelControlItem;
    // The reference is first turned into a plain KelTabItem pointer and then into its
    // KelProbeObject base, the pointer type handed to KelData here.
    tab->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
    fTool.fCurrentTab = tab;
    // The candidate the item armed: a caption, which the library makes.
    KelObjectPath none;
    KelContainer::fRRInfo.setControlCandidate(none, KEL_NIL_ATOM, KelAtom("Text"), KEL_NIL_ATOM, KEL_NIL_ATOM,
                                              nullptr, KEL_NIL_ATOM);
    const long before = top->numChildren();

    KelNum<long> first(0L);
    // A static flag, raised just for this call and lowered before the first assertion that could
    // leave the test early.
    KelProject::fProjectOpen = true;
    fTool.templateSuperSelect(first);
    KelProject::fProjectOpen = false;
    ASSERT_EQ(top->numChildren(), before + 1);
    KelView* made = nullptr;
    // The new control is recognised by having no bridge and a left edge of 0. The fixture's
    // control has a bridge and sits at X 16, so it fails both conditions.
    for (long i = 0; i < top->numChildren(); ++i)
        if (!top->childView(i)->getBridge() && top->childView(i)->getBounds().left == 0)
            made = top->childView(i);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getBounds().top, 0);
    ASSERT_NE(initiator->rrGetSelectedSet(), nullptr);
    EXPECT_EQ(initiator->rrGetSelectedSet()->getLength(), 1) << "the dialog's selection was cleared first";
    EXPECT_EQ(initiator->rrGetSelectedIndex(made), 0);
    // Here before is the number of live children, not of stored ones, so the check also relies on
    // the descriptor and the open container having started with equal counts.
    EXPECT_EQ(childrenStored(*fDialog), before + 1);
    EXPECT_TRUE(twLastBeeps().empty());
}

// Answers the class wizard's dialog as the developer would: OK for the
// view it offers first, embedded.
class AnsweringClient : public KelLocalClient {
public:
    // Notes the name of the dialog asked for and answers at once, without showing a window. A
    // class wizard gets OK with its view value left as offered; for other objects the answer is
    // cancel, so an unexpected dialog is not confirmed and still appears in fOpened.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fOpened.push_back(std::string(arg.fDialogName.str()));
        auto* wizard = dynamic_cast<KelClassWizard*>(object);
        if (wizard)
            fOffered = text(wizard->fViewValue);
        return wizard ? kelOKCallback : kelCancelCallback;
    }
    std::vector<std::string> fOpened;
    std::string fOffered;
};

// The class with its dialog saved as a class template into a gallery
// folder of the test's own, read back from the map file, armed in the
// gallery as the window picks it and clicked into the dialog open for
// design: the gallery makes the wizard the item names, which asks for the
// view, adds a field of the template's class to the dialog's class and
// puts the view, embedded, where the click was; the dialog stores it.
TEST_F(GalleryInTheBuilder, AClickPlacesALoadedTemplatesControlThroughItsWizard)
{
    AnsweringClient client;
    // Declared after the client it points to, so the switch is undone before the client is
    // destroyed.
    KelCurrentClientSwitch current(&client);
    // The gallery below a launch directory of the test's own, the project
    // beside it; both put back however the test ends.
    struct Folders {
        // The member initialiser saves the launch path before the body replaces it. As a local
        // object it is also destroyed when an ASSERT returns early, which matters because the test
        // later raises the static fProjectOpen and does not lower it itself.
        explicit Folders(const FrameScope& scope) : fLaunch(KEL::getLaunchPath())
        {
            KEL::setLaunchPath(KelFilePath((scope.fDirectory + "/").c_str()));
            KelSaveAsTool::fCurrentFilePath = KelFilePath(scope.path("Shop.kpj").c_str());
        }
        ~Folders()
        {
            KelSaveAsTool::fCurrentFilePath = KelFilePath("");
            KEL::setLaunchPath(fLaunch);
            KelProject::fProjectOpen = false;
        }
        KelFilePath fLaunch;
    } folders(fScope);
    KelString map("MFCTemplate.map");
    // The folder has no map file yet, so the gallery is left with its first tab. The Forms tab
    // added next therefore gets index 1 and becomes the current tab that receives the template.
    fTool.configure(map);
    KelRef<KelTab> forms(new KelTab);
    forms->fName = KelString("Forms");
    fTool.fTabs.add(forms);
    fTool.fCurrentTab = forms;
    fTool.insertTemplateIntoGallery(fOrder, -1);

    // Reading the map again replaces the tabs built by hand, so what follows works on what the
    // insertion wrote to disk: the first tab at index 0 and Forms at index 1.
    fTool.configure(map);
    ASSERT_EQ(fTool.fTabs.length(), 2);
    KelTabItem* item = fTool.itemAt(*fTool.fTabs[1], 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->fTemplateTable, nullptr) << "read from its file when it is used";
    KelShell& shell = open();
    auto* top = dynamic_cast<KelContainer*>(shell.childView(0));
    ASSERT_NE(top, nullptr);
    const long before = childrenStored(*fDialog);
    // Selecting goes through the tool's connection to itself: the tab index calls tabSelected,
    // which sets fCurrentTab, and the item index then calls templateSelected, which arms the item.
    // The order matters, since the next line reads fCurrentTab.
    fTool.fTabs.singleSelectAt(1);
    fTool.fCurrentTab->fItems.singleSelectAt(0);
    ASSERT_EQ(static_cast<KelTabItem*>(fTool.fSelectedItem), item);
    ASSERT_TRUE(KelContainer::fRRInfo.controlCandidateExists()) << "armed";

    KelProject::fProjectOpen = true;
    KelFramework::fFileNeedsSaving = false;
    KelRect at(16, 100, 136, 123);
    KelContainer::fRRInfo.createControlCandidate(top, 0, at, true);

    EXPECT_EQ(client.fOpened, std::vector<std::string> { "Field Dialog Wizard Default" });
    EXPECT_EQ(client.fOffered, "Order Form");
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_TRUE(twLastBeeps().empty());
    // The template was made from GalOrder, which is still in the project, so the loaded copy
    // cannot keep that name and becomes GalOrder1.
    auto* copy = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("GalOrder1")));
    ASSERT_NE(copy, nullptr) << "the template's class joined the project under a free name";
    // The field is found by its type because its name is not fixed here. The fixture's own field
    // is a KelString, so it cannot match.
    KelFieldEl* shown = nullptr;
    for (long i = 0; i < fOrder->fFields.length(); ++i)
        if (auto* field = dynamic_cast<KelFieldEl*>(KelProjectElement::elementAt(fOrder->fFields, i));
            field && field->fieldTypeName() == KelAtom("GalOrder1"))
            shown = field;
    ASSERT_NE(shown, nullptr) << "the dialog's class has a field of the template's class";
    ASSERT_EQ(childrenStored(*fDialog), before + 1);
    auto* children = static_cast<KelTypedSeq*>(fDialog->getParentDescriptor()->get(KelAtom("View Children")));
    // The new view is expected at the end of the sequence, so the last entry is read. Its position
    // must be the top left corner of the click rectangle, 16 and 100.
    auto* placed = static_cast<KelTable*>(children->get(children->getLength() - 1));
    EXPECT_EQ(std::string(static_cast<KelAtom>(placed->get(KelAtom("Interactor Name"))).str()), "Order Form");
    EXPECT_EQ(static_cast<KelAtom>(placed->get(KelAtom("Field Name"))), shown->elementName());
    EXPECT_EQ(static_cast<long>(placed->get(KelAtom("X"))), 16L);
    EXPECT_EQ(static_cast<long>(placed->get(KelAtom("Y"))), 100L);
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_FALSE(KelContainer::fRRInfo.controlCandidateExists()) << "disarmed";
}

TEST_F(GalleryInTheBuilder, SelectingAnElementRebuildsTheFirstTabForItsType)
{
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    ASSERT_NE(manager, nullptr);
    fTool.fTabs.singleSelectAt(0);
    manager->setSelect(fName, nullptr);
    // The tab is captioned as the tree shows the element.
    EXPECT_EQ(text(fTool.firstTab().fName), text(fName->fName));
    EXPECT_EQ(std::string(fTool.fMemberTypeName.str()), "KelString");
    manager->setSelect(fOrder, nullptr);
    EXPECT_EQ(text(fTool.firstTab().fName), text(fOrder->fName));
    EXPECT_EQ(std::string(fTool.fMemberTypeName.str()), "GalOrder");
    fOrder->fName = KelString("");
    // fOrder is still selected from the step before. Clearing first makes the next call a real
    // change of selection, so the tab is rebuilt with the label now empty.
    manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    manager->setSelect(fOrder, nullptr);
    EXPECT_EQ(text(fTool.firstTab().fName), "GalOrder") << "without a label, the element's name";
    manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    EXPECT_EQ(text(fTool.firstTab().fName), "");
    EXPECT_EQ(fTool.firstTab().fItems.length(), 0);
}

TEST(GalleryFamilyOfItems, TheItemsAskTheFamilyOfTheInitialisedGallery)
{
    auto shown = std::make_unique<KelGalleryTool>();
    shown->init();
    shown->fControlType = KelGalleryTool::kelJavaControls;
    // The family is asked through a static function, not through a particular tool, so the answer
    // shows which gallery the items currently refer to.
    EXPECT_EQ(KelTabItem::fGalleryControlKindFunc(), KelGalleryTool::kelJavaControls);
    {
        // The second tool gets a different family on purpose: if merely constructing it took over
        // the role, the answer would be kelMenuControls.
        KelGalleryTool other;
        other.fControlType = KelGalleryTool::kelMenuControls;
        EXPECT_EQ(KelTabItem::fGalleryControlKindFunc(), KelGalleryTool::kelJavaControls)
            << "a tool that was not initialised is not the one shown";
    }
    shown.reset();
    EXPECT_EQ(KelTabItem::fGalleryControlKindFunc(), 0) << "plain dialogs once the gallery is gone";
}

TEST(GalleryTabDrags, TheInitialisedGalleryAnswersTheDragsOfItsOwnTabsOnly)
{
    twResetMessageBoxes();
    auto tool = std::make_unique<KelGalleryTool>();
    // Holds the tab beyond the life of its tool, because the last check still asks it after
    // tool.reset().
    KelRef<KelTab> own(&tool->firstTab());
    KelRef<KelTab> stranger(new KelTab);
    KelRef<KelView> tree(new KelView);
    tree->setTitle(KelString("fRoot"));
    KelDragDropData drag;
    drag.fSourceView = tree;
    EXPECT_FALSE(own->isDragSource(&drag)) << "no gallery yet";
    tool->init();
    tool->fTabs.singleSelectAt(0);
    EXPECT_TRUE(own->isDragSource(&drag));
    EXPECT_FALSE(stranger->isDragSource(&drag)) << "a tab no gallery shows";
    // The drop counts as handled even though it is refused; the refusal shows in the message box,
    // not in the return value.
    EXPECT_TRUE(own->acceptDrop(&drag));
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the first tab takes no template";
    EXPECT_EQ(boxes[0].caption, "Cannot Add To Tab");
    tool.reset();
    EXPECT_FALSE(own->isDragSource(&drag)) << "the gallery went";
    twResetMessageBoxes();
}

// The tool's connection to itself: picking a tab or an item, or changing
// the select mode or the size, reaches the tool as the window would.
TEST(GalleryConnections, ThePicksOfTheWindowCallTheTool)
{
    twResetMessageBoxes();
    KelRef<KelGalleryTool> tool(new KelGalleryTool);
    KelRef<KelTab> forms(new KelTab);
    // Two items are needed so that picking index 1 differs from picking the first one.
    for (const char* name : { "Customer", "Order" }) {
        KelRef<KelTabItem> item(new KelTabItem);
        item->fName = KelString(name);
        item->fType = KelTabItem::kelClassTemplate;
        forms->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
    }
    tool->fTabs.add(forms);
    // Index 1 is the Forms tab, as the tool's first tab holds index 0. init() is not called in
    // this test, so the connection works without it.
    tool->fTabs.singleSelectAt(1);
    EXPECT_EQ(static_cast<KelTab*>(tool->fCurrentTab), static_cast<KelTab*>(forms)) << "tabSelected ran";

    forms->fItems.singleSelectAt(1);
    EXPECT_FALSE(static_cast<bool>(tool->fSelectMode)) << "templateSelected armed the item";
    EXPECT_EQ(static_cast<KelTabItem*>(tool->fSelectedItem), tool->itemAt(*forms, 1));

    tool->fGalleryItemSize = 39L;
    EXPECT_EQ(static_cast<long>(forms->fItems.fItemSize), 39L) << "the shown tab's items take the size";
    // The connection holds the tool; the builder's tool is its frame's
    // member, a test's lets go of it by hand.
    tool->disconnect(true, true);
    twResetMessageBoxes();
}

// The gallery folder of a launch directory of the test's own.
class GalleryMapFolder : public ::testing::Test {
protected:
    GalleryMapFolder()
    {
        fSavedLaunch = KEL::getLaunchPath();
        KEL::setLaunchPath(KelFilePath((fScope.fDirectory + "/").c_str()));
        twResetMessageBoxes();
    }
    ~GalleryMapFolder() override
    {
        KEL::setLaunchPath(fSavedLaunch);
        twResetMessageBoxes();
    }

    // Writes raw text, which allows a map that is no valid table. An existing folder is no error,
    // an existing file is replaced, and the temporary stream closes at the end of the statement,
    // so the file is complete before the tool reads it.
    void writeMap(const char* folder, const char* name, const std::string& contents)
    {
        const std::filesystem::path directory = std::filesystem::path(fScope.fDirectory) / "TEMPLATE" / folder;
        std::filesystem::create_directories(directory);
        std::ofstream(directory / name) << contents;
    }

    void writeMapTable(const char* folder, const char* name, const char* caption)
    {
        KelTable map(4);
        // The count is 3 although the one tab below holds no items, so a tool reporting 3 must
        // have read this entry and not counted the templates.
        map.set(KelAtom("Count"), KelData(3));
        auto* tabs = new KelTypedSeq(kelTableType, 1, true);
        auto* tab = new KelTable(4);
        tab->set(KelAtom("Caption"), KelData(KelString(caption)));
        tabs->pushValue(KelData(tab));
        map.set(KelAtom("Tab List"), KelData(tabs));
        const std::filesystem::path directory = std::filesystem::path(fScope.fDirectory) / "TEMPLATE" / folder;
        std::filesystem::create_directories(directory);
        map.write(KelFilePath((directory / name).string().c_str()), kelTextTableFormat, true, '\t', 1);
    }

    FrameScope fScope;
    KelFilePath fSavedLaunch;
};

TEST_F(GalleryMapFolder, ConfiguringReadsTheTabsOfTheMapFileOfTheGalleryType)
{
    writeMapTable("MFC", "MFCTemplate.map", "Forms");
    writeMapTable("JAVA", "JavaTemplate.map", "Applets");
    // The tool is given a bare file name and has to find the folder itself: TEMPLATE/MFC for the
    // first map, TEMPLATE/JAVA for the second. Returning to the first map shows that tabs are
    // replaced on every reading; if they piled up, the lengths would be 2, 3 and 4.
    struct Case {
        const char* map;
        const char* tab;
    } cases[] = { { "MFCTemplate.map", "Forms" }, { "JavaTemplate.map", "Applets" }, { "MFCTemplate.map", "Forms" } };
    KelGalleryTool tool;
    KelTab* first = &tool.firstTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        KelString name(c.map);
        tool.configure(name);
        ASSERT_EQ(tool.fTabs.length(), 2);
        // Compares pointers: the first tab must remain the same object through each configuration,
        // not an equal new one.
        EXPECT_EQ(tool.fTabs[0], first);
        EXPECT_EQ(text(tool.fTabs[1]->fName), c.tab);
        EXPECT_EQ(tool.fTemplateCount, 3);
        EXPECT_EQ(static_cast<long>(tool.fTabs.fSelectedAt), 0L);
    }
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(GalleryMapFolder, AMissingMapLeavesTheFirstTabAndABrokenOneSaysWhy)
{
    KelGalleryTool tool;
    KelString name("MFCTemplate.map");
    tool.configure(name);
    EXPECT_EQ(tool.fTabs.length(), 1);
    EXPECT_TRUE(twLastMessageBoxes().empty());

    // A good map is read first so that there is a second tab and a count of 3 to lose; the broken
    // file must then bring them down to 1 and 0.
    writeMapTable("MFC", "MFCTemplate.map", "Forms");
    tool.configure(name);
    ASSERT_EQ(tool.fTabs.length(), 2);
    writeMap("MFC", "MFCTemplate.map", "eTab\n{ this is no table");
    tool.configure(name);
    EXPECT_EQ(tool.fTabs.length(), 1) << "the tabs of the last reading went";
    EXPECT_EQ(tool.fTemplateCount, 0);
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Could Not Read File");
    EXPECT_FALSE(boxes[0].text.empty());
}

// The window's description: what its controls show and what its choices
// call, each reaching a member of the tool.
std::string sideText(KelTable* side)
{
    if (!side)
        return "?";
    KelData children;
    if (side->get(KelAtom("TypeElementList Children"), children) && children.getType() == kelSeqType) {
        std::string all;
        auto* list = static_cast<KelTypedSeq*>(children);
        for (long i = 0; i < list->getLength(); ++i)
            all += (i ? "," : "") + sideText(static_cast<KelTable*>(list->get(i)));
        return all;
    }
    KelData path;
    if (side->get(KelAtom("Object Path"), path) && path.getType() == kelSeqType) {
        std::string all;
        auto* links = static_cast<KelTypedSeq*>(path);
        for (long i = 0; i < links->getLength(); ++i)
            all += (i ? "." : "") + std::string(static_cast<KelAtom>(links->get(i)).str());
        return all;
    }
    return forkviews::text(*side, "TypeElement Name");
}

// Lists the children's interactor names and puts nested ones in brackets after their parent, so a
// Box with two children A and B becomes "Box [A, B]".
std::vector<std::string> interactors(KelTable& described)
{
    std::vector<std::string> names;
    forkviews::forEachChild(described, [&](KelTable& child) {
        std::string name = forkviews::text(child, "Interactor Name");
        std::vector<std::string> inner = interactors(child);
        // The first child is recognised by its address, not by its text, because siblings may
        // share a name, as the three bitmap buttons do.
        for (const std::string& each : inner)
            name += (&each == &inner.front() ? " [" : ", ") + each;
        names.push_back(name + (inner.empty() ? "" : "]"));
    });
    return names;
}

TEST(GalleryWindow, ItsControlsShowTheToolsMembersAndItsChoicesCallItsFunctions)
{
    EXPECT_EQ(forkviews::viewNames("KelGalleryTool"),
              (std::set<std::string> { "Connections", "MFC Gallery Tool View" }));
    std::set<std::string> unbound;
    forkviews::walkViews("KelGalleryTool", unbound);
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(unbound.empty()) << *unbound.begin();
    KelTable* view = forkviews::entry(forkviews::views("KelGalleryTool"), "MFC Gallery Tool View");
    KelTable* content = forkviews::entry(view, "Parent Descriptor");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(interactors(*content),
              (std::vector<std::string> { "Box [Bitmap Function Button, Bitmap Function Button, Bitmap Function Button]",
                                          "TabObjectView", "ListBox" }));

    KelTable* connections = forkviews::entry(forkviews::views("KelGalleryTool"), "Connections");
    KelTable* mapper = forkviews::entry(forkviews::entry(connections, "Local Descriptor"), "KelObjectViewMapper");
    ASSERT_NE(mapper, nullptr);
    KelData children;
    ASSERT_TRUE(mapper->get(KelAtom("KelMapChildren"), children));
    auto* list = static_cast<KelTypedSeq*>(children);
    KelMetaObject* tool = KelMetaObject::getMetaObject(KelAtom("KelGalleryTool"), false);
    ASSERT_NE(tool, nullptr);
    std::vector<std::string> mapped;
    for (long i = 0; i < list->getLength(); ++i) {
        auto* child = static_cast<KelTable*>(list->get(i));
        KelData left, right, parameters;
        child->get(KelAtom("LeftSide"), left);
        child->get(KelAtom("RightSide"), right);
        auto* rightSide = static_cast<KelTable*>(right);
        const std::string called = sideText(rightSide);
        long passed = 0;
        if (child->get(KelAtom("kelParameterList"), parameters) && parameters.getType() == kelSeqType)
            passed = static_cast<KelTypedSeq*>(parameters)->getLength();
        // For a function target, the name must exist in the class's metadata and take as many
        // arguments as the mapping passes. A renamed function or a changed signature is caught
        // here, since the description refers to functions by text. Field targets skip this.
        if (forkviews::text(*rightSide, "Type Name") == "KelFunctionElement") {
            const long index = tool->getFunctionIndex(KelAtom(called.c_str()));
            ASSERT_GE(index, 0) << called;
            EXPECT_EQ(KelFunctionDescriptor(tool, index).getSignature()->length(), passed) << called;
        }
        mapped.push_back(forkviews::text(*child, "Type Name") + " " + sideText(static_cast<KelTable*>(left)) + " -> "
                         + called);
    }
    // The order of the mappings is compared as well, so moving an entry in the description fails
    // the test too.
    EXPECT_EQ(mapped, (std::vector<std::string> {
                          "KelMapMultiArgFunction fTabs.fSelectedAt -> tabSelected",
                          "KelMapMultiArgFunction fCurrentTab.fItems.fSelectedAt -> templateSelected",
                          "KelMapMultiArgFunction fCurrentTab.fItems.fSuperSelectedAt -> templateSuperSelect",
                          "KelMapFieldToField fGalleryItemSize -> fCurrentTab.fItems.fItemSize",
                      }));

    // Deleting and inspecting rest while an item is armed; the size
    // buttons at the size bounds.
    auto* compiled = dynamic_cast<KelRTMetaObject*>(tool);
    ASSERT_NE(compiled, nullptr);
    // Sizes are tested on the bound and one step of 8 inside it: 23 disables decreasing and 31
    // does not, 103 disables increasing and 95 does not. For the two functions that depend on
    // fSelectMode, the size has no part in the condition.
    const struct {
        const char* function;
        const char* condition;
        bool selectMode;
        long itemSize;
        const char* disabled;
    } cases[] = {
        { "deleteTemplate", "fSelectMode", true, 23, "true" },
        { "deleteTemplate", "fSelectMode", false, 23, "false" },
        { "inspect", "fSelectMode", true, 63, "true" },
        { "inspect", "fSelectMode", false, 63, "false" },
        { "decreaseTemplateSize", "fGalleryItemSize <= 23", false, 23, "true" },
        { "decreaseTemplateSize", "fGalleryItemSize <= 23", false, 31, "false" },
        { "increaseTemplateSize", "fGalleryItemSize >= 103", false, 103, "true" },
        { "increaseTemplateSize", "fGalleryItemSize >= 103", false, 95, "false" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + (c.selectMode ? " armed" : "") + " size "
                     + std::to_string(c.itemSize));
        KelTable* member = forkviews::entry(forkviews::entry(compiled->getClassTable(), "Functions"), c.function);
        // Two checks belong together: the description must carry exactly this condition text, and
        // the same text is then evaluated on a fresh gallery in the row's state. Without the
        // first, the second could test a condition the window does not use.
        EXPECT_EQ(conditioncheck::mismatch("KelGalleryTool", member, "Disable When", c.condition, "setDisable"), "");
        KelRef<KelGalleryTool> gallery = new KelGalleryTool;
        gallery->fSelectMode = c.selectMode;
        gallery->fGalleryItemSize = c.itemSize;
        EXPECT_EQ(conditioncheck::evaluate("KelGalleryTool", c.condition, gallery), c.disabled);
    }
}

} // namespace
