// Deleting a class, and the class's side of the dependency machinery: what
// it registers, the dead list of a delete or of a move under another
// superclass (its subclasses and their members included), and applying it
// once the user confirmed: dead members go, subclasses go with the class or
// move to its superclass.
#include "classes/classel.hpp"

#include "project/project.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

int noTemplateOpen()
{
    return -1;
}

void noConnectionDeadList(KelProjectElement&, KelClassEl&, KelClassEl*, KelClassEl*) { }

KelClassEl* asClass(KelProjectElement* element)
{
    return dynamic_cast<KelClassEl*>(element);
}

void appendOnce(KelObjectDataArray& list, KelProjectElement* element)
{
    if (element && KelProjectElement::getElementIndex(list, element) < 0)
        list.addData(KelData(static_cast<const KelProbeObject*>(element)));
}

// A copy of a list that the changes it drives may shorten.
KelArray<KelProjectElement> copyOf(KelObjectDataArray& list)
{
    KelArray<KelProjectElement> copy;
    for (long i = 0; i < list.length(); ++i)
        if (KelProjectElement* element = KelProjectElement::elementAt(list, i))
            copy.add(element);
    return copy;
}

// The tokens of a template class name, Map<K,V>: Map, K, V.
std::vector<std::string> nameTokens(const KelAtom& name)
{
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : std::string(name == KEL_NIL_ATOM ? "" : name.str())) {
        if (c == '<' || c == '>' || c == ',') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else if (c != ' ') {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

// The classes whose dead list is being computed, innermost last. Classes
// may depend on each other (a class deriving from a template class of
// itself): one already on the way is neither examined again nor put into
// another's dead list, which would go round for ever.
std::vector<KelClassEl*> gExamining;

bool onPath(const std::vector<KelClassEl*>& path, KelClassEl* cls)
{
    return std::find(path.begin(), path.end(), cls) != path.end();
}

class OnPath {
public:
    OnPath(std::vector<KelClassEl*>& path, KelClassEl* cls) : fPath(path) { fPath.push_back(cls); }
    ~OnPath() { fPath.pop_back(); }
    OnPath(const OnPath&) = delete;
    OnPath& operator=(const OnPath&) = delete;

private:
    std::vector<KelClassEl*>& fPath;
};

KelProjectElement* superClassOf(KelProjectElement& element)
{
    KelClassEl* cls = asClass(&element);
    return cls ? static_cast<KelClassEl*>(cls->getSuperClassEl()) : nullptr;
}

void setUpComputeOf(KelProjectElement& element, KelProjectElement* superClass)
{
    if (KelClassEl* cls = asClass(&element))
        cls->setUpCompute(asClass(superClass));
}

struct InstallDeleteHooks {
    InstallDeleteHooks()
    {
        KelProject::fSuperClassElFunc = &superClassOf;
        KelProject::fSetUpComputeFunc = &setUpComputeOf;
        KelProject::fEndComputeFunc = &KelClassEl::endCompute;
    }
} installDeleteHooks;

} // namespace

KelRef<KelClassEl> KelClassEl::fCurrentParent;
constinit KelHookSlot<int (*)()> KelClassEl::fOpenTemplateTypeFunc { &noTemplateOpen };
constinit KelHookSlot<void (*)(KelProjectElement&, KelClassEl&, KelClassEl*, KelClassEl*)>
    KelClassEl::fConnectionDeadListFunc { &noConnectionDeadList };

// ==== deleting

bool KelClassEl::canDelete(bool)
{
    if (isReadOnly())
        return false;
    if (!fMetaObject || !fMetaObject->isProjectMO())
        return false;
    const int templateType = fOpenTemplateTypeFunc();
    if (templateType < 2 || templateType > 4)
        return true;
    // The primary class is what a class, field or function template is
    // made of: it stays while it is the candidate.
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    const bool candidate = manager && static_cast<KelProjectElement*>(manager->getSelectCanidate()) == this;
    return !(candidate && fIsPrimaryClass);
}

bool KelClassEl::deleteSelf(bool interactiveDelete)
{
    if (!canDelete(interactiveDelete))
        return false;
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return false;
    KelRef<KelClassEl> keep = this;
    const KelAtom name = elementName();
    const KelString label = fName;
    const bool enumeration = isEnumeration();
    project->projectModified(true);
    if (!project->deleteElement(this, false))
        return false;
    // Only once the class went: a refused delete keeps its pictures.
    KelProjectData::removeClassPictures(name);
    if (KelString(project->getDefaultFrameworkName()) == label)
        project->setFrameworkClassName(KEL_NIL_ATOM);
    if (enumeration)
        KelProjectData::removeEnumEntry(name);
    return true;
}

void KelClassEl::deleteDependency(KelProjectElement*)
{
    if (KelProject* project = KelProjectData::getProject())
        project->deleteElement(this, true);
}

// ==== registering

void KelClassEl::computeDependencies(bool remove)
{
    KelProjectElement::computeDependencies(remove);
    if (fDependencyAdp)
        fDependencyAdp->computeDependencies(*this, remove);
    updateTypeDependency(fSuperClass, remove);
    updateFileDependency(fHeaderFile, true, remove);
    updateFileDependency(fImplementationFile, false, remove);
    computeMemberDependencies(fFunctions, remove);
    computeMemberDependencies(fFields, remove);
    computeMemberDependencies(fConnections, remove);
    if (isTemplateClass()) {
        // The template and each argument: deleting any of them kills the
        // instance.
        for (const std::string& token : nameTokens(elementName()))
            updateTypeDependency(KelAtom(token.c_str()), remove);
    }
}

void KelClassEl::computeMemberDependencies(KelObjectDataArray& members, bool remove)
{
    for (long i = 0; i < members.length(); ++i)
        if (KelProjectElement* member = elementAt(members, i))
            member->computeDependencies(remove);
}

// ==== the dead list

void KelClassEl::setUpCompute(KelClassEl* parent)
{
    fCurrentDeadList = getDeadDependencies();
    fCurrentParent = parent;
    fSuperClassChanging = elementName();
    fIncludeSubClasses = true;
}

void KelClassEl::endCompute()
{
    fCurrentDeadList = nullptr;
    fCurrentParent = nullptr;
    fSuperClassChanging = KelAtom();
}

void KelClassEl::includeSubClassesChanged(bool include, KelProjectElement* parent, KelProjectElement* newParent)
{
    setUpCompute(asClass(parent));
    fIncludeSubClasses = include;
    computeDeadList(parent, newParent);
}

void KelClassEl::includeSubClassChanged(KelNum<bool>* subclasses)
{
    if (!subclasses)
        return;
    if (fResolveInteractive)
        KelProject::fCurrentDeleted = this;
    includeSubClassesChanged(static_cast<bool>(*subclasses), fResolveParent, fResolveNewParent);
}

void KelClassEl::computeDeadList(KelProjectElement* parent, KelProjectElement* newParent)
{
    if (onPath(gExamining, this))
        return;
    OnPath examined(gExamining, this);
    KelObjectDataArray& dead = *getDeadDependencies();
    dead.removeAll(false);
    KelArray<KelClassEl> classes;
    KelArray<KelProjectElement> dependents = copyOf(*getDependencies());
    for (long i = 0; i < dependents.length(); ++i) {
        KelProjectElement* dependent = dependents[i];
        KelClassEl* cls = asClass(dependent);
        if (cls && getElementIndex(classes, cls) < 0 && getElementIndex(fSubclasses, cls) < 0) {
            classes.add(cls);
            continue;
        }
        if (getElementIndex(dead, dependent) >= 0 || cls || dependent->dependencyValid(this, parent, newParent))
            continue;
        dead.addData(KelData(static_cast<const KelProbeObject*>(dependent)));
    }
    getMemberDeadList(asClass(parent), asClass(newParent), fIncludeSubClasses, classes);
}

void KelClassEl::getMemberDeadList(KelClassEl* parent, KelClassEl* newParent, bool includeSubClasses,
                                   KelArray<KelClassEl>& classes)
{
    // The connections of the class being deleted go with it.
    if (KelProject::fCurrentDeleted != this) {
        KelArray<KelProjectElement> connections = copyOf(fConnections);
        for (long i = 0; i < connections.length(); ++i)
            fConnectionDeadListFunc(*connections[i], *this, parent, newParent);
    }
    // A class that uses this one without deriving from it (an instance of
    // it as a template, or with it as an argument) goes whatever the user
    // chose for the subclasses.
    computeClassListDeadList(parent, newParent, true, classes);
    computeClassListDeadList(parent, newParent, includeSubClasses, fSubclasses);
}

void KelClassEl::computeClassListDeadList(KelClassEl* parent, KelClassEl* newParent, bool includeSubClasses,
                                          KelArray<KelClassEl>& classes)
{
    KelArray<KelClassEl> list;
    for (long i = 0; i < classes.length(); ++i)
        if (KelClassEl* cls = classes[i])
            list.add(cls);
    // The list shown, to which surviving subclasses add what they lose; a
    // class that goes collects into its own list only while it is examined.
    KelRef<KelObjectDataArray> shown = fCurrentDeadList;
    for (long i = 0; i < list.length(); ++i) {
        KelRef<KelClassEl> cls = list[i];
        if (onPath(gExamining, cls))
            continue;
        KelClassEl* examinedParent = newParent;
        if (includeSubClasses) {
            appendOnce(*getDeadDependencies(), cls);
            cls->fIncludeSubClasses = true;
            fCurrentDeadList = cls->getDeadDependencies();
        } else {
            KelRef<KelClassEl> above = cls->getSuperClassEl();
            if (above && static_cast<KelClassEl*>(above->getSuperClassEl()) == parent)
                fSuperClassChanging = cls->elementName();
            cls->fIncludeSubClasses = false;
            examinedParent = fCurrentParent;
        }
        cls->computeDeadList(parent, examinedParent);
        if (includeSubClasses) {
            fCurrentDeadList = shown;
            continue;
        }
        if (KelObjectDataArray* target = fCurrentDeadList) {
            KelArray<KelProjectElement> lost = copyOf(*cls->getDeadDependencies());
            for (long k = 0; k < lost.length(); ++k)
                appendOnce(*target, lost[k]);
        }
    }
}

// ==== applying it

void KelClassEl::changeDependencies(KelProjectElement* newParentElement, bool deleting)
{
    KelRef<KelClassEl> keep = this;
    KelClassEl* newParent = asClass(newParentElement);
    KelArray<KelProjectElement> work = copyOf(*getDeadDependencies());
    if (!fIncludeSubClasses) {
        for (long i = 0; i < fSubclasses.length(); ++i)
            if (KelClassEl* sub = fSubclasses[i]; sub && getElementIndex(work, sub) < 0)
                work.add(sub);
    }
    for (long i = work.length() - 1; i >= 0; --i) {
        KelRef<KelProjectElement> element = work[i];
        KelClassEl* cls = asClass(element);
        if (!cls || (deleting && cls->fIncludeSubClasses))
            element->deleteDependency(this);
        else
            moveClassDependency(cls, newParent);
    }
    if (deleting)
        computeDependencies(true);
    else
        updateTypeDependency(fSuperClass, true);
}

void KelClassEl::moveClassDependency(KelClassEl* subclass, KelClassEl* newParent)
{
    if (!subclass)
        return;
    KelRef<KelClassEl> keep = subclass;
    KelRef<KelClassEl> target = newParent;
    if (!fIncludeSubClasses)
        target = getSuperClassEl();
    subclass->deleteInvalidDependencies(this, target);
    if (fIncludeSubClasses)
        return;
    const KelAtom targetName = target ? target->elementName() : KelAtom("KelObject");
    subclass->updateTypeDependency(elementName(), true);
    // The name alone: the subclass is placed in the tree below.
    subclass->fSuperClass = targetName;
    subclass->updateTypeDependency(targetName, false);
    subclass->isDirty(true);
    if (KelClassEl* owner = projectClass(targetName); owner && owner != this)
        owner->addElement(owner->fSubclasses, subclass, -1);
    else
        KelProjectData::addRootClassEl(subclass);
    removeElement(fSubclasses, subclass, true);
}

void KelClassEl::deleteInvalidDependencies(KelClassEl* parent, KelClassEl* newParent)
{
    KelRef<KelClassEl> keep = this;
    KelArray<KelProjectElement> work = copyOf(*getDeadDependencies());
    for (long i = work.length() - 1; i >= 0; --i) {
        KelRef<KelProjectElement> element = work[i];
        if (KelClassEl* cls = asClass(element))
            cls->deleteInvalidDependencies(parent, newParent);
        else
            element->deleteDependency(this);
    }
}

bool KelClassEl::changeElement(KelProjectElement* member)
{
    if (!member)
        return false;
    KelRef<KelProjectElement> keep(member);
    KelRef<KelClassEl> superClass = getSuperClassEl();
    member->computeDeadList(nullptr, nullptr);
    if (!member->resolveDependencies(superClass, nullptr, false))
        return false;
    member->changeDependencies(superClass, false);
    return true;
}
