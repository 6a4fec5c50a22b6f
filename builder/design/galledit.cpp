// The gallery editor: tabs added, inspected, deleted and reordered,
// templates deleted, reordered, dragged to other tabs and imported from
// template project files, the defaults merged back, and its class glue.
#include "design/galledit.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <fileinfo.hpp>
#include <message.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <view.hpp>

#include <string>

namespace {

// Edits a working copy of the gallery's tabs and templates for a dialog with two lists.
// fCopyTabList holds the tabs, and fCurrentTabItems holds the templates of the tab at fShownTab,
// so edits reach that tab only when keepShownTab writes them back, as tabSelected does before it
// shows another tab. Code that shifts tabs therefore has to keep fShownTab right or clear it, and
// sets fBusy where tabSelected must not react. Commands and drags share the helpers that move
// rows, and deletions and imports are recorded in lists of their own. fFocusVal says which list
// the reorder commands act on.
const KelAtom kConnection("Gallery Edit Connection");
const KelAtom kTabEditor("Tab Editor");
const KelAtom kProject("Project");
const KelAtom kName("Name");
const KelAtom kAuthor("Author");
const KelAtom kMemo("Memo");
const KelAtom kType("Type");
const KelAtom kTabList("Tab List");
const KelAtom kTemplatePictures("KEL Template Class Pictures");
const char kPattern[] = "*.kpj";

// An empty std::string stands for a null character pointer, which std::string must not be built
// from.
std::string plain(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelData dataOf(KelProbeObject* object)
{
    return KelData(static_cast<const KelProbeObject*>(object));
}

// Null both for an index outside the list and for an element that is not a KelTabItem, so one test
// of the result covers both.
KelTabItem* itemAt(KelGalleryTabArray& items, long index)
{
    if (index < 0 || index >= items.length())
        return nullptr;
    return dynamic_cast<KelTabItem*>(static_cast<KelProbeObject*>(items.elementAt(index)));
}

// Compares pointers, so it finds the very item and not one of equal name; -1 when it is absent.
// The item must not be null, since null would match an element that itemAt cannot cast.
long indexOf(KelGalleryTabArray& items, KelTabItem* item)
{
    for (long i = 0; i < items.length(); ++i)
        if (itemAt(items, i) == item)
            return i;
    return -1;
}

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

// Every message of the editor is an information box with OK.
void inform(const KelString& text, unsigned int captionId)
{
    KelMessage box;
    box.display(nullptr, kelInformationIcon, kelOkButtons, static_cast<KelMessageBoxModality>(1), text,
                messageText(captionId), 0);
}

// Empty for a null view and for a nil name, so such a view matches neither list name in
// dragAllowed.
std::string viewName(KelView* view)
{
    if (!view)
        return "";
    const KelAtom name = static_cast<KelAtom>(view->getViewName());
    return name == KEL_NIL_ATOM ? "" : name.str();
}

// The row a drag began at: the drag's own index, else its first item's.
long sourceIndexOf(KelDragDropData& data)
{
    // A negative index comes back as it is when the drag carries no items; acceptDrop then moves
    // nothing.
    if (data.fSourceIndex >= 0 || !data.fItems || data.fItems->getLength() == 0)
        return data.fSourceIndex;
    return data.fItems->getItem(0).fSourcePosition;
}

// On false the value is left untouched, so the caller keeps what it had. An atom is turned into
// its characters first; other types go through KelString's own conversion.
bool textEntry(KelTable& table, const KelAtom& key, KelString& value)
{
    KelData entry;
    if (!table.get(key, entry))
        return false;
    if (entry.getType() == kelAtomType)
        value = KelString(static_cast<KelAtom>(entry).str());
    else
        value = KelString(entry);
    return true;
}

// Uses the shown gallery tool if there is one, otherwise a temporary tool that is gone on return.
// The temporary is not put through init, so it does not become the shown gallery.
KelViewPicture* templatePicture(KelTable& table, const KelAtom& name, int type)
{
    if (KelGalleryTool* gallery = KelGalleryTool::shownGallery())
        return gallery->extractPictureFromProjectTable(table, name, KelNum<int>(type));
    // The same rule without the builder's tool (a test's editor).
    KelGalleryTool rule;
    return rule.extractPictureFromProjectTable(table, name, KelNum<int>(type));
}

} // namespace

KelGalleryEditor::KelGalleryEditor()
{
    connect(kConnection);
}

KelGalleryEditor::KelGalleryEditor(const KelGalleryEditor& other)
    : KelObject(other), fCopyTabList(other.fCopyTabList), field1(other.field1),
      fCurrentTabItems(other.fCurrentTabItems), fFocusVal(other.fFocusVal),
      fDisableReordering(other.fDisableReordering), fShownTab(other.fShownTab), fBusy(other.fBusy)
{
    connect(kConnection);
}

KelGalleryEditor::~KelGalleryEditor()
{
    disconnect(true, true);
}

// Self-assignment returns at once. The deleted, imported and default lists, the picture store and
// the reset mark are not assigned and stay this object's own.
KelGalleryEditor& KelGalleryEditor::operator=(const KelGalleryEditor& other)
{
    if (this == &other)
        return *this;
    // Declared ahead of the first assignment so that its scope spans all of them up to the return.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fCopyTabList = other.fCopyTabList;
    field1 = static_cast<int>(other.field1);
    fCurrentTabItems = other.fCurrentTabItems;
    fFocusVal = static_cast<int>(other.fFocusVal);
    fDisableReordering = static_cast<bool>(other.fDisableReordering);
    fShownTab = other.fShownTab;
    fBusy = other.fBusy;
    return *this;
}

// ==== clearing

void KelGalleryEditor::clear()
{
    // setUp empties the lists but not the picture store, so the pictures of earlier imports are
    // dropped separately.
    setUp();
    fPictureMgr.removeClass(KelAtom(kImportedPictures), true);
}

// The recorded deletions and imports and the reset mark belong to one editing session, so they are
// emptied together with the working copy they describe.
void KelGalleryEditor::setUp()
{
    fDeletedItems.removeAll();
    fImportedItems.removeAll();
    fCopyTabList.removeAll();
    fCurrentTabItems.removeAll();
    fWasReset = false;
}

// Negative means no selection. The callers also check the index against tabCount before they use
// it.
long KelGalleryEditor::selectedTab()
{
    return fCopyTabList.fSelectedAt;
}

// Does nothing while fShownTab is -1 or past the end. Otherwise the tab's whole list is replaced,
// so fCurrentTabItems must still hold that tab's templates at the time of the call.
void KelGalleryEditor::keepShownTab()
{
    if (fShownTab < 0 || fShownTab >= tabCount())
        return;
    if (KelTab* shown = fCopyTabList[fShownTab])
        shown->fItems = fCurrentTabItems;
}

// ==== tabs

void KelGalleryEditor::addTab()
{
    // The reference keeps the new tab alive during the dialog and lets it go when the dialog ends
    // without OK.
    KelRef<KelTab> tab(new KelTab);
    KelDialogArg arg(kTabEditor);
    arg.centerView();
    if (tab->createDialogWait(arg) != kelOKCallback)
        return;
    const long selected = selectedTab();
    // A new tab goes right behind the selected one, behind the first without a selection, and to 0
    // in an empty list. With four tabs and 1 selected it lands at 2; the selected tab lies in
    // front of it and keeps its index, so fShownTab needs no correction.
    long position = selected >= 0 && selected < tabCount() ? selected + 1 : 1;
    if (tabCount() == 0)
        position = 0;
    position = std::min(position, tabCount());
    fCopyTabList.insertDataAt(position, dataOf(tab));
    fCopyTabList.singleSelectAt(position);
}

void KelGalleryEditor::inspectTab()
{
    const long selected = selectedTab();
    KelTab* tab = selected >= 0 && selected < tabCount() ? fCopyTabList[selected] : nullptr;
    if (!tab)
        return;
    // Holds the tab while the dialog is open, whatever happens to its place in the list meanwhile.
    KelRef<KelTab> held(tab);
    KelDialogArg arg(kTabEditor);
    arg.centerView();
    // The same tab is written back to its own slot so that the list takes notice of the changed
    // properties.
    if (tab->createDialogWait(arg) == kelOKCallback)
        fCopyTabList.setDataAt(selected, dataOf(tab));
}

void KelGalleryEditor::deleteTab()
{
    const long selected = selectedTab();
    if (selected < 0 || selected >= tabCount())
        return;
    // Asks fCurrentTabItems and not the tab's own fItems, because edits to the shown tab are in
    // the former until keepShownTab runs.
    if (fCurrentTabItems.length() > 0) {
        inform(messageText(10044), 10043);
        return;
    }
    // Worked out before the removal: the following tab moves into the freed index, and the last
    // tab hands the selection to the one before it. Of three tabs, deleting 1 selects 1 and
    // deleting 2 also selects 1; deleting a single tab gives -1.
    const long next = selected < tabCount() - 1 ? selected : selected - 1;
    // Cleared before the removal: otherwise keepShownTab would, at the next selection, write the
    // deleted tab's list into the tab that moved into its index.
    fShownTab = -1;
    fCopyTabList.removeAt(selected);
    fCopyTabList.singleSelectAt(next);
}

// Applies the same rule as deleteTab but removes nothing itself. The selected tab decides, not the
// arguments, and without a valid selection the answer is true.
bool KelGalleryEditor::tabDeleteVarify(KelBaseArray*, long)
{
    const long selected = selectedTab();
    if (selected < 0 || selected >= tabCount())
        return true;
    if (fCurrentTabItems.length() > 0) {
        inform(messageText(10044), 10043);
        return false;
    }
    fShownTab = -1;
    return true;
}

void KelGalleryEditor::tabSelected(KelNum<long>& index)
{
    // moveTab and reset set fShownTab themselves. Reacting to the selections they cause would
    // write the shown templates into whichever tab has the old index by then.
    if (fBusy)
        return;
    const long i = index;
    if (i < 0) {
        // The shown tab keeps its list: a later selection would otherwise
        // write the emptied list into it.
        keepShownTab();
        fShownTab = -1;
        fCurrentTabItems.removeAll();
    } else if (i < tabCount()) {
        // The outgoing tab is saved before fCurrentTabItems is overwritten; in the other order its
        // edits would be lost and it would receive the new tab's templates.
        keepShownTab();
        if (KelTab* tab = fCopyTabList[i])
            fCurrentTabItems = tab->fItems;
        fShownTab = static_cast<int>(i);
    }
    // An index past the end changes nothing but this.
    fFocusVal = 1;
}

// ==== templates

void KelGalleryEditor::templateSelcted(KelNum<long>&)
{
    // The index array is dropped and just the count is used: one selected template allows
    // reordering, while none or two forbid it.
    long count = 0;
    sortSelectedTabItemList(count);
    fDisableReordering = count != 1;
    fFocusVal = 0;
}

// Counts in a first pass and fills in a second, so the array has exactly count entries and needs
// no sorting. Rows 1 and 3 selected give count 2 and the indexes 1, 3.
std::unique_ptr<long[]> KelGalleryEditor::sortSelectedTabItemList(long& count)
{
    count = 0;
    const long length = fCurrentTabItems.length();
    for (long i = 0; i < length; ++i)
        count += fCurrentTabItems.isSelected(i);
    if (count == 0)
        return nullptr;
    auto selected = std::make_unique<long[]>(static_cast<std::size_t>(count));
    long at = 0;
    for (long i = 0; i < length; ++i)
        if (fCurrentTabItems.isSelected(i))
            selected[static_cast<std::size_t>(at++)] = i;
    return selected;
}

void KelGalleryEditor::templateDeleted(KelTabItem* item)
{
    if (!item)
        return;
    // addTemplate hands the same item to fImportedItems and to the shown list, so a pointer search
    // tells an import of this session from a template of the gallery.
    const long imported = indexOf(fImportedItems, item);
    if (imported >= 0) {
        fImportedItems.removeAt(imported);
        return;
    }
    fDeletedItems.addData(dataOf(item));
}

void KelGalleryEditor::deleteTemplate()
{
    long count = 0;
    std::unique_ptr<long[]> selected = sortSelectedTabItemList(count);
    long next = 0;
    // Works from the highest index down, so a removal does not shift the rows still to come. With
    // rows 1 and 3 of five selected, 3 goes first and 1 still names the same template.
    for (long k = count - 1; k >= 0; --k) {
        const long index = selected[static_cast<std::size_t>(k)];
        // Overwritten on each pass, so the lowest deleted row decides: the row that moves into its
        // place is selected, or the one before it if it was the last. Deleting rows 3 and 4 of
        // five ends with 2.
        next = index < fCurrentTabItems.length() - 1 ? index : index - 1;
        // Keeps the item alive while it is recorded and taken out of the list.
        KelRef<KelTabItem> item(itemAt(fCurrentTabItems, index));
        templateDeleted(item);
        fCurrentTabItems.removeAt(index);
    }
    fCurrentTabItems.singleSelectAt(next);
}

// Records what is about to be deleted and always agrees; the rows themselves are not removed here.
// All selected templates are recorded in one call, whatever index is passed.
bool KelGalleryEditor::templateDeleteVarify(KelBaseArray*, long)
{
    long count = 0;
    std::unique_ptr<long[]> selected = sortSelectedTabItemList(count);
    for (long k = count - 1; k >= 0; --k)
        templateDeleted(itemAt(fCurrentTabItems, selected[static_cast<std::size_t>(k)]));
    return true;
}

// ==== reordering

void KelGalleryEditor::moveTab(long from, long to)
{
    // The insertion comes after the removal, so the target is the index in the finished list:
    // moving 1 to 3 in A B C D gives A C D B. The source must be a valid index, and the callers
    // set fBusy, because the list changes while fShownTab still has its old value.
    KelRef<KelTab> tab(fCopyTabList[from]);
    fCopyTabList.removeAt(from);
    fCopyTabList.insertDataAt(to, dataOf(tab));
    fCopyTabList.singleSelectAt(to);
    fShownTab = static_cast<int>(to);
}

// The reference keeps the template alive between removal and insertion. The new order exists only
// in fCurrentTabItems until keepShownTab runs.
void KelGalleryEditor::moveTemplate(long from, long to)
{
    KelRef<KelTabItem> item(itemAt(fCurrentTabItems, from));
    fCurrentTabItems.removeAt(from);
    fCurrentTabItems.insertDataAt(to, dataOf(item));
    fCurrentTabItems.singleSelectAt(to);
}

void KelGalleryEditor::reorderUp()
{
    fBusy = true;
    // At the starting value -1 neither list is touched.
    const int focus = fFocusVal;
    if (focus == 1) {
        const long i = selectedTab();
        if (i > 0 && i < tabCount())
            moveTab(i, i - 1);
    } else if (focus == 0) {
        long count = 0;
        std::unique_ptr<long[]> selected = sortSelectedTabItemList(count);
        // Anything but exactly one selected template gives -1, which fails the range test below.
        // The array is null for a count of 0 and is not read then.
        const long i = count == 1 ? selected[0] : -1;
        if (i > 0 && i < fCurrentTabItems.length())
            moveTemplate(i, i - 1);
    }
    fBusy = false;
}

void KelGalleryEditor::reorderDown()
{
    fBusy = true;
    const int focus = fFocusVal;
    if (focus == 1) {
        const long i = selectedTab();
        // The last tab cannot go further: with three tabs, 2 fails the test while 1 moves to 2.
        if (i >= 0 && i < tabCount() - 1)
            moveTab(i, i + 1);
    } else if (focus == 0) {
        long count = 0;
        std::unique_ptr<long[]> selected = sortSelectedTabItemList(count);
        const long i = count == 1 ? selected[0] : -1;
        if (i >= 0 && i < fCurrentTabItems.length() - 1)
            moveTemplate(i, i + 1);
    }
    fBusy = false;
}

// ==== choosing and reading template files

bool KelGalleryEditor::initFiles(KelFileInfo& files)
{
    files.removeAllFilters();
    files.addFilter(KelString("Templates"), KelString(kPattern), KelString(""));
    // The name starts out as the pattern itself, which validateFiles looks for to recognise that
    // no usable file was chosen.
    files.setFilename(KelString(kPattern));
    files.allowMultipleSelect = true;
    return true;
}

bool KelGalleryEditor::validateFiles(KelFileInfo& files, KelDialog& dialog)
{
    // Files matter only after OK; any other end of the chooser is accepted unseen.
    if (dialog.getCallbackReason() != kelOKCallback)
        return true;
    std::vector<std::string> invalid;
    // Runs backwards because removing a name shifts those behind it. The rejected paths are thus
    // collected last file first.
    for (long i = files.getNumFiles() - 1; i >= 0; --i) {
        const KelFilePath path = files.getFilePath(i);
        if (KelTable::detectFormat(path) != kelUnknownTableFormat)
            continue;
        invalid.push_back(plain(path));
        files.fileNameList.removeAt(i);
    }
    if (invalid.empty())
        return true;
    // The chooser answers its own pattern when nothing usable was chosen,
    // or more than its buffer holds.
    if (plain(KelFilePath(invalid.front().c_str()).getName()) == kPattern) {
        inform(messageText(10045), 10046);
        return false;
    }
    std::string list;
    for (const std::string& path : invalid)
        list += path + "\n";
    // The rejected files are named one per line, and the answer is true so that the usable files
    // still in the list are kept.
    KelString text;
    text.formatKpjMessage(10047, list.c_str());
    inform(text, 10048);
    return true;
}

void KelGalleryEditor::addTemplate(KelFileInfo& files)
{
    // The files are taken from last to first, so the templates are appended in the reverse of
    // their order in the chooser.
    for (long i = files.getNumFiles() - 1; i >= 0; --i) {
        const KelFilePath source = files.getFilePath(i);
        KelRef<KelTabItem> item(new KelTabItem);
        auto table = std::make_unique<KelTable>(4);
        try {
            table->read(source);
        } catch (...) {
            // A file that no longer reads as a table is left out.
            continue;
        }
        item->fPicture = 0UL;
        // Works on a copy, since the full source path is still needed for the base name. The
        // stored path is relative to the gallery's template directory.
        KelFilePath relative(source);
        relative.makePathRelativeTo(KelGalleryTool::getTemplatePath());
        item->fTemplateFile.setFilePath(relative, 0);
        item->fEditorPicture = true;
        item->fClassName = KelAtom(kImportedPictures);
        const KelAtom viewName(static_cast<const char*>(source.getBaseName()));
        item->fViewName = viewName;
        // A file without a project entry gets an empty one, so the lookups below find nothing and
        // the item keeps its own texts.
        KelTable& project = *table->getOrCreate(kProject);
        KelString text;
        if (textEntry(project, kName, text))
            item->fName = text;
        if (textEntry(project, kAuthor, text))
            item->fAuthor = text;
        if (textEntry(project, kMemo, text))
            item->fMemo = text;
        KelData type;
        if (project.get(kType, type)) {
            item->fType = static_cast<int>(static_cast<long>(type));
        } else {
            // Without a type the item counts as a project template, and a type is entered in its
            // table too.
            item->fType = KelTabItem::kelProjectTemplate;
            project.set(kType, KelData(1));
        }
        // Has to precede the move of the table into the item, after which the local pointer is
        // null.
        fPictureMgr.addView(KelAtom(kImportedPictures),
                            templatePicture(*table, viewName, static_cast<int>(item->fType)));
        item->fTemplateTable = std::move(table);
        fImportedItems.addData(dataOf(item));
        fCurrentTabItems.addData(dataOf(item));
    }
}

// ==== the defaults

KelRef<KelTab> KelGalleryEditor::findAndRemoveTabInCopyArray(KelString caption)
{
    // Names are compared character by character, case included.
    for (long i = 0; i < tabCount(); ++i) {
        KelTab* tab = fCopyTabList[i];
        if (tab && plain(tab->fName) == plain(caption)) {
            // The reference is taken before the removal so that the tab outlives its place in the
            // list.
            KelRef<KelTab> found(tab);
            fCopyTabList.removeAt(i);
            return found;
        }
    }
    return KelRef<KelTab>();
}

void KelGalleryEditor::findAndRemoveTabItemInTab(KelString caption, KelTab* tab)
{
    // Stops after the first template of that name; a null tab ends the loop before it starts.
    for (long i = 0; tab && i < tab->fItems.length(); ++i) {
        KelTabItem* item = itemAt(tab->fItems, i);
        if (item && plain(item->fName) == plain(caption)) {
            tab->fItems.removeAt(i);
            return;
        }
    }
}

void KelGalleryEditor::reset()
{
    // Both ways out of the method clear the flag again; left set, tabSelected would ignore every
    // later selection.
    fBusy = true;
    const bool java = plain(KelGalleryTool::fCurrentMapFile) == "JavaTemplate.map";
    KelFilePath defaults = KelGalleryTool::getTemplateDefaultsPath();
    defaults.setName(KelGalleryTool::fCurrentMapFile);
    // Emptied before the file is looked for, so a missing file leaves no default tabs of an
    // earlier reset.
    fDefaultTabs.removeAll();
    if (!defaults.fileExists()) {
        KelString text;
        const char* kind = java ? "JAVA" : "MFC";
        text.formatKpjMessage(10050, kind, kind);
        inform(text, 10049);
        fBusy = false;
        return;
    }
    KelTable map(4);
    try {
        map.read(defaults);
    } catch (...) {
        // Unreadable defaults merge nothing: an empty tab list.
    }
    KelData list;
    if (map.get(kTabList, list) && list.getType() == kelSeqType) {
        auto* tables = static_cast<KelTypedSeq*>(list);
        for (long i = 0; tables && i < tables->getLength(); ++i) {
            KelData entry = tables->get(i);
            if (entry.getType() != kelTableType)
                continue;
            KelRef<KelTab> tab(new KelTab);
            tab->setProperties(*static_cast<KelTable*>(entry));
            fDefaultTabs.add(tab);
        }
    }
    KelFilePath pictures = KelGalleryTool::getTemplateDefaultsPath();
    pictures.setName(KelProjectData::getProjectGalleryType() != 0 ? "JAVATemplate.kelpicfile"
                                                                   : "MFCTemplate.kelpicfile");
    auto* shipped = new KelViewPictureList(kTemplatePictures);
    // The list passes to fPictureMgr when its file could be read and is deleted here when not.
    if (shipped->readClassInFromDisk(pictures, kTemplatePictures, 0))
        fPictureMgr.addClass(kTemplatePictures, shipped);
    else
        delete shipped;
    // The shown tab's own edits take part in the merge.
    keepShownTab();
    for (long j = 0; j < fDefaultTabs.length(); ++j) {
        KelTab* shippedTab = fDefaultTabs[j];
        if (!shippedTab)
            continue;
        // The developer's tab is taken out here and put back at the default's place, so the
        // default order wins and other tabs move behind. A working copy M, S2 with defaults S1,
        // S2: S1 goes in at 0, S2 is taken out and goes in at 1, which gives S1, S2, M.
        KelRef<KelTab> merged = findAndRemoveTabInCopyArray(shippedTab->fName);
        for (long k = 0; k < shippedTab->fItems.length(); ++k) {
            KelTabItem* item = itemAt(shippedTab->fItems, k);
            if (!item)
                continue;
            // Every default picture is in the editor's store.
            item->fEditorPicture = true;
            // A default tab without a counterpart is inserted whole further down, so its items
            // need no more than the picture mark.
            if (!merged)
                continue;
            // A default template replaces the one of the same name and takes the default's
            // position. A tab X, B with defaults A, B first becomes A, X, B and then A, B, X.
            findAndRemoveTabItemInTab(item->fName, merged);
            merged->fItems.insertDataAt(std::min(k, merged->fItems.length()), dataOf(item));
        }
        if (!merged)
            merged = shippedTab;
        fCopyTabList.insertDataAt(std::min(j, tabCount()), dataOf(merged));
    }
    fWasReset = true;
    // While fBusy is set tabSelected ignores the selection made below, so the shown tab and its
    // templates are set by hand.
    fShownTab = 0;
    if (tabCount() > 0) {
        if (KelTab* first = fCopyTabList[0])
            fCurrentTabItems = first->fItems;
    } else {
        fCurrentTabItems.removeAll();
        fShownTab = -1;
    }
    fCopyTabList.singleSelectAt(0);
    fBusy = false;
}

// ==== drag and drop

bool KelGalleryEditor::dragAllowed(KelDragDropData* dragData)
{
    if (!dragData)
        return false;
    const std::string source = viewName(dragData->fSourceView);
    const std::string destination = viewName(dragData->fDestinationView);
    const long index = dragData->fDestinationIndex;
    // Within one list a drag is a reordering. Several selected templates cannot be reordered, yet
    // they may still be dropped on another tab.
    if (dragData->fSourceView && dragData->fSourceView == dragData->fDestinationView) {
        if (source == kTemplateListName)
            return !static_cast<bool>(fDisableReordering) && index >= 0 && index < fCurrentTabItems.length();
        return source == kTabListName && index >= 0 && index < tabCount();
    }
    // Templates dropped on the tab they come from would leave it with the
    // rows that the template list then removes.
    return source == kTemplateListName && destination == kTabListName && index >= 0 && index < tabCount()
        && index != fShownTab;
}

bool KelGalleryEditor::isDragSource(KelDragDropData* dragData)
{
    // The move flag is set before permission is checked; acceptDrop clears it again where the
    // editor has moved the row itself.
    if (dragData)
        KelCommandStack::dragFlag(*dragData, kelDragMoveFlag, true);
    return dragAllowed(dragData);
}

bool KelGalleryEditor::mightAcceptDrop(KelDragDropData* dragData)
{
    return isDragSource(dragData);
}

bool KelGalleryEditor::acceptDrop(KelDragDropData* dragData)
{
    // Past this point dragData is not null and the destination lies inside the target list, which
    // the code below relies on.
    if (!dragAllowed(dragData))
        return false;
    const long destination = dragData->fDestinationIndex;
    if (dragData->fSourceView == dragData->fDestinationView) {
        const long source = sourceIndexOf(*dragData);
        if (destination == source)
            return false;
        const std::string name = viewName(dragData->fSourceView);
        const long length = name == kTemplateListName ? fCurrentTabItems.length() : tabCount();
        if (source >= 0 && source < length) {
            if (name == kTemplateListName) {
                moveTemplate(source, destination);
            } else {
                // Moving a template leaves fShownTab alone, so only the move of a tab needs the
                // flag.
                fBusy = true;
                moveTab(source, destination);
                fBusy = false;
            }
        }
        // After an upward move the drag reports the row one further down, as if an insertion had
        // pushed it: from 3 to 1 it reports 4. The first item gets the same value as the drag,
        // since sourceIndexOf may read either.
        if (destination < source) {
            dragData->fSourceIndex = source + 1;
            dragData->fSourceItem = source + 1;
            if (dragData->fItems && dragData->fItems->getLength() > 0)
                dragData->fItems->getItem(0).fSourcePosition = source + 1;
        }
        // The editor moved the row itself: the list removes nothing.
        KelCommandStack::dragFlag(*dragData, kelDragMoveFlag, false);
        return true;
    }
    // The templates are appended to the target tab's own list. They stay in fCurrentTabItems here,
    // and the move flag stays set, because the template list removes its rows itself.
    KelTab* tab = fCopyTabList[destination];
    long count = 0;
    std::unique_ptr<long[]> selected = sortSelectedTabItemList(count);
    for (long k = 0; tab && k < count; ++k)
        if (KelTabItem* item = itemAt(fCurrentTabItems, selected[static_cast<std::size_t>(k)]))
            tab->fItems.addData(dataOf(item));
    return true;
}

// ==== class glue

KEL_FNOFT_H(KelGalleryEditor)
KEL_FNOFT_V(KelGalleryEditor, void, (), 0)
KEL_FNOFT_V(KelGalleryEditor, void, (), 1)
KEL_FNOFT_V(KelGalleryEditor, void, (), 2)
KEL_FNOFT_V(KelGalleryEditor, void, (), 3)
KEL_FNOFT_V(KelGalleryEditor, void, (), 4)
KEL_FNOFT_V(KelGalleryEditor, void, (), 5)
KEL_FNOFT_V(KelGalleryEditor, void, (), 6)
KEL_FNOFT_V(KelGalleryEditor, void, (KelNum<long>&), 7)
KEL_FNOFT_V(KelGalleryEditor, void, (KelNum<long>&), 8)
KEL_FNOFT_V(KelGalleryEditor, void, (KelFileInfo&), 9)
KEL_FNOFT_V(KelGalleryEditor, bool, (KelFileInfo&, KelDialog&), 10)
KEL_FNOFT_V(KelGalleryEditor, bool, (KelFileInfo&), 11)
KEL_FNOFT_V(KelGalleryEditor, bool, (KelDragDropData*), 12)
KEL_FNOFT_V(KelGalleryEditor, bool, (KelDragDropData*), 13)
KEL_FNOFT_V(KelGalleryEditor, bool, (KelDragDropData*), 14)
KEL_FNOFT_V(KelGalleryEditor, bool, (KelBaseArray*, long), 15)
KEL_FNOFT_V(KelGalleryEditor, bool, (KelBaseArray*, long), 16)
KEL_FNOFT_T(KelGalleryEditor)
KEL_FNOFT_E(KelGalleryEditor, addTab, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, deleteTab, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, inspectTab, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, deleteTemplate, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, reset, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, reorderUp, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, reorderDown, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, tabSelected, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, templateSelcted, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, addTemplate, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, validateFiles, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, initFiles, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, acceptDrop, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, mightAcceptDrop, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, isDragSource, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, templateDeleteVarify, kelAdapter)
KEL_FNOFT_E(KelGalleryEditor, tabDeleteVarify, kelAdapter)
KEL_FNOFT_ET(KelGalleryEditor)
KEL_FNOPT_H(KelGalleryEditor, KelObject, 17)
KEL_FNOPT_E(KelGalleryEditor, 0)
KEL_FNOPT_E(KelGalleryEditor, 1)
KEL_FNOPT_E(KelGalleryEditor, 2)
KEL_FNOPT_E(KelGalleryEditor, 3)
KEL_FNOPT_E(KelGalleryEditor, 4)
KEL_FNOPT_E(KelGalleryEditor, 5)
KEL_FNOPT_E(KelGalleryEditor, 6)
KEL_FNOPT_E(KelGalleryEditor, 7)
KEL_FNOPT_E(KelGalleryEditor, 8)
KEL_FNOPT_E(KelGalleryEditor, 9)
KEL_FNOPT_E(KelGalleryEditor, 10)
KEL_FNOPT_E(KelGalleryEditor, 11)
KEL_FNOPT_E(KelGalleryEditor, 12)
KEL_FNOPT_E(KelGalleryEditor, 13)
KEL_FNOPT_E(KelGalleryEditor, 14)
KEL_FNOPT_E(KelGalleryEditor, 15)
KEL_FNOPT_E(KelGalleryEditor, 16)
KEL_FNOPT_T(KelGalleryEditor)
KEL_FIOFT_H(KelGalleryEditor)
KEL_FIOFT_V(KelGalleryEditor, KelArray<KelTab>, 0)
KEL_FIOFT_V(KelGalleryEditor, KelNum<int>, 1)
KEL_FIOFT_V(KelGalleryEditor, KelGalleryTabArray, 2)
KEL_FIOFT_V(KelGalleryEditor, KelNum<int>, 3)
KEL_FIOFT_V(KelGalleryEditor, KelNum<bool>, 4)
KEL_FIOFT_T(KelGalleryEditor)
KEL_FIOFT_E(KelGalleryEditor, fCopyTabList)
KEL_FIOFT_E(KelGalleryEditor, field1)
KEL_FIOFT_E(KelGalleryEditor, fCurrentTabItems)
KEL_FIOFT_E(KelGalleryEditor, fFocusVal)
KEL_FIOFT_E(KelGalleryEditor, fDisableReordering)
KEL_FIOFT_ET(KelGalleryEditor)
KEL_FIOPT_H(KelGalleryEditor, KelObject, 5)
KEL_FIOPT_E(KelGalleryEditor, 0, 0)
KEL_FIOPT_E(KelGalleryEditor, 1, 0)
KEL_FIOPT_E(KelGalleryEditor, 2, 0)
KEL_FIOPT_E(KelGalleryEditor, 3, 0)
KEL_FIOPT_E(KelGalleryEditor, 4, 0)
KEL_FIOPT_T(KelGalleryEditor)

KEL_CTC(KelGalleryEditor, 0, KEL_BUILDER)
KEL_CREATE(KelGalleryEditor)
KEL_GET_MO(KelGalleryEditor)
KEL_BUILDER_FORCE_INSTANTIATE(KelGalleryEditor)
