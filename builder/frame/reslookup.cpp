// The runtime's resource look-ups answered from the open project: its
// bitmaps, icons, cursors, fonts, string and colour lists, enumerations and
// image lists come from the resource managers, the names of one kind fill a
// property's choices, its legacy types come from its information table, and
// a resource file named relative to the project is read beside it. The
// managers are asked at every call, so the answers are always those of the
// project open at that moment.
#include "frame/bldframe.hpp"

#include "frame/fileutil.hpp"
#include "project/projdata.hpp"
#include "resources/resrces.hpp"

#include <bitmap.hpp>
#include <cursor.hpp>
#include <datasource.hpp>
#include <font.hpp>
#include <icon.hpp>
#include <imglist.hpp>
#include <kelenum.hpp>
#include <propobj.hpp>
#include <resource.hpp>
#include <resseq.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace {

KelTable* subTable(KelTable* table, const KelAtom& key)
{
    if (!table || !table->entryExists(key) || table->getType(key) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(key));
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

KelString fileOf(KelResourceElMgr* manager, const KelAtom& name)
{
    return manager ? manager->getFileName(name) : KelString(KEL_NIL_ATOM.str());
}

KelString projectBitmapFile(KelAtom& name)
{
    return fileOf(KelProjectData::getProjectBitmaps(), name);
}

KelString projectIconFile(KelAtom& name)
{
    return fileOf(KelProjectData::getProjectIcons(), name);
}

KelString projectCursorFile(KelAtom& name)
{
    return fileOf(KelProjectData::getProjectCursors(), name);
}

KelBitmaps* projectBitmaps()
{
    return dynamic_cast<KelBitmaps*>(KelProjectData::getProjectBitmaps());
}

// A project bitmap owns its file; any other name has no owner here.
KelString projectBitmapOwner(KelAtom& name)
{
    KelBitmaps* bitmaps = projectBitmaps();
    return KelString((bitmaps ? bitmaps->getBitmapOwner(name) : KEL_NIL_ATOM).str());
}

KelRect& projectBitmapRect(KelAtom& name)
{
    static KelRect none;
    if (KelBitmaps* bitmaps = projectBitmaps())
        return bitmaps->getRect(name);
    none = KelRect();
    return none;
}

KelFontInfo* projectFontInfo(const KelAtom& name)
{
    auto* fonts = dynamic_cast<KelFonts*>(KelProjectData::getProjectFonts());
    return fonts ? fonts->getFontInfo(name) : nullptr;
}

KelImageListData* projectImageListData(const KelAtom& name)
{
    auto* lists = dynamic_cast<KelImageLists*>(KelProjectData::getProjectImageLists());
    return lists ? lists->getImageListData(name) : nullptr;
}

void appendNames(KelResourceElMgr* manager, const std::function<void(const KelAtom&)>& add)
{
    if (!manager)
        return;
    for (long i = 0; i < manager->fResources.length(); ++i) {
        if (KelResourceEl* resource = manager->fResources[i])
            add(resource->elementName());
    }
}

void projectImageListNames(KelPrimitiveArray<KelAtom>* names)
{
    if (names)
        appendNames(KelProjectData::getProjectImageLists(), [names](const KelAtom& name) { names->add(name); });
}

// The manager whose names a property of that type (and, for a resource
// sequence, of that element type) chooses from.
KelResourceElMgr* choiceManager(KelType type, KelType elementType)
{
    switch (type) {
    case kelBitmapType:
        return KelProjectData::getProjectBitmaps();
    case kelIconType:
        return KelProjectData::getProjectIcons();
    case kelCursorType:
        return KelProjectData::getProjectCursors();
    case kelResourceSeqType:
        break;
    default:
        return nullptr;
    }
    switch (elementType) {
    case kelBitmapType:
        return KelProjectData::getProjectImageLists();
    case kelColorType:
        return KelProjectData::getProjectColorSeqs();
    case kelStringType:
        return KelProjectData::getProjectStringSeqs();
    default:
        return nullptr;
    }
}

void projectChoiceList(KelTypedSeq& out, KelType type, KelType elementType)
{
    appendNames(choiceManager(type, elementType), [&out](const KelAtom& name) { out.pushValue(KelData(name)); });
}

KelTypedSeq* sequenceValues(KelResourceElMgr* manager, const KelAtom& name)
{
    auto* sequence = manager ? dynamic_cast<KelResSeqEl*>(manager->getResource(name)) : nullptr;
    return sequence ? &sequence->getTypedSeq() : nullptr;
}

// A string list asked for as colours, or the reverse, is not there.
KelTypedSeq* projectResourceSeq(const KelAtom& name, KelType type)
{
    if (type == kelStringType)
        return sequenceValues(KelProjectData::getProjectStringSeqs(), name);
    if (type == kelColorType)
        return sequenceValues(KelProjectData::getProjectColorSeqs(), name);
    return nullptr;
}

KelTypedSeq* projectEnumTags(const KelAtom& name)
{
    return sequenceValues(KelProjectData::getProjectEnums(), name);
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
    fillEmpty(KelPropertyObject::kelGetResChoiceListFunc, &projectChoiceList);
    if (!KelResourceSeq::getResourceSeqFunc())
        KelResourceSeq::setResourceSeqFunc(&projectResourceSeq);
    if (!KelEnumeration::getEnumPrettyTagListFunction())
        KelEnumeration::setEnumPrettyTagListFunction(&projectEnumTags);
    fillEmpty(KelFont::getFontInfoFunc, &projectFontInfo);
    fillEmpty(KelBitmap::getBitmapFile, &projectBitmapFile);
    fillEmpty(KelBitmap::getBitmapOwner, &projectBitmapOwner);
    fillEmpty(KelBitmap::getBitmapRect, &projectBitmapRect);
    fillEmpty(KelIcon::getIconFile, &projectIconFile);
    fillEmpty(KelCursor::getCursorFile, &projectCursorFile);
    fillEmpty(KelResource::getFullPathFunc, &projectFullPath);
    // The two image-list slots go together: names without the data of the
    // same owner would offer lists nobody can load.
    if (!KelImageList::getImageListDataFunc) {
        KelImageList::getImageListDataFunc = &projectImageListData;
        KelImageList::getImageListNames = &projectImageListNames;
    }
}
