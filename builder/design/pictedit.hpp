// KelPictureEditor: the value of a gallery item's "Picture" property. Its
// dialog offers a recorded view of the item's template (a metafile), a
// bitmap file or an image of the builder's image list; asked afterwards, it
// hands the chosen picture over.
#pragma once

#include "design/tabItem.hpp"
#include "design/viewpict.hpp"

#include <bitmap.hpp>
#include <hookslot.hpp>
#include <imglstch.hpp>
#include <kelnum.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <memory>

class KelPictureEditor : public KelPropertyObject {
public:
    KelPictureEditor();
    // The choices; the copy holds copies of the template's pictures in a
    // manager of its own, so that no picture is deleted twice.
    KelPictureEditor(const KelPictureEditor& other);
    ~KelPictureEditor() override;
    KelPictureEditor& operator=(const KelPictureEditor& other);

    KEL_GET_SDO(KelPictureEditor)
    KEL_SET_EQUALTO(KelPictureEditor)

    // False without an item or for an item type outside 0 to 5.
    bool init(KelViewPicture* picture, KelTabItem* item);
    // A picture the caller owns; the initial picture after a cancel.
    KelViewPicture* getPicture();
    // The function table's one entry: lets the user choose a bitmap file.
    void selectBitmap();
    // The selected metafile entry's class and view; false without one.
    virtual bool getViewClassName(KelString& className, KelString& viewName);
    virtual void setImageIndexBasedOnItemType(int itemType);
    KelString& getDataString() override;

    KelClassViewPictureMgr& getPictureMgr() { return *fPictureMgr; }
    KelViewPicture* getInitialPicture() const { return fInitialPicture; }
    bool bitmapUntouched() const { return fBitmapUntouched; }

    // Asks for a bitmap file, starting in the folder given; false when the
    // user cancels. Set by the builder's window layer.
    static KelHookSlot<bool (*)(const KelFilePath& folder, KelFilePath& chosen)> fChooseBitmapFileFunc;
    // Where the builder was launched from: the bitmap chooser starts there.
    static KelHookSlot<KelFilePath (*)()> fLaunchFolderFunc;
    // The gallery's template folder, where the items' template files lie.
    static KelHookSlot<KelFilePath (*)()> fTemplateFolderFunc;

    static constexpr int kMetaFile = 0;
    static constexpr int kBitmap = 1;
    static constexpr int kSystemImage = 2;

    // --- published fields, in this order
    KelNum<int> fPictureType { kSystemImage };
    KelPrimitiveArray<KelString> fMetaFileList;
    KelBitmap fBitmap;
    KelImgLstSelector fImageSelector;

private:
    long selectedEntry();

    std::unique_ptr<KelClassViewPictureMgr> fPictureMgr;
    // The item's; not owned.
    KelViewPicture* fInitialPicture { nullptr };
    bool fBitmapUntouched { true };
    KelString fDataString;
};
