// A project element's context-menu commands, called by name as the menu
// calls them: what each asks of the builder frame, and what the frame then
// does.
#include "frame/bldframe.hpp"
#include "project/projel.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "window/typeview.hpp"

#include <arglist.hpp>

#include <gtest/gtest.h>

#include <vector>

using projtesting::FrameScope;

namespace {

using Command = KelProjectElement::FrameCommand;

// Shared with the hook function below, which is installed as a plain function pointer and so can
// carry no state of its own.
std::vector<Command> gAsked;

void record(Command command)
{
    gAsked.push_back(command);
}

// The frame's own carrying out is put back when the test ends.
struct Recording {
    // Keeps the function installed so far, empties the list so that commands of an earlier test do
    // not count, and then installs the recorder.
    Recording() : fSaved(KelProjectElement::fFrameCommandFunc.get())
    {
        gAsked.clear();
        KelProjectElement::fFrameCommandFunc = &record;
    }
    ~Recording() { KelProjectElement::fFrameCommandFunc = fSaved; }
    void (*fSaved)(Command);
};

// The commands are looked up by name and get an empty parameter list.
void invoke(KelObject& object, const char* function)
{
    KelParameterList none;
    object.functionInvokeByName(KelAtom(function), none);
}

} // namespace

TEST(ElementCommands, EachAsksTheFrameForItsOwnCommand)
{
    FrameScope frame;
    // Declared after the frame, so it is destroyed first: the saved function is back in place
    // before the frame goes.
    Recording recording;
    KelRef<KelProjectElement> element(new KelProjectElement);
    const struct {
        const char* function;
        std::vector<Command> asked;
    } cases[] = {
        { "cutCommand", {} },
        { "copyCommand", {} },
        { "pasteCommand", {} },
        { "deleteCommand", { Command::deleteSelection } },
        { "editPropertiesCommand", { Command::editPropertySheet } },
        { "showConnectionsCommand", { Command::showConnections } },
        { "showDependenciesCommand", { Command::editDependencies } },
        { "helpCommand", { Command::searchOnHelp } },
        { "inspectCommand", {} },
        { "convertPlatformCommand", { Command::translateSelectedView } },
        // The dialog is inspected, then simulated.
        { "testCommand", { Command::simulateLayout } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        gAsked.clear();
        invoke(*element, c.function);
        // The whole list is compared, so a command asked twice fails too, and an empty list means
        // the frame must not be asked at all.
        EXPECT_EQ(gAsked, c.asked);
    }
}

TEST(ElementCommands, ShowConnectionsShowsTheSelectedConnectionsOnTheTypesTab)
{
    // There is no Recording here: the request is carried out, and the test looks at its effect on
    // the view.
    FrameScope frame;
    KelRef<KelTypesView> types(new KelTypesView);
    types->elementName(KelAtom("TypesView"));
    frame.project().fProjectViewList.add(types);
    KelRef<KelProjectElement> element(new KelProjectElement);
    invoke(*element, "showConnectionsCommand");
    EXPECT_EQ(static_cast<int>(types->fConnectionMode), 2);
    // The view belongs to this test, so it leaves the project's list before the frame scope ends.
    frame.project().fProjectViewList.removeAll();
}
