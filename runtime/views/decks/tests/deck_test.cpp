// The deck of cards: card operations as a table, each with the log of every
// card's shown state and the card number; the card number following its
// card through insertions, removals and a shrinking count; sizes of the
// largest card; the focus moving into the new card; the card stack bound
// to an enumeration; and the stored form.
#include <bbbox.hpp>
#include <deck.hpp>
#include <deckchan.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "glue/viewsatomlist.hpp"

#include <interact.hpp>
#include <string.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Deck = StyledTest;

// The size is set by namedDeck and again on the deck read back from its stored form, after which
// the shown card has to fill what the deck's frame leaves of it.
const KelRect kDeckBounds(0, 0, 200, 100);

// A deck's cards may not be deleted one by one: a new card takes each place.
void dismantleDeck(KelDeckChanger& deck)
{
    // Removing a card closes the gap, so the next card is at index 0 and the loop ends after one
    // pass for each card. Deleting would put a blank card in the same place and the count would
    // not fall. The loop asks numChildren because asking a new deck for numCards makes cards.
    while (deck.numChildren() > 0)
        deck.removeChild(0);
}

// Cards named A, B, C ... by their titles; a blank card made by the deck
// shows as "_".
KelRef<KelDeckChanger> namedDeck(short cards, bool background = true)
{
    // With the background off the deck shows all its cards at once, which one case of the table
    // below relies on; the other tests take the default.
    KelRef<KelDeckChanger> deck(new KelDeckChanger);
    deck->filledIsShowing(background);
    deck->showView();
    // The cards are made here, so this has to come before the titles: childView(i) needs a card at
    // each index. Three cards are titled "A", "B" and "C".
    deck->numCards(cards);
    for (short i = 0; i < cards; ++i)
        deck->childView(i)->setTitle(KelString(std::string(1, char('A' + i)).c_str(), 0));
    deck->setBounds(kDeckBounds, true, true, true);
    return deck;
}

// "card/shown: A+ B- ..." with + for a card whose own shown state is on.
std::string logOf(KelDeckChanger& deck)
{
    // The two numbers may differ: card is the number last asked for, getShownCard the card really
    // on view. Asking for card 5 of three while card 0 is shown logs "5/0".
    std::string text = std::to_string(deck.card) + "/" + std::to_string(deck.getShownCard()) + ":";
    for (long i = 0; i < deck.numChildren(); ++i) {
        KelView* c = deck.childView(i);
        const std::string title = static_cast<const char*>(c->getTitle());
        const bool blank = title.empty() || title == "Untitled";
        // The call names KelInteractor's state, so an override in the view's own class is not
        // asked. A blank card is known by an empty title or by "Untitled".
        text += " " + (blank ? std::string("_") : title) + (c->KelInteractor::state(kelShowState) ? "+" : "-");
    }
    return text;
}

// "X" is a letter namedDeck does not reach in these tests, so the log tells the new card from the
// ones already there.
KelRef<KelView> cardX()
{
    KelRef<KelView> x(new KelBBBox);
    x->setTitle(KelString("X", 0));
    return x;
}

// One row: the deck starts with `cards` cards and `startCard` on view, `change` does one
// operation, and `log` is the whole text logOf must then give. A row with the background off has
// no single shown card, so the check of its bounds is skipped.
struct CardCase {
    const char* what;
    short cards;
    short startCard;
    bool background;
    std::function<void(KelDeckChanger&)> change;
    const char* log;
};

// Each row checks two rules together: which cards are shown, and that the card number stays with
// its card when places shift.
TEST_F(Deck, CardOperationsLeaveOnlyTheNamedCardShown)
{
    // With A, B, C and card 2 shown, X inserted at 1 gives A, X, B, C; C is now at 3, so the log
    // starts "3/3". Removing the shown card 0 keeps the number 0 and shows B, while removing the
    // shown last card steps back from 2 to 1. A count shrinking past the shown card goes to card
    // 0, not to the last one left.
    const CardCase cases[] = {
        { "no change", 3, 0, true, [](KelDeckChanger&) {}, "0/0: A+ B- C-" },
        { "card 1 flips", 2, 0, true, [](KelDeckChanger& d) { d.card = 1; }, "1/1: A- B+" },
        { "back to card 0", 2, 1, true, [](KelDeckChanger& d) { d.card = 0; }, "0/0: A+ B-" },
        { "5 on three changes nothing", 3, 0, true, [](KelDeckChanger& d) { d.card = 5; }, "5/0: A+ B- C-" },
        { "-1 changes nothing", 3, 1, true, [](KelDeckChanger& d) { d.card = -1; }, "-1/1: A- B+ C-" },
        { "background off shows all", 3, 0, false, [](KelDeckChanger& d) { d.card = 2; }, "2/2: A+ B+ C+" },
        { "insertChild replaces, count kept", 3, 0, true,
          [](KelDeckChanger& d) { EXPECT_EQ(d.insertChild(cardX(), 1L), 1); }, "0/0: A+ X- C-" },
        { "insertChild replaces the shown card", 3, 1, true,
          [](KelDeckChanger& d) { d.insertChild(cardX(), 1L); }, "1/1: A- X+ C-" },
        { "insertChildAt before the shown card", 3, 2, true,
          [](KelDeckChanger& d) { EXPECT_EQ(d.insertChildAt(cardX(), 1), 1); }, "3/3: A- X- B- C+" },
        { "insertChildAt at the shown card", 3, 0, true,
          [](KelDeckChanger& d) { d.insertChildAt(cardX(), 0); }, "1/1: X- A+ B- C-" },
        { "insertChildAt after the shown card", 3, 0, true,
          [](KelDeckChanger& d) { d.insertChildAt(cardX(), 3); }, "0/0: A+ B- C- X-" },
        { "removing the shown card 0 of three", 3, 0, true,
          [](KelDeckChanger& d) { EXPECT_EQ(d.removeChild(0)->getTitle(), KelString("A", 0)); }, "0/0: B+ C-" },
        { "removing the shown last card", 3, 2, true, [](KelDeckChanger& d) { d.removeChild(2); }, "1/1: A- B+" },
        { "removing a card before the shown one", 3, 2, true, [](KelDeckChanger& d) { d.removeChild(0); },
          "1/1: B- C+" },
        { "deleting the shown card", 3, 1, true, [](KelDeckChanger& d) { d.deleteChild(1L); }, "1/1: A- _+ C-" },
        { "deleting another card", 3, 1, true, [](KelDeckChanger& d) { d.deleteChild(0L); }, "1/1: _- B+ C-" },
        { "shrinking past the shown card", 3, 2, true, [](KelDeckChanger& d) { d.numCards(2); }, "0/0: A+ B-" },
        { "shrinking below 1", 3, 0, true, [](KelDeckChanger& d) { d.numCards(-4); }, "0/0: A+" },
        { "growing", 2, 1, true, [](KelDeckChanger& d) { d.numCards(4); }, "1/1: A- B+ _- _-" },
        { "selecting a card flips it", 3, 0, true, [](KelDeckChanger& d) { d.selectChildView(2, true); },
          "2/2: A- B- C+" },
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.what);
        KelRef<KelDeckChanger> deck = namedDeck(c.cards, c.background);
        // The starting card is set by the same assignment the cases test, after the cards exist,
        // so `change` meets a deck that already shows it.
        deck->card = c.startCard;
        c.change(*deck);
        EXPECT_EQ(logOf(*deck), c.log);
        // Inserting, removing and deleting must all leave the count equal to the real number of
        // children, whether the operation replaces a card or adds one.
        EXPECT_EQ(deck->numCards(), deck->numChildren());
        // The card shown fills the drawable area.
        if (KelView* shown = c.background ? deck->childView(deck->getShownCard()) : nullptr) {
            // The bounds are compared after the change, so a card that has just come into view
            // must have been sized too, such as X in place of a shown B.
            EXPECT_EQ(shown->getBounds(), deck->getDrawableBounds());
        }
        dismantleDeck(*deck);
    }
}

TEST_F(Deck, ANewDeckAnswersTwoCardsAndTheFirstIsShown)
{
    KelRef<KelDeckChanger> deck(new KelDeckChanger);
    deck->showView();
    // The order matters: a new deck has no children until numCards is asked, and that question
    // makes the two blank cards. With the two lines swapped the 0 would be a 2.
    EXPECT_EQ(deck->numChildren(), 0);
    EXPECT_EQ(deck->numCards(), 2);
    ASSERT_EQ(deck->numChildren(), 2);
    EXPECT_EQ(logOf(*deck), "0/0: _+ _-");
    // The cards the deck makes are group boxes with border height and fill both off.
    EXPECT_TRUE(dynamic_cast<KelBBBox*>(deck->childView(1)));
    EXPECT_FALSE(deck->childView(1)->borderHeightIsShowing());
    EXPECT_FALSE(deck->childView(1)->filledIsShowing());
    // Outside the cards: refused, nothing changed.
    KelRef<KelView> x = cardX();
    // Replacing needs an existing index, 0 or 1 here. insertChildAt also takes the index just past
    // the last card, as the table's insertion at 3 of three shows, so with two cards 3 is the
    // first one too high. The same x serves all the calls because each one refuses it.
    EXPECT_EQ(deck->insertChild(x, 2L), -1) << "replacing needs a card there";
    EXPECT_EQ(deck->insertChildAt(x, 3), -1);
    EXPECT_EQ(deck->insertChildAt(x, -1), -1);
    EXPECT_FALSE(deck->removeChild(2));
    EXPECT_FALSE(deck->deleteChild(x)) << "no card";
    EXPECT_EQ(logOf(*deck), "0/0: _+ _-");
    dismantleDeck(*deck);
}

TEST_F(Deck, ACardChangeShowsTheCardAtTheDrawableBoundsAndHidingTheDeckHidesIt)
{
    KelRef<KelDeckChanger> deck = namedDeck(2);
    // The border makes the drawable area smaller than the deck. Without it the two rectangles
    // could be equal, and a card wrongly given the deck's full bounds would still pass; the
    // inequality below guards this.
    deck->borderIsShowing(true);
    deck->setBounds(KelRect(10, 10, 210, 110), true, true, true);
    deck->card = 1;
    EXPECT_EQ(deck->childView(1)->getBounds(), deck->getDrawableBounds());
    EXPECT_NE(deck->getDrawableBounds(), deck->getBounds());
    // Hiding the deck switches off the shown card's own state but leaves the card number at 1, so
    // showing the deck again brings back B and not A.
    deck->hideView();
    EXPECT_EQ(logOf(*deck), "1/1: A- B-");
    deck->showView();
    EXPECT_EQ(logOf(*deck), "1/1: A- B+") << "showing reaches the shown card only";
    dismantleDeck(*deck);
}

TEST_F(Deck, SizeToFitRequestsNewBoundsOnEachCardChange)
{
    // Both settings run the same two card changes, so the requests counted can come only from the
    // size-to-fit setting.
    for (bool fit : { false, true }) {
        SCOPED_TRACE(fit);
        KelRef<Counting> parent(new Counting);
        KelRef<KelDeckChanger> deck = namedDeck(3);
        KelTable table;
        table.set(KelAtom("Size To Fit"), KelData(fit));
        table.set(KelAtom("Number Of Cards"), KelData(short(3)));
        KelTable none;
        deck->setProperties(table, none, false);
        parent->insertChild(KelRef<KelView>(deck));
        // The count is taken after the deck is in its parent, so requests made while building and
        // inserting it are left out. Two changes then give 2 requests with the setting on and 0
        // with it off.
        const int before = parent->fRequests;
        deck->card = 1;
        deck->card = 2;
        EXPECT_EQ(parent->fRequests - before, fit ? 2 : 0);
        EXPECT_EQ(deck->sizeToFit(), fit);
        // The deck leaves its parent before its cards are removed; the reference held here keeps
        // it for dismantleDeck.
        parent->deleteChild(0L);
        dismantleDeck(*deck);
    }
}

TEST_F(Deck, SizesAreThoseOfTheLargestCard)
{
    KelRef<KelDeckChanger> deck(new KelDeckChanger);
    noFrame(*deck);
    deck->numCards(2);
    // The three numbers of a geometry are minimum, maximum and preferred size, widths first and
    // then heights.
    deck->insertChild(KelRef<KelView>(new SizedView(KelGeometry(50, 200, 100), KelGeometry(10, 90, 30))), 0L);
    deck->insertChild(KelRef<KelView>(new SizedView(KelGeometry(80, 300, 150), KelGeometry(20, 60, 40))), 1L);
    deck->isResizing(true);
    // Each figure is the largest over the cards, taken by itself: the widths 80, 150 and 300 come
    // from the second card, but the greatest height of 90 comes from the first. Adding the
    // preferred widths, 100 and 150, would give the 250 that is ruled out.
    EXPECT_EQ(sizesOf(*deck), (Sizes { 80, 150, 300, 20, 40, 90 })) << "not 250 wide";
    dismantleDeck(*deck);
}

// A card that tabs over its own children, as a card in a dialog does.
class TabbingCard : public KelBBBox {
public:
    bool handlesOwnChildren() override { return true; }
};

// A field with a tab position, which its bridge keeps.
class Field : public KelView, public KelBridge {
public:
    // The field is its own bridge, so the tab position set on the view has somewhere to be kept.
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
};

TEST_F(Deck, TheFocusMovesIntoTheNewCard)
{
    KelRef<KelDeckChanger> deck = namedDeck(2);
    KelView* fields[2];
    for (long i = 0; i < 2; ++i) {
        auto* c = new TabbingCard;
        // insertChild replaces the card at i, so the deck still has two cards. Their titles A and
        // B go with the old cards, which is why the log below shows two blanks.
        deck->insertChild(KelRef<KelView>(c), i);
        fields[i] = new Field;
        fields[i]->setTabbingOrder(1);
        fields[i]->showView();
        c->insertChild(KelRef<KelView>(fields[i]));
    }
    ASSERT_EQ(logOf(*deck), "0/0: _+ _-");
    // The focus has to be inside the card about to be hidden; only then does the change to card 1
    // have a focus to move.
    fields[0]->setFocus();
    ASSERT_EQ(KelView::getCurrentFocusView(), fields[0]);
    deck->card = 1;
    EXPECT_EQ(KelView::getCurrentFocusView(), fields[1]);
    // A focus outside the deck stays where it is.
    KelRef<KelView> outside(new Field);
    outside->setTabbingOrder(1);
    outside->setFocus();
    deck->card = 0;
    EXPECT_EQ(KelView::getCurrentFocusView(), outside.operator->());
    // The current focus view is shared by all views and would outlast this test, so the field
    // gives it up before its reference ends.
    outside->focus(kelFocusLost);
    dismantleDeck(*deck);
}

TEST_F(Deck, TheStoredFormKeepsTheCardNumberAndCount)
{
    KelRef<KelDeckChanger> deck = namedDeck(3);
    deck->card = 2;
    // getProperties hands over a table that the caller deletes. The argument false asks for the
    // stored form, true for the property sheet's.
    KelTable& stored = deck->getProperties(false);
    EXPECT_EQ(static_cast<long>(stored.get(kelAtomCardNumber)), 2);
    EXPECT_EQ(static_cast<long>(stored.get(KelAtom("Number Of Cards"))), 3);
    EXPECT_FALSE(stored.entryExists(KelAtom("Size To Fit"))) << "a default is left out";
    KelRef<KelDeckChanger> again(new KelDeckChanger);
    KelTable none;
    again->setProperties(stored, none, false);
    again->setBounds(kDeckBounds, true, true, true);
    again->showView();
    EXPECT_TRUE(stored.entryExists(kelAtomViewChildren));
    EXPECT_EQ(logOf(*again), "2/2: A- B- C+") << "the cards are built again from their stored form";
    // The table is deleted only after the second deck has been built from it and its children
    // entry has been checked.
    delete &stored;

    // Older names are read; a count of 0 gives two cards and card 0.
    KelTable old;
    old.set(kelAtomNumberOfCards, KelData(short(0)));
    old.set(kelAtomCardNumber, KelData(short(1)));
    old.set(kelAtomSizeToFit, KelData(true));
    KelRef<KelDeckChanger> older(new KelDeckChanger);
    // The card number 1 would be valid for two cards, yet it is dropped along with the count of 0.
    older->setProperties(old, none, false);
    EXPECT_EQ(older->numChildren(), 2);
    EXPECT_EQ(older->card, 0);
    EXPECT_TRUE(older->sizeToFit());
    dismantleDeck(*again);
    dismantleDeck(*older);
    dismantleDeck(*deck);
}

TEST_F(Deck, ADeckBoundToAnEnumerationOfFiveTagsHasFiveCards)
{
    KelRef<KelDeck> deck(new KelDeck);
    KelTable table;
    table.set(kelAtomDataType, KelData(KelAtom("KelHTMLHelpCurNavType")));
    KelTable none;
    deck->setProperties(table, none, false);
    EXPECT_TRUE(deck->enumerationBound());
    EXPECT_EQ(deck->numChildren(), 5);
    EXPECT_EQ(deck->numCards(), 5);
    // setProperties writes into the table it is given: the caller passed no children, and
    // afterwards the table describes the five made for the tags.
    ASSERT_TRUE(table.entryExists(kelAtomViewChildren)) << "the grown cards are described";
    KelTable& sheet = deck->getProperties(true);
    // The number of cards follows from the enumeration, so the sheet does not offer it, while the
    // stored form still records 5.
    EXPECT_FALSE(sheet.entryExists(KelAtom("Number Of Cards")));
    EXPECT_FALSE(sheet.entryExists(kelAtomMarginInternal));
    KelTable& stored = deck->getProperties(false);
    EXPECT_EQ(static_cast<long>(stored.get(KelAtom("Number Of Cards"))), 5);
    delete &sheet;
    delete &stored;
    EXPECT_EQ(deck->getPrettyName(), KelString("Card Stack", 0));
    // The editor gets the card number object itself.
    KelData data = deck->getData();
    // Comparing addresses shows that the data carries the deck's own card object and not a copy of
    // its number.
    EXPECT_EQ(static_cast<KelProbeObject*>(data), static_cast<KelProbeObject*>(&deck->card));

    // A plain number type binds no enumeration, so the deck keeps the usual two cards.
    KelRef<KelDeck> plain(new KelDeck);
    KelTable numbers;
    numbers.set(kelAtomDataType, KelData(KelAtom("KelNum<short>")));
    plain->setProperties(numbers, none, false);
    EXPECT_FALSE(plain->enumerationBound());
    EXPECT_EQ(plain->numChildren(), 2);
    dismantleDeck(*deck);
    dismantleDeck(*plain);
}

} // namespace
