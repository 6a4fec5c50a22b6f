// The class tables of the project's styles (builder/window): the style
// element, the styles tab, its tree adapter, the styles information
// manager, the style toolbar and its reapply choice, their members by name in the order of their compiled tables.
#pragma once

#include "forkwriter.hpp"
#include "tabpageviews.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> styleClasses()
{
    auto arrayField = [](const char* name, const char* element) {
        KelForkField described { name, element };
        described.isArray = true;
        described.properties = { { "Element Type", element } };
        return described;
    };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelStyleEl", "KelProjectElement", { arrayField("fSubStyles", "KelStyleEl") }, {} });
    classes.push_back({ "KelStylesView",
                        "KelProjectView",
                        { arrayField("fAlphabeticalView", "KelStyleEl"), arrayField("fHierarchicalView", "KelStyleEl"),
                          arrayField("fUserView", "KelProjectElement") },
                        {},
                        { { "MFC New Project View", 0, nullptr, "KelEmbeddedView", {}, {}, tabpageview::stylesPage } } });
    classes.push_back({ "KelStylesTreeAdp", "KelProjViewTreeAdp", {}, {} });
    classes.push_back({ "KelStylesInfoAdp", "KelProjectInfoAdp", {}, {} });
    KelForkField define { "fDefine", "KelNum<int>" };
    define.properties = { { "Min Value", "-32768", true }, { "Max Value", "32767", true } };
    classes.push_back({ "KelReapplyStyle", "KelObject", { KelForkField { "fStyleName", "KelString" }, define }, {} });
    auto field = [](const char* name, const char* type) { return KelForkField { name, type }; };
    auto ranged = [](const char* name, const char* low, const char* high) {
        KelForkField described { name, "KelNum<int>" };
        described.properties = { { "Min Value", low, true }, { "Max Value", high, true } };
        return described;
    };
    // A reference to the project's list, which the tool does not own.
    auto styleList = [&arrayField]() {
        KelForkField described = arrayField("fStyleList", "KelStyleEl");
        described.isPointer = true;
        return described;
    };
    classes.push_back({ "KelStyleTool",
                        "KelLayoutTool",
                        { styleList(),
                          field("fFont", "KelFontInfo"),
                          field("fShowBorder", "KelNum<bool>"),
                          field("fShowBorderHeight", "KelNum<bool>"),
                          field("fShowFilled", "KelNum<bool>"),
                          field("fShowFilledHeight", "KelNum<bool>"),
                          field("fShowMargin", "KelNum<bool>"),
                          field("fShowTitle", "KelNum<bool>"),
                          field("fShowInternalMargin", "KelNum<bool>"),
                          field("fShowSelect", "KelNum<bool>"),
                          ranged("fJustification", "-32768", "32767"),
                          field("fColor", "KelColorObject"),
                          ranged("fNumber", "-100", "100"),
                          arrayField("fColorList", "KelString"),
                          arrayField("fNumberList", "KelString"),
                          arrayField("field1", "KelString"),
                          arrayField("field2", "KelString") },
                        {} });
    return classes;
}

} // namespace kel::builderfork
