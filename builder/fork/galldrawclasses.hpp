// The class tables of the builder's row painters (builder/design/galdraw),
// for the fork's generator.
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
    return classes;
}

} // namespace kel::builderfork
