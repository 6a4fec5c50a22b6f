// The images of a Java bitmap button in its property tables.
#include <jbtnimgs.hpp>

#include "glue/javaatoms.hpp"
#include "glue/javakeys.hpp"
#include "images/imageurl.hpp"

#include <keldata.hpp>
#include <table.hpp>

namespace {

const KelAtom kButtonImages("Button Images");

struct Address {
    const KelAtom* key;
    KelString KelJavaButtonImages::*member;
};

// In the order the tables hold them.
const Address kAddresses[] = {
    { &kelJavaImageURL, &KelJavaButtonImages::fImageURL },
    { &kelJavaImageURLDown, &KelJavaButtonImages::fImageURLDown },
    { &kelJavaImageURLDisabled, &KelJavaButtonImages::fImageURLDisabled },
    { &kelJavaImageURLFocus, &KelJavaButtonImages::fImageURLFocus },
    { &kelJavaImageURLDownFocus, &KelJavaButtonImages::fImageURLDownFocus },
    { &kelJavaImageURLFlyby, &KelJavaButtonImages::fImageURLFlyby },
};

// The keys of the views-library buttons that a Java bitmap button does not
// have.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,      &kelJavaHelpContextString, &kelJavaHelpPrompt,         &kelJavaMarginInternal,
    &kelJavaResizeHorizontal, &kelJavaResizeVertical,    &kelJavaSelectionIsVisible, &kelJavaToolTipText,
    &kelJavaBitmaps,          &kelJavaDragDropProperties,
};

const KelData& emptyText()
{
    static const KelData empty { KelString("") };
    return empty;
}

} // namespace

void KelJavaButtonImages::writeImages(KelTable& table, bool full) const
{
    kelJavaRemoveKeys(table, kRemovedKeys);
    KelTable* addresses = &table;
    if (full)
        addresses = new KelTable(4, false, false);
    for (const Address& address : kAddresses)
        addresses->setOrDefault(*address.key, KelData(this->*address.member), emptyText(), full);
    if (full)
        table.set(kButtonImages, KelData(addresses));
    table.setOrDefault(kelJavaImageWidth, KelData(static_cast<long>(fImageWidth)), KelData(0L), full);
    table.setOrDefault(kelJavaImageHeight, KelData(static_cast<long>(fImageHeight)), KelData(0L), full);
}

void KelJavaButtonImages::readImages(KelTable& local, bool full)
{
    KelTable* source = &local;
    if (full) {
        if (local.getType(kButtonImages) != kelTableType)
            return;
        source = static_cast<KelTable*>(local.get(kButtonImages));
        if (!source)
            return;
    }
    kelReadImageURLProperties(local, *source, full, fImageWidth, fImageHeight, fImageURL);
    // The other five take whatever the table holds, the empty text included.
    for (const Address& address : kAddresses) {
        if (address.member != &KelJavaButtonImages::fImageURL)
            this->*address.member = KelString(source->getOrDefault(*address.key, emptyText()));
    }
}
