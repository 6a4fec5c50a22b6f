// The builder frame's construction and destruction, and the hooks through
// which the runtime libraries ask whether they run inside the builder.
#include "frame/bldframe.hpp"
#include "frame/helptopics.hpp"
#include "frame/options.hpp"

#include "classes/projmo.hpp"
#include "classes/pseudoadp.hpp"
#include "classes/pseudoobj.hpp"
#include "connections/conectel.hpp"
#include "connections/mapping.hpp"
#include "design/layouttl.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "window/projview.hpp"

#include "project/selectmgr.hpp"

#include <htmlhelp.hpp>
#include <kelcoredata.hpp>
#include <viewobj.hpp>
#include <metaobj.hpp>

KelBuilderFramework* gBuilderFramework = nullptr;

namespace {

constexpr unsigned short kInternalProbe = 1024;

bool builderRuntime()
{
    return true;
}

// The layout tool's simulation flag.
bool simulating()
{
    return KelLayoutTool::isSimulating();
}

// A pseudo object of a registered class, made by the pseudo-object
// adapters or else by the builder; none for a class that is not registered.
KelProbeObject* pseudoObject(const KelAtom& className)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    return meta ? KelPseudoAdp::getNewPseudoObject(meta) : nullptr;
}

// Each a new iterator the caller deletes: every class, the libraries' first,
// and the project's classes alone.
KelMetaObjectIterator* allMetaObjects()
{
    return new KelBuilderMetaObjectIterator(true);
}

KelMetaObjectIterator* projectMetaObjects()
{
    return new KelProjectMetaObjectIterator;
}

// A renamed connection has the tool's views shown anew.
[[maybe_unused]] const bool gShowsRenamedConnections = (KelConnectionEl::fDependencyViewsFunc = [] {
    if (KelBuilderFramework* framework = KelProjectData::getBuilderFramework()) {
        if (framework->fDependencyTool)
            framework->fDependencyTool->fProjectEl.fireProbes();
    }
}, true);

} // namespace

// ==== the about box

KelBuilderAbout::~KelBuilderAbout() = default;

KelBuilderAbout& KelBuilderAbout::operator=(const KelBuilderAbout& other)
{
    KelAboutBox::operator=(other);
    return *this;
}

// ==== the frame

KelBuilderFramework::KelBuilderFramework()
{
    gBuilderFramework = this;
    fControlDescriptorLists[0] = &fTypeManager.fControls;
    fControlDescriptorLists[1] = &fTypeManager.fDecorations;
    installHooks();
    for (KelTool* tool : { static_cast<KelTool*>(&fPropertySheetTool), static_cast<KelTool*>(&fControlPaletteTool),
                           static_cast<KelTool*>(&fDeleteTool), static_cast<KelTool*>(&fLayoutTool),
                           static_cast<KelTool*>(&fGenerateTool), static_cast<KelTool*>(&fStyleTool),
                           static_cast<KelTool*>(&fGalleryTool) })
        tool->setToolFramework(this);
    for (KelTool* tool : { static_cast<KelTool*>(&fOpenTool), static_cast<KelTool*>(&fNewTool),
                           static_cast<KelTool*>(&fExitTool) })
        tool->fEnabled = true;
    connect(KelAtom("Builder Connection"));
    watchChildViews();
    followProjectWithPictures();
    fAbout = new KelBuilderAbout;
    fDependencyTool = new KelDependencyTool(static_cast<KelProjElSelectMgr*>(fProject.fSelectManager));
}

KelBuilderFramework::KelBuilderFramework(const KelBuilderFramework& other)
    : KelMultiDocFrame(other), fProjectWindowShell(other.fProjectWindowShell),
      fPropertySheetShell(other.fPropertySheetShell), fDependencyShell(other.fDependencyShell),
      fExiting(other.fExiting), fResetConnectionMode(other.fResetConnectionMode)
{
    watchChildViews();
    followProjectWithPictures();
}

KelBuilderFramework::~KelBuilderFramework()
{
    unwatchMainShell();
    disconnect(true, true);
    if (gBuilderFramework == this) {
        gBuilderFramework = nullptr;
        // The transformer prototypes go with the builder, while the
        // connections some of them made can still be taken apart.
        KelMapperEl::fMapElementList.removeAll();
        // The pseudo objects of the project's classes go while the classes
        // are there; one that holds another through a field would stay.
        KelPseudoObject::clearOutAll();
        // The adapters chosen for this builder go with it.
        KelAdvancedConfig::clearCurrentLists();
        // So do the menus of its plug-ins.
        removeMergedMenus();
        // So do the project window's factory lists.
        KelProjectView::releaseFactoryLists();
        kelReleaseBuilderPluginTools();
        if (KelHTMLHelpViewer::fHelpFilterFunc == &kelBuilderHelpTopicKnown && fFormerHelpFilter)
            KelHTMLHelpViewer::fHelpFilterFunc = fFormerHelpFilter;
    }
    delete fTemplateTable;
}

KelBuilderFramework& KelBuilderFramework::operator=(const KelBuilderFramework& other)
{
    if (this == &other)
        return *this;
    KelMultiDocFrame::operator=(other);
    fProjectWindowShell = other.fProjectWindowShell;
    fPropertySheetShell = other.fPropertySheetShell;
    fDependencyShell = other.fDependencyShell;
    fExiting = other.fExiting;
    fResetConnectionMode = other.fResetConnectionMode;
    return *this;
}

void KelBuilderFramework::installHooks()
{
    KelCoreData::setisBuilderRuntime(&builderRuntime);
    KelCoreData::setisSimulating(&simulating);
    KelCoreData::setcreatePseudoObject(&pseudoObject);
    KelCoreData::setgetAllMetaObjectIterator(&allMetaObjects);
    KelCoreData::setgetProjectMetaObjectIterator(&projectMetaObjects);
    // Only the topics of the builder's help file are shown as topics.
    if (KelHTMLHelpViewer::fHelpFilterFunc != &kelBuilderHelpTopicKnown) {
        fFormerHelpFilter = KelHTMLHelpViewer::fHelpFilterFunc;
        KelHTMLHelpViewer::fHelpFilterFunc = &kelBuilderHelpTopicKnown;
    }
}

void KelBuilderFramework::watchChildViews()
{
    fChildViewList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelBuilderFramework::childViewSelected), this,
                                        kInternalProbe);
}

void KelBuilderFramework::childViewSelected(KelProbeObject*)
{
    childSelected(fChildViewList.fSelectedAt.getValue(nullptr));
}

bool KelBuilderFramework::currentFileNeedsSaving()
{
    return KelFramework::currentFileNeedsSaving();
}

bool KelBuilderFramework::onIdle(long count)
{
    return KelFramework::onIdle(count);
}

void KelBuilderFramework::childSelected(long) { }

bool KelBuilderFramework::childMDIViewClosing(KelObject* object)
{
    if (!object)
        return true;
    KelRef<KelObject> keep = object;
    if (auto* viewObject = dynamic_cast<KelViewObj*>(object)) {
        if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
            manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
        viewObject->viewClosing();
    } else if (auto* element = dynamic_cast<KelProjectElement*>(object)) {
        element->shellBeingClosed();
    }
    for (long i = fChildViewList.length() - 1; i >= 0; --i) {
        if (static_cast<KelObject*>(fChildViewList[i]) == object)
            fChildViewList.removeAt(i);
    }
    return true;
}

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelBuilderAbout, KelAboutBox, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelBuilderAbout)

KEL_FNOFT_H(KelBuilderFramework)
KEL_FNOFT_V(KelBuilderFramework, void, (), 0)
KEL_FNOFT_V(KelBuilderFramework, void, (), 1)
KEL_FNOFT_V(KelBuilderFramework, void, (), 2)
KEL_FNOFT_V(KelBuilderFramework, void, (), 3)
KEL_FNOFT_V(KelBuilderFramework, void, (), 4)
KEL_FNOFT_V(KelBuilderFramework, void, (), 5)
KEL_FNOFT_V(KelBuilderFramework, void, (), 6)
KEL_FNOFT_V(KelBuilderFramework, void, (), 7)
KEL_FNOFT_V(KelBuilderFramework, void, (), 8)
KEL_FNOFT_V(KelBuilderFramework, void, (KelOptions&), 9)
KEL_FNOFT_V(KelBuilderFramework, void, (), 10)
KEL_FNOFT_V(KelBuilderFramework, void, (), 11)
KEL_FNOFT_V(KelBuilderFramework, void, (), 12)
KEL_FNOFT_V(KelBuilderFramework, void, (), 13)
KEL_FNOFT_V(KelBuilderFramework, void, (), 14)
KEL_FNOFT_V(KelBuilderFramework, void, (), 15)
KEL_FNOFT_V(KelBuilderFramework, void, (), 16)
KEL_FNOFT_V(KelBuilderFramework, void, (), 17)
KEL_FNOFT_V(KelBuilderFramework, void, (), 18)
KEL_FNOFT_V(KelBuilderFramework, void, (), 19)
KEL_FNOFT_V(KelBuilderFramework, void, (), 20)
KEL_FNOFT_V(KelBuilderFramework, void, (), 21)
KEL_FNOFT_V(KelBuilderFramework, void, (), 22)
KEL_FNOFT_V(KelBuilderFramework, void, (), 23)
KEL_FNOFT_V(KelBuilderFramework, void, (), 24)
KEL_FNOFT_V(KelBuilderFramework, void, (), 25)
KEL_FNOFT_V(KelBuilderFramework, void, (), 26)
KEL_FNOFT_V(KelBuilderFramework, void, (), 27)
KEL_FNOFT_V(KelBuilderFramework, void, (), 28)
KEL_FNOFT_V(KelBuilderFramework, void, (), 29)
KEL_FNOFT_V(KelBuilderFramework, void, (), 30)
KEL_FNOFT_V(KelBuilderFramework, void, (), 31)
KEL_FNOFT_T(KelBuilderFramework)
KEL_FNOFT_E(KelBuilderFramework, editPropertySheet, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, editProject, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, editControlPalette, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, editDependencies, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, editCustomize, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, searchOnHelp, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, helpContents, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, tutorial, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, technicalSupport, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, editOptions, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, onlineBooks, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, apiReference, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, editGalleryTool, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, newDialogTool, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, invokeGalleryEditor, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, helpOnHelp, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, getStart, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, generateControlListViews, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, generateProjectClassViews, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, generateTemplateViews, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, about, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, galleryTypeChanged, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, importActiveX, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, translateAllViews, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, translateSelectedView, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, simulateJavaClient, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, importIDLFile, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, createCProxy, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, configureKBaseVirarav, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, importObjectVirarav, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, fullSchemaEvolutionVirarav, kelAdapter)
KEL_FNOFT_E(KelBuilderFramework, classSchemaEvolutionVirarav, kelAdapter)
KEL_FNOFT_ET(KelBuilderFramework)
KEL_FNOPT_H(KelBuilderFramework, KelMultiDocFrame, 32)
KEL_FNOPT_E(KelBuilderFramework, 0)
KEL_FNOPT_E(KelBuilderFramework, 1)
KEL_FNOPT_E(KelBuilderFramework, 2)
KEL_FNOPT_E(KelBuilderFramework, 3)
KEL_FNOPT_E(KelBuilderFramework, 4)
KEL_FNOPT_E(KelBuilderFramework, 5)
KEL_FNOPT_E(KelBuilderFramework, 6)
KEL_FNOPT_E(KelBuilderFramework, 7)
KEL_FNOPT_E(KelBuilderFramework, 8)
KEL_FNOPT_E(KelBuilderFramework, 9)
KEL_FNOPT_E(KelBuilderFramework, 10)
KEL_FNOPT_E(KelBuilderFramework, 11)
KEL_FNOPT_E(KelBuilderFramework, 12)
KEL_FNOPT_E(KelBuilderFramework, 13)
KEL_FNOPT_E(KelBuilderFramework, 14)
KEL_FNOPT_E(KelBuilderFramework, 15)
KEL_FNOPT_E(KelBuilderFramework, 16)
KEL_FNOPT_E(KelBuilderFramework, 17)
KEL_FNOPT_E(KelBuilderFramework, 18)
KEL_FNOPT_E(KelBuilderFramework, 19)
KEL_FNOPT_E(KelBuilderFramework, 20)
KEL_FNOPT_E(KelBuilderFramework, 21)
KEL_FNOPT_E(KelBuilderFramework, 22)
KEL_FNOPT_E(KelBuilderFramework, 23)
KEL_FNOPT_E(KelBuilderFramework, 24)
KEL_FNOPT_E(KelBuilderFramework, 25)
KEL_FNOPT_E(KelBuilderFramework, 26)
KEL_FNOPT_E(KelBuilderFramework, 27)
KEL_FNOPT_E(KelBuilderFramework, 28)
KEL_FNOPT_E(KelBuilderFramework, 29)
KEL_FNOPT_E(KelBuilderFramework, 30)
KEL_FNOPT_E(KelBuilderFramework, 31)
KEL_FNOPT_T(KelBuilderFramework)
KEL_FIOFT_H(KelBuilderFramework)
KEL_FIOFT_V(KelBuilderFramework, KelBuilderInfo, 0)
KEL_FIOFT_V(KelBuilderFramework, KelTypeMgr, 1)
KEL_FIOFT_V(KelBuilderFramework, KelCustomizeTool, 2)
KEL_FIOFT_V(KelBuilderFramework, KelProject, 3)
KEL_FIOFT_V(KelBuilderFramework, KelPropertySheetTool, 4)
KEL_FIOFT_V(KelBuilderFramework, KelControlPaletteTool, 5)
KEL_FIOFT_V(KelBuilderFramework, KelDeleteTool, 6)
KEL_FIOFT_V(KelBuilderFramework, KelLayoutTool, 7)
KEL_FIOFT_V(KelBuilderFramework, KelGenerateTool, 8)
KEL_FIOFT_V(KelBuilderFramework, KelStyleTool, 9)
KEL_FIOFT_V(KelBuilderFramework, KelArray<KelObject>, 10)
KEL_FIOFT_V(KelBuilderFramework, KelGalleryTool, 11)
KEL_FIOFT_V(KelBuilderFramework, KelNewDialog, 12)
KEL_FIOFT_V(KelBuilderFramework, KelGalleryEditor, 13)
KEL_FIOFT_V(KelBuilderFramework, KelPrimitiveArray<KelString>, 14)
KEL_FIOFT_V(KelBuilderFramework, KelLoadDLLTool, 15)
KEL_FIOFT_V(KelBuilderFramework, KelNum<bool>, 16)
KEL_FIOFT_V(KelBuilderFramework, KelClassViewPictureMgr, 17)
KEL_FIOFT_V(KelBuilderFramework, KelNum<short>, 18)
KEL_FIOFT_V(KelBuilderFramework, KelNum<bool>, 19)
KEL_FIOFT_V(KelBuilderFramework, KelNum<bool>, 20)
KEL_FIOFT_V(KelBuilderFramework, KelNum<bool>, 21)
KEL_FIOFT_V(KelBuilderFramework, KelAdapterTool, 22)
KEL_FIOFT_V(KelBuilderFramework, KelNum<bool>, 23)
KEL_FIOFT_T(KelBuilderFramework)
KEL_FIOFT_E(KelBuilderFramework, fInfo)
KEL_FIOFT_E(KelBuilderFramework, fTypeManager)
KEL_FIOFT_E(KelBuilderFramework, fCustomizeTool)
KEL_FIOFT_E(KelBuilderFramework, fProject)
KEL_FIOFT_E(KelBuilderFramework, fPropertySheetTool)
KEL_FIOFT_E(KelBuilderFramework, fControlPaletteTool)
KEL_FIOFT_E(KelBuilderFramework, fDeleteTool)
KEL_FIOFT_E(KelBuilderFramework, fLayoutTool)
KEL_FIOFT_E(KelBuilderFramework, fGenerateTool)
KEL_FIOFT_E(KelBuilderFramework, fStyleTool)
KEL_FIOFT_E(KelBuilderFramework, fChildViewList)
KEL_FIOFT_E(KelBuilderFramework, fGalleryTool)
KEL_FIOFT_E(KelBuilderFramework, fNewDialogTool)
KEL_FIOFT_E(KelBuilderFramework, fGalleryEditor)
KEL_FIOFT_E(KelBuilderFramework, fWindowList)
KEL_FIOFT_E(KelBuilderFramework, fLoadDLLTool)
KEL_FIOFT_E(KelBuilderFramework, fTemplateIsLoaded)
KEL_FIOFT_E(KelBuilderFramework, fViewManager)
KEL_FIOFT_E(KelBuilderFramework, fGalleryType)
KEL_FIOFT_E(KelBuilderFramework, fEnableGalleryChoice)
KEL_FIOFT_E(KelBuilderFramework, fViewSelected)
KEL_FIOFT_E(KelBuilderFramework, fClassSelected)
KEL_FIOFT_E(KelBuilderFramework, fOptions)
KEL_FIOFT_E(KelBuilderFramework, fViraravInstalled)
KEL_FIOFT_ET(KelBuilderFramework)
KEL_FIOPT_H(KelBuilderFramework, KelMultiDocFrame, 24)
KEL_FIOPT_E(KelBuilderFramework, 0, 0)
KEL_FIOPT_E(KelBuilderFramework, 1, 0)
KEL_FIOPT_E(KelBuilderFramework, 2, 0)
KEL_FIOPT_E(KelBuilderFramework, 3, 0)
KEL_FIOPT_E(KelBuilderFramework, 4, 0)
KEL_FIOPT_E(KelBuilderFramework, 5, 0)
KEL_FIOPT_E(KelBuilderFramework, 6, 0)
KEL_FIOPT_E(KelBuilderFramework, 7, 0)
KEL_FIOPT_E(KelBuilderFramework, 8, 0)
KEL_FIOPT_E(KelBuilderFramework, 9, 0)
KEL_FIOPT_E(KelBuilderFramework, 10, 0)
KEL_FIOPT_E(KelBuilderFramework, 11, 0)
KEL_FIOPT_E(KelBuilderFramework, 12, 0)
KEL_FIOPT_E(KelBuilderFramework, 13, 0)
KEL_FIOPT_E(KelBuilderFramework, 14, 0)
KEL_FIOPT_E(KelBuilderFramework, 15, 0)
KEL_FIOPT_E(KelBuilderFramework, 16, 0)
KEL_FIOPT_E(KelBuilderFramework, 17, 0)
KEL_FIOPT_E(KelBuilderFramework, 18, 0)
KEL_FIOPT_E(KelBuilderFramework, 19, 0)
KEL_FIOPT_E(KelBuilderFramework, 20, 0)
KEL_FIOPT_E(KelBuilderFramework, 21, 0)
KEL_FIOPT_E(KelBuilderFramework, 22, 0)
KEL_FIOPT_E(KelBuilderFramework, 23, 0)
KEL_FIOPT_T(KelBuilderFramework)
KEL_CTC(KelBuilderFramework, 0, KEL_BUILDER)
KEL_CREATE(KelBuilderFramework)
KEL_GET_MO(KelBuilderFramework)
KEL_BUILDER_FORCE_INSTANTIATE(KelBuilderFramework)
