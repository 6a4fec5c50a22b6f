// The gallery's tabs: their stored form, their scrolling and their class
// glue.
#include "design/galltab.hpp"

#include "design/tabItem.hpp"
#include "glue/builderregister.hpp"

#include <ddrop.hpp>
#include <seq.hpp>

namespace {

const KelAtom kCaption("Caption");
const KelAtom kName("Name");
const KelAtom kItemList("Tab Item List");
const KelAtom kListViewConnection("List View Conection");

// Assigns only a new value, so that the flag's probes (the tab's buttons)
// hear of real changes only.
void setIfChanged(KelNum<bool>& flag, bool value)
{
    if (static_cast<bool>(flag) != value)
        flag = value;
}

} // namespace

KelTab::KelTab()
{
    connect(kListViewConnection);
}

KelTab::KelTab(const KelTab& other)
    : KelProjectElement(other), fItems(other.fItems), fImageList(other.fImageList),
      fFirstItemShowing(other.fFirstItemShowing), fLastItemShowing(other.fLastItemShowing)
{
    connect(kListViewConnection);
}

KelTab::~KelTab()
{
    disconnect(true, true);
}

KelTab& KelTab::operator=(const KelTab& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelProjectElement::operator=(other);
    fItems = other.fItems;
    fImageList = other.fImageList;
    fFirstItemShowing = static_cast<bool>(other.fFirstItemShowing);
    fLastItemShowing = static_cast<bool>(other.fLastItemShowing);
    return *this;
}

// ==== stored form

void KelTab::setProperties(KelTable& table)
{
    KelData caption;
    // A missing caption reads as none, not as the text of a number.
    fName = table.get(table.entryExists(kCaption) ? kCaption : kName, caption) ? KelString(caption) : KelString();
    KelData listed;
    if (!table.get(kItemList, listed) || listed.getType() != kelSeqType)
        return;
    auto* items = static_cast<KelTypedSeq*>(listed);
    for (long i = 0; items && i < items->getLength(); ++i) {
        KelData entry = items->get(i);
        if (entry.getType() != kelTableType)
            continue;
        KelRef<KelTabItem> item(new KelTabItem);
        item->setProperties(*static_cast<KelTable*>(entry));
        fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
    }
}

KelTable& KelTab::getProperties(bool)
{
    auto* table = new KelTable(4);
    table->set(kCaption, KelData(fName));
    auto* items = new KelTypedSeq(kelTableType, fItems.length(), true);
    for (long i = 0; i < fItems.length(); ++i)
        if (auto* item = dynamic_cast<KelTabItem*>(elementAt(fItems, i)))
            items->pushValue(KelData(&item->getProperties(false)));
    table->set(kItemList, KelData(items));
    return *table;
}

// ==== scrolling

void KelTab::down()
{
    const long top = fItems.fTopIndex;
    if (top > 0)
        fItems.fSetTopIndex = top - 1;
    if (top < 1) {
        fFirstItemShowing = true;
        if (top < 0)
            fItems.fSetTopIndex = 0L;
    }
    if (fItems.fNumVisible < fItems.length() - fItems.fSetTopIndex + 1)
        fLastItemShowing = false;
}

void KelTab::up()
{
    // The list scrolls as soon as it is asked to, and may move its first
    // row meanwhile: the rows are read as they are at each step.
    const long n = fItems.length();
    bool lastShowing = fItems.fLastFullyVisible;
    if (fItems.fNumVisible < n - fItems.fTopIndex) {
        fItems.fSetTopIndex = fItems.fTopIndex + 1;
    } else if (fItems.fNumVisible == n - fItems.fTopIndex && !fItems.fLastFullyVisible) {
        // The last row is only partly in view: one more row shows it whole.
        fItems.fSetTopIndex = fItems.fTopIndex + 1;
        lastShowing = true;
    }
    fFirstItemShowing = fItems.fTopIndex <= 0;
    fLastItemShowing = fItems.fNumVisible >= n - fItems.fSetTopIndex && lastShowing;
}

void KelTab::numberShowingChanged(long)
{
    computeShowing();
}

void KelTab::topIndexChanged(long)
{
    computeShowing();
}

void KelTab::computeShowing()
{
    const long n = fItems.length();
    const long top = fItems.fTopIndex;
    const long visible = fItems.fNumVisible;
    const bool whole = fItems.fLastFullyVisible;
    const bool more = top + visible < n || (top + visible == n && !whole && visible != 0);
    setIfChanged(fLastItemShowing, !more);
    setIfChanged(fFirstItemShowing, top <= 0);
}

// ==== dragging

constinit KelHookSlot<bool (*)(KelTab&, KelTab::DragQuestion, KelDragDropData*)> KelTab::fGalleryDragFunc {
    [](KelTab&, KelTab::DragQuestion, KelDragDropData*) { return false; }
};

bool KelTab::isDragSource(KelDragDropData* data)
{
    return fGalleryDragFunc(*this, kelIsDragSource, data);
}

bool KelTab::mightAcceptDrop(KelDragDropData* data)
{
    return fGalleryDragFunc(*this, kelMightAcceptDrop, data);
}

bool KelTab::acceptDrop(KelDragDropData* data)
{
    return fGalleryDragFunc(*this, kelAcceptDrop, data);
}

// ==== class glue

KEL_FNOFT_H(KelTab)
KEL_FNOFT_V(KelTab, void, (), 0)
KEL_FNOFT_V(KelTab, void, (), 1)
KEL_FNOFT_V(KelTab, bool, (KelDragDropData*), 2)
KEL_FNOFT_V(KelTab, bool, (KelDragDropData*), 3)
KEL_FNOFT_V(KelTab, bool, (KelDragDropData*), 4)
KEL_FNOFT_V(KelTab, void, (long), 5)
KEL_FNOFT_V(KelTab, void, (long), 6)
KEL_FNOFT_T(KelTab)
KEL_FNOFT_E(KelTab, down, kelAdapter)
KEL_FNOFT_E(KelTab, up, kelAdapter)
KEL_FNOFT_E(KelTab, isDragSource, kelAdapter)
KEL_FNOFT_E(KelTab, mightAcceptDrop, kelAdapter)
KEL_FNOFT_E(KelTab, acceptDrop, kelAdapter)
KEL_FNOFT_E(KelTab, numberShowingChanged, kelAdapter)
KEL_FNOFT_E(KelTab, topIndexChanged, kelAdapter)
KEL_FNOFT_ET(KelTab)
KEL_FNOPT_H(KelTab, KelProjectElement, 7)
KEL_FNOPT_E(KelTab, 0)
KEL_FNOPT_E(KelTab, 1)
KEL_FNOPT_E(KelTab, 2)
KEL_FNOPT_E(KelTab, 3)
KEL_FNOPT_E(KelTab, 4)
KEL_FNOPT_E(KelTab, 5)
KEL_FNOPT_E(KelTab, 6)
KEL_FNOPT_T(KelTab)
KEL_FIOFT_H(KelTab)
KEL_FIOFT_V(KelTab, KelString, 0)
KEL_FIOFT_V(KelTab, KelGalleryTabArray, 1)
KEL_FIOFT_V(KelTab, KelImageList, 2)
KEL_FIOFT_V(KelTab, KelNum<bool>, 3)
KEL_FIOFT_V(KelTab, KelNum<bool>, 4)
KEL_FIOFT_V(KelTab, KelNum<long>, 5)
KEL_FIOFT_T(KelTab)
KEL_FIOFT_E(KelTab, fName)
KEL_FIOFT_E(KelTab, fItems)
KEL_FIOFT_E(KelTab, fImageList)
KEL_FIOFT_E(KelTab, fFirstItemShowing)
KEL_FIOFT_E(KelTab, fLastItemShowing)
KEL_FIOFT_E(KelTab, fTabItemSize)
KEL_FIOFT_ET(KelTab)
KEL_FIOPT_H(KelTab, KelProjectElement, 6)
KEL_FIOPT_E(KelTab, 0, 0)
KEL_FIOPT_E(KelTab, 1, 0)
KEL_FIOPT_E(KelTab, 2, 0)
KEL_FIOPT_E(KelTab, 3, 0)
KEL_FIOPT_E(KelTab, 4, 0)
KEL_FIOPT_E(KelTab, 5, 0)
KEL_FIOPT_T(KelTab)

KEL_CTC(KelTab, 0, KEL_BUILDER)
KEL_CREATE(KelTab)
KEL_GET_MO(KelTab)
KEL_BUILDER_FORCE_INSTANTIATE(KelTab)
