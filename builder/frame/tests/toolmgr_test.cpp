// The tool, category and toolbar managers: their add and remove functions,
// called by name as their views' buttons call them, change no list; every
// category's all tools are the newest tool manager's, and no longer once
// that manager has gone.
#include "frame/toolmgr.hpp"

#include <arglist.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

KelRef<KelTool> tool(const char* tip)
{
    KelRef<KelTool> made = new KelTool;
    made->fToolTipText = KelString(tip);
    return made;
}

std::string tips(KelArray<KelTool>& tools)
{
    std::string text;
    for (long i = 0; i < tools.length(); ++i) {
        auto* each = static_cast<KelTool*>(tools.getElementPtr(i));
        text += std::string(i ? "," : "") + static_cast<const char*>(each->fToolTipText);
    }
    return text;
}

TEST(ToolManagers, TheAddAndRemoveButtonsChangeNoList)
{
    KelToolMgr tools;
    tools.fTools.add(tool("Open"));
    tools.fTools.add(tool("Delete"));
    KelRef<KelToolCategory> file = new KelToolCategory;
    file->fName = KelString("File");
    file->fTools.add(tool("Open"));
    tools.fToolCategories.add(file);
    KelToolbarMgr toolbars;
    KelRef<KelToolbar> main = new KelToolbar;
    main->fTools.add(tool("Save"));
    toolbars.fToolbars.add(main);

    struct Case {
        KelObject* target;
        const char* function;
    };
    const Case cases[] = {
        { &tools, "addCategory" },   { &tools, "removeCategory" },     { file, "addTool" },
        { file, "removeTool" },      { &toolbars, "addToolbar" },      { &toolbars, "removeToolbar" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        KelParameterList none;
        EXPECT_TRUE(c.target->functionInvokeByName(KelAtom(c.function), none));
        EXPECT_EQ(tips(tools.fTools), "Open,Delete");
        EXPECT_EQ(tools.fToolCategories.length(), 1);
        EXPECT_EQ(tips(file->fTools), "Open");
        EXPECT_EQ(toolbars.fToolbars.length(), 1);
        EXPECT_EQ(tips(main->fTools), "Save");
    }
    EXPECT_NE(static_cast<KelToolCategory*>(tools.fCurrentCategory), nullptr);
    EXPECT_NE(static_cast<KelToolbar*>(toolbars.fCurrentToolbar), nullptr);
}

TEST(ToolManagers, AllToolsAreTheNewestManagersWhileItLives)
{
    EXPECT_EQ(static_cast<KelObjectDataArray*>(KelToolCategory::fAllTools), nullptr);
    EXPECT_EQ(KelToolCategory::allTools().length(), 0);
    {
        KelToolMgr first;
        first.fTools.add(tool("Open"));
        EXPECT_EQ(tips(KelToolCategory::allTools()), "Open");
        {
            KelToolMgr second;
            second.fTools.add(tool("Close"));
            KelToolMgr copy(second);
            EXPECT_EQ(tips(KelToolCategory::allTools()), "Close");
        }
        // The manager it named went: none is named, none is read.
        EXPECT_EQ(static_cast<KelObjectDataArray*>(KelToolCategory::fAllTools), nullptr);
        EXPECT_EQ(KelToolCategory::allTools().length(), 0);
    }
    EXPECT_EQ(static_cast<KelObjectDataArray*>(KelToolCategory::fAllTools), nullptr);
}

} // namespace
