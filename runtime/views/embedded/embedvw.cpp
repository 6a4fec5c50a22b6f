// The embedded view: the bridge of a dialog's whole group of views to one
// object, the tab order of the views it collected, its environment objects,
// its right-click popup and its help file.
#include <embedvw.hpp>

#include <conted.hpp>
#include <shell.hpp>

#include "glue/viewsatomlist.hpp"

#include <array.hpp>
#include <edit.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <objpath.hpp>
#include <table.hpp>
#include <viewsregister.hpp>

namespace {

// The help file and the popup each go by two keys. "HFile" is used in stored tables and "Help
// File" in the sheet; "Popup View/Menu Name" is read only when a stored table gives nothing under
// "Right-Click Popup Name".
const KelAtom kEmbeddedDialog("Embedded Dialog");
const KelAtom kHFile("HFile");
const KelAtom kHelpFile("Help File");
const KelAtom kRightClickPopupName("Right-Click Popup Name");
const KelAtom kPopupViewMenuName("Popup View/Menu Name");
const KelAtom kNone("(None)");
const KelAtom kJavaEmbeddedView("KelJavaEmbeddedView");
const KelAtom kThis("this");

// Reads a name held either as an atom or as a string. A missing entry or a value of another type
// gives an empty atom, so callers need no test of their own.
KelAtom atomEntry(KelTable& table, const KelAtom& key)
{
    if (!table.entryExists(key))
        return KelAtom();
    KelData& value = table.get(key);
    if (value.getType() == kelAtomType)
        return static_cast<KelAtom>(value);
    if (value.getType() == kelStringType)
        return KelAtom(static_cast<const char*>(static_cast<KelString>(value)));
    return KelAtom();
}

// The lists hold objects; an empty entry is a null object.
KelData viewData(KelProbeObject* view)
{
    if (view)
        return KelData(view);
    KelData empty;
    // The slot is given the object type although it holds nothing, because readers of the lists
    // cast each entry to a KelProbeObject pointer.
    empty.setType(kelObjectType);
    return empty;
}

// An object held by a value: the object itself, or none. A field hands
// it out as a probe object, an array its elements as plain objects (the
// rows of an object list).
KelObject* objectOf(const KelData& value)
{
    // The type is tested before the cast, so a number or a string gives no object. A null object
    // passes the test and comes out of the dynamic_cast as null.
    if (value.getType() != kelProbeObjectType && value.getType() != kelObjectType)
        return nullptr;
    return dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value));
}

} // namespace

// ==== making, copying ================================================================================

KelEmbeddedView::KelEmbeddedView()
{
    setInteractorName(KelAtom("KelEmbeddedView"));
    borderIsShowing(false);
    layoutStyle = kelHorizontal;
    setEditorView(true);
    // Entry 0 exists from the start and empty: environmentObjectFor falls back to it and fills it
    // with the shell on first use.
    fEnvViews.pushValue(viewData(nullptr));
}

KelEmbeddedView::KelEmbeddedView(const KelEmbeddedView& other) : KelBulletinBoard(other), KelBridge(other)
{
    copyEmbedded(other);
    setEditorView(true);
    // The copy starts with its own empty entry 0. The other view's lists are not taken over, since
    // they refer to the views collected there.
    fEnvViews.pushValue(viewData(nullptr));
}

KelEmbeddedView& KelEmbeddedView::operator=(const KelEmbeddedView& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelBulletinBoard::operator=(other);
    KelBridge::operator=(other);
    copyEmbedded(other);
    if (fEnvViews.getLength() > 0)
        fEnvViews.setValue(0, viewData(nullptr));
    return *this;
}

KelEmbeddedView::~KelEmbeddedView() = default;

void KelEmbeddedView::copyEmbedded(const KelEmbeddedView& other)
{
    // The conversion to int needs a non-const object, hence the cast; the other view is only read.
    level = static_cast<int>(const_cast<KelNum<int>&>(other.level));
    fHelpFile = other.fHelpFile;
    fPopupName = other.fPopupName;
}

// ==== properties =====================================================================================

void KelEmbeddedView::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelBulletinBoard::setProperties(descriptor, local, forSheet);
    setBridgeProperties(descriptor, local, forSheet);
    if (!forSheet) {
        fHelpFile = atomEntry(descriptor, kHFile);
        fPopupName = atomEntry(descriptor, kRightClickPopupName);
        // The second key is tried only when the first gave no name, so the first wins where a
        // table holds both.
        if (fPopupName == KEL_NIL_ATOM)
            fPopupName = atomEntry(descriptor, kPopupViewMenuName);
        // Walks down the child views by index, so it must follow the base class call, when the
        // children are in place.
        readEnvironmentPaths(local);
    } else {
        // Cleared first, so that no list, no choice or the choice of "(None)" all end as no popup.
        fPopupName = KelAtom();
        if (descriptor.entryExists(kRightClickPopupName) && descriptor.getType(kRightClickPopupName) == kelSeqType) {
            auto* choices = static_cast<KelTypedSeq*>(descriptor.get(kRightClickPopupName));
            // Entry 0 is the "(None)" that getProperties puts in front, so a popup name begins at
            // 1.
            if (choices && choices->getLength() > 0 && choices->selected() >= 1) {
                KelData chosen = choices->get(choices->selected());
                if (chosen.getType() == kelAtomType)
                    fPopupName = static_cast<KelAtom>(chosen);
            }
        }
        fHelpFile = atomEntry(descriptor, kHelpFile);
    }
    requestNewBounds(this, false);
    if (!forSheet || fViewClassCode == 0) {
        fConfiguredName = kEmbeddedDialog;
        fViewClassCode = 0;
    }
}

// Entry k: an unused value, a value for this view, the child indexes down
// from it, a negative end. The view reached gets environment index k.
void KelEmbeddedView::readEnvironmentPaths(KelTable& local)
{
    // For example, x, 0, 2, 1, -1, x, 0, -1 holds two entries. The first goes from this view to
    // child 2 and on to its child 1, which gets index 0; the second has no steps, so this view
    // itself gets index 1.
    if (!local.entryExists(kelAtomEnvironmentPathList) || local.getType(kelAtomEnvironmentPathList) != kelSeqType)
        return;
    auto* paths = static_cast<KelTypedSeq*>(local.get(kelAtomEnvironmentPathList));
    const long length = paths ? paths->getLength() : 0;
    long at = 0;
    for (long k = 0; at < length; ++k) {
        ++at; // the leading value
        if (at >= length)
            break;
        const long self = static_cast<long>(paths->get(at++));
        // A negative value means no view is reached, yet the steps after it are still read up to
        // the negative end, so that the next entry starts in the right place.
        KelView* reached = self >= 0 ? this : nullptr;
        while (at < length) {
            const long step = static_cast<long>(paths->get(at++));
            if (step < 0)
                break;
            auto* container = dynamic_cast<KelContainer*>(reached);
            // A step past the last child, or into a view that is no container, loses the view for
            // good; the loop goes on only to use up the entry.
            reached = container && step < container->numChildren() ? container->childView(step) : nullptr;
        }
        // Entry k must exist before it can be set, and a view given index k expects a slot of that
        // number.
        while (fEnvViews.getLength() <= k)
            fEnvViews.pushValue(viewData(nullptr));
        // A reached view gets only its number here; the slot is not filled with it. An entry that
        // reaches nothing is emptied, which environmentObjectFor later takes as the shell.
        if (reached)
            reached->setEnvIndex(k);
        else
            fEnvViews.setValue(k, viewData(nullptr));
    }
}

KelTable& KelEmbeddedView::getProperties(bool forSheet)
{
    KelTable& table = KelBulletinBoard::getProperties(forSheet);
    if (forSheet) {
        // The layout style stays in the sheet only for a view lying directly in the shell's view.
        KelContainer* parent = getParentContainer();
        if (parent != getShellView(false))
            table.delIfExists(kelAtomLayoutStyle);
    }
    getBridgeProperties(table, forSheet);
    if (!forSheet) {
        table.setOrDefault(kHFile, KelData(fHelpFile), KelData(KelAtom()), false);
        table.set(kelAtomKelStructType, KelData(1L));
        table.setOrDefault(kRightClickPopupName, KelData(fPopupName), KelData(KelAtom()), false);
        return table;
    }
    table.delIfExists(kelAtomHandleOwnGeometry);
    KelShell* shell = getShell(true);
    // The kind of list depends on the shell's first child: its interactor name tells whether names
    // for Java are wanted.
    const bool java = shell && shell->childView(0) && shell->childView(0)->getInteractorName() == kJavaEmbeddedView;
    KelTypedSeq* choices = kelBuildEditorList(getDataType(), kelViewInteractorType, false, java);
    // Either list may be null. If both exist, the menus are appended to the views and their own
    // list is deleted; if neither does, an empty list is made below so that "(None)" has a place.
    if (KelTypedSeq* menus = kelBuildEditorList(getDataType(), kelMenuInteractorType, false, java)) {
        if (!choices) {
            choices = menus;
        } else {
            for (long i = 0; i < menus->getLength(); ++i)
                choices->pushValue(menus->get(i));
            delete menus;
        }
    }
    if (!choices)
        choices = new KelTypedSeq(kelAtomType, 1, true);
    // Sorted before "(None)" goes in, so that it stays at entry 0 whatever the names are. Views B
    // and A with menu C give (None), A, B, C.
    choices->sort(true);
    choices->insertValue(0, KelData(kNone));
    // 0 stands for "(None)" and remains when the popup name is empty or not in the list. In the
    // example above the name B selects 2, which setProperties reads back.
    long selected = 0;
    for (long i = 1; i < choices->getLength(); ++i)
        if (fPopupName != KEL_NIL_ATOM && static_cast<KelAtom>(choices->get(i)) == fPopupName)
            selected = i;
    choices->select(selected);
    table.setOrDefault(kHelpFile, KelData(fHelpFile), KelData(KelAtom()), false);
    table.set(kRightClickPopupName, KelData(choices));
    return table;
}

// ==== the view's questions ===========================================================================

bool KelEmbeddedView::isEmbeddedView(bool ignore)
{
    KelContainer* parent = getParentContainer();
    // Lying in anything but a shell is enough to count as embedded; only otherwise is the base
    // class asked.
    if (parent && !parent->isShell())
        return true;
    return KelBulletinBoard::isEmbeddedView(ignore);
}

KelString KelEmbeddedView::getPrettyName()
{
    if (getFieldName() != KEL_NIL_ATOM)
        return KelString(kEmbeddedDialog.str());
    return KelBulletinBoard::getPrettyName();
}

bool KelEmbeddedView::handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction)
{
    // The first child that takes the key ends the search, so the order of the children decides
    // between two with the same key.
    for (long i = 0; i < numChildren(); ++i)
        if (KelView* child = childView(i))
            if (child->handleAccelerator(symbol, direction))
                return true;
    return false;
}

bool KelEmbeddedView::popupMenu(KelPoint point)
{
    bool shown = false;
    if (fPopupName != KEL_NIL_ATOM && getEditor()) {
        KelEditor* editor = getEditor();
        KelObject* object = objectOf(editor->getEditedValue());
        // The popup works on the object being edited; where there is none, as for an empty field,
        // on the object that holds it.
        if (!object)
            object = editor->getParentObject();
        if (object)
            shown = popup(fPopupName, KelRef<KelObject>(object), point, true);
    }
    // Without a popup name, an editor, an object or a popup that opened, the click goes on to the
    // parent, so an outer view can still answer it.
    if (!shown)
        if (KelContainer* parent = getParentContainer())
            return parent->popupMenu(point);
    return shown;
}

KelRef<KelView> KelEmbeddedView::selectChild(long x, long y, long width, long height, KelSeq* found)
{
    // Directly in a shell the children can be picked one by one. Inside another view the embedded
    // view answers as a whole, so its children are not picked from outside.
    KelView* parent = getParentView();
    if (parent && parent->isShell())
        return KelBulletinBoard::selectChild(x, y, width, height, found);
    return KelRef<KelView>(this);
}

KelRef<KelView> KelEmbeddedView::selectChild(KelPoint point)
{
    // This form asks for a top-level shell, a different test from that of the rectangle form
    // above.
    if (isTopLevelShellParent())
        return KelBulletinBoard::selectChild(point);
    return KelRef<KelView>(this);
}

bool KelEmbeddedView::canAcceptChild(KelRef<KelView> child, long x, long y, bool copy, long count)
{
    // New children are taken only where the view lies directly in a shell, in line with the
    // rectangle form of selectChild.
    KelView* parent = getParentView();
    if (!parent || !parent->isShell())
        return false;
    return KelBulletinBoard::canAcceptChild(child, x, y, copy, count);
}

bool KelEmbeddedView::isTopLevelShellParent() const
{
    KelView* parent = getParentView();
    return parent && parent->isTopLevelShell();
}

// ==== mapping ========================================================================================

void KelEmbeddedView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // True when there is no outer list to move to: the caller passed this view's own tab list, or
    // no environment.
    const bool ownLists = tabList == &fEditorViews || environment == nullptr;
    // The board makes the window and maps the children into this view's
    // lists, so that every bridge below registers here; the view itself
    // then moves to the lists it belongs in.
    KelBulletinBoard::mapParent(parent, &fEditorViews, &fEnvViews);
    // If the view stayed in its own list, the loops of makeEditor and stopEditing would meet it
    // there and call it again without end.
    KelInteractor::unmapParent(&fEditorViews);
    if (!ownLists) {
        // The base call may have put this view into its own environment under its index. That
        // number belongs to the outer list, so the slot here is emptied before the view registers
        // there.
        if (getEnvIndex() >= 0 && getEnvIndex() < fEnvViews.getLength()
            && static_cast<KelProbeObject*>(fEnvViews.get(getEnvIndex())) == this)
            fEnvViews.setValue(getEnvIndex(), viewData(nullptr));
        KelInteractor::mapParent(tabList, environment);
    }
    if (layoutStyle != kelHorizontalToo)
        return;
    // Absolute layout: each child's bounds are applied again now that it
    // has its window.
    for (long i = 0; i < numChildren(); ++i) {
        KelView* child = childView(i);
        if (!child)
            continue;
        // A copy taken beforehand, since the calls below set the bounds of the same child.
        const KelRect bounds = child->getBounds();
        if (child->isOwnWindow() || child->isContainerView()) {
            child->setBounds(bounds, true, true, false);
        } else {
            child->setBoundsValue(bounds);
            child->requestNewBounds(child, false);
        }
    }
}

void KelEmbeddedView::unmapParent()
{
    // The tab list is emptied, but the environment list keeps its length: views and bridges refer
    // to its entries by number, so only the contents are cleared. This comes before the base class
    // unmaps.
    fEditorViews.setLength(0);
    const long envLength = fEnvViews.getLength();
    for (long i = 0; i < envLength; ++i)
        fEnvViews.setValue(i, viewData(nullptr));
    KelBulletinBoard::unmapParent();
}

// ==== the environment objects ========================================================================

KelRef<KelView> KelEmbeddedView::getEnvironmentObject(long index)
{
    if (index < 0 || index >= fEnvViews.getLength())
        return KelRef<KelView>();
    return KelRef<KelView>(dynamic_cast<KelView*>(static_cast<KelProbeObject*>(fEnvViews.get(index))));
}

long KelEmbeddedView::addEnvironmentObject(KelRef<KelView> view)
{
    KelView* v = view;
    if (!v)
        return -1;
    // A view that already has an index keeps it and is not added. Otherwise an entry holding the
    // view is looked for, and only then is one appended: with three entries the new index is 3. A
    // null view gives -1.
    if (v->getEnvIndex() >= 0)
        return v->getEnvIndex();
    for (long i = 0; i < fEnvViews.getLength(); ++i)
        if (static_cast<KelProbeObject*>(fEnvViews.get(i)) == v)
            return i;
    fEnvViews.pushValue(viewData(v));
    return fEnvViews.getLength() - 1;
}

// Null for an index out of range and for an entry that is no interactor, so the loops over the
// list must test the result.
KelInteractor* KelEmbeddedView::registeredAt(long index) const
{
    if (index < 0 || index >= fEditorViews.getLength())
        return nullptr;
    return dynamic_cast<KelInteractor*>(static_cast<KelProbeObject*>(fEditorViews.get(index)));
}

// ==== the editor =====================================================================================

KelObject* KelEmbeddedView::environmentObjectFor(KelBridge& child)
{
    // The id must not be negative; makeEditor tests that before calling. One past the end falls
    // back to entry 0, which is made here if the list is empty.
    long id = child.getEnvObjectId();
    if (id >= fEnvViews.getLength())
        id = 0;
    if (fEnvViews.getLength() == 0)
        fEnvViews.pushValue(viewData(nullptr));
    auto* object = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(fEnvViews.get(id)));
    if (!object) {
        // An empty entry stands for the dialog's shell.
        object = getShell(false);
        // Kept in the slot, so the next bridge with the same id gets the same object without
        // another search.
        fEnvViews.setValue(id, viewData(object));
    }
    return object;
}

KelEditor* KelEmbeddedView::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                                       long index)
{
    // Only a view with an accelerator key of its own adds itself to the caller's list; the bridges
    // below add theirs as their editors are made.
    if (accelerators && static_cast<signed char>(getAccelerator().getKeyCode()) != 0) {
        KelInteractor* interactor = this;
        accelerators->push(&interactor);
    }
    // The parent object, along the object path when there is one.
    KelRef<KelObject> parentObject = object;
    KelAtom parentClass = className;
    if (KelObjectPath* path = getPath(); path && path->isLegalPath()) {
        KelObject* root = object;
        // With a legal path the parent is the object that holds the path's last field, not the
        // object passed in. A null root gives a null parent, and the views below then show
        // nothing.
        parentObject = root ? dynamic_cast<KelObject*>(path->resolveFieldParent(*root, 0)) : nullptr;
        parentClass = path->getMemberDeclarator(className);
    }
    // The object the views below show.
    KelRef<KelObject> shown = parentObject;
    KelObject* parent = parentObject;
    // Three cases: a field name shows the object in that field; "this" shows the parent itself; no
    // field name but an index shows that element of the parent array. With neither, the parent is
    // shown.
    if (getFieldName() != KEL_NIL_ATOM) {
        if (getFieldName() != kThis) {
            shown = nullptr;
            KelMetaObject* meta = parent ? parent->kelGetMetaObject() : nullptr;
            // An unknown field, or a parent that is null, gives -1 and leaves shown empty, so the
            // views below are still set up but without an object.
            const long field = meta ? meta->getFieldIndex(getFieldName()) : -1;
            if (field >= 0) {
                KelData value;
                parent->getField(field, value);
                shown = objectOf(value);
            }
        }
    } else if (index >= 0) {
        auto* array = dynamic_cast<KelBaseArray*>(parent);
        // An index at or past the length shows nothing: in an array of 3, index 2 is the last that
        // gives an object.
        shown = array && index < array->length() ? objectOf(array->elementAt(index)) : nullptr;
    }

    // Remembered now, because setEditor further down makes getEditor answer differently. It
    // decides whether the child editors are inserted and whether the shell is handed the editor.
    const bool hadEditor = getEditor() != nullptr;
    auto* editor = dynamic_cast<KelContainerEditor*>(getEditor());
    if (hadEditor && !editor) {
        KEL_ASSERT_MSG(false, "the embedded view's editor is no container editor");
        return nullptr;
    }
    if (!editor) {
        KelProbeObject* made = KelProbeObject::createFromName(getEditorName(), nullptr);
        editor = dynamic_cast<KelContainerEditor*>(made);
        if (!editor) {
            // Never cast what is no container editor: the bridge stays
            // without an editor.
            KEL_ASSERT_MSG(false, "the embedded view's \"Editor Name\" is no container editor");
            delete made;
            return nullptr;
        }
    }

    // The range starts out empty, first above last, and each view in the tab order widens it.
    // Three views of orders 2, 0 and -1 start at 3 and -1 and end at 0 and 2; without tab views
    // last stays below first, which canReceiveFocus tests.
    fFirstTab = fEditorViews.getLength();
    fLastTab = -1;
    fFocusIndex = -1;
    for (long i = 0; i < fEditorViews.getLength(); ++i) {
        KelInteractor* view = registeredAt(i);
        if (!view)
            continue;
        const short order = view->getTabbingOrder();
        if (view->getInteractorType() == kelViewInteractorType && order >= 0) {
            fFirstTab = std::min<long>(fFirstTab, order);
            fLastTab = std::max<long>(fLastTab, order);
        }
        KelBridge* bridge = view->getBridge();
        if (!bridge)
            continue;
        KelEditor* childEditor = nullptr;
        // A bridge with an environment id works on that object with the class its meta object
        // names, not on the object this view shows.
        if (bridge->getEnvObjectId() >= 0) {
            KelObject* environmentObject = environmentObjectFor(*bridge);
            KelMetaObject* meta = environmentObject ? environmentObject->kelGetMetaObject() : nullptr;
            if (!meta) {
                KEL_ASSERT_MSG(false, "tempMO");
                // Without a meta object there is no class name to pass on, so this bridge is
                // passed over and the rest go on.
                continue;
            }
            KelRef<KelObject> target(environmentObject);
            childEditor = bridge->makeEditor(accelerators, target, meta->className(), -1);
            if (childEditor)
                childEditor->setOwnObject(true);
        } else {
            childEditor = bridge->makeEditor(accelerators, shown, getDataType(), -1);
        }
        // Only a container editor made in this call takes in the child editors; one kept from
        // before is not given them again.
        if (childEditor && !hadEditor)
            editor->insertChild(childEditor);
        // A bridge that made no editor of its own is attached to the container editor.
        if (!childEditor)
            bridge->setEditor(editor);
    }

    KelEditorArgs args;
    args.bridge = this;
    // The editor gets the parent object with the field name and index, not the shown object, so
    // what it edits is named relative to the parent.
    args.parentObj = parentObject;
    args.fieldName = getFieldName();
    args.dataType = getDataType();
    args.className = parentClass;
    args.index = index;
    editor->startEditing(args);
    setEditor(editor);
    // Made here for the main view of a shell without one: the shell owns it
    // and deletes it as it closes, as when the dialog hook hands it over.
    // Inside another embedded view the outer container editor holds it.
    if (!hadEditor) {
        if (auto* shell = dynamic_cast<KelShell*>(getParentView()); shell && !shell->getEditor())
            shell->setEditor(editor);
    }
    return editor;
}

void KelEmbeddedView::stopEditing()
{
    // This view's own editing stops first, then that of each registered bridge; entries without a
    // bridge are passed over.
    KelBridge::stopEditing();
    for (long i = 0; i < fEditorViews.getLength(); ++i) {
        KelInteractor* view = registeredAt(i);
        if (KelBridge* bridge = view ? view->getBridge() : nullptr)
            bridge->stopEditing();
    }
}

// ==== tab order ======================================================================================

bool KelEmbeddedView::canReceiveFocus()
{
    // At least one registered view must be in the tab order. The range comes from makeEditor, so
    // this answer depends on that having run.
    return KelView::canReceiveFocus() && fEditorViews.getLength() > 0 && fLastTab >= fFirstTab;
}

KelView* KelEmbeddedView::tabTarget(long order) const
{
    // Where two views share an order, the first registered that can receive the focus is taken.
    for (long i = 0; i < fEditorViews.getLength(); ++i) {
        KelInteractor* interactor = registeredAt(i);
        auto* view = dynamic_cast<KelView*>(interactor);
        if (view && view->getInteractorType() == kelViewInteractorType && view->getTabbingOrder() == order
            && view->canReceiveFocus())
            return view;
    }
    return nullptr;
}

void KelEmbeddedView::resetTabPosition(KelAccDirection direction)
{
    // One place outside the range, so that the next step lands on its end: for orders 0 to 4,
    // going down starts at -1 and reaches 0, going up starts at 5 and reaches 4.
    fFocusIndex = direction == kelAccUp ? fLastTab + 1 : fFirstTab - 1;
}

bool KelEmbeddedView::getNextFocusView(KelAccDirection direction, KelView*& view)
{
    // False when stepping past the end tells the caller that the tabbing has left this view. The
    // position is then parked before the opposite end, so the next call starts over from there.
    long target = fFocusIndex;
    if (direction == kelAccDown) {
        target = fFocusIndex + 1;
        if (target > fLastTab) {
            fFocusIndex = fFirstTab - 1;
            return false;
        }
    } else if (direction == kelAccUp) {
        target = fFocusIndex - 1;
        if (target < fFirstTab) {
            fFocusIndex = fLastTab + 1;
            return false;
        }
    } else if (target < fFirstTab || target > fLastTab) {
        // Any other direction moves nothing: it asks only for the view at the present position.
        return false;
    }
    const long step = direction == kelAccUp ? -1 : 1;
    bool wrapped = false;
    // Passes over orders without a view that can take the focus. With orders 1 and 3 and the focus
    // at 1, going down tries 2 and finds 3. If 3 is disabled it wraps to 1 and finds the starting
    // view again.
    for (;;) {
        if (KelView* found = tabTarget(target)) {
            view = found;
            fFocusIndex = target;
            return true;
        }
        if (direction != kelAccDown && direction != kelAccUp)
            return false;
        target += step;
        if (target >= fFirstTab && target <= fLastTab)
            continue;
        // One wrap is allowed; a second pass over the end means no view can take the focus, and
        // the loop stops.
        if (wrapped)
            return false;
        wrapped = true;
        target = step > 0 ? fFirstTab : fLastTab;
    }
}

bool KelEmbeddedView::computeFocusView(KelAccDirection direction, KelView*& view, bool leaving)
{
    KelContainer* parent = getParentContainer();
    // Nothing to tab to here: under a top-level shell the search ends, elsewhere the base class
    // carries on.
    if (fLastTab < fFirstTab) {
        if (parent && parent->isTopLevelShell())
            return false;
        return KelBulletinBoard::computeFocusView(direction, view, leaving);
    }
    KelView* start = view;
    const short order = start && start != this ? start->getTabbingOrder() : -1;
    // The order of the starting view counts only if that view is registered here, as an order from
    // another embedded view would point to the wrong place. A start that is null or this view
    // enters from the end.
    bool registered = false;
    for (long i = 0; start && start != this && i < fEditorViews.getLength(); ++i)
        registered = registered || registeredAt(i) == static_cast<KelInteractor*>(start);
    if (registered && order >= 0)
        fFocusIndex = order;
    else if (!start || start == this)
        resetTabPosition(direction);
    // One try for each place in the range, 5 for orders 0 to 4, so the search ends even when no
    // view accepts.
    for (long steps = fLastTab - fFirstTab + 1; steps > 0; --steps) {
        KelView* next = nullptr;
        if (!getNextFocusView(direction, next)) {
            if (parent && parent->getParentView()) {
                // Past the end the search goes on in the parent, starting from this view as a
                // whole. Without an outer view the position was just parked at the other end, so
                // the next try wraps around.
                view = this;
                return parent->computeFocusView(direction, view, false);
            }
            continue;
        }
        if (next && next != start && next->canReceiveFocus()) {
            view = next;
            // Asks the view found in turn, so that a nested embedded view can choose among its own
            // children.
            return next->computeFocusView(direction, view, false);
        }
    }
    resetTabPosition(direction);
    return false;
}

void KelEmbeddedView::currentFocusView(KelView* view, KelFocusType type)
{
    if (type == kelFocusGained) {
        // Keeps the position in step when the focus arrives by other means than tabbing, so that
        // the next tab goes on from there.
        for (long i = 0; view && i < fEditorViews.getLength(); ++i)
            if (registeredAt(i) == static_cast<KelInteractor*>(view))
                fFocusIndex = view->getTabbingOrder();
    }
    // The named default button takes over again unless the focus is on the
    // button acting as default.
    KelShell* shell = getShell(false);
    if (shell && static_cast<KelView*>(shell->getCurrentDefaultBtn()) != view)
        shell->setCurrentDefaultBtn(KelRef<KelView>());
    KelBulletinBoard::currentFocusView(view, type);
}

void KelEmbeddedView::focus(KelFocusType type)
{
    if (type != kelFocusGained) {
        KelBulletinBoard::focus(type);
        return;
    }
    long position = fFocusIndex;
    // A position outside the range, as resetTabPosition leaves it, becomes the first tab. After
    // this the next test holds only for an empty range.
    if (position < fFirstTab || position > fLastTab)
        position = fFirstTab;
    if (fLastTab < fFirstTab || position < fFirstTab || position > fLastTab) {
        KelBulletinBoard::focus(type);
        return;
    }
    // Stepping down adds one, so the position is set one back: for 3 it becomes 2, and the search
    // begins at 3 itself.
    fFocusIndex = position - 1;
    KelView* next = nullptr;
    if (getNextFocusView(kelAccDown, next) && next && isChild(next)) {
        next->setFocus();
        return;
    }
    KelBulletinBoard::focus(type);
}

bool KelEmbeddedView::state(KelInteractorState which, bool value)
{
    const bool answer = KelBulletinBoard::state(which, value);
    // Runs after the base class has changed the state, since whether a child can take the focus
    // may depend on it. If this view holds the focus itself, it passes it to the child at the tab
    // position.
    if ((which == kelEnableState || which == kelShowState) && KelView::getCurrentFocusView() == this)
        if (KelView* focused = tabTarget(fFocusIndex); focused && isChild(focused))
            focused->setFocus();
    return answer;
}

// ==== class glue =====================================================================================

KEL_FNOFT_H(KelEmbeddedView)
KEL_FNOFT_T(KelEmbeddedView)
KEL_FNOFT_ET(KelEmbeddedView)
KEL_FNOPT_H(KelEmbeddedView, KelBulletinBoard, 0)
KEL_FNOPT_T(KelEmbeddedView)
KEL_FIOFT_H(KelEmbeddedView)
KEL_FIOFT_V(KelEmbeddedView, KelNum<int>, 0)
KEL_FIOFT_T(KelEmbeddedView)
KEL_FIOFT_E(KelEmbeddedView, level)
KEL_FIOFT_ET(KelEmbeddedView)
KEL_FIOPT_H(KelEmbeddedView, KelBulletinBoard, 1)
KEL_FIOPT_E(KelEmbeddedView, 0, 0)
KEL_FIOPT_T(KelEmbeddedView)

KEL_CTC(KelEmbeddedView, 0, KEL_VIEWS)
KEL_CREATE(KelEmbeddedView)
KEL_GET_MO(KelEmbeddedView)
