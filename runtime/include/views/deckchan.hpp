// KelDeckChanger, the container of cards: it shows one child (a card, a
// bulletin-board box) at a time in its whole drawable area, and its
// observable card number chooses which. Whatever sets the number (its
// properties, a program, a binding) flips the card.
#pragma once

#include <view.hpp>
#include <viewsglue.hpp>

#include <kelnum.hpp>

class KelDeckChanger : public KelContainer {
public:
    KelDeckChanger();
    KelDeckChanger(const KelDeckChanger& other);
    // Under a compressor; nothing counts as shown until the cards are set up.
    KelDeckChanger& operator=(const KelDeckChanger& other);
    ~KelDeckChanger() override;

    KEL_GET_SDO(KelDeckChanger)
    KEL_SET_EQUALTO(KelDeckChanger)

    // --- the container's operations
    KelTable& getProperties(bool forSheet) override;
    using KelContainer::state;
    // With "Background" on, showing reaches only the shown card.
    bool state(KelInteractorState which, bool value) override;
    using KelView::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelTable* localProperties() override { return KelContainer::localProperties(); }
    short getTabbingOrder() override;
    void setTabbingOrder(short order) override;
    bool canBeTabTarget() override { return false; }
    long getBorderThickness() override { return KelContainer::getBorderThickness(); }
    // Room for the rearrangement outline.
    long getOutlineWidth() override;
    long getOutlineHeight() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void requestNewBounds(KelView* requester, bool fromParent) override
    {
        KelContainer::requestNewBounds(requester, fromParent);
    }
    // The largest card's, not the sum of the cards'.
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    // The one-shot's rearrangement outline, in yellow.
    void drawNonClient(KelRect area) override;
    void draw(KelRect area) override { KelContainer::draw(area); }
    bool notify(KelNotifyInfo& info) override { return KelContainer::notify(info); }
    bool mouse(KelMouseInfo& info) override { return KelContainer::mouse(info); }
    bool key(KelKeyInfo& info) override { return KelContainer::key(info); }
    void focus(KelFocusType type) override { KelContainer::focus(type); }
    void parentChanged() override;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    void unmapParent() override;
    void adjustSize(long width, long height) override { KelContainer::adjustSize(width, height); }
    // A card itself is answered as the deck changer.
    KelView* getViewFromPoint(KelPoint& point, bool deep) override;
    bool canReceiveFocus() override { return false; }
    // Flips to the card first.
    void selectChildView(long index, bool isSelected) override;
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                           KelRef<KelView> origin) override
    {
        return KelContainer::childStateChanged(which, value, child, origin);
    }
    bool numChildrenChanges() override { return false; }
    // Replaces the card at the index; the count stays.
    long insertChild(KelRef<KelView> child, long index) override;
    // A drop goes onto the card in front (an empty card is replaced).
    long insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place) override;
    using KelContainer::insertChild;
    // A new empty card takes the deleted card's place.
    KelRef<KelView> deleteChild(KelRef<KelView> child) override;
    KelRef<KelView> deleteChild(long index) override;
    using KelContainer::selectChild;
    KelRef<KelView> selectChild(KelPoint point) override;
    bool canAcceptChild(KelRef<KelView> view, long x, long y, bool flag, long count) override;
    long getFirstChildIndex() override { return 0; }
    long getNumVisibleChildren() override { return numChildren(); }
    KelObject* rrGetParentObjectAndIndexesFromPoint(const KelPoint& point, long& hintIndex, long& insertIndex,
                                                    KelObject*& parent) override;
    void rrGetDragDropData(KelDragDropData& data) override;
    void rrComputeSelectedView(KelDragDropData&) override { }
    void rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;
    void rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;

    // --- the deck changer's own virtual operations, in this order
    // Adds a card at the index; the card number keeps naming its card.
    virtual long insertChildAt(KelRef<KelView> child, long index);
    // Takes the card out; when it was shown, its neighbour is shown first.
    virtual KelRef<KelView> removeChild(long index);
    // At least one card; new cards are empty bulletin boards.
    virtual void numCards(short count);
    // Two empty cards the first time it is asked with none.
    virtual short numCards();

    // The probe on `card`: flips to the card it names.
    void cardChanged(KelNum<short>& changed);
    // The drawable bounds, whatever the card.
    void computeBoundsOfCard(KelRef<KelView> card, KelRect& bounds);

    short getShownCard() const { return fShownCard; }
    bool sizeToFit() const { return fSizeToFit; }

    KelNum<short> card { 0 };

protected:
    // Tab orders, and only the shown card visible.
    void setupCards();
    // A new empty card, with its own properties, the deck changer's parent,
    // layout, shown state and rearrangement flags.
    KelRef<KelView> makeCard();
    // An empty view, or a card that holds nothing yet.
    bool cardIsBlank(long index) const;

    short fTabOrder { -1 };
    short fShownCard { -1 };
    short fCardCount { 0 };
    bool fSizeToFit { false };

private:
    void cardProbe(KelProbeObject* changed);
    void copySettings(const KelDeckChanger& other);
    KelView* cardAt(long index) const;
    bool cardIsEmpty(long index) const;
    // The card number and the shown index name `index`, and with
    // "Background" on only that card is visible.
    void settleOn(long index);
    void mapCard(KelView* card);

    KelTypedSeq* fMappedEnvironment { nullptr };
    bool fMapped { false };
};
