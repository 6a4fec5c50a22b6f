// The class tables of the builder's resource elements and their managers'
// base (builder/resources): the runtime resource the bitmap, icon and
// cursor elements publish, the inspector views of bitmaps and icons, the
// managers of each kind and the resources root.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <initializer_list>
#include <utility>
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
    for (const char* name : { "KelFontEl", "KelResSeqEl", "KelImageListEl" })
        classes.push_back({ name, "KelResourceEl", {}, {} });
    KelForkField resources { "fResources", "KelResourceEl" };
    resources.isArray = true;
    resources.properties = { { "Element Type", "KelResourceEl" } };
    const std::vector<KelForkParameter> selection { { "KelObject", 1, "currentObject" },
                                                    { "KelProjectElement", 1, "parentObject" },
                                                    { "long", 0, "arrayIndex" } };
    classes.push_back({ "KelResourceElMgr", "KelResourceEl", { resources },
                        { KelForkFunction("setCurrentSelect", { "void" }, selection, {}, { { "virtual", "1", true } }) } });
    auto current = [](const char* field, const char* type) {
        KelForkField described { field, type };
        described.isPointer = true;
        return std::vector<KelForkField> { described };
    };
    classes.push_back({ "KelBitmaps", "KelResourceElMgr", current("fCurrentBitmapEl", "KelBitmapEl"), {} });
    classes.push_back({ "KelIcons", "KelResourceElMgr", current("fCurrentIconEl", "KelIconEl"), {} });
    classes.push_back({ "KelCursors", "KelResourceElMgr", current("fCurrentCursorEl", "KelCursorEl"), {} });
    for (const char* name : { "KelStringSeqEl", "KelColorSeqEl", "KelEnumEl" })
        classes.push_back({ name, "KelResSeqEl", {}, {} });
    for (const char* name : { "KelStringEl", "KelColorEl" })
        classes.push_back({ name, "KelProjectElement", {}, {} });
    std::vector<KelForkField> managers { resources };
    for (const auto& [field, type] : std::initializer_list<std::pair<const char*, const char*>> {
             { "fBitmaps", "KelBitmaps" }, { "fIcons", "KelIcons" }, { "fCursors", "KelCursors" },
             { "fFonts", "KelFonts" }, { "fImageLists", "KelImageLists" }, { "fEnums", "KelEnums" },
             { "fStringSeqs", "KelStringSeqs" }, { "fColorSeqs", "KelColorSeqs" } })
        managers.push_back({ field, type });
    classes.push_back({ "KelResources", "KelProjectElement", managers, {} });
    for (const char* name : { "KelFonts", "KelResSeqs", "KelImageLists" })
        classes.push_back({ name, "KelResourceElMgr", {}, {} });
    for (const char* name : { "KelStringSeqs", "KelColorSeqs", "KelEnums" })
        classes.push_back({ name, "KelResSeqs", {}, {} });
    return classes;
}

} // namespace kel::builderfork
