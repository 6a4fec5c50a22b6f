// The image-list choosers: the names on offer, the choice recorded through
// the chooser's own connection, and the property object's saved selection.
#include <imglstch.hpp>

#include <imglist.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

namespace {

// Lets a user pick an image list by name and turns the pick back into an atom for the property
// table. The chooser fills fImageListNames from the KelImageList hook with "(None)" in front, and
// its connection to itself lets imageListSelected record a selection in the selector.
// KelChooseImageList wraps the chooser as a property object and works from the array's
// fSelectedAt, not from the recorded name. chosenName is the way back: it reads the object or a
// plain atom out of a table.
const KelAtom kNoneName("(None)");
const KelAtom kInternalConnection("Internal Connection");

} // namespace

// ==== the selector

KelImgLstSelector::KelImgLstSelector(const KelImgLstSelector& other)
    : KelObject(other), fImageListName(other.fImageListName), fCurrent(static_cast<long>(other.fCurrent))
{
}

KelImgLstSelector& KelImgLstSelector::operator=(const KelImgLstSelector& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fImageListName = other.fImageListName;
    // Goes through long, so the number is taken over and not the KelNum object itself.
    fCurrent = static_cast<long>(other.fCurrent);
    return *this;
}

KelImgLstSelector::~KelImgLstSelector()
{
    // Ends the connections before the members they may refer to are destroyed.
    disconnect(true, true);
}

// ==== the chooser

KelImgLstChooser::KelImgLstChooser()
{
    // The connection belongs to the single object, so the copy constructor makes one of its own
    // too. The copy takes over the names of its source and does not ask the hook again.
    connectToItself();
    buildList();
}

KelImgLstChooser::KelImgLstChooser(const KelImgLstChooser& other)
    : KelObject(other), fImageList(other.fImageList), fImageListNames(other.fImageListNames)
{
    connectToItself();
}

KelImgLstChooser& KelImgLstChooser::operator=(const KelImgLstChooser& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    // Takes over the selector and the names; the target keeps the connection made when it was
    // constructed.
    fImageList = other.fImageList;
    fImageListNames = other.fImageListNames;
    return *this;
}

KelImgLstChooser::~KelImgLstChooser()
{
    disconnect(true, true);
}

void KelImgLstChooser::connectToItself()
{
    connect(kInternalConnection);
}

void KelImgLstChooser::buildList()
{
    // Emptied first, so a second call does not double the names. Without a hook the list holds
    // "(None)" alone.
    fImageListNames.removeAll();
    if (KelImageList::getImageListNames)
        KelImageList::getImageListNames(&fImageListNames);
    // Inserted after the hook has run, so "(None)" is at position 0 whatever the hook did, and its
    // names start at 1. The fallback to position 0 in KelChooseImageList relies on this.
    fImageListNames.insertAt(0, kNoneName);
}

// The parameter types are repeated in the glue table at the end, and the two must change together.
void KelImgLstChooser::imageListSelected(KelNum<bool> selectedState, KelNum<long> selectedIndex)
{
    const long index = selectedIndex;
    // Ignores the event that reports a deselection, and any index outside the list. With two
    // names, index 1 is recorded while -1 and 2 leave the earlier choice as it was.
    if (!static_cast<bool>(selectedState) || index < 0 || index >= fImageListNames.length())
        return;
    fImageList.fImageListName = KelAtom(fImageListNames.elementAt(index));
}

// ==== the property object

KelChooseImageList::KelChooseImageList(const KelAtom& name)
{
    KelPrimitiveArray<KelAtom>& names = fChooser.fImageListNames;
    for (long i = 0; i < names.length(); ++i) {
        if (KelAtom(names.elementAt(i)) == name) {
            names.singleSelectAt(i);
            return;
        }
    }
    // A name that is not on offer selects position 0, which is "(None)", so an unknown list reads
    // as no list.
    if (names.length() > 0)
        names.singleSelectAt(0);
}

KelChooseImageList::KelChooseImageList(const KelChooseImageList& other)
    : KelPropertyObject(other), fChooser(other.fChooser)
{
}

KelChooseImageList& KelChooseImageList::operator=(const KelChooseImageList& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPropertyObject::operator=(other);
    fChooser = other.fChooser;
    return *this;
}

KelChooseImageList::~KelChooseImageList() = default;

KelAtom KelChooseImageList::chosenName(KelTable& table, const KelAtom& key)
{
    KelAtom name;
    // The key is tested first, so an absent entry leaves the name nil and the table's get is not
    // called for it.
    if (table.entryExists(key)) {
        KelData& value = table.get(key);
        // An entry may hold the chooser object or the bare name. An object of another class, or a
        // value of any other type, leaves the name nil.
        auto* chooser = value.getType() == kelObjectType
                            ? dynamic_cast<KelChooseImageList*>(static_cast<KelProbeObject*>(value))
                            : nullptr;
        if (chooser)
            name = KelAtom(static_cast<const char*>(chooser->getDataString()));
        else if (value.getType() == kelAtomType)
            name = KelAtom(value);
    }
    static const KelAtom none("(None)");
    // "(None)" is a label for the list of choices; callers get the nil atom in its place and need
    // not know the label.
    return name == none ? KelAtom() : name;
}

KelString& KelChooseImageList::getDataString()
{
    // One string serves all instances and is overwritten by the next call, so a caller must use or
    // copy the text at once, as chosenName does by making an atom of it.
    static KelString text;
    KelPrimitiveArray<KelAtom>& names = fChooser.fImageListNames;
    const long selected = names.fSelectedAt;
    // Without a valid selection the text is empty, which differs from the "(None)" that position 0
    // gives.
    text = selected >= 0 && selected < names.length() ? KelString(KelAtom(names.elementAt(selected)).str())
                                                       : KelString("");
    return text;
}

bool KelChooseImageList::canEditObject()
{
    return fChooser.fImageListNames.length() > 0;
}

void KelChooseImageList::saveOldData()
{
    const long selected = fChooser.fImageListNames.fSelectedAt;
    // With nothing selected the earlier saved value stays, so a later restore goes back to that
    // one.
    if (selected >= 0)
        fOldData = KelData(selected);
}

void KelChooseImageList::restoreOldData()
{
    // A void value means that no selection was ever saved, and the present one is kept.
    if (fOldData.getType() == kelVoidType)
        return;
    // The saved value is a position and not a name, so it leads back to the same list only while
    // the names keep their order.
    fChooser.fImageListNames.singleSelectAt(static_cast<long>(fOldData));
}

// ==== class glue

KEL_FNOFT_H(KelImgLstSelector)
KEL_FNOFT_T(KelImgLstSelector)
KEL_FNOFT_ET(KelImgLstSelector)
KEL_FNOPT_H(KelImgLstSelector, KelObject, 0)
KEL_FNOPT_T(KelImgLstSelector)
KEL_FIOFT_H(KelImgLstSelector)
KEL_FIOFT_V(KelImgLstSelector, KelAtomString, 0)
KEL_FIOFT_V(KelImgLstSelector, KelNum<long>, 1)
KEL_FIOFT_T(KelImgLstSelector)
KEL_FIOFT_E(KelImgLstSelector, fImageListName)
KEL_FIOFT_E(KelImgLstSelector, fCurrent)
KEL_FIOFT_ET(KelImgLstSelector)
KEL_FIOPT_H(KelImgLstSelector, KelObject, 2)
KEL_FIOPT_E(KelImgLstSelector, 0, 0)
KEL_FIOPT_E(KelImgLstSelector, 1, 0)
KEL_FIOPT_T(KelImgLstSelector)
KEL_CTC(KelImgLstSelector, 0, KEL_VIEWS)
KEL_CREATE(KelImgLstSelector)
KEL_GET_MO(KelImgLstSelector)

KEL_FNOFT_H(KelImgLstChooser)
KEL_FNOFT_V(KelImgLstChooser, void, (KelNum<bool>, KelNum<long>), 0)
KEL_FNOFT_T(KelImgLstChooser)
KEL_FNOFT_E(KelImgLstChooser, imageListSelected, kelAdapter)
KEL_FNOFT_ET(KelImgLstChooser)
KEL_FNOPT_H(KelImgLstChooser, KelObject, 1)
KEL_FNOPT_E(KelImgLstChooser, 0)
KEL_FNOPT_T(KelImgLstChooser)
KEL_FIOFT_H(KelImgLstChooser)
KEL_FIOFT_V(KelImgLstChooser, KelImgLstSelector, 0)
KEL_FIOFT_V(KelImgLstChooser, KelPrimitiveArray<KelAtom>, 1)
KEL_FIOFT_T(KelImgLstChooser)
KEL_FIOFT_E(KelImgLstChooser, fImageList)
KEL_FIOFT_E(KelImgLstChooser, fImageListNames)
KEL_FIOFT_ET(KelImgLstChooser)
KEL_FIOPT_H(KelImgLstChooser, KelObject, 2)
KEL_FIOPT_E(KelImgLstChooser, 0, 0)
KEL_FIOPT_E(KelImgLstChooser, 1, 0)
KEL_FIOPT_T(KelImgLstChooser)
KEL_CTC(KelImgLstChooser, 0, KEL_VIEWS)
KEL_CREATE(KelImgLstChooser)
KEL_GET_MO(KelImgLstChooser)

KEL_FNOFT_H(KelChooseImageList)
KEL_FNOFT_T(KelChooseImageList)
KEL_FNOFT_ET(KelChooseImageList)
KEL_FNOPT_H(KelChooseImageList, KelPropertyObject, 0)
KEL_FNOPT_T(KelChooseImageList)
KEL_FIOFT_H(KelChooseImageList)
KEL_FIOFT_V(KelChooseImageList, KelImgLstChooser, 0)
KEL_FIOFT_T(KelChooseImageList)
KEL_FIOFT_E(KelChooseImageList, fChooser)
KEL_FIOFT_ET(KelChooseImageList)
KEL_FIOPT_H(KelChooseImageList, KelPropertyObject, 1)
KEL_FIOPT_E(KelChooseImageList, 0, 0)
KEL_FIOPT_T(KelChooseImageList)
KEL_CTC(KelChooseImageList, 0, KEL_VIEWS)
KEL_CREATE(KelChooseImageList)
KEL_GET_MO(KelChooseImageList)
