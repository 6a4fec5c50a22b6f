// The object view: the view of the object a member holds, from the view
// manager's caches.
#include <objview.hpp>

#include <rrinfo.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <edit.hpp>
#include <table.hpp>

namespace {

const KelAtom kUseDefaultDialog("Use Default Dialog");
// The view name used when a data type has no default view and the dialog is not a Java one.
const KelAtom kObjectEditor("KelObject Editor");
const KelAtom kDialogName("Dialog Name");
const KelAtom kRegistryName("Registry Name");
const KelAtom kKelObject("KelObject");
const KelAtom kSizeIsInPixelsWhenNull("Size Is In Pixels When NULL");
// Differs from the name above only in the case of "is in". setProperties passes both spellings
// when it reads the flag.
const KelAtom kOldSizeIsInPixelsWhenNull("Size is in Pixels When NULL");
const KelAtom kSizeInPixelsWhenNull("Size In Pixels When NULL");
const KelAtom kSizeInCharactersWhenNull("Size In Characters When NULL");
const KelAtom kPrettyName("Virtual Embedded Dialog");
constexpr unsigned short kSelectionMask = 1024;

// Ties a property key to one number of a null size: width picks fNullWidth or fNullHeight, and
// field picks the member inside it. The key is a pointer, so building the table does not read an
// atom that may not be constructed yet.
struct SizeKey {
    const KelAtom* key;
    bool width;
    long KelGeometry::*field;
};

// Both getProperties and setProperties walk this table, so an entry added here is written and read
// alike. The fourth entry, for example, leads to fNullHeight.fMinimum.
const SizeKey kSizeKeys[] = {
    { &kelAtomMinWidth, true, &KelGeometry::fMinimum },
    { &kelAtomDesiredWidth, true, &KelGeometry::fDesired },
    { &kelAtomMaxWidth, true, &KelGeometry::fMaximum },
    { &kelAtomMinHeight, false, &KelGeometry::fMinimum },
    { &kelAtomDesiredHeight, false, &KelGeometry::fDesired },
    { &kelAtomMaxHeight, false, &KelGeometry::fMaximum },
};

// Gives the nil atom for a null object or one without a meta object. cleanUpOldView takes a nil
// class to mean that it has no class to release the view under.
KelAtom classNameOf(KelObject* object)
{
    KelMetaObject* meta = object ? object->kelGetMetaObject() : nullptr;
    return meta ? meta->className() : KEL_NIL_ATOM;
}

bool rearrangingJava()
{
    KelView* embedded = KelContainer::fRRInfo.getEmbeddedDialog();
    return embedded && embedded->getClassName() == kelAtomKelJavaEmbeddedView;
}

} // namespace

KelObjectView::KelObjectView() : fViewName(kUseDefaultDialog), fDialogName(kUseDefaultDialog)
{
    setUp();
}

KelObjectView::KelObjectView(const KelObjectView& other) : KelOneShot(other), KelBridge(other)
{
    copySettings(other);
    setUp();
    // The one-shot copied the other's child: it is this view's embedded view
    // (without an editor), so that the next object replaces it instead of
    // landing beside it.
    if (childListLength() > 0)
        fEmbeddedView = childListGet(0);
}

// Run by both constructors but not by assignment, since the view manager and the probe belong to
// this instance and are set up once.
void KelObjectView::setUp()
{
    localChildren(true);
    descriptorChildren(false);
    handleOwnGeometry(false);
    setEditorView(true);
    borderIsShowing(true);
    fWidthGeometry = KelGeometry();
    fViewManager.initViewManager(this, 3, false);
    // The destructor removes this probe with the same callback and object. The two calls have to
    // stay matched, or the list could call a view that is gone.
    objectViewList.fSelectedAt.addProbe(
        static_cast<KelProbeCallback>(&KelObjectView::objectViewListChanged), this, kSelectionMask);
}

KelObjectView& KelObjectView::operator=(const KelObjectView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The dropped view does not stay a child beside the other's, and its
    // editor does not go on editing the object through it.
    if (fEmbeddedView) {
        dropEmbeddedEditor();
        deleteChild(fEmbeddedView);
        fEmbeddedView = nullptr;
    }
    KelOneShot::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    // Without this, receiving the same object again after the assignment would count as a repeat
    // and no view would be fetched for it.
    fCurrentObject = nullptr;
    fEditorList = nullptr;
    fEmbeddedEditor = nullptr;
    return *this;
}

// Copies configuration only. The embedded view, its editor, the editor list and the current object
// are tied to one instance and are handled by the callers.
void KelObjectView::copySettings(const KelObjectView& other)
{
    objectViewList = other.objectViewList;
    fViewName = other.fViewName;
    fEmbeddedClass = other.fEmbeddedClass;
    fDialogName = other.fDialogName;
    fSizeInPixels = other.fSizeInPixels;
    fNullWidth = other.fNullWidth;
    fNullHeight = other.fNullHeight;
}

KelObjectView::~KelObjectView()
{
    objectViewList.fSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelObjectView::objectViewListChanged),
                                           this);
    // An editor left running would keep the object and reach a view that
    // is gone.
    dropEmbeddedEditor();
}

// The probe hands over a general object. Anything but a long number is ignored.
void KelObjectView::objectViewListChanged(KelProbeObject* changed)
{
    if (auto* selection = dynamic_cast<KelNum<long>*>(changed))
        objectViewListSelected(*selection);
}

void KelObjectView::objectViewListSelected(KelNum<long>&)
{
}

// ==== the embedded view and its editor ==============================================================

void KelObjectView::dropEmbeddedEditor()
{
    fEmbeddedEditor = nullptr;
    dropEditorOf(fEmbeddedView);
}

// Works on a view passed in rather than on fEmbeddedView, so that the alternate view can use it
// too. A null view, a view without a bridge and a bridge without an editor all end it early.
void KelObjectView::dropEditorOf(KelView* view)
{
    KelBridge* bridge = view ? view->getBridge() : nullptr;
    KelEditor* editor = bridge ? bridge->getEditor() : nullptr;
    if (!editor)
        return;
    bridge->stopEditing();
    // An editor the bridge owns goes with the bridge.
    if (bridge->ownsEditor())
        return;
    // The bridge lets go of the editor before the editor is told that the view is gone, so neither
    // is left pointing at the other through this bridge.
    bridge->setEditor(nullptr);
    editor->viewGone(bridge);
    KelRef<KelEditor> last(editor);
}

void KelObjectView::cleanUpOldView()
{
    if (!fEmbeddedView)
        return;
    dropEmbeddedEditor();
    // The cache needs the class the view was fetched for. Without one the view stays in
    // fEmbeddedView with its editor dropped, and the null branch of receiveFromEditor releases it
    // under the data type.
    if (fEmbeddedClass == KEL_NIL_ATOM)
        return;
    fViewManager.releaseView(fEmbeddedView, fViewName, fEmbeddedClass, 0);
    fEmbeddedView = nullptr;
    handleOwnGeometry(false);
}

// Turns a new value into a view: the old view goes back to the cache, one for the new object is
// fetched and inserted, and an editor is made for it. Values that are not objects are treated like
// a null object.
void KelObjectView::receiveFromEditor(const KelData& value)
{
    const KelType type = value.getType();
    KelProbeObject* held = type == kelObjectType || type == kelProbeObjectType ? static_cast<KelProbeObject*>(value)
                                                                                : nullptr;
    KelRef<KelObject> object(dynamic_cast<KelObject*>(held));
    KelObject* raw = object;
    // A repeat of the current object keeps its view and editor. This covers null as well: a second
    // null in a row does nothing.
    if (raw == fCurrentObject)
        return;
    KelViewCompress compress(this, true, true, false);
    // Must come before fEmbeddedClass is set below, because the old view is released under the old
    // class name.
    cleanUpOldView();
    if (raw) {
        fEmbeddedClass = classNameOf(raw);
        handleOwnGeometry(true);
        fEmbeddedView = fViewManager.getView(fViewName, raw, kelMFCDialogType, -2);
        if (KelView* view = fEmbeddedView) {
            view->setTabbingOrder(getTabbingOrder());
            if (!viewIsShowing())
                view->state(kelShowState, false);
            // Inserted at index 0, where the copy constructor looks for the embedded view.
            KelContainer::insertChild(fEmbeddedView, 0);
            KelBridge* bridge = view->getBridge();
            // Uses the list that makeEditor was given. A view without a bridge is shown without an
            // editor.
            fEmbeddedEditor = bridge ? bridge->makeEditor(fEditorList, object, fEmbeddedClass, -1) : nullptr;
            if (!viewIsEnabled())
                view->state(kelEnableState, false);
            // Comes last, so the view is shown only after it is a child, has its editor and has
            // its enable state.
            if (viewIsShowing())
                view->state(kelShowState, true);
        } else {
            // Nothing to lay out: the view sizes itself as for a null object.
            fEmbeddedClass = KEL_NIL_ATOM;
            fEmbeddedEditor = nullptr;
            handleOwnGeometry(false);
        }
    } else {
        if (fEmbeddedView)
            fViewManager.releaseView(fEmbeddedView, fViewName, getDataType(), 0);
        fEmbeddedView = nullptr;
        handleOwnGeometry(false);
        fEmbeddedClass = KEL_NIL_ATOM;
        fEmbeddedEditor = nullptr;
    }
    // Also set when no view was found, so the same object is not looked up again until stopEditing
    // clears it.
    fCurrentObject = raw;
}

// Builds the view from the data type alone, without an object. fViewName is overwritten before the
// old view is released, so the caller passes the name and class under which that view was fetched.
void KelObjectView::createEmbeddedView(const KelAtom& oldViewName, const KelAtom& oldClassName)
{
    fEmbeddedClass = getDataType();
    const bool java = isJava();
    const KelDialogType dialogType = java ? kelJavaDialogType : kelMFCDialogType;
    // A chosen dialog name is used as it stands. Otherwise the type's default view is looked up;
    // if there is none, the name becomes "KelObject Editor", or stays nil for Java, in which case
    // the method returns below without a view.
    if (fDialogName == kUseDefaultDialog) {
        fViewName = KelMetaObject::getDefaultClassView(fEmbeddedClass, kelViewInteractorType, true, dialogType, true);
        if (fViewName == KEL_NIL_ATOM && !java)
            fViewName = kObjectEditor;
    } else {
        fViewName = fDialogName;
    }
    if (fEmbeddedView) {
        // The editor goes first, so that the view does not return to the cache still editing.
        dropEmbeddedEditor();
        fViewManager.releaseView(fEmbeddedView, oldViewName, oldClassName, 0);
        // A view back in the cache is no longer this view's: kept here, it
        // would be handed back a second time and shown in two places.
        fEmbeddedView = nullptr;
        handleOwnGeometry(false);
    }
    // Tested after the release, so without a parent the old view is given up and no new one is
    // fetched.
    if (!getParent() || fViewName == KEL_NIL_ATOM)
        return;
    KelViewCompress compress(this, true, true, false);
    if (!viewIsRearranging())
        handleOwnGeometry(true);
    fEmbeddedView = fViewManager.getView(fViewName, fEmbeddedClass, dialogType, nullptr, 0);
    if (KelView* view = fEmbeddedView) {
        view->setTabbingOrder(getTabbingOrder());
        if (viewIsRearranging())
            view->state(kelRearrangeState, true);
        if (viewIsShowing())
            view->state(kelShowState, true);
    } else {
        handleOwnGeometry(false);
    }
}

void KelObjectView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelContainer::mapParent(parent, tabList, environment);
    // Runs only in rearranging mode and only while there is no view. The flag stops a nested call,
    // should fetching the view map this one again.
    if (!viewIsRearranging() || fEmbeddedView || fMakingDesignView)
        return;
    fMakingDesignView = true;
    // createEmbeddedView takes references and assigns fViewName. Passing the member itself would
    // change the old name under it, hence the local copies.
    const KelAtom viewName = fViewName;
    const KelAtom dataType = getDataType();
    if (dataType != KEL_NIL_ATOM) {
        createEmbeddedView(viewName, dataType);
        // createEmbeddedView does not turn this on while rearranging, so it is done here
        // afterwards.
        handleOwnGeometry(true);
    }
    fMakingDesignView = false;
}

// ==== the bridge ====================================================================================

KelEditor* KelObjectView::makeEditor(KelSeq* list, KelRef<KelObject>& parent, const KelAtom& parentClass, long index)
{
    KelEditor* editor = KelBridge::makeEditor(list, parent, parentClass, index);
    // Remembered because the editors for embedded views are made later, each time an object
    // arrives, and go into the same list.
    fEditorList = list;
    return editor;
}

void KelObjectView::stopEditing()
{
    KelBridge::stopEditing();
    // Gives the view back to the cache. This needs fEmbeddedView and fEmbeddedClass as
    // receiveFromEditor left them.
    cleanUpOldView();
    // Editing that starts again on the same object builds its view again.
    fCurrentObject = nullptr;
}

// ==== focus, tabbing and selection ==================================================================

void KelObjectView::setTabbingOrder(short order)
{
    KelInteractor::setTabbingOrder(order);
    // Passes the order on to the view already embedded. One fetched later takes it from
    // getTabbingOrder.
    if (fEmbeddedView)
        fEmbeddedView->setTabbingOrder(order);
}

bool KelObjectView::canBeTabTarget()
{
    // While rearranging, the view can be tabbed to even when it is empty. Otherwise both this view
    // and the embedded one must agree, and an empty view is skipped.
    if (viewIsRearranging())
        return true;
    if (!KelInteractor::canBeTabTarget())
        return false;
    return fEmbeddedView ? fEmbeddedView->canBeTabTarget() : false;
}

bool KelObjectView::canReceiveFocus()
{
    return fEmbeddedView ? fEmbeddedView->canReceiveFocus() : false;
}

// Both forms answer with this view itself, so a selection inside it never lands on the embedded
// view.
KelRef<KelView> KelObjectView::selectChild(long, long, long, long, KelSeq*)
{
    return KelRef<KelView>(this);
}

KelRef<KelView> KelObjectView::selectChild(KelPoint)
{
    return KelRef<KelView>(this);
}

KelString KelObjectView::getPrettyName()
{
    return KelString(kPrettyName.str());
}

// ==== sizes =========================================================================================

long KelObjectView::nullWidth(long size)
{
    if (fSizeInPixels)
        return size;
    // The size counts characters here. A size of 10 with an average width of 7 gives 70; without a
    // style the 10 is returned unchanged.
    KelStyle* style = getStyle();
    return style ? size * style->averageCharWidth() : size;
}

long KelObjectView::nullHeight(long size)
{
    if (fSizeInPixels)
        return size;
    // Counts lines of text: a size of 2 with a text height of 16 gives 32.
    KelStyle* style = getStyle();
    return style ? size * style->textHeight() : size;
}

// The six size methods follow one pattern: with an embedded view the container computes the size
// from its children, and without one the configured null size applies, converted by nullWidth or
// nullHeight.
long KelObjectView::minDrawableWidth()
{
    return fEmbeddedView ? KelContainer::minDrawableWidth() : nullWidth(fNullWidth.fMinimum);
}

long KelObjectView::maxDrawableWidth()
{
    return fEmbeddedView ? KelContainer::maxDrawableWidth() : nullWidth(fNullWidth.fMaximum);
}

long KelObjectView::desiredDrawableWidth()
{
    return fEmbeddedView ? KelContainer::desiredDrawableWidth() : nullWidth(fNullWidth.fDesired);
}

long KelObjectView::minDrawableHeight()
{
    return fEmbeddedView ? KelContainer::minDrawableHeight() : nullHeight(fNullHeight.fMinimum);
}

long KelObjectView::maxDrawableHeight()
{
    return fEmbeddedView ? KelContainer::maxDrawableHeight() : nullHeight(fNullHeight.fMaximum);
}

long KelObjectView::desiredDrawableHeight()
{
    return fEmbeddedView ? KelContainer::desiredDrawableHeight() : nullHeight(fNullHeight.fDesired);
}

// ==== properties ====================================================================================

KelTable& KelObjectView::getProperties(bool forSheet)
{
    KelTable& table = KelContainer::getProperties(forSheet);
    table.delIfExists(kRegistryName);
    getBridgeProperties(table, forSheet);
    table.setOrDefault(kSizeIsInPixelsWhenNull, KelData(fSizeInPixels), KelData(true), false);
    if (forSheet) {
        // For this type the name is a plain atom instead of a list to choose from. setProperties
        // makes the same test to know which form to read, so the two must change together.
        if (getDataType() == kKelObject) {
            table.set(kDialogName, KelData(fDialogName));
        } else {
            KelTypedSeq* names = kelBuildEditorList(getDataType(), kelViewInteractorType, true, rearrangingJava());
            names->insertValue(0, KelData(kUseDefaultDialog));
            // A dialog name missing from the list leaves entry 0, the default, selected.
            long selected = 0;
            for (long i = 1; i < names->getLength(); ++i)
                if (KelAtom(names->get(i)) == fDialogName) {
                    selected = i;
                    break;
                }
            names->select(selected);
            table.set(kDialogName, KelData(names));
        }
        // Receives the addresses of this view's own size fields, so it must not be used after the
        // view is gone.
        auto* sizes = new KelSizePropertyObject(false, this, &fNullWidth.fMinimum, &fNullWidth.fDesired,
                                                &fNullWidth.fMaximum, &fNullHeight.fMinimum, &fNullHeight.fDesired,
                                                &fNullHeight.fMaximum);
        setSizeProperty(sizes);
        // The key follows the current unit, and setProperties looks the table up under the same
        // key.
        table.set(fSizeInPixels ? kSizeInPixelsWhenNull : kSizeInCharactersWhenNull, KelData(sizes->getTable()));
        return table;
    }
    // The defaults given here, the default dialog name and 0 for sizes, match those setProperties
    // falls back on. Changing one side alone would alter a view when its properties are read back.
    table.setOrDefault(kDialogName, KelData(fDialogName), KelData(kUseDefaultDialog), false);
    for (const SizeKey& k : kSizeKeys) {
        const KelGeometry& sizes = k.width ? fNullWidth : fNullHeight;
        table.setOrDefault(*k.key, KelData(sizes.*k.field), KelData(0L), false);
    }
    return table;
}

void KelObjectView::setProperties(KelTable& table, KelTable& parentTable, bool forSheet)
{
    // Saved before anything below changes them, since createEmbeddedView needs both to release the
    // old view.
    const KelAtom oldViewName = fViewName;
    const KelAtom oldDataType = getDataType();
    // The object view decides the flag itself.
    if (table.entryExists(kelAtomHandleOwnGeometry))
        table.set(kelAtomHandleOwnGeometry, KelData(false));
    KelContainer::setProperties(table, parentTable, forSheet);
    setBridgeProperties(table, parentTable, forSheet);
    handleOwnGeometry(false);
    if (forSheet) {
        if (KelSizePropertyObject* sizes = getSizeProperty())
            sizes->setTable(table, fSizeInPixels ? kSizeInPixelsWhenNull : kSizeInCharactersWhenNull);
        if (getDataType() == kKelObject) {
            fDialogName = KelAtom(KelView::propertyNameChanged(kelAtomView, kDialogName, table, KelData(KEL_NIL_ATOM)));
        } else {
            KelData choice = KelView::propertyNameChanged(kelAtomView, kDialogName, table, KelData());
            const KelTypedSeq* names = choice.getType() == kelSeqType ? static_cast<const KelTypedSeq*>(choice) : nullptr;
            // Without a valid selection, such as an index of -1, the dialog name stays as it was.
            if (names && names->selected() >= 0 && names->selected() < names->getLength())
                fDialogName = KelAtom(names->get(names->selected()));
        }
    } else {
        fDialogName =
            KelAtom(KelView::propertyNameChanged(kelAtomView, kDialogName, table, KelData(kUseDefaultDialog)));
        for (const SizeKey& k : kSizeKeys) {
            KelGeometry& sizes = k.width ? fNullWidth : fNullHeight;
            sizes.*k.field = static_cast<long>(table.getOrDefault(*k.key, KelData(0L)));
        }
    }
    if (getDataType() != KEL_NIL_ATOM)
        createEmbeddedView(oldViewName, oldDataType);
    // Read only after the sizes, because the lookup above needs the unit under which the table was
    // built. The new bounds come last, since they depend on the sizes, the unit and the embedded
    // view.
    fSizeInPixels = static_cast<bool>(
        KelView::propertyNameChanged(kOldSizeIsInPixelsWhenNull, kSizeIsInPixelsWhenNull, table, KelData(true)));
    requestNewBounds(this, false);
}

// ==== class glue ====================================================================================

KEL_FNOFT_H(KelObjectView)
KEL_FNOFT_T(KelObjectView)
KEL_FNOFT_ET(KelObjectView)
KEL_FNOPT_H(KelObjectView, KelOneShot, 0)
KEL_FNOPT_T(KelObjectView)
KEL_FIOFT_H(KelObjectView)
KEL_FIOFT_V(KelObjectView, KelPrimitiveArray<KelString>, 0)
KEL_FIOFT_T(KelObjectView)
KEL_FIOFT_E(KelObjectView, objectViewList)
KEL_FIOFT_ET(KelObjectView)
KEL_FIOPT_H(KelObjectView, KelOneShot, 1)
KEL_FIOPT_E(KelObjectView, 0, 0)
KEL_FIOPT_T(KelObjectView)

KEL_CTC(KelObjectView, 0, KEL_VIEWS)
KEL_CREATE(KelObjectView)
KEL_GET_MO(KelObjectView)
