// The runtime's resource look-ups answered from the open project: the
// files, owners and rectangles of its bitmaps, the files of its icons and
// cursors, its fonts and image lists, its legacy types, and resource files
// named relative to the project. They read the project's stored "Resources
// List", whose kinds and keys are those a resource table holds.
#include "frame/bldframe.hpp"

#include "frame/fileutil.hpp"
#include "project/projdata.hpp"

#include <bitmap.hpp>
#include <cursor.hpp>
#include <datasource.hpp>
#include <font.hpp>
#include <icon.hpp>
#include <imglist.hpp>
#include <resource.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

KelTable* subTable(KelTable* table, const KelAtom& key)
{
    if (!table || !table->entryExists(key) || table->getType(key) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(key));
}

// The open project's resource list of one kind ("Bitmap List", ...); null
// without a project or such a list.
KelTable* projectResources(const char* kind)
{
    KelProject* project = KelProjectData::getProject();
    KelTable* resources = subTable(project ? project->getProjectTable() : nullptr, KelAtom("Resources List"));
    return subTable(resources, KelAtom(kind));
}

KelTable* projectResource(const char* kind, const KelAtom& name)
{
    return subTable(projectResources(kind), name);
}

long longEntry(KelTable& entry, const char* key)
{
    return static_cast<long>(entry.getOrDefault(KelAtom(key), KelData(0L)));
}

// The project information table's "Legacy Types"; null without one.
KelTable* projectLegacyTable()
{
    KelProject* project = KelProjectData::getProject();
    return subTable(project ? project->getProjectInfoTable() : nullptr, KelAtom("Legacy Types"));
}

// A resource file named relative to the project file's directory, joined
// there without moving the process's current directory, which other
// threads and the file dialogs rely on. Without a project file the current
// directory stands in.
KelFilePath projectFullPath(KelFilePath& path)
{
    const std::filesystem::path file(kelDiskName(path));
    if (file.empty())
        return path;
    std::filesystem::path base;
    const KelFilePath project = KelProjectData::getProjectPathName();
    if (!project.getName().isEmpty())
        base = std::filesystem::path(kelDiskName(KelFilePath(project.getDrivePath())));
    else
        base = std::filesystem::current_path();
    std::string joined = (file.is_absolute() ? file : base / file).lexically_normal().string();
    std::replace(joined.begin(), joined.end(), '/', '\\');
    return KelFilePath(joined.c_str());
}

// The "Source File" of a project resource, joined to the project's
// directory as any resource file is; empty for a resource the project lacks
// or one without a file.
KelString sourceFile(const char* kind, const KelAtom& name)
{
    KelTable* entry = projectResource(kind, name);
    const KelAtom key("Source File");
    if (!entry || !entry->entryExists(key))
        return KelString("");
    const KelString stored(entry->get(key));
    if (static_cast<const char*>(stored) == nullptr || *static_cast<const char*>(stored) == '\0')
        return KelString("");
    KelFilePath file(stored);
    return projectFullPath(file).getWholePath();
}

KelString projectBitmapFile(KelAtom& name)
{
    return sourceFile("Bitmap List", name);
}

KelString projectIconFile(KelAtom& name)
{
    return sourceFile("Icon List", name);
}

KelString projectCursorFile(KelAtom& name)
{
    return sourceFile("Cursor List", name);
}

// "Kel Owner" for a whole bitmap, the parent's name for a part of one;
// empty for a bitmap the project lacks.
KelString projectBitmapOwner(KelAtom& name)
{
    KelTable* entry = projectResource("Bitmap List", name);
    const KelAtom key("Bitmap");
    if (!entry || !entry->entryExists(key))
        return KelString("");
    return KelString(KelAtom(entry->get(key)).str());
}

// Answered by reference: one value, overwritten by the next call.
KelRect& projectBitmapRect(KelAtom& name)
{
    static KelRect rect;
    rect = KelRect();
    if (KelTable* entry = projectResource("Bitmap List", name))
        rect = KelRect(longEntry(*entry, "Left"), longEntry(*entry, "Top"), longEntry(*entry, "Right"),
                       longEntry(*entry, "Bottom"));
    return rect;
}

// The font's description as the font reads it; one object, overwritten by
// the next call. The point size is the height's at 96 pixels an inch.
KelFontInfo* projectFontInfo(const KelAtom& name)
{
    KelTable* entry = projectResource("Font List", name);
    if (!entry)
        return nullptr;
    static KelFontInfo info;
    info.isTrueType = static_cast<bool>(entry->getOrDefault(KelAtom("Is TrueType"), KelData(false)));
    info.underline = static_cast<bool>(entry->getOrDefault(KelAtom("Font Underline"), KelData(false)));
    info.strikeout = static_cast<bool>(entry->getOrDefault(KelAtom("Font Strikeout"), KelData(false)));
    const int size = static_cast<int>(entry->getOrDefault(KelAtom("Font Size"), KelData(0)));
    info.size = size;
    info.charSet = static_cast<int>(entry->getOrDefault(KelAtom("Character Set"), KelData(0)));
    info.style = static_cast<int>(entry->getOrDefault(KelAtom("Font Style"), KelData(0)));
    info.name = KelString(entry->getOrDefault(KelAtom("Font Typename"), KelData(KelString(""))));
    info.pointSize = (std::abs(size) * 72 + 48) / 96;
    return &info;
}

KelRef<KelBitmap> listBitmap(KelTable& entry, const char* key)
{
    KelData value;
    if (!entry.get(KelAtom(key), value))
        return KelRef<KelBitmap>(new KelBitmap(KEL_NIL_ATOM));
    return KelRef<KelBitmap>(new KelBitmap(value));
}

// A new copy of a project image list, which its handles own from then on;
// its bitmaps are the project's, found through the bitmap look-ups.
KelImageListData* projectImageListData(const KelAtom& name)
{
    KelTable* entry = projectResource("ImageList List", name);
    if (!entry)
        return nullptr;
    auto* data = new KelImageListData;
    data->fMaskColor =
        KelColor(static_cast<unsigned long>(entry->getOrDefault(KelAtom("Mask Color"), KelData(KelColor(0, 0, 0)))));
    data->fBitmap = listBitmap(*entry, "Bitmap");
    data->fMaskBitmap = listBitmap(*entry, "Mask Bitmap");
    data->fMaskType = static_cast<int>(longEntry(*entry, "Mask Type"));
    // A column count names the width through the bitmap's; without one the
    // stored column width stands.
    const long columns = longEntry(*entry, "Bitmap Columns");
    if (columns > 0) {
        const long width = data->fBitmap->getWidth();
        data->fImageWidth = static_cast<int>(width == 0 ? 1 : width / columns);
    } else {
        data->fImageWidth = static_cast<int>(entry->getOrDefault(KelAtom("Bitmap Column Width"), KelData(1L)));
    }
    return data;
}

void projectImageListNames(KelPrimitiveArray<KelAtom>* names)
{
    KelTable* lists = projectResources("ImageList List");
    if (!names || !lists)
        return;
    for (long i = 0; i < lists->getLength(); ++i)
        if (lists->getType(i) == kelTableType)
            names->add(lists->getAtomFromIndex(i));
}

template <typename Slot, typename Function>
void fillEmpty(Slot& slot, Function function)
{
    if (!slot)
        slot = function;
}

} // namespace

void KelBuilderFramework::initResourceFuncs()
{
    // A plug-in that filled a slot first keeps its own.
    fillEmpty(KelDataSource::fLegacyTableFunc, &projectLegacyTable);
    fillEmpty(KelBitmap::getBitmapFile, &projectBitmapFile);
    fillEmpty(KelIcon::getIconFile, &projectIconFile);
    fillEmpty(KelCursor::getCursorFile, &projectCursorFile);
    fillEmpty(KelBitmap::getBitmapOwner, &projectBitmapOwner);
    fillEmpty(KelBitmap::getBitmapRect, &projectBitmapRect);
    fillEmpty(KelFont::getFontInfoFunc, &projectFontInfo);
    fillEmpty(KelResource::getFullPathFunc, &projectFullPath);
    // The two image-list slots go together: names without the data of the
    // same owner would offer lists nobody can load.
    if (!KelImageList::getImageListDataFunc) {
        KelImageList::getImageListDataFunc = &projectImageListData;
        KelImageList::getImageListNames = &projectImageListNames;
    }
}
