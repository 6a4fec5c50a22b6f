// KelPictureButton, a push button whose draw part is one image of a named
// image list, chosen by the button's state (up, down, focused, focused-down
// or disabled), and KelChooseBitmapButton, the property object through
// which a property sheet edits the list and the five choices.
#pragma once

#include <imglist.hpp>
#include <imglstch.hpp>
#include <pushbtn.hpp>
#include <viewsglue.hpp>

#include <atomstring.hpp>
#include <bitmap.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <string.hpp>

class KelPictureButton : public KelPushButton {
public:
    // A bordered, picture-only button with no list.
    KelPictureButton();
    // The push-button part, the five indexes and the list.
    KelPictureButton(const KelPictureButton& other);
    KelPictureButton& operator=(const KelPictureButton& other);
    ~KelPictureButton() override;

    KEL_GET_SDO(KelPictureButton)
    KEL_SET_EQUALTO(KelPictureButton)

    // --- called by name; changes nothing shown.
    void setBitmap(KelRef<KelBitmap>& bitmap);

    // --- the view's operations
    KelTable& getProperties(bool sheet) override;
    using KelPushButton::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    // The desired width at the text width shown; never larger.
    long maxDrawableWidth() override;
    long maxDrawableHeight() override { return desiredDrawableHeight(); }
    bool canBeBiggerThanMax(KelAxis) override { return false; }
    // The character counts stay as set.
    void computeDesired() override { }

    // --- the push button's operations
    void redrawDrawPart(KelRect& rect, KelShadedDC& dc) override;
    // Image 0's size; an empty picture-only button is 19 by 17.
    long drawPartWidth() override;
    long drawPartHeight() override;
    long pbSpacerThickness() override;
    KelString getButtonTitle() override { return KelPushButton::getButtonTitle(); }

    // --- the picture button's own virtual operations, in this order
    // Asks for new bounds; the name is not kept.
    virtual void setDisplayName(KelString name);
    // Repaints in place when image 0 keeps its size, else asks for bounds.
    virtual void setImageList(KelAtomString& imageList);
    // The up and down images.
    virtual void setImageIndex(long index);

    // The image for the current state and focus; -1 for none.
    long currentImage();

    KelImageList fButtonImages;
    long fUpIndex { -1 };
    long fDownIndex { -1 };
    long fFocusedIndex { -1 };
    long fFocusedDownIndex { -1 };
    long fDisabledIndex { -1 };

private:
    void copySettings(const KelPictureButton& other);
    void loadImageList(const KelAtom& name);
};

class KelChooseBitmapButton : public KelChooseImageList {
public:
    KelChooseBitmapButton();
    explicit KelChooseBitmapButton(const KelAtom& imageList);
    // The chooser and all five selectors; the deck's card and field1 start
    // afresh.
    KelChooseBitmapButton(const KelChooseBitmapButton& other);
    KelChooseBitmapButton& operator=(const KelChooseBitmapButton& other);
    // Its dialog connection goes with it.
    ~KelChooseBitmapButton() override;

    KEL_GET_SDO(KelChooseBitmapButton)
    KEL_SET_EQUALTO(KelChooseBitmapButton)

    // The chosen list; nil for "(None)" or no choice.
    KelAtom chosenImageList() const;

    KelImgLstSelector fBitmap;
    KelImgLstSelector fAltBitmap;
    KelImgLstSelector fDisableBitmap;
    KelImgLstSelector fDisableAltBitmap;
    KelNum<short> fDeck { 0 };
    KelNum<int> field1 { 0 };
    KelImgLstSelector fDisabled;

private:
    void copySelectors(const KelChooseBitmapButton& other);
};
