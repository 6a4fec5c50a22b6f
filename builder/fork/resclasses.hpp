// The class tables of the builder's resource elements and their managers'
// base (builder/resources): the runtime resource the bitmap, icon and
// cursor elements publish, the inspector views of bitmaps and icons, the
// managers of each kind and the resources root.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace resview {

using namespace toolview;

// A picture of the given size at the board's origin, on the field.
inline KelTable* picture(const char* interactor, const char* dataType, const char* field)
{
    KelTable* shown = bound(interactor, dataType, field, "KelEditor");
    shown->set(KelAtom("X"), KelData(0L));
    shown->set(KelAtom("Y"), KelData(0L));
    shown->set(KelAtom("Width"), KelData(32L));
    shown->set(KelAtom("Height"), KelData(32L));
    return shown;
}

inline void bitmapView(KelTable& view)
{
    KelTable* board = made("Bulletin Board Box", kContainer);
    board->set(KelAtom("Width"), KelData(245L));
    board->set(KelAtom("Height"), KelData(193L));
    holding(board, { picture("Bitmap View", "KelBitmap", "fBitmap") });
    // The group around the board is a box: the views offer no group frame.
    holding(content(view, "KelBitmapEl", 261, 228, "Bitmap View"), { box(1, { board }) });
}

inline void iconRowView(KelTable& view)
{
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("X"), KelData(static_cast<short>(421)));
    shell->set(KelAtom("Y"), KelData(static_cast<short>(143)));
    shell->set(KelAtom("Modality State"), KelData(2L));
    shell->set(KelAtom("Shell Type"), atom("KelCWndShellView"));
    holding(content(view, "KelIconEl", 124, 71, "Icon Row View"), { picture("Icon View", "KelIcon", "fIcon") });
}

} // namespace resview

inline std::vector<KelForkClass> resourceClasses()
{
    using namespace resview;
    auto resource = [](const char* field, const char* type) {
        return std::vector<KelForkField> { { field, type, false, false, false, {}, true } };
    };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelResourceEl", "KelProjectElement", {}, {} });
    classes.push_back({ "KelBitmapEl", "KelResourceEl", resource("fBitmap", "KelBitmap"), {},
                        { { "MFC Bitmap View", 0, nullptr, "KelEmbeddedView", {}, {}, bitmapView } } });
    classes.push_back({ "KelIconEl", "KelResourceEl", resource("fIcon", "KelIcon"), {},
                        { { "MFC Icon Row View", 0, nullptr, "KelEmbeddedView", {}, {}, iconRowView } } });
    classes.push_back({ "KelCursorEl", "KelResourceEl", resource("fCursor", "KelCursor"), {} });
    for (const char* name : { "KelFontEl", "KelResSeqEl", "KelImageListEl", "KelResourceElMgr" })
        classes.push_back({ name, "KelResourceEl", {}, {} });
    for (const char* name : { "KelStringSeqEl", "KelColorSeqEl", "KelEnumEl" })
        classes.push_back({ name, "KelResSeqEl", {}, {} });
    for (const char* name : { "KelStringEl", "KelColorEl", "KelResources" })
        classes.push_back({ name, "KelProjectElement", {}, {} });
    for (const char* name : { "KelBitmaps", "KelIcons", "KelCursors", "KelFonts", "KelResSeqs", "KelImageLists" })
        classes.push_back({ name, "KelResourceElMgr", {}, {} });
    for (const char* name : { "KelStringSeqs", "KelColorSeqs", "KelEnums" })
        classes.push_back({ name, "KelResSeqs", {}, {} });
    return classes;
}

} // namespace kel::builderfork
