// The picture button: its draw part, one image of a named list chosen by
// state, the sizes around it, its stored and sheet forms; and the property
// object that chooses the list and the images.
#include <pictbtn.hpp>

#include "glue/viewsatomlist.hpp"

#include <shadeddc.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

#include <platform/afx_cmn.hpp>

namespace {

const KelAtom kInteractorName("Picture Button");
const KelAtom kShowDrawPart("Show Draw Part");
// Read by setProperties beside kelAtomBitmaps; getProperties writes only the latter.
const KelAtom kOldImageListKey("Image List");
const KelAtom kCaptionIsVisible("Caption Is Visible");
// An entry that means no list: chosenImageList turns it into the nil atom.
const KelAtom kNoneName("(None)");
const KelAtom kConnection("Choose Bitmap Connection");

// Image 0's stand-in size of an empty picture-only button.
constexpr long kEmptyWidth = 19;
constexpr long kEmptyHeight = 17;
constexpr long kPictureSpacer = 4;

// The five state keys with the member each sets, in the order written.
struct StateKey {
    KelAtom key;
    long KelPictureButton::*index;
    KelImgLstSelector KelChooseBitmapButton::*selector;
};

// The selector names do not match the states they serve: fDisableBitmap holds the focused image
// and fDisableAltBitmap the focused down image, while fDisabled alone is for the disabled state.
// Copying and both property forms loop over this table, so a row added here reaches them all;
// currentImage makes its choice separately.
const StateKey kStateKeys[] = {
    { KelAtom("Up State"), &KelPictureButton::fUpIndex, &KelChooseBitmapButton::fBitmap },
    { KelAtom("Down State"), &KelPictureButton::fDownIndex, &KelChooseBitmapButton::fAltBitmap },
    { KelAtom("Focused State"), &KelPictureButton::fFocusedIndex, &KelChooseBitmapButton::fDisableBitmap },
    { KelAtom("Focused Down State"), &KelPictureButton::fFocusedDownIndex,
      &KelChooseBitmapButton::fDisableAltBitmap },
    { KelAtom("Disabled State"), &KelPictureButton::fDisabledIndex, &KelChooseBitmapButton::fDisabled },
};

} // namespace

// ==== the picture button

KelPictureButton::KelPictureButton()
{
    setInteractorName(kInteractorName);
    fBorderIsShowing = true;
    fShowBorder = true;
    fShowText = false;
    fShowDrawPart = true;
    fShowMargin = true;
    fToggleMode = false;
    fShiftOnPress = true;
    fWideBorder = false;
    fShowAlternateTitle = false;
    isControlView(true);
}

KelPictureButton::KelPictureButton(const KelPictureButton& other) : KelPushButton(other)
{
    copySettings(other);
}

KelPictureButton& KelPictureButton::operator=(const KelPictureButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPushButton::operator=(other);
    copySettings(other);
    return *this;
}

KelPictureButton::~KelPictureButton() = default;

// Covers only the list and the five indices. Flags such as fShowText come with KelPushButton's own
// copySettings, which takes another parameter type and so is not overridden by this one; both run
// on a copy.
void KelPictureButton::copySettings(const KelPictureButton& other)
{
    fButtonImages = other.fButtonImages;
    for (const StateKey& state : kStateKeys)
        this->*state.index = other.*state.index;
}

// The nil atom gives an empty list. Nothing is laid out or painted here, so the caller must do
// that afterwards.
void KelPictureButton::loadImageList(const KelAtom& name)
{
    if (name == KEL_NIL_ATOM)
        fButtonImages = KelImageList();
    else
        fButtonImages = name;
}

void KelPictureButton::setBitmap(KelRef<KelBitmap>&)
{
}

void KelPictureButton::setDisplayName(KelString)
{
    requestNewBounds(this, false);
}

// Only image 0 is measured, because the draw part takes its size from that image. Going from a 16
// by 16 list to another of that size just repaints; going to 32 by 32 asks for new bounds. The
// state indices stay as they are and now pick from the new list.
void KelPictureButton::setImageList(KelAtomString& imageList)
{
    // Read before loadImageList, which replaces the list being measured.
    const long oldWidth = fButtonImages.getImageWidth(0);
    const long oldHeight = fButtonImages.getImageHeight(0);
    loadImageList(imageList.getValue(nullptr));
    if (fButtonImages.getImageWidth(0) == oldWidth && fButtonImages.getImageHeight(0) == oldHeight) {
        invalidateDrawable(false);
        update();
        return;
    }
    requestNewBounds(this, false);
}

// The focused, focused down and disabled indices are left alone, so where they are not negative
// they still win in their states. The size hangs on image 0 and not on the index, so a repaint is
// enough.
void KelPictureButton::setImageIndex(long index)
{
    fUpIndex = index;
    fDownIndex = index;
    invalidateDrawable(false);
    update();
}

// ==== sizes

long KelPictureButton::maxDrawableWidth()
{
    // With a caption the maximum text width counts. Without one textPartWidth is 0 either way, so
    // the maximum is the same as the minimum.
    return desiredDrawableWidth(!fShowText);
}

// A button with neither picture nor caption still gets 19 pixels, so that it does not shrink to
// its frame. With a caption an empty list takes no width at all.
long KelPictureButton::drawPartWidth()
{
    if (!fShowDrawPart)
        return 0;
    const long width = fButtonImages.getImageWidth(0);
    return width == 0 && !fShowText ? kEmptyWidth : width;
}

long KelPictureButton::drawPartHeight()
{
    if (!fShowDrawPart)
        return 0;
    const long height = fButtonImages.getImageHeight(0);
    return height == 0 && !fShowText ? kEmptyHeight : height;
}

// The gap is needed only between two visible parts. A 16 by 16 picture with a caption gives 4; an
// empty list, a hidden draw part or a hidden caption gives 0.
long KelPictureButton::pbSpacerThickness()
{
    const bool picture = fButtonImages.getImageWidth(0) > 0 && fButtonImages.getImageHeight(0) > 0;
    return picture && fShowDrawPart && fShowText ? kPictureSpacer : 0;
}

// ==== drawing

long KelPictureButton::currentImage()
{
    // Disabled is tested first, then down, then focus. With up 0, down 1 and focused down -1, a
    // pressed button with focus shows image 1; if down were -1 as well, it would show image 0.
    long index;
    if (!viewIsEnabled())
        index = fDisabledIndex;
    else if (fState == kelPushButtonDown)
        index = fHasFocus && fFocusedDownIndex >= 0 ? fFocusedDownIndex : fDownIndex;
    else
        index = fHasFocus ? fFocusedIndex : fUpIndex;
    // The result can still be negative when no up image is set; redrawDrawPart then paints
    // nothing.
    return index < 0 ? fUpIndex : index;
}

// Only the top left corner of the rectangle is used: the image is drawn at its own size, neither
// stretched nor clipped to the rectangle.
void KelPictureButton::redrawDrawPart(KelRect& rect, KelShadedDC& dc)
{
    CImageList* list = fButtonImages.getImageList();
    if (!list || list->GetImageCount() == 0)
        return;
    const long index = currentImage();
    // An index can outlive its list: after setImageList brings in a list of three images, a stored
    // index of 5 must not reach Draw.
    if (index < 0 || index >= list->GetImageCount())
        return;
    // FromHandle gives a temporary wrapper that does not own the device context, so it must not be
    // kept or deleted.
    list->Draw(CDC::FromHandle(dc.getSystemContext()), static_cast<int>(index),
               POINT { static_cast<int>(rect.left), static_cast<int>(rect.top) }, ILD_NORMAL);
}

// ==== properties

KelTable& KelPictureButton::getProperties(bool sheet)
{
    KelTable& table = KelPushButton::getProperties(sheet);
    // Not kept as a property, since setProperties turns the draw part on whatever the table says.
    table.delIfExists(kShowDrawPart);
    if (sheet) {
        // The sheet edits the list and the images as one object, so the five indices are loaded
        // into its selectors; setProperties reads them back the same way.
        auto* chooser = new KelChooseBitmapButton(fButtonImages.getName());
        for (const StateKey& state : kStateKeys)
            (chooser->*state.selector).fCurrent = this->*state.index;
        table.set(kelAtomBitmaps, KelData(static_cast<const KelProbeObject*>(chooser)));
    } else {
        table.setOrDefault(kelAtomBitmaps, KelData(fButtonImages.getName()), KelData(KelAtom()), false);
        // The default of -1 means no image of its own for that state and must stay equal to the
        // fallback in setProperties.
        for (const StateKey& state : kStateKeys)
            table.setOrDefault(state.key, KelData(this->*state.index), KelData(-1L), false);
    }
    // Has to follow the base call, which deletes this key from the table.
    table.setOrDefault(kCaptionIsVisible, KelData(fShowText), KelData(false), sheet);
    return table;
}

void KelPictureButton::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // The base reads its own settings first and asks for new bounds while the old images are still
    // in place. That is why this method asks again at its end.
    KelPushButton::setProperties(instance, local, sheet);
    borderIsShowing(static_cast<bool>(propertyNameChanged(kelAtomBorder, kelAtomShowBorder, instance, KelData(true))));
    if (sheet) {
        KelData value;
        KelChooseBitmapButton* chooser = nullptr;
        // An entry that is missing, is not an object or is an object of another class leaves
        // chooser null. The list is then emptied and all five indices become -1.
        if (instance.get(kelAtomBitmaps, value) && value.getType() == kelObjectType)
            chooser = dynamic_cast<KelChooseBitmapButton*>(static_cast<KelProbeObject*>(value));
        loadImageList(chooser ? chooser->chosenImageList() : KelAtom());
        for (const StateKey& state : kStateKeys)
            this->*state.index = chooser ? static_cast<long>((chooser->*state.selector).fCurrent) : -1;
    } else {
        const KelAtom name(propertyNameChanged(kOldImageListKey, kelAtomBitmaps, instance, KelData(KelAtom())));
        // In the stored form a nil name leaves the present list in place, whereas the sheet branch
        // empties it.
        if (name != KEL_NIL_ATOM)
            fButtonImages = name;
        for (const StateKey& state : kStateKeys)
            this->*state.index = static_cast<long>(instance.getOrDefault(state.key, KelData(-1L)));
    }
    fShowText = static_cast<bool>(
        propertyNameChanged(kelAtomCaptionIsVisible, kCaptionIsVisible, instance, KelData(false)));
    // The base call has just set this from the table with a default of false, so it must be turned
    // on again after it.
    fShowDrawPart = true;
    requestNewBounds(this, false);
}

// ==== the chooser

KelChooseBitmapButton::KelChooseBitmapButton()
{
    connect(kConnection);
}

KelChooseBitmapButton::KelChooseBitmapButton(const KelAtom& imageList) : KelChooseImageList(imageList)
{
    // The chooser's own selection finds only names on offer; the choice
    // keeps the list also when no names are offered.
    fChooser.fImageList.fImageListName = imageList;
    connect(kConnection);
}

// The connection belongs to each object, so a copy makes its own. Assignment does not connect,
// because its target did so when it was constructed.
KelChooseBitmapButton::KelChooseBitmapButton(const KelChooseBitmapButton& other) : KelChooseImageList(other)
{
    copySelectors(other);
    connect(kConnection);
}

KelChooseBitmapButton& KelChooseBitmapButton::operator=(const KelChooseBitmapButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelChooseImageList::operator=(other);
    copySelectors(other);
    return *this;
}

KelChooseBitmapButton::~KelChooseBitmapButton()
{
    disconnect(true, true);
}

void KelChooseBitmapButton::copySelectors(const KelChooseBitmapButton& other)
{
    // All five: a copy that dropped the disabled image lost it on the
    // sheet's next apply.
    for (const StateKey& state : kStateKeys)
        this->*state.selector = other.*state.selector;
}

// Gives the nil atom for "(None)", which loadImageList takes as an empty list.
KelAtom KelChooseBitmapButton::chosenImageList() const
{
    const KelAtom name(fChooser.fImageList.fImageListName.getValue(nullptr));
    return name == kNoneName ? KelAtom() : name;
}

// ==== class glue

KEL_FNOFT_H(KelPictureButton)
KEL_FNOFT_V(KelPictureButton, void, (KelString), 0)
KEL_FNOFT_V(KelPictureButton, void, (KelRef<KelBitmap>&), 1)
KEL_FNOFT_V(KelPictureButton, void, (KelAtomString&), 2)
KEL_FNOFT_V(KelPictureButton, void, (long), 3)
KEL_FNOFT_T(KelPictureButton)
KEL_FNOFT_E(KelPictureButton, setDisplayName, kelAdapter)
KEL_FNOFT_E(KelPictureButton, setBitmap, kelAdapter)
KEL_FNOFT_E(KelPictureButton, setImageList, kelAdapter)
KEL_FNOFT_E(KelPictureButton, setImageIndex, kelAdapter)
KEL_FNOFT_ET(KelPictureButton)
KEL_FNOPT_H(KelPictureButton, KelPushButton, 4)
KEL_FNOPT_E(KelPictureButton, 0)
KEL_FNOPT_E(KelPictureButton, 1)
KEL_FNOPT_E(KelPictureButton, 2)
KEL_FNOPT_E(KelPictureButton, 3)
KEL_FNOPT_T(KelPictureButton)
KEL_FIOFT_H(KelPictureButton)
KEL_FIOFT_T(KelPictureButton)
KEL_FIOFT_ET(KelPictureButton)
KEL_FIOPT_H(KelPictureButton, KelPushButton, 0)
KEL_FIOPT_T(KelPictureButton)
KEL_CTC(KelPictureButton, 0, KEL_VIEWS)
KEL_CREATE(KelPictureButton)
KEL_GET_MO(KelPictureButton)

KEL_FNOFT_H(KelChooseBitmapButton)
KEL_FNOFT_T(KelChooseBitmapButton)
KEL_FNOFT_ET(KelChooseBitmapButton)
KEL_FNOPT_H(KelChooseBitmapButton, KelChooseImageList, 0)
KEL_FNOPT_T(KelChooseBitmapButton)
KEL_FIOFT_H(KelChooseBitmapButton)
KEL_FIOFT_V(KelChooseBitmapButton, KelImgLstSelector, 0)
KEL_FIOFT_V(KelChooseBitmapButton, KelImgLstSelector, 1)
KEL_FIOFT_V(KelChooseBitmapButton, KelImgLstSelector, 2)
KEL_FIOFT_V(KelChooseBitmapButton, KelImgLstSelector, 3)
KEL_FIOFT_V(KelChooseBitmapButton, KelNum<short>, 4)
KEL_FIOFT_V(KelChooseBitmapButton, KelNum<int>, 5)
KEL_FIOFT_V(KelChooseBitmapButton, KelImgLstSelector, 6)
KEL_FIOFT_T(KelChooseBitmapButton)
KEL_FIOFT_E(KelChooseBitmapButton, fBitmap)
KEL_FIOFT_E(KelChooseBitmapButton, fAltBitmap)
KEL_FIOFT_E(KelChooseBitmapButton, fDisableBitmap)
KEL_FIOFT_E(KelChooseBitmapButton, fDisableAltBitmap)
KEL_FIOFT_E(KelChooseBitmapButton, fDeck)
KEL_FIOFT_E(KelChooseBitmapButton, field1)
KEL_FIOFT_E(KelChooseBitmapButton, fDisabled)
KEL_FIOFT_ET(KelChooseBitmapButton)
KEL_FIOPT_H(KelChooseBitmapButton, KelChooseImageList, 7)
KEL_FIOPT_E(KelChooseBitmapButton, 0, 0)
KEL_FIOPT_E(KelChooseBitmapButton, 1, 0)
KEL_FIOPT_E(KelChooseBitmapButton, 2, 0)
KEL_FIOPT_E(KelChooseBitmapButton, 3, 0)
KEL_FIOPT_E(KelChooseBitmapButton, 4, 0)
KEL_FIOPT_E(KelChooseBitmapButton, 5, 0)
KEL_FIOPT_E(KelChooseBitmapButton, 6, 0)
KEL_FIOPT_T(KelChooseBitmapButton)
KEL_CTC(KelChooseBitmapButton, 0, KEL_VIEWS)
KEL_CREATE(KelChooseBitmapButton)
KEL_GET_MO(KelChooseBitmapButton)
