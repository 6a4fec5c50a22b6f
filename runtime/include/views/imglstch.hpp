// The choosers of image lists: KelImgLstSelector records a chosen list and
// image (its view shows the list through a KelImageListView),
// KelImgLstChooser offers the names of every known list and records the
// choice in its selector, and KelChooseImageList is the property object
// that a property sheet holds for a property naming an image list. The
// wiring between them is the mappers of their class tables.
#pragma once

#include <viewsglue.hpp>

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelImgLstSelector : public KelObject {
public:
    KelImgLstSelector() = default;
    KelImgLstSelector(const KelImgLstSelector& other);
    KelImgLstSelector& operator=(const KelImgLstSelector& other);
    // Its connections go with it.
    ~KelImgLstSelector() override;

    KEL_GET_SDO(KelImgLstSelector)
    KEL_SET_EQUALTO(KelImgLstSelector)

    KelAtomString fImageListName;
    // -1: no image.
    KelNum<long> fCurrent { -1 };
};

class KelImgLstChooser : public KelObject {
public:
    // The names on offer, the chooser connected to itself.
    KelImgLstChooser();
    // The choice and the names, connected likewise; the list is not built
    // again.
    KelImgLstChooser(const KelImgLstChooser& other);
    KelImgLstChooser& operator=(const KelImgLstChooser& other);
    ~KelImgLstChooser() override;

    KEL_GET_SDO(KelImgLstChooser)
    KEL_SET_EQUALTO(KelImgLstChooser)

    // "(None)" first, then the names the image lists' names hook appends.
    void buildList();
    // A selected name becomes the selector's list name.
    void imageListSelected(KelNum<bool> selectedState, KelNum<long> selectedIndex);

    KelImgLstSelector fImageList;
    KelPrimitiveArray<KelAtom> fImageListNames;

private:
    void connectToItself();
};

class KelChooseImageList : public KelPropertyObject {
public:
    KelChooseImageList() = default;
    // Selects the name when it is on offer, else "(None)".
    explicit KelChooseImageList(const KelAtom& name);
    KelChooseImageList(const KelChooseImageList& other);
    KelChooseImageList& operator=(const KelChooseImageList& other);
    ~KelChooseImageList() override;

    KEL_GET_SDO(KelChooseImageList)
    KEL_SET_EQUALTO(KelChooseImageList)

    // The selected name; empty when nothing is selected.
    KelString& getDataString() override;
    bool canEditObject() override;
    // The selected index becomes the saved value; with no selection the
    // saved value stays.
    void saveOldData() override;
    // The saved index is selected again, alone.
    void restoreOldData() override;

    // The image list a property table names under `key`: the chooser's
    // selection when the sheet gave one, else the stored name; "(None)"
    // and a missing entry are nil.
    static KelAtom chosenName(KelTable& table, const KelAtom& key);

    KelImgLstChooser fChooser;
};
