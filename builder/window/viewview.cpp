/*
 * Gathers the connections of the project's classes by element name. A name that occurs once stands
 * for the connection itself; a name shared by several connections stands for a
 * KelVirtualConnectionEl holding one KelTypeConnectionEl per connection. The map from name to
 * entry is fViews: projectViewSelected() fills it through list() and then copies the entries into
 * fAlphabeticalView, while viewEntry() looks names up in it. removeProjectElement() has to keep
 * both containers in step, and closeProject() empties them.
 */
#include "window/viewview.hpp"

#include "classes/classel.hpp"
#include "connections/conectel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <ddrop.hpp>

#include <algorithm>

namespace {

constexpr int kViewImage = 8;

// Array elements arrive as KelData, so the value is first read as a KelProbeObject pointer and
// then narrowed. The result is null for an element of another type, and callers must test it.
template <class T>
T* elementOf(KelData& value)
{
    return dynamic_cast<T*>(static_cast<KelProbeObject*>(value));
}

} // namespace

// ==== one class's connection

KelTypeConnectionEl::KelTypeConnectionEl(const KelRef<KelConnectionEl>& connection) : fConnection(connection)
{
    // Entries of one group all share the connection's element name, so fName takes the owning
    // class's name to tell them apart. Without a connection or a parent, fName is left as the base
    // constructed it.
    if (KelConnectionEl* own = fConnection) {
        elementName(own->elementName());
        if (KelClassEl* owner = own->parent())
            fName = owner->fName;
    }
    fType = kViewImage;
}

KelTypeConnectionEl::~KelTypeConnectionEl() = default;

KelTypeConnectionEl& KelTypeConnectionEl::operator=(const KelTypeConnectionEl& other)
{
    if (this != &other)
        KelProjectElement::operator=(other);
    return *this;
}

// The entry stands in for its connection: a property sheet opened on it shows the connection's own
// table, and setProperty() writes to the same place. The element's own table is used only when
// there is no connection.
KelTable& KelTypeConnectionEl::getProperties(bool forBuilder)
{
    if (KelConnectionEl* own = fConnection)
        return own->getProperties(forBuilder);
    return KelProjectElement::getProperties(forBuilder);
}

bool KelTypeConnectionEl::setProperty(const KelAtom& key, KelData& value)
{
    // Without a connection the key is refused with false, not stored on the entry itself.
    KelConnectionEl* own = fConnection;
    return own && own->setProperty(key, value);
}

// ==== the group

KelVirtualConnectionEl::KelVirtualConnectionEl(const KelAtom& name)
{
    elementName(name);
    // The nil atom gives an empty display name, while the element name stays nil so that lookups
    // by name still match.
    fName = KelString(name == KEL_NIL_ATOM ? "" : name.str());
    fType = kViewImage;
}

KelVirtualConnectionEl::~KelVirtualConnectionEl() = default;

KelVirtualConnectionEl& KelVirtualConnectionEl::operator=(const KelVirtualConnectionEl& other)
{
    if (this != &other)
        KelProjectElement::operator=(other);
    return *this;
}

// Finds the entry by the identity of the connection, not by name, since all entries of the group
// have the same name. Stops at the first match; an unknown connection changes nothing.
void KelVirtualConnectionEl::removeConnectionElement(KelConnectionEl* connection)
{
    for (long i = 0; i < fTypeConnections.length(); ++i) {
        auto* entry = elementOf<KelTypeConnectionEl>(fTypeConnections.elementAt(i));
        if (entry && static_cast<KelConnectionEl*>(entry->fConnection) == connection) {
            // Keeps the entry alive while removeElement() takes it out of the array that was
            // holding it.
            KelRef<KelTypeConnectionEl> hold(entry);
            removeElement(fTypeConnections, entry, true);
            return;
        }
    }
}

// ==== the tab

KelViewsView::KelViewsView()
{
    elementName(KelAtom("ViewsView"));
    fName = KelString("Views");
    fType = kViewImage;
}

// Only the base part is copied; fViews and the three lists start empty.
KelViewsView::KelViewsView(const KelViewsView& other) : KelProjectView(other) { }

KelViewsView::~KelViewsView() = default;

KelViewsView& KelViewsView::operator=(const KelViewsView& other)
{
    if (this != &other)
        KelProjectView::operator=(other);
    return *this;
}

bool KelViewsView::isDragSource(KelDragDropData& data)
{
    // Both views must be the same and not null, so a drag can't leave the tab.
    return data.fSourceView && data.fSourceView == data.fDestinationView;
}

bool KelViewsView::mightAcceptDrop(KelDragDropData&)
{
    return false;
}

bool KelViewsView::acceptDrop(KelDragDropData&)
{
    return false;
}

void KelViewsView::openProject()
{
    KelProjectView::openProject();
    fRoot = this;
}

void KelViewsView::closeProject()
{
    KelProjectView::closeProject();
    fViews.clear();
    fAlphabeticalView.removeAll(false);
    fHierarchicalView.removeAll(false);
    fCustomView.removeAll(false);
}

// Linear search by element name. The pointer leads into fViews itself, so don't keep it across an
// insertion or removal there.
KelViewsView::Entry* KelViewsView::find(const KelAtom& name)
{
    auto found = std::find_if(fViews.begin(), fViews.end(), [&](const Entry& entry) { return entry.first == name; });
    return found == fViews.end() ? nullptr : &*found;
}

KelProjectElement* KelViewsView::viewEntry(const KelAtom& name)
{
    Entry* entry = find(name);
    return entry ? static_cast<KelProjectElement*>(entry->second) : nullptr;
}

// Files one connection under its name. With three connections named X, the first is stored
// directly, the second replaces it by a group of two entries, and the third is appended to that
// group.
void KelViewsView::list(KelConnectionEl* connection)
{
    const KelAtom name = connection->elementName();
    Entry* entry = find(name);
    if (!entry) {
        fViews.emplace_back(name, KelRef<KelProjectElement>(connection));
        return;
    }
    if (auto* group = dynamic_cast<KelVirtualConnectionEl*>(static_cast<KelProjectElement*>(entry->second))) {
        group->fTypeConnections.add(new KelTypeConnectionEl(KelRef<KelConnectionEl>(connection)));
        return;
    }
    KelRef<KelVirtualConnectionEl> group = new KelVirtualConnectionEl(name);
    // The connection listed first is wrapped before entry->second is overwritten, so the group
    // already refers to it when the map lets go of it.
    auto* first = dynamic_cast<KelConnectionEl*>(static_cast<KelProjectElement*>(entry->second));
    if (first)
        group->fTypeConnections.add(new KelTypeConnectionEl(KelRef<KelConnectionEl>(first)));
    group->fTypeConnections.add(new KelTypeConnectionEl(KelRef<KelConnectionEl>(connection)));
    entry->second = static_cast<KelVirtualConnectionEl*>(group);
}

void KelViewsView::projectViewSelected()
{
    // Asked before the base marks the tab as selected: the list is made
    // the first time only.
    const bool first = !hasBeenSelected();
    KelProjectView::projectViewSelected();
    if (!first)
        return;
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes()) {
        for (long i = 0; i < types->length(); ++i) {
            auto* cls = dynamic_cast<KelClassEl*>(KelProjectElement::elementAt(*types, i));
            // Enumerations and other kinds in the type list are skipped, as are elements that are
            // not classes.
            if (!cls || cls->getKind() != kelClassKind)
                continue;
            for (long j = 0; j < cls->fConnections.length(); ++j) {
                if (auto* connection = dynamic_cast<KelConnectionEl*>(KelProjectElement::elementAt(cls->fConnections, j)))
                    list(connection);
            }
        }
    }
    // Copied only after every class has been walked: until then list() may still replace a single
    // connection by a group, and the view would keep the outdated entry.
    for (Entry& entry : fViews)
        fAlphabeticalView.add(static_cast<KelProjectElement*>(entry.second));
    fRoot = this;
}

void KelViewsView::removeProjectElement(KelProjectElement* element)
{
    if (!element)
        return;
    // Holds the element through the removals below, which may drop the other references to it
    // while its name and type are still needed.
    KelRef<KelProjectElement> hold(element);
    // A connection that sits inside a group is not in this list itself, so membership is checked
    // before removing.
    if (KelProjectElement::getElementIndex(fAlphabeticalView, element) >= 0)
        removeElement(fAlphabeticalView, element, true);
    const KelAtom name = element->elementName();
    auto at = std::find_if(fViews.begin(), fViews.end(), [&](const Entry& entry) { return entry.first == name; });
    if (at == fViews.end())
        return;
    auto* group = dynamic_cast<KelVirtualConnectionEl*>(static_cast<KelProjectElement*>(at->second));
    // A name without a group has just this one entry, so the whole name goes.
    if (!group) {
        fViews.erase(at);
        return;
    }
    if (auto* connection = dynamic_cast<KelConnectionEl*>(element))
        group->removeConnectionElement(connection);
    // Reverses the grouping in list(): if a group held the connections of classes A and B and A's
    // is removed, one entry is left, and the name in fViews leads straight to B's connection
    // again.
    if (group->fTypeConnections.length() == 1) {
        auto* remaining = elementOf<KelTypeConnectionEl>(group->fTypeConnections.elementAt(0));
        if (remaining && remaining->fConnection)
            at->second = static_cast<KelConnectionEl*>(remaining->fConnection);
    }
}

// ==== glue

KEL_FNOFT_H(KelTypeConnectionEl)
KEL_FNOFT_T(KelTypeConnectionEl)
KEL_FNOFT_ET(KelTypeConnectionEl)
KEL_FNOPT_H(KelTypeConnectionEl, KelProjectElement, 0)
KEL_FNOPT_T(KelTypeConnectionEl)
KEL_FIOFT_H(KelTypeConnectionEl)
KEL_FIOFT_V(KelTypeConnectionEl, KelRef<KelConnectionEl>, 0)
KEL_FIOFT_T(KelTypeConnectionEl)
KEL_FIOFT_E(KelTypeConnectionEl, fConnection)
KEL_FIOFT_ET(KelTypeConnectionEl)
KEL_FIOPT_H(KelTypeConnectionEl, KelProjectElement, 1)
KEL_FIOPT_E(KelTypeConnectionEl, 0, 0)
KEL_FIOPT_T(KelTypeConnectionEl)
KEL_CTC(KelTypeConnectionEl, 0, KEL_BUILDER)
KEL_CREATE(KelTypeConnectionEl)
KEL_GET_MO(KelTypeConnectionEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeConnectionEl)

KEL_FNOFT_H(KelVirtualConnectionEl)
KEL_FNOFT_T(KelVirtualConnectionEl)
KEL_FNOFT_ET(KelVirtualConnectionEl)
KEL_FNOPT_H(KelVirtualConnectionEl, KelProjectElement, 0)
KEL_FNOPT_T(KelVirtualConnectionEl)
KEL_FIOFT_H(KelVirtualConnectionEl)
KEL_FIOFT_V(KelVirtualConnectionEl, KelArray<KelTypeConnectionEl>, 0)
KEL_FIOFT_T(KelVirtualConnectionEl)
KEL_FIOFT_E(KelVirtualConnectionEl, fTypeConnections)
KEL_FIOFT_ET(KelVirtualConnectionEl)
KEL_FIOPT_H(KelVirtualConnectionEl, KelProjectElement, 1)
KEL_FIOPT_E(KelVirtualConnectionEl, 0, 0)
KEL_FIOPT_T(KelVirtualConnectionEl)
KEL_CTC(KelVirtualConnectionEl, 0, KEL_BUILDER)
KEL_CREATE(KelVirtualConnectionEl)
KEL_GET_MO(KelVirtualConnectionEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelVirtualConnectionEl)

KEL_FNOFT_H(KelViewsView)
KEL_FNOFT_T(KelViewsView)
KEL_FNOFT_ET(KelViewsView)
KEL_FNOPT_H(KelViewsView, KelProjectView, 0)
KEL_FNOPT_T(KelViewsView)
KEL_FIOFT_H(KelViewsView)
KEL_FIOFT_V(KelViewsView, KelArray<KelProjectElement>, 0)
KEL_FIOFT_V(KelViewsView, KelArray<KelProjectElement>, 1)
KEL_FIOFT_V(KelViewsView, KelArray<KelProjectElement>, 2)
KEL_FIOFT_T(KelViewsView)
KEL_FIOFT_E(KelViewsView, fAlphabeticalView)
KEL_FIOFT_E(KelViewsView, fHierarchicalView)
KEL_FIOFT_E(KelViewsView, fCustomView)
KEL_FIOFT_ET(KelViewsView)
KEL_FIOPT_H(KelViewsView, KelProjectView, 3)
KEL_FIOPT_E(KelViewsView, 0, 0)
KEL_FIOPT_E(KelViewsView, 1, 0)
KEL_FIOPT_E(KelViewsView, 2, 0)
KEL_FIOPT_T(KelViewsView)
KEL_CTC(KelViewsView, 0, KEL_BUILDER)
KEL_CREATE(KelViewsView)
KEL_GET_MO(KelViewsView)
KEL_BUILDER_FORCE_INSTANTIATE(KelViewsView)
