// The view base's frame, sizes and layout requests, its compression, and the
// started container that keeps child views in order.
#include <view.hpp>

#include "view/shellhooks.hpp"

#include <regtab.hpp>

#include <style.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>

#include <bitmap.hpp>
#include <font.hpp>
#include <kelapp.hpp>
#include <kelconst.hpp>
#include <kelmessages.hpp>
#include <kelvaluenames.hpp>
#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <viewsregister.hpp>
#include <keldebug.hpp>
#include <string.hpp>
#include <table.hpp>

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <unordered_set>

namespace {

// Every view alive in the process, so that an address met in a window
// message is taken as a view only when it is one. Never freed: views may
// go after the library's other statics.
std::unordered_set<const KelView*>& liveViews()
{
    // Made on first use, so a view built during the start-up of another source file finds the set
    // ready.
    static auto* views = new std::unordered_set<const KelView*>;
    return *views;
}

// Marks a view that has no style of its own: calcStyle() turns it into the parent's style, or into
// style 0 when there is no parent.
const KelAtom kSameAsParent("Same As Parent");
const KelAtom kBorder("Border");
const KelAtom kShowBorder("Show Border");
const KelAtom kBorderHeight("Border Height");
const KelAtom kShowBorderHeight("Show Border Height");
const KelAtom kBackground("Background");
const KelAtom kShowFilled("Show Filled");
const KelAtom kBackgroundHeight("Background Height");
const KelAtom kShowFilledHeight("Show Filled Height");
const KelAtom kMargin("Margin");
const KelAtom kShowMargin("Show Margin");
const KelAtom kCaptionIsVisible("Caption Is Visible");
// The order counts: setProperties() takes the first of these that is present, and any of them wins
// over "Caption Is Visible".
const KelAtom kCaptionNames[] = { KelAtom("Show Caption"), KelAtom("Show Title"), KelAtom("Caption is Visible") };
const KelAtom kInternalMargin("Margin (Internal)");
const KelAtom kShowInternalMargin("Show Internal Margin");
const KelAtom kResizeHorizontal("Resize Horizontal");
const KelAtom kAutoSizeHorizontal("Auto Size Horizontal");
const KelAtom kResizeVertical("Resize Vertical");
const KelAtom kAutoSizeVertical("Auto Size Vertical");
const KelAtom kSelectionIsVisible("Selection Is Visible");
const KelAtom kSelectionIsVisibleOld("Selection is Visible");
const KelAtom kViewStyle("View Style");
const KelAtom kInteractorType("KelInteractorType");

// A flag property: its name, the member, its default, and whether a system
// control has it. The older name is read when the current one is absent.
struct FlagProperty {
    const KelAtom* name;
    // Null in the caption's row, which has several older names; setProperties() deals with that
    // row before it would follow this pointer.
    const KelAtom* olderName;
    // A pointer to member lets one row serve reading, writing and copying the flag on whichever
    // view is at hand.
    bool KelView::*flag;
    bool defaultValue;
    bool framework;
};

} // namespace

// The table of flag properties lives in a member so that it may name the
// protected flags.
struct KelViewFlagTable {
    static const FlagProperty* begin();
    static const FlagProperty* end();
    static const FlagProperty kRows[];
};

KelView::KelView()
{
    // A new view follows its parent's style until a property or setStyle() names another.
    fStyleName = kSameAsParent;
    liveViews().insert(this);
}

bool KelView::isLiveView(const void* address)
{
    // The address is looked up and never followed, so a stale one may be asked about. It must be
    // the address of the KelView part of the object, as that is what the constructors put in the
    // set.
    return address && liveViews().count(static_cast<const KelView*>(address)) != 0;
}

KelRef<KelView> KelView::fSuperSelectedView;

// The parent, the window and the compression state are not copied; the
// copy shares the source's style.
KelView::KelView(const KelView& other) : KelInteractor(other)
{
    // The copy constructor does not run the default one, so it has to enter the new view in the
    // live set itself.
    liveViews().insert(this);
    copyView(other);
}

KelView& KelView::operator=(const KelView& other)
{
    // Assigning a view to itself stops here, before copyView() could replace its style instance
    // with a fresh copy.
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelInteractor::operator=(other);
    copyView(other);
    return *this;
}

void KelView::copyView(const KelView& other)
{
    fStyleName = other.fStyleName;
    fStyle = other.fStyle;
    // A per-view style is copied into a new instance of the copy's own; a
    // named one is shared.
    KelStyle* style = other.fStyle;
    // Sharing an instance would let a later change to one view's attributes show in the other. An
    // instance without a local table is copied as one without a table.
    if (style && style->isInstance()) {
        KelTable* attributes = style->getLocalTable();
        auto* instance = new KelStyleInstance(attributes ? new KelTable(*attributes) : nullptr);
        fStyle = instance;
        instance->updateStyle();
    }
    fIsVertical = other.fIsVertical;
    fTitleHeightIsShowing = other.fTitleHeightIsShowing;
    fIsShell = other.fIsShell;
    fIsOwnWindow = other.fIsOwnWindow;
    fIsChecked = other.fIsChecked;
    fIsRearranging = other.fIsRearranging;
    fCanRearrange = other.fCanRearrange;
    fDrawRearrangeHints = other.fDrawRearrangeHints;
    fOwnWindowDrawIsFrozen = other.fOwnWindowDrawIsFrozen;
    fIsSystemControl = other.fIsSystemControl;
    fIsContainerView = other.fIsContainerView;
    fIsControlView = other.fIsControlView;
    fIsEmptyView = other.fIsEmptyView;
    fIsGlue = other.fIsGlue;
    // Flags with a row in the table are copied here; a new flag without a row needs its own line
    // above, or copies will lose it.
    for (const FlagProperty* p = KelViewFlagTable::begin(); p != KelViewFlagTable::end(); ++p)
        this->*(p->flag) = other.*(p->flag);
    fBounds = other.fBounds;
    fConfiguredName = other.fConfiguredName;
    fViewClassCode = other.fViewClassCode;
}

unsigned long KelView::incrementRefCount()
{
    // Once the view is going, counting stops. Otherwise a counted handle taken during destruction
    // would go from 0 to 1 and back to 0, and the second fall to zero would destroy the view
    // again.
    return fGoing ? 0 : KelInteractor::incrementRefCount();
}

unsigned long KelView::decrementRefCount()
{
    if (fGoing)
        return 0;
    // Set before the base drops the last count, so that the destructors of derived classes already
    // run with counting off.
    if (getRefCount() == 1 && !isInline())
        fGoing = true;
    return KelInteractor::decrementRefCount();
}

KelView::~KelView()
{
    // Needed as well for a view that is destroyed without a last release, such as one on the
    // stack. The handles cleared below rely on it, since letting go of them calls
    // decrementRefCount().
    fGoing = true;
    // Taken out of the set early, so that a window message arriving during the rest of the
    // teardown no longer finds the view.
    liveViews().erase(this);
    // Nothing points at a view that is gone: the focus and the view under
    // the mouse are let go without a count, which the view no longer has.
    if (fInputStatesAlive) {
        if (static_cast<KelView*>(fCurrentFocusView) == this)
            fCurrentFocusView = nullptr;
        if (static_cast<KelView*>(fCurrentView) == this)
            fCurrentView = nullptr;
    }
    // The dialog may outlive the view: it must not call back into it.
    if (fPopupDialog)
        fPopupDialog->removeCallbacks();
    if (fCurrentSelectedView == this)
        setCurrentSelectedView(nullptr);
    if (fCreateView == this)
        fCreateView = nullptr;
    kelShellViewGoing(this);
    KelSizePropertyObject::viewGoing(this);
    // This hook may be null and is tested, whereas kelShellViewGoing above starts with a function
    // that does nothing.
    if (fViewGoingHook)
        fViewGoingHook(this);
}

void (*KelView::fViewGoingHook)(KelView*) = nullptr;

namespace {
// Does nothing, so the two slots below can be called without a test when nobody has put in a
// function of their own.
void noShellForgets(KelView*) { }
KelShell* noEditFrame(KelView&, const KelAtom&, KelTable&, KelTable&, KelTable&)
{
    return nullptr;
}
} // namespace

KelHookSlot<void (*)(KelView*)> kelShellViewGoing { &noShellForgets };
KelHookSlot<void (*)(KelView*)> kelShellViewUnmapped { &noShellForgets };

KelShellQueries& kelShellQueries()
{
    // Starting answers for a program without shells: an empty name, false, or null. The table is
    // handed out by reference, so entries replaced through it hold for later callers too.
    static KelShellQueries queries {
        [](KelContainer*) { return KelAtom(); },
        [](KelContainer*) {},
        [](KelContainer*) { return false; },
        [](KelContainer*, KelView*) {},
        [](KelContainer*) { return KelRef<KelRegistryTable>(); },
        [](KelContainer*) -> KelContainer* { return nullptr; },
        [](KelShell*) -> KelString& {
            // The query returns a reference, so even the empty answer needs a string that outlives
            // the call.
            static KelString none;
            return none;
        },
    };
    return queries;
}
KelHookSlot<KelShell* (*)(KelView&, const KelAtom&, KelTable&, KelTable&, KelTable&)> kelMakeEditFrame {
    &noEditFrame
};

short KelView::getViewKind() const
{
    // The control flag is tested first and wins over the container flag: 2 is a control, 0 a
    // container and 1 anything else.
    if (fIsControlView)
        return 2;
    return fIsContainerView ? 0 : 1;
}

KelAtomString KelView::getViewName() const
{
    // An untouched default title tells the user nothing, so it is treated like an empty one and
    // the interactor's name is used.
    if (getTitle().isEmpty() || getTitle() == KEL_DEFAULT_TITLE)
        return KelAtomString(getInteractorName());
    return KelAtomString(getTitle());
}

namespace {

const KelAtom kPaletteBitmap("Palette Bitmap");

// The class that the nearest enclosing view edits: the class a shell shows,
// or the class of the bridge of an editor view that is not embedded below
// the top of its dialog. Nil when no enclosing view edits one.
KelAtom enclosingClass(KelView& view)
{
    // The walk starts at the parent, so a view's own bridge never counts. A shell ends it even
    // when its answer is nil; an editor view with a nil data type is passed over and the walk goes
    // on.
    for (KelView* p = view.getParentView(); p; p = p->getParentView()) {
        if (p->isShell())
            return kelShellQueries().classNameEdited(static_cast<KelContainer*>(p));
        KelBridge* bridge = p->getBridge();
        if (bridge && !p->isEmbeddedView(false) && bridge->getDataType() != KEL_NIL_ATOM)
            return bridge->getDataType();
    }
    return KEL_NIL_ATOM;
}

// The class that the getter named by the bridge's member answers, in the
// class the enclosing view edits, by its framework name.
KelMetaObject* getterResultClass(KelView& view, KelBridge& bridge)
{
    KelMetaObject* edited = KelMetaObject::getMetaObject(enclosingClass(view), true);
    // A negative index means that the edited class has no function of that name; asking for a
    // descriptor's return type would then make no sense.
    if (!edited || edited->getFunctionIndex(bridge.getFieldName()) < 0)
        return nullptr;
    KelFunctionDescriptor getter(edited, bridge.getFieldName());
    KelAtom type = getter.getReturnType().getType();
    // The type is converted in place, so that a getter answering a plain C++ type still leads to a
    // class the framework can look up.
    kelConvertPrimitiveToKelPrimitive(type);
    return KelMetaObject::getMetaObject(type, true);
}

} // namespace

// A view that shows a member takes its picture from the member's class, or
// from the class its getter answers where that class does not know the
// view as a control; containers and decorations from the framework's tables.
KelBitmap* KelView::getInteractorBitmap()
{
    static const KelAtom kShellBitmap("Pal1.24");
    static const KelAtom kDefaultBitmap("Pal2.0");
    // Tested first, because a shell is a container too and would otherwise be looked up in the
    // container table.
    if (fIsShell)
        return KelBitmap::getResource(kShellBitmap);
    // Starts as the default and is passed as the fallback to each lookup, so a miss at any stage
    // still ends in a picture. A control without a bridge keeps the default.
    KelData name { KelAtom(kDefaultBitmap) };
    if (KelBridge* bridge = getBridge()) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(bridge->getDataType(), true);
        // The bridge's own class is preferred; the getter's class is tried when the first is
        // unknown or does not list this control.
        if (!meta || !meta->controlExists(getInteractorName(), true))
            meta = getterResultClass(*this, *bridge);
        if (meta)
            name = meta->getControlAttributeByName(getInteractorName(), kPaletteBitmap, name);
    } else if (!fIsControlView) {
        KelTable* kind = fIsContainerView ? KEL::getContainer(getInteractorName()) : KEL::getDecoration(getInteractorName());
        if (kind)
            name = kind->getOrDefault(kPaletteBitmap, name);
    }
    return KelBitmap::getResource(KelAtom(name));
}

// A call by number always brings both objects, so the top of the tree is
// told by its parent object being no view.
void KelView::nodeSelected(KelObject& node, KelObject& parentObject, long)
{
    if (dynamic_cast<KelView*>(&parentObject))
        return;
    if (auto* container = dynamic_cast<KelContainer*>(&node))
        container->rrChildViewSelectState(container, true, true);
}

bool KelView::hasToolTipText()
{
    KelBridge* bridge = getBridge();
    return bridge && !bridge->getToolTipText().isEmpty();
}

KelString KelView::getToolTipText()
{
    KelBridge* bridge = getBridge();
    return bridge ? bridge->getToolTipText() : KelString();
}




KelData KelView::propertyNameChanged(const KelAtom& oldName, const KelAtom& newName, KelTable& table,
                                     const KelData& defaultValue)
{
    // The new name wins over the old one, and the default is used when neither is present. A
    // caller can turn the preference round by swapping the names, as setProperties() does for
    // "Border".
    if (table.entryExists(newName))
        return table.get(newName);
    if (table.entryExists(oldName))
        return table.get(oldName);
    return defaultValue;
}

KelTable& KelView::getProperties(bool all)
{
    KelTable& table = KelInteractor::getProperties(all);
    for (const FlagProperty* p = KelViewFlagTable::begin(); p != KelViewFlagTable::end(); ++p) {
        // The same test stands in setProperties(), so a system control neither writes nor reads
        // the flags that it does not have.
        if (!p->framework && fIsSystemControl)
            continue;
        table.setOrDefault(*p->name, KelData(this->*(p->flag)), KelData(p->defaultValue), all);
    }
    // The interactor type and the style are written just for the short form; a caller asking for
    // all properties gets the flags and what the base adds.
    if (!all) {
        table.set(kInteractorType, KelData(KelEnum(kInteractorType, 0)));
        getStyleProperty(table, kSameAsParent);
    }
    return table;
}

void KelView::getStyleProperty(KelTable& table, const KelAtom& defaultName)
{
    KelStyle* style = fStyle;
    // A view that follows its parent may hold the parent's instance in fStyle, put there by
    // calcStyle(). Without the name test the parent's attributes would be written as this view's
    // own.
    if (style && style->isInstance() && fStyleName != kSameAsParent) {
        KelTable& attributes = style->getAttributes(false);
        table.set(kViewStyle, KelData(&attributes));
        return;
    }
    table.setOrDefault(kViewStyle, KelData(fStyleName), KelData(defaultName), false);
}

void KelView::setStyleProperty(KelType type, KelData& value)
{
    // A name is just stored here; calcStyle() later looks up the style it stands for.
    if (type == kelAtomType) {
        fStyleName = KelAtom(value);
        return;
    }
    if (type != kelTableType)
        return;
    auto* source = static_cast<KelTable*>(value);
    // The empty name tells calcStyle() to leave fStyle alone, which keeps the instance made below
    // from being replaced by a looked-up style.
    fStyleName = KelAtom();
    // The attributes are copied, so later changes to the property table do not reach the style. A
    // null table gives an instance without one.
    auto* instance = new KelStyleInstance(source ? new KelTable(*source) : nullptr);
    fStyle = instance;
    instance->updateStyle();
}

void KelView::setProperties(KelTable& properties, KelTable& local, bool reconfigure)
{
    KelInteractor::setProperties(properties, local, reconfigure);
    // The style property may be an index, a name or a table of attributes, and is read on first
    // configuration. A reconfiguration leaves it unread and applies the current fStyleName again
    // at the end.
    if (!reconfigure && properties.entryExists(kViewStyle)) {
        KelData value = properties.get(kViewStyle);
        if (value.getType() == kelStyleType) {
            // An index outside the list names no style: the parent's then.
            KelStyle* named = KelStyle::getStyleByIndex(static_cast<short>(static_cast<KelTableStyle>(value)));
            fStyleName = named ? named->getName() : kSameAsParent;
        } else {
            setStyleProperty(value.getType(), value);
        }
    }
    // "Border" is the one flag whose older name wins.
    fBorderIsShowing = static_cast<bool>(propertyNameChanged(kBorder, kShowBorder, properties, KelData(false)));
    for (const FlagProperty* p = KelViewFlagTable::begin(); p != KelViewFlagTable::end(); ++p) {
        // Names are compared by address, which works because the rows point at these very atoms.
        // Border was settled above and must not be read again by the usual rule.
        if (p->name == &kBorder || (!p->framework && fIsSystemControl))
            continue;
        KelData fallback(p->defaultValue);
        if (p->name == &kCaptionIsVisible) {
            // The first present of the older names, else the current one.
            KelData value = properties.entryExists(kCaptionIsVisible) ? properties.get(kCaptionIsVisible) : fallback;
            for (const KelAtom& older : kCaptionNames) {
                if (properties.entryExists(older)) {
                    value = properties.get(older);
                    break;
                }
            }
            this->*(p->flag) = static_cast<bool>(value);
            continue;
        }
        // A flag found under neither name goes back to its default; it does not keep the value the
        // view had.
        this->*(p->flag) = static_cast<bool>(propertyNameChanged(*p->olderName, *p->name, properties, p->defaultValue));
    }
    if (reconfigure) {
        // The view may already be on the screen, so setStyle() also redraws it and restyles the
        // views below.
        setStyle(fStyleName);
        return;
    }
    // Comes after the flags and the style property have been read. The style is resolved without
    // force, so the font is applied only if the style differs.
    calcStyle(false);
    fConfiguredName = KelAtom(static_cast<const char*>(getPrettyName()));
}

KelString KelView::getPrettyName()
{
    return KelString(getInteractorName().str());
}

bool KelView::calcStyle(bool force)
{
    // An empty name means the view carries its own style instance, so nothing is looked up and the
    // answer is false even when forced.
    if (fStyleName == KelAtom())
        return false;
    KelStyle* previous = fStyle;
    KelStyle* next = nullptr;
    KelView* parent = getParentView();
    // The parent's style is taken as it stands now, so parents have to be resolved before their
    // children.
    if (fStyleName == kSameAsParent)
        next = parent ? parent->getStyle() : KelStyle::getStyleByIndex(0);
    else
        next = KelStyle::getStyleByName(fStyleName);
    // Styles are compared by pointer, so a change inside the same style goes unnoticed here; force
    // makes the font be applied for that case.
    const bool changed = next != previous;
    fStyle = next;
    if (changed || force)
        applyFont();
    return changed || force;
}

namespace {

// Each view below `view` whose style changes asks for new bounds.
void restyleTree(KelView* view)
{
    // Forced, so every view answers true here except one with an empty style name. The parent
    // comes before its children because those that follow it read its new style.
    if (view->calcStyle(true))
        view->requestNewBounds(view, false);
    for (long i = 0; i < view->numChildren(); ++i)
        if (KelView* child = view->childView(i))
            restyleTree(child);
}

} // namespace

void KelView::setStyle(const KelAtom& name)
{
    fStyleName = name;
    // Requests from the tree climb through their parents and stop here, where they leave one
    // pending mark. When the scope ends, a single request goes on upwards, however many views were
    // restyled.
    KelViewCompress scope(this, true, true, false);
    invalidateView(true);
    restyleTree(this);
}

// An own window is given the style's font again, without redrawing.
void KelView::applyFont()
{
    if (!fIsOwnWindow || !fCWnd || !fCWnd->GetSafeHwnd())
        return;
    KelStyle* style = getStyle();
    KelFont* font = style ? static_cast<KelFont*>(style->getFont()) : nullptr;
    if (font)
        fCWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->getResourceHandle()), FALSE);
}

KelStyle* KelView::getStyle() const
{
    // A view whose style is not yet resolved answers style 0, so drawing and measuring can start
    // before calcStyle() has run.
    if (KelStyle* style = fStyle)
        return style;
    return KelStyle::getStyleByIndex(0);
}

KelView* KelView::getParentView() const
{
    // Null both at the top of a tree and when the parent object is not a view. The const is cast
    // away because getParent() is called on a non-const view.
    return dynamic_cast<KelView*>(const_cast<KelView*>(this)->getParent());
}

KelShell* KelView::getShell(bool top)
{
    KelView* parent = getParentView();
    // This version never answers the view itself: it passes the question up and gives null at the
    // top.
    return parent ? parent->getShell(top) : nullptr;
}

KelInteractor* KelView::getParentShell(bool top)
{
    return getShellView(top);
}

bool KelView::isEmbeddedView(bool ignore)
{
    if (ignore)
        return false;
    KelView* parent = getParentView();
    // An editor view directly inside a shell is the dialog's main view and so does not count as
    // embedded.
    return parent && isEditorView() && !parent->isShell();
}

bool KelView::handleEvent(LRESULT&, HWND, UINT, WPARAM, LPARAM, bool)
{
    return false;
}

// A shell is a container: only containers mark themselves as shells.
KelContainer* KelView::getShellView(bool top)
{
    KelView* found = nullptr;
    // The view itself is looked at first. With top set the walk goes on to the root, so the
    // outermost shell wins; otherwise the nearest does.
    for (KelView* v = this; v; v = v->getParentView()) {
        if (v->isShell()) {
            found = v;
            if (!top)
                break;
        }
    }
    return static_cast<KelContainer*>(found);
}

bool KelContainer::fInWmSize = false;

KelContainer* KelView::getParentContainer() const
{
    return dynamic_cast<KelContainer*>(getParentView());
}

long KelView::getBorderThickness()
{
    // An own window has a frame of one or none, whatever its style says about lines.
    if (fIsOwnWindow)
        return fBorderIsShowing ? 1 : 0;
    KelStyle* style = getStyle();
    if (!style)
        return 0;
    // This is one side's thickness, with labs because the heights may be negative. Line thickness
    // 1, line height -2 and filled height 3 give 1 + 4 + 3 = 8, and the outline takes it twice.
    long thickness = 0;
    if (fBorderIsShowing)
        thickness += style->getLineThickness();
    if (fBorderHeightIsShowing)
        thickness += 2 * std::labs(style->getLineHeight());
    if (fFilledHeightIsShowing)
        thickness += std::labs(style->getFilledHeight());
    return thickness;
}

long KelView::getMarginWidth()
{
    KelStyle* style = getStyle();
    return fMarginIsShowing && style ? style->getMarginWidth() : 0;
}

long KelView::getMarginHeight()
{
    KelStyle* style = getStyle();
    return fMarginIsShowing && style ? style->getMarginHeight() : 0;
}

// The caption overlaps the top border.
long KelView::getTitleHeight()
{
    KelStyle* style = getStyle();
    // With text 16 high and a border of 2, the caption adds 14, since its remaining 2 lie on the
    // top border that getOutlineHeight() counts already.
    return fTitleIsShowing && style ? style->textHeight() - getBorderThickness() : 0;
}

long KelView::getOutlineWidth()
{
    return 2 * (getBorderThickness() + getMarginWidth());
}

long KelView::getOutlineHeight()
{
    // The caption counts once, border and margin on both sides: caption 14, border 2 and margin 4
    // give 14 + 2 * 6 = 26.
    return getTitleHeight() + 2 * (getBorderThickness() + getMarginHeight());
}

long KelView::getInternalMarginSize()
{
    KelStyle* style = getStyle();
    if (!fInternalMarginIsShowing || !style)
        return 0;
    // Picks the margin that lies along the view's own direction.
    return fIsVertical ? style->getMarginHeight() : style->getMarginWidth();
}

long KelView::drawableWidth()
{
    return fBounds.width() - getOutlineWidth();
}

long KelView::drawableHeight()
{
    return fBounds.height() - getOutlineHeight();
}

KelPoint KelView::getDrawableOffset()
{
    // An own window measures from its own corner, so its place in the parent is left out, and so
    // is the border.
    if (fIsOwnWindow)
        return fIsSystemControl ? KelPoint(0, 0) : KelPoint(getMarginWidth(), getMarginHeight() + getTitleHeight());
    const long title = getTitleHeight();
    // Half the outline without the caption is the upper border and margin. With top 50, outline
    // height 26 and caption 14 this is 50 + 6 + 14 = 70.
    return { fBounds.left + getOutlineWidth() / 2, fBounds.top + (getOutlineHeight() - title) / 2 + title };
}

KelRect KelView::getDrawableBounds()
{
    return KelRect(getDrawableOffset(), drawableWidth(), drawableHeight());
}

// A view that does not resize in an axis keeps its current extent there.
long KelView::minWidth()
{
    // A width of 0 means the view has not been sized yet. A fixed view then asks for its desired
    // width, for example 40 plus an outline of 6, and once it is 46 wide it keeps answering 46 as
    // minimum, desired and maximum.
    if (fResizeHorizontal || fBounds.width() == 0)
        return getOutlineWidth() + (fResizeHorizontal ? minDrawableWidth() : desiredDrawableWidth());
    return fBounds.width();
}

long KelView::maxWidth()
{
    if (fResizeHorizontal || fBounds.width() == 0)
        return getOutlineWidth() + (fResizeHorizontal ? maxDrawableWidth() : desiredDrawableWidth());
    return fBounds.width();
}

long KelView::desiredWidth()
{
    if (fResizeHorizontal || fBounds.width() == 0)
        return getOutlineWidth() + desiredDrawableWidth();
    return fBounds.width();
}

long KelView::minHeight()
{
    // Height follows the same rule as width, but with its own flag, so a view may be fixed in one
    // axis and stretch in the other.
    if (fResizeVertical || fBounds.height() == 0)
        return getOutlineHeight() + (fResizeVertical ? minDrawableHeight() : desiredDrawableHeight());
    return fBounds.height();
}

long KelView::maxHeight()
{
    if (fResizeVertical || fBounds.height() == 0)
        return getOutlineHeight() + (fResizeVertical ? maxDrawableHeight() : desiredDrawableHeight());
    return fBounds.height();
}

long KelView::desiredHeight()
{
    if (fResizeVertical || fBounds.height() == 0)
        return getOutlineHeight() + desiredDrawableHeight();
    return fBounds.height();
}

void KelView::adjustDimension(long value, KelGeometry& geometry)
{
    // The range is widened to take in the value. Minimum 20 and maximum 50 with a value of 60
    // become 20 and 60, with 60 desired.
    geometry.fMinimum = std::min(geometry.fMinimum, value);
    geometry.fDesired = value;
    geometry.fMaximum = std::max(geometry.fMaximum, value);
}

void KelView::adjustSize(long, long)
{
    // The two sizes are not used: the view just asks for a new layout, which measures it again.
    requestNewBounds(this, false);
}

void KelView::requestNewBounds(KelView* requester, bool fromParent)
{
    // While geometry is held the request is remembered, not passed on; releaseCompress() sends one
    // when the last hold goes.
    if (fGeometryIsCompressed) {
        fGeometryRequestPending = true;
        return;
    }
    // Marks a resize begun by the view or its children; setBounds() clears the mark when the new
    // bounds arrive.
    fIsResizing = !fromParent;
    applyFont();
    // The first requester is passed on unchanged, so an ancestor can tell where the request began.
    if (KelView* parent = getParentView())
        parent->requestNewBounds(requester, fromParent);
}

long KelView::getTextWidth(const KelString& text, long count, bool prefix)
{
    KelStyle* style = getStyle();
    return style ? style->textWidth(text, count, prefix) : 0;
}

bool KelView::calcOrientation(KelOrientation orientation)
{
    const bool before = fIsVertical;
    KelView* parent = getParentView();
    switch (orientation) {
    case kelHorizontal:
    case kelHorizontalToo:
        fIsVertical = false;
        break;
    case kelVertical:
        fIsVertical = true;
        break;
    // The parent's direction has to be settled first. Without a parent the view keeps the
    // direction it has, and the answer is then false.
    case kelSameAsParent:
        if (parent)
            fIsVertical = parent->isVertical();
        break;
    case kelOppositeToParent:
        if (parent)
            fIsVertical = !parent->isVertical();
        break;
    }
    return fIsVertical != before;
}

bool KelView::parentIsProportional() const
{
    KelContainer* parent = getParentContainer();
    return !parent || !parent->childrenPlacedFreely();
}

bool KelView::translateToDrawable(KelContainer* target, KelPoint& point)
{
    if (target == static_cast<KelView*>(this))
        return true;
    KelContainer* parent = getParentContainer();
    // One step is supported: from the view to its direct parent container. Any other target leaves
    // the point as it was and answers false.
    if (!target || target != parent) {
        KEL_ASSERT(!"not yet supported");
        return false;
    }
    // A shell's children lie on the screen as the shell does.
    if (parent->isShell()) {
        // Both offsets are screen positions, so their difference is the child's place in the
        // shell. A shell at (100, 100) and a child at (120, 130) take (20, 30) off the point.
        point -= getBoundsOffset() - parent->getBoundsOffset();
        return true;
    }
    const long border = parent->getBorderThickness();
    // Takes off what lies before the parent's drawable area: border and margin on both axes, and
    // the caption on the vertical one.
    point -= KelPoint(parent->getMarginWidth() + border, parent->getMarginHeight() + border + parent->getTitleHeight());
    return true;
}

KelView* KelView::getViewFromPoint(KelPoint& point, bool)
{
    if (fIsOwnWindow) {
        // The point is relative to this window while fBounds is relative to the parent, so the
        // offset is added on a copy and the caller's point stays as it is.
        KelPoint moved = point + getBoundsOffset();
        return fBounds.pointInRect(moved) ? this : nullptr;
    }
    if (!fBounds.pointInRect(point))
        return nullptr;
    // On a hit the caller's point is made relative to this view; on a miss it is left alone, so
    // the caller can try the next view with it.
    point -= getBoundsOffset();
    return this;
}

// The open batch of window moves, shared by all views: setBounds() adds to it whenever it is not
// null, so one batch can be open at a time.
HDWP KelView::fBoundsStruct = nullptr;
long KelView::fSharedDamageState = 0;
bool KelView::fPaintBackground = false;
bool KelView::fRedrawRect = true;
bool KelView::fMetaFileDraw = false;
bool KelView::fNotifyParent = true;
HRGN KelView::fCurrentClipView = nullptr;

CWnd* KelView::getCWnd() const
{
    if (fIsOwnWindow)
        return fCWnd;
    KelView* parent = getParentView();
    // A view without a window uses that of the nearest ancestor with one. At the top of a tree the
    // stored pointer is all there is.
    return parent ? parent->getCWnd() : fCWnd;
}

unsigned long KelView::getWindowStyle() const
{
    HWND window = getHWND();
    return window ? static_cast<unsigned long>(GetWindowLong(window, GWL_STYLE)) : 0;
}

unsigned long KelView::getWindowExtendedStyle() const
{
    HWND window = getHWND();
    return window ? static_cast<unsigned long>(GetWindowLong(window, GWL_EXSTYLE)) : 0;
}

void KelView::translateToView(KelView* outer, KelView* inner, KelPoint& point)
{
    if (!outer || !inner || outer == inner)
        return;
    // A windowless view's bounds are already relative to the window that holds it, so inside one
    // window a single offset is enough.
    if (!inner->isOwnWindow())
        point += inner->getBoundsOffset();
    KelView* parent = inner->getParentView();
    if (!parent || parent->getHWND() == outer->getHWND())
        return;
    // The views are in different windows, so the offsets on the way up are added until outer, or
    // another view in outer's window, is reached.
    for (KelView* v = parent; v && v != outer && v->getHWND() != outer->getHWND(); v = v->getParentView())
        point += v->getBoundsOffset();
}

bool KelView::state(KelInteractorState which, bool value)
{
    bool before = false;
    bool result = value;
    switch (static_cast<int>(which)) {
    case kelRearrangeState:
        before = fIsRearranging;
        fIsRearranging = value;
        // Double clicks reach a window only if its class asks for them. The style is set on the
        // class, so other windows of that class get it too.
        if (value && fIsOwnWindow)
            if (HWND own = getHWND())
                SetClassLong(own, GCL_STYLE, static_cast<LONG>(GetClassLong(own, GCL_STYLE) | CS_DBLCLKS));
        if (getShell(false))
            requestNewBounds(this, false);
        break;
    case kelUndeterminedState:
        before = fIsUndetermined;
        fIsUndetermined = value;
        break;
    case kelSuperSelectState:
        before = fIsSuperSelected;
        fIsSuperSelected = value;
        break;
    default:
        // The old value has to be read before the new one is set, as the parent is told below only
        // about a real change.
        before = KelInteractor::state(which);
        result = KelInteractor::state(which, value);
        break;
    }
    HWND window = getHWND();
    if (which == kelEnableState && window) {
        // The system enables an own window by itself; a windowless view has to be redrawn to show
        // its new state.
        if (fIsOwnWindow)
            EnableWindow(window, result);
        else
            invalidateView(true);
    } else if (which == kelShowState && window) {
        if (fIsOwnWindow) {
            ShowWindow(window, result ? SW_SHOW : SW_HIDE);
            UpdateWindow(window);
        } else if (KelView* parent = getParentView(); parent && parent->viewIsShowing()) {
            // Hidden or shown, the area it covered is drawn again.
            invalidateAt(fBounds, true);
        }
    }
    KelContainer* parent = getParentContainer();
    // Told last, so the parent finds the state and the window already changed. fNotifyParent is
    // shared by all views, so turning it off silences every one of them.
    if (parent && fNotifyParent && before != result)
        parent->childStateChanged(which, result, this, this);
    return result;
}

void KelView::parentChanged()
{
    // The new parent may bring another style, and with it other text and margin sizes.
    if (calcStyle(false))
        requestNewBounds(this, false);
    KelView* parent = getParentView();
    if (!parent)
        return;
    if (!fIsOwnWindow) {
        // The notice goes down a tree from the top, so the parent holds its
        // window already: asking the parent would walk up to the window's
        // owner once for every view of a deep tree.
        fCWnd = parent->fCWnd;
        return;
    }
    HWND own = getHWND();
    HWND parentWindow = parent->getHWND();
    // The window is moved only when its system parent differs. It goes to the bottom of the order
    // and keeps its place and size.
    if (own && parentWindow && GetParent(own) != parentWindow) {
        SetParent(own, parentWindow);
        SetWindowPos(own, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void KelView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelInteractor::mapParent(tabList, environment);
    setParent(parent);
    registerTool();
    // A windowless view remembers the parent's window here, after setParent(), while an own window
    // keeps its own.
    if (!fIsOwnWindow && parent)
        fCWnd = parent->getCWnd();
}

void KelView::unmapParent()
{
    // A shell inside another view keeps its window; its own unmapping at
    // the top takes it away.
    const bool keepsWindow = fIsShell && getParentView();
    // Done while the view is still linked to its parent. The handle is tested because the window
    // may be gone already.
    if (fIsOwnWindow && fCWnd && fCWnd->GetSafeHwnd() && !keepsWindow)
        fCWnd->DestroyWindow();
    // The editor list belongs to the parent, so it has to be fetched before setParent(nullptr)
    // cuts the link; the base needs it afterwards.
    KelContainer* parent = getParentContainer();
    KelTypedSeq* editors = parent ? parent->getEditorViewList() : nullptr;
    fCWnd = nullptr;
    setParent(nullptr);
    KelInteractor::unmapParent(editors);
    kelShellViewUnmapped(this);
    // A view off the screen has the focus and the mouse no more: kept, it
    // would outlive its tree and be told of the next focus change. Last, as
    // the handle's count may be the view's last.
    if (static_cast<KelView*>(fCurrentView) == this)
        fCurrentView = nullptr;
    if (static_cast<KelView*>(fCurrentFocusView) == this)
        fCurrentFocusView = nullptr;
}

void KelView::setTitle(const KelString& title)
{
    KelInteractor::setTitle(title);
    // A caption may need more or less room, so a new title asks for a new layout.
    requestNewBounds(this, false);
}

HRGN KelView::getCurrentClipView()
{
    // GetUpdateRgn fills a region that must exist already, so an empty one is made on first use
    // and then kept for every later update.
    if (!fCurrentClipView)
        fCurrentClipView = CreateRectRgn(0, 0, 0, 0);
    return fCurrentClipView;
}

long KelView::setDamage(long state)
{
    const long previous = fSharedDamageState;
    // State 2 just asks: after setDamage(1), setDamage(2) returns 1 and changes nothing. The
    // previous state is returned so that a caller can put it back.
    if (state != 2)
        fSharedDamageState = state;
    return previous;
}

// A damage scope on a view suspends it for the view and all below it.
bool KelView::damageSuspended() const
{
    // The shared state suspends damage for all views at once, so it is tested before walking up
    // the tree.
    if (fSharedDamageState)
        return true;
    for (const KelView* v = this; v; v = v->getParentView())
        if (v->fDamageState)
            return true;
    return false;
}

void KelView::invalidateView(bool erase)
{
    HWND window = getHWND();
    if (!window || damageSuspended() || !viewIsShowing())
        return;
    if (fIsOwnWindow) {
        // A null rectangle stands for the whole client area.
        InvalidateRect(window, nullptr, erase);
        return;
    }
    invalidateViewAbsolute(fBounds, erase);
}

void KelView::invalidateView(const KelRect& rect, bool erase)
{
    // The rectangle is relative to the view; a windowless view has to move it by its own offset to
    // reach window coordinates.
    invalidateViewAbsolute(fIsOwnWindow ? rect : rect + getBoundsOffset(), erase);
}

void KelView::invalidateViewAbsolute(const KelRect& rect, bool erase)
{
    // The test for showing is made here and not in invalidateAt(), which state() calls directly
    // for a view that has just been hidden.
    if (viewIsShowing())
        invalidateAt(rect, erase);
}

void KelView::invalidateAt(const KelRect& rect, bool erase)
{
    HWND window = getHWND();
    if (!window || damageSuspended())
        return;
    // An own window, or a view without a parent, covers its area from (0, 0); any other lies at
    // fBounds in the shared window.
    KelRect area = fIsOwnWindow || !getParentView() ? KelRect(fBounds.width(), fBounds.height()) : fBounds;
    KelRect asked = rect;
    // While views are rearranged, 8 more units on every side are drawn again, to cover what is
    // shown around the view's edge.
    if (viewIsRearranging()) {
        area.inflate(KelPoint(8, 8));
        asked.inflate(KelPoint(8, 8));
    }
    KelRect both;
    // Damage is cut to the view's own area: bounds (10, 10, 50, 50) and a request for (40, 40, 80,
    // 80) leave (40, 40, 50, 50). Nothing happens when they do not meet.
    if (!area.intersects(asked, both))
        return;
    const RECT r { both.left, both.top, both.right, both.bottom };
    InvalidateRect(window, &r, erase);
    fPaintBackground = erase;
}

void KelView::invalidateDrawable(const KelRect& rect, bool erase)
{
    const KelRect drawable = getDrawableBounds();
    // The rectangle counts from the drawable corner: with that at (12, 20), (0, 0, 5, 5) becomes
    // (12, 20, 17, 25).
    invalidateViewAbsolute(rect + KelPoint(drawable.left, drawable.top), erase);
}

void KelView::invalidateDrawable(bool erase)
{
    const KelRect drawable = getDrawableBounds();
    invalidateViewAbsolute(drawable, erase);
}

void KelView::update()
{
    HWND window = getHWND();
    if (!window || !viewIsShowing() || damageSuspended() || fNoUpdate)
        return;
    fRedrawRect = false;
    // The update region has to be fetched before UpdateWindow, since painting empties it.
    // UpdateWindow paints before it returns, so fRedrawRect is false for exactly that paint.
    GetUpdateRgn(window, getCurrentClipView(), FALSE);
    UpdateWindow(window);
    fRedrawRect = true;
}

HWND KelView::getHWND() const
{
    if (fIsOwnWindow)
        return fCWnd ? fCWnd->GetSafeHwnd() : nullptr;
    KelView* parent = getParentView();
    // Unlike getCWnd(), this gives null at the top of a tree whose root has no own window, even if
    // a window pointer is stored there.
    return parent ? parent->getHWND() : nullptr;
}

void KelView::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    // The old area has to be marked before fBounds changes, because invalidateView() works from
    // fBounds.
    if (!noInvalidate)
        invalidateView(true);
    fBounds = bounds;
    fIsResizing = false;
    HWND window = getHWND();
    if (window && (move || resize) && fIsOwnWindow) {
        const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
        if (fBoundsStruct) {
            // The call may return another handle, so the result replaces the stored one. Position
            // and size are both taken from the bounds in a batch, whichever of move and resize was
            // asked for.
            fBoundsStruct = DeferWindowPos(fBoundsStruct, window, nullptr, static_cast<int>(bounds.left),
                                           static_cast<int>(bounds.top), static_cast<int>(bounds.width()),
                                           static_cast<int>(bounds.height()), flags);
        } else {
            UINT only = 0;
            // The flag names what to leave alone: a pure move keeps the size, a pure resize keeps
            // the place, and with both set neither flag is given.
            if (move && !resize)
                only = SWP_NOSIZE;
            if (resize && !move)
                only = SWP_NOMOVE;
            fCWnd->SetWindowPos(nullptr, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                                static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), flags | only);
        }
    } else if (window && (move || resize) && !noInvalidate) {
        // The second mark covers the new area of a windowless view; the first one covered the old.
        invalidateView(true);
    }
    fIsResizing = false;
}

bool KelView::beginDeferSetBounds(long count)
{
    fBoundsStruct = BeginDeferWindowPos(static_cast<int>(count));
    return fBoundsStruct != nullptr;
}

bool KelView::endDeferSetBounds()
{
    HDWP batch = fBoundsStruct;
    // Cleared before the batch is carried out: the windows get their size messages during
    // EndDeferWindowPos, and a setBounds() called from there must place directly. Without an open
    // batch the answer is false.
    fBoundsStruct = nullptr;
    return batch && EndDeferWindowPos(batch);
}

namespace {

// A Windows 4 shell places by the maximised-window size, which runs over
// the screen's edges by the sizing frame.
KelPoint zoneExtent()
{
    if (afxData.bWin4)
        return { GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED) };
    return { GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

// What a view may cover: on a Windows 4 shell the maximised size less its
// frame on both sides.
KelPoint screenExtent()
{
    // For example, a maximised width of 808 with a frame of 4 leaves 800.
    if (afxData.bWin4)
        return { GetSystemMetrics(SM_CXMAXIMIZED) - 2 * GetSystemMetrics(SM_CXFRAME),
                 GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYFRAME) };
    return { GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

} // namespace

KelRect KelView::getZoneRect(KelRectPos position, const KelRect& c)
{
    const KelPoint s = zoneExtent();
    // The nine zones lie around the centre rectangle, the outer ones reaching to 0 or to the full
    // extent. With a centre of (100, 100, 200, 150) and an extent of 800 x 600, kelRectMiddleRight
    // is (200, 100, 800, 150).
    switch (position) {
    case kelRectTopLeft: return { 0, 0, c.left, c.top };
    case kelRectTopCenter: return { c.left, 0, c.right, c.top };
    case kelRectTopRight: return { c.right, 0, s.x, c.top };
    case kelRectMiddleLeft: return { 0, c.top, c.left, c.bottom };
    case kelRectCenter: return c;
    case kelRectMiddleRight: return { c.right, c.top, s.x, c.bottom };
    case kelRectBottomLeft: return { 0, c.bottom, c.left, s.y };
    case kelRectBottomCenter: return { c.left, c.bottom, c.right, s.y };
    case kelRectBottomRight: return { c.right, c.bottom, s.x, s.y };
    }
    // A value outside the nine is answered with the centre itself.
    return c;
}

// Around the middle third of the screen; shells with an owner place
// themselves around it instead.
KelRect KelView::getZone(KelRectPos position, bool screen)
{
    if (fIsShell && !screen) {
        if (KelContainer* owner = kelShellQueries().getOwnerShell(static_cast<KelContainer*>(this)))
            return getZoneRect(position, owner->getBounds());
    }
    const KelPoint s = zoneExtent();
    // An extent of 900 x 600 gives the centre zone (300, 200, 600, 400).
    const long x = s.x / 3;
    const long y = s.y / 3;
    return getZoneRect(position, KelRect(x, y, 2 * x, 2 * y));
}

void KelView::getZonePoint(const KelRect& zone, KelPoint& origin, KelPoint offset, KelRectPos align, KelPoint size)
{
    // Relies on the nine positions running from 0 to 8, row by row; another numbering would pick
    // wrong places or run past the arrays.
    const int column = static_cast<int>(align) % 3;
    const int row = static_cast<int>(align) / 3;
    const long xs[] = { zone.left, (zone.left + zone.right) >> 1, zone.right };
    const long ys[] = { zone.top, (zone.top + zone.bottom) >> 1, zone.bottom };
    const long sx[] = { 0, size.x >> 1, size.x };
    const long sy[] = { 0, size.y >> 1, size.y };
    // An unknown alignment is treated as top left, which also keeps the indexes below within their
    // arrays.
    const bool known = align >= kelRectTopLeft && align <= kelRectBottomRight;
    const int c = known ? column : 0;
    const int r = known ? row : 0;
    // The same alignment picks a point on the zone and one on the view, and the two are laid on
    // each other. Zone (0, 0, 300, 200) and size 100 x 40, centred, give (150 - 50, 100 - 20) =
    // (100, 80) before the offset.
    origin = KelPoint(xs[c] + offset.x - sx[c], ys[r] + offset.y - sy[r]);
}

void KelView::setPosition(KelRectPos zone, KelRectPos align, KelPoint point, KelPositionType type, bool screen,
                          bool offsetFromMouse)
{
    const KelPoint size(fBounds.width(), fBounds.height());
    KelPoint corner;
    if (type == kelPositionByZone) {
        getZonePoint(getZone(zone, screen), corner, point, align, size);
    } else if (type == kelPositionAtMouse) {
        POINT cursor {};
        GetCursorPos(&cursor);
        // Without an offset the view is centred on the mouse: a cursor at (400, 300) and a size of
        // 100 x 40 give the corner (350, 280).
        corner = offsetFromMouse ? KelPoint(cursor) + point : KelPoint(cursor.x - size.x / 2, cursor.y - size.y / 2);
    } else {
        corner = point;
    }
    updatePositionToScreen(corner);
    // Compared after the corner was brought onto the screen, so a request that ends where the view
    // already is causes no move and no redraw.
    if (corner == getBoundsOffset())
        return;
    setBounds(KelRect(corner, size.x, size.y), true, true, false);
}

// A view at the top of its tree is kept on the screen by its window's
// outer size: its bounds leave out the frame, which would hang over the
// edge.
void KelView::updatePositionToScreen(KelPoint& point)
{
    const KelPoint s = screenExtent();
    long width = fBounds.width();
    long height = fBounds.height();
    RECT outer {};
    // A view inside another one is measured by its bounds alone; the window's outer size is asked
    // for only at the top of a tree.
    HWND window = getParentView() ? nullptr : getHWND();
    if (window && IsWindow(window) && GetWindowRect(window, &outer)) {
        width = std::max(width, static_cast<long>(outer.right - outer.left));
        height = std::max(height, static_cast<long>(outer.bottom - outer.top));
    }
    // On a screen 800 wide, a view 300 wide at 600 would end at 900, so it moves left by 100 to
    // 500.
    if (point.x + width > s.x)
        point.x -= point.x + width - s.x;
    if (point.y + height > s.y)
        point.y -= point.y + height - s.y;
    // Comes last, so a view larger than the screen shows its top left corner and hangs over on the
    // right and at the bottom.
    point.x = std::max(point.x, 0L);
    point.y = std::max(point.y, 0L);
}

bool KelView::viewIsShowing()
{
    return state(kelShowState);
}

bool KelView::holdCompress(KelCompressType type)
{
    // Each kind has its own count, so scopes may be nested; the first hold turns the effect on and
    // the last release turns it off.
    unsigned short& count = fCompressCount[type];
    switch (type) {
    case kelGeometryCompress:
        if (count == 0) {
            // Forgets an older mark, so the release acts only on requests made during this hold.
            fGeometryRequestPending = false;
            fGeometryIsCompressed = true;
        }
        break;
    case kelUpdateCompress:
        if (count == 0)
            fNoUpdate = true;
        break;
    case kelDamageCompress:
        // A hidden view takes no damage hold. The false answer tells the caller that there is
        // nothing to release.
        if (!viewIsShowing())
            return false;
        if (count == 0)
            fDamageState = 1;
        break;
    }
    ++count;
    return true;
}

void KelView::releaseCompress(KelCompressType type)
{
    unsigned short& count = fCompressCount[type];
    // A release without a hold is ignored; the count is unsigned and would wrap to a huge number.
    if (count == 0)
        return;
    if (--count != 0)
        return;
    switch (type) {
    case kelGeometryCompress:
        // The flag has to fall before the request is sent, or requestNewBounds() would just mark
        // it as pending again.
        fGeometryIsCompressed = false;
        if (fGeometryRequestPending) {
            fGeometryRequestPending = false;
            requestNewBounds(this, false);
        }
        break;
    case kelUpdateCompress:
        fNoUpdate = false;
        break;
    case kelDamageCompress:
        fDamageState = 0;
        break;
    }
}

void KelView::compress(KelCompressType type, bool on)
{
    // The type is used as an index into the counts, so values outside the three kinds are turned
    // away first.
    if (type < kelGeometryCompress || type > kelDamageCompress)
        return;
    if (on) {
        holdCompress(type);
        return;
    }
    if (type == kelDamageCompress && !viewIsShowing())
        return;
    releaseCompress(type);
}

KelViewCompress::KelViewCompress(KelView* view, bool geometry, bool update, bool damage)
    : fView(view), fGeometry(false), fUpdate(false), fDamage(false)
{
    if (!fView)
        return;
    // Each member records whether a hold was really taken, not just asked for, so the destructor
    // releases exactly what this scope holds.
    fGeometry = geometry && fView->holdCompress(kelGeometryCompress);
    fUpdate = update && fView->holdCompress(kelUpdateCompress);
    fDamage = damage && fView->holdCompress(kelDamageCompress);
}

KelViewCompress::~KelViewCompress()
{
    if (!fView)
        return;
    // Released in reverse order, with geometry last: its release may lay the view out at once, and
    // the redraw that follows would be dropped if damage were still held.
    if (fDamage)
        fView->releaseCompress(kelDamageCompress);
    if (fUpdate)
        fView->releaseCompress(kelUpdateCompress);
    if (fGeometry)
        fView->releaseCompress(kelGeometryCompress);
}

// The columns are the current name, the older name, the member, the default, and whether a system
// control has the flag. Background and the two resize flags are on by default, and the caption has
// no single older name.
const FlagProperty KelViewFlagTable::kRows[] = {
    { &kBorder, &kShowBorder, &KelView::fBorderIsShowing, false, true },
    { &kBorderHeight, &kShowBorderHeight, &KelView::fBorderHeightIsShowing, false, false },
    { &kBackground, &kShowFilled, &KelView::fFilledIsShowing, true, false },
    { &kBackgroundHeight, &kShowFilledHeight, &KelView::fFilledHeightIsShowing, false, false },
    { &kMargin, &kShowMargin, &KelView::fMarginIsShowing, false, false },
    { &kCaptionIsVisible, nullptr, &KelView::fTitleIsShowing, false, false },
    { &kInternalMargin, &kShowInternalMargin, &KelView::fInternalMarginIsShowing, false, true },
    { &kSelectionIsVisible, &kSelectionIsVisibleOld, &KelView::fSelectHintIsShowing, false, true },
    { &kResizeHorizontal, &kAutoSizeHorizontal, &KelView::fResizeHorizontal, true, true },
    { &kResizeVertical, &kAutoSizeVertical, &KelView::fResizeVertical, true, true },
};

const FlagProperty* KelViewFlagTable::begin()
{
    return kRows;
}

const FlagProperty* KelViewFlagTable::end()
{
    // One past the last row, worked out from the table, so a new row is picked up without changing
    // a count.
    return kRows + std::size(kRows);
}

// ==== class glue: the super-selected view and the seven functions called
// by name

KEL_FNOFT_H(KelView)
KEL_FNOFT_V(KelView, short, () const, 0)
KEL_FNOFT_V(KelView, KelAtomString, () const, 1)
KEL_FNOFT_V(KelView, KelBitmap*, (), 2)
KEL_FNOFT_SV(KelView, void, (KelObject&, KelObject&, long), 3)
KEL_FNOFT_V(KelView, bool, (), 4)
KEL_FNOFT_V(KelView, KelString, (), 5)
KEL_FNOFT_V(KelView, void, (KelString&), 6)
KEL_FNOFT_T(KelView)
KEL_FNOFT_E(KelView, getViewKind, kelAdapter)
KEL_FNOFT_E(KelView, getViewName, kelAdapter)
KEL_FNOFT_E(KelView, getInteractorBitmap, kelAdapter)
KEL_FNOFT_E(KelView, nodeSelected, kelAdapter)
KEL_FNOFT_E(KelView, hasToolTipText, kelAdapter)
KEL_FNOFT_E(KelView, getToolTipText, kelAdapter)
KEL_FNOFT_E(KelView, setToolTipText, kelAdapter)
KEL_FNOFT_ET(KelView)
KEL_FNOPT_H(KelView, KelInteractor, 7)
KEL_FNOPT_E(KelView, 0)
KEL_FNOPT_E(KelView, 1)
KEL_FNOPT_E(KelView, 2)
KEL_FNOPT_E(KelView, 3)
KEL_FNOPT_E(KelView, 4)
KEL_FNOPT_E(KelView, 5)
KEL_FNOPT_E(KelView, 6)
KEL_FNOPT_T(KelView)
KEL_FIOFT_H(KelView)
KEL_FIOFT_SV(KelView, KelRef<KelView>, 0)
KEL_FIOFT_T(KelView)
KEL_FIOFT_E(KelView, fSuperSelectedView)
KEL_FIOFT_ET(KelView)
KEL_FIOPT_H(KelView, KelInteractor, 1)
KEL_FIOPT_E(KelView, 0, 1)
KEL_FIOPT_T(KelView)

KEL_CTC(KelView, 0, KEL_VIEWS)
KEL_CREATE(KelView)
KEL_GET_MO(KelView)
