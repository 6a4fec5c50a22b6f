// The list controller: its properties and window styles, the calls through
// which a multi-column list mapper and an array drive it, the selection it
// keeps in step with the array's, the refresh it defers while the list
// cannot be seen, the actions the window reports, and its side of drag and
// drop.
#include <listctlr.hpp>
#include <viewhelpers.hpp>

#include <commandstack.hpp>
#include <imglstch.hpp>
#include <listbox.hpp>
#include <listwnd.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <colinfo.hpp>
#include <colprop.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <edit.hpp>
#include <selection.hpp>
#include <viewinfo.hpp>

#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <memory>
#include <vector>

namespace {

// The property names in this block are both read by setProperties and written by getProperties, so
// the spelling of a key is part of the stored format: change one and tables written earlier fall
// back to the default for that entry. The others are names of enumerations, or choices the editor
// lists show, which are compared as atoms when the choice is read back.
const KelAtom kPrettyName("List Control (Multicolumn)");
const KelAtom kGridLines("Grid Lines");
const KelAtom kPresentation("Presentation Method");
const KelAtom kScrollbars("Scrollbars");
const KelAtom kAllowSorting("Allow Sorting");
const KelAtom kSingleSelection("Single Selection");
const KelAtom kLabelWrap("Do Label Wrap");
const KelAtom kAutoArrange("Auto Arrange");
const KelAtom kAllowScrolling("Allow Scrolling");
const KelAtom kAlignment("Alignment");
const KelAtom kSelectOnRemove("Select On Remove");
// Differs from the key above in the case of one letter. setProperties falls back to it when the
// newer spelling is absent; getProperties never writes it.
const KelAtom kSelectOnRemoveOld("Select on Remove");
const KelAtom kHeaders("Headers");
const KelAtom kCanDelete("Can Delete Elements");
const KelAtom kDeleteValidateFunction("Delete Validate Function");
const KelAtom kElementType("Element Type");
const KelAtom kLargeImageList("Image List (Large Icon)");
const KelAtom kSmallImageList("Image List (Small Icon)");
const KelAtom kStateImageList("Image List (State)");
const KelAtom kMapperChildren("Mapper Children");
const KelAtom kColumnAttributes("Column Attributes");
const KelAtom kColumns("Columns");
const KelAtom kPopupName("Super Select Popup Name");
const KelAtom kRightClickPopupName("Right-Click Popup Name");
const KelAtom kDoubleClickAction("Double-Click Action");
const KelAtom kCloseOnDoubleClick("Close Window on Double-Click");
const KelAtom kShowsPopup("Super Select Shows Popup");
const KelAtom kSelectionID("Selection ID");
const KelAtom kListViewStyleName("KelListViewStyle");
const KelAtom kScrollBarStyleName("KelScrollBarStyle");
const KelAtom kAlignTypeName("KelAlignType");
const KelAtom kNone("(None)");
const KelAtom kCloseDialog("Close Dialog");
const KelAtom kShowPopupDialog("Show Popup Dialog");
const KelAtom kUseDefaultDialog("Use Default Dialog");
const KelAtom kJavaEmbeddedView("KelJavaEmbeddedView");

// Registered at load: the list window defers its refreshes with the first;
// the second is the controllers' attach message, which nothing here sends.
const UINT gUpdateNowMessage = RegisterWindowMessage("KEL_UPDATE_NOW");
const UINT gAttachControllerMessage = RegisterWindowMessage("KEL_ATTACH_CONTROLLER");

// Gives null both for a missing entry and for one that is not a sequence, so callers need a single
// test. The sequence still belongs to the table and must not be freed or kept beyond it.
KelTypedSeq* seqEntry(KelTable& table, const KelAtom& key)
{
    if (!table.entryExists(key))
        return nullptr;
    KelData& value = table.get(key);
    return value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value) : nullptr;
}

// Checks the type before the cast, since a cast of some other kind of value would yield a pointer
// that is no table. Callers treat null as "skip this entry".
KelTable* tableOf(const KelData& value)
{
    return value.getType() == kelTableType ? static_cast<KelTable*>(value) : nullptr;
}

// The empty atom stands for "nothing chosen": no sequence, no selection, or a selected index past
// the end, as can happen when a list has been shortened.
KelAtom selectedAtom(KelTypedSeq* seq)
{
    if (!seq || seq->selected() < 0 || seq->selected() >= seq->getLength())
        return KelAtom();
    return KelAtom(seq->get(seq->selected()));
}

// An enumeration value, a number, or a choice list's selected index; the
// fallback for a value outside [low, high].
int enumEntry(KelTable& table, const KelAtom& key, int fallback, int low, int high)
{
    if (!table.entryExists(key))
        return fallback;
    const KelData& value = table.get(key);
    long number = value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value)->selected() : static_cast<long>(value);
    // With scrollbars limited to 0 to 3, a stored 2 is returned as it is, while a stored 7 or an
    // unselected list's negative index gives the fallback.
    return number >= low && number <= high ? static_cast<int>(number) : fallback;
}

// Pairs the number with the name of its enumeration, so the table holds a typed value. enumEntry
// reads the same entry back as a plain number.
KelData enumValue(const KelAtom& enumeration, int value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

// A list of atoms, sorted, with `first` put first and `current` selected
// (the first entry when it is not there).
KelTypedSeq* choiceList(KelTypedSeq* names, const KelAtom& first, const KelAtom& current)
{
    // A list passed in is changed in place and handed back, so the caller must not use it as a
    // separate list afterwards. Null is accepted and gives a list that holds just the first entry.
    auto* list = names ? names : new KelTypedSeq(kelAtomType, 4, true);
    // Sorting has to come before the insertion, or the fixed first choice would be sorted in among
    // the others and index 0 would lose its meaning.
    list->sort(false);
    list->insertValue(0, KelData(first));
    long chosen = 0;
    // Starts at 1 because index 0 is already the answer when nothing matches. For a current name
    // found at index 3, chosen becomes 3; for an unknown name it stays 0.
    for (long i = 1; i < list->getLength(); ++i) {
        if (KelAtom(list->get(i)) == current)
            chosen = i;
    }
    list->select(chosen);
    return list;
}

// Two steps: the type tag shows that the value holds an object, then the dynamic cast checks that
// it is a KelObject. Either one failing gives null.
KelObject* objectOf(const KelData& value)
{
    return value.getType() == kelObjectType ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value)) : nullptr;
}

// Null covers two cases: no window object at all, and a window object whose native window has not
// been created or is already gone.
HWND windowOf(CWnd* window)
{
    return window ? window->GetSafeHwnd() : nullptr;
}

// A flag set for one scope and put back to what it was on every exit.
class FlagScope {
public:
    // The old value is kept instead of assuming false, so a scope opened inside another leaves the
    // flag set until the outer one ends.
    explicit FlagScope(bool& flag) : fFlag(flag), fOld(flag) { fFlag = true; }
    ~FlagScope() { fFlag = fOld; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& fFlag;
    bool fOld;
};

// Redrawing held off for one scope.
class RedrawOff {
public:
    // Scopes may nest: redraw counts them, and drawing comes back when the outermost one ends.
    // Because the destructor does this, the early returns in the refresh and selection code need
    // no cleanup of their own.
    explicit RedrawOff(KelListController& list) : fList(list) { fList.redraw(false); }
    ~RedrawOff() { fList.redraw(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    KelListController& fList;
};

} // namespace

// ==== construction =================================================================================

KelListController::KelListController() : fDragDropData(new KelDragDropData) { }

// The copy gets drag and drop data of its own before copySettings runs, which then copies the
// contents across. Sharing the pointer would tie the settings of the two controllers together.
KelListController::KelListController(const KelListController& other)
    : KelMFCController(other), fDragDropData(new KelDragDropData)
{
    copySettings(other);
}

KelListController& KelListController::operator=(const KelListController& other)
{
    if (&other == this)
        return *this;
    // Declared before the base assignment so that it lives until the return and spans both that
    // and copySettings.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMFCController::operator=(other);
    copySettings(other);
    return *this;
}

KelListController::~KelListController()
{
    // A destructor body runs before the members are destroyed, so the fields still exist while the
    // connections are taken down.
    disconnect(true, true);
}

// Shared by the copy constructor and the assignment. The array is not duplicated: both controllers
// end up driven by the same one. The window is not touched here, so a live list shows the new
// settings no earlier than its next style change or refresh.
void KelListController::copySettings(const KelListController& other)
{
    // The cast takes the plain number out of the field's wrapper, so that a value is assigned and
    // not the wrapper itself.
    fValueRow = static_cast<int>(other.fValueRow);
    fValueColumn = static_cast<int>(other.fValueColumn);
    fValue = other.fValue;
    fColumnSortState = other.fColumnSortState;
    fColumnSelected = static_cast<int>(other.fColumnSelected);
    fRowSelected = static_cast<int>(other.fRowSelected);
    fRowSuperSelected = static_cast<int>(other.fRowSuperSelected);
    fArray = other.fArray;
    fGridLines = other.fGridLines;
    fAllowSorting = other.fAllowSorting;
    fSingleSelection = other.fSingleSelection;
    fLabelWrap = other.fLabelWrap;
    fAutoArrange = other.fAutoArrange;
    fAllowScrolling = other.fAllowScrolling;
    fAlignTop = other.fAlignTop;
    fCloseOnDoubleClick = other.fCloseOnDoubleClick;
    fPopupOnDoubleClick = other.fPopupOnDoubleClick;
    fCanDelete = other.fCanDelete;
    fSuperSelectPopupName = other.fSuperSelectPopupName;
    fRightClickPopupName = other.fRightClickPopupName;
    fSelectionID = other.fSelectionID;
    fPresentation = other.fPresentation;
    fScrollBars = other.fScrollBars;
    // Carried over so that a copy taken before the source refreshed for a new array also clears
    // its rows on its own first refresh.
    fArrayChanged = other.fArrayChanged;
    // Copies the contents into this controller's own data; the pointer stays as it was.
    if (other.fDragDropData)
        *fDragDropData = *other.fDragDropData;
}

KelString KelListController::getPrettyName()
{
    return KelString(kPrettyName.str());
}

// Makes the window object but not yet the native window. Registering it at once lets getListCtrl
// find it, so columns can be set before there is a handle; code that touches rows tests for the
// handle separately.
CWnd* KelListController::createCwnd(const KelAtom&)
{
    auto* window = new CKelListCtrl(this);
    setCWnd(window);
    return window;
}

int KelListController::createWindow(CWnd& parent, CRect& rect, CWnd& window)
{
    const int made = KelMFCController::createWindow(parent, rect, window);
    // A refresh asked for while there was no native window had nowhere to post its message and
    // just set the pending flags. Posting it now makes the new window carry out that refresh;
    // without this the list would stay empty until the next change.
    if (made && fUpdatePending && window.GetSafeHwnd())
        PostMessage(window.GetSafeHwnd(), gUpdateNowMessage, 0, 0);
    return made;
}

CKelListCtrl* KelListController::getListCtrl()
{
    // Null when no window has been made or when the window is of another class, so each caller
    // tests the result before using it.
    return dynamic_cast<CKelListCtrl*>(getCWnd());
}

// ==== properties ===================================================================================

void KelListController::setProperties(KelTable& instance, KelTable& local, bool editing)
{
    // Has to be taken before any field changes, because getWindowStyle works the style out from
    // the fields. Read later, it would equal the new style and applyStyleChange would do nothing.
    const unsigned long oldStyle = getWindowStyle();
    KelMFCController::setProperties(instance, local, editing);
    fGridLines = kelBoolEntry(instance, kGridLines, false);
    fPresentation = enumEntry(instance, kPresentation, kelLVSReport, kelLVSLargeIcon, kelLVSList);
    fScrollBars = enumEntry(instance, kScrollbars, 0, 0, 3);
    fAllowSorting = kelBoolEntry(instance, kAllowSorting, true);
    fSingleSelection = kelBoolEntry(instance, kSingleSelection, true);
    fLabelWrap = kelBoolEntry(instance, kLabelWrap, true);
    fAutoArrange = kelBoolEntry(instance, kAutoArrange, true);
    fAllowScrolling = kelBoolEntry(instance, kAllowScrolling, true);
    // The stored alignment is a number, 0 for top and 1 for left; the field keeps just whether it
    // is top. getProperties turns it back into 0 or 1.
    fAlignTop = enumEntry(instance, kAlignment, 0, 0, 1) == 0;
    // The current spelling wins over the older one, and true applies when the table has neither.
    if (instance.entryExists(kSelectOnRemove))
        fSelectOnRemove = static_cast<bool>(instance.get(kSelectOnRemove));
    else if (instance.entryExists(kSelectOnRemoveOld))
        fSelectOnRemove = static_cast<bool>(instance.get(kSelectOnRemoveOld));
    else
        fSelectOnRemove = true;
    fHeaders = kelBoolEntry(instance, kHeaders, true);
    fCanDelete = kelBoolEntry(instance, kCanDelete, false);
    fDeleteValidateFunction = kelAtomEntry(instance, kDeleteValidateFunction);

    if (!editing) {
        // With several rows selectable there is no single row to move the selection to. remove
        // tests fSingleSelection as well, so the two agree.
        if (!fSingleSelection)
            fSelectOnRemove = false;
        // Taken from the stored form of the properties alone. getProperties uses it to decide
        // which views and menus to offer.
        fElementType = kelAtomEntry(instance, kElementType);
        fLargeImageList = kelAtomEntry(instance, kLargeImageList);
        fSmallImageList = kelAtomEntry(instance, kSmallImageList);
        fStateImageList = kelAtomEntry(instance, kStateImageList);
        setColumns(seqEntry(instance, kMapperChildren));
        fSuperSelectPopupName = kelAtomEntry(instance, kPopupName);
        fRightClickPopupName = kelAtomEntry(instance, kRightClickPopupName);
    } else {
        // While editing, an image list arrives as a chooser object rather than as a name. An empty
        // name and the "(None)" choice both become the empty atom, which is how the rest of the
        // class says "no image list"; getProperties does the reverse.
        const auto chosenName = [&instance](const KelAtom& key) {
            KelData& value = instance.getIfExists(key);
            auto* chooser = value.getType() == kelObjectType
                                ? dynamic_cast<KelChooseImageList*>(static_cast<KelProbeObject*>(value))
                                : nullptr;
            if (!chooser)
                return KelAtom();
            const KelString& name = chooser->getDataString();
            return name.isEmpty() || KelAtom(name) == kNone ? KelAtom() : KelAtom(name);
        };
        fLargeImageList = chosenName(kLargeImageList);
        fSmallImageList = chosenName(kSmallImageList);
        fStateImageList = chosenName(kStateImageList);
        KelData& attributes = instance.getIfExists(kColumnAttributes);
        // A value that is not a column property object leaves this reference null, and setColumns
        // then keeps the columns the window already has.
        KelRef<KelColumnPropObj> columns(attributes.getType() == kelObjectType
                                             ? dynamic_cast<KelColumnPropObj*>(static_cast<KelProbeObject*>(attributes))
                                             : nullptr);
        setColumns(columns);
        fSuperSelectPopupName = selectedAtom(seqEntry(instance, kPopupName));
        KelTypedSeq* right = seqEntry(instance, kRightClickPopupName);
        // Index 0 is the "(None)" entry that choiceList put first, so it must become the empty
        // atom. Taken as a name, it would make popup look for a menu called "(None)".
        fRightClickPopupName = right && right->selected() > 0 ? selectedAtom(right) : KelAtom();
    }
    if (fDragDropData)
        fDragDropData->setDragDropProperties(instance, editing);

    if (editing) {
        // A window that already exists has to be changed in place. Outside editing, the fields
        // take effect through getWindowStyle when the window is created.
        if (CKelListCtrl* list = getListCtrl(); list && list->GetSafeHwnd()) {
            applyStyleChange(oldStyle, getWindowStyle());
            const DWORD mask = LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES;
            // The mask limits the call to the two bits named in it, so other extended styles the
            // window has are left alone. Subitem images stay on; grid lines follow the property.
            ListView_SetExtendedListViewStyleEx(list->GetSafeHwnd(), mask,
                                                LVS_EX_SUBITEMIMAGES | (fGridLines ? LVS_EX_GRIDLINES : 0));
        }
    }

    // The editor supplies one list of three choices, so at most one of the two flags ends up set.
    // The stored form has two separate booleans and can set both; superSelectArray then tries the
    // popup first.
    if (KelTypedSeq* action = seqEntry(instance, kDoubleClickAction)) {
        const KelAtom chosen = selectedAtom(action);
        fCloseOnDoubleClick = chosen == kCloseDialog;
        fPopupOnDoubleClick = chosen == kShowPopupDialog;
    } else {
        fCloseOnDoubleClick = kelBoolEntry(instance, kCloseOnDoubleClick, false);
        fPopupOnDoubleClick = kelBoolEntry(instance, kShowsPopup, false);
    }
    fSelectionID = static_cast<int>(static_cast<long>(instance.getOrDefault(kSelectionID, KelData(0L))));
}

// Writes one of two forms. With all set, the table gets choosers and lists with a selected entry,
// for editing; otherwise it gets plain names and booleans for storing. setProperties must be able
// to read back both, so a key added here needs its counterpart there, in the matching branch.
void KelListController::getProperties(KelTable& table, bool all)
{
    KelMFCController::getProperties(table, all);
    table.setOrDefault(kGridLines, KelData(fGridLines), KelData(false), all);
    table.setOrDefault(kCanDelete, KelData(fCanDelete), KelData(false), all);
    table.setOrDefault(kDeleteValidateFunction, KelData(fDeleteValidateFunction), KelData(KelAtom()), all);
    table.setOrDefault(kPresentation, enumValue(kListViewStyleName, fPresentation),
                       enumValue(kListViewStyleName, kelLVSReport), all);
    table.setOrDefault(kScrollbars, enumValue(kScrollBarStyleName, fScrollBars), enumValue(kScrollBarStyleName, 0),
                       all);
    table.setOrDefault(kAllowSorting, KelData(fAllowSorting), KelData(true), all);
    table.setOrDefault(kSingleSelection, KelData(fSingleSelection), KelData(true), all);
    table.setOrDefault(kLabelWrap, KelData(fLabelWrap), KelData(true), all);
    table.setOrDefault(kAutoArrange, KelData(fAutoArrange), KelData(true), all);
    if (fPresentation == kelLVSLargeIcon || fPresentation == kelLVSSmallIcon)
        table.setOrDefault(kAllowScrolling, KelData(fAllowScrolling), KelData(true), all);
    table.setOrDefault(kAlignment, enumValue(kAlignTypeName, fAlignTop ? 0 : 1), enumValue(kAlignTypeName, 0), all);
    table.setOrDefault(kSelectOnRemove, KelData(fSelectOnRemove), KelData(true), all);
    table.setOrDefault(kHeaders, KelData(fHeaders), KelData(true), all);
    // Takes out the entry set a few lines above along with its older spelling, so a list with
    // multiple selection carries neither. Reading such a table back gives true at first, which
    // setProperties then turns off outside editing.
    if (!fSingleSelection) {
        table.delIfExists(kSelectOnRemoveOld);
        table.delIfExists(kSelectOnRemove);
    }
    if (all) {
        table.set(kLargeImageList, KelData(new KelChooseImageList(fLargeImageList.getName())));
        table.set(kSmallImageList, KelData(new KelChooseImageList(fSmallImageList.getName())));
        table.set(kStateImageList, KelData(new KelChooseImageList(fStateImageList.getName())));
        KelView* embedded = KelContainer::fRRInfo.getEmbeddedDialog();
        const bool java = embedded && embedded->getClassName() == kJavaEmbeddedView;
        // A popup name that is not among the views, the default dialog included, selects index 0,
        // "Use Default Dialog".
        KelTypedSeq* views = choiceList(kelBuildEditorList(fElementType, kelViewInteractorType, true, java),
                                        kUseDefaultDialog, fSuperSelectPopupName);
        KelTypedSeq* menus = kelBuildEditorList(fElementType, kelMenuInteractorType, true, java);
        // There may be no menu editors for the element type, and the loop below needs a list to
        // add to.
        if (!menus)
            menus = new KelTypedSeq(kelAtomType, 4, true);
        // A view can serve as the right-click popup too, so the views are added to the menus.
        // Starting at 1 leaves out "Use Default Dialog", which choiceList has just put at index 0
        // and which is no choice for a right click. This must happen before choiceList sorts the
        // menus.
        for (long i = 1; i < views->getLength(); ++i)
            menus->pushValue(views->get(i));
        table.set(kPopupName, KelData(views));
        table.set(kRightClickPopupName, KelData(choiceList(menus, kNone, fRightClickPopupName)));
        auto* action = new KelTypedSeq(kelAtomType, 3, true);
        action->pushValue(KelData(kNone));
        action->pushValue(KelData(kCloseDialog));
        action->pushValue(KelData(kShowPopupDialog));
        // The index follows the order of the pushes above: 0 is none, 1 closes the dialog, 2 shows
        // the popup. If both flags are set, the list shows the closing choice.
        action->select(fCloseOnDoubleClick ? 1 : fPopupOnDoubleClick ? 2 : 0);
        table.set(kDoubleClickAction, KelData(action));
    } else {
        // The empty atom is written as "(None)", which is also the default, so a list without
        // images compares equal to its default.
        const auto imageListName = [](KelImageList& list) {
            return list.getName() == KelAtom() ? kNone : list.getName();
        };
        table.setOrDefault(kLargeImageList, KelData(imageListName(fLargeImageList)), KelData(kNone), all);
        table.setOrDefault(kSmallImageList, KelData(imageListName(fSmallImageList)), KelData(kNone), all);
        table.setOrDefault(kStateImageList, KelData(imageListName(fStateImageList)), KelData(kNone), all);
        table.setOrDefault(kPopupName, KelData(fSuperSelectPopupName), KelData(KelAtom()), all);
        table.setOrDefault(kRightClickPopupName, KelData(fRightClickPopupName), KelData(KelAtom()), all);
        table.setOrDefault(kCloseOnDoubleClick, KelData(fCloseOnDoubleClick), KelData(false), all);
        table.setOrDefault(kShowsPopup, KelData(fPopupOnDoubleClick), KelData(false), all);
    }
    table.setOrDefault(kSelectionID, KelData(static_cast<long>(fSelectionID)), KelData(0L), all);
    if (fDragDropData)
        fDragDropData->getDragDropProperties(table, all);
}

// ==== window styles ================================================================================

unsigned long KelListController::styleFor(int presentation)
{
    unsigned long style = KelMFCController::getWindowStyle() | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    // The presentation number serves directly as the control's view type bits; the mask keeps it
    // from reaching any other style bit.
    style |= static_cast<unsigned long>(presentation) & LVS_TYPEMASK;
    if (fSingleSelection)
        style |= LVS_SINGLESEL;
    // The shared flag tells the control not to destroy its image lists when it goes, since they
    // belong to the KelImageList fields. Without it, a list used elsewhere would vanish with this
    // window.
    style |= LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_SHAREIMAGELISTS;
    if (!fAllowScrolling)
        style |= LVS_NOSCROLL;
    if (!fHeaders)
        style |= LVS_NOCOLUMNHEADER;
    // The values work like two bits: 1 is horizontal, 2 is vertical and 3 is both. Hence 3 passes
    // this test and the next one, and 0 passes neither.
    if (fScrollBars == 1 || fScrollBars == 3)
        style |= WS_HSCROLL;
    if (fScrollBars == 2 || fScrollBars == 3)
        style |= WS_VSCROLL;
    switch (presentation) {
    case kelLVSReport:
        // In report view the rows are painted by the window's own drawing code and not by the
        // control. The other presentations leave drawing to the control.
        style |= LVS_OWNERDRAWFIXED;
        if (!fAllowSorting)
            style |= LVS_NOSORTHEADER;
        break;
    case kelLVSLargeIcon:
    case kelLVSSmallIcon:
        if (fAutoArrange)
            style |= LVS_AUTOARRANGE;
        if (!fLabelWrap)
            style |= LVS_NOLABELWRAP;
        // Top is the control's default and needs no bit, so just the left alignment is set.
        if (!fAlignTop)
            style |= LVS_ALIGNLEFT;
        break;
    default:
        break;
    }
    return style;
}

unsigned long KelListController::getWindowStyle()
{
    return styleFor(fPresentation);
}

unsigned long KelListController::getWindowStyleEx()
{
    return KelMFCController::getWindowStyleEx();
}

// Changes those bits alone in which the two styles differ, and leaves the rest of the window's
// current style as it is. With old 0101, new 0110 and a current style of 1101, bit 0001 is cleared
// and 0010 set, giving 1110. Writing the new style whole would lose bits set on the window since
// its creation.
void KelListController::applyStyleChange(unsigned long oldStyle, unsigned long newStyle)
{
    HWND window = windowOf(getCWnd());
    if (!window || oldStyle == newStyle)
        return;
    const LONG current = GetWindowLong(window, GWL_STYLE);
    const LONG next = (current & ~static_cast<LONG>(oldStyle & ~newStyle)) | static_cast<LONG>(newStyle & ~oldStyle);
    SetWindowLong(window, GWL_STYLE, next);
}

// The new presentation is kept even when there is no window yet; it then takes effect at creation.
// With a window, the style is worked out on both sides of the assignment, because styleFor also
// adds or drops bits that belong to one presentation, such as owner drawing for report view.
void KelListController::setListViewStyle(KelListViewStyle style)
{
    // A style no list view has would set other style bits.
    if (style < kelLVSLargeIcon || style > kelLVSList || style == fPresentation)
        return;
    const unsigned long before = getWindowStyle();
    fPresentation = style;
    HWND window = windowOf(getCWnd());
    if (!window)
        return;
    const unsigned long after = getWindowStyle();
    if (before == after)
        return;
    applyStyleChange(before, after);
    InvalidateRect(window, nullptr, TRUE);
}

// ==== image lists ==================================================================================

void KelListController::setLargeImageList(const KelAtom& name)
{
    setImageList(fLargeImageList, name, 0);
}

void KelListController::setSmallImageList(const KelAtom& name)
{
    setImageList(fSmallImageList, name, 1);
}

void KelListController::setStateImageList(const KelAtom& name)
{
    setImageList(fStateImageList, name, 2);
}

// The number picks the control's list: 0 for normal, 1 for small, 2 for state icons. The name is
// stored whether or not there is a window; the native call needs a handle.
void KelListController::setImageList(KelImageList& list, const KelAtom& name, int which)
{
    static constexpr int kNativeList[] = { LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE };
    if (which < 0 || which > 2 || name == list.getName())
        return;
    list = name;
    CKelListCtrl* window = getListCtrl();
    if (!window || !window->GetSafeHwnd())
        return;
    window->SetImageList(list.getImageList(), kNativeList[which]);
    // Passing the current array again marks it as changed, so the rows are deleted and made afresh
    // instead of being replaced one by one.
    invalidate(fArray);
    InvalidateRect(window->GetSafeHwnd(), nullptr, TRUE);
}

// ==== columns ======================================================================================

KelTable* KelListController::columnTableFrom(KelTable& description)
{
    auto* columns = new KelTable(KEL_FIELD_COUNT);
    // The slots have to exist before they are filled by index, since they are not set in ascending
    // order of any key.
    columns->setLength(KEL_FIELD_COUNT);
    columns->set(KEL_CAPTION_INDEX, description.getIfExists(kelNameCaption));
    columns->set(KEL_WIDTH_INDEX, description.getIfExists(kelNameWidth));
    columns->set(KEL_IS_VISIBLE_INDEX, description.getIfExists(kelNameVisible));
    columns->set(KEL_EDITABLE_INDEX, description.getIfExists(kelNameEditable));
    columns->set(KEL_RESIZEABLE_INDEX, description.getIfExists(kelNameResizeable));
    columns->set(KEL_JUSIFICATION_INDEX, description.getIfExists(kelNameJustification));
    columns->set(KEL_USE_ST_COLORS_INDEX, description.getIfExists(kelNameUseStandardColors));
    const KelData noColour { KelColor() };
    columns->set(KEL_BG_COLOR_INDEX, description.getOrDefault(kelNameBGColor, noColour));
    columns->set(KEL_FG_COLOR_INDEX, description.getOrDefault(kelNameFGColor, noColour));
    columns->set(KEL_SEL_BG_COLOR_INDEX, description.getOrDefault(kelNameSelBGColor, noColour));
    columns->set(KEL_SEL_FG_COLOR_INDEX, description.getOrDefault(kelNameSelFGColor, noColour));
    columns->set(KEL_SIZE_TO_COLUMN_TEXT_INDEX, description.getOrDefault(kelNameSizeToColumnText, KelData(false)));
    columns->set(KEL_MAX_WIDTH_INDEX, description.getOrDefault(kelNameMaxWidth, KelData(-1)));
    return columns;
}

// Takes the columns from the first mapper child that has a table of column attributes and ignores
// later ones. When no child has any, the existing columns are still removed, so the list ends up
// without columns. A null sequence or a missing window changes nothing.
void KelListController::setColumns(KelTypedSeq* mapperChildren)
{
    CKelListCtrl* window = getListCtrl();
    if (!mapperChildren || !window)
        return;
    KelTable* attributes = nullptr;
    for (long i = 0; i < mapperChildren->getLength() && !attributes; ++i) {
        if (KelTable* child = tableOf(mapperChildren->get(i)))
            attributes = tableOf(child->getIfExists(kColumnAttributes));
    }
    window->removeAllColumns();
    KelTypedSeq* columns = attributes ? seqEntry(*attributes, kColumns) : nullptr;
    for (long i = 0; columns && i < columns->getLength(); ++i) {
        KelTable* description = tableOf(columns->get(i));
        if (!description)
            continue;
        // Freed at the end of each pass, so insertColumn must have taken what it needs from the
        // table by the time it returns.
        std::unique_ptr<KelTable> column(columnTableFrom(*description));
        // The position comes from the window's own count and not from i, so a skipped entry leaves
        // no gap: if the second of three entries is no table, the first and third become columns 0
        // and 1.
        window->insertColumn(static_cast<int>(window->columnCount()), column.get());
    }
}

// The editing counterpart of the function above: the columns come as KelColumnInfo objects, and
// each one's properties are written to a temporary table so that both routes share
// columnTableFrom.
void KelListController::setColumns(KelRef<KelColumnPropObj>& columns)
{
    CKelListCtrl* window = getListCtrl();
    if (!columns || !window)
        return;
    window->removeAllColumns();
    KelArray<KelColumnInfo>* infos = columns->fColumnInfoArray;
    for (long i = 0; infos && i < infos->length(); ++i) {
        KelColumnInfo* info = (*infos)[i];
        if (!info)
            continue;
        KelTable description;
        info->getProperties(description);
        std::unique_ptr<KelTable> column(columnTableFrom(description));
        window->insertColumn(static_cast<int>(window->columnCount()), column.get());
    }
}

// Goes through the refresh code, so the columns are replaced and the rows filled in again, at once
// or later depending on whether the list can be seen. A value that is no table is ignored.
void KelListController::setAllColumns(KelBaseArray&, KelData& colTable)
{
    if (KelTable* columns = tableOf(colTable))
        invalidate(columns, false);
}

// Adds the column to the window, then fills its cells for the rows already shown. An index equal
// to the column count is allowed and appends. The column info is merely tested for null; what the
// column looks like comes from the table.
void KelListController::insertColumn(int index, KelColumnInfo* col, KelData& colTable)
{
    CKelListCtrl* window = getListCtrl();
    KelTable* column = tableOf(colTable);
    if (!col || !window || !column || index < 0 || index > window->columnCount())
        return;
    window->insertColumn(index, column);
    KelArrayViewInfo* info = fArray ? fArray->getArrayViewInfo() : nullptr;
    // The window has its column by now. Cells can be added only if the array's view information
    // knows the column too and there is a native window to hold them.
    if (!info || index >= info->fColumns.length() || !window->GetSafeHwnd())
        return;
    // The control and the array can differ in length while a refresh is waiting, so the smaller
    // count keeps the loop within both. With 10 elements and 8 rows shown, 8 cells are filled.
    const long rows = std::min<long>(fArray->length(), window->GetItemCount());
    // A new first column holds the items themselves: the rows are made again.
    if (index == 0) {
        if (rows > 0)
            invalidateAllItems(true);
        return;
    }
    KelProbeClientActiveGuard active(true);
    for (long row = 0; row < rows; ++row)
        window->insertCell(static_cast<int>(row), index, info->getColumnAt(row, index, kelBothDataRepresentation),
                           rowIsSelected(row));
}

// Changes an existing column, so here an index equal to the count is refused, unlike in
// insertColumn.
void KelListController::setColumn(int index, KelColumnInfo*, KelData& colTable)
{
    CKelListCtrl* window = getListCtrl();
    KelTable* column = tableOf(colTable);
    if (window && column && index >= 0 && index < window->columnCount())
        window->setColumn(index, column);
}

void KelListController::removeColumn(int col)
{
    CKelListCtrl* window = getListCtrl();
    if (window && col >= 0 && col < window->columnCount())
        window->removeColumn(col);
}

void KelListController::removeAllColumns()
{
    if (CKelListCtrl* window = getListCtrl())
        window->removeAllColumns();
}

void KelListController::hideColumn(int) { }

void KelListController::staticColumns(int) { }

// ==== rows and cells ===============================================================================

bool KelListController::rowIsSelected(long row)
{
    return fArray && row >= 0 && row < fArray->length() && fArray->isSelected(row, fSelectionID, nullptr);
}

// Shared by insert and set. Inserting accepts a row equal to the item count, which appends;
// replacing needs a row that exists. With 4 rows, row 4 can be inserted but not replaced, and row
// 5 is refused either way. Row data that is not a sequence is ignored.
void KelListController::putRow(int row, KelData& rowData, bool replace)
{
    CKelListCtrl* window = getListCtrl();
    if (!window || !window->GetSafeHwnd() || rowData.getType() != kelSeqType)
        return;
    auto* cells = static_cast<KelTypedSeq*>(rowData);
    const long items = window->GetItemCount();
    if (!cells || row < 0 || (replace ? row >= items : row > items))
        return;
    const bool selected = rowIsSelected(row);
    // Every record gets a cell, so that the records' cells stay in step
    // with the rows; a row short of cells gets empty ones.
    for (long col = 0; col < window->columnCount(); ++col) {
        KelTable* given = col < cells->getLength() ? tableOf(cells->get(col)) : nullptr;
        // Each cell is a fresh copy because the caller may free the row's data right afterwards,
        // as invalidateAllItems does. The copy is handed to the window and not freed here. With
        // three columns and two cells given, the third column gets an empty table.
        auto* cell = given ? new KelTable(*given) : new KelTable;
        if (replace)
            window->setRowCell(row, static_cast<int>(col), cell, selected);
        else
            window->insertCell(row, static_cast<int>(col), cell, selected);
    }
}

void KelListController::insert(int row, KelData& rowData)
{
    putRow(row, rowData, false);
}

void KelListController::set(int row, KelData& rowData)
{
    putRow(row, rowData, true);
}

// Replaces one cell of an existing row and column; an index outside either range is ignored. The
// window is given its own copy, as in putRow.
void KelListController::setCell(int row, int col, KelData& cellData)
{
    CKelListCtrl* window = getListCtrl();
    KelTable* cell = tableOf(cellData);
    if (!window || !window->GetSafeHwnd() || !cell || row < 0 || row >= window->GetItemCount() || col < 0 ||
        col >= window->columnCount())
        return;
    window->setCellText(row, col, new KelTable(*cell));
}

void KelListController::setIconId(int row, int col, int id)
{
    CKelListCtrl* window = getListCtrl();
    if (!window || !window->GetSafeHwnd() || row < 0 || row >= window->GetItemCount() || col < 0 ||
        col >= window->columnCount())
        return;
    window->setIcon(row, col, id);
}

// Deletes the row from the control and, in single selection with select on remove, moves the
// selection to a neighbour. This follows a removal in the array, which is why the array is not
// asked to remove anything.
void KelListController::remove(int row)
{
    CKelListCtrl* window = getListCtrl();
    if (!window || !window->GetSafeHwnd() || row < 0 || row >= window->GetItemCount())
        return;
    // This and the selected row must be read before the deletion, which changes both the count and
    // the selection.
    const bool last = row == window->GetItemCount() - 1;
    const int firstSelected = window->GetNextItem(-1, LVNI_SELECTED);
    window->deleteRow(row);
    const int count = window->GetItemCount();
    // Moves the selection just when the deleted row was the selected one; removing another row
    // leaves the choice alone, and an emptied list has nothing to select.
    if (!fSelectOnRemove || !fSingleSelection || count == 0 || firstSelected != row || !fArray)
        return;
    // Row numbers have already closed up. Of five rows, removing row 2 selects the new row 2, the
    // one that followed it; removing row 4, the last, selects row 3. The selection is set in the
    // array, which is the side the list follows.
    fArray->singleSelectAt(last ? count - 1 : row, fSelectionID, nullptr);
}

void KelListController::removeAll()
{
    if (CKelListCtrl* window = getListCtrl(); window && window->GetSafeHwnd())
        window->DeleteAllItems();
}

// ==== refreshing ===================================================================================

void KelListController::invalidate(KelBaseArray* array)
{
    fArray = array;
    fArrayChanged = true;
    if (!array || array->getArrayViewInfo())
        invalidate(nullptr, true);
}

// The list's own window or its shell's window being visible is enough. A list hidden inside a
// visible shell is therefore refreshed at once, not deferred.
bool KelListController::listCanBeSeen()
{
    HWND window = windowOf(getCWnd());
    if (window && IsWindowVisible(window))
        return true;
    KelControllerView* view = getView();
    KelShell* shell = view ? view->getShell(false) : nullptr;
    HWND shellWindow = shell ? windowOf(shell->getCWnd()) : nullptr;
    return shellWindow && IsWindowVisible(shellWindow);
}

// Does the clearing and the columns at once, then either fills the rows or puts that off. Without
// an array, its view information, or at least one column there is nothing to fill, and no refresh
// is left pending.
void KelListController::invalidate(KelTable* colTable, bool all)
{
    CKelListCtrl* window = getListCtrl();
    HWND native = windowOf(window);
    RedrawOff off(*this);
    // A new array clears the rows even if the caller did not ask for a full refresh, because the
    // rows shown belong to the old one.
    if (all || fArrayChanged) {
        if (native)
            window->DeleteAllItems();
        fArrayChanged = false;
    }
    if (colTable && window) {
        // The given table replaces all columns; entries that are not tables are passed over
        // without leaving a gap.
        window->removeAllColumns();
        for (long i = 0; i < colTable->getLength(); ++i) {
            if (KelTable* column = tableOf(colTable->get(i)))
                window->insertColumn(static_cast<int>(window->columnCount()), column);
        }
    }
    if (!fArray || !fArray->getArrayViewInfo() || !window || window->columnCount() < 1)
        return;
    if (native && listCanBeSeen()) {
        invalidateAllItems(all);
        return;
    }
    // One waiting message is enough; a window made later is sent one.
    MSG waiting;
    if (native && !PeekMessage(&waiting, native, gUpdateNowMessage, gUpdateNowMessage, PM_NOREMOVE))
        PostMessage(native, gUpdateNowMessage, 0, 0);
    // A full request must not be lost to a partial one that comes after it: true followed by false
    // stays true until updateNow runs. Both flags are set without a native window too, which is
    // what createWindow looks for.
    fPendingFullRefresh = fPendingFullRefresh || all;
    fUpdatePending = true;
}

// Carries out the refresh that invalidate put off. A message that arrives when nothing is pending
// does nothing, so an extra one costs no second refill.
void KelListController::updateNow()
{
    if (!fUpdatePending)
        return;
    const bool all = fPendingFullRefresh;
    // Both flags are cleared before the refresh starts, so that a request made while it runs stays
    // pending instead of being wiped out afterwards.
    fUpdatePending = false;
    fPendingFullRefresh = false;
    invalidateAllItems(all);
}

// Brings the control's rows into line with the array. With all set, the rows are deleted first and
// each one is inserted anew; otherwise existing rows are reused. Needs a native window and an
// array with view information, and returns quietly without them.
void KelListController::invalidateAllItems(bool all)
{
    CKelListCtrl* window = getListCtrl();
    KelArrayViewInfo* info = fArray ? fArray->getArrayViewInfo() : nullptr;
    if (!window || !window->GetSafeHwnd() || !info)
        return;
    RedrawOff off(*this);
    KelProbeClientActiveGuard active(true);
    if (all)
        window->DeleteAllItems();
    const long length = fArray->length();
    // Rows the array no longer has go; those the control holds are
    // replaced, the others inserted.
    for (long row = window->GetItemCount() - 1; row >= length; --row)
        window->deleteRow(static_cast<int>(row));
    // For an ordinary list this just lets the control reserve room for the items; it adds no rows.
    // The item count read in the loop below therefore still tells which rows really exist.
    window->SetItemCount(static_cast<int>(length));
    // With 5 rows in the control and 7 elements, rows 0 to 4 are replaced and 5 and 6 inserted.
    // Going upward matters, since each insertion is accepted only up to the current end of the
    // list.
    for (long row = 0; row < length; ++row) {
        // The sequence is freed after each row, which works because putRow copies the cells.
        std::unique_ptr<KelTypedSeq> cells(info->getElementAt(row, kelBothDataRepresentation));
        KelData rowData(cells.get());
        putRow(static_cast<int>(row), rowData, row < window->GetItemCount());
    }
    info->fLVStyle = static_cast<KelListViewStyle>(fPresentation);
}

// Counts the requests to hold drawing off, so that nested callers do not switch it on too early.
// When invalidate calls invalidateAllItems the count goes 1, 2, 1, 0: the first step sends the off
// message and the last the on message.
void KelListController::redraw(bool on)
{
    HWND window = windowOf(getCWnd());
    if (!on) {
        if (fRedrawOffCount++ == 0 && window)
            SendMessage(window, WM_SETREDRAW, FALSE, 0);
        return;
    }
    // A call to switch on without an earlier switch off is ignored, which keeps the count from
    // going below zero.
    if (fRedrawOffCount == 0 || --fRedrawOffCount > 0)
        return;
    if (window) {
        SendMessage(window, WM_SETREDRAW, TRUE, 0);
        // Nothing changed while drawing was off has been painted, so the whole window is marked
        // for repainting.
        InvalidateRect(window, nullptr, TRUE);
    }
}

// ==== selection ====================================================================================

void KelListController::select(int row, bool state, int selectionID)
{
    if (fSelecting || row == -1 || row == -4 || selectionID != fSelectionID)
        return;
    CKelListCtrl* window = getListCtrl();
    if (!window || !window->GetSafeHwnd())
        return;
    // The flag is shared with selectArray and multipleSelect. Rows selected here may make the
    // window report a change, and without the flag that report would go back to the array and
    // round again.
    FlagScope selecting(fSelecting);
    RedrawOff off(*this);
    const long selected = window->GetSelectedCount();
    const long items = window->GetItemCount();
    if (row == -3) {
        if (!fArray)
            return;
        KelSelectionSet set = fArray->selectionCopy(fSelectionID, nullptr);
        if (fSingleSelection && set.length() != 1)
            return;
        window->setAllSelected(false);
        for (long i = 0; i < set.length(); ++i) {
            // The set may name rows that the control does not have yet, for instance while a
            // refresh is waiting.
            if (set.get(i) >= 0 && set.get(i) < items)
                window->setRowSelected(static_cast<int>(set.get(i)), true);
        }
        return;
    }
    if (row == -2) {
        // Selecting all rows makes sense in single selection only when there is exactly one.
        if (fSingleSelection && items != 1 && state)
            return;
        // Skips the work when the window is already in the wanted state, for example all 6 of 6
        // rows selected.
        if ((state && selected == items) || (!state && selected == 0))
            return;
        window->setAllSelected(state);
        return;
    }
    if (row < 0 || row >= items)
        return;
    if (!fSingleSelection)
        window->setAllSelected(false);
    window->setRowSelected(row, state);
}

void KelListController::selectAll(bool, int) { }

// Carries a selection of several rows from the window to the array. Without rows, the first
// argument decides between selecting everything and nothing. Rows outside the array are dropped,
// as the window may still show some that are gone.
void KelListController::multipleSelect(bool any, long* rows, long count)
{
    if (fSelecting || !fArray)
        return;
    FlagScope selecting(fSelecting);
    if (count <= 0 || !rows) {
        if (any)
            fArray->selectAll(fSelectionID, nullptr);
        else
            fArray->deselectAll(fSelectionID, nullptr);
        return;
    }
    // Only rows the array holds.
    std::vector<long> held;
    for (long i = 0; i < count; ++i) {
        if (rows[i] >= 0 && rows[i] < fArray->length())
            held.push_back(rows[i]);
    }
    fArray->getSelectionSet(fSelectionID, nullptr).allItemsDeselected();
    if (!held.empty())
        fArray->multipleSelect(any, held.data(), static_cast<long>(held.size()), fSelectionID, nullptr);
}

// The single-row route from window to array. In single selection the array replaces its selection;
// otherwise the row goes in as a list of one, hence the address of row. Ignored while a selection
// is already being passed on in either direction.
void KelListController::selectArray(long row, bool state)
{
    if (fSelecting || !fArray || row < 0 || row >= fArray->length())
        return;
    FlagScope selecting(fSelecting);
    if (!state)
        fArray->deselectAt(row, fSelectionID, nullptr);
    else if (fSingleSelection)
        fArray->singleSelectAt(row, fSelectionID, nullptr);
    else
        fArray->multipleSelect(true, &row, 1, fSelectionID, nullptr);
}

// The array is told first, whatever follows. After that at most one action is taken: a popup, if
// it is enabled and has a name, otherwise closing the dialog, if that is enabled.
void KelListController::superSelectArray(int row)
{
    if (!fArray || row < 0 || row >= fArray->length())
        return;
    fArray->superSelectAt(row, fSelectionID, nullptr);
    if (fPopupOnDoubleClick && fSuperSelectPopupName != KelAtom()) {
        KelRef<KelObject> object(objectOf(fArray->elementAt(row)));
        // An element that is no object has nothing to show, and the function ends here without
        // going on to close the dialog.
        if (!object)
            return;
        KelDialogArg argument(fSuperSelectPopupName);
        argument.fUseDefaultModality = false;
        argument.fModality = 2;
        object->createDialogWait(argument);
        return;
    }
    if (!fCloseOnDoubleClick)
        return;
    KelControllerView* view = getView();
    if (KelShell* shell = view ? view->getShell(false) : nullptr)
        shell->okView();
}

// ==== what the window reports ======================================================================

void KelListController::clientChangedCell(int row, int col, KelString text)
{
    fValue = text;
    fValueRow = row;
    fValueColumn = col;
}

void KelListController::columnSelected(int col)
{
    fColumnSelected = col;
}

// Tries three things in turn until one is shown: the named popup for the element under the mouse,
// the same popup for the view's parent object, then the parent container's own menu. With no popup
// name set, it goes straight to the last.
void KelListController::popup(int row, int col, CPoint& point)
{
    (void)col;
    KelControllerView* view = getView();
    HWND window = windowOf(getCWnd());
    if (!view)
        return;
    // The point arrives in the window's client coordinates, while popups are placed in screen
    // coordinates. A copy is converted, so the caller's point stays as it was.
    POINT screen { point.x, point.y };
    if (window)
        ClientToScreen(window, &screen);
    const KelPoint at(screen.x, screen.y);
    bool shown = false;
    if (fRightClickPopupName != KelAtom()) {
        if (fArray && row >= 0 && row < fArray->length())
            shown = view->popup(fRightClickPopupName, KelRef<KelObject>(objectOf(fArray->elementAt(row))), at, true);
        if (!shown)
            shown = view->popup(fRightClickPopupName, KelRef<KelObject>(view->getParentObject()), at, true);
    }
    if (shown)
        return;
    if (KelContainer* parent = view->getParentContainer())
        parent->popupMenu(at);
}

// Beeps when deletion is switched off or the array is missing or empty. A refusal by the validate
// function makes no sound here. The elements are removed from the array; the rows of the list are
// not touched directly.
void KelListController::deleteSelectedElements()
{
    if (!fCanDelete || !fArray || fArray->length() == 0) {
        kelBeep(kelSimpleBeep);
        return;
    }
    if (!deletionAllowed())
        return;
    fArray->removeSelected(false, fSelectionID, nullptr);
}

// The object the surrounding editor is editing. Null if there is no view, no editor, or the edited
// value is not an object.
KelObject* KelListController::boundObject()
{
    KelControllerView* view = getView();
    KelEditor* editor = view ? view->getEditor() : nullptr;
    return editor ? objectOf(editor->getEditedValue()) : nullptr;
}

// Without a validate function deletion is allowed. Otherwise the function gets the bound object,
// the array and an index: the selected row when exactly one is selected, and -1 for several or
// none. Needs an array, which deleteSelectedElements has already checked.
bool KelListController::deletionAllowed()
{
    if (fDeleteValidateFunction == KelAtom())
        return true;
    long index = -1;
    CKelListCtrl* window = getListCtrl();
    if (window && window->GetSafeHwnd() && window->GetSelectedCount() == 1) {
        KelSelectionSet set = fArray->selectionCopy(fSelectionID, nullptr);
        if (set.length() > 0)
            index = set.get(0);
    }
    return kelDeletionApproved(boundObject(), fDeleteValidateFunction, fArray, index);
}

// ==== drag and drop ================================================================================

bool KelListController::startDragOperation(KelMouseButton button, CPoint point)
{
    const int state = fDragDropData ? static_cast<int>(static_cast<short>(fDragDropData->fDragDropType)) : static_cast<int>(kelAllowNone);
    KelControllerView* view = getView();
    if ((state != kelAllowDrag && state != kelAllowBoth) || !view)
        return false;
    KelMouseInfo info;
    info.fPoint = KelPoint(point.x, point.y);
    info.fView = view;
    info.fKind = kelMouseDown;
    info.fButton = button;
    view->initiateDragCommand(info);
    return true;
}

KelDragState KelListController::getDragDropState(const KelMouseInfo&)
{
    return fDragDropData ? static_cast<KelDragState>(static_cast<short>(fDragDropData->fDragDropType)) : kelAllowNone;
}

void KelListController::dragMouseEvent(const KelMouseInfo&) { }

void KelListController::getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag,
                                           KelRef<KelCursor>& move, bool multiple)
{
    KelMFCController::getDragDropCursors(illegal, drag, move, multiple);
}

bool KelListController::undoDrop(KelDragDropData& data)
{
    return KelMFCController::undoDrop(data);
}

// Serves two requests, told apart by fItems. Without an item list the caller wants the settings,
// so the function names and the drag type are copied. With one, the list is filled with the
// selected elements.
void KelListController::getDragDropData(KelDragDropData& data)
{
    if (!data.fItems) {
        if (fDragDropData) {
            data.fIsDragSourceFuncName = fDragDropData->fIsDragSourceFuncName;
            data.fCanDropFuncName = fDragDropData->fCanDropFuncName;
            data.fIsDropDestFuncName = fDragDropData->fIsDropDestFuncName;
            data.fDragDropType = static_cast<short>(fDragDropData->fDragDropType);
        }
        return;
    }
    // Emptied first, so that items left from before are not dragged along, and so that the list is
    // empty when there is no array or window.
    data.fItems->removeAllItems();
    CKelListCtrl* window = getListCtrl();
    if (!fArray || !window || !window->GetSafeHwnd())
        return;
    // Walks the selected rows from top to bottom, so the items are in ascending order of source
    // position. removeDragDropData relies on that order.
    for (int row = window->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = window->GetNextItem(row, LVNI_SELECTED)) {
        if (row < fArray->length())
            data.fItems->addItem(fArray->elementAt(row), row, fArray, nullptr);
    }
}

// Removes from the end of the list backwards, so that taking out one element does not shift the
// ones still to go. For positions 1 and 3, 3 goes first and 1 is still right; the other way round,
// the element wanted at 3 would have moved to 2.
void KelListController::removeDragDropData(KelDragDropData& data)
{
    if (!fArray || !data.fItems)
        return;
    for (long i = data.fItems->getLength() - 1; i >= 0; --i) {
        const long index = data.fItems->getItem(i).fSourcePosition;
        if (index >= 0 && index < fArray->length())
            fArray->removeAt(index, 1);
    }
}

// Inserts the dragged elements next to each other, starting at the drop position and keeping their
// order. Three items dropped at 2 land at 2, 3 and 4. Returns false, with nothing inserted, if
// there is no array or no item list.
bool KelListController::acceptDrop(KelDragDropData& data)
{
    if (!fArray || !data.fItems)
        return false;
    CKelListCtrl* window = getListCtrl();
    const long items = window && window->GetSafeHwnd() ? window->GetItemCount() : fArray->length();
    // A negative drop index means no row was hit, and the elements go to the end. The limit below
    // is needed because the control may show more rows than the array now has.
    long first = data.fDropIndex >= 0 ? data.fDropIndex : items;
    first = std::min(first, fArray->length());
    const bool moving = KelCommandStack::dragFlag(data, kelDragMoveFlag);
    const long count = data.fItems->getLength();
    long index = first;
    for (long i = 0; i < count; ++i) {
        KelDragDropList::Data& item = data.fItems->getItem(i);
        // A move hands over the value itself, since the original is to be taken out of its source;
        // a copy needs its own deep copy, or both places would share one element.
        fArray->insertDataAt(index, moving ? item.fValue : item.fValue.deepCopy(), 1);
        item.fDestinationPosition = index;
        item.fFirstDestination = fArray;
        ++index;
    }
    // The removal that follows a move within this array must take the
    // originals, which the insertions moved on.
    for (long i = 0; i < count; ++i) {
        KelDragDropList::Data& item = data.fItems->getItem(i);
        // Dropping rows 1 and 3 at position 2 of the same array inserts two elements there: row 1
        // lies before the drop and stays 1, while row 3 becomes 5. Without this the removal would
        // take the wrong elements.
        if (item.fFirstSource == fArray && item.fSourcePosition >= first)
            item.fSourcePosition += count;
    }
    return true;
}

// Gives the array through parent and the view's parent object as the result. Both indexes are -1
// when there is no native window or the point lies on no row, which acceptDrop takes to mean the
// end.
KelObject* KelListController::getParentObjectAndIndexesFromPoint(const KelPoint& point, long& index,
                                                                 long& insertIndex, KelObject*& parent)
{
    CKelListCtrl* window = getListCtrl();
    index = insertIndex = -1;
    if (window && window->GetSafeHwnd())
        index = insertIndex = window->HitTest(CPoint(static_cast<int>(point.x), static_cast<int>(point.y)));
    parent = fArray;
    KelControllerView* view = getView();
    return view ? view->getParentObject() : nullptr;
}

// Marks or unmarks the row that would receive the drop. A target of -1 or one past the last row
// has no row to mark, so a drop at the end shows no hint.
void KelListController::drawDropHint(KelDragDropData& data, bool show)
{
    CKelListCtrl* window = getListCtrl();
    const long target = data.fDropIndex;
    if (!window || !window->GetSafeHwnd() || target < 0 || target >= window->GetItemCount())
        return;
    // The last argument limits the change to the highlight bit, so the row's selection and focus
    // are not disturbed.
    window->SetItemState(static_cast<int>(target), show ? LVIS_DROPHILITED : 0, LVIS_DROPHILITED);
}

// ==== class glue: the eleven fields and the twenty functions called by name

KEL_FNOFT_H(KelListController)
KEL_FNOFT_V(KelListController, void, (KelBaseArray*), 0)
KEL_FNOFT_V(KelListController, void, (int, KelData&), 1)
KEL_FNOFT_V(KelListController, void, (int, KelData&), 2)
KEL_FNOFT_V(KelListController, void, (int), 3)
KEL_FNOFT_V(KelListController, void, (), 4)
KEL_FNOFT_V(KelListController, void, (int, bool, int), 5)
KEL_FNOFT_V(KelListController, void, (bool, int), 6)
KEL_FNOFT_V(KelListController, void, (KelBaseArray&, KelData&), 7)
KEL_FNOFT_V(KelListController, void, (int, KelColumnInfo*, KelData&), 8)
KEL_FNOFT_V(KelListController, void, (int, KelColumnInfo*, KelData&), 9)
KEL_FNOFT_V(KelListController, void, (int), 10)
KEL_FNOFT_V(KelListController, void, (), 11)
KEL_FNOFT_V(KelListController, void, (int), 12)
KEL_FNOFT_V(KelListController, void, (int), 13)
KEL_FNOFT_V(KelListController, void, (int, int, KelData&), 14)
KEL_FNOFT_V(KelListController, void, (int, int, int), 15)
KEL_FNOFT_V(KelListController, void, (KelListViewStyle), 16)
KEL_FNOFT_V(KelListController, void, (const KelAtom&), 17)
KEL_FNOFT_V(KelListController, void, (const KelAtom&), 18)
KEL_FNOFT_V(KelListController, void, (const KelAtom&), 19)
KEL_FNOFT_T(KelListController)
KEL_FNOFT_E(KelListController, invalidate, kelAdapter)
KEL_FNOFT_E(KelListController, insert, kelAdapter)
KEL_FNOFT_E(KelListController, set, kelAdapter)
KEL_FNOFT_E(KelListController, remove, kelAdapter)
KEL_FNOFT_E(KelListController, removeAll, kelAdapter)
KEL_FNOFT_E(KelListController, select, kelAdapter)
KEL_FNOFT_E(KelListController, selectAll, kelAdapter)
KEL_FNOFT_E(KelListController, setAllColumns, kelAdapter)
KEL_FNOFT_E(KelListController, insertColumn, kelAdapter)
KEL_FNOFT_E(KelListController, setColumn, kelAdapter)
KEL_FNOFT_E(KelListController, removeColumn, kelAdapter)
KEL_FNOFT_E(KelListController, removeAllColumns, kelAdapter)
KEL_FNOFT_E(KelListController, hideColumn, kelAdapter)
KEL_FNOFT_E(KelListController, staticColumns, kelAdapter)
KEL_FNOFT_E(KelListController, setCell, kelAdapter)
KEL_FNOFT_E(KelListController, setIconId, kelAdapter)
KEL_FNOFT_E(KelListController, setListViewStyle, kelAdapter)
KEL_FNOFT_E(KelListController, setLargeImageList, kelAdapter)
KEL_FNOFT_E(KelListController, setSmallImageList, kelAdapter)
KEL_FNOFT_E(KelListController, setStateImageList, kelAdapter)
KEL_FNOFT_ET(KelListController)
KEL_FNOPT_H(KelListController, KelMFCController, 20)
KEL_FNOPT_E(KelListController, 0)
KEL_FNOPT_E(KelListController, 1)
KEL_FNOPT_E(KelListController, 2)
KEL_FNOPT_E(KelListController, 3)
KEL_FNOPT_E(KelListController, 4)
KEL_FNOPT_E(KelListController, 5)
KEL_FNOPT_E(KelListController, 6)
KEL_FNOPT_E(KelListController, 7)
KEL_FNOPT_E(KelListController, 8)
KEL_FNOPT_E(KelListController, 9)
KEL_FNOPT_E(KelListController, 10)
KEL_FNOPT_E(KelListController, 11)
KEL_FNOPT_E(KelListController, 12)
KEL_FNOPT_E(KelListController, 13)
KEL_FNOPT_E(KelListController, 14)
KEL_FNOPT_E(KelListController, 15)
KEL_FNOPT_E(KelListController, 16)
KEL_FNOPT_E(KelListController, 17)
KEL_FNOPT_E(KelListController, 18)
KEL_FNOPT_E(KelListController, 19)
KEL_FNOPT_T(KelListController)
KEL_FIOFT_H(KelListController)
KEL_FIOFT_V(KelListController, KelNum<int>, 0)
KEL_FIOFT_V(KelListController, KelNum<int>, 1)
KEL_FIOFT_V(KelListController, KelString, 2)
KEL_FIOFT_V(KelListController, KelEnumT<KelColSortStates>, 3)
KEL_FIOFT_V(KelListController, KelNum<int>, 4)
KEL_FIOFT_V(KelListController, KelNum<int>, 5)
KEL_FIOFT_V(KelListController, KelNum<int>, 6)
KEL_FIOFT_V(KelListController, KelNum<int>, 7)
KEL_FIOFT_V(KelListController, KelNum<int>, 8)
KEL_FIOFT_V(KelListController, KelNum<int>, 9)
KEL_FIOFT_V(KelListController, KelSignal, 10)
KEL_FIOFT_T(KelListController)
KEL_FIOFT_E(KelListController, fValueRow)
KEL_FIOFT_E(KelListController, fValueColumn)
KEL_FIOFT_E(KelListController, fValue)
KEL_FIOFT_E(KelListController, fColumnSortState)
KEL_FIOFT_E(KelListController, fColumnSelected)
KEL_FIOFT_E(KelListController, fRowSelected)
KEL_FIOFT_E(KelListController, fRowSuperSelected)
KEL_FIOFT_E(KelListController, fColumnRequested)
KEL_FIOFT_E(KelListController, fFirstRowRequested)
KEL_FIOFT_E(KelListController, fRowsRequested)
KEL_FIOFT_E(KelListController, sRequestRows)
KEL_FIOFT_ET(KelListController)
KEL_FIOPT_H(KelListController, KelMFCController, 11)
KEL_FIOPT_E(KelListController, 0, 0)
KEL_FIOPT_E(KelListController, 1, 0)
KEL_FIOPT_E(KelListController, 2, 0)
KEL_FIOPT_E(KelListController, 3, 0)
KEL_FIOPT_E(KelListController, 4, 0)
KEL_FIOPT_E(KelListController, 5, 0)
KEL_FIOPT_E(KelListController, 6, 0)
KEL_FIOPT_E(KelListController, 7, 0)
KEL_FIOPT_E(KelListController, 8, 0)
KEL_FIOPT_E(KelListController, 9, 0)
KEL_FIOPT_E(KelListController, 10, 0)
KEL_FIOPT_T(KelListController)

KEL_CTC(KelListController, 0, KEL_VIEWS)
KEL_CREATE(KelListController)
KEL_GET_MO(KelListController)
