/*
 * Ties each project style element to a runtime style and keeps the parent names, the sub-style
 * lists and the runtime in step. Parents are held by name and looked up in the project's style
 * list, so a rename, move or delete must update the names as well as the tree. Property edits and
 * drops reach changeParent, which refuses cycles, then unlinks, renames the parent and links
 * again, in that order. An element takes out of the runtime only a style it made itself. Edits
 * mark the file as changed, and property edits also redraw the open design windows.
 */
#include "window/styleel.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "window/stylevw.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <message.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <table.hpp>
#include <viewobj.hpp>

#include <platform/user.hpp>

#include <algorithm>
#include <vector>

namespace {

// As a parent name, "System" stands for the top of the tree: the walks up through parent names
// stop there, and link() looks for no parent element.
const KelAtom kSystem { "System" };
const KelAtom kSameAsParent { "Same As Parent" };
const KelAtom kPrototype { "Style" };
const KelAtom kParent { "Parent" };
const KelAtom kName { "Name" };
constexpr int kStyleImage = 10;

// Null when there is no styles view or it is of another class; callers then work on the project
// list alone or give up.
KelStylesView* stylesTab()
{
    return dynamic_cast<KelStylesView*>(KelProjectData::getStylesView());
}

KelObjectDataArray* projectStyles()
{
    return KelProjectData::getProjectStyles();
}

// Null also when the entry at the index is not a style, so loops over mixed lists test each
// result.
KelStyleEl* styleAt(KelObjectDataArray& list, long index)
{
    return dynamic_cast<KelStyleEl*>(KelProjectElement::elementAt(list, index));
}

void markFileChanged()
{
    KelFramework::fFileNeedsSaving = true;
}

using kelstyledrag::firstItem;
using kelstyledrag::fromListBox;
using kelstyledrag::itemElement;
using kelstyledrag::namedElement;

// The palette element a drag from the element list carries; null for any
// other drag.
KelProjectElement* paletteElement(KelDragDropData& data)
{
    // A palette drag is identified by its row number, not by an object. The number is used as an
    // index into the element factory, so it is checked against both ends first.
    if (!fromListBox(data))
        return nullptr;
    KelObjectDataArray* factory = KelProject::fFactoryLists.fProjElFactory;
    if (!factory || data.fSourceItem < 0 || data.fSourceItem >= factory->length())
        return nullptr;
    return KelProjectElement::elementAt(*factory, data.fSourceItem);
}

// What the first dragged item stands for: the palette's element, or the
// element of the dragged row.
KelProjectElement* draggedElement(KelDragDropData& data)
{
    // The palette is asked first because its drags are known by their source row; the dragged
    // items are only read when that gives nothing.
    if (KelProjectElement* palette = paletteElement(data))
        return palette;
    KelDragDropList::Data* item = firstItem(data);
    return item ? itemElement(*item) : nullptr;
}

bool factoryIsCurrent()
{
    KelObjectDataArray* factory = KelProject::fFactoryLists.fProjElFactory;
    // The first test matters when both pointers are null: two missing factories must not count as
    // the same one.
    return factory && factory == KelProjectData::getCurrentFactory();
}

bool showsHierarchy()
{
    KelStylesView* tab = stylesTab();
    return tab && tab->showsHierarchy();
}

// Takes an atom as it is and turns other values into one through their text. Empty text gives the
// empty atom, which setProperty refuses as a name.
KelAtom atomOf(KelData& value)
{
    if (value.getType() == kelAtomType) {
        KelAtom atom;
        value.getAtom(atom);
        return atom;
    }
    const KelString text(value);
    const char* chars = text;
    return chars && *chars ? KelAtom(chars) : KelAtom();
}

// Every open design window draws again with the styles it names.
void reapplyDesignWindows()
{
    KelFramework* frame = KelFramework::fMainFrame;
    if (!frame)
        return;
    // The builder frame publishes its open views as a field.
    KelData listed = frame->getFieldByName(KelAtom("fChildViewList"));
    // The type is checked before the value is cast to an object pointer; a field of another type
    // ends the redraw without touching any window.
    auto* list = listed.getType() == kelObjectType
                     ? dynamic_cast<KelObjectDataArray*>(static_cast<KelProbeObject*>(listed))
                     : nullptr;
    if (!list)
        return;
    for (long i = 0; i < list->length(); ++i) {
        auto* viewObject = dynamic_cast<KelViewObj*>(static_cast<KelProbeObject*>(list->getElementPtr(i)));
        KelShell* shell = viewObject ? viewObject->getShell() : nullptr;
        // Setting the name the shell already has is deliberate: it makes the shell take up the
        // edited style again.
        if (shell)
            shell->setStyle(KelAtom(shell->getStyleName()));
    }
}

} // namespace

// ==== the drags

KelProjectElement* kelstyledrag::namedElement(KelObject* named)
{
    return named ? KelProjElSelectMgr::fNodeElementFunc(named) : nullptr;
}

KelDragDropList::Data* kelstyledrag::firstItem(KelDragDropData& data)
{
    return data.fItems && data.fItems->getLength() > 0 ? &data.fItems->getItem(0) : nullptr;
}

KelProjectElement* kelstyledrag::itemElement(KelDragDropList::Data& item)
{
    // The value is read as an object only after its type is checked. The result then goes through
    // namedElement, so a dragged tree row leads to its element.
    if (item.fValue.getType() != kelObjectType)
        return nullptr;
    return namedElement(dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(item.fValue)));
}

bool kelstyledrag::fromListBox(KelDragDropData& data)
{
    static const KelAtom listBox("KelListbox");
    return data.fSourceView && data.fSourceView->getClassName() == listBox;
}

// ==== construction

KelStyleEl::KelStyleEl() : fSuperStyle(kSystem)
{
    initType();
}

KelStyleEl::KelStyleEl(const KelAtom& name, KelTable& table)
{
    // Without a "Parent" entry the parent name stays empty, which isOrphan does not treat as an
    // orphan.
    if (table.entryExists(kParent))
        fSuperStyle = atomOf(table.get(kParent));
    fName = KelString(name.str());
    // The element name must be set before setupStyle, which looks up the runtime style by it.
    elementName(name);
    initType();
    setupStyle(table);
}

KelStyleEl::KelStyleEl(const KelAtom& name, const KelAtom& parent) : fSuperStyle(parent)
{
    fName = KelString(name == KelAtom() ? "" : name.str());
    elementName(name);
    initType();
    // These two leave here with fStyle null, so getProperties gives an empty table and setProperty
    // refuses any edit.
    if (name == kSameAsParent || name == kPrototype)
        return;
    KelTable table(4);
    if (parent != KelAtom())
        table.set(kParent, KelData(parent));
    setupStyle(table);
}

// fOwnsStyle is not copied and stays false, so destroying a copy never unregisters the style the
// original made.
KelStyleEl::KelStyleEl(const KelStyleEl& other)
    : KelProjectElement(other), fSuperStyle(other.fSuperStyle), fStyle(other.fStyle)
{
    auto& subStyles = const_cast<KelStyleEl&>(other).fSubStyles;
    for (long i = 0; i < subStyles.length(); ++i)
        fSubStyles.add(subStyles[i]);
}

KelStyleEl::~KelStyleEl()
{
    // Does nothing for a shared or library style, or after deleteSelf has already unregistered an
    // owned one.
    unregisterStyle();
}

KelStyleEl& KelStyleEl::operator=(const KelStyleEl& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    // Must come before fStyle is replaced: afterwards the style this element made could no longer
    // be reached to unregister it.
    unregisterStyle();
    KelProjectElement::operator=(other);
    fSubStyles.removeAll(false);
    auto& subStyles = const_cast<KelStyleEl&>(other).fSubStyles;
    for (long i = 0; i < subStyles.length(); ++i)
        fSubStyles.add(subStyles[i]);
    fSuperStyle = other.fSuperStyle;
    fStyle = static_cast<KelStyle*>(other.fStyle);
    // As with the copy constructor, the runtime style is shared and its ownership stays with the
    // other element.
    fOwnsStyle = false;
    return *this;
}

void KelStyleEl::initType()
{
    fType = kStyleImage;
}

// ==== the runtime style

void KelStyleEl::setupStyle(KelTable& table)
{
    const KelAtom name = elementName();
    KelStyle* registered = KelStyle::getStyleByName(name);
    if (!registered) {
        // The style gets its own copy of the table, since the caller's may be a local that ends
        // with the constructor. The counted handle takes the style before updateStyle runs.
        auto* made = new KelStyle(name, new KelTable(table), true);
        fStyle = made;
        made->updateStyle();
        fOwnsStyle = true;
        return;
    }
    fStyle = registered;
    fOwnsStyle = false;
    // A registered style keeps its identity and has only its local table replaced. Without the
    // name test, loading the project would overwrite the attributes of the root style.
    if (name != kSystem && name != kSameAsParent)
        registered->setLocalTable(new KelTable(table), true);
}

void KelStyleEl::unregisterStyle()
{
    if (!fStyle || !fOwnsStyle)
        return;
    fStyle->unregisterStyle();
    // Clearing the flag makes a second call harmless, as when the destructor follows deleteSelf.
    fOwnsStyle = false;
    // The last holder lets it go with this handle.
    fStyle = nullptr;
}

// ==== the tree

KelStyleEl* KelStyleEl::findStyle(const KelAtom& name, KelObjectDataArray* list)
{
    // A null list means the project's list, which may itself be missing. An empty name finds
    // nothing, so walks up the parents end at a style without one.
    if (!list)
        list = projectStyles();
    if (!list || name == KelAtom())
        return nullptr;
    return dynamic_cast<KelStyleEl*>(KelProjectElement::getElement(*list, name));
}

// Walks up the parent names, starting with this style's parent. With A under B and B under
// "System", asking A about B gives false, while asking B about A gives true. This style's own name
// is not compared at the start, so callers rule out a style against itself separately. A parent
// missing from the project ends the walk with true.
bool KelStyleEl::newChildNotParent(const KelAtom& name)
{
    std::vector<KelAtom> met;
    for (KelStyleEl* current = this; current;) {
        const KelAtom parent = current->fSuperStyle;
        if (parent == kSystem)
            return true;
        if (parent == name)
            return false;
        // A loop of parent names in stored data ends the walk.
        if (std::find(met.begin(), met.end(), parent) != met.end())
            return false;
        met.push_back(parent);
        current = findStyle(parent);
    }
    return true;
}

bool KelStyleEl::isOrphan(KelObjectDataArray* list)
{
    if (fSuperStyle == kSystem || fSuperStyle == KelAtom())
        return false;
    KelStyleEl* parent = findStyle(fSuperStyle, list);
    // "Same As Parent" is an element of the list but never holds sub-styles, so a style naming it
    // counts as an orphan even though the look-up succeeds.
    if (!parent || fSuperStyle == kSameAsParent)
        return true;
    // On a loop of parent names: the walk up comes back to this style.
    const KelAtom own = elementName();
    // The styles met are remembered so that a loop this style is not part of also ends the walk.
    // If A and B name each other, both are orphans; a C under A is not, because the walk goes A,
    // B, A and never reaches C.
    std::vector<KelStyleEl*> met { this };
    for (KelStyleEl* current = parent; current; current = findStyle(current->fSuperStyle, list)) {
        if (current == this)
            return true;
        if (std::find(met.begin(), met.end(), current) != met.end() || current->fSuperStyle == kSystem)
            return false;
        met.push_back(current);
        if (current->fSuperStyle == own)
            return true;
    }
    return false;
}

void KelStyleEl::unlink()
{
    // The parent is found through fSuperStyle, so this must run before that name changes. Both
    // places are searched, since an orphan stands at the top level although it names a parent.
    if (KelStyleEl* parent = findStyle(fSuperStyle)) {
        if (KelProjectElement::getElementIndex(parent->fSubStyles, this) >= 0)
            parent->removeElement(parent->fSubStyles, this, true);
    }
    if (KelStylesView* tab = stylesTab()) {
        if (KelProjectElement::getElementIndex(tab->fHierarchicalView, this) >= 0)
            tab->removeElement(tab->fHierarchicalView, this, true);
    }
}

void KelStyleEl::link()
{
    // With a styles tab, the tab does the placing. Without one, the style goes under its parent
    // element directly, and the index test keeps it from being listed twice.
    if (KelStylesView* tab = stylesTab()) {
        tab->addToHierarchy(this);
        return;
    }
    KelStyleEl* parent = fSuperStyle == kSystem || isOrphan() ? nullptr : findStyle(fSuperStyle);
    if (parent && KelProjectElement::getElementIndex(parent->fSubStyles, this) < 0)
        parent->addElement(parent->fSubStyles, this, -1);
}

void KelStyleEl::changeParent(const KelAtom& parent, bool fromPropertySheet)
{
    if (parent == fSuperStyle)
        return;
    // A style never goes under itself or one of its own sub-styles.
    if (parent == elementName())
        return;
    // The candidate is asked whether this style's name lies above it. With B under A, moving A
    // under B is refused, because the walk from B meets A. A parent name without an element
    // passes, and the style then becomes an orphan.
    if (KelStyleEl* candidate = findStyle(parent); candidate && !candidate->newChildNotParent(elementName()))
        return;
    // Taking the element out of the lists could release the last counted reference to it, so it is
    // held until the move is done.
    KelRef<KelStyleEl> hold(this);
    KelProjElSelectMgr::fChangePropertySheet = false;
    unlink();
    // The flag is down during unlink in both cases. It stays down through link only when the
    // change came from the property sheet itself, and is up again when the method ends.
    if (!fromPropertySheet)
        KelProjElSelectMgr::fChangePropertySheet = true;
    // The name changes between unlink and link: unlink needs the old parent, link the new one.
    fSuperStyle = parent;
    link();
    if (fStyle)
        fStyle->setParentName(parent);
    KelProjElSelectMgr::fChangePropertySheet = true;
    markFileChanged();
}

void KelStyleEl::buildStyleParentList(KelTypedSeq* list)
{
    if (!list)
        return;
    list->setLength(0);
    // "System" is put in first whatever the project holds; the duplicate test below then skips the
    // project's own "System" element.
    list->pushValue(KelData(kSystem));
    const KelAtom own = elementName();
    if (KelObjectDataArray* styles = projectStyles()) {
        for (long i = 0; i < styles->length(); ++i) {
            KelStyleEl* candidate = styleAt(*styles, i);
            if (!candidate)
                continue;
            const KelAtom name = candidate->elementName();
            if (name == KelAtom() || name == kSameAsParent || name == own)
                continue;
            if (list->findValue(KelData(name), nullptr) >= 0)
                continue;
            // Leaves out the descendants. With B under A and C under "System", the list for A is
            // "System", C.
            if (candidate->newChildNotParent(own))
                list->pushValue(KelData(name));
        }
    }
    const long chosen = list->findValue(KelData(fSuperStyle), nullptr);
    // No entry is selected when the current parent is not among the choices, for instance because
    // it is missing from the project.
    list->select(chosen >= 0 ? chosen : -1);
}

// ==== the element's operations

KelTable& KelStyleEl::getProperties(bool forDisplay)
{
    if (!fStyle)
        return *new KelTable(4);
    KelTable& table = fStyle->getAttributes(forDisplay);
    if (forDisplay) {
        table.set(kName, KelData(fName));
        // The parent is shown as a list with one entry selected; setProperty expects the same kind
        // of value back and reads the selected entry.
        auto* choice = new KelTypedSeq(kelAtomType, 8, true);
        buildStyleParentList(choice);
        table.set(kParent, KelData(choice));
    } else {
        table.set(kParent, KelData(fSuperStyle));
    }
    return table;
}

KelObjectDataArray* KelStyleEl::getView()
{
    return static_cast<int>(fCurrentViewType) == 1 ? &fSubStyles : nullptr;
}

bool KelStyleEl::canDelete(bool)
{
    const KelAtom name = elementName();
    // The two built-in elements can never be deleted; for the others the read-only state decides.
    if (name == kSystem || name == kSameAsParent)
        return false;
    return !isReadOnly();
}

bool KelStyleEl::setProperty(const KelAtom& key, KelData& value)
{
    // "System" is the runtime's own root style: the project never edits it.
    if (!fStyle || elementName() == kSystem)
        return false;
    if (key == kName) {
        const KelAtom renamed = atomOf(value);
        const KelAtom old = elementName();
        // Styles are known by name, in the runtime and in the stored table:
        // a name another style has, or none, is refused.
        if (renamed == KelAtom())
            return false;
        if (renamed != old) {
            // Both places are searched because a runtime style, such as a library's, may have no
            // element in the project. Finding this element or its own runtime style is no
            // conflict.
            KelStyle* holder = KelStyle::getStyleByName(renamed);
            KelStyleEl* element = findStyle(renamed);
            if ((holder && holder != static_cast<KelStyle*>(fStyle)) || (element && element != this))
                return false;
        }
        fName = KelString(renamed.str());
        elementName(renamed);
        // After the checks above, a style registered under this name can only be this element's
        // own, so finding none means the name is really new. Entering the old name again skips the
        // renaming steps.
        if (!KelStyle::getStyleByName(renamed)) {
            fStyle->setName(renamed);
            if (KelObjectDataArray* list = projectStyles()) {
                long selected = -1;
                // The selected row is noted before the list's probes fire and set again
                // afterwards, so that renaming keeps the selection.
                for (long i = 0; i < list->length() && selected < 0; ++i)
                    if (list->isSelected(i))
                        selected = i;
                list->fireProbes();
                if (selected >= 0)
                    list->singleSelectAt(selected);
            }
            // Sub-styles find their parent by name. After renaming "Base" to "Main", a sub-style
            // still naming "Base" would find no element and become an orphan, so both the element
            // and its runtime style get the new name.
            for (long i = 0; i < fSubStyles.length(); ++i) {
                if (KelStyleEl* sub = styleAt(fSubStyles, i)) {
                    sub->fSuperStyle = renamed;
                    if (sub->fStyle)
                        sub->fStyle->setParentName(renamed);
                }
            }
            markFileChanged();
        }
    } else if (key == kParent) {
        // A value that is no sequence, or one without a valid selection, changes no parent.
        auto* choice = value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value) : nullptr;
        if (choice && choice->selected() >= 0 && choice->selected() < choice->getLength()) {
            KelAtom chosen;
            choice->get(choice->selected()).getAtom(chosen);
            changeParent(chosen, true);
        }
        // The choices are built again from the parent now in force, so a refused move shows the
        // old parent as selected.
        buildStyleParentList(choice);
    }
    // A "Parent" value is a choice list, not an attribute; changeParent has already given the
    // runtime style its parent's name.
    if (key != kParent)
        fStyle->set(key, value);
    markFileChanged();
    if (KelProject* project = KelProjectData::getProject())
        project->projectModified(true);
    // The style is brought up to date before its sub-styles, which derive from it, and the windows
    // are redrawn only after both.
    fStyle->updateStyle();
    for (long i = 0; i < fSubStyles.length(); ++i)
        if (KelStyleEl* sub = styleAt(fSubStyles, i); sub && sub->fStyle)
            sub->fStyle->updateStyle();
    reapplyDesignWindows();
    return true;
}

bool KelStyleEl::deleteSelf(bool interactive)
{
    if (!canDelete(interactive))
        return false;
    KelString question;
    question.formatKpjMessage(10069, elementName().str());
    KelString title;
    title.loadKpjString(10068);
    KelMessage box;
    // Any answer but Yes leaves the style untouched.
    if (box.display(nullptr, kelQuestionIcon, kelYesNoButtons, kelTaskModal, question, title, 0) != kelResponseYes)
        return false;
    // Keeps the element alive while it is taken out of the tree and the project list, either of
    // which could hold the last reference.
    KelRef<KelStyleEl> hold(this);
    // Sub-styles move to "System" while this element is still in the project list, because their
    // unlink finds it there by name. The loop runs backwards since each move shortens fSubStyles:
    // going forward, removing entry 0 would bring entry 1 into its place and skip it.
    for (long i = fSubStyles.length() - 1; i >= 0; --i)
        if (KelStyleEl* sub = styleAt(fSubStyles, i))
            sub->changeParent(kSystem, false);
    unlink();
    unregisterStyle();
    markFileChanged();
    KelObjectDataArray* list = projectStyles();
    if (!list)
        return true;
    // The tab removes the element when there is one; otherwise the element removes itself from the
    // project list.
    if (KelStylesView* tab = stylesTab())
        return tab->removeElement(*list, this, true);
    return removeElement(*list, this, true);
}

KelRef<KelProjectElement> KelStyleEl::createProjectElement(KelProjectElement* prototype, bool select)
{
    KelProjectView* view = KelProjectData::getCurrentProjectView();
    if (!view)
        return nullptr;
    // In the hierarchy view this style is handed over in place of the prototype, so the caller's
    // prototype may be null there.
    return view->createProjectElement(showsHierarchy() ? this : prototype, select);
}

void KelStyleEl::inspect()
{
    KelObjectDataArray* list = projectStyles();
    if (list && static_cast<long>(list->fCurrentSelectionID) == 0)
        MessageBeep(0);
}

// ==== dragging

bool KelStyleEl::isDragSource(KelDragDropData& data)
{
    // A drag that has left its source view is no longer a move.
    if (data.fSourceView != data.fDestinationView)
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
    return showsHierarchy();
}

bool KelStyleEl::mightAcceptDrop(KelDragDropData& data)
{
    if (!factoryIsCurrent())
        return false;
    KelStylesView* tab = stylesTab();
    if (!tab || tab->isReadOnly())
        return false;
    // Dragging from the palette makes a new style, so it must not count as a move.
    if (fromListBox(data))
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
    KelProjectElement* dragged = draggedElement(data);
    // The alphabetical view has no parents to change, so only the prototype "Style" is accepted
    // there.
    if (!tab->showsHierarchy())
        return dragged && dragged->elementName() == kPrototype;
    auto* style = dynamic_cast<KelStyleEl*>(dragged);
    // Refuses a drop that would change nothing: the style on itself, or on the parent it already
    // has.
    if (!style || style == this || style->fSuperStyle == elementName())
        return false;
    // Also refuses a style that stands above this one, which would make a cycle.
    return newChildNotParent(style->elementName());
}

bool KelStyleEl::acceptDrop(KelDragDropData& data)
{
    const bool palette = fromListBox(data);
    if (palette)
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
    KelStylesView* tab = stylesTab();
    if (!tab)
        return false;
    // Only a palette drop in the alphabetical view passes this block; moves and drops in the
    // hierarchy are handled inside it.
    if (!palette || tab->showsHierarchy()) {
        if (!tab->showsHierarchy())
            return false;
        KelDragDropList::Data* first = firstItem(data);
        KelStyleEl* target = this;
        // The target is the style at the drop position, not necessarily this one. With destination
        // B and position 2, it is the third sub-style of B; without a parent style, the position
        // counts in the tab's top level.
        if (first) {
            KelProjectElement* parent = namedElement(first->fFirstDestination);
            const long at = first->fDestinationPosition;
            if (auto* style = dynamic_cast<KelStyleEl*>(parent); style && at >= 0 && at < style->fSubStyles.length())
                target = styleAt(style->fSubStyles, at);
            else if (at >= 0 && at < tab->fHierarchicalView.length())
                target = styleAt(tab->fHierarchicalView, at);
        }
        if (!target)
            return false;
        const bool move = KelCommandStack::dragFlag(data, kelDragMoveFlag);
        const long count = data.fItems ? data.fItems->getLength() : 0;
        for (long i = 0; i < count; ++i) {
            if (move) {
                auto* dragged = dynamic_cast<KelStyleEl*>(itemElement(data.fItems->getItem(i)));
                // Items that are no styles, and the target itself, are passed over; changeParent
                // makes its own cycle check for the rest.
                if (dragged && dragged != target)
                    dragged->changeParent(target->elementName(), false);
            } else if (palette) {
                // Null is enough as prototype: this branch runs only in the hierarchy view, where
                // the target itself is the one derived from.
                target->createProjectElement(nullptr, true);
            }
        }
        return false;
    }
    KelObjectDataArray* factory = KelProjectData::getCurrentFactory();
    // The alphabetical view makes the new style from the factory's first element; with an empty or
    // missing factory the prototype is null.
    KelProjectElement* prototype = factory && factory->length() > 0 ? elementAt(*factory, 0) : nullptr;
    tab->createProjectElement(prototype, true);
    return true;
}

// ==== glue

KEL_FNOFT_H(KelStyleEl)
KEL_FNOFT_T(KelStyleEl)
KEL_FNOFT_ET(KelStyleEl)
KEL_FNOPT_H(KelStyleEl, KelProjectElement, 0)
KEL_FNOPT_T(KelStyleEl)
KEL_FIOFT_H(KelStyleEl)
KEL_FIOFT_V(KelStyleEl, KelArray<KelStyleEl>, 0)
KEL_FIOFT_T(KelStyleEl)
KEL_FIOFT_E(KelStyleEl, fSubStyles)
KEL_FIOFT_ET(KelStyleEl)
KEL_FIOPT_H(KelStyleEl, KelProjectElement, 1)
KEL_FIOPT_E(KelStyleEl, 0, 0)
KEL_FIOPT_T(KelStyleEl)
KEL_CTC(KelStyleEl, 0, KEL_BUILDER)
KEL_CREATE(KelStyleEl)
KEL_GET_MO(KelStyleEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelStyleEl)

// ==== the project's styles by name

KelStyleEl* KelProject::getStyleElement(const KelAtom& name)
{
    // Gives null without a style list, or when the element of that name is not a style.
    KelObjectDataArray* styles = KelProjectData::getProjectStyles();
    return styles ? dynamic_cast<KelStyleEl*>(getElement(*styles, name)) : nullptr;
}
