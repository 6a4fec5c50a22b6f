// The class tables of the builder's row painters (builder/design/galdraw)
// and of the gallery items' picture editor (builder/design/pictedit), for
// the fork's generator.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace pictureview {

using namespace toolview;

inline KelTable* pictureType(const char* caption, long value)
{
    KelTable* choice = bound("Radio", "KelNum<int>", "fPictureType", "KelNumericEditor");
    choice->set(KelAtom("Caption"), KelData(KelString(caption)));
    choice->set(KelAtom("Value"), KelData(value));
    return choice;
}

inline KelTable* captioned(KelTable* group, const char* caption)
{
    group->set(KelAtom("Caption"), KelData(KelString(caption)));
    group->set(KelAtom("Caption Is Visible"), KelData(true));
    return group;
}

// The image-list view is exactly as wide as its row of images (some two
// thousand pixels for the builder's "Control List"): it stands in a board
// of the dialog's width whose horizontal bar scrolls it, so the dialog
// keeps a sensible size and every image stays reachable.
inline KelTable* scrolledImages(KelTable* images)
{
    KelTable* board = made("Group", kContainer);
    board->set(KelAtom("Layout Style"), KelData(4L));
    for (const char* key : { "Min Width", "Desired Width", "Max Width" })
        board->set(KelAtom(key), KelData(340L));
    for (const char* key : { "Min Height", "Desired Height", "Max Height" })
        board->set(KelAtom(key), KelData(60L));
    holding(board, { images });
    return board;
}

// OK beside Cancel: without it no choice could be confirmed.
inline void choosePictureView(KelTable& view)
{
    KelTable* metaFiles = bound("ListBox", "KelPrimitiveArray<KelString>", "fMetaFileList", "KelOVMapEditor");
    metaFiles->set(KelAtom("Element Type"), atom("KelString"));
    metaFiles->set(KelAtom("Is Collection"), KelData(true));
    KelTable* types = captioned(box(0, { pictureType("&Metafile", 0), pictureType("&Bitmap", 1),
                                         pictureType("&System", 2) }),
                                "Picture Type");
    holding(content(view, "KelPictureEditor", 0, 0, "Choose a Picture", "dialogs\\Choose a Picture"),
            { types, label("Base Metafile on:"), metaFiles,
              box(0, { button("Select Bitmap...", "selectBitmap"),
                       bound("Bitmap View", "KelBitmap", "fBitmap", "KelEditor") }),
              label("System bitmap based on:"),
              scrolledImages(bound("Image List", "KelImgLstSelector", "fImageSelector", "KelOVMapEditor")),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Choose a Picture")));
}

} // namespace pictureview

inline std::vector<KelForkClass> galleryDrawRowClasses()
{
    const std::vector<KelForkProperty> header { { "Header File", "INCLUDE\\galdraw" } };
    std::vector<KelForkClass> classes;
    KelForkField pictureSize { "fPictureSize", "KelNum<long>" };
    pictureSize.properties = { { "Min Value", "0", true } };
    classes.push_back({ "KelGalleryDrawRow", "KelOwnerDrawRow", { pictureSize }, {}, {}, {}, {}, {}, header });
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
                        { { "MFC Dialog", 0, nullptr, "KelEmbeddedView", {}, {}, pictureview::choosePictureView } },
                        {},
                        {},
                        {},
                        { { "Header File", "INCLUDE\\pictedit" } } });
    return classes;
}

} // namespace kel::builderfork
