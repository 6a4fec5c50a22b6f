// File New through the New dialog, the gallery editor's Configure command
// and its take-back, and opening a gallery template for editing.
#include "frame/bldframe.hpp"

#include "codegen/gentool.hpp"
#include "project/projdata.hpp"

#include <dialog.hpp>
#include <message.hpp>
#include <probeobj.hpp>
#include <setcursr.hpp>

namespace {

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

// The element is cast to KelProbeObject unchecked, and the dynamic_cast then answers null for an
// entry that is not a KelTabItem. addThisTab relies on that null to skip such entries.
KelTabItem* itemAt(KelGalleryTabArray& items, long index)
{
    return dynamic_cast<KelTabItem*>(static_cast<KelProbeObject*>(items.elementAt(index)));
}

void inform(unsigned text, unsigned title)
{
    KelMessage box;
    box.display(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, messageText(text), messageText(title),
                0);
}

} // namespace

void KelBuilderFramework::newFile()
{
    newDialogTool();
}

// Builds a New dialog page from one gallery tab, keeping only its project and class templates. The
// page is made at the first match, so a tab without templates gives null, as a null tab does, and
// never becomes an empty page. A tab with three other items and one class template gives a page of
// one item.
KelListObject* KelBuilderFramework::addThisTab(KelTab* tab)
{
    if (!tab)
        return nullptr;
    KelListObject* page = nullptr;
    for (long i = 0; i < tab->fItems.length(); ++i) {
        auto* item = itemAt(tab->fItems, i);
        if (!item)
            continue;
        const int type = item->fType;
        if (type != KelTabItem::kelProjectTemplate && type != KelTabItem::kelClassTemplate)
            continue;
        if (!page) {
            page = new KelListObject;
            page->fName = tab->fName;
        }
        page->fItemList.add(item);
    }
    return page;
}

// Rebuilds the dialog's pages from the gallery at each call, so tabs edited since the last File
// New show up. False means that no tab past the first holds a template.
bool KelBuilderFramework::configureNewDilaog()
{
    KelNewDialog& dialog = fNewDialogTool;
    dialog.fTabList.removeAll();
    dialog.fCurrentTab = nullptr;
    // Tab 0 is left out here, as it is in configureGalleryEditor. Because tabs without templates
    // drop out too, page numbers do not match gallery tab numbers: if tab 1 has none, page 0 is
    // tab 2.
    for (long i = 1; i < fGalleryTool.fTabs.length(); ++i) {
        if (KelListObject* page = addThisTab(fGalleryTool.fTabs[i]))
            dialog.fTabList.add(page);
    }
    if (dialog.fTabList.length() == 0)
        return false;
    // newDialogTool uses the current page without a null check before it opens the dialog, so one
    // must be set whenever this returns true.
    dialog.fCurrentTab = dialog.fTabList[0];
    return true;
}

void KelBuilderFramework::newDialogTool()
{
    if (!configureNewDilaog()) {
        inform(10003, 10004);
        return;
    }
    KelDialogArg arg;
    arg.centerView();
    arg.fParentDialog = fMainDialog;
    KelArray<KelTabItem>& items = fNewDialogTool.fCurrentTab->fItemList;
    // Preselects the first item so that an immediate OK has something to open. tabSelected does
    // the same for the other pages as they are shown.
    if (items.length() > 0)
        items.singleSelectAt(0);
    if (fNewDialogTool.createDialogWait(arg) != kelOKCallback)
        return;
    // Read again after the dialog: tabSelected may have moved to another page meanwhile, or set
    // none for a negative index.
    KelRef<KelListObject> page = fNewDialogTool.fCurrentTab;
    if (!page)
        return;
    // The selection belongs to the page, and a negative value means that nothing is selected. OK
    // then ends without opening anything.
    const long selected = page->fItemList.fSelectedAt;
    if (selected < 0 || selected >= page->fItemList.length())
        return;
    fGalleryTool.processSuperSelectItem(KelRef<KelTabItem>(page->fItemList[selected]));
}

// Gives the editor copies of the gallery's tabs, so that a cancelled session leaves the real ones
// alone. The first tab is not offered; the editor's tab i is therefore the gallery's tab i + 1.
bool KelBuilderFramework::configureGalleryEditor()
{
    fGalleryEditor.setUp();
    for (long i = 1; i < fGalleryTool.fTabs.length(); ++i)
        fGalleryEditor.fCopyTabList.add(new KelTab(*fGalleryTool.fTabs[i]));
    fGalleryEditor.field1 = -1;
    if (fGalleryEditor.fCopyTabList.length() > 0) {
        fGalleryEditor.fCopyTabList.singleSelectAt(0);
        // The editor hears its lists through its connection; without one
        // it is told here.
        if (fGalleryEditor.fShownTab != 0) {
            KelNum<long> first(0L);
            fGalleryEditor.tabSelected(first);
        }
    }
    return true;
}

// Runs the editor over its copies and, on OK, replaces the gallery's tabs with them, then brings
// the template files and the map file into line. Any other result only discards what the editor
// holds.
void KelBuilderFramework::invokeGalleryEditor()
{
    if (!configureGalleryEditor()) {
        inform(10005, 10006);
        return;
    }
    KelDialogArg arg;
    arg.centerView();
    arg.fParentDialog = fMainDialog;
    KelGalleryEditor& editor = fGalleryEditor;
    if (editor.createDialogWait(arg) != kelOKCallback) {
        // A reset during the session filled the default tabs and their pictures, which are dropped
        // here besides the clear.
        if (editor.fWasReset) {
            editor.fDefaultTabs.removeAll();
            editor.fPictureMgr.removeAll(true, true);
        }
        editor.clear();
        return;
    }

    KelArray<KelTab>& tabs = fGalleryTool.fTabs;
    long selection = 0;
    {
        // Groups the many changes to the tab list. The block ends the compressor's life before
        // fireProbes announces the finished list below.
        KelProbeCompressor compress(tabs, kelScopeDeep, false);
        const long selectedAt = tabs.fSelectedAt;
        KelString remembered;
        bool remembers = false;
        if (selectedAt >= 0 && selectedAt < tabs.length()) {
            // The selected tab is remembered by name, since the editor may have moved it. If the
            // name is gone, the tab before it is taken: selection 3 falls back to 2, and 0 stays
            // 0.
            remembered = tabs[selectedAt]->fName;
            remembers = true;
            selection = selectedAt > 0 ? selectedAt - 1 : 0;
        }
        // The first tab never went to the editor. This reference keeps it alive through removeAll,
        // so it can go back in front of the edited ones.
        KelRef<KelTab> system(tabs.length() > 0 ? static_cast<KelTab*>(tabs[0]) : nullptr);
        tabs.removeAll();
        if (system)
            tabs.add(system);
        // The items of the tab on show are edited in fCurrentTabItems and not in the tab itself.
        // Without this copy the last edits to that tab would be lost; the range test covers the
        // case of no tab shown.
        if (editor.fShownTab >= 0 && editor.fShownTab < editor.fCopyTabList.length())
            editor.fCopyTabList[editor.fShownTab]->fItems = editor.fCurrentTabItems;
        for (long i = 0; i < editor.fCopyTabList.length(); ++i) {
            KelTab* tab = editor.fCopyTabList[i];
            tabs.add(tab);
            // Copy i lands at i + 1 behind the first tab, so a match at copy 4 selects 5. The loop
            // runs on, so of two tabs with the same name the later one wins.
            if (remembers && tab->fName == remembered)
                selection = i + 1;
        }
        // Removal runs ahead of the imports, so it cannot take away a file that an import has just
        // written.
        for (long i = 0; i < editor.fDeletedItems.length(); ++i)
            fGalleryTool.removeTemplateFiles(
                KelRef<KelTabItem>(itemAt(editor.fDeletedItems, i)));
        for (long i = 0; i < editor.fImportedItems.length(); ++i)
            fGalleryTool.importTemplateToGallery(
                KelRef<KelTabItem>(itemAt(editor.fImportedItems, i)));
        if (editor.fWasReset)
            fGalleryTool.importDefaultTemplateFilesToGallery(editor.fDefaultTabs, &editor.fPictureMgr);
        // Waits until the deleted, imported and default lists have been used above.
        editor.clear();
        fGalleryTool.saveMapFile();
    }
    tabs.fireProbes();
    // The fallback of 0 is out of range when the gallery ended up with no tabs at all.
    if (selection < tabs.length())
        tabs.singleSelectAt(selection);
}

// Opens the template behind a gallery item as the current project. The open project is closed
// first, and a cancel there, a failed load or a template without files ends the command before any
// path changes.
void KelBuilderFramework::inspectGivenGalleryTabItem(KelTabItem* item)
{
    if (!item)
        return;
    const KelSetCursor wait { KelAtom("IDC_WAIT") };
    fCloseTool.activateAction();
    if (fCloseTool.messageResponse() == kelResponseCancel)
        return;
    // The table is loaded only when the item holds none. A successful open releases it to the
    // project, so inspecting the same item again loads it afresh.
    if (!item->fTemplateTable && !fGalleryTool.loadTemplate(KelRef<KelTabItem>(item), true))
        return;
    if (!item->fTemplateTable || item->fTemplateFile.getNumFiles() == 0)
        return;
    // The path is the template directory with the bare name of the item's first file; whatever
    // directory that file entry carries is dropped.
    KelFilePath path = KelGalleryTool::getTemplatePath();
    path.setName(static_cast<const char*>(item->fTemplateFile.getFilePath(0).getName()));

    // What the open changes before the project takes the table, so that a
    // refused table leaves the item holding it and the project as it was.
    const KelFilePath previousPath = KelSaveAsTool::fCurrentFilePath;
    const bool previousTemplate = fTemplateIsLoaded;
    KelSaveAsTool::fCurrentFilePath = path;
    // pathChanged is given a copy, so path itself stays as built for the history text and the
    // element name below.
    KelFilePath shown = path;
    KelProjectData::pathChanged(shown);
    try {
        fProject.openProject(*item->fTemplateTable);
    } catch (KelProjectOpenException* e) {
        KelSaveAsTool::fCurrentFilePath = previousPath;
        KelFilePath back = previousPath;
        KelProjectData::pathChanged(back);
        fTemplateIsLoaded = previousTemplate;
        KelMessage box;
        box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, e->message(),
                    messageText(10971), 0);
        return;
    }
    // The project owns the table now.
    (void)item->fTemplateTable.release();
    KelString text = path.getWholePath();
    setHistoryString(text);
    enableFileTools();
    fProject.elementName(KelAtom(path.getBaseName()));
    fTemplateIsLoaded = true;
    if (KelGenerateTool* generate = KelGenerateTool::fGenTool)
        generate->fEnabled = false;
}
