// The gallery editor: the object behind the dialog in which the developer
// rearranges the gallery. It works on a working copy of the gallery's
// template tabs, which the gallery tool fills before the dialog opens and
// reads back once it closes with OK, and it collects the templates deleted
// and imported meanwhile for the gallery tool to act on.
#pragma once

#include "design/gallery.hpp"
#include "design/galltab.hpp"
#include "design/tabarr.hpp"
#include "design/viewpict.hpp"

#include <kelnum.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <memory>

class KelBaseArray;
class KelDialog;
class KelDragDropData;
class KelFileInfo;

class KelGalleryEditor : public KelObject {
public:
    KelGalleryEditor();
    // The five fields, the shown tab and the busy flag; the collected lists
    // and the picture store start empty.
    KelGalleryEditor(const KelGalleryEditor& other);
    ~KelGalleryEditor() override;
    KelGalleryEditor& operator=(const KelGalleryEditor& other);

    KEL_GET_SDO(KelGalleryEditor)
    KEL_SET_EQUALTO(KelGalleryEditor)

    // --- the function table, in its order
    void addTab();
    // Refused with message 10044 while the shown tab holds templates.
    void deleteTab();
    void inspectTab();
    void deleteTemplate();
    // Merges the default tabs and templates shipped with the builder into
    // the working copy.
    void reset();
    void reorderUp();
    void reorderDown();
    void tabSelected(KelNum<long>& index);
    void templateSelcted(KelNum<long>& index);
    // Reads the chosen template project files into the shown tab.
    void addTemplate(KelFileInfo& files);
    // Drops the chosen files that are no tables; false (the chooser opens
    // again) when the chooser answered its own pattern.
    bool validateFiles(KelFileInfo& files, KelDialog& dialog);
    bool initFiles(KelFileInfo& files);
    bool acceptDrop(KelDragDropData* dragData);
    bool mightAcceptDrop(KelDragDropData* dragData);
    bool isDragSource(KelDragDropData* dragData);
    bool templateDeleteVarify(KelBaseArray* array, long index);
    bool tabDeleteVarify(KelBaseArray* array, long index);

    // Empties the editor before the gallery tool fills it.
    void clear();
    void setUp();
    // The selected template indexes, ascending; none (and count 0) without
    // a selection.
    std::unique_ptr<long[]> sortSelectedTabItemList(long& count);
    // Takes the first tab of that caption out of the working copy; an empty
    // reference when there is none.
    KelRef<KelTab> findAndRemoveTabInCopyArray(KelString caption);
    void findAndRemoveTabItemInTab(KelString caption, KelTab* tab);

    // The names the editor's two lists are told apart by in a drag.
    static constexpr const char* kTabListName = "ListBox";
    static constexpr const char* kTemplateListName = "OwnerDrawListBox";
    // The picture class of imported templates in the editor's own store.
    static constexpr const char* kImportedPictures = "Imported Class List";

    // --- published fields, in this order
    KelArray<KelTab> fCopyTabList;
    KelNum<int> field1;
    KelGalleryTabArray fCurrentTabItems;
    // 1 after a tab was selected, 0 after the template selection changed:
    // the list that reordering acts on.
    KelNum<int> fFocusVal { -1 };
    // Unless exactly one template is selected.
    KelNum<bool> fDisableReordering { false };

    // The index in fCopyTabList of the tab whose templates
    // fCurrentTabItems holds.
    int fShownTab { -1 };
    KelGalleryTabArray fDeletedItems;
    KelGalleryTabArray fImportedItems;
    KelArray<KelTab> fDefaultTabs;
    // The pictures of imported and default templates.
    KelClassViewPictureMgr fPictureMgr;
    bool fWasReset { false };
    // Set while the editor itself changes a list: selection callbacks are
    // ignored then.
    bool fBusy { false };

private:
    long selectedTab();
    long tabCount() { return fCopyTabList.length(); }
    // The shown tab's templates back into that tab.
    void keepShownTab();
    // A template deleted in the list: one imported in this session only
    // leaves the import list (its file is the developer's, outside the
    // gallery); any other is to be removed from the gallery.
    void templateDeleted(KelTabItem* item);
    void moveTab(long from, long to);
    void moveTemplate(long from, long to);
    bool dragAllowed(KelDragDropData* dragData);
};
