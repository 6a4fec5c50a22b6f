// The descriptions of the application's own objects in the library's fork:
// file information, the toolbar object, the tools and the framework, with
// the views the views library builds for them.
#pragma once

#include "forkwriter.hpp"

#include <vector>

inline void kelAddApplicationClasses(std::vector<KelForkClass>& classes)
{
    auto composed = [](const char* name) { return KelForkView { name, 0, nullptr, "KelEmbeddedView" }; };
    classes.push_back({ "KelFileInfo",
                        "KelObject",
                        { { "fileNameList", "KelPrimitiveArray<KelString>" }, { "allowMultipleSelect", "KelNum<bool>" } },
                        { "getDirectory", "setDirectory", "getFilename", "setFilename" },
                        { composed("MFC KelFileInfo View"), composed("MFC Standard Save As File"),
                          composed("MFC Standard Open File"), composed("MFC FileList ListBox View"),
                          composed("MFC FileList ComboBox View"), composed("MFC Filename Browse View"),
                          composed("MFC Directory Browse View"), composed("MFC Standard Directory Browser") } });
    classes.push_back({ "KelToolbarObject",
                        "KelObject",
                        { { "fObject", "KelObject" },
                          { "fX", "KelNum<long>" },
                          { "fY", "KelNum<long>" },
                          { "fIsVertical", "KelNum<bool>" },
                          { "fAlignStyle", "KelNum<unsigned long>" },
                          { "fBorderStyle", "KelNum<unsigned long>" },
                          { "fSizeStyle", "KelNum<unsigned long>" },
                          { "fFloat", "KelNum<bool>" },
                          { "fIsMultiFloat", "KelNum<bool>" },
                          { "fDockViewName", "KelAtomString" },
                          { "fToolbarName", "KelString" },
                          { "fShowToolbar", "KelNum<bool>" } },
                        { "showStateChanged" } });
}
