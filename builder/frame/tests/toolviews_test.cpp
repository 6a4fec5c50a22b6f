// The views the builder's fork describes for its tools and tool managers:
// every control is bound to a member that the class it edits has, every
// list shows a member its elements have and every embedded or popped-up
// view is one its class describes, but for the members that the library
// cannot register yet.
#include "frame/bldtools.hpp"

#include "tests/fixtures/forkviews.hpp"

#include <kelclass.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using forkviews::entry;
using forkviews::text;
using forkviews::viewNames;
using forkviews::views;
using forkviews::walkViews;

TEST(ToolViews, EveryControlReachesAMemberOfTheClassItEdits)
{
    struct Case {
        const char* className;
        std::set<std::string> views;
    };
    const Case cases[] = {
        { "KelToolMgr", { "MFC Tool Manager View" } },
        { "KelToolCategory", { "MFC Category Tools View", "MFC Category Inspect View" } },
        { "KelToolbarMgr", { "MFC Toolbar Manager View" } },
        { "KelToolbar", { "MFC Toolbar View" } },
        { "KelDeleteTool", { "MFC Toolbar View", "MFC Delete Menu" } },
        { "KelDependencyTool",
          { "MFC Tool View", "MFC Delete View", "MFC Class Delete View", "Select Manager Connection" } },
        { "KelCustomizeTool", { "MFC Tool View", "MFC Save View" } },
        { "KelIndoctrinatorTool", { "MFC Shortcut Help" } },
    };
    std::set<std::string> unbound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(viewNames(c.className), c.views);
        walkViews(c.className, unbound);
    }
    const std::set<std::string> waiting {};
    EXPECT_EQ(unbound, waiting);
}

// The Options dialog, the editors of the tool and of each kind of node in
// its tree, and the builder's options bind to members their classes have;
// the tree asks its nodes by name for what they offer.
TEST(OptionViews, EveryControlReachesAMemberOfTheClassItEdits)
{
    const struct {
        const char* className;
        std::set<std::string> views;
    } cases[] = {
        { "KelAdapterTool", { "MFC Options", "MFC KelObject Editor", "MFC Menu", "Connection Group" } },
        { "KelAdvancedConfig", { "MFC KelObject Editor", "Connection Group" } },
        { "KelAdvItem", { "MFC KelObject Editor" } },
        { "KelProjViewConfig", { "MFC KelObject Editor" } },
        { "KelAdapterConfig", { "MFC KelObject Editor" } },
        { "KelBuilderOptions", { "MFC Builder Options" } },
    };
    std::set<std::string> unbound;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(viewNames(c.className), c.views);
        walkViews(c.className, unbound);
    }
    // The embedded editor is the selected node's, whatever its class: the
    // object class's editor, which every class inherits.
    EXPECT_EQ(unbound, std::set<std::string> {});

    // The tree's names are functions of the root, and of the nodes below it
    // as far as each offers them.
    KelTable* options = entry(entry(views("KelAdapterTool"), "MFC Options"), "Parent Descriptor");
    ASSERT_NE(options, nullptr);
    std::vector<KelTable*> pending { options };
    KelTable* tree = nullptr;
    while (!pending.empty() && !tree) {
        KelTable* next = pending.back();
        pending.pop_back();
        if (text(*next, "Interactor Name") == "Tree Control")
            tree = next;
        KelData children;
        if (next->get(KelAtom("View Children"), children) && children.getType() == kelSeqType)
            for (long i = 0; i < static_cast<KelTypedSeq*>(children)->getLength(); ++i)
                if (KelData child = static_cast<KelTypedSeq*>(children)->get(i); child.getType() == kelTableType)
                    pending.push_back(static_cast<KelTable*>(child));
    }
    ASSERT_NE(tree, nullptr);
    for (const char* key : { "Label Member", "Child List Member", "Selected Function" })
        EXPECT_TRUE(forkviews::hasMember("KelAdapterTool", text(*tree, key))) << key;
    for (const char* node : { "KelAdapterConfig", "KelAdvancedConfig", "KelAdvItem", "KelProjViewConfig" })
        EXPECT_TRUE(forkviews::hasMember(node, text(*tree, "Label Member"))) << node;
}

// The delete tool's menu entry is the Delete key's, its toolbar button the
// image list's delete picture, greyed while nothing can be deleted.
TEST(ToolViews, TheDeleteToolIsReachedByTheDeleteKeyAndItsPicture)
{
    KelTable* described = views("KelDeleteTool");
    ASSERT_NE(described, nullptr);
    auto first = [](KelTable* content) -> KelTable* {
        KelData value;
        if (!content || !content->get(KelAtom("View Children"), value) || value.getType() != kelSeqType)
            return nullptr;
        KelData child = static_cast<KelTypedSeq*>(value)->get(0);
        return child.getType() == kelTableType ? static_cast<KelTable*>(child) : nullptr;
    };
    KelTable* menu = first(entry(entry(described, "MFC Delete Menu"), "Local Descriptor"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(text(*menu, "Field Name"), "startAction");
    EXPECT_EQ(static_cast<long>(menu->get(KelAtom("Accelerator"))), 46);
    KelTable* button = first(entry(entry(described, "MFC Toolbar View"), "Parent Descriptor"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text(*button, "Field Name"), "startAction");
    EXPECT_EQ(text(*button, "Bitmaps"), "Main List");
    EXPECT_EQ(static_cast<long>(button->get(KelAtom("Up State"))), 62);
    EXPECT_EQ(static_cast<long>(button->get(KelAtom("Disabled State"))), 63);
}

namespace {

// Each entry of a menu that is a tool's own menu view names a view the
// tool's class describes; the others are recorded.
void checkToolMenus(KelTable& menu, std::set<std::string>& missing)
{
    forkviews::forEachChild(menu, [&missing](KelTable& child) {
        if (text(child, "Editor Name") == "KelContainerEditor") {
            const std::string view = "MFC " + text(child, "Interactor Name");
            if (!entry(views(text(child, "Data Type")), view.c_str()))
                missing.insert(text(child, "Data Type") + " view " + view);
        }
        checkToolMenus(child, missing);
    });
}

} // namespace

// The frame's menu bar and the plug-ins' menus: every entry runs a member
// the frame has, but for the commands that join with the plug-ins' tools,
// and every tool entry is a menu its tool describes.
TEST(BuilderMenus, EveryEntryReachesAMemberOfTheFrame)
{
    EXPECT_EQ(viewNames("KelBuilderFramework"),
              (std::set<std::string> { "Builder Connection", "MFC Builder Menu", "MFC Virarav Menu", "MFC IDL Menu",
                                       "MFC ActiveX Menu", "MFC Builder View", "MFC MDI View",
                                       "MFC Standard Toolbar View", "MFC Master", "MFC Gallery Button Bar" }));
    std::set<std::string> unbound;
    walkViews("KelBuilderFramework", unbound);
    EXPECT_EQ(unbound, std::set<std::string> {});

    std::set<std::string> missing;
    KelTable* described = views("KelBuilderFramework");
    for (const char* menu : { "MFC Builder Menu", "MFC Virarav Menu", "MFC IDL Menu", "MFC ActiveX Menu" }) {
        KelTable* local = entry(entry(described, menu), "Local Descriptor");
        ASSERT_NE(local, nullptr) << menu;
        checkToolMenus(*local, missing);
    }
    EXPECT_EQ(missing, std::set<std::string> {});

    EXPECT_EQ(forkviews::topLevelCaptions(entry(described, "MFC Builder Menu")),
              (std::vector<std::string> { "&File", "&Edit", "&View", "&Layout", "&Project", "Pl&atform", "&Gallery",
                                          "&Database", "&Help" }));
    for (const auto& [menu, caption] : { std::pair { "MFC Virarav Menu", "D&ynasty" }, { "MFC IDL Menu", "&IDL" },
                                         { "MFC ActiveX Menu", "&ActiveX" } })
        EXPECT_EQ(forkviews::topLevelCaptions(entry(described, menu)), std::vector<std::string> { caption }) << menu;
}

namespace {

// The expression of a "Disable When" condition as the class table keeps
// it: the infix text of the one expression mapper inside the condition's
// object-view mapper, which the views make from the table.
std::string disableExpression(const KelData& condition)
{
    if (condition.getType() != kelTableType)
        return "";
    auto* mapper = static_cast<KelTable*>(condition);
    if (text(*mapper, "Type Name") != "KelObjectViewMapper")
        return "not an object-view mapper";
    KelData children;
    if (!mapper->get(KelAtom("KelMapChildren"), children) || children.getType() != kelSeqType)
        return "no expression";
    auto* list = static_cast<KelTypedSeq*>(children);
    if (list->getLength() != 1 || list->get(0).getType() != kelTableType)
        return "no expression";
    auto* expression = static_cast<KelTable*>(list->get(0));
    KelString infix;
    infix += expression->get(KelAtom("Infix Expression"));
    const char* chars = infix;
    return chars ? chars : "";
}

} // namespace

// The class table keeps the condition under which the Platform menu's
// choices of the gallery's kind are disabled.
TEST(BuilderMenus, TheGalleryKindIsDisabledWithoutTheChoice)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelBuilderFramework"), false);
    ASSERT_NE(meta, nullptr);
    const long index = meta->getFieldIndex(KelAtom("fGalleryType"));
    ASSERT_GE(index, 0);
    KelTable* properties = meta->getFieldPropertyList(index);
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(properties->entryExists(KelAtom("Disable When")));
    EXPECT_EQ(disableExpression(properties->get(KelAtom("Disable When"))), "fEnableGalleryChoice == false");
}

// The commands that wait for a selected view, a Virarav plug-in or a
// selected class keep those conditions; the others have none.
TEST(BuilderMenus, TheCommandsKeepTheirDisableConditions)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelBuilderFramework"), false);
    ASSERT_NE(meta, nullptr);
    const struct {
        const char* fFunction;
        const char* fCondition;
    } cases[] = {
        { "translateSelectedView", "!fViewSelected" },
        { "configureKBaseVirarav", "!fViraravInstalled" },
        { "importObjectVirarav", "!fViraravInstalled" },
        { "fullSchemaEvolutionVirarav", "!fViraravInstalled" },
        { "classSchemaEvolutionVirarav", "!fViraravInstalled || !fClassSelected" },
        { "translateAllViews", "" },
        { "newDialogTool", "" },
        { "helpContents", "" },
    };
    for (const auto& c : cases) {
        const KelData none { KelString("") };
        EXPECT_EQ(disableExpression(meta->getFunctionPropertyByName(KelAtom(c.fFunction), KelAtom("Disable When"), none)),
                  c.fCondition)
            << c.fFunction;
    }
}

// The main window's toolbars and the project's window: every button and
// control reaches a member of the object it shows, through the member its
// path names.
TEST(FrameViews, EveryToolbarButtonReachesAMemberOfItsObject)
{
    const struct {
        const char* className;
        std::set<std::string> views;
    } cases[] = {
        { "KelLayoutTool",
          { "MFC Layout", "MFC Group Layout", "MFC Layout Menu", "MFC Simulate Menu", "MFC Simulate View" } },
        { "KelStyleTool", { "MFC Dialog1" } },
        { "KelProject",
          { "MFC New Project Window", "MFC Project Window", "MFC Project View", "Project Mapper", "MFC Toolbar View",
            "MFC Factory View", "MFC Connection Mode Menu" } },
        { "KelGenerateTool",
          { "MFC Toolbar View", "MFC Generate All", "MFC Read Only List", "MFC Status", "MFC Generate Menu",
            "Connection Group" } },
        { "KelLoadDLLTool", { "MFC Load DLL", "Internal" } },
    };
    std::set<std::string> unbound;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(viewNames(c.className), c.views);
        walkViews(c.className, unbound);
    }
    EXPECT_EQ(unbound, std::set<std::string> {});
}
