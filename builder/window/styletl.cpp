/*
 * Drives the style toolbar through probes: a change in the layout selection, in the toolbar's own
 * fields or in the project style list calls a small probe method, which hands the value to a
 * handler. The selection handler records the container being edited, and the other handlers work
 * on the views selected in it. Writing a field also fires its probe, so the code sets an updating
 * flag around its own writes, and the handlers that would change views stop when they see it. The
 * style list is shared, so a selection counts as the toolbar's only under the toolbar's selection
 * ID. Edits end by marking the view connection and the file as changed.
 */
#include "window/styletl.hpp"

#include "classes/classel.hpp"
#include "connections/viewconn.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"
#include "window/styleel.hpp"
#include "window/stylevw.hpp"

#include <containe.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <message.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <table.hpp>
#include <view.hpp>
#include <viewtracker.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr long kToolProbe = 1024;
// The selection ID under which the toolbar selects in the shared style list. Handlers compare it
// with the list's current ID and so leave alone selections made there under another ID.
constexpr long kToolbarSelection = 1;
// The fallback style: it is the parent of an instance or a new style when no named parent can be
// found.
const KelAtom kSystem { "System" };
const KelAtom kSameAsParent { "Same As Parent" };
const KelAtom kParent { "Parent" };

// Both the labels in the colour list and the attribute names written to a style. The position is
// the list index, so entries, order and the bound 4 in atomFromColorIndex must change together.
const char* const kColorAttributes[] = { "Background Color", "Line Color", "Control Background Color", "Text Color" };
// The order here is matched by the switch in getNumber and by the bound 6 in atomFromNumberIndex.
// Index 3, for instance, is written as "Background Height" and read back with getFilledHeight.
const char* const kNumberAttributes[] = { "Line Thickness", "Margin Width",  "Margin Height",
                                          "Background Height", "Line Height", "Text Height" };

// Set while the tool writes its own fields; put back however the write ends.
class Updating {
public:
    // Remembers the earlier value instead of assuming false, because guards nest. showDefaults
    // sets the flag and selects entry 0; if that runs colorListSelected, the inner guard sets it
    // again and on leaving puts back true, so the rest of showDefaults stays covered. The flag is
    // held by reference and must outlive the guard.
    explicit Updating(bool& flag) : fFlag(flag), fWas(flag) { fFlag = true; }
    ~Updating() { fFlag = fWas; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    bool& fFlag;
    bool fWas;
};

std::string text(const KelString& value)
{
    // A std::string must not be built from a null pointer, so a null text becomes an empty one.
    const char* chars = value;
    return chars ? chars : "";
}

KelStyleEl* styleAt(KelObjectDataArray& list, long index)
{
    // Indexes come from list signals, where a negative value means nothing is selected. An index
    // outside the list and an element of another type both give null, so callers need one test.
    if (index < 0 || index >= list.length())
        return nullptr;
    return dynamic_cast<KelStyleEl*>(KelProjectElement::elementAt(list, index));
}

// The view connection whose design shell is the shell; null when none.
KelViewConnection* findViewConnection(KelShell* shell)
{
    // A null shell ends the search here. Without that, a connection whose own shell is not open
    // could match null and be marked as changed.
    KelArray<KelProjectElement>* types = shell ? KelProjectData::getProjectTypes() : nullptr;
    if (!types)
        return nullptr;
    for (long i = 0; i < types->length(); ++i) {
        auto* cls = dynamic_cast<KelClassEl*>(KelProjectElement::elementAt(*types, i));
        if (!cls)
            continue;
        // Connections belong to classes, so each class element of the project is searched in turn
        // and the first connection with this shell wins. The cost grows with the whole project,
        // and Restyle pays it for every view it visits.
        for (long j = 0; j < cls->fConnections.length(); ++j) {
            auto* connection = dynamic_cast<KelViewConnection*>(KelProjectElement::elementAt(cls->fConnections, j));
            if (connection && static_cast<KelShell*>(connection->getOpenShell()) == shell)
                return connection;
        }
    }
    return nullptr;
}

void markShellDirty(KelView* view)
{
    if (KelViewConnection* connection = findViewConnection(view ? view->getShell(false) : nullptr))
        connection->isDirty(true);
}

// Callback for KelView::traverse after an override. For each view visited it marks the connection
// as changed and recalculates the style, asking for new bounds only when calcStyle reports true.
// Interactors that are not views are passed over.
struct Restyle {
    static void visit(KelInteractor* visited, void*)
    {
        auto* view = dynamic_cast<KelView*>(visited);
        if (!view)
            return;
        markShellDirty(view);
        if (view->calcStyle(true))
            view->requestNewBounds(view, false);
    }
};

// The named style a view's own instance derives from: the view's style
// when it is named, else the style of its parent name.
KelStyle* namedStyleOf(KelStyle* style)
{
    // A null style comes back as null, and the lookup of an instance's parent may find nothing, so
    // callers must test the result. For an instance whose parent name is "Title" the result is the
    // style "Title", not the instance.
    if (!style || !style->isInstance())
        return style;
    return KelStyle::getStyleByName(style->getParentName());
}

// Every tool alive, for the styles adapter to reach before its list goes.
std::vector<KelStyleTool*>& liveTools()
{
    // Built on first use, so a tool constructed during static initialization can already register.
    // It is complete before that tool is, and is therefore destroyed after it, which lets the
    // tool's destructor still erase its entry.
    static std::vector<KelStyleTool*> tools;
    return tools;
}

int openReapplyDialog(KelReapplyStyle& choice)
{
    KelDialogArg arg(KelAtom("Reapply Style View"));
    return static_cast<int>(choice.createDialogWait(arg));
}

} // namespace

// The dialog is reached through this slot, so another function can answer in its place. A function
// put here must return 0 to accept and leave the choice in fDefine.
constinit KelHookSlot<int (*)(KelReapplyStyle&)> KelStyleTool::fReapplyDialogFunc { &openReapplyDialog };

// ==== the reapply choice

KelReapplyStyle::KelReapplyStyle(const KelReapplyStyle& other)
    : KelObject(other), fStyleName(other.fStyleName), fDefine(other.fDefine)
{
}

KelReapplyStyle::~KelReapplyStyle() = default;

KelReapplyStyle& KelReapplyStyle::operator=(const KelReapplyStyle& other)
{
    if (this != &other) {
        KelObject::operator=(other);
        fStyleName = other.fStyleName;
        fDefine = static_cast<int>(other.fDefine);
    }
    return *this;
}

// ==== construction

KelStyleTool::KelStyleTool()
{
    // Each constructor registers the tool, since any tool may later be bound to a style list and
    // must then be found by forgetStyleList.
    liveTools().push_back(this);
    attachProbes();
    for (const char* label : kColorAttributes)
        fColorList.add(KelString(label));
    for (const char* label : kNumberAttributes)
        fNumberList.add(KelString(label));
}

KelStyleTool::KelStyleTool(const KelStyleTool& other) : KelLayoutTool(other)
{
    // Neither the selection nor the style list is taken from the other tool. With fProbesOn still
    // false, the destructor will not try to remove probes that this object never placed.
    liveTools().push_back(this);
}

KelStyleTool::~KelStyleTool()
{
    // The probes carry this object's address, and the selection signal belongs to a static record
    // that outlives the tool, so they must go before the fields do. Leaving the entry in liveTools
    // would let forgetStyleList reach a destroyed tool.
    detachProbes();
    detachListProbes();
    auto& tools = liveTools();
    tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

namespace {
// The styles adapter tells the toolbars as its list goes.
const bool kListGoingHooked = (KelStylesInfoAdp::fStyleListGoingFunc = &KelStyleTool::forgetStyleList, true);
} // namespace

void KelStyleTool::forgetStyleList(const KelObjectDataArray* list)
{
    if (!list)
        return;
    // Must run while the list still exists, because detaching removes probes from it. Detaching
    // clears a tool's fStyleList but leaves the vector as it is, so the loop stays valid.
    for (KelStyleTool* tool : liveTools())
        if (static_cast<KelObjectDataArray*>(tool->fStyleList) == list)
            tool->detachListProbes();
}

KelStyleTool& KelStyleTool::operator=(const KelStyleTool& other)
{
    // Only the base part is assigned. The tool keeps its own probes, style list and selection,
    // which are tied to its address.
    if (this != &other)
        KelLayoutTool::operator=(other);
    return *this;
}

void KelStyleTool::attachProbes()
{
    // Each probe placed here needs its counterpart in detachProbes. The style list's probes are
    // kept apart in initStyleTool, because that list changes with the project while these sources
    // stay the same.
    KelContainer::fRRInfo.fSelectionSignal.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::selectionProbe),
                                                    this, kToolProbe);
    fNumber.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::numberProbe), this, kToolProbe);
    fFont.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::fontProbe), this, kToolProbe);
    fColor.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::colorProbe), this, kToolProbe);
    fColorList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::colorListProbe), this, kToolProbe);
    fNumberList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::numberListProbe), this,
                                     kToolProbe);
    fProbesOn = true;
}

void KelStyleTool::detachProbes()
{
    if (!fProbesOn)
        return;
    KelContainer::fRRInfo.fSelectionSignal.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::selectionProbe),
                                                       this);
    fNumber.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::numberProbe), this);
    fFont.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::fontProbe), this);
    fColor.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::colorProbe), this);
    fColorList.fSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::colorListProbe), this);
    fNumberList.fSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::numberListProbe), this);
    fProbesOn = false;
}

void KelStyleTool::detachListProbes()
{
    // The list is alive while bound: its adapter unbinds it before it goes.
    if (!fStyleList)
        return;
    // The probes come off before the pointer is cleared, as the pointer is the way to the list.
    // Once it is null a second call does nothing, so forgetStyleList and the destructor may both
    // come here.
    fStyleList->fSuperSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::styleSuperSelectedProbe),
                                             this);
    fStyleList->fSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::styleSelectedProbe), this);
    fStyleList->fInsertedAt.removeProbe(static_cast<KelProbeCallback>(&KelStyleTool::styleAddedProbe), this);
    fStyleList = nullptr;
}

void KelStyleTool::initStyleTool()
{
    // The old list is released first, so binding again, even to the same list, does not leave two
    // sets of probes. With no project styles the tool stays unbound and the style handlers return
    // early.
    detachListProbes();
    fStyleList = KelProjectData::getProjectStyles();
    if (!fStyleList)
        return;
    fStyleList->fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::styleSuperSelectedProbe),
                                          this, kToolProbe);
    fStyleList->fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::styleSelectedProbe), this,
                                     kToolProbe);
    fStyleList->fInsertedAt.addProbe(static_cast<KelProbeCallback>(&KelStyleTool::styleAddedProbe), this,
                                     kToolProbe);
}

// The probes hand their values to the handlers.
void KelStyleTool::selectionProbe(KelProbeObject*)
{
    dialogSelectionChanged(KelContainer::fRRInfo.fSelectionSignal);
}
void KelStyleTool::numberProbe(KelProbeObject*) { numberChanged(fNumber); }
void KelStyleTool::fontProbe(KelProbeObject*) { fontChanged(fFont); }
void KelStyleTool::colorProbe(KelProbeObject*) { colorChanged(fColor); }
void KelStyleTool::colorListProbe(KelProbeObject*) { colorListSelected(fColorList.fSelectedAt); }
void KelStyleTool::numberListProbe(KelProbeObject*) { numberListSelected(fNumberList.fSelectedAt); }
void KelStyleTool::styleSelectedProbe(KelProbeObject*)
{
    if (fStyleList)
        styleListSelected(fStyleList->fSelectedAt);
}
void KelStyleTool::styleSuperSelectedProbe(KelProbeObject*)
{
    if (fStyleList)
        styleListSuperSelected(fStyleList->fSuperSelectedAt);
}
void KelStyleTool::styleAddedProbe(KelProbeObject*)
{
    if (fStyleList)
        styleListAdded(fStyleList->fInsertedAt);
}

// ==== the selection

long KelStyleTool::selectedCount() const
{
    // No container or no selection set counts as zero, so loops over the selection simply do not
    // run.
    KelSeq* set = fSelectedContainer ? fSelectedContainer->rrGetSelectedSet() : nullptr;
    return set ? set->getLength() : 0;
}

KelView* KelStyleTool::selectedView(long index) const
{
    // Null when there is no container or no tracker at this index. Callers test each view, even
    // for indexes below selectedCount.
    KelViewTracker* tracker = fSelectedContainer ? fSelectedContainer->rrGetViewTracker(index) : nullptr;
    return tracker ? tracker->getView() : nullptr;
}

void KelStyleTool::showDefaults()
{
    // Selecting entry 0 can run the list handlers, which write fColor and fNumber, and getFont
    // writes fFont. Without the guard these writes would be taken as edits and give the selected
    // views overrides.
    Updating updating(fUpdating);
    fColorList.singleSelectAt(0);
    fNumberList.singleSelectAt(0);
    getFont(fFont);
}

void KelStyleTool::dialogSelectionChanged(KelSignal&)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    const int reason = info.getReason();
    // With the container cleared, later edits in the toolbar find nothing to work on and stop at
    // their first test.
    if (reason == KelRRInfo::kelRRNoSelection || reason == KelRRInfo::kelRRRemoveAllSelected) {
        fSelectedContainer = nullptr;
        return;
    }
    // Relies on the order of the enumerators: a reason after kelRRRemoveAllSelected leaves the
    // container and the style shown as they were.
    if (reason > KelRRInfo::kelRRRemoveAllSelected)
        return;
    fSelectedContainer = info.getContainer();
    if (!fSelectedContainer)
        return;
    // A project opened since the tool was bound: it follows the project
    // open now.
    if (static_cast<KelObjectDataArray*>(fStyleList) != KelProjectData::getProjectStyles())
        initStyleTool();
    const long n = selectedCount();
    fMixedStyles = false;
    KelAtom name;
    if (n > 0) {
        KelView* first = selectedView(0);
        // The first view sets the name to compare with. A view with overrides names no style, so
        // the parent of its instance stands in: a view overriding "Title" shows "Title".
        name = first ? first->getStyleName() : KelAtom();
        if (name == KelAtom() && first && first->getStyle())
            name = first->getStyle()->getParentName();
        // One differing name settles it. With the styles A, A, B the loop stops at index 2 and the
        // selection is mixed.
        for (long i = 1; i < n; ++i) {
            KelView* view = selectedView(i);
            if (view && view->getStyleName() != name) {
                fMixedStyles = true;
                break;
            }
        }
        if (!fMixedStyles) {
            // -1 covers both an unbound list and a name the list lacks. Entry 0 is then shown,
            // provided the list has one.
            long index = fStyleList ? KelProjectElement::getElementNameIndex(*fStyleList, name) : -1;
            if (index < 0) {
                if (KelView* last = selectedView(n - 1))
                    last->setStyle(kSystem);
                index = 0;
            }
            {
                Updating updating(fUpdating);
                // Under the toolbar's own selection ID, which its combo box
                // shows; the flag keeps it from being taken as the user's.
                if (fStyleList && index < fStyleList->length())
                    fStyleList->singleSelectAt(index, kToolbarSelection);
            }
            showDefaults();
        }
        dirtyViewConnection();
    }
    // A mixed selection shows no style.
    if (name != KelAtom() && fMixedStyles && fStyleList) {
        Updating updating(fUpdating);
        fStyleList->deselectAll(kToolbarSelection);
    }
}

// ==== the values shown

void KelStyleTool::getFont(KelFontInfo& info)
{
    KelView* first = selectedCount() > 0 ? selectedView(0) : nullptr;
    KelStyle* style = first ? first->getStyle() : nullptr;
    KelFont* font = style ? static_cast<KelFont*>(style->getFont()) : nullptr;
    if (!font)
        return;
    const KelAtom name = font->getName();
    // The name is filled in before the lookup, so it is shown even if the project has no
    // description of the font. "System Font" gets its name alone and is not looked up; for another
    // font, a description found replaces the whole record.
    info.name = KelString(name == KelAtom() ? "" : name.str());
    if (name == KelAtom("System Font"))
        return;
    if (auto* fonts = dynamic_cast<KelFonts*>(KelProjectData::getProjectFonts()))
        if (KelFontInfo* described = fonts->getFontInfo(name))
            info = *described;
}

KelColor KelStyleTool::getColor(long index)
{
    KelView* first = selectedCount() > 0 ? selectedView(0) : nullptr;
    KelStyle* style = first ? first->getStyle() : nullptr;
    // An index outside the colour list gives an empty atom, which ends in the default colour
    // without the style being asked.
    const KelAtom attribute = atomFromColorIndex(index);
    if (!style || attribute == KelAtom())
        return KelColor();
    KelData& value = style->get(attribute);
    return KelColor(static_cast<unsigned long>(value));
}

int KelStyleTool::getNumber(long index)
{
    KelView* first = selectedCount() > 0 ? selectedView(0) : nullptr;
    KelStyle* style = first ? first->getStyle() : nullptr;
    if (!style)
        return 0;
    // Reads through the style's getters, not by attribute name. Each case must stay in step with
    // the entry of kNumberAttributes at the same index.
    switch (index) {
    case 0: return static_cast<int>(style->getLineThickness());
    case 1: return static_cast<int>(style->getMarginWidth());
    case 2: return static_cast<int>(style->getMarginHeight());
    case 3: return static_cast<int>(style->getFilledHeight());
    case 4: return static_cast<int>(style->getLineHeight());
    case 5: return static_cast<int>(style->getTextHeight());
    default: return 0;
    }
}

void KelStyleTool::colorListSelected(KelNum<long>& index)
{
    if (static_cast<long>(index) < 0)
        return;
    // Assigning the field fires its probe. The guard makes colorChanged stop before overriding, so
    // looking at an attribute does not change it.
    Updating updating(fUpdating);
    fColor = getColor(index);
}

void KelStyleTool::numberListSelected(KelNum<long>& index)
{
    if (static_cast<long>(index) < 0)
        return;
    Updating updating(fUpdating);
    fNumber = getNumber(index);
}

KelAtom KelStyleTool::atomFromColorIndex(long index)
{
    return index >= 0 && index < 4 ? KelAtom(kColorAttributes[index]) : KelAtom();
}

KelAtom KelStyleTool::atomFromNumberIndex(long index)
{
    return index >= 0 && index < 6 ? KelAtom(kNumberAttributes[index]) : KelAtom();
}

// ==== overriding one attribute

void KelStyleTool::overrideAttribute(const KelAtom& attribute, KelData& value)
{
    // The common end of the number, colour and font handlers. An empty attribute comes from an
    // index outside the lists and must not be written to a style.
    if (!fSelectedContainer || attribute == KelAtom())
        return;
    {
        KelViewCompress compress(fSelectedContainer, true, true, true);
        for (long i = 0, n = selectedCount(); i < n; ++i) {
            KelView* view = selectedView(i);
            if (!view)
                continue;
            KelStyle* style = view->getStyle();
            // A named style is shared, so writing to it would restyle every view that uses it. The
            // first override therefore gives the view an instance with that style as parent: for
            // "Title" the table starts as Parent = "Title" and the attribute is added below. A
            // second override finds the instance and writes to it directly. A view set to "Same As
            // Parent" gets a new instance even if the style it reports is one.
            if (!style || !style->isInstance() || view->getStyleName() == kSameAsParent) {
                KelStyle* named = namedStyleOf(style);
                auto* table = new KelTable(4);
                table->set(kParent, KelData(named ? named->getName() : kSystem));
                KelRef<KelStyle> instance = new KelStyleInstance(table);
                instance->updateStyle();
                view->setStyle(static_cast<KelStyle*>(instance));
                // The instance is the view's own: it names no style.
                view->setStyle(KelAtom());
                style = instance;
            }
            style->set(attribute, value);
            style->updateStyle();
            // The style has changed in place, so the view is told explicitly: the traversal
            // recalculates styles, then the view is redrawn and asks for bounds that fit the new
            // values.
            view->traverse(&Restyle::visit, nullptr, false);
            view->invalidateView(true);
            view->requestNewBounds(view, false);
        }
    }
    dirtyViewConnection();
    KelProject::setProjectModified(true);
}

void KelStyleTool::numberChanged(KelNum<int>& number)
{
    // fUpdating tells the tool's own write from the user's edit. With "Margin Width" selected at
    // index 1 and 8 entered, the override is Margin Width = 8 on each selected view.
    if (!fSelectedContainer || fUpdating)
        return;
    const long index = fNumberList.fSelectedAt;
    if (index < 0)
        return;
    KelData value(static_cast<long>(static_cast<int>(number)));
    overrideAttribute(atomFromNumberIndex(index), value);
}

void KelStyleTool::colorChanged(KelColorObject& color)
{
    // The dialog's custom colours are kept whatever the selection.
    KelProjectData::saveCustomColorList();
    if (!fSelectedContainer || fUpdating)
        return;
    const long index = fColorList.fSelectedAt;
    if (index < 0)
        return;
    KelData value(KelColor(static_cast<int>(color.red), static_cast<int>(color.green), static_cast<int>(color.blue)));
    overrideAttribute(atomFromColorIndex(index), value);
}

void KelStyleTool::fontChanged(KelFontInfo& info)
{
    if (!fSelectedContainer || fUpdating)
        return;
    // The font becomes an element of the project's fonts before the override refers to it by name.
    // If no font resource can be had under that name, the name itself is stored as the value.
    KelRef<KelFontEl> element = new KelFontEl(info);
    if (KelResourceElMgr* fonts = KelProjectData::getProjectFonts())
        if (KelObjectDataArray* list = fonts->getView())
            fonts->addElement(*list, element, -1);
    KelFont* font = KelFont::getResource(element->elementName());
    KelData value;
    if (font)
        font->getKelData(value);
    else
        value = KelData(element->elementName());
    overrideAttribute(KelAtom("Font"), value);
}

// ==== the style list

void KelStyleTool::styleListSelected(KelNum<long>& index)
{
    // Acts only on a selection, not a deselection, made under the toolbar's ID while the tool is
    // not writing itself. The selection made by dialogSelectionChanged carries the same ID, so
    // fUpdating is what stops it from restyling the views.
    if (static_cast<long>(index) < 0 || !fStyleList || !static_cast<bool>(fStyleList->fSelectionState) ||
        static_cast<long>(fStyleList->fCurrentSelectionID) != kToolbarSelection || fUpdating || !fSelectedContainer)
        return;
    KelStyleEl* chosen = styleAt(*fStyleList, index);
    if (!chosen)
        return;
    const KelAtom name = chosen->elementName();
    for (long i = 0, n = selectedCount(); i < n; ++i) {
        KelView* view = selectedView(i);
        // A view already naming the style is left alone. A view with its own instance names none,
        // so it is not skipped and takes the chosen style in place of its overrides.
        if (!view || view->getStyleName() == name)
            continue;
        view->setStyle(name);
        if (KelStyle* style = view->getStyle())
            style->updateStyle();
        view->requestNewBounds(view, false);
    }
    showDefaults();
    dirtyViewConnection();
}

void KelStyleTool::styleListAdded(KelNum<long>& index)
{
    if (static_cast<long>(index) < 0 || !fStyleList)
        return;
    KelStyleEl* added = styleAt(*fStyleList, index);
    if (!added)
        return;
    const std::string typed = text(added->fName);
    if (typed.empty())
        return;
    const KelAtom name(typed.c_str());
    // Remembers that the entry came from the toolbar, so that the next super-selection is not
    // taken as a request to reapply the style. It is set before the test for an existing name and
    // so holds for a rejected entry too.
    if (static_cast<long>(fStyleList->fCurrentSelectionID) == kToolbarSelection)
        fStyleJustAdded = true;
    // An empty element name marks an entry that has only been typed. An element that already has
    // its name needs no setup and goes straight on to the views.
    if (added->elementName() == KelAtom()) {
        // A typed name of a style that exists already makes no second one.
        if (KelStyle::getStyleByName(name) || KelStyleEl::findStyle(name)) {
            // The list may hold the last reference, so this one keeps the element alive until
            // removeElement has returned.
            KelRef<KelStyleEl> hold(added);
            added->removeElement(*fStyleList, added, true);
            return;
        }
        KelAtom parent = added->superStyle();
        KelTable table(4);
        KelView* first = selectedCount() > 0 ? selectedView(0) : nullptr;
        if (KelStyle* style = first ? first->getStyle() : nullptr) {
            // The new style takes the parent of the first view's style, and an instance's
            // overrides as well. From an instance of "Title" with its own Text Color comes a style
            // with parent "Title" and that colour; from a view that simply names "Title" comes a
            // style beside it, with the same parent and no attributes copied.
            parent = style->getParentName();
            if (style->isInstance())
                if (KelTable* local = style->getLocalTable())
                    table = *local;
        }
        if (parent == KelAtom())
            parent = kSystem;
        // Set after the local table is copied, since the copy replaces the whole table, its Parent
        // entry included.
        table.set(kParent, KelData(parent));
        added->elementName(name);
        added->setupStyle(table);
        if (auto* tab = dynamic_cast<KelStylesView*>(KelProjectData::getStylesView()))
            tab->addToHierarchy(added);
    }
    // Views with overrides now name the style, which replaces their instances. Views that name a
    // style keep it, so typing a name does not restyle them.
    for (long i = 0, n = selectedCount(); i < n; ++i) {
        KelView* view = selectedView(i);
        KelStyle* style = view ? view->getStyle() : nullptr;
        if (style && style->isInstance())
            view->setStyle(name);
    }
    dirtyViewConnection();
}

void KelStyleTool::styleListSuperSelected(KelNum<long>& index)
{
    // Read and cleared before any test, so the flag covers one super-selection and cannot swallow
    // a later one, even when this call returns early.
    const bool justAdded = fStyleJustAdded;
    fStyleJustAdded = false;
    if (justAdded || !fSelectedContainer || static_cast<long>(index) < 0 || !fStyleList ||
        static_cast<long>(fStyleList->fCurrentSelectionID) != kToolbarSelection)
        return;
    KelStyleEl* chosen = styleAt(*fStyleList, index);
    if (!chosen)
        return;
    const KelAtom name = chosen->elementName();
    const long n = selectedCount();
    KelView* first = n > 0 ? selectedView(0) : nullptr;
    KelStyle* firstStyle = first ? first->getStyle() : nullptr;
    const bool instance = firstStyle && firstStyle->isInstance();
    // Redefining needs one clear example: a single view with an instance of its own, and a style
    // past the first two entries of the list. Other cases get a plain yes or no question. In the
    // other branch firstStyle is therefore known not to be null.
    if (n > 1 || !instance || index <= 1) {
        KelString question;
        question.formatKpjMessage(10094, name.str());
        KelString title;
        title.loadKpjString(10095);
        KelMessage box;
        if (box.display(nullptr, kelExclamationIcon, kelYesNoButtons, kelTaskModal, question, title, 0) !=
            kelResponseYes)
            return;
    } else {
        KelRef<KelReapplyStyle> choice = new KelReapplyStyle;
        choice->fStyleName = KelString(name.str());
        // A result other than 0 leaves both the style and the view untouched.
        if (fReapplyDialogFunc(*choice) != 0)
            return;
        if (static_cast<int>(choice->fDefine) == KelReapplyStyle::kelRedefine) {
            KelStyle* named = KelStyle::getStyleByName(name);
            KelTable* local = firstStyle->getLocalTable();
            bool copied = false;
            // Copies the view's overrides into the named style. With Parent = "Title" and a Text
            // Color in the instance, only Text Color reaches the chosen style. A missing style or
            // local table ends the loop at once, and copied stays false.
            for (long i = 0; named && local && i < local->getLength(); ++i) {
                const KelAtom key = local->getAtomFromIndex(i);
                // The instance's parent is where it came from, not part of
                // the example.
                if (key == kParent || key == KelAtom("KEL Parent Style"))
                    continue;
                KelData value = local->get(i);
                named->set(key, value);
                copied = true;
            }
            // Views that use the style are refreshed once, after all the attributes are in, and
            // not at all if nothing was copied. A true flag also proves that named is not null.
            if (copied) {
                named->updateStyle();
                KelStyle::updateActiveViews(false);
            }
            KelProject::setProjectModified(true);
        }
    }
    // Reached after a yes, a reapply or a redefine, each of which ends by dropping the overrides.
    // After a redefine the named style already holds those values, so the view keeps them through
    // the style. Views without an instance are not changed.
    for (long i = 0; i < n; ++i) {
        KelView* view = selectedView(i);
        KelStyle* style = view ? view->getStyle() : nullptr;
        if (style && style->isInstance())
            view->setStyle(name);
    }
    dirtyViewConnection();
}

void KelStyleTool::dirtyViewConnection()
{
    if (!fSelectedContainer)
        return;
    // The connection is looked up from the shell at each call and not kept, so none is held after
    // its dialog closes. The file is marked for saving even when no connection matches.
    if (KelViewConnection* connection = findViewConnection(fSelectedContainer->getShell(false)))
        connection->isDirty(true);
    KelFramework::fFileNeedsSaving = true;
}

// ==== glue

KEL_FNOFT_H(KelReapplyStyle)
KEL_FNOFT_T(KelReapplyStyle)
KEL_FNOFT_ET(KelReapplyStyle)
KEL_FNOPT_H(KelReapplyStyle, KelObject, 0)
KEL_FNOPT_T(KelReapplyStyle)
KEL_FIOFT_H(KelReapplyStyle)
KEL_FIOFT_V(KelReapplyStyle, KelString, 0)
KEL_FIOFT_V(KelReapplyStyle, KelNum<int>, 1)
KEL_FIOFT_T(KelReapplyStyle)
KEL_FIOFT_E(KelReapplyStyle, fStyleName)
KEL_FIOFT_E(KelReapplyStyle, fDefine)
KEL_FIOFT_ET(KelReapplyStyle)
KEL_FIOPT_H(KelReapplyStyle, KelObject, 2)
KEL_FIOPT_E(KelReapplyStyle, 0, 0)
KEL_FIOPT_E(KelReapplyStyle, 1, 0)
KEL_FIOPT_T(KelReapplyStyle)
KEL_CTC(KelReapplyStyle, 0, KEL_BUILDER)
KEL_CREATE(KelReapplyStyle)
KEL_GET_MO(KelReapplyStyle)
KEL_BUILDER_FORCE_INSTANTIATE(KelReapplyStyle)

KEL_FNOFT_H(KelStyleTool)
KEL_FNOFT_T(KelStyleTool)
KEL_FNOFT_ET(KelStyleTool)
KEL_FNOPT_H(KelStyleTool, KelLayoutTool, 0)
KEL_FNOPT_T(KelStyleTool)
KEL_FIOFT_H(KelStyleTool)
KEL_FIOFT_V(KelStyleTool, KelRef<KelObjectDataArray>, 0)
KEL_FIOFT_V(KelStyleTool, KelFontInfo, 1)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 2)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 3)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 4)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 5)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 6)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 7)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 8)
KEL_FIOFT_V(KelStyleTool, KelNum<bool>, 9)
KEL_FIOFT_V(KelStyleTool, KelNum<int>, 10)
KEL_FIOFT_V(KelStyleTool, KelColorObject, 11)
KEL_FIOFT_V(KelStyleTool, KelNum<int>, 12)
KEL_FIOFT_V(KelStyleTool, KelPrimitiveArray<KelString>, 13)
KEL_FIOFT_V(KelStyleTool, KelPrimitiveArray<KelString>, 14)
KEL_FIOFT_V(KelStyleTool, KelPrimitiveArray<KelString>, 15)
KEL_FIOFT_V(KelStyleTool, KelPrimitiveArray<KelString>, 16)
KEL_FIOFT_T(KelStyleTool)
KEL_FIOFT_E(KelStyleTool, fStyleList)
KEL_FIOFT_E(KelStyleTool, fFont)
KEL_FIOFT_E(KelStyleTool, fShowBorder)
KEL_FIOFT_E(KelStyleTool, fShowBorderHeight)
KEL_FIOFT_E(KelStyleTool, fShowFilled)
KEL_FIOFT_E(KelStyleTool, fShowFilledHeight)
KEL_FIOFT_E(KelStyleTool, fShowMargin)
KEL_FIOFT_E(KelStyleTool, fShowTitle)
KEL_FIOFT_E(KelStyleTool, fShowInternalMargin)
KEL_FIOFT_E(KelStyleTool, fShowSelect)
KEL_FIOFT_E(KelStyleTool, fJustification)
KEL_FIOFT_E(KelStyleTool, fColor)
KEL_FIOFT_E(KelStyleTool, fNumber)
KEL_FIOFT_E(KelStyleTool, fColorList)
KEL_FIOFT_E(KelStyleTool, fNumberList)
KEL_FIOFT_E(KelStyleTool, field1)
KEL_FIOFT_E(KelStyleTool, field2)
KEL_FIOFT_ET(KelStyleTool)
KEL_FIOPT_H(KelStyleTool, KelLayoutTool, 17)
KEL_FIOPT_E(KelStyleTool, 0, 0)
KEL_FIOPT_E(KelStyleTool, 1, 0)
KEL_FIOPT_E(KelStyleTool, 2, 0)
KEL_FIOPT_E(KelStyleTool, 3, 0)
KEL_FIOPT_E(KelStyleTool, 4, 0)
KEL_FIOPT_E(KelStyleTool, 5, 0)
KEL_FIOPT_E(KelStyleTool, 6, 0)
KEL_FIOPT_E(KelStyleTool, 7, 0)
KEL_FIOPT_E(KelStyleTool, 8, 0)
KEL_FIOPT_E(KelStyleTool, 9, 0)
KEL_FIOPT_E(KelStyleTool, 10, 0)
KEL_FIOPT_E(KelStyleTool, 11, 0)
KEL_FIOPT_E(KelStyleTool, 12, 0)
KEL_FIOPT_E(KelStyleTool, 13, 0)
KEL_FIOPT_E(KelStyleTool, 14, 0)
KEL_FIOPT_E(KelStyleTool, 15, 0)
KEL_FIOPT_E(KelStyleTool, 16, 0)
KEL_FIOPT_T(KelStyleTool)
KEL_CTC(KelStyleTool, 0, KEL_BUILDER)
KEL_CREATE(KelStyleTool)
KEL_GET_MO(KelStyleTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelStyleTool)
