// The frame's about box, its help commands and the commands that reach
// plug-in tools by class name.
#include "frame/bldframe.hpp"
#include "frame/fileutil.hpp"
#include "frame/textval.hpp"
#include "project/projdata.hpp"

#include <arglist.hpp>
#include <helpview.hpp>
#include <kelapp.hpp>
#include <metaobj.hpp>

namespace {

// The plug-ins' tools, each made at its command's first use; cleared with
// the frame.
KelRef<KelObject> gIDLParserTool;
KelRef<KelObject> gIDLClassWizard;
KelRef<KelObject> viraravKbaseConfig;
KelRef<KelObject> viraravClassWizard;

// Makes the tool from its class name at the first call and keeps it in the reference passed in, so
// later calls start the same object. When the class cannot be created nothing happens and the
// reference stays null, so the next call tries again; a plug-in loaded in between is then found.
void startPluginTool(KelRef<KelObject>& tool, const char* className)
{
    if (!tool) {
        KelProbeObject* made = KelMetaObject::createFromName(KelAtom(className), nullptr);
        tool = dynamic_cast<KelObject*>(made);
        // An object that is not a KelObject is never taken over by the reference, so it has to be
        // deleted here or it would leak.
        if (made && !tool)
            delete made;
    }
    if (tool) {
        KelParameterList none;
        // Called by name, so the builder needs neither the plug-in's header nor a link to its
        // code.
        tool->functionInvokeByName(KelAtom("startAction"), none);
    }
}

// Calls a function by name on the adapter that the current project holds under this name. Without
// a project or such an adapter the command quietly does nothing.
void evolveVirarav(const char* function)
{
    KelProject* project = KelProjectData::getProject();
    KelProjectInfoAdp* adapter = project ? project->getProjInfoAdp(KelAtom("Virarav Project Info")) : nullptr;
    if (adapter) {
        KelParameterList none;
        adapter->functionInvokeByName(KelAtom(function), none);
    }
}

} // namespace

// These references are file-level and would otherwise keep their tools until static destruction at
// process exit. A plug-in command used after this makes its tool anew.
void kelReleaseBuilderPluginTools()
{
    gIDLParserTool = nullptr;
    gIDLClassWizard = nullptr;
    viraravKbaseConfig = nullptr;
    viraravClassWizard = nullptr;
}

void KelBuilderAbout::loadProductInformation()
{
    fProgramName.loadString(205);
    fVersion.loadString(206);
    fCopyright.loadString(203);
}

void KelBuilderFramework::about()
{
    if (!fAbout)
        return;
    KelString product;
    product.loadString(205);
    KelDialogArg arg;
    // The product name is set into the caption's message, and it comes from the same string that
    // loadProductInformation shows as the program name.
    arg.fCaption.formatKpjMessage(10018, static_cast<const char*>(product));
    fAbout->createDialog(arg);
}

void KelBuilderFramework::helpContents()
{
    // Without a help viewer the command does nothing; the help commands below, up to the tutorial,
    // keep to the same rule.
    if (KelHelpViewer* viewer = getHelpViewer())
        viewer->displayHelpContents(KelHelpViewer::fDefaultHelpFile);
}

void KelBuilderFramework::searchOnHelp()
{
    if (KelHelpViewer* viewer = getHelpViewer())
        viewer->displaySearchOnHelp(KelHelpViewer::fDefaultHelpFile);
}

void KelBuilderFramework::helpOnHelp()
{
    if (KelHelpViewer* viewer = getHelpViewer())
        viewer->callSystemHelp(KelString("How_to_Use_Help"), KelHelpViewer::fDefaultHelpFile);
}

void KelBuilderFramework::technicalSupport()
{
    if (KelHelpViewer* viewer = getHelpViewer())
        viewer->callSystemHelp(KelString("Technical_Support"), KelHelpViewer::fDefaultHelpFile);
}

void KelBuilderFramework::apiReference()
{
    // The API reference, the getting started guide and the tutorial are help files of their own,
    // so they name the file and leave fDefaultHelpFile untouched.
    if (KelHelpViewer* viewer = getHelpViewer())
        viewer->displayHelpContents(KelString("api.hlp"));
}

void KelBuilderFramework::getStart()
{
    if (KelHelpViewer* viewer = getHelpViewer())
        viewer->displayHelpContents(KelString("getstart.hlp"));
}

void KelBuilderFramework::tutorial()
{
    if (KelHelpViewer* viewer = getHelpViewer())
        viewer->displayHelpContents(KelString("tutorial.hlp"));
}

void KelBuilderFramework::onlineBooks()
{
    // Builds docs/index.htm under the launch directory, so the books are found wherever the
    // program is installed. kelDiskName then gives the name in the form used on disk.
    KelFilePath page(KEL::getLaunchPath().getDrivePath());
    page.appendSubDir("docs");
    page.setName("index.htm");
    kelDisplayHTMLFile(kelDiskName(page).c_str());
}

void KelBuilderFramework::importIDLFile()
{
    startPluginTool(gIDLParserTool, "KelIDLParserTool");
}

void KelBuilderFramework::createCProxy()
{
    startPluginTool(gIDLClassWizard, "KelIDLClassWizard");
}

void KelBuilderFramework::configureKBaseVirarav()
{
    startPluginTool(viraravKbaseConfig, "KelViraravKbaseConfigTool");
}

void KelBuilderFramework::importObjectVirarav()
{
    startPluginTool(viraravClassWizard, "KelViraravClassWizard");
}

void KelBuilderFramework::fullSchemaEvolutionVirarav()
{
    evolveVirarav("evolveProject");
}

void KelBuilderFramework::classSchemaEvolutionVirarav()
{
    evolveVirarav("evolveClass");
}
