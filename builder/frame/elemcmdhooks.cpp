// Carries out what a project element's context menu asks of the builder
// frame: deleting, editing and showing the selection, help, simulating the
// dialog and converting it to the other platform.
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "project/projel.hpp"
#include "window/typeview.hpp"

namespace {

void runFrameCommand(KelProjectElement::FrameCommand command)
{
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    if (!frame)
        return;
    using Command = KelProjectElement::FrameCommand;
    switch (command) {
    case Command::deleteSelection:
        frame->fDeleteTool.activateAction();
        break;
    case Command::editPropertySheet:
        frame->editPropertySheet();
        break;
    case Command::showConnections:
        // The types tab shows the selected element's connections.
        if (auto* types = dynamic_cast<KelTypesView*>(KelProjectData::getTypesView()))
            types->fConnectionMode = 2;
        break;
    case Command::editDependencies:
        frame->editDependencies();
        break;
    case Command::searchOnHelp:
        frame->searchOnHelp();
        break;
    case Command::simulateLayout:
        frame->fLayoutTool.simulate();
        break;
    case Command::translateSelectedView:
        frame->translateSelectedView();
        break;
    }
}

struct Install {
    Install() { KelProjectElement::fFrameCommandFunc = &runFrameCommand; }
} gInstall;

} // namespace
