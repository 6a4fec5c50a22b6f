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

bool KelBuilderInfo::setSection(const KelAtom& name, KelTable* section, bool save)
{
    // A table borrowed from the application's resources is theirs: the
    // information changes a copy of its own.
    if (!fOwnsTable) {
        fTable = new KelTable(*fTable);
        fOwnsTable = true;
    }
    fTable->set(name, KelData(section));
    return !save || saveInfo();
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

// ==== the builder's options

KelBuilderOptions::KelBuilderOptions(const KelBuilderOptions& other)
    : KelPropertyObject(other), fHistoryListSize(other.fHistoryListSize),
      fSaveBeforeSimulate(other.fSaveBeforeSimulate), fReloadLastProject(other.fReloadLastProject),
      fIndentSize(other.fIndentSize), fIndentType(other.fIndentType)
{
}

KelBuilderOptions::~KelBuilderOptions() = default;

KelBuilderOptions& KelBuilderOptions::operator=(const KelBuilderOptions& other)
{
    KelPropertyObject::operator=(other);
    fHistoryListSize = other.fHistoryListSize;
    fSaveBeforeSimulate = other.fSaveBeforeSimulate;
    fReloadLastProject = other.fReloadLastProject;
    fIndentSize = other.fIndentSize;
    fIndentType = other.fIndentType;
    return *this;
}

KEL_FNOFT_H(KelBuilderOptions)
KEL_FNOFT_T(KelBuilderOptions)
KEL_FNOFT_ET(KelBuilderOptions)
KEL_FNOPT_H(KelBuilderOptions, KelPropertyObject, 0)
KEL_FNOPT_T(KelBuilderOptions)
KEL_FIOFT_H(KelBuilderOptions)
KEL_FIOFT_V(KelBuilderOptions, KelNum<int>, 0)
KEL_FIOFT_V(KelBuilderOptions, KelNum<bool>, 1)
KEL_FIOFT_V(KelBuilderOptions, KelNum<bool>, 2)
KEL_FIOFT_V(KelBuilderOptions, KelNum<int>, 3)
KEL_FIOFT_V(KelBuilderOptions, KelNum<int>, 4)
KEL_FIOFT_T(KelBuilderOptions)
KEL_FIOFT_E(KelBuilderOptions, fHistoryListSize)
KEL_FIOFT_E(KelBuilderOptions, fSaveBeforeSimulate)
KEL_FIOFT_E(KelBuilderOptions, fReloadLastProject)
KEL_FIOFT_E(KelBuilderOptions, fIndentSize)
KEL_FIOFT_E(KelBuilderOptions, fIndentType)
KEL_FIOFT_ET(KelBuilderOptions)
KEL_FIOPT_H(KelBuilderOptions, KelPropertyObject, 5)
KEL_FIOPT_E(KelBuilderOptions, 0, 0)
KEL_FIOPT_E(KelBuilderOptions, 1, 0)
KEL_FIOPT_E(KelBuilderOptions, 2, 0)
KEL_FIOPT_E(KelBuilderOptions, 3, 0)
KEL_FIOPT_E(KelBuilderOptions, 4, 0)
KEL_FIOPT_T(KelBuilderOptions)
KEL_CTC(KelBuilderOptions, 0, KEL_BUILDER)
KEL_CREATE(KelBuilderOptions)
KEL_GET_MO(KelBuilderOptions)
KEL_BUILDER_FORCE_INSTANTIATE(KelBuilderOptions)
