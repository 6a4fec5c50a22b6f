// The project info adapter's generic algorithms over the elements its
// iterator visits, and the base iterator, which visits none.
#include "project/projectadp.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

// ==== the iterator

KelProjInfoIterator::~KelProjInfoIterator() = default;

// Done from the start, so a loop of the form reset, isDone, next runs its body zero times. An
// adapter that keeps this iterator saves no elements and its property list comes out empty.
bool KelProjInfoIterator::isDone()
{
    return true;
}

long KelProjInfoIterator::countItems()
{
    return 0;
}

KelProjectElement* KelProjInfoIterator::getCurrentElement()
{
    // Callers must test for null before use, as the call... methods of the adapter do.
    return nullptr;
}

// ==== the adapter

KelProjectInfoAdp::~KelProjectInfoAdp()
{
    disconnect(true, true);
}

KelProjectInfoAdp& KelProjectInfoAdp::operator=(const KelProjectInfoAdp& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelAdapter::operator=(other);
    return *this;
}

bool KelProjectInfoAdp::setProperty(const KelAtom&, KelData&)
{
    return false;
}

bool KelProjectInfoAdp::propertyChanged(KelTypedSeq&, KelData&, const KelAtom&, KelData&)
{
    return false;
}

void KelProjectInfoAdp::getMetaProperties(KelTable& out)
{
    KelProjInfoIterator& iterator = getProjInfoIterator();
    for (iterator.reset(); !iterator.isDone(); iterator.next())
        callGetMetaProperties(iterator, out);
}

void KelProjectInfoAdp::saveProject(KelFilePath directory)
{
    KelProjInfoIterator& iterator = getProjInfoIterator();
    for (iterator.reset(); !iterator.isDone(); iterator.next())
        callSaveProject(iterator, KelFilePath(directory));
}

void KelProjectInfoAdp::computeDependencies(bool flag)
{
    // Handles the adapter's own part only. Unlike isReadOnly(bool), it does not walk the
    // iterator's elements.
    KelProjectElement::computeDependencies(flag);
}

void KelProjectInfoAdp::isReadOnly(bool readOnly)
{
    // The adapter takes the flag first, then hands it to each element visited. The query without
    // an argument answers for the adapter alone and does not ask the elements.
    KelProjectElement::isReadOnly(readOnly);
    KelProjInfoIterator& iterator = getProjInfoIterator();
    for (iterator.reset(); !iterator.isDone(); iterator.next()) {
        if (KelProjectElement* element = iterator.getCurrentElement())
            element->isReadOnly(readOnly);
    }
}

bool KelProjectInfoAdp::isReadOnly()
{
    return KelProjectElement::isReadOnly();
}

void KelProjectInfoAdp::openProject(KelTable&) { }

void KelProjectInfoAdp::projectOpened() { }

void KelProjectInfoAdp::closeProject() { }

void KelProjectInfoAdp::getProperties(KelTable& projectTable, bool forDisplay, bool multiUser)
{
    if (forDisplay)
        return;
    KelTable* section = nullptr;
    // Both the argument and the open project must say multi-user. Then the elements write their
    // meta properties straight into one section table; otherwise the section holds a full table
    // per element, keyed by element name.
    if (multiUser && canDoSaveProject()) {
        section = new KelTable(4);
        getMetaProperties(*section);
    } else {
        // The section is deleted below when it is empty, so an override of getPropertyList must
        // return a table made with new that nothing else owns.
        section = &getPropertyList(false);
    }
    // An empty section leaves no key in the project table: with the base iterator the list has
    // length 0, is freed here, and projectTable stays untouched.
    if (section->getLength() == 0) {
        delete section;
        return;
    }
    projectTable.set(getPropertyListName(), KelData(section));
}

KelTable& KelProjectInfoAdp::getPropertyList(bool forDisplay)
{
    auto* table = new KelTable(4);
    KelProjInfoIterator& iterator = getProjInfoIterator();
    for (iterator.reset(); !iterator.isDone(); iterator.next()) {
        KelTable& element = callGetProperties(iterator, forDisplay);
        table->set(callGetElementName(iterator), KelData(&element));
    }
    return *table;
}

KelAtom KelProjectInfoAdp::getPropertyListName()
{
    return KelAtom(fName);
}

KelTable& KelProjectInfoAdp::callGetProperties(KelProjInfoIterator& iterator, bool forDisplay)
{
    KelProjectElement* element = iterator.getCurrentElement();
    // The result is a reference, so a missing element still needs a table: a new empty one, which
    // getPropertyList stores like any other.
    return element ? element->getProperties(forDisplay) : *new KelTable(4);
}

void KelProjectInfoAdp::callGetMetaProperties(KelProjInfoIterator& iterator, KelTable& table)
{
    if (KelProjectElement* element = iterator.getCurrentElement())
        element->getMetaProperties(table);
}

KelAtom KelProjectInfoAdp::callGetElementName(KelProjInfoIterator& iterator)
{
    KelProjectElement* element = iterator.getCurrentElement();
    return element ? element->elementName() : KelAtom();
}

KelProjInfoIterator& KelProjectInfoAdp::getProjInfoIterator()
{
    // One object serves every adapter that does not override this. Walks begin with reset(), so
    // reuse between walks works, but code called during a walk must not start another on the same
    // iterator, or the outer one loses its place.
    static KelProjInfoIterator shared;
    return shared;
}

bool KelProjectInfoAdp::canDoSaveProject()
{
    // With no project the answer is false, and getProperties falls back to the full list.
    KelProject* project = KelProjectData::getProject();
    return project && project->isMultiUser();
}

void KelProjectInfoAdp::callSaveProject(KelProjInfoIterator& iterator, KelFilePath path)
{
    if (KelProjectElement* element = iterator.getCurrentElement())
        element->saveProject(path);
}

bool KelProjectInfoAdp::monitorChanges()
{
    return false;
}

KelFilePath& KelProjectInfoAdp::getMonitoredDirectory(KelFilePath& path, unsigned long&, bool&)
{
    // The path comes back both through the parameter and as the result; the other two arguments
    // keep the values the caller gave them.
    path = KelProjectData::getProjectPath();
    return path;
}

void KelProjectInfoAdp::changeNotification(const KelFilePath&, unsigned long) { }

KEL_GLUE_WITHOUT_MEMBERS(KelProjectInfoAdp, KelAdapter, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjectInfoAdp)
