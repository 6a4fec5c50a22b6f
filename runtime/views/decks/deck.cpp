// The card stack: the deck changer with a bridge, sized to an enumeration.
#include <deck.hpp>

#include <box.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <kelenum.hpp>
#include <metaobj.hpp>
#include <table.hpp>

namespace {

const KelAtom kDeckName("Deck");
const KelAtom kCardStack("Card Stack");
const KelAtom kNumberOfCards("Number Of Cards");

} // namespace

KelDeck::KelDeck()
{
    setEditorView(true);
    setInteractorName(kDeckName);
}

KelDeck::KelDeck(const KelDeck& other) : KelDeckChanger(other), KelBridge(other)
{
    // The flag is copied rather than worked out again, because only setProperties looks up the
    // enumeration.
    fEnumerationBound = other.fEnumerationBound;
}

KelDeck& KelDeck::operator=(const KelDeck& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDeckChanger::operator=(other);
    KelBridge::operator=(other);
    fEnumerationBound = other.fEnumerationBound;
    return *this;
}

KelDeck::~KelDeck() = default;

KelString KelDeck::getPrettyName()
{
    return KelString(kCardStack);
}

KelData KelDeck::getData()
{
    // The data points at this deck's own card member, so it must not outlive the deck. The inner
    // cast fixes the address to the KelProbeObject part before the type is lost in void*.
    return KelData(static_cast<void*>(static_cast<KelProbeObject*>(&card)), kelProbeObjectType);
}

void KelDeck::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    // The base runs first because it settles fCardCount, which is compared with the enumeration
    // below.
    KelDeckChanger::setProperties(descriptor, local, forSheet);
    setBridgeProperties(descriptor, local, forSheet);
    KelMetaObject* enumeration = KelEnumeration::getEnumerationMO(getDataType());
    fEnumerationBound = enumeration != nullptr;
    if (!enumeration)
        return;
    const long tags = enumeration->getLocalFieldCount();
    // The enumeration only raises the number of cards. With five fields, a deck of three cards
    // grows to five, while a deck of seven keeps all seven.
    if (fCardCount >= tags)
        return;
    numCards(static_cast<short>(tags));
    getDescriptorChildren(&descriptor);
}

KelTable& KelDeck::getProperties(bool forSheet)
{
    KelTable& table = KelDeckChanger::getProperties(forSheet);
    getBridgeProperties(table, forSheet);
    // For a bound deck the sheet loses the number under both of its keys, but the stored
    // description keeps it.
    if (fEnumerationBound && forSheet) {
        table.delIfExists(kNumberOfCards);
        table.delIfExists(kelAtomNumberOfCards);
    }
    table.delIfExists(kelAtomMarginInternal);
    return table;
}

void KelDeck::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // The cards are turned only while all of them are blank, so one card with content leaves the
    // whole deck as it is. This has to happen before the base maps the cards.
    if (fEnumerationBound && !(parent && parent->childrenPlacedFreely())) {
        bool allEmpty = true;
        for (long i = 0; i < childListLength() && allEmpty; ++i)
            allEmpty = cardIsBlank(i);
        if (allEmpty) {
            for (long i = 0; i < childListLength(); ++i)
                if (auto* box = dynamic_cast<KelBox*>(childListGet(i)))
                    box->changeOrientation(kelHorizontal);
            requestNewBounds(this, false);
        }
    }
    KelDeckChanger::mapParent(parent, tabList, environment);
}

KEL_GLUE_WITHOUT_MEMBERS(KelDeck, KelDeckChanger, KEL_VIEWS)
