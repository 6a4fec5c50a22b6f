// The simple form of the database form wizard on a SQLite table through the
// ODBC source, run from the project's desk: the generated view joins the
// new class, shows it with a labelled place per column, and opens for
// editing beside the project window, where it is drawn.
#include "database/dbman.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/viewconn.hpp"
#include "database/tests/sqlitesource.hpp"
#include "design/tests/designfixture.hpp"
#include "tests/fixtures/classproject.hpp"

#include <arglist.hpp>
#include <datasource.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <textview.hpp>
#include <view.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

KelDialogReason acceptDependencies(KelProjectElement&)
{
    return kelOKCallback;
}

std::string str(const KelAtom& value)
{
    return value.str() ? value.str() : "";
}

class DBSimpleForm : public ClassProject {
protected:
    DBSimpleForm() : ClassProject(&acceptDependencies)
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fProjectWindow = new KelShell;
        fProjectWindow->setBoundsValue(KelRect(12, 30, 212, 330));
        fScope.fFrame.fProjectWindowShell = fProjectWindow;
        fSavedDialog = KelDBManager::fWizardDialogFunc.get();
        openTypes();
    }
    ~DBSimpleForm() override
    {
        KelDBManager::fWizardDialogFunc = fSavedDialog;
        if (fView)
            fView->closeShell();
        fScope.fFrame.fProjectWindowShell = nullptr;
        // The test's window made the design shell the focus as it was
        // activated; the shell goes only once that lets go of it.
        KelView::fCurrentFocusView = nullptr;
        if (fWindow.m_hWnd)
            fWindow.DestroyWindow();
        project().fCurrentDataSource = nullptr;
        if (fSource)
            fSource->shutdownDataSrc();
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    // The SQLite source holding the table "Pet"; false when it cannot be
    // had.
    bool openPets()
    {
        fSource = dbtesting::sqliteSource(fScope.path("pets.db"));
        if (!fSource)
            return false;
        if (!fSource->executeSQL(
                KelString("create table \"Pet\" (\"Species\" VARCHAR(20), \"Legs\" INTEGER, \"Weight\" DOUBLE)"), {},
                true))
            return false;
        project().fCurrentDataSource = static_cast<KelDataSource*>(fSource);
        return true;
    }

    // The wizard's dialog as a user goes through it on "Pet": every column
    // chosen, a simple form of the given geometry, and "Finish".
    static void fillIn(KelDBFormWizard& wizard, unsigned short layout, unsigned short labels, unsigned short rows)
    {
        long pet = -1;
        for (long i = 0; i < wizard.fDBTables.length(); ++i)
            if (std::string(static_cast<const char*>(wizard.fDBTables[i]->fName)) == "Pet")
                pet = i;
        ASSERT_GE(pet, 0);
        wizard.fDBTables.singleSelectAt(pet);
        wizard.tableSelected();
        wizard.incrementWizard();
        wizard.addAllToColumnList();
        wizard.incrementWizard();
        wizard.fFormType = 1;
        wizard.layoutTypeChanged();
        wizard.incrementWizard();
        ASSERT_EQ(static_cast<int>(wizard.fWizardDeck), 3);
        ASSERT_EQ(static_cast<int>(wizard.fFinishDeck), 1);
        wizard.fLayoutType = layout;
        wizard.fLabelOrientation = labels;
        if (rows)
            wizard.fNumberOfRows = rows;
    }

    // The design shell in a window of its own at the size its top view
    // wants (the shell opened for editing has none), drawn.
    void draw(KelShell& shell, const std::string& golden)
    {
        KelView* top = shell.childView(0);
        ASSERT_NE(top, nullptr);
        top->computeDesired();
        designtest::attachShellWindow(fWindow, shell, std::max(top->desiredWidth(), top->getBounds().width()),
                                      std::max(top->desiredHeight(), top->getBounds().height()));
        shell.invalidateView(true);
        UpdateWindow(fWindow.m_hWnd);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        designtest::expectDesignGolden(fWindow.m_hWnd, golden);
        designtest::detachShellWindow(fWindow, shell);
    }

    KelRef<KelDataSource> fSource;
    KelRef<KelShell> fProjectWindow;
    KelRef<KelViewConnection> fView;
    designtest::DialogWindow fWindow;
    int (*fSavedDialog)(KelDBFormWizard&) = nullptr;
};

// The labels of a view tree, depth first: the texts that end in ": ".
std::vector<std::string> labels(KelView* view)
{
    std::vector<std::string> out;
    std::function<void(KelView*)> walk = [&](KelView* at) {
        if (auto* text = dynamic_cast<KelTextView*>(at)) {
            const std::string caption = static_cast<const char*>(text->getTitle());
            if (caption.size() > 2 && caption.compare(caption.size() - 2, 2, ": ") == 0)
                out.push_back(caption.substr(0, caption.size() - 2));
        }
        for (long i = 0; i < at->numChildren(); ++i)
            walk(at->childView(i));
    };
    walk(view);
    return out;
}

} // namespace

// Each geometry of the last page gives its own form of the new class; the
// class's first form takes the table's name, the next a free one.
TEST_F(DBSimpleForm, TheGeneratedViewJoinsTheClassAndOpensForEditing)
{
    if (!openPets())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    struct Case {
        const char* what;
        unsigned short layout;
        unsigned short labels;
        unsigned short rows;
        const char* className;
        const char* golden;
    };
    const Case cases[] = {
        { "vertical, labels left", 0, 0, 0, "Pet", "dbform-vertical" },
        { "rows and columns, labels on top", 2, 1, 2, "Pet1", "dbform-grid-top" },
    };
    static const Case* running;
    KelDBManager::fWizardDialogFunc = [](KelDBFormWizard& wizard) {
        fillIn(wizard, running->layout, running->labels, running->rows);
        return 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        running = &c;
        // As the "&Database" menu's "&Form Wizard..." runs it, through the
        // project's desk.
        KelParameterList none;
        ASSERT_TRUE(project().functionInvokeByName(KelAtom("invokeFormWizard"), none));
        KelClassEl* cls = this->cls(c.className);
        ASSERT_NE(cls, nullptr) << "the class is made on Finish";
        ASSERT_EQ(cls->fFields.length(), 3);
        ASSERT_EQ(cls->fConnections.length(), 1) << "the form is one view of the class";
        fView = dynamic_cast<KelViewConnection*>(static_cast<KelProjectElement*>(cls->fConnections[0]));
        ASSERT_TRUE(fView);
        EXPECT_EQ(static_cast<KelProjectElement*>(fView->parent()), static_cast<KelProjectElement*>(cls));
        KelTable* parent = fView->getParentDescriptor();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(str(KelAtom(parent->get(KelAtom("Data Type")))), c.className) << "the form shows the class";

        KelRef<KelShell> shell = fView->getOpenShell();
        ASSERT_TRUE(shell) << "the form is opened for editing";
        EXPECT_EQ(shell->getBounds().left, 212) << "beside the project window";
        EXPECT_EQ(labels(shell->childView(0)), (std::vector<std::string> { "Species", "Legs", "Weight" }))
            << "a labelled place per column, in the chosen order";
        draw(*shell, c.golden);
        fView->closeShell();
        fView = nullptr;
    }
}
