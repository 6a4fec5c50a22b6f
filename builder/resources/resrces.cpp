// The resource manager base: the list of one kind's resources, look-ups by
// name, adding from chosen files or under a default name, deletion after
// the dependents are resolved, and the facade's getters of the open
// project's managers.
#include "resources/resrces.hpp"

#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"

#include <fileinfo.hpp>
#include <framewk.hpp>
#include <tool.hpp>

#include <cctype>
#include <string>

template class KelArray<KelResourceEl>;

namespace {

void noSelectAdded(bool) { }

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

int compareByName(const void* a, const void* b)
{
    return sortProjectElementsByName(*static_cast<const KelProjectElement*>(a),
                                     *static_cast<const KelProjectElement*>(b));
}

} // namespace

KelResourceElMgr::ProjectManagers KelResourceElMgr::fProjectManagers;
constinit KelHookSlot<void (*)(bool)> KelResourceElMgr::fSelectAddedFunc { &noSelectAdded };

KelResourceElMgr::KelResourceElMgr()
{
    fType = 61;
}

KelResourceElMgr::KelResourceElMgr(const KelResourceElMgr& other) : KelResourceEl(other), fResources(other.fResources)
{
}

KelResourceElMgr::~KelResourceElMgr() = default;

KelResourceElMgr& KelResourceElMgr::operator=(const KelResourceElMgr& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    fResources = other.fResources;
    return *this;
}

void KelResourceElMgr::setCurrentSelect(KelObject*, KelProjectElement*, long) { }

KelResourceEl* KelResourceElMgr::getResource(const KelAtom& name)
{
    for (long i = 0; i < fResources.length(); ++i) {
        KelResourceEl* resource = fResources[i];
        if (resource && resource->elementName() == name)
            return resource;
    }
    return nullptr;
}

KelString KelResourceElMgr::getFileName(const KelAtom& name)
{
    KelResourceEl* resource = getResource(name);
    return resource ? resource->getFileName() : KelString(KEL_NIL_ATOM.str());
}

KelAtom KelResourceElMgr::getValidResourceName()
{
    return KEL_NIL_ATOM;
}

KelResourceEl* KelResourceElMgr::addResource(KelObject* files, bool selectAdded, long)
{
    KelResourceEl* made = nullptr;
    KelFileInfo* chosen = files ? fChosenFilesFunc(files) : nullptr;
    if (chosen) {
        for (long i = 0; i < chosen->getNumFiles(); ++i) {
            KelFilePath path = chosen->getFilePath(i);
            if (path.getDrivePath().isEmpty())
                continue;
            if (!KelSaveAsTool::fCurrentFilePath.isEmpty())
                path.makePathRelativeTo(KelSaveAsTool::fCurrentFilePath);
            std::string base = text(path.getBaseName());
            for (char& c : base)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            long index = -1;
            if (KelResourceEl* element = getResourceObject(KelAtom(base.c_str()), path, index))
                made = element;
        }
    } else if (!files) {
        fSelectAddedFunc(selectAdded);
        KelResourceEl* element = getResourceObject(getDefaultName(KelString(getValidResourceName().str())));
        if (element) {
            addElement(fResources, element, -1);
            made = element;
        }
        fSelectAddedFunc(true);
    }
    KelProject::setProjectModified(true);
    KelFramework::fFileNeedsSaving = true;
    if (chosen)
        fResources.sort(&compareByName, true);
    return made;
}

KelResourceEl* KelResourceElMgr::getResourceObject(const KelAtom&)
{
    return nullptr;
}

KelResourceEl* KelResourceElMgr::getResourceObject(const KelAtom&, const KelFilePath&, long&)
{
    return nullptr;
}

bool KelResourceElMgr::deleteResource(KelResourceEl* resource)
{
    if (!resource)
        return false;
    KelRef<KelResourceEl> keep = resource;
    resource->computeDeadList(nullptr, nullptr);
    if (!resource->resolveDependencies(nullptr, nullptr, true))
        return false;
    resource->changeDependencies(nullptr, true);
    removeElement(fResources, resource, true);
    return true;
}

bool KelResourceElMgr::canDelete(bool)
{
    return false;
}

KelAtom KelResourceElMgr::getDefaultName(const KelString& prefix)
{
    return getDefaultListName(fResources, prefix);
}

bool KelResourceElMgr::resourceExists(const KelAtom& name)
{
    return nameFound(fResources, name);
}

void KelResourceElMgr::computeDependencies(bool withdraw)
{
    KelProjectElement::computeDependencies(withdraw);
    for (long i = 0; i < fResources.length(); ++i) {
        if (KelResourceEl* resource = fResources[i])
            resource->computeDependencies(withdraw);
    }
}

void KelResourceElMgr::isReadOnly(bool readOnly)
{
    KelProjectElement::isReadOnly(readOnly);
    for (long i = 0; i < fResources.length(); ++i) {
        if (KelResourceEl* resource = fResources[i])
            resource->isReadOnly(readOnly);
    }
}

bool KelResourceElMgr::isReadOnly()
{
    return static_cast<bool>(fIsReadOnly);
}

void KelResourceElMgr::closeResources()
{
    fResources.removeAll(false);
}

void KelResourceElMgr::updateResourceDependency(const KelAtom& name, KelProjectElement* element, bool remove)
{
    KelResourceEl* resource = getResource(name);
    if (resource && element)
        resource->updateDependency(*element, remove);
}

// ==== the facade's managers

KelResourceElMgr* KelProjectData::getProjectBitmaps()
{
    return KelResourceElMgr::fProjectManagers.bitmaps;
}

KelResourceElMgr* KelProjectData::getProjectIcons()
{
    return KelResourceElMgr::fProjectManagers.icons;
}

KelResourceElMgr* KelProjectData::getProjectCursors()
{
    return KelResourceElMgr::fProjectManagers.cursors;
}

KelResourceElMgr* KelProjectData::getProjectFonts()
{
    return KelResourceElMgr::fProjectManagers.fonts;
}

KelResourceElMgr* KelProjectData::getProjectStringSeqs()
{
    return KelResourceElMgr::fProjectManagers.stringSeqs;
}

KelResourceElMgr* KelProjectData::getProjectColorSeqs()
{
    return KelResourceElMgr::fProjectManagers.colorSeqs;
}

KelResourceElMgr* KelProjectData::getProjectEnums()
{
    return KelResourceElMgr::fProjectManagers.enums;
}

KelResourceElMgr* KelProjectData::getProjectImageLists()
{
    return KelResourceElMgr::fProjectManagers.imageLists;
}

KEL_GLUE_WITHOUT_MEMBERS(KelResourceElMgr, KelResourceEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResourceElMgr)
