// A tab of the gallery: a caption and its template items in display order,
// with the scroll state of the list that shows them. The gallery tool keeps
// its tabs in the gallery's map file, one table each.
#pragma once

#include "design/tabarr.hpp"
#include "project/projel.hpp"

#include <hookslot.hpp>
#include <imglist.hpp>
#include <kelnum.hpp>

class KelDragDropData;

class KelTab : public KelProjectElement {
public:
    KelTab();
    // Caption, items (the same items), image list and both showing flags;
    // the item size starts afresh.
    KelTab(const KelTab& other);
    ~KelTab() override;
    KelTab& operator=(const KelTab& other);

    KEL_GET_SDO(KelTab)
    KEL_SET_EQUALTO(KelTab)

    // Reads the caption and appends the items the table lists to those
    // already here.
    using KelProjectElement::setProperties;
    void setProperties(KelTable& table) override;
    // A new table the caller owns; the flag is ignored.
    KelTable& getProperties(bool forBuilder) override;

    // Scroll the item list one row back (down) or on (up).
    void down();
    void up();
    // The list's answers to its visible count and first row changing; both
    // recompute the showing flags, the argument being the list's own.
    void numberShowingChanged(long num);
    void topIndexChanged(long index);

    // The drag operations of the gallery tool that shows the tab; a tab no
    // gallery shows (the editor's copies) refuses each.
    using KelProjectElement::acceptDrop;
    using KelProjectElement::isDragSource;
    using KelProjectElement::mightAcceptDrop;
    bool isDragSource(KelDragDropData* data);
    bool mightAcceptDrop(KelDragDropData* data);
    bool acceptDrop(KelDragDropData* data);

    enum DragQuestion : int { kelIsDragSource = 0, kelMightAcceptDrop = 1, kelAcceptDrop = 2 };
    // The gallery tool answers for the tabs it shows once it is initialised;
    // until then every answer is false. The gallery is found by its tabs,
    // so no tab keeps a reference that could outlive the tool.
    static KelHookSlot<bool (*)(KelTab& tab, DragQuestion question, KelDragDropData* data)> fGalleryDragFunc;

    // --- published fields, in this order: the caption (the element's
    // fName, which the table names again over the same storage, so that
    // the tab's own description lists it), then these.
    KelGalleryTabArray fItems;
    KelImageList fImageList;
    // Nothing to scroll back to, or forward to.
    KelNum<bool> fFirstItemShowing { true };
    KelNum<bool> fLastItemShowing { true };
    KelNum<long> fTabItemSize;

    // Kept with the tab; nothing reads it.
    KelNum<long> fSpare;

private:
    void computeShowing();
};
