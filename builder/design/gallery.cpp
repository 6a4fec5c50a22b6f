// The gallery tool: the first tab's control list, the tab and item
// selection, the commands and the wizards an item names.
#include "design/gallery.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/viewconn.hpp"
#include "design/cntrlpal.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"

#include <ddrop.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <fielddesc.hpp>
#include "glue/builderregister.hpp"
#include <kelsystem.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <probeobj.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <rrinfo.hpp>
#include <view.hpp>
#include <containe.hpp>
#include <shell.hpp>
#include <viewobj.hpp>

#include <platform/afx_except.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

// Links the gallery's tabs to the project selection and to the dialog being rearranged. init
// attaches probes to the selection manager and to the shared record KelContainer::fRRInfo: a new
// project selection rebuilds tab 0 through buildMemberList, and controlToBeCreated answers a
// creation request from fSelectedItem. Choosing an item fills that record's control candidate;
// unselectControl empties it and returns to select mode. Tab 0 follows the selected element, while
// the tabs behind it come from the map file that configure reads, so the commands treat index 0
// apart. fControlType limits which controls tab 0 lists.
template class KelArray<KelTab>;

// Set by configure. Besides naming the map file it decides, in getTemplatePath, which template
// directory is used.
KelString KelGalleryTool::fCurrentMapFile;
// The hooks start with functions that do nothing or answer null or false, so the tool also works
// when none is installed. constinit gives them these values before any dynamic initialisation
// runs, so an initialiser elsewhere that installs a function is not overwritten.
constinit KelHookSlot<KelArray<KelControlDescriptor>* (*)()> KelGalleryTool::fPaletteControlsFunc {
    []() -> KelArray<KelControlDescriptor>* { return nullptr; }
};
constinit KelHookSlot<bool (*)()> KelGalleryTool::fJavaGalleryFunc { []() { return false; } };
constinit KelHookSlot<bool (*)()> KelGalleryTool::fExitingFunc { []() { return false; } };
constinit KelHookSlot<void (*)(KelTabItem*)> KelGalleryTool::fInspectItemFunc { [](KelTabItem*) { } };

namespace {

const KelAtom kConnections("Connections");
const KelAtom kInteractorName("Interactor Name");
const KelAtom kClass("class");
const KelAtom kControlPictures("KEL Control Class Pictures");
const KelAtom kEmbeddedViewMenu("KelEmbeddedViewMenu");
const KelAtom kEmbeddedView("KelEmbeddedView");
const KelAtom kJavaEmbeddedView("KelJavaEmbeddedView");
const KelAtom kJavaEmbeddedViewMenu("KelJavaEmbeddedViewMenu");
const KelAtom kControllerView("KelControllerView");
const KelAtom kJavaControllerView("KelJavaControllerView");
const KelAtom kTemplateWizard("KelTemplateWizard");
const KelAtom kItemList("Tab Item List");
const KelAtom kCaption("Caption");
const KelAtom kVirarav("KelViraravInfoAdp");
constexpr unsigned short kInternalProbe = 1024;

// The tool the builder initialised, whose family the gallery items ask.
KelGalleryTool* gShownGallery = nullptr;

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

// The box shows the text as passed, already formatted where it has arguments; the title is loaded
// here from its id.
KelMessageBoxResponse show(unsigned int textId, unsigned int titleId, KelMessageBoxType icon,
                           KelMessageBoxButtons buttons, const KelString& text)
{
    KelMessage box;
    return box.display(nullptr, icon, buttons, static_cast<KelMessageBoxModality>(1), text, messageText(titleId), 0);
}

void inform(unsigned int textId, unsigned int titleId)
{
    show(textId, titleId, kelInformationIcon, kelOkButtons, messageText(textId));
}

// Nil for a null table, a missing key and an entry of another type alike, so callers can compare
// the result without further tests.
KelAtom atomEntry(KelTable* table, const KelAtom& key)
{
    KelData value;
    if (!table || !table->get(key, value) || value.getType() != kelAtomType)
        return KEL_NIL_ATOM;
    return static_cast<KelAtom>(value);
}

bool isControllerView(const KelAtom& name)
{
    return name == kControllerView || name == kJavaControllerView;
}

// A null meta object answers false, which lets createWizard pass on a failed lookup unchecked.
bool metaIs(KelMetaObject* meta, const KelAtom& className)
{
    return meta && (meta->isA(className));
}

std::string plain(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string atomText(const KelAtom& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

} // namespace

KelGalleryTool::KelGalleryTool()
{
    // The first tab exists before the tool is connected; buildMemberList and tabSelected count on
    // index 0 being there.
    setFirstTab();
    connect(kConnections);
}

// The list leaves out the attached probes and the watched selection manager: they are
// registrations of one object, and a copy gets its own through init.
KelGalleryTool::KelGalleryTool(const KelGalleryTool& other)
    : KelLayoutTool(other), fControlSource(other.fControlSource), fTabs(other.fTabs),
      fCurrentTab(other.fCurrentTab), fSelectMode(other.fSelectMode), fGalleryItemSize(other.fGalleryItemSize),
      fControlType(other.fControlType), fMemberTypeName(other.fMemberTypeName),
      fInspectedItem(other.fInspectedItem), fTemplateCount(other.fTemplateCount)
{
    connect(kConnections);
}

KelGalleryTool::~KelGalleryTool()
{
    // The signals belong to a static record that outlives the tool, so a probe left behind would
    // call a destroyed object. Both the callback and the object are passed, the same pair that
    // init registered.
    if (fProbesAttached) {
        KelRRInfo& record = KelContainer::fRRInfo;
        record.fCreateRequestSignal.removeProbe(static_cast<KelProbeCallback>(&KelGalleryTool::createRequestProbe),
                                                this);
        record.fCreatedSignal.removeProbe(static_cast<KelProbeCallback>(&KelGalleryTool::createdProbe), this);
        record.fViewRemovedSignal.removeProbe(static_cast<KelProbeCallback>(&KelGalleryTool::removedProbe), this);
        record.fSelectionSignal.removeProbe(static_cast<KelProbeCallback>(&KelGalleryTool::selectionChangedProbe),
                                            this);
    }
    // Tested apart from fProbesAttached because init may have found no selection manager to watch.
    if (fWatchedSelection)
        fWatchedSelection->fProjEl.removeProbe(
            static_cast<KelProbeCallback>(&KelGalleryTool::projectSelectionProbe), this);
    // Only the tool that is the shown gallery takes the shared hooks down; destroying another one,
    // such as a temporary, leaves them working.
    if (gShownGallery == this) {
        gShownGallery = nullptr;
        KelTabItem::fGalleryControlKindFunc = nullptr;
        KelTab::fGalleryDragFunc = nullptr;
    }
    disconnect(true, true);
}

// The control source, the probes and the selected item stay this object's own; the compressor
// spans all the assignments up to the return.
KelGalleryTool& KelGalleryTool::operator=(const KelGalleryTool& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelLayoutTool::operator=(other);
    fTabs = other.fTabs;
    fCurrentTab = other.fCurrentTab;
    fSelectMode = other.fSelectMode;
    fControlType = other.fControlType;
    fMemberTypeName = other.fMemberTypeName;
    fTemplateCount = other.fTemplateCount;
    fInspectedItem = other.fInspectedItem;
    fGalleryItemSize = other.fGalleryItemSize;
    return *this;
}

void KelGalleryTool::init()
{
    // A second call returns here, so no probe is registered twice.
    if (fProbesAttached)
        return;
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager()) {
        // Remembered so that the destructor removes the probe from this manager, whatever
        // getSelectManager returns by then.
        fWatchedSelection = manager;
        manager->fProjEl.addProbe(static_cast<KelProbeCallback>(&KelGalleryTool::projectSelectionProbe), this,
                                  kInternalProbe);
    }
    KelRRInfo& record = KelContainer::fRRInfo;
    record.fCreateRequestSignal.addProbe(static_cast<KelProbeCallback>(&KelGalleryTool::createRequestProbe), this,
                                         kInternalProbe);
    record.fCreatedSignal.addProbe(static_cast<KelProbeCallback>(&KelGalleryTool::createdProbe), this,
                                   kInternalProbe);
    record.fViewRemovedSignal.addProbe(static_cast<KelProbeCallback>(&KelGalleryTool::removedProbe), this,
                                       kInternalProbe);
    record.fSelectionSignal.addProbe(static_cast<KelProbeCallback>(&KelGalleryTool::selectionChangedProbe), this,
                                     kInternalProbe);
    fProbesAttached = true;
    // The items ask the family of the gallery the builder shows, which is
    // the one it initialised.
    gShownGallery = this;
    // The hooks capture nothing and read gShownGallery at each call, so they follow a tool
    // initialised later and answer 0 or false once it is gone.
    KelTabItem::fGalleryControlKindFunc = []() { return gShownGallery ? gShownGallery->fControlType : 0; };
    KelTab::fGalleryDragFunc = [](KelTab& tab, KelTab::DragQuestion question, KelDragDropData* data) {
        KelGalleryTool* gallery = gShownGallery;
        // A tab that is not one of the gallery's own refuses the drag; the drag methods below
        // would otherwise answer for a tab they do not hold.
        if (!gallery || !gallery->showsTab(tab))
            return false;
        switch (question) {
        case KelTab::kelIsDragSource:
            return gallery->isDragSource(data);
        case KelTab::kelMightAcceptDrop:
            return gallery->mightAcceptDrop(data);
        case KelTab::kelAcceptDrop:
            return gallery->acceptDrop(data);
        }
        return false;
    };
}

KelGalleryTool* KelGalleryTool::shownGallery()
{
    return gShownGallery;
}

// Compares addresses, so a copy of a gallery tab does not count as shown.
bool KelGalleryTool::showsTab(KelTab& tab)
{
    for (long i = 0; i < fTabs.length(); ++i)
        if (fTabs[i] == &tab)
            return true;
    return false;
}

// The argument is ignored; the signal is taken from the shared record, as in the probes that
// follow.
void KelGalleryTool::createRequestProbe(KelProbeObject*)
{
    controlToBeCreated(KelContainer::fRRInfo.fCreateRequestSignal);
}

void KelGalleryTool::createdProbe(KelProbeObject*)
{
    controlCreated(KelContainer::fRRInfo.fCreatedSignal);
}

void KelGalleryTool::removedProbe(KelProbeObject*)
{
    controlRemoved(KelContainer::fRRInfo.fViewRemovedSignal);
}

void KelGalleryTool::projectSelectionProbe(KelProbeObject*)
{
    buildMemberList();
}

// Goes from the shell to the view object it edits, from there to the class element and on to that
// class's connection for the shell. Null as soon as one link is missing or of another type, so
// callers need a single test.
KelViewConnection* KelGalleryTool::dialogConnection(KelShell* shell)
{
    // The shell edits the view object that opened it, which names the
    // class whose connection holds the shell.
    auto* viewObject = shell ? dynamic_cast<KelViewObj*>(static_cast<KelObject*>(shell->getClassEdited())) : nullptr;
    auto* cls = viewObject ? dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(viewObject->getEditedClassName()))
                           : nullptr;
    return cls ? dynamic_cast<KelViewConnection*>(cls->getConnection(shell)) : nullptr;
}

void KelGalleryTool::controlCreated(KelSignal&)
{
    KelRRInfo& record = KelContainer::fRRInfo;
    if (KelView* dialog = record.getEmbeddedDialog()) {
        // The dialog's frame is preferred; the dialog's own shell is asked for only without one.
        KelShell* shell = record.getDialogFrame() ? record.getDialogFrame() : dialog->getShell(false);
        if (KelViewConnection* connection = dialogConnection(shell))
            connection->saveProperties(false);
    }
    // Marked for saving and back in select mode even when no connection was found: one choice in
    // the gallery creates one control.
    KelFramework::fFileNeedsSaving = true;
    unselectControl();
}

void KelGalleryTool::controlRemoved(KelSignal&)
{
    KelRRInfo& record = KelContainer::fRRInfo;
    if (KelView* dialog = record.getEmbeddedDialog()) {
        KelShell* shell = record.getDialogFrame() ? record.getDialogFrame() : dialog->getShell(false);
        // The connection may announce the removal again; the signal does
        // not fire while it is firing.
        if (KelViewConnection* connection = dialogConnection(shell))
            connection->removeControl(KelRef<KelView>(record.getSelectedView()));
    }
    // The selected project element is cleared with the control. The cast gives the null pointer
    // the type that picks the overload.
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
        manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
}

void KelGalleryTool::selectionChangedProbe(KelProbeObject*)
{
    dialogSelectionChanged(KelContainer::fRRInfo.fSelectionSignal);
}

void KelGalleryTool::dialogSelectionChanged(KelSignal&)
{
    KelRRInfo& record = KelContainer::fRRInfo;
    if (record.getReason() == KelRRInfo::kelRRNoSelection) {
        // Cleared before the rebuild, because computeControlType leaves the family alone as long
        // as a container is set.
        fRRContainer = nullptr;
        // The list is rebuilt only if the family really changes, which spares a rebuild at each
        // deselection.
        if (fControlType != kelPlainControls) {
            fControlType = kelPlainControls;
            buildMemberList();
        }
        return;
    }
    if (record.getReason() != KelRRInfo::kelRRSelectedSetChanged)
        return;
    fRRContainer = record.getContainer();
    // Climbs to the outermost view, as the selected container may lie deep inside the dialog. The
    // climb ends at the first parent that is not a view.
    KelView* top = fRRContainer;
    while (top)
        if (auto* parent = dynamic_cast<KelView*>(top->getParent()))
            top = parent;
        else
            break;
    if (!top)
        return;
    // A top view of none of the kinds below keeps the present family. For a selection inside a
    // menu dialog the menu family is set, and the rebuild keeps it because fRRContainer is already
    // set.
    int family = fControlType;
    // The menu dialog's view is an embedded view too, so it is asked first.
    if (top->isA(kEmbeddedViewMenu))
        family = kelMenuControls;
    else if (top->isA(kJavaEmbeddedView))
        family = kelJavaControls;
    else if (top->isA(kEmbeddedView))
        family = kelPlainControls;
    if (family != fControlType) {
        fControlType = family;
        buildMemberList();
    }
}

// Replaces all tabs but the first by those of the map table. An empty table, which configure
// passes after a failed read, therefore leaves the first tab alone.
void KelGalleryTool::readMapTable(KelTable& map)
{
    {
        // Both compressors end with the inner block, so the tabs are complete when fireProbes
        // announces them below.
        KelProbeCompressor modeCompress(fSelectMode, kelScopeDeep, false);
        KelProbeCompressor tabsCompress(fTabs, kelScopeDeep, false);
        setFirstTab();
        KelData count;
        // A missing count or one that is not an int gives 0.
        fTemplateCount = map.get(KelAtom("Count"), count) && count.getType() == kelIntType ? static_cast<int>(count) : 0;
        KelData listed;
        if (map.get(KelAtom("Tab List"), listed) && listed.getType() == kelSeqType)
            if (auto* tabs = static_cast<KelTypedSeq*>(listed))
                for (long i = 0; i < tabs->getLength(); ++i) {
                    KelData entry = tabs->get(i);
                    if (entry.getType() != kelTableType)
                        continue;
                    auto* table = static_cast<KelTable*>(entry);
                    // Filtered before the tab is built from the table, so no item is created for
                    // an entry that is to be left out.
                    filterTabTable(*table);
                    KelRef<KelTab> tab(new KelTab);
                    tab->setProperties(*table);
                    fTabs.add(tab);
                }
    }
    fTabs.fireProbes();
    fTabs.singleSelectAt(0);
}

// ==== tabs and items

void KelGalleryTool::setFirstTab()
{
    // An existing first tab is kept as the same object, held by the reference while the list is
    // emptied. Without one, a nameless tab is made and becomes the current tab.
    if (fTabs.length() > 0) {
        KelRef<KelTab> first(fTabs[0]);
        fTabs.removeAll();
        fTabs.add(first);
        return;
    }
    KelRef<KelTab> tab(new KelTab);
    tab->fName = KelString("");
    fTabs.add(tab);
    fCurrentTab = tab;
}

// The reference is always valid: an empty list gets its first tab here.
KelTab& KelGalleryTool::firstTab()
{
    if (fTabs.length() == 0)
        setFirstTab();
    return *fTabs[0];
}

// Null outside the list, so the commands can pass on a selection index of -1.
KelTab* KelGalleryTool::tabAt(long index)
{
    return index >= 0 && index < fTabs.length() ? fTabs[index] : nullptr;
}

// Null also for an element that is not a KelTabItem.
KelTabItem* KelGalleryTool::itemAt(KelTab& tab, long index)
{
    if (index < 0 || index >= tab.fItems.length())
        return nullptr;
    return dynamic_cast<KelTabItem*>(static_cast<KelProbeObject*>(tab.fItems.elementAt(index)));
}

long KelGalleryTool::selectedTab()
{
    return fTabs.fSelectedAt;
}

// Answers 0 for a plain dialog, 1 for a menu, 2 for a Java menu and 3 for a Java dialog, and -1
// without a dialog or for another kind of view.
int KelGalleryTool::currentDialogViewType()
{
    KelView* dialog = KelContainer::fRRInfo.getEmbeddedDialog();
    if (!dialog)
        return -1;
    // Menus and Java dialogs are embedded views too: the narrower kinds are
    // asked first.
    if (dialog->isA(kJavaEmbeddedViewMenu))
        return 2;
    if (dialog->isA(kEmbeddedViewMenu))
        return 1;
    if (dialog->isA(kJavaEmbeddedView))
        return 3;
    return dialog->isA(kEmbeddedView) ? 0 : -1;
}

// ==== the first tab

KelArray<KelControlDescriptor>* KelGalleryTool::controls()
{
    // A source set on the tool wins over the installed palette function. The result may be null,
    // which callers treat as an empty palette.
    if (fControlSource)
        return fControlSource;
    return fPaletteControlsFunc();
}

void KelGalleryTool::computeControlType()
{
    // A dialog in rearrange mode fixes the family.
    if (fRRContainer)
        return;
    // Outside a dialog the gallery is either Java or plain; the menu family comes only from
    // dialogSelectionChanged.
    fControlType = fJavaGalleryFunc() ? kelJavaControls : kelPlainControls;
}

// Rebuilds the first tab from the selected project element. It starts by emptying the control
// candidate, since the items it was made from may be about to vanish, and stops there while the
// builder is exiting.
void KelGalleryTool::buildMemberList()
{
    unselectControl();
    if (fExitingFunc())
        return;
    KelTab& first = firstTab();
    if (KelProjectElement* element = selectedElement()) {
        // An element without a label is named by its element name.
        first.fName = element->fName.isEmpty() ? KelString(element->elementName().str()) : element->fName;
        // The controls are listed only while the first tab is selected. With a template tab in
        // front just the name changes, and tabSelected calls this method again when the first tab
        // comes back.
        if (selectedTab() == 0) {
            // Stays nil for an enumeration, an enumeration tag and a class of the other kind;
            // buildControlList then leaves the tab empty. A class gives its own name, a field the
            // name of its type.
            KelAtom typeName;
            const int kind = element->getKind();
            if (auto* cls = dynamic_cast<KelClassEl*>(element)) {
                if (kind != KelProjectElement::kelOtherClassKind && !cls->isEnumeration())
                    typeName = cls->elementName();
            } else if (dynamic_cast<KelFunctionEl*>(element)) {
                typeName = KelAtom("KelFunction");
            } else if (auto* field = dynamic_cast<KelFieldEl*>(element)) {
                if (!field->fieldIsEnumTag())
                    typeName = field->fieldTypeName();
            }
            // Kept for getControl, which looks for the connection in this type when an item is
            // chosen.
            fMemberTypeName = typeName;
            buildControlList(typeName);
        } else if (fCurrentTab) {
            // Select mode returns once the template tab holds no valid
            // selected item any more: a plain validity test.
            const long selected = fCurrentTab->fItems.fSelectedAt;
            if (selected >= 0 && selected < fCurrentTab->fItems.length())
                fSelectMode = true;
        }
    } else {
        // Without a selected element the first tab stays in the list but loses its name and
        // controls.
        first.fItems.removeAll();
        first.fName = KelString("");
    }
    // Setting the first tab again refreshes the views of the tab list.
    KelRef<KelTab> again(fTabs[0]);
    fTabs.setDataAt(0, KelData(static_cast<const KelProbeObject*>(static_cast<KelTab*>(again))));
}

void KelGalleryTool::buildControlList(const KelAtom& typeName)
{
    computeControlType();
    KelTab& first = firstTab();
    // Emptied before the type is looked at, so a nil type or one without a meta object shows no
    // controls instead of those of the previous element.
    first.fItems.removeAll();
    if (typeName == KEL_NIL_ATOM)
        return;
    KelMetaObject* meta = KelMetaObject::getMetaObject(typeName, false);
    if (!meta)
        return;
    std::vector<KelConnectionDescriptor> connections;
    // The descriptor at 0 serves to ask for the count. With a count of 3, descriptors for 0, 1 and
    // 2 are collected; with 0 the list is empty.
    KelConnectionDescriptor walk(meta, 0);
    for (long i = 0; i < walk.getCount(); ++i)
        connections.emplace_back(meta, i);
    buildControlListFrom(meta, connections);
}

// Lists user-defined dialogs straight from their connection and other controls through the
// palette. A null palette counts as length 0, so the user-defined ones still appear.
void KelGalleryTool::buildControlListFrom(KelMetaObject* meta, std::vector<KelConnectionDescriptor>& connections)
{
    KelTab& first = firstTab();
    KelArray<KelControlDescriptor>* palette = controls();
    const long paletteCount = palette ? palette->length() : 0;
    {
        KelProbeCompressor compress(fTabs, kelScopeDeep, false);
        // A palette control is listed once, with the first connection that
        // matches it.
        std::vector<bool> listed(static_cast<size_t>(paletteCount), false);
        for (auto& connection : connections) {
            if (isUserDefinedControl(connection)) {
                addGalleryItem(meta, nullptr, connection, true);
                continue;
            }
            for (long i = 0; i < paletteCount; ++i) {
                KelControlDescriptor* control = (*palette)[i];
                // The loop does not stop at a match, so one connection can bring in several
                // palette controls. Two connections that match the same control list it once,
                // because the mark outlives the connection.
                if (!control || listed[static_cast<size_t>(i)] || !isImportedControl(meta, *control, connection))
                    continue;
                listed[static_cast<size_t>(i)] = true;
                addGalleryItem(meta, control, connection, false);
            }
        }
    }
    first.fItems.fireProbes();
}

// Tells whether a connection creates an embedded or controller view that belongs to the present
// family. A plain controller view also counts in the menu family if its connection names a menu to
// create; a Java one counts in the Java family alone.
bool KelGalleryTool::isUserDefinedControl(KelConnectionDescriptor& connection)
{
    const KelAtom create = connection.getCreateName();
    if (create == kEmbeddedViewMenu)
        return fControlType == kelMenuControls;
    if (create == kEmbeddedView)
        return fControlType == kelPlainControls;
    if (create == kJavaEmbeddedView || create == kJavaControllerView)
        return fControlType == kelJavaControls;
    if (create == kControllerView)
        return fControlType == kelPlainControls
            || (fControlType == kelMenuControls && connection.getMenuCreateName() != KEL_NIL_ATOM);
    return false;
}

bool KelGalleryTool::isImportedControl(KelMetaObject*, KelControlDescriptor& control,
                                       KelConnectionDescriptor& connection)
{
    // The family is compared first: a control of another family is out even if its name matches.
    if (static_cast<int>(control.fControlType) != fControlType)
        return false;
    const KelAtom create = connection.getCreateName();
    const KelAtom name = control.fName;
    if (name == create)
        return true;
    // Controller views share a create name, so the interactor name in the connection table tells
    // them apart.
    return isControllerView(create) && name == atomEntry(connection.getConnectionTable(), kInteractorName);
}

// Builds one item and appends it to the first tab. With fromConnection set, everything comes from
// the connection and control may be null, as buildControlListFrom passes it; otherwise control
// must point to a palette entry.
void KelGalleryTool::addGalleryItem(KelMetaObject* meta, KelControlDescriptor* control,
                                    KelConnectionDescriptor& connection, bool fromConnection)
{
    KelRef<KelTabItem> item(new KelTabItem);
    item->fType = KelTabItem::kelControlItem;
    item->fClassName = kControlPictures;
    if (fromConnection) {
        KelTable* table = connection.getConnectionTable();
        const KelAtom create = connection.getCreateName();
        const KelAtom interactor = atomEntry(table, kInteractorName);
        std::string text = atomText(interactor);
        if (connection.isComposedView()) {
            // A composed view loses one leading family word for display: "MFC Details" becomes
            // "Details". The full interactor name is still used below for the palette and for the
            // search through the base classes.
            for (const char* prefix : { "MFC ", "Java " })
                if (text.rfind(prefix, 0) == 0) {
                    text.erase(0, std::string(prefix).size());
                    break;
                }
        }
        const KelString caption(text.c_str());
        // A palette entry lends its picture and tool tip if family, name and type all fit; the
        // first such entry ends the search.
        KelControlDescriptor* found = nullptr;
        if (KelArray<KelControlDescriptor>* palette = controls())
            for (long i = 0; i < palette->length() && !found; ++i) {
                KelControlDescriptor* candidate = (*palette)[i];
                if (!candidate || static_cast<int>(candidate->fControlType) != fControlType)
                    continue;
                const KelAtom name = candidate->fName;
                const bool named = name == create || (isControllerView(create) && name == interactor);
                // The type test accepts an entry made for the class itself or for one of its
                // bases.
                if (named && metaIs(meta, static_cast<KelAtom>(candidate->fType)))
                    found = candidate;
            }
        if (found) {
            item->fPicture = static_cast<unsigned long>(static_cast<long>(found->fImageIndex));
            item->fToolTipText = found->fPrettyName;
        } else {
            // Without a palette entry the item gets the default picture and its own caption as
            // tool tip.
            item->fPicture = kDefaultControlPicture;
            item->fToolTipText = caption;
        }
        item->fName = caption;
        item->fViewName = KelAtom(text.c_str());
        // Decides the path in controlToBeCreated: a bound item goes to processEmbeddedField when a
        // field or a class is selected, a controller view does not.
        item->fMemberBound = !isControllerView(create);
        item->fCreateName = create;
        const KelAtom cls = atomEntry(table, kClass);
        if (cls == KEL_NIL_ATOM) {
            // A connection that names no class belongs to the class whose list is being built.
            item->fDataType = meta ? meta->className() : KEL_NIL_ATOM;
        } else {
            item->fDataType = cls;
            // A composed view inherited from another class says whose it is.
            long levels = 0;
            const KelDialogType dialog = fControlType == kelJavaControls ? kelJavaDialogType : kelMFCDialogType;
            // Walks from the class up through its bases. Only if one of them has the composed
            // view, and the connection names another class, does the tool tip become that class,
            // two colons and the caption, such as Base::Details.
            for (KelMetaObject* up = meta; up; up = up->getSuperClassMO())
                if (KelMetaObject::composedViewExists(up->className(), interactor, dialog))
                    ++levels;
            if (meta && meta->className() != cls && levels > 0)
                item->fToolTipText = KelString((cls.str() + std::string("::") + text).c_str());
        }
        item->fControlKind = KelTabItem::kelControlItem;
    } else {
        item->fPicture = static_cast<unsigned long>(static_cast<long>(control->fImageIndex));
        item->fName = control->fPrettyName;
        item->fViewName = KelAtom(plain(control->fPrettyName).c_str());
        item->fToolTipText = control->fPrettyName;
        item->fCreateName = control->fName;
        item->fDataType = control->fType;
        item->fControlKind = control->fControlType;
        item->fIsCollection = control->fIsCollection;
        item->fWizardName = control->fWizard;
    }
    firstTab().fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
}

// ==== selection

void KelGalleryTool::unselectControl()
{
    // The empty candidate comes first, so the record no longer offers a control once the tool is
    // in select mode.
    KelContainer::fRRInfo.setControlCandidate();
    fSelectMode = true;
}

void KelGalleryTool::tabSelected(KelNum<long>& index)
{
    const long at = index;
    KelTab* tab = tabAt(at);
    // An index outside the list leaves no current tab, so templateSelected and templateSuperSelect
    // return at once afterwards.
    if (at < 0 || !tab) {
        fCurrentTab = nullptr;
        fSelectMode = false;
        return;
    }
    // In select mode no item may look chosen, so what the tab still had selected from an earlier
    // visit is dropped.
    if (fSelectMode)
        tab->fItems.deselectAll();
    fCurrentTab = tab;
    const long selected = tab->fItems.fSelectedAt;
    // A tab without a valid selected item can only be in select mode.
    if (selected < 0 || selected >= tab->fItems.length())
        fSelectMode = true;
    if (selectedTab() == 0) {
        // The project selection may have changed while another tab was in front, so the list is
        // rebuilt each time the first tab is entered.
        buildMemberList();
        fSelectMode = true;
    }
}

void KelGalleryTool::templateSelected(KelNum<long>& index)
{
    if (!fCurrentTab)
        return;
    const long at = index;
    KelTabItem* item = itemAt(*fCurrentTab, at);
    // The index must name an item that is selected now; a call for an item just deselected is
    // ignored.
    if (!item || !fCurrentTab->fItems.isSelected(at))
        return;
    fSelectMode = false;
    // The first tab holds controls, for which controlSelected works out member and class. Items on
    // the other tabs are templates.
    if (selectedTab() == 0) {
        controlSelected(KelNum<bool>(fCurrentTab->fItems.isSelected(at)), *item);
        return;
    }
    // A template: the property sheet shows it, and the record holds the
    // gallery's own connection.
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager()) {
        // Selecting comes before the candidate is filled: the probe on the manager leads to
        // buildMemberList, which empties the candidate. The current path is also read after the
        // selection.
        manager->setSelect(item, nullptr);
        fSelectedItem = item;
        KelContainer::fRRInfo.setControlCandidate(manager->getCurrentPath(), KEL_NIL_ATOM,
                                                  KelAtom("Gallery Template Connection"), KEL_NIL_ATOM,
                                                  KEL_NIL_ATOM, nullptr, KEL_NIL_ATOM);
    } else {
        fSelectedItem = item;
    }
}

void KelGalleryTool::selectionModeTriggered()
{
    // When select mode was switched on, the chosen item is deselected and forgotten. The call
    // below runs in either case, so the tool ends in select mode.
    if (fSelectMode) {
        if (fCurrentTab) {
            const long selected = fCurrentTab->fItems.fSelectedAt;
            // itemAt serves as a range test, so deselectAt is not called for -1.
            if (itemAt(*fCurrentTab, selected))
                fCurrentTab->fItems.deselectAt(selected);
        }
        fSelectedItem = nullptr;
        KelContainer::fRRInfo.setControlCandidate();
    }
    unselectControl();
}

void KelGalleryTool::getControl(KelAtom& objectClass, KelAtom& connectionName, KelAtom& arrayClass)
{
    // Without a selected item only arrayClass has been set; the other two keep what the caller put
    // in, which is why controlSelected passes fresh atoms.
    arrayClass = KEL_NIL_ATOM;
    KelTabItem* item = fSelectedItem;
    if (!item)
        return;
    if (item->fDataType == KEL_NIL_ATOM) {
        // A container or decoration of that class.
        objectClass = KEL_NIL_ATOM;
        // Such an item shows no data, so there is no object class, and the class to create stands
        // in for the connection name.
        connectionName = item->fCreateName;
        return;
    }
    if (item->fIsCollection) {
        KelMetaObject* data = KelMetaObject::getMetaObject(item->fDataType, false);
        // A collection of a primitive type gets the base array, a collection of anything else the
        // object array. A type without a meta object counts as not primitive.
        arrayClass = KelAtom(data && data->isPrimitive() ? "KelBaseArray" : "KelObjectDataArray");
    }
    objectClass = fMemberTypeName;
    const KelAtom create = item->fCreateName;
    // Views made in the builder are found by their view name. For other controls the connection of
    // the member's type that leads to the create name is looked up; the name stays nil if there is
    // none.
    if (create == kEmbeddedViewMenu || create == kEmbeddedView || create == kJavaEmbeddedView || isControllerView(create)) {
        connectionName = item->fViewName;
        return;
    }
    connectionName = KEL_NIL_ATOM;
    if (KelMetaObject* meta = objectClass != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(objectClass, false) : nullptr) {
        const long index = meta->getConnectionToClass(create);
        if (index >= 0)
            connectionName = KelConnectionDescriptor(meta, index).getName();
    }
}

// Turns the chosen item into the candidate that the record offers for creation, or clears both
// when nothing is selected. fSelectedItem is set before getControl, which reads it.
void KelGalleryTool::controlSelected(KelNum<bool> selected, KelTabItem& item)
{
    KelRRInfo& record = KelContainer::fRRInfo;
    if (!static_cast<bool>(selected)) {
        fSelectedItem = nullptr;
        record.setControlCandidate();
        return;
    }
    fSelectedItem = &item;
    KelAtom objectClass, connectionName, arrayClass;
    getControl(objectClass, connectionName, arrayClass);
    KelAtom memberName, className;
    KelProjectElement* element = selectedElement();
    // An item without a data type leaves member and class name nil, as it is not tied to the
    // selected element.
    if (item.fDataType != KEL_NIL_ATOM && element) {
        if (auto* cls = dynamic_cast<KelClassEl*>(element)) {
            // A selected class is shown as a whole, under the member name "this"; a member is
            // named within its parent class.
            memberName = KelAtom("this");
            className = cls->elementName();
        } else if (auto* member = dynamic_cast<KelMemberEl*>(element)) {
            memberName = member->elementName();
            className = member->parent() ? member->parent()->elementName() : KEL_NIL_ATOM;
        }
        // For a field, its declared type replaces what getControl worked out. An array field gives
        // two types: the array class from its template type, and as object class the type of its
        // elements.
        if (auto* field = dynamic_cast<KelFieldEl*>(element)) {
            objectClass = field->fieldTypeName();
            arrayClass = field->fieldIsArray() ? field->fieldTemplateTypeName() : KEL_NIL_ATOM;
            if (arrayClass != KEL_NIL_ATOM)
                objectClass = field->arrayElementTypeName();
        }
    }
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    KelObjectPath empty;
    // Without a selection manager the candidate gets an empty path and no class list.
    record.setControlCandidate(manager ? manager->getCurrentPath() : empty, objectClass, connectionName, memberName,
                               arrayClass, manager ? manager->getClassList() : nullptr, className);
}

// ==== wizards

constinit KelHookSlot<bool (*)(KelProbeObject&, KelRef<KelTabItem>, KelContainer*, KelRect&, bool)>
    KelGalleryTool::fProcessTemplateFunc { [](KelProbeObject&, KelRef<KelTabItem>, KelContainer*, KelRect&, bool) {
        // Without an installed function no template is applied, and applyTemplate answers false.
        return false;
    } };

KelRef<KelProbeObject> KelGalleryTool::createWizard(const KelTabItem& item)
{
    const KelAtom name = static_cast<KelAtom>(item.fWizardName);
    KelMetaObject* meta = name != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(name, false) : nullptr;
    // The class is checked before an object is made: the name comes from the item and has to be a
    // kind of KelTemplateWizard. A nil name, an unknown class and a failed creation all beep and
    // give null.
    if (!metaIs(meta, kTemplateWizard)) {
        kelBeep(kelSimpleBeep);
        return nullptr;
    }
    KelRef<KelProbeObject> wizard(KelProbeObject::createFromName(name, nullptr));
    if (!wizard)
        kelBeep(kelSimpleBeep);
    return wizard;
}

// ==== creating in a dialog

bool KelGalleryTool::projectIsOpen()
{
    return KelProject::fProjectOpen;
}

KelProjectElement* KelGalleryTool::selectedElement()
{
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    // Null without a manager as well as without a selection.
    return manager ? manager->getSelect() : nullptr;
}

// The class whose dialog is being rearranged, found as in dialogConnection but starting from the
// embedded dialog. Null as soon as one step fails.
KelClassEl* KelGalleryTool::dialogClass()
{
    KelView* dialog = KelContainer::fRRInfo.getEmbeddedDialog();
    KelShell* shell = dialog ? dialog->getShell(false) : nullptr;
    auto* viewObject = shell ? dynamic_cast<KelViewObj*>(static_cast<KelObject*>(shell->getClassEdited())) : nullptr;
    return viewObject ? dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(viewObject->getEditedClassName()))
                      : nullptr;
}

bool KelGalleryTool::dialogClassIsReadOnly()
{
    KelClassEl* cls = dialogClass();
    // A dialog whose class cannot be found does not count as read-only.
    return cls && cls->isReadOnly();
}

KelAtom KelGalleryTool::dialogViewName()
{
    KelView* dialog = KelContainer::fRRInfo.getEmbeddedDialog();
    if (!dialog)
        return KEL_NIL_ATOM;
    std::string name = atomText(static_cast<KelAtom>(dialog->getViewName()));
    // Removes the same leading words as addGalleryItem does, so that controlToBeCreated can
    // compare the result with an item's view name: a dialog "MFC Details" matches the item
    // "Details".
    for (const char* prefix : { "MFC ", "Java " })
        if (name.rfind(prefix, 0) == 0) {
            name.erase(0, std::string(prefix).size());
            break;
        }
    return KelAtom(name.c_str());
}

bool KelGalleryTool::isEmptyEnumeration(const KelAtom& typeName)
{
    auto* cls = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(typeName));
    // False for a name that is no class of the project and for a class that is no enumeration.
    return cls && cls->isEnumeration() && cls->fFields.length() == 0;
}

constinit KelHookSlot<void (*)(KelRef<KelTabItem>, KelContainer*, KelRect&, bool, KelProjectElement*)>
    KelGalleryTool::fEmbeddedFieldFunc { [](KelRef<KelTabItem>, KelContainer*, KelRect&, bool, KelProjectElement*) {} };
constinit KelHookSlot<void (*)(KelProbeObject&)> KelGalleryTool::fWithoutTargetFunc { [](KelProbeObject&) {} };

void KelGalleryTool::processEmbeddedField(KelRef<KelTabItem> item, KelContainer* container, KelRect& rect, bool flag,
                                          KelProjectElement* element)
{
    fEmbeddedFieldFunc(item, container, rect, flag, element);
}

bool KelGalleryTool::applyTemplate(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer* container,
                                   KelRect& rect, bool flag)
{
    return fProcessTemplateFunc(wizard, item, container, rect, flag);
}

bool KelGalleryTool::projectAcceptsTemplate(KelTabItem& item)
{
    // The test is whether the item has its template table, so loadTemplate must have run before
    // it.
    return item.fTemplateTable != nullptr;
}

// Creates the present candidate in the dialog being rearranged. False, with nothing changed, when
// there is no embedded container or it is not being rearranged; true from there on, even if no
// view came out of it.
bool KelGalleryTool::placeCandidate(KelRect rect, bool selectCreated)
{
    KelRRInfo& record = KelContainer::fRRInfo;
    auto* dialog = dynamic_cast<KelContainer*>(record.getEmbeddedDialog());
    KelContainer* initiator = dialog ? dialog->getRearrangeInitiator() : nullptr;
    if (!initiator)
        return false;
    // The old selection goes first, so a new view that is selected below is the only one.
    initiator->rrRemoveAllSelectedViews(true);
    record.fContainer = dialog;
    KelView* made = record.createControlCandidate(dialog, 0, rect, dialog->childrenPlacedFreely());
    // A view is selected only if the creation request was not taken over. When controlToBeCreated
    // marks it as handled, a wizard or an embedded field looks after its own views.
    if (selectCreated && made && !record.fCreateHandled)
        initiator->rrAddSelectedView(made, true);
    return true;
}

void KelGalleryTool::refuseCreation()
{
    KelRRInfo& record = KelContainer::fRRInfo;
    record.setCreatedView(nullptr);
    // With no created view and the request marked as handled, the library does not create the
    // control on its own.
    record.fCreateHandled = true;
    kelBeep(kelSimpleBeep);
}

// Answers the library's request for a new control. Returning without marking the request as
// handled leaves the creation to the library; marking it means that the tool has refused it or
// does the work itself.
void KelGalleryTool::controlToBeCreated(KelSignal&)
{
    KelRRInfo& record = KelContainer::fRRInfo;
    KelRef<KelTabItem> item = fSelectedItem;
    if (!item)
        return;
    const int type = item->fType;
    // Without an open project only project templates and items of type 0 go on.
    if (!projectIsOpen() && type != KelTabItem::kelProjectTemplate && type != 0)
        return;
    const KelAtom memberName = record.getMemberName();
    if (dialogClassIsReadOnly()) {
        refuseCreation();
        return;
    }
    // A dialog dropped into itself.
    if (memberName == KelAtom("this") && dialogViewName() == static_cast<KelAtom>(item->fViewName)
        && record.getTypeName() == item->fDataType) {
        refuseCreation();
        return;
    }
    KelContainer* container = record.fCreateContainer;
    // A copy, because the functions called below take the rectangle by reference and could
    // otherwise change the record.
    KelRect rect = record.fCreateRect;
    const bool flag = record.fCreateAbsolute;
    KelProjectElement* element = selectedElement();
    if (type == KelTabItem::kelControlItem) {
        const KelAtom typeName = record.getTypeName();
        // An enumeration without fields offers nothing to choose from, so the user gets a message
        // naming control, type and element instead of a control.
        if (typeName != KEL_NIL_ATOM && isEmptyEnumeration(typeName)) {
            KelString text;
            const KelString source = messageText(10192);
            text.formatMessage(static_cast<const char*>(source), plain(item->fName).c_str(), typeName.str(),
                               element ? plain(element->fName).c_str() : "");
            show(10192, 10193, kelExclamationIcon, kelOkButtons, text);
            record.fCreateHandled = true;
            return;
        }
        auto* field = dynamic_cast<KelFieldEl*>(element);
        // The name is set again together with the information whether the member is an array,
        // before anything below can use it.
        record.setMemberName(memberName, field && field->fieldIsArray());
        if (item->fMemberBound && (field || dynamic_cast<KelClassEl*>(element))) {
            record.fCreateHandled = true;
            processEmbeddedField(item, container, rect, flag, element);
            return;
        }
        // A control's wizard is optional. If it cannot be made, the request stays unhandled and
        // the library creates the plain control.
        if (static_cast<KelAtom>(item->fWizardName) != KEL_NIL_ATOM) {
            if (KelRef<KelProbeObject> wizard = createWizard(*item)) {
                record.fCreateHandled = true;
                applyTemplate(*wizard, item, container, rect, flag);
            }
        }
        return;
    }
    record.setCreatedView(nullptr);
    // From here on the item is a template. The request is marked as handled before loading starts,
    // so a template that cannot be loaded does not leave a control behind.
    record.fCreateHandled = true;
    // Loads when the type is -1 or the table is missing; a template already loaded is not read
    // again.
    if ((type == -1 || !item->fTemplateTable) && !loadTemplate(item, true))
        return;
    if (!projectAcceptsTemplate(*item))
        return;
    if (KelRef<KelProbeObject> wizard = createWizard(*item)) {
        if (type == KelTabItem::kelProjectTemplate)
            record.clearControlMembers();
        applyTemplate(*wizard, item, container, rect, flag);
    }
}

void KelGalleryTool::templateSuperSelect(KelNum<long>& index)
{
    if (!fCurrentTab)
        return;
    KelRef<KelTabItem> item = itemAt(*fCurrentTab, index);
    if (!item)
        return;
    // The item is processed at once instead of waiting for a click in the dialog; whatever comes
    // of it, the tool returns to select mode.
    processSuperSelectItem(item);
    fSelectMode = true;
}

// Sorts an item by its type: controls and member templates are placed in the open dialog, project
// and class templates go straight to their wizard. Any other type answers false.
bool KelGalleryTool::processSuperSelectItem(KelRef<KelTabItem> item)
{
    if (!item)
        return false;
    const int type = item->fType;
    if (!projectIsOpen() && type != KelTabItem::kelProjectTemplate && type != 0)
        return false;
    if (type == KelTabItem::kelControlItem)
        return processSystemControlSuperSelect(item);
    if ((type == -1 || !item->fTemplateTable) && !loadTemplate(item, true))
        return false;
    // Project templates skip this test, as they do not go into an open project.
    if (type != KelTabItem::kelProjectTemplate && !projectAcceptsTemplate(*item))
        return false;
    if (type == KelTabItem::kelFieldTemplate || type == KelTabItem::kelFunctionTemplate)
        return processMemberTemplateSuperSelect(item);
    if (type != KelTabItem::kelProjectTemplate && type != KelTabItem::kelClassTemplate)
        return false;
    // createWizard has already beeped on failure, so nothing more is reported here.
    KelRef<KelProbeObject> wizard = createWizard(*item);
    if (!wizard)
        return false;
    KelRRInfo& record = KelContainer::fRRInfo;
    if (type == KelTabItem::kelProjectTemplate)
        record.clearControlMembers();
    else
        fWithoutTargetFunc(*wizard);
    KelRect rect = record.fCreateRect;
    return applyTemplate(*wizard, item, record.fCreateContainer, rect, record.fCreateAbsolute);
}

// Controls and member templates go where a click would put them, at the
// dialog's corner in the size of a new control; the library's creation
// request then runs as for a click.
bool KelGalleryTool::processSystemControlSuperSelect(KelRef<KelTabItem>)
{
    // The item is not used here: the request raised by placeCandidate reaches controlToBeCreated,
    // which works with fSelectedItem. A control needs a selected element; without one, or without
    // a dialog to put it in, there is a beep.
    if (!selectedElement() || !placeCandidate(KelRect(0, 0, 100, 100), true)) {
        kelBeep(kelSimpleBeep);
        return false;
    }
    return true;
}

bool KelGalleryTool::processMemberTemplateSuperSelect(KelRef<KelTabItem>)
{
    // Needs the class of the open dialog rather than a selected element. The result is not
    // selected, since controlToBeCreated hands a template to its wizard and gives the library no
    // view.
    if (!dialogClass() || !placeCandidate(KelRect(0, 0, 100, 100), false)) {
        kelBeep(kelSimpleBeep);
        return false;
    }
    return true;
}

// ==== commands

void KelGalleryTool::addTemplate()
{
    const long tab = selectedTab();
    // The first tab is rebuilt from the project selection, so a template put there would be lost;
    // the user gets a message instead.
    if (tab == 0) {
        inform(10064, 10063);
        return;
    }
    if (!tabAt(tab))
        return;
    insertTemplateIntoGallery(nullptr, -1);
}

void KelGalleryTool::deleteTemplate()
{
    const long tabIndex = selectedTab();
    if (tabIndex == 0) {
        inform(10059, 10060);
        return;
    }
    KelTab* tab = tabAt(tabIndex);
    if (!tab)
        return;
    const long selected = tab->fItems.fSelectedAt;
    // The reference keeps the item alive through the question, the removal of its files and the
    // removal from the tab.
    if (KelRef<KelTabItem> item = itemAt(*tab, selected)) {
        KelString question;
        const KelString source = messageText(10057);
        question.formatMessage(static_cast<const char*>(source), plain(item->fName).c_str());
        if (show(10057, 10058, kelExclamationIcon, kelYesNoButtons, question) == kelResponseYes) {
            // Files go first, while the item is still in its tab; after any answer but yes both
            // stay.
            removeTemplateFiles(item);
            tab->fItems.removeAt(selected);
        }
    }
    // The map file is written in every case, so it follows what the tab shows.
    saveMapFile();
}

void KelGalleryTool::inspect()
{
    const long tabIndex = selectedTab();
    if (tabIndex == 0) {
        inform(10061, 10062);
        return;
    }
    KelTab* tab = tabAt(tabIndex);
    if (!tab)
        return;
    KelRef<KelTabItem> item = itemAt(*tab, tab->fItems.fSelectedAt);
    // The template is read on first use. If that fails the inspector is not opened.
    if (!item || (!item->fTemplateTable && !loadTemplate(item, true)))
        return;
    fInspectedItem = item;
    fInspectItemFunc(item);
    unselectControl();
}

void KelGalleryTool::decreaseTemplateSize()
{
    // A size already at or below the smallest is not changed; one less than a step above it ends
    // exactly at the smallest.
    const long size = fGalleryItemSize;
    if (size > kSmallestItemSize)
        fGalleryItemSize = std::max(size - kItemSizeStep, kSmallestItemSize);
}

void KelGalleryTool::increaseTemplateSize()
{
    // The same at the upper end: the last step is cut short at the largest size.
    const long size = fGalleryItemSize;
    if (size < kLargestItemSize)
        fGalleryItemSize = std::min(size + kItemSizeStep, kLargestItemSize);
}

void KelGalleryTool::configure(const KelString& mapFileName)
{
    // Must come first, because the template directory and the path of the map file are both
    // derived from this name.
    fCurrentMapFile = mapFileName;
    checkForTemlateDirectory();
    checkForTemlateMapFile();
    // A map file that cannot be read leaves the first tab alone, and says
    // why: the templates stay on disk.
    KelTable map(4);
    const KelFilePath path = mapFilePath();
    std::string failure;
    // A missing map file is no failure: the table stays empty, no message appears and the first
    // tab remains.
    if (path.fileExists()) {
        try {
            map.read(path);
        } catch (KelTableException* error) {
            failure = plain(error->message());
        } catch (CException* error) {
            char reason[512] = {};
            if (!error->GetErrorMessage(reason, sizeof reason))
                std::snprintf(reason, sizeof reason, "%s could not be read", plain(path).c_str());
            // MFC throws its exceptions by pointer, and the handler has to release them; the
            // message has been copied to the local buffer before that.
            error->Delete();
            failure = reason;
        } catch (const KelString& error) {
            failure = plain(error);
        } catch (...) {
            failure = plain(path) + " could not be read";
        }
    }
    if (!failure.empty()) {
        // Drops whatever was read before the failure, so readMapTable does not build tabs from
        // half a file.
        map.emptyStorage();
        show(0, 10130, kelExclamationIcon, kelOkButtons, KelString(failure.c_str()));
    }
    readMapTable(map);
}

// Goes from the launch path to TEMPLATE and then to JAVA for exactly "JavaTemplate.map", or to MFC
// for any other name, an empty one included. The gallery editor stores imported files relative to
// this path.
KelFilePath KelGalleryTool::getTemplatePath()
{
    KelFilePath path(KEL::getLaunchPath().getDrivePath());
    path.appendSubDir("TEMPLATE");
    path.appendSubDir(plain(fCurrentMapFile) == "JavaTemplate.map" ? "JAVA" : "MFC");
    return path;
}

KelFilePath KelGalleryTool::mapFilePath()
{
    KelFilePath path = getTemplatePath();
    path.setName(static_cast<const char*>(fCurrentMapFile));
    return path;
}

// The source view's name tells a drag from the project tree; false for null data or a drag without
// a source view.
bool KelGalleryTool::fromProjectTree(KelDragDropData* dragData)
{
    KelView* source = dragData ? dragData->fSourceView : nullptr;
    return source && atomText(static_cast<KelAtom>(source->getViewName())) == "fRoot";
}

bool KelGalleryTool::isDragSource(KelDragDropData* dragData)
{
    // Drags from the tree are allowed without looking at the destination; any other drag needs a
    // destination view that is being rearranged.
    if (fromProjectTree(dragData))
        return true;
    KelView* destination = dragData ? dragData->fDestinationView : nullptr;
    return destination && destination->viewIsRearranging();
}

bool KelGalleryTool::mightAcceptDrop(KelDragDropData* dragData)
{
    if (!fromProjectTree(dragData))
        return false;
    // Takes the element from the selection manager, not from the drag data, so the dragged element
    // has to be the selected one.
    KelProjectElement* element = selectedElement();
    if (!element)
        return false;
    const int kind = element->getKind();
    const bool droppable = dynamic_cast<KelClassEl*>(element) || dynamic_cast<KelMemberEl*>(element)
        || kind == KelProjectElement::kelClassKind;
    if (droppable)
        dragData->fDestinationFlags = 0;
    return droppable;
}

bool KelGalleryTool::acceptDrop(KelDragDropData* dragData)
{
    if (!fromProjectTree(dragData))
        return false;
    const long tab = selectedTab();
    // The first tab refuses with the same message as addTemplate, and without a selected tab
    // nothing happens. The answer is true in each case, as the drag did come from the project
    // tree.
    if (tab > 0)
        insertTemplateIntoGallery(selectedElement(), dragData->fDestinationIndex);
    else if (tab == 0)
        inform(10064, 10063);
    return true;
}

// ==== the map file

void KelGalleryTool::filterTabTable(KelTable& tab)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(kVirarav, false);
    // Nothing is filtered while that class is known and does not belong to the project; its items
    // are dropped when it is absent or merely a project class.
    if (meta && !meta->isProjectMO())
        return;
    KelData value;
    if (!tab.get(kItemList, value) || value.getType() != kelSeqType)
        return;
    auto* items = static_cast<KelTypedSeq*>(value);
    if (!items)
        return;
    // Backwards, since deleting an entry shifts those behind it.
    for (long i = items->getLength() - 1; i >= 0; --i) {
        KelData entry = items->get(i);
        KelTable* item = entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
        KelData caption;
        // Stays empty for an entry that is no table or has no string caption; such entries are
        // kept.
        std::string text;
        if (item && item->get(kCaption, caption) && caption.getType() == kelStringType)
            text = plain(static_cast<KelString>(caption));
        if (text.find("Virarav") != std::string::npos)
            items->deleteValue(i);
    }
}

// ==== class glue

KEL_FNOFT_H(KelGalleryTool)
KEL_FNOFT_V(KelGalleryTool, void, (), 0)
KEL_FNOFT_V(KelGalleryTool, bool, (), 1)
KEL_FNOFT_V(KelGalleryTool, void, (), 2)
KEL_FNOFT_V(KelGalleryTool, void, (), 3)
KEL_FNOFT_V(KelGalleryTool, void, (), 4)
KEL_FNOFT_V(KelGalleryTool, void, (const KelString&), 5)
KEL_FNOFT_V(KelGalleryTool, void, (KelNum<long>&), 6)
KEL_FNOFT_V(KelGalleryTool, void, (), 7)
KEL_FNOFT_V(KelGalleryTool, void, (KelNum<long>&), 8)
KEL_FNOFT_V(KelGalleryTool, bool, (KelDragDropData*), 9)
KEL_FNOFT_V(KelGalleryTool, bool, (KelDragDropData*), 10)
KEL_FNOFT_V(KelGalleryTool, bool, (KelDragDropData*), 11)
KEL_FNOFT_V(KelGalleryTool, void, (KelNum<long>&), 12)
KEL_FNOFT_V(KelGalleryTool, void, (), 13)
KEL_FNOFT_V(KelGalleryTool, void, (), 14)
KEL_FNOFT_T(KelGalleryTool)
KEL_FNOFT_E(KelGalleryTool, saveTemplate, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, loadTemplate, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, addTemplate, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, deleteTemplate, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, inspect, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, configure, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, tabSelected, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, selectionModeTriggered, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, templateSelected, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, isDragSource, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, mightAcceptDrop, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, acceptDrop, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, templateSuperSelect, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, decreaseTemplateSize, kelAdapter)
KEL_FNOFT_E(KelGalleryTool, increaseTemplateSize, kelAdapter)
KEL_FNOFT_ET(KelGalleryTool)
KEL_FNOPT_H(KelGalleryTool, KelLayoutTool, 15)
KEL_FNOPT_E(KelGalleryTool, 0)
KEL_FNOPT_E(KelGalleryTool, 1)
KEL_FNOPT_E(KelGalleryTool, 2)
KEL_FNOPT_E(KelGalleryTool, 3)
KEL_FNOPT_E(KelGalleryTool, 4)
KEL_FNOPT_E(KelGalleryTool, 5)
KEL_FNOPT_E(KelGalleryTool, 6)
KEL_FNOPT_E(KelGalleryTool, 7)
KEL_FNOPT_E(KelGalleryTool, 8)
KEL_FNOPT_E(KelGalleryTool, 9)
KEL_FNOPT_E(KelGalleryTool, 10)
KEL_FNOPT_E(KelGalleryTool, 11)
KEL_FNOPT_E(KelGalleryTool, 12)
KEL_FNOPT_E(KelGalleryTool, 13)
KEL_FNOPT_E(KelGalleryTool, 14)
KEL_FNOPT_T(KelGalleryTool)
KEL_FIOFT_H(KelGalleryTool)
KEL_FIOFT_V(KelGalleryTool, KelArray<KelTab>, 0)
KEL_FIOFT_V(KelGalleryTool, KelRef<KelTab>, 1)
KEL_FIOFT_V(KelGalleryTool, KelNum<bool>, 2)
KEL_FIOFT_V(KelGalleryTool, KelNum<long>, 3)
KEL_FIOFT_T(KelGalleryTool)
KEL_FIOFT_E(KelGalleryTool, fTabs)
KEL_FIOFT_E(KelGalleryTool, fCurrentTab)
KEL_FIOFT_E(KelGalleryTool, fSelectMode)
KEL_FIOFT_E(KelGalleryTool, fGalleryItemSize)
KEL_FIOFT_ET(KelGalleryTool)
KEL_FIOPT_H(KelGalleryTool, KelLayoutTool, 4)
KEL_FIOPT_E(KelGalleryTool, 0, 0)
KEL_FIOPT_E(KelGalleryTool, 1, 0)
KEL_FIOPT_E(KelGalleryTool, 2, 0)
KEL_FIOPT_E(KelGalleryTool, 3, 0)
KEL_FIOPT_T(KelGalleryTool)

KEL_CTC(KelGalleryTool, 0, KEL_BUILDER)
KEL_CREATE(KelGalleryTool)
KEL_GET_MO(KelGalleryTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelGalleryTool)
