// The class tables of the project window's tabs and tree rows
// (builder/window): their members by name, in the order of their compiled
// tables, for the fork's generator.
#pragma once

#include "conditions.hpp"
#include "fileviews.hpp"
#include "forkwriter.hpp"
#include "projtabviews.hpp"
#include "tabpageviews.hpp"
#include "toolviews.hpp"
#include "typetabviews.hpp"

#include <string>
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
    auto pointerField = [](const char* name, const char* type) {
        KelForkField described { name, type };
        described.isPointer = true;
        return described;
    };
    auto virtualFunction = [](const char* name, KelForkParameter result, std::vector<KelForkParameter> parameters) {
        return KelForkFunction(name, result, std::move(parameters), {}, { { "virtual", "1", true } });
    };
    const KelForkParameter elementArray { "KelObjectDataArray", 1 };
    const KelForkParameter dragData { "KelDragDropData", 5, "data" };
    const std::vector<KelForkParameter> selection { { "KelObject", 1, "currentObject" },
                                                    { "KelObject", 1, "parentObject" },
                                                    { "long", 0, "arrayIndex" } };
    std::vector<KelForkParameter> viewSelection = selection;
    viewSelection[1] = { "KelProjectElement", 1, "parentObject" };

    // The types tab's views: its own controls first, then its page, its
    // mapper, its connection modes and its row page.
    auto typesTabViews = [] {
        std::vector<KelForkView> described = typetabview::typesTabViews();
        auto named = [&](const char* name) {
            for (const KelForkView& view : described)
                if (std::string(view.name) == name)
                    return view;
            return KelForkView { name, 0 };
        };
        return std::vector<KelForkView> { named("Trough Control"),
                                          named("Connection Tree Control"),
                                          named("MFC Project View"),
                                          { "Types Mapper", 3 },
                                          named("MFC Connection Mode"),
                                          named("MFC Menu View"),
                                          { "MFC New Project View", 0, nullptr, "KelEmbeddedView", {}, {},
                                            tabpageview::typesPage } };
    };
    // A numeric field with its range, as the editors read it.
    auto numberField = [](const char* name, const char* type, const char* low, const char* high) {
        KelForkField described { name, type };
        described.properties = { { "Min Value", low, true } };
        if (high)
            described.properties.push_back({ "Max Value", high, true });
        return described;
    };
    // An array of project elements whose elements are of class `element`.
    auto elementsOf = [](const char* name, const char* element) {
        KelForkField described { name, "KelProjectElement" };
        described.isArray = true;
        described.properties = { { "Element Type", element } };
        return described;
    };
    std::vector<KelForkClass> classes;
    // The factory panes follow their toggles; the toggles of empty lists
    // are disabled.
    using conditionview::Operand;
    auto conditioned = [](KelForkField described, const char* key, const char* infix, const char* postfix,
                          std::vector<Operand> operands) {
        described.describe = [=](KelTable& entry) {
            conditionview::condition(entry, key, "KelProjectView", infix, postfix, operands);
        };
        return described;
    };
    // A number with the range its editors keep it in.
    auto boundedField = [](const char* name, bool isStatic, const char* low, const char* high) {
        KelForkField described { name, "KelNum<int>" };
        described.isStatic = isStatic;
        described.properties = { { "Min Value", low, true }, { "Max Value", high, true } };
        return described;
    };
    auto factoryList = [&](const char* name) {
        KelForkField described = arrayField(name, "KelProjectElement", true);
        described.isPointer = true;
        return described;
    };
    // The hides compare with the truth constant as the expression scanner
    // knows it, in lower case; "False" would be a member the tab lacks.
    auto shownBy = [&](const char* list, const char* infix, const char* toggle) {
        return conditioned(factoryList(list), "Hide When", infix, "0 1 == ",
                           { { toggle, "KelNum<bool>", "KelProjectView" }, conditionview::constant("false") });
    };
    auto disabledWhileEmpty = [&](const char* toggle, const char* infix, const char* length) {
        return conditioned(field(toggle, "KelNum<bool>"), "Disable When", infix, "0 (#0 1 == ",
                           { { length, "KelFunction", "KelObjectDataArray", false, true },
                             conditionview::constant("0") });
    };
    classes.push_back({ "KelProjectView",
                        "KelAdapter",
                        { pointerField("fProject", "KelProject"), pointerField("fRoot", "KelObject"),
                          boundedField("fViewType", false, "0", "2"), boundedField("fType", false, "0", "32767"),
                          shownBy("fProjElFactory", "fShowPrimitives == false", "fShowPrimitives"),
                          conditioned(boundedField("fFactoryType", true, "0", "3"), "Hide When",
                                      "fProject.fProjectViewType > 1", "0 1 > ",
                                      { { "fProject.fProjectViewType", "KelNum<int>", "KelProject" },
                                        conditionview::constant("1") }),
                          staticField("fShowSuperClass", "KelNum<bool>"),
                          shownBy("fProjects", "fShowProject == false", "fShowProject"),
                          shownBy("fRuntimes", "fShowRuntime == false", "fShowRuntime"),
                          shownBy("fExtensions", "fShowExtensions  == false", "fShowExtensions"),
                          shownBy("fCandidates", "fShowCandidates == false", "fShowCandidates"),
                          field("fShowPrimitives", "KelNum<bool>"), field("fShowProject", "KelNum<bool>"),
                          field("fShowRuntime", "KelNum<bool>"),
                          disabledWhileEmpty("fShowExtensions", "fExtensions.length() == 0", "fExtensions.length"),
                          disabledWhileEmpty("fShowCandidates", "fCandidates.length() == 0", "fCandidates.length"),
                          pointerField("fProjViewRoot", "KelProjViewEl"),
                          conditioned(pointerField("fTreeAdapter", "KelProjViewTreeAdp"), "Disable When",
                                      "!fTreeAdapter->fEnable", "0 ! ",
                                      { { "fTreeAdapter.fEnable", "KelNum<bool>", "KelProjViewTreeAdp" } }) },
                        { virtualFunction("getView", elementArray, {}),
                          virtualFunction("getHierarchyView", elementArray, {}),
                          virtualFunction("getAlphabeticalView", elementArray, {}),
                          virtualFunction("getCustomView", elementArray, {}),
                          KelForkFunction("viewChanged", KelForkParameter { "void" },
                                          std::vector<KelForkParameter> { { "int", 0, "viewType" } }),
                          virtualFunction("getRoot", { "KelObject", 1 }, {}),
                          virtualFunction("setCurrentSelect", { "void" }, viewSelection) },
                        projtabview::projectViewViews() });
    classes.push_back({ "KelProjViewEl",
                        "KelProjElClient",
                        { field("fName", "KelString"), numberField("fType", "KelNum<long>", "0", nullptr),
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
                          virtualFunction("validateChangeLabel", { "bool" }, { { "KelString", 5, "newLabel" } }) },
                        { { "MFC Element Commands", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, tabpageview::rowCommands } } });
    classes.push_back({ "KelProjElList", "KelProjViewEl", {}, {} });
    // The filters rest while no project is open.
    auto restsUnlessEnabled = [](KelForkField described) {
        described.describe = [](KelTable& entry) {
            conditionview::condition(entry, "Disable When", "KelProjViewTreeAdp", "!fEnable", "0 ! ",
                                     { { "fEnable", "KelNum<bool>", "KelProjViewTreeAdp" } });
        };
        return described;
    };
    const KelForkFunction filterChanged("filterChanged", KelForkParameter { "void" }, std::vector<KelForkParameter> {},
                                        { { "Disable When", "fFilterType == 1" } }, { { "virtual", "1", true } });
    classes.push_back({ "KelProjViewTreeAdp",
                        "KelAdapter",
                        { restsUnlessEnabled(field("fFilterType", "KelTypeFilter")),
                          restsUnlessEnabled(field("fFunctionFilter", "KelFunctionFilter")),
                          restsUnlessEnabled(field("fDataFilter", "KelDataFilter")),
                          restsUnlessEnabled(field("fDialogFilter", "KelDialogFilter")),
                          restsUnlessEnabled(field("fShowSuperclass", "KelNum<bool>")),
                          field("fEditable", "KelNum<bool>"), field("fEnable", "KelNum<bool>") },
                        { filterChanged },
                        { { "MFC Tree Adapter View", 0, nullptr, "KelEmbeddedView", {}, {}, tabpageview::adapterStrip },
                          { "Connection Group", 3 },
                          { "MFC Function Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {},
                            tabpageview::functionFilterMenu },
                          { "MFC Field Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, tabpageview::fieldFilterMenu },
                          { "MFC Dialog Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, tabpageview::dialogFilterMenu },
                          { "MFC Tree Adapter View For Path", 0, nullptr, "KelEmbeddedView", {}, {},
                            tabpageview::adapterPathStrip } } });
    classes.push_back({ "KelViewsView",
                        "KelProjectView",
                        { arrayField("fAlphabeticalView", "KelProjectElement"),
                          arrayField("fHierarchicalView", "KelProjectElement"),
                          arrayField("fCustomView", "KelProjectElement") },
                        {},
                        { { "MFC Project View", 0, nullptr, "KelEmbeddedView", {}, {}, tabpageview::viewsPage } } });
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
                        {},
                        { { "MFC Row View", 0, nullptr, "KelEmbeddedView", {}, {}, tabpageview::typeDescriptorRow } } });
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
    // The alphabetical view is the project's type list itself: the
    // field stays null.
    KelForkField alphabetical = elementsOf("fAlphabeticalView", "KelClassEl");
    alphabetical.isPointer = true;
    classes.push_back({ "KelTypesView",
                        "KelProjectView",
                        { elementsOf("fHierachyView", "KelClassEl"), alphabetical, elementsOf("fCustomView", "KelClassEl"),
                          arrayField("fExtensionTypes", "KelProjectElement"),
                          numberField("fConnectionMode", "KelNum<int>", "-32768", "32767") },
                        { virtualFunction("factoryTypeChanged", { "void" }, { { "int", 0, "type" } }),
                          virtualFunction("setCurrentSelect", { "void" }, viewSelection),
                          KelForkFunction("showSuperClassChanged", KelForkParameter { "void" },
                                          std::vector<KelForkParameter> {}) },
                        typesTabViews() });
    classes.push_back({ "KelSystemTypesView",
                        "KelTypesView",
                        { arrayField("fBusinessTypes", "KelProjectElement") },
                        {},
                        { { "MFC Project View", 0, nullptr, "KelEmbeddedView", {}, {}, tabpageview::systemTypesPage } } });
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
    KelForkField userFiles = arrayField("fUserFileView", "KelFileListEl");
    userFiles.properties = { { "Element Type", "KelProjectElement" } };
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
