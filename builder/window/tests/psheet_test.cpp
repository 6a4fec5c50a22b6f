// The property sheet tool: which card follows the selection, what its
// connection card lists, and a tool made before the project's selection
// manager.
#include "connections/tests/connfixtures.hpp"

#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "window/addconn.hpp"
#include "window/psheet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace conntesting;

namespace {

std::vector<std::string> entryNames(KelPropertySheetTool& tool)
{
    std::vector<std::string> names;
    KelArray<KelAddConnectionEl>& list = tool.fConnectionWizard.fNewConnectionList;
    for (long i = 0; i < list.length(); ++i)
        names.push_back(text(list[i]->fName));
    return names;
}

bool lists(KelPropertySheetTool& tool, const std::string& entry)
{
    const std::vector<std::string> names = entryNames(tool);
    return std::find(names.begin(), names.end(), entry) != names.end();
}

bool offersTemplate(KelPropertySheetTool& tool)
{
    return lists(tool, "Alpha template");
}

// An entry no build makes: while it stays, the list was not rebuilt.
KelAddConnectionEl* plantMarker(KelPropertySheetTool& tool)
{
    auto* marker = new KelAddConnectionEl();
    marker->fName = KelString("marker");
    tool.fConnectionWizard.fNewConnectionList.add(marker);
    return marker;
}

bool holdsMarker(KelPropertySheetTool& tool)
{
    return lists(tool, "marker");
}

// The customer's address fields offer the address's templates.
class SheetSelection : public ConnectionClasses {
protected:
    SheetSelection()
    {
        KelClassEl* address = fScope.project().getProjectClassElement(KelAtom("TEAddress"));
        address->getConnectionTemplateTable()->set(KelAtom("Alpha template"), KelData(new KelTable()));
        fCustomer = fScope.project().getProjectClassElement(KelAtom("TECustomer"));
        fHome = fCustomer->getField(KelAtom("home"));
        fWork = fCustomer->getField(KelAtom("work"));
    }
    ~SheetSelection() override { select(nullptr); }

    void select(KelProjectElement* element) { manager().setSelect(element, nullptr); }
    KelProjElSelectMgr& manager() { return *fScope.project().fSelectManager; }

    KelClassEl* fCustomer { nullptr };
    KelProjectElement* fHome { nullptr };
    KelProjectElement* fWork { nullptr };
};

TEST_F(SheetSelection, ThePropertyCardShowsTheSelectionManager)
{
    KelPropertySheetTool tool;
    EXPECT_EQ(static_cast<KelTableObject*>(tool.fTableObject), &manager());
    EXPECT_EQ(static_cast<unsigned short>(tool.fDeck), KelPropertySheetTool::kelPropertyCard);
    EXPECT_EQ(tool.fConnectionWizard.fNewConnectionList.length(), 0);
}

TEST_F(SheetSelection, TheConnectionCardIsBuiltOnTheWayInAndFollowsTheSelectionOnlyWhileShown)
{
    KelPropertySheetTool tool;
    select(fHome);

    // On the property card a selection leaves the wizard alone.
    plantMarker(tool);
    select(fWork);
    EXPECT_TRUE(holdsMarker(tool));

    // Coming to the connection card, through the tab control's mapping,
    // builds the list for what is selected.
    tool.fDeck = static_cast<unsigned short>(KelPropertySheetTool::kelConnectionCard);
    EXPECT_FALSE(holdsMarker(tool));
    EXPECT_TRUE(offersTemplate(tool));

    // While it is shown, each selection rebuilds it.
    plantMarker(tool);
    select(fHome);
    EXPECT_FALSE(holdsMarker(tool));
    EXPECT_TRUE(offersTemplate(tool));

    // Going back to the properties leaves the list as it was, and
    // selections there do not touch it.
    plantMarker(tool);
    tool.fDeck = static_cast<unsigned short>(KelPropertySheetTool::kelPropertyCard);
    EXPECT_TRUE(holdsMarker(tool));
    select(nullptr);
    EXPECT_TRUE(holdsMarker(tool));
    EXPECT_TRUE(offersTemplate(tool));

    // With nothing selected the card comes up empty.
    tool.fDeck = static_cast<unsigned short>(KelPropertySheetTool::kelConnectionCard);
    EXPECT_EQ(tool.fConnectionWizard.fNewConnectionList.length(), 0);
}

TEST_F(SheetSelection, AToolThatGoesTakesItsProbeOffTheManager)
{
    {
        KelPropertySheetTool tool;
        tool.fDeck = static_cast<unsigned short>(KelPropertySheetTool::kelConnectionCard);
    }
    // A probe left behind would call the tool that went.
    select(fHome);
    select(fWork);
    EXPECT_EQ(manager().getSelect(), fWork);
}

TEST_F(SheetSelection, ACopyFollowsNothing)
{
    KelPropertySheetTool tool;
    tool.fDeck = static_cast<unsigned short>(KelPropertySheetTool::kelConnectionCard);
    KelPropertySheetTool copy(tool);
    EXPECT_EQ(copy.watchedManager(), nullptr);
    EXPECT_EQ(static_cast<unsigned short>(copy.fDeck), KelPropertySheetTool::kelPropertyCard);
    plantMarker(copy);
    select(fHome);
    EXPECT_TRUE(holdsMarker(copy));
}

// A tool made before the builder frame, as a member ahead of the project,
// is made while no selection manager exists.
struct EarlyTool {
    KelPropertySheetTool fTool;
    KelProjElSelectMgr* fManagerAtStart { KelProjectData::getSelectManager() };
};

class SheetBeforeProject : public EarlyTool, public SheetSelection { };

TEST_F(SheetBeforeProject, AToolMadeBeforeTheManagerFollowsItOnceItIsMade)
{
    ASSERT_EQ(fManagerAtStart, nullptr);
    EXPECT_EQ(fTool.watchedManager(), &manager());
    EXPECT_EQ(static_cast<KelTableObject*>(fTool.fTableObject), &manager());

    fTool.fDeck = static_cast<unsigned short>(KelPropertySheetTool::kelConnectionCard);
    plantMarker(fTool);
    select(fHome);
    EXPECT_FALSE(holdsMarker(fTool));
    EXPECT_TRUE(offersTemplate(fTool));
}

} // namespace
