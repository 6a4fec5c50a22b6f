#include "frame/bldinfo.hpp"

#include "frame/fileutil.hpp"
#include "glue/builderregister.hpp"

#include <kelapp.hpp>
#include <message.hpp>

namespace {

KelFilePath infoFilePath()
{
    KelFilePath path(KEL::getLaunchPath().getDrivePath());
    path.setName("bldinfo.tbl");
    return path;
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

} // namespace

KelBuilderInfo::KelBuilderInfo()
{
    readTable();
}

// A copy reads the table afresh: the sections belong to one table each.
KelBuilderInfo::KelBuilderInfo(const KelBuilderInfo& other) : KelObject(other)
{
    readTable();
}

KelBuilderInfo::~KelBuilderInfo()
{
    if (fOwnsTable)
        delete fTable;
}

KelBuilderInfo& KelBuilderInfo::operator=(const KelBuilderInfo& other)
{
    KelObject::operator=(other);
    return *this;
}

void KelBuilderInfo::readTable()
{
    const KelFilePath path = infoFilePath();
    if (path.fileExists()) {
        auto* table = new KelTable;
        try {
            table->read(path);
        } catch (...) {
            delete table;
            throw;
        }
        fTable = table;
        fOwnsTable = true;
        return;
    }
    KelTable* resources = KEL::getResourceTable();
    const KelAtom key("Builder Info");
    if (resources && resources->entryExists(key) && resources->getType(key) == kelTableType) {
        fTable = static_cast<KelTable*>(resources->get(key));
        fOwnsTable = false;
        return;
    }
    KelMessage box;
    box.display(messageText(10148), KelString("Tarnwick"), kelOkButtons, 0);
    fTable = new KelTable;
    fOwnsTable = true;
}

KelTable* KelBuilderInfo::getSection(const KelAtom& name)
{
    return fTable->getOrCreate(name);
}

void KelBuilderInfo::setSection(const KelAtom& name, KelTable* section, bool save)
{
    fTable->set(name, KelData(section));
    if (save)
        saveInfo();
}

bool KelBuilderInfo::saveInfo()
{
    KelString failure;
    const KelFilePath path = infoFilePath();
    if (kelWriteTableAtomically(*fTable, path, failure))
        return true;
    KelString text;
    text.formatKpjMessage(10051, kelDiskName(path).c_str(), static_cast<const char*>(failure));
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, messageText(10052), 0);
    return false;
}

KEL_GLUE_WITHOUT_MEMBERS(KelBuilderInfo, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelBuilderInfo)
