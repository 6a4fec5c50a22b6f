// The file tab, its tree adapter, and the dependency set that orders the
// classes of one header.
#include "window/fileview.hpp"

#include "classes/classel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <strings.h>

namespace {

// A null character pointer becomes an empty string here, because constructing a std::string from
// null is undefined.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Adapts the typed name comparison to the untyped callback that the sort calls in openProject
// need.
int compareFileLabels(const void* a, const void* b)
{
    return sortProjectElementsByName(*static_cast<const KelProjectElement*>(a),
                                     *static_cast<const KelProjectElement*>(b));
}

// Classes record their files with the tab's lists from the project model.
void recordFile(KelProjectElement& element, const KelString& fileName, bool header, bool remove)
{
    // The tab is looked up on each call, so a class that records a file while no project or file
    // tab exists is passed over silently.
    KelFileView* view = KelProjectData::getFileView();
    if (!view)
        return;
    if (header)
        view->fHppFiles.updateDependency(element, fileName, remove);
    else
        view->fCppFiles.updateDependency(element, fileName, remove);
}

// The comma expression stores the hook during static initialisation and then yields true; the
// constant exists only to carry that assignment. It relies on no tab being present yet, since
// recordFile finds its target when it is called.
const bool kFileDependencyInstalled = (KelProjectElement::fFileDependencyFunc = &recordFile, true);

} // namespace

KelFileView* KelProjectData::getFileView()
{
    KelProject* project = getProject();
    // The result is null both without a project and when the view of that name is of another
    // class, so callers must test it.
    return project ? dynamic_cast<KelFileView*>(project->getProjectView(KelAtom("FileView"))) : nullptr;
}

bool KelProjectData::generateAppObject()
{
    KelProject* project = getProject();
    if (!project || isDLLProject())
        return false;
    auto* framework = dynamic_cast<KelClassEl*>(getClassEl(project->getDefaultFrameworkName()));
    if (!framework)
        return false;
    // The answer is true only while the framework class's source is missing on disk. The path is
    // completed first, with the cpp type and then the project directory, so that the check looks
    // at the full file name.
    KelFilePath source(framework->implementationFile());
    source.setType("cpp");
    source.prefixSubDir(getProjectPath());
    return !source.fileExists();
}

// ==== the file tab

KelFileView::KelFileView()
{
    fName = KelString("FileView");
    setNameAtom(KelAtom("FileView"));
    fConfigName = KelString("FileView");
    // The view array holds the addresses of two members of this object, so these lists live
    // exactly as long as the tab and are not heap elements.
    fFilesView.add(&fCppFiles);
    fFilesView.add(&fHppFiles);
}

KelFileView::KelFileView(const KelFileView& other) : KelTypesView(other) { }

KelFileView::~KelFileView()
{
    fUserFileView.removeAll(false);
    fCppFiles.closeProject();
    fHppFiles.closeProject();
    fFilesView.removeAll(false);
}

KelFileView& KelFileView::operator=(const KelFileView& other)
{
    if (this != &other)
        KelTypesView::operator=(other);
    return *this;
}

KelTable& KelFileView::getProperties(bool forSheet)
{
    // Goes straight to the element's own properties and bypasses those of the types tab.
    return KelProjectElement::getProperties(forSheet);
}

bool KelFileView::setProperty(const KelAtom&, KelData&)
{
    // Every key is reported as accepted, yet nothing is changed.
    return true;
}

// Builds the label from the project name and the development environment, used as an index into
// the table. A project "Demo" with environment 2 gives "Demo.MAK (Generic)"; with -1 or 3 the
// label stays "Demo", and an empty project name gives an empty label without a suffix.
void KelFileView::computeName()
{
    static constexpr const char* kMakeFileKinds[] = { ".IDE (Borland)", ".DSP (Microsoft)", ".MAK (Generic)" };
    const std::string name = text(KelProjectData::getProjectName());
    fName = KelString(name.c_str());
    if (name.empty())
        return;
    const int environment = KelProjectData::getDevEnviron();
    if (environment >= 0 && environment < static_cast<int>(std::size(kMakeFileKinds)))
        fName = KelString((name + kMakeFileKinds[environment]).c_str());
}

void KelFileView::isReadOnly(bool readOnly)
{
    // Both lists must follow the tab's state, since they keep their own read-only flag.
    KelProjectView::isReadOnly(readOnly);
    fCppFiles.isReadOnly(readOnly);
    fHppFiles.isReadOnly(readOnly);
}

void KelFileView::projectViewSelected()
{
    KelTypesView::projectViewSelected();
}

void KelFileView::removeProjectElement(KelProjectElement* element)
{
    // The element may sit in either list, so both are asked; classes filed under a file element
    // are not searched.
    removeElement(fCppFiles.fFiles, element, true);
    removeElement(fHppFiles.fFiles, element, true);
}

void KelFileView::setProject(KelProject* project)
{
    KelProjectView::setProject(project);
    // The adapter has to exist before openProject, which skips building the root row when there is
    // none.
    fTreeAdapter = new KelFileTreeAdp;
    fTreeAdapter->init(project, this);
}

void KelFileView::addCodeFile(bool source, const KelString& fileName, KelClassEl& cls)
{
    KelFileListEl& list = source ? static_cast<KelFileListEl&>(fCppFiles) : fHppFiles;
    KelFileEl* file = nullptr;
    // The search stops at the first file whose path compares equal, so classes that share a file
    // gather under one element. Two classes both naming "shapes" give one file element with two
    // entries in fTypes.
    for (long i = 0; i < list.fFiles.length() && !file; ++i) {
        KelFileEl* candidate = list.fFiles[i];
        if (candidate && KelFilePath(candidate->fileName()).iCompare(fileName) == 0)
            file = candidate;
    }
    if (!file) {
        file = source ? static_cast<KelFileEl*>(new KelCPPEl(fileName)) : new KelHPPEl(fileName);
        // A new element takes the tab's current state, because it did not exist when that state
        // was last set.
        file->isReadOnly(KelProjectView::isReadOnly());
        list.addElement(list.fFiles, file, -1);
    }
    file->addElement(file->fTypes, &cls, -1);
}

void KelFileView::openProject()
{
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes()) {
        for (long i = 0; i < types->length(); ++i) {
            // Project types that are not classes yield null here and are skipped.
            auto* cls = dynamic_cast<KelClassEl*>(KelProjectElement::elementAt(*types, i));
            if (!cls)
                continue;
            const ProjectKind kind = cls->getKind();
            // An ordinary class is filed under both its source and its header, the other class
            // kind under its header alone, and any further kind appears in neither list.
            if (kind == kelClassKind) {
                addCodeFile(true, cls->implementationFile(), *cls);
                addCodeFile(false, cls->headerFile(), *cls);
            } else if (kind == kelOtherClassKind) {
                addCodeFile(false, cls->headerFile(), *cls);
            }
        }
    }
    // Sorting waits until both lists are full and comes before initRoot, which already expands the
    // root row from them.
    fCppFiles.fFiles.sort(&compareFileLabels, true);
    fHppFiles.fFiles.sort(&compareFileLabels, true);
    fRoot = this;
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->initRoot(fProjViewRoot);
    computeName();
    KelProjectView::openProject();
}

void KelFileView::closeProject()
{
    KelProjectView::closeProject();
    // The adapter list holds raw pointers to the adapters of other tabs, so it is emptied on
    // closing rather than kept for the next project.
    if (auto* adapter = dynamic_cast<KelFileTreeAdp*>(static_cast<KelProjViewTreeAdp*>(fTreeAdapter)))
        adapter->clearAdapterList();
    fCppFiles.closeProject();
    fHppFiles.closeProject();
    fUserFileView.removeAll(false);
}

// Creates a class, gives it its file names and only then adds it to the project. With `cls` both
// names are copied from it; otherwise a header element supplies just the header name and another
// file element just the implementation name. With neither, the new class keeps the names it was
// created with.
KelRef<KelProjectElement> KelFileView::createProjectElement(KelProjectElement* element, KelClassEl* cls, bool)
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return KelRef<KelProjectElement>();
    KelClassEl* created = KelProjectData::createNewClass(project->getDefaultClassName("Class"), nullptr, false);
    if (!created)
        return KelRef<KelProjectElement>();
    // The reference is taken before the class is handed on, so the caller receives a held element.
    KelRef<KelProjectElement> answer(created);
    KelFileListEl* list = &fCppFiles;
    if (cls) {
        created->headerFile(cls->headerFile());
        created->implementationFile(cls->implementationFile());
    } else if (auto* header = dynamic_cast<KelHPPEl*>(element)) {
        created->headerFile(header->fileName().getDrivePathBase());
        list = &fHppFiles;
    } else if (auto* file = dynamic_cast<KelFileEl*>(element)) {
        created->implementationFile(file->fileName().getDrivePathBase());
    }
    // The flag is up only while the class is being added, and only on the list chosen above, so
    // files added at other times are not marked for selection.
    list->selectAdded(true);
    KelProjectData::addNewClassToProject(created, false);
    list->selectAdded(false);
    projectElementAdded(created);
    return answer;
}

void KelFileView::projectElementAdded(KelProjectElement* element)
{
    KelTypesView::projectElementAdded(element);
}

void KelFileView::showSuperClassChanged()
{
    KelTypesView::showSuperClassChanged();
}

// ==== the file tree

KelFileTreeAdp::KelFileTreeAdp()
{
    fName = KelString("Class Files");
}

KelFileTreeAdp::~KelFileTreeAdp() = default;

KelFileTreeAdp& KelFileTreeAdp::operator=(const KelFileTreeAdp& other)
{
    if (this != &other)
        KelTypeTreeAdp::operator=(other);
    return *this;
}

void KelFileTreeAdp::initRoot(KelRef<KelProjViewEl>& root)
{
    KelProjectView* view = getProjectView();
    if (!view)
        return;
    // The root must be assigned before it is expanded, because expansion hangs the child rows on
    // it.
    root = new KelProjViewEl(KelString("Project"), static_cast<int>(view->fType), view, this, nullptr, false);
    expandChildren(static_cast<KelProjViewEl*>(root));
    root->fChildren.expand(true);
}

void KelFileTreeAdp::expandFileChildren(KelProjViewEl* row)
{
    auto* view = dynamic_cast<KelFileView*>(getProjectView());
    if (!view)
        return;
    // These two rows are what this tab contributes when the root collects children from every
    // adapter that has files.
    addChild(row, &view->fCppFiles, false, -1);
    addChild(row, &view->fHppFiles, false, -1);
}

void KelFileTreeAdp::expandChildren(KelProjViewEl* row, KelFileView*)
{
    // Fills the root from all project views whose adapter has files, not just from this one. Slot
    // i of fAdapters belongs to child i of the row, so old slots are dropped before children are
    // added.
    fAdapters.clear();
    KelProject* project = getProject();
    if (!project)
        return;
    for (long i = 0; i < project->fProjectViewList.length(); ++i) {
        auto* view = dynamic_cast<KelProjectView*>(KelProjectElement::elementAt(project->fProjectViewList, i));
        KelProjViewTreeAdp* adapter = view ? view->getTreeAdapter() : nullptr;
        if (!adapter || !adapter->hasFiles())
            continue;
        const long before = row->fChildren.length();
        adapter->expandFileChildren(row);
        // Every child added by this adapter is credited to it. If the first adapter adds two rows
        // and the next adds one, slots 0 and 1 name the first and slot 2 the second. Slots skipped
        // by the resize stay null, which later means this adapter handles them.
        for (long at = before; at < row->fChildren.length(); ++at) {
            if (static_cast<long>(fAdapters.size()) <= at)
                fAdapters.resize(at + 1, nullptr);
            fAdapters[at] = adapter;
        }
    }
}

void KelFileTreeAdp::expandChildren(KelProjViewEl* row)
{
    // Without the computed check, opening a row again would add its children twice.
    if (!row || row->childrenComputed())
        return;
    KelArray<KelProjViewEl> path;
    row->getPath(path);
    KelProjViewTreeAdp* adapter = this;
    // A path longer than one lies below the root. Its second entry is the top-level row, whose
    // position among the root's children picks the adapter that added it; the root itself, or a
    // row with no match, stays with this adapter.
    if (path.length() > 1) {
        KelProjViewEl* root = path[0];
        const long at = root ? getProjElIndex(root->fChildren, path[1] ? path[1]->getProjectElement() : nullptr) : -1;
        if (at >= 0 && at < static_cast<long>(fAdapters.size()) && fAdapters[at])
            adapter = fAdapters[at];
    }
    // Delegation comes before the row is marked as computed; an adapter that makes the same check
    // as this one would otherwise return without adding anything.
    if (adapter != this) {
        adapter->expandChildren(row);
        return;
    }
    row->childrenComputed(true);
    if (KelProjectElement* element = row->getProjectElement())
        expandChildren(element->getClassName(), row);
}

void KelFileTreeAdp::expandChildren(const KelAtom& className, KelProjViewEl* row)
{
    // A null row leaves the element null, every cast below then fails, and the base class gets the
    // call.
    KelProjectElement* element = row ? row->getProjectElement() : nullptr;
    // The file tab's own elements are told apart by their C++ class.
    if (auto* view = dynamic_cast<KelFileView*>(element))
        return expandChildren(row, view);
    if (auto* list = dynamic_cast<KelFileListEl*>(element))
        return expandChildren(row, list);
    // Headers and sources are tested before KelFileEl, their base class, whose cast would also
    // succeed for them. Make file elements reach that general test, and elements of other kinds,
    // such as classes, go on to the base adapter.
    if (auto* header = dynamic_cast<KelHPPEl*>(element))
        return expandChildren(row, header);
    if (auto* source = dynamic_cast<KelCPPEl*>(element))
        return expandChildren(row, source);
    if (auto* file = dynamic_cast<KelFileEl*>(element))
        return expandChildren(row, file);
    KelTypeTreeAdp::expandChildren(className, row);
}

void KelFileTreeAdp::expandChildren(KelProjViewEl* row, KelFileListEl* list)
{
    addChildren(row, list->fFiles, false);
}

void KelFileTreeAdp::expandChildren(KelProjViewEl* row, KelFileEl* file)
{
    addChildren(row, file->fTypes, false);
}

void KelFileTreeAdp::expandChildren(KelProjViewEl* row, KelCPPEl* file)
{
    addChildren(row, file->fTypes, false);
}

void KelFileTreeAdp::expandChildren(KelProjViewEl* row, KelHPPEl* file)
{
    addChildren(row, file->fTypes, false);
}

// ==== the dependency set

KelDepends::KelDepends(long initialSize) : fMatrix(new Kel2dBitArray)
{
    // Only reserves room, so count() is still 0 afterwards; a negative size counts as zero.
    fNames.reserve(initialSize > 0 ? initialSize : 0);
}

KelDepends::~KelDepends()
{
    // The set owns its matrix, which is why the class cannot be copied.
    delete fMatrix;
}

KelAtom KelDepends::nameAt(long index) const
{
    return validIndex(index) ? fNames[index] : KelAtom();
}

long KelDepends::indexOf(const KelAtom& name) const
{
    // The first match wins, and -1 for an unknown name is refused by validIndex, so the result can
    // be passed on unchecked.
    for (long i = 0; i < count(); ++i)
        if (fNames[i] == name)
            return i;
    return -1;
}

void KelDepends::addName(const KelAtom& name)
{
    // Name, row and column are added together, so one index means the same entry in all three.
    // Duplicates are not filtered: a second copy gets its own row, which lookups by name never
    // reach.
    fNames.push_back(name);
    fMatrix->addRow();
    fMatrix->addCol();
}

void KelDepends::removeName(const KelAtom& name)
{
    const long at = indexOf(name);
    if (at < 0)
        return;
    // Later entries move down by one in names, rows and columns alike: removing B from A, B, C
    // turns C's index from 2 into 1. Indices kept from before the call are therefore stale.
    fNames.erase(fNames.begin() + at);
    fMatrix->delRow(at);
    fMatrix->delCol(at);
}

bool KelDepends::setDepends(const KelAtom& a, const KelAtom& b)
{
    return setDepends(indexOf(a), indexOf(b));
}

bool KelDepends::setDepends(long a, long b)
{
    // The matrix is as wide as the names: an index past them is refused.
    if (!validIndex(a) || !validIndex(b) || a == b)
        return false;
    // Row a is the dependent and column b what it needs. A name depending on itself is refused
    // above because its row could never become free.
    fMatrix->set(a, b, true);
    return true;
}

void KelDepends::clearDepends(const KelAtom& a, const KelAtom& b)
{
    const long i = indexOf(a);
    const long j = indexOf(b);
    if (validIndex(i) && validIndex(j))
        fMatrix->set(i, j, false);
}

bool KelDepends::depends(long a, long b) const
{
    return validIndex(a) && validIndex(b) && fMatrix->get(a, b);
}

// Takes the lowest remaining index whose row has no remaining dependency. Each call scans from 0
// again, so names that do not constrain each other keep the order in which they were added.
bool KelDepends::removeOne(std::vector<bool>& remaining)
{
    for (long i = 0; i < count(); ++i) {
        if (!remaining[i])
            continue;
        bool free = true;
        for (long j = 0; j < count() && free; ++j)
            free = !(remaining[j] && fMatrix->get(i, j));
        if (!free)
            continue;
        remaining[i] = false;
        // Names at or past fLeading still count as removed, which frees those that depend on them,
        // but they are left out of the order. With the initial fLeading of 0 the order stays
        // empty.
        if (i < fLeading)
            fOrder.push_back(fNames[i]);
        return true;
    }
    return false;
}

bool KelDepends::computeOrder()
{
    fOrder.clear();
    std::vector<bool> remaining(count(), true);
    long left = count();
    // Each success removes one name. Take A, B, C where A depends on C, with fLeading 3: the first
    // call skips A and takes B, the second takes C, the third A, giving B, C, A. With fLeading 2,
    // C is dropped and the order is B, A.
    while (left > 0 && removeOne(remaining))
        --left;
    if (left == 0)
        return true;

    // At most count() names can go, so after that many rounds only those in or behind a cycle
    // remain; surplus rounds change nothing.
    std::fill(remaining.begin(), remaining.end(), true);
    for (long round = 0; round < count(); ++round)
        removeOne(remaining);
    // The rounds above have also pushed names into the order, and these must go before the caught
    // ones are listed.
    fOrder.clear();
    for (long i = 0; i < count(); ++i) {
        for (long j = 0; j < count(); ++j) {
            // One remaining dependency is enough to list a name, and the break keeps it from being
            // listed twice. If A and B depend on each other, C on A, and D on nothing, the result
            // is A, B, C. fLeading plays no part here.
            if (remaining[j] && fMatrix->get(i, j)) {
                fOrder.push_back(fNames[i]);
                break;
            }
        }
    }
    return false;
}

KEL_GLUE_WITHOUT_MEMBERS(KelFileView, KelTypesView, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFileView)
KEL_GLUE_WITHOUT_MEMBERS(KelFileTreeAdp, KelTypeTreeAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFileTreeAdp)
