// KelDeck, the card stack: a deck changer bound to data. Its editor edits
// the card number itself, and bound to an enumeration it has a card for
// each enumerator.
#pragma once

#include <deckchan.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>

class KelDeck : public KelDeckChanger, public KelBridge {
public:
    KelDeck();
    KelDeck(const KelDeck& other);
    // Under a compressor.
    KelDeck& operator=(const KelDeck& other);
    ~KelDeck() override;

    KEL_GET_SDO(KelDeck)
    KEL_SET_EQUALTO(KelDeck)

    // --- the deck changer's operations
    // With the bridge's keys; bound to an enumeration, a sheet gets no card
    // count (the enumeration fixes it).
    KelTable& getProperties(bool forSheet) override;
    bool isEmbeddedView(bool) override { return false; }
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    // Bound to an enumeration, at least a card per enumerator; the grown
    // cards are written back into the descriptor's children.
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelString getPrettyName() override;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // The card number object itself, not its value.
    KelData getData() override;
    void receiveFromEditor(const KelData&) override { }

    bool enumerationBound() const { return fEnumerationBound; }

private:
    bool fEnumerationBound { false };
};
