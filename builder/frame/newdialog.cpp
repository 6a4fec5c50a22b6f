// The File/New dialog's pages and tab selection, and the menu-bar manager.
#include "frame/newdialog.hpp"

#include "glue/builderregister.hpp"

#include <probeobj.hpp>

// Instantiates the three arrays in full, so the code of all their member functions is in this
// file's object.
template class KelArray<KelTabItem>;
template class KelArray<KelListObject>;
template class KelArray<KelMenubar>;

namespace {

const KelAtom kConnections("Connections");

} // namespace

// ==== the list object

KelListObject::KelListObject(const KelListObject& other)
    : KelProjectElement(other), fName(other.fName), fItemList(other.fItemList)
{
}

KelListObject::~KelListObject() = default;

// Copies the base, the name and the items. Assigning an object to itself returns at once, before
// any list is replaced by itself.
KelListObject& KelListObject::operator=(const KelListObject& other)
{
    if (this == &other)
        return *this;
    KelProjectElement::operator=(other);
    // Holds the two field changes together, so that watchers do not have to react to a new name
    // over the old items.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    fName = other.fName;
    fItemList = other.fItemList;
    return *this;
}

// ==== the New dialog

KelNewDialog::KelNewDialog()
{
    connect(kConnections);
}

// Copies the pages and the current page, but makes a connection of its own under the same name
// instead of sharing the other dialog's. The current page is a reference, so both dialogs point at
// the same page object after the copy.
KelNewDialog::KelNewDialog(const KelNewDialog& other)
    : KelLayoutTool(other), fTabList(other.fTabList), fCurrentTab(other.fCurrentTab)
{
    connect(kConnections);
}

KelNewDialog::~KelNewDialog()
{
    // Undoes the connection that either constructor made, while the members it may reach still
    // exist.
    disconnect(true, true);
}

// The connection is left alone: this dialog keeps the one from its own constructor and takes over
// only the pages and the current page.
KelNewDialog& KelNewDialog::operator=(const KelNewDialog& other)
{
    if (this == &other)
        return *this;
    KelLayoutTool::operator=(other);
    fTabList = other.fTabList;
    fCurrentTab = other.fCurrentTab;
    return *this;
}

// Makes the page at the index current, and newDialogTool later reads the choice from that page. A
// negative index leaves no current page, so an OK then opens nothing. An index past the end is
// ignored and the current page stays.
void KelNewDialog::tabSelected(long index)
{
    if (index < 0) {
        fCurrentTab = nullptr;
        return;
    }
    if (index >= fTabList.length())
        return;
    fCurrentTab = fTabList[index];
    KelArray<KelTabItem>& items = fCurrentTab->fItemList;
    // Selects the first item only when the page has no selection yet. A user who picks item 3,
    // looks at another page and comes back still finds item 3 selected. An empty page is left
    // without a selection.
    if (items.length() > 0 && static_cast<long>(items.fSelectedAt) < 0)
        items.singleSelectAt(0);
}

void KelNewDialog::itemSuperSelect(long) { }

// ==== the menu bars

KelMenubar::KelMenubar(const KelMenubar& other) : KelObject(other), fName(other.fName), fTools(other.fTools) { }

KelMenubar::~KelMenubar() = default;

// fTools is assigned as a whole list, so the tools held before are replaced and not added to.
KelMenubar& KelMenubar::operator=(const KelMenubar& other)
{
    if (this == &other)
        return *this;
    KelObject::operator=(other);
    fName = other.fName;
    fTools = other.fTools;
    return *this;
}

// Starts with an empty menu bar as the current one, so fCurrentMenubar is not null in a new
// manager. That bar is not entered in fMenubars, which starts empty; a current bar need not be
// found in the list.
KelMenuMgr::KelMenuMgr() : fCurrentMenubar(new KelMenubar) { }

KelMenuMgr::KelMenuMgr(const KelMenuMgr& other)
    : KelObject(other), fMenubars(other.fMenubars), fCurrentMenubar(other.fCurrentMenubar)
{
}

KelMenuMgr::~KelMenuMgr() = default;

// The current bar is a reference, so after the assignment both managers have the same bar object
// as current, and the one held before is let go.
KelMenuMgr& KelMenuMgr::operator=(const KelMenuMgr& other)
{
    if (this == &other)
        return *this;
    KelObject::operator=(other);
    fMenubars = other.fMenubars;
    fCurrentMenubar = other.fCurrentMenubar;
    return *this;
}

void KelMenuMgr::addMenu() { }

void KelMenuMgr::removeMenu() { }

// ==== glue

KEL_FNOFT_H(KelListObject)
KEL_FNOFT_T(KelListObject)
KEL_FNOFT_ET(KelListObject)
KEL_FNOPT_H(KelListObject, KelProjectElement, 0)
KEL_FNOPT_T(KelListObject)
KEL_FIOFT_H(KelListObject)
KEL_FIOFT_V(KelListObject, KelString, 0)
KEL_FIOFT_V(KelListObject, KelArray<KelTabItem>, 1)
KEL_FIOFT_T(KelListObject)
KEL_FIOFT_E(KelListObject, fName)
KEL_FIOFT_E(KelListObject, fItemList)
KEL_FIOFT_ET(KelListObject)
KEL_FIOPT_H(KelListObject, KelProjectElement, 2)
KEL_FIOPT_E(KelListObject, 0, 0)
KEL_FIOPT_E(KelListObject, 1, 0)
KEL_FIOPT_T(KelListObject)
KEL_CTC(KelListObject, 0, KEL_BUILDER)
KEL_CREATE(KelListObject)
KEL_GET_MO(KelListObject)
KEL_BUILDER_FORCE_INSTANTIATE(KelListObject)

KEL_FNOFT_H(KelNewDialog)
KEL_FNOFT_V(KelNewDialog, void, (long), 0)
KEL_FNOFT_V(KelNewDialog, void, (long), 1)
KEL_FNOFT_T(KelNewDialog)
KEL_FNOFT_E(KelNewDialog, tabSelected, kelAdapter)
KEL_FNOFT_E(KelNewDialog, itemSuperSelect, kelAdapter)
KEL_FNOFT_ET(KelNewDialog)
KEL_FNOPT_H(KelNewDialog, KelLayoutTool, 2)
KEL_FNOPT_E(KelNewDialog, 0)
KEL_FNOPT_E(KelNewDialog, 1)
KEL_FNOPT_T(KelNewDialog)
KEL_FIOFT_H(KelNewDialog)
KEL_FIOFT_V(KelNewDialog, KelArray<KelListObject>, 0)
KEL_FIOFT_V(KelNewDialog, KelRef<KelListObject>, 1)
KEL_FIOFT_T(KelNewDialog)
KEL_FIOFT_E(KelNewDialog, fTabList)
KEL_FIOFT_E(KelNewDialog, fCurrentTab)
KEL_FIOFT_ET(KelNewDialog)
KEL_FIOPT_H(KelNewDialog, KelLayoutTool, 2)
KEL_FIOPT_E(KelNewDialog, 0, 0)
KEL_FIOPT_E(KelNewDialog, 1, 0)
KEL_FIOPT_T(KelNewDialog)
KEL_CTC(KelNewDialog, 0, KEL_BUILDER)
KEL_CREATE(KelNewDialog)
KEL_GET_MO(KelNewDialog)
KEL_BUILDER_FORCE_INSTANTIATE(KelNewDialog)

KEL_FNOFT_H(KelMenubar)
KEL_FNOFT_T(KelMenubar)
KEL_FNOFT_ET(KelMenubar)
KEL_FNOPT_H(KelMenubar, KelObject, 0)
KEL_FNOPT_T(KelMenubar)
KEL_FIOFT_H(KelMenubar)
KEL_FIOFT_V(KelMenubar, KelString, 0)
KEL_FIOFT_V(KelMenubar, KelArray<KelTool>, 1)
KEL_FIOFT_T(KelMenubar)
KEL_FIOFT_E(KelMenubar, fName)
KEL_FIOFT_E(KelMenubar, fTools)
KEL_FIOFT_ET(KelMenubar)
KEL_FIOPT_H(KelMenubar, KelObject, 2)
KEL_FIOPT_E(KelMenubar, 0, 0)
KEL_FIOPT_E(KelMenubar, 1, 0)
KEL_FIOPT_T(KelMenubar)
KEL_CTC(KelMenubar, 0, KEL_BUILDER)
KEL_CREATE(KelMenubar)
KEL_GET_MO(KelMenubar)
KEL_BUILDER_FORCE_INSTANTIATE(KelMenubar)

KEL_FNOFT_H(KelMenuMgr)
KEL_FNOFT_V(KelMenuMgr, void, (), 0)
KEL_FNOFT_V(KelMenuMgr, void, (), 1)
KEL_FNOFT_T(KelMenuMgr)
KEL_FNOFT_E(KelMenuMgr, addMenu, kelAdapter)
KEL_FNOFT_E(KelMenuMgr, removeMenu, kelAdapter)
KEL_FNOFT_ET(KelMenuMgr)
KEL_FNOPT_H(KelMenuMgr, KelObject, 2)
KEL_FNOPT_E(KelMenuMgr, 0)
KEL_FNOPT_E(KelMenuMgr, 1)
KEL_FNOPT_T(KelMenuMgr)
KEL_FIOFT_H(KelMenuMgr)
KEL_FIOFT_V(KelMenuMgr, KelArray<KelMenubar>, 0)
KEL_FIOFT_V(KelMenuMgr, KelRef<KelMenubar>, 1)
KEL_FIOFT_T(KelMenuMgr)
KEL_FIOFT_E(KelMenuMgr, fMenubars)
KEL_FIOFT_E(KelMenuMgr, fCurrentMenubar)
KEL_FIOFT_ET(KelMenuMgr)
KEL_FIOPT_H(KelMenuMgr, KelObject, 2)
KEL_FIOPT_E(KelMenuMgr, 0, 0)
KEL_FIOPT_E(KelMenuMgr, 1, 0)
KEL_FIOPT_T(KelMenuMgr)
KEL_CTC(KelMenuMgr, 0, KEL_BUILDER)
KEL_CREATE(KelMenuMgr)
KEL_GET_MO(KelMenuMgr)
KEL_BUILDER_FORCE_INSTANTIATE(KelMenuMgr)
