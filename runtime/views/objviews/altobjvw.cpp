// The alternative object view: the object view's own child or an alternate
// view of the same object, switched by a double click.
#include <altobjvw.hpp>

#include <rrinfo.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <edit.hpp>
#include <table.hpp>

namespace {

// Stands for "no view was named". It is entry 0 of the list that getProperties builds, and the
// name held until a lookup by data type can replace it.
const KelAtom kUseDefaultDialog("Use Default Dialog");

bool rearrangingJava()
{
    KelView* embedded = KelContainer::fRRInfo.getEmbeddedDialog();
    return embedded && embedded->getClassName() == kelAtomKelJavaEmbeddedView;
}

} // namespace

KelAltObjectView::KelAltObjectView() : fAltViewName(kUseDefaultDialog)
{
}

// The base copy takes over whatever child the other has, which is its alternate while that one is
// showing. The alternate's name is not copied: the new view starts from the default.
KelAltObjectView::KelAltObjectView(const KelAltObjectView& other)
    : KelObjectView(other), altObjectViewList(other.altObjectViewList), fAltViewName(kUseDefaultDialog)
{
    if (other.fShowingAlt)
        takeOwnChildOf(other);
}

KelAltObjectView& KelAltObjectView::operator=(const KelAltObjectView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObjectView::operator=(other);
    altObjectViewList = other.altObjectViewList;
    // The alternate belongs to the data type and object held before the assignment. Clearing it
    // makes the next toggle build a new one.
    resetAlternate();
    if (other.fShowingAlt)
        takeOwnChildOf(other);
    return *this;
}

KelAltObjectView::~KelAltObjectView()
{
    // The base destructor drops only the editor of fEmbeddedView, so the alternate's editor has to
    // be dropped here.
    resetAlternate();
}

// The editor must be dropped before fAltComponent is cleared, because that reference is the way to
// the alternate's bridge. With no alternate the cast gives null, which dropEditorOf accepts.
void KelAltObjectView::resetAlternate()
{
    // The editor the alternate was started with is made by name and lives
    // on its own: it goes with the alternate.
    dropEditorOf(dynamic_cast<KelView*>(static_cast<KelInteractor*>(fAltComponent)));
    fAltComponent = nullptr;
    fAltViewName = kUseDefaultDialog;
    fShowingAlt = false;
    fAltNameIsDefault = true;
}

void KelAltObjectView::takeOwnChildOf(const KelAltObjectView& other)
{
    // The other's child is its alternate view, which a copy never shares:
    // the copy shows a copy of the other's own child instead.
    while (childListLength() > 0)
        deleteChild(0L);
    // The base copy constructor points this at the first child, which the loop above has just
    // deleted. If the other has no child of its own, or its copy is no view, this view ends with
    // no child and a null fEmbeddedView.
    fEmbeddedView = nullptr;
    KelView* own = other.fEmbeddedView;
    auto* copy = own ? dynamic_cast<KelView*>(own->copy()) : nullptr;
    KelRef<KelView> held(copy);
    if (!copy)
        return;
    KelContainer::insertChild(held, 0);
    fEmbeddedView = held;
    copy->state(kelShowState, true);
}

// ==== properties ====================================================================================

KelTable& KelAltObjectView::getProperties(bool forEditing)
{
    KelTable& table = KelObjectView::getProperties(forEditing);
    if (!forEditing) {
        table.set(kelAtomAlternateView, KelData(fAltViewName));
        return table;
    }
    KelTypedSeq* names = kelBuildEditorList(getDataType(), kelViewInteractorType, true, rearrangingJava());
    // Real view names start at index 1 after this insertion, which is why the search below starts
    // there.
    names->insertValue(0, KelData(kUseDefaultDialog));
    // With the list "Use Default Dialog", A, B and the name B, the search ends with 2. A name that
    // is not in the list leaves 0. The search is skipped for a default name, since fAltViewName
    // may then hold the looked-up name, which could match a later entry.
    long selected = 0;
    if (!fAltNameIsDefault)
        for (long i = 1; i < names->getLength(); ++i)
            if (KelAtom(names->get(i)) == fAltViewName) {
                selected = i;
                break;
            }
    names->select(selected);
    table.set(kelAtomAlternateView, KelData(names));
    return table;
}

void KelAltObjectView::setProperties(KelTable& table, KelTable& local, bool fromEditing)
{
    KelObjectView::setProperties(table, local, fromEditing);
    if (fromEditing) {
        KelData& stored = table.getIfExists(kelAtomAlternateView);
        // The type is tested before the cast, so a value that is not a sequence counts as no
        // choice and the method leaves without changing the name.
        const KelTypedSeq* names = stored.getType() == kelSeqType ? static_cast<const KelTypedSeq*>(stored) : nullptr;
        // Nothing was chosen: the name and its flag stay.
        if (!names || names->selected() < 0 || names->selected() >= names->getLength())
            return;
        fAltViewName = KelAtom(names->get(names->selected()));
    } else {
        fAltViewName = KelAtom(table.getOrDefault(kelAtomAlternateView, KelData(kUseDefaultDialog)));
    }
    // The lookup needs a data type. With a nil type the default name stays as it is, the flag is
    // false, and makeAlternate does the lookup once a type is known. The base call comes first so
    // that the type is read after it.
    fAltNameIsDefault = fAltViewName == kUseDefaultDialog && getDataType() != KEL_NIL_ATOM;
    if (fAltNameIsDefault)
        fAltViewName = KelInteractor::lookUpDefaultComponent(getDataType(), kelViewInteractorType, kelMFCDialogType);
}

// ==== the switch ====================================================================================

bool KelAltObjectView::childStateChanged(KelInteractorState state, bool value, KelRef<KelView> child,
                                         KelRef<KelView> other)
{
    // Only the super select state switches the views, and it is reported as handled. Other states
    // get the container's own answer.
    if (state != kelSuperSelectState)
        return KelContainer::childStateChanged(state, value, child, other);
    toggle();
    return true;
}

// Swaps the single child in slot 0. fEmbeddedView keeps pointing at the own view while the
// alternate is the child, and that is how the second toggle finds its way back. The three compress
// calls are undone in reverse order at the end, so a return added in between would leave them on.
void KelAltObjectView::toggle()
{
    compressGeometryRequest(true);
    compress(kelUpdateCompress, true);
    compress(kelDamageCompress, true);
    KelView* own = fEmbeddedView;
    if (fShowingAlt) {
        if (auto* alternate = dynamic_cast<KelView*>(static_cast<KelInteractor*>(fAltComponent)))
            alternate->state(kelShowState, false);
        if (own) {
            own->state(kelShowState, true);
            setChild(fEmbeddedView, 0);
        }
        requestNewBounds(this, false);
        fShowingAlt = false;
    } else {
        // The alternate is made at the first switch and reused until resetAlternate. If making it
        // fails, fAltComponent stays null, the own view remains showing, and the next double click
        // tries again.
        if (!fAltComponent)
            makeAlternate();
        if (auto* alternate = dynamic_cast<KelView*>(static_cast<KelInteractor*>(fAltComponent))) {
            if (own)
                own->state(kelShowState, false);
            setChild(KelRef<KelView>(alternate), 0);
            alternate->state(kelShowState, true);
            // The two views can differ in size, so new bounds are requested in both directions.
            requestNewBounds(this, false);
            fShowingAlt = true;
        }
    }
    compress(kelDamageCompress, false);
    compress(kelUpdateCompress, false);
    compressGeometryRequest(false);
}

void KelAltObjectView::makeAlternate()
{
    // A view whose properties were never read (a copy, a new view) still
    // shows the type's default component.
    if (fAltViewName == kUseDefaultDialog && getDataType() != KEL_NIL_ATOM) {
        fAltViewName = KelInteractor::lookUpDefaultComponent(getDataType(), kelViewInteractorType, kelMFCDialogType);
        fAltNameIsDefault = true;
    }
    KelRef<KelInteractor> made = KelInteractor::createComponent(getDataType(), fAltViewName, nullptr);
    auto* alternate = dynamic_cast<KelView*>(static_cast<KelInteractor*>(made));
    if (!alternate)
        return;
    // Kept before the editor is tried, so that the early returns below still leave toggle an
    // alternate to show.
    fAltComponent = made;
    alternate->mapParent(this, nullptr, nullptr);
    // Without an editor here there is no object to bind, and a view without
    // a bridge edits nothing: either is shown as it is.
    KelBridge* bridge = alternate->getBridge();
    KelEditor* editor = getEditor();
    if (!bridge || !editor)
        return;
    const KelData& edited = editor->getEditedValue();
    const KelType type = edited.getType();
    KelProbeObject* held = type == kelObjectType || type == kelProbeObjectType ? static_cast<KelProbeObject*>(edited)
                                                                                : nullptr;
    // A value that is not an object, or an object that is not a KelObject, becomes an empty
    // reference, and makeEditor is still called with it. The editor is not stored here, since
    // dropEditorOf gets it from the bridge.
    KelRef<KelObject> object(dynamic_cast<KelObject*>(held));
    bridge->makeEditor(fEditorList, object, getDataType(), -1);
}

// ==== class glue ====================================================================================

KEL_FNOFT_H(KelAltObjectView)
KEL_FNOFT_T(KelAltObjectView)
KEL_FNOFT_ET(KelAltObjectView)
KEL_FNOPT_H(KelAltObjectView, KelObjectView, 0)
KEL_FNOPT_T(KelAltObjectView)
KEL_FIOFT_H(KelAltObjectView)
KEL_FIOFT_V(KelAltObjectView, KelPrimitiveArray<KelString>, 0)
KEL_FIOFT_T(KelAltObjectView)
KEL_FIOFT_E(KelAltObjectView, altObjectViewList)
KEL_FIOFT_ET(KelAltObjectView)
KEL_FIOPT_H(KelAltObjectView, KelObjectView, 1)
KEL_FIOPT_E(KelAltObjectView, 0, 0)
KEL_FIOPT_T(KelAltObjectView)

KEL_CTC(KelAltObjectView, 0, KEL_VIEWS)
KEL_CREATE(KelAltObjectView)
KEL_GET_MO(KelAltObjectView)
