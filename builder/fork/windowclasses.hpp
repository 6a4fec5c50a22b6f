// The class tables of the project window's tabs and tree rows
// (builder/window): their members by name, in the order of their compiled
// tables, for the fork's generator.
#pragma once

#include "fileviews.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"
#include "typetabviews.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> windowClasses()
{
    auto field = [](const char* name, const char* type) { return KelForkField { name, type }; };
    auto staticField = [](const char* name, const char* type) {
        KelForkField described { name, type };
        described.isStatic = true;
        return described;
    };
    auto arrayField = [](const char* name, const char* element, bool isStatic = false) {
        KelForkField described { name, element };
        described.isArray = true;
        described.isStatic = isStatic;
        described.properties = { { "Element Type", element } };
        return described;
    };
    auto rangedField = [](const char* name, const char* type, bool isStatic, const char* low, const char* high) {
        KelForkField described { name, type };
        described.isStatic = isStatic;
        described.properties = { { "Minimum", low }, { "Maximum", high } };
        return described;
    };
    auto pointerField = [](const char* name, const char* type) {
        KelForkField described { name, type };
        described.isPointer = true;
        return described;
    };
    auto virtualFunction = [](const char* name, KelForkParameter result, std::vector<KelForkParameter> parameters) {
        return KelForkFunction(name, result, std::move(parameters), {}, { { "virtual", "1", true } });
    };
    // The conditions under which an editor hides or disables a member's
    // views, as the class table carries them.
    auto when = [](KelForkField described, const char* key, const char* expression) {
        described.properties.push_back({ key, expression });
        return described;
    };
    const KelForkParameter elementArray { "KelObjectDataArray", 1 };
    const KelForkParameter dragData { "KelDragDropData", 5, "data" };
    const std::vector<KelForkParameter> selection { { "KelObject", 1, "currentObject" },
                                                    { "KelObject", 1, "parentObject" },
                                                    { "long", 0, "arrayIndex" } };
    std::vector<KelForkParameter> viewSelection = selection;
    viewSelection[1] = { "KelProjectElement", 1, "parentObject" };

    auto typesTabViews = [] {
        std::vector<KelForkView> views = typetabview::typesTabViews();
        views.push_back({ "Types Mapper", 3 });
        return views;
    };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelProjectView",
                        "KelAdapter",
                        { pointerField("fProject", "KelProject"), pointerField("fRoot", "KelObject"),
                          rangedField("fViewType", "KelNum<int>", false, "0", "2"), when(arrayField("fProjElFactory", "KelProjectElement", true), "Hide When", "fShowPrimitives == false"),
                          when(rangedField("fFactoryType", "KelNum<int>", true, "0", "3"), "Hide When", "fProject.fProjectViewType > 1"), staticField("fShowSuperClass", "KelNum<bool>"),
                          when(arrayField("fProjects", "KelProjectElement", true), "Hide When", "fShowProject == false"),
                          when(arrayField("fRuntimes", "KelProjectElement", true), "Hide When", "fShowRuntime == false"),
                          when(arrayField("fExtensions", "KelProjectElement", true), "Hide When", "fShowExtensions  == false"),
                          when(arrayField("fCandidates", "KelProjectElement", true), "Hide When", "fShowCandidates == false"), field("fShowPrimitives", "KelNum<bool>"),
                          field("fShowProject", "KelNum<bool>"), field("fShowRuntime", "KelNum<bool>"),
                          when(field("fShowExtensions", "KelNum<bool>"), "Disable When", "fExtensions.length() == 0"), when(field("fShowCandidates", "KelNum<bool>"), "Disable When", "fCandidates.length() == 0"),
                          pointerField("fProjViewRoot", "KelProjViewEl"),
                          when(pointerField("fTreeAdapter", "KelProjViewTreeAdp"), "Disable When", "!fTreeAdapter->fEnable") },
                        { virtualFunction("getView", elementArray, {}),
                          virtualFunction("getHierarchyView", elementArray, {}),
                          virtualFunction("getAlphabeticalView", elementArray, {}),
                          virtualFunction("getCustomView", elementArray, {}),
                          KelForkFunction("viewChanged", KelForkParameter { "void" },
                                          std::vector<KelForkParameter> { { "int", 0, "viewType" } }),
                          virtualFunction("getRoot", { "KelObject", 1 }, {}),
                          virtualFunction("setCurrentSelect", { "void" }, viewSelection) },
                        { { "Project Mapper", 3 } } });
    classes.push_back({ "KelProjViewEl",
                        "KelProjElClient",
                        { field("fName", "KelString"), rangedField("fType", "KelNum<long>", false, "0", "2147483647"),
                          arrayField("fChildren", "KelProjViewEl"), field("fEnable", "KelNum<bool>"),
                          pointerField("fProjEl", "KelProjectElement") },
                        { KelForkFunction("nodeSelected", KelForkParameter { "void" }, selection),
                          KelForkFunction("isDragSource", KelForkParameter { "bool" },
                                          std::vector<KelForkParameter> { dragData }),
                          KelForkFunction("mightAcceptDrop", KelForkParameter { "bool" },
                                          std::vector<KelForkParameter> { dragData }),
                          KelForkFunction("acceptDrop", KelForkParameter { "bool" },
                                          std::vector<KelForkParameter> { dragData }),
                          virtualFunction("getChildList", { "KelObjectDataArray", 5 }, {}),
                          virtualFunction("validateChangeLabel", { "bool" }, { { "KelString", 5, "newLabel" } }) } });
    classes.push_back({ "KelProjElList", "KelProjViewEl", {}, {} });
    classes.push_back({ "KelProjViewTreeAdp",
                        "KelAdapter",
                        { field("fFilterType", "KelTypeFilter"), field("fFunctionFilter", "KelFunctionFilter"),
                          field("fDataFilter", "KelDataFilter"), field("fDialogFilter", "KelDialogFilter"),
                          field("fShowSuperclass", "KelNum<bool>"), field("fEditable", "KelNum<bool>"),
                          field("fEnable", "KelNum<bool>") },
                        { KelForkFunction("filterChanged", KelForkParameter { "void" }, std::vector<KelForkParameter> {},
                                          { { "Disable When", "fFilterType == 1" } }, { { "virtual", "1", true } }) },
                        { { "Connection Group", 3 } } });
    classes.push_back({ "KelViewsView",
                        "KelProjectView",
                        { arrayField("fAlphabeticalView", "KelProjectElement"),
                          arrayField("fHierarchicalView", "KelProjectElement"),
                          arrayField("fCustomView", "KelProjectElement") },
                        {} });
    classes.push_back({ "KelVirtualConnectionEl",
                        "KelProjectElement",
                        { arrayField("fTypeConnections", "KelTypeConnectionEl") },
                        {} });
    classes.push_back({ "KelTypeConnectionEl",
                        "KelProjectElement",
                        { pointerField("fConnection", "KelConnectionEl") },
                        {} });
    classes.push_back({ "KelTypeDescriptor",
                        "KelObject",
                        { field("fTypeName", "KelAtomString"), field("fIsImported", "KelNum<bool>") },
                        {} });
    // The deck's card: system types, primitives, controls, decorations.
    KelForkField typeKind { "fCardNum", "KelNum<int>" };
    typeKind.properties = { { "Min Value", "0", true }, { "Max Value", "3", true } };
    classes.push_back({ "KelTypeMgr",
                        "KelObject",
                        { arrayField("fAllControls", "KelControlDescriptorBuilder"),
                          arrayField("fAllPrimitives", "KelTypeDescriptor"),
                          arrayField("fAllSystemTypes", "KelTypeDescriptor"),
                          arrayField("fAllDecorations", "KelControlDescriptorBuilder"),
                          arrayField("fControls", "KelControlDescriptor"),
                          arrayField("fDecorations", "KelControlDescriptor"),
                          arrayField("fPrimitives", "KelAtomString"), arrayField("fSystemTypes", "KelAtomString"),
                          arrayField("fExtensionTypes", "KelAtomString"), typeKind },
                        kelForkPlainFunctions({ "save", "editControl" }),
                        { { "MFC Type Manager View", 0, nullptr, "KelEmbeddedView", {}, {}, toolview::typeManagerView } } });
    classes.push_back({ "KelTypesDrawRow", "KelOwnerDrawRow", {}, {} });
    classes.push_back({ "KelTypesView",
                        "KelProjectView",
                        { arrayField("fHierachyView", "KelClassEl"), arrayField("fCustomView", "KelProjectElement"),
                          arrayField("fExtensionTypes", "KelClassEl"),
                          rangedField("fConnectionMode", "KelNum<int>", false, "0", "2") },
                        { virtualFunction("factoryTypeChanged", { "void" }, { { "int", 0, "type" } }),
                          virtualFunction("setCurrentSelect", { "void" }, viewSelection),
                          KelForkFunction("showSuperClassChanged", KelForkParameter { "void" },
                                          std::vector<KelForkParameter> {}) },
                        typesTabViews() });
    classes.push_back({ "KelSystemTypesView", "KelTypesView", { arrayField("fBusinessTypes", "KelClassEl") }, {} });
    classes.push_back({ "KelTypeTreeAdp", "KelProjViewTreeAdp", {}, {} });
    classes.push_back({ "KelTypesInfoAdp", "KelProjectInfoAdp", {}, {} });
    classes.push_back({ "KelFileEl", "KelProjectElement", { arrayField("fTypes", "KelClassEl") }, {} });
    classes.push_back({ "KelHPPEl", "KelFileEl", {}, {} });
    classes.push_back({ "KelCPPEl", "KelFileEl", {}, {} });
    classes.push_back({ "KelMakeFileEl", "KelFileEl", {}, {} });
    // The files are declared as project elements, which the tree's rows are.
    KelForkField files = arrayField("fFiles", "KelFileEl");
    files.properties = { { "Element Type", "KelProjectElement" } };
    classes.push_back({ "KelFileListEl", "KelProjectElement", { files }, {} });
    classes.push_back({ "KelHPPFileListEl", "KelFileListEl", {}, {} });
    classes.push_back({ "KelCPPFileListEl", "KelFileListEl", {}, {} });
    KelForkField filesView = arrayField("fFilesView", "KelFileListEl");
    filesView.properties = { { "Element Type", "KelProjectElement" } };
    KelForkField userFiles = arrayField("fUserFileView", "KelProjectElement");
    // The tab's own calls: a change of the super-class toggle redraws the tree.
    const KelForkMapping superClassToggle { "KelMapMultiArgFunction", "fShowSuperClass",
                                            KelForkSide::function("showSuperClassChanged"), 1, { 0 }, 0 };
    classes.push_back({ "KelFileView",
                        "KelTypesView",
                        { field("fCppFiles", "KelCPPFileListEl"), field("fHppFiles", "KelHPPFileListEl"), filesView,
                          userFiles },
                        { KelForkFunction("showSuperClassChanged", KelForkParameter { "void" },
                                          std::vector<KelForkParameter> {}) },
                        { { "MFC Project View", 0, nullptr, "KelEmbeddedView", {}, {}, fileTabView },
                          { "FileView Mapper", 3, "KelFileView", "KelObjectViewMapper", { superClassToggle } } } });
    classes.push_back({ "KelFileTreeAdp", "KelTypeTreeAdp", {}, {} });
    return classes;
}

} // namespace kel::builderfork
