// The class tables of the builder's row painters (builder/design/galdraw)
// and of the gallery items' picture editor (builder/design/pictedit), for
// the fork's generator.
#pragma once

#include "forkwriter.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> galleryDrawRowClasses()
{
    const std::vector<KelForkProperty> header { { "Header File", "include\\galdraw" } };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelGalleryDrawRow", "KelOwnerDrawRow", { { "fPictureSize", "KelNum<long>" } }, {}, {}, {},
                        {}, {}, header });
    classes.push_back({ "KelControlPal", "KelGalleryDrawRow", {}, {}, {}, {}, {}, {}, header });
    classes.push_back({ "KelTemplateEditRowDraw", "KelGalleryDrawRow", {}, {}, {}, {}, {}, {}, header });
    classes.push_back({ "KelNewDrawRow", "KelOwnerDrawRow", {}, {}, {}, {}, {}, {}, header });
    classes.push_back({ "KelPictureEditor",
                        "KelPropertyObject",
                        { { "fPictureType", "KelNum<int>" },
                          { "fMetaFileList", "KelString", false, false, true },
                          { "fBitmap", "KelBitmap" },
                          { "fImageSelector", "KelImgLstSelector" } },
                        { KelForkFunction("selectBitmap", { "void" }, {}) },
                        {},
                        {},
                        {},
                        {},
                        { { "Header File", "INCLUDE\\pictedit" } } });
    return classes;
}

} // namespace kel::builderfork
