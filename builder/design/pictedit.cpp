/*
 * Lets a gallery item's picture be one of three things: a view recorded in the item's template, a
 * bitmap, or an index into an image list. Control starts in init, which lists the template's views
 * and sets the choice from the item's present picture; the published fields can then change, and
 * getPicture turns them into a picture for the caller. Both methods depend on the picture manager
 * the template was opened in, so init must have run before a metafile can be handed over. The data
 * string follows the choice and is the text shown for the property.
 */
#include "design/pictedit.hpp"

#include "glue/builderregister.hpp"

#include <atom.hpp>
#include <fileinfo.hpp>
#include <filepath.hpp>
#include <objectregister.hpp>

#include <string>

namespace {

const char* const kMetaFileText = "Metafile";
const char* const kBitmapText = "Bitmap";
const char* const kSystemImageText = "System Image";
// The image used when nothing better is known: for item types without an image of their own, and
// for a bitmap choice with no file chosen.
constexpr long kMissingImage = 50;

// Answers like a cancelled chooser, so that until a real one is set selectBitmap leaves the bitmap
// as it is.
bool noBitmapFile(const KelFilePath&, KelFilePath&)
{
    return false;
}

KelFilePath noLaunchFolder()
{
    return KelFilePath();
}

// A std::string must not be built from a null pointer, so a null text becomes an empty one.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The item's picture is the one the project holds under its keys.
KelObject* pictureEditorFor(KelTabItem& item)
{
    auto* editor = new KelPictureEditor;
    KelClassViewPictureMgr* project = KelClassViewPictureMgr::fProjectManagerFunc();
    // Without a project the picture is null, which init treats as no picture. The result of init
    // is not used: an item type outside 0 to 5 still gets an editor, with the default choices.
    editor->init(project ? project->lookup(item.fClassName.getAtom(), item.fViewName.getAtom()) : nullptr, &item);
    return editor;
}

// The comma expression stores the function during static initialization and yields true. The slot
// is constinit in its own file, so it is ready whatever order the files are initialized in.
[[maybe_unused]] const bool gSheetPictures = (KelTabItem::fPictureEditorFunc = &pictureEditorFor, true);

} // namespace

constinit KelHookSlot<bool (*)(const KelFilePath&, KelFilePath&)> KelPictureEditor::fChooseBitmapFileFunc {
    noBitmapFile
};
constinit KelHookSlot<KelFilePath (*)()> KelPictureEditor::fLaunchFolderFunc { noLaunchFolder };
constinit KelHookSlot<KelFilePath (*)()> KelPictureEditor::fTemplateFolderFunc { noLaunchFolder };

KelPictureEditor::KelPictureEditor()
    : fBitmap(KelAtom("default")), fPictureMgr(std::make_unique<KelClassViewPictureMgr>())
{
    // The starting choice is a system image, which is why the data string below says so; no image
    // is current until init or the dialog sets one.
    fImageSelector.fImageListName = KelAtom("Control List");
    fImageSelector.fCurrent = -1;
    fDataString = KelString(kSystemImageText);
}

// The initial picture is copied as a pointer, so both editors refer to the same picture of the
// item.
KelPictureEditor::KelPictureEditor(const KelPictureEditor& other)
    : KelPropertyObject(other), fPictureType(other.fPictureType), fMetaFileList(other.fMetaFileList),
      fBitmap(other.fBitmap), fImageSelector(other.fImageSelector),
      fPictureMgr(std::make_unique<KelClassViewPictureMgr>(*other.fPictureMgr)),
      fInitialPicture(other.fInitialPicture), fBitmapUntouched(other.fBitmapUntouched),
      fDataString(other.fDataString)
{
}

KelPictureEditor::~KelPictureEditor() = default;

KelPictureEditor& KelPictureEditor::operator=(const KelPictureEditor& other)
{
    if (&other != this) {
        KelPropertyObject::operator=(other);
        fPictureType = other.fPictureType;
        fMetaFileList = other.fMetaFileList;
        fBitmap = other.fBitmap;
        fImageSelector = other.fImageSelector;
        fPictureMgr = std::make_unique<KelClassViewPictureMgr>(*other.fPictureMgr);
        fInitialPicture = other.fInitialPicture;
        fBitmapUntouched = other.fBitmapUntouched;
        fDataString = other.fDataString;
    }
    return *this;
}

KelString& KelPictureEditor::getDataString()
{
    return fDataString;
}

// Type 1 gives image 52 and type 2 gives 53, types 3 and 4 share 51, and the rest, such as 0 or 5,
// get 50.
void KelPictureEditor::setImageIndexBasedOnItemType(int itemType)
{
    long image = kMissingImage;
    switch (itemType) {
    case 1:
        image = 52;
        break;
    case 2:
        image = 53;
        break;
    case 3:
    case 4:
        image = 51;
        break;
    default:
        break;
    }
    fImageSelector.fCurrent = image;
}

bool KelPictureEditor::init(KelViewPicture* picture, KelTabItem* item)
{
    // Set ahead of the checks, so that getPicture can return the initial picture after a cancel
    // even when init gives up early.
    fBitmapUntouched = true;
    fInitialPicture = picture;
    if (!item)
        return false;
    fDataString = KelString(kSystemImageText);
    const int type = item->fType;
    if (type < 0 || type > 5)
        return false;

    KelFilePath file = fTemplateFolderFunc();
    // The item contributes the file's name and the hook the folder, so the template is looked for
    // in the gallery's folder.
    file.setName(static_cast<const char*>(item->fTemplateFile.getFilePath(0).getName()));
    KelFileInfo info;
    info.setFilePath(file, 0);
    fPictureMgr->setQuiet(true);
    // A template's classes are its own, not the open project's.
    fPictureMgr->openTemplate(info);
    KelPrimitiveArray<KelAtom> views;
    fPictureMgr->getStringListOfClassViews(views);
    // Emptied first, because init can run again on the same editor. Each entry is the text
    // getViewClassName later splits.
    fMetaFileList.removeAll();
    for (long i = 0; i < views.length(); ++i)
        fMetaFileList.add(KelString(static_cast<KelAtom*>(views.getElementPtr(i))->str()));

    // A null picture reads as kelNoPicture with an empty union and so reaches the default case
    // below.
    const KelPictureType pictureType = picture ? picture->getPictureType() : kelNoPicture;
    const KelPictureUnion content = picture ? picture->getPicture() : KelPictureUnion {};
    switch (pictureType) {
    case kelMetaFilePicture: {
        fPictureType = kMetaFile;
        const char* named = content.fMetaFile ? content.fMetaFile->getMetaFileName().str() : nullptr;
        const std::string name = named ? named : "";
        // A name that is not listed falls back to the first entry: with three entries and a match
        // on the last, found is 2; with no match it stays 0. An empty list selects nothing, and
        // getPicture then returns null for the metafile choice.
        long found = 0;
        for (long i = 0; i < fMetaFileList.length(); ++i) {
            if (text(*static_cast<KelString*>(fMetaFileList.getElementPtr(i))) == name) {
                found = i;
                break;
            }
        }
        if (fMetaFileList.length() > 0)
            fMetaFileList.singleSelectAt(found);
        fDataString = KelString(kMetaFileText);
        break;
    }
    case kelBitmapPicture:
        fPictureType = kBitmap;
        if (content.fBitmap)
            fBitmap = *content.fBitmap;
        fDataString = KelString(kBitmapText);
        break;
    // The data string needs no change here, as it was set to the system image text near the start.
    case kelSystemImagePicture:
        fPictureType = kSystemImage;
        fImageSelector.fCurrent = content.fImageId;
        break;
    default:
        fPictureType = kSystemImage;
        setImageIndexBasedOnItemType(type);
        break;
    }
    return true;
}

long KelPictureEditor::selectedEntry()
{
    for (long i = 0; i < fMetaFileList.length(); ++i)
        if (fMetaFileList.isSelected(i))
            return i;
    return -1;
}

bool KelPictureEditor::getViewClassName(KelString& className, KelString& viewName)
{
    const long selected = selectedEntry();
    if (selected < 0)
        return false;
    const std::string entry = text(*static_cast<KelString*>(fMetaFileList.getElementPtr(selected)));
    // Splits at the first colon and accepts one or two. In "Gauge::Main" the colon is at 5 and the
    // view starts at 7; in "Gauge:Main" it starts at 6. An entry without a colon returns false and
    // leaves both arguments as they were.
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos)
        return false;
    className = KelString(entry.substr(0, colon).c_str());
    const std::size_t view = entry.compare(colon, 2, "::") == 0 ? colon + 2 : colon + 1;
    viewName = KelString(entry.substr(view).c_str());
    return true;
}

KelViewPicture* KelPictureEditor::getPicture()
{
    // A result of 2 is a cancel: the same pointer init was given goes back, possibly null, and the
    // fields are not read.
    if (fDialogResult == 2)
        return fInitialPicture;
    switch (static_cast<int>(fPictureType)) {
    case kMetaFile: {
        fDataString = KelString(kMetaFileText);
        KelString className;
        KelString viewName;
        if (!getViewClassName(className, viewName))
            return nullptr;
        // The view is taken out of the manager rather than looked up, so that the caller can own
        // it. Its entry stays in the list.
        return fPictureMgr->removeView(KelAtom(static_cast<const char*>(className)),
                                       KelAtom(static_cast<const char*>(viewName)), false);
    }
    case kBitmap: {
        KelPictureUnion content {};
        // selectBitmap is what clears this flag; until then the bitmap choice yields the system
        // image 50, and the data string says so.
        if (fBitmapUntouched) {
            fDataString = KelString(kSystemImageText);
            content.fImageId = kMissingImage;
            return new KelViewPicture(KelAtom(), content, kelSystemImagePicture);
        }
        fDataString = KelString(kBitmapText);
        // The picture gets a bitmap of its own, so the editor's one can change or go without
        // touching it.
        content.fBitmap = new KelBitmap(fBitmap);
        return new KelViewPicture(KelAtom(), content, kelBitmapPicture);
    }
    // Also takes values other than the three constants, since the picture type is a published
    // number.
    default: {
        fDataString = KelString(kSystemImageText);
        KelPictureUnion content {};
        content.fImageId = fImageSelector.fCurrent;
        return new KelViewPicture(KelAtom(), content, kelSystemImagePicture);
    }
    }
}

void KelPictureEditor::selectBitmap()
{
    // Taken once: later choices start where the builder was launched.
    static const KelFilePath launch = fLaunchFolderFunc();
    KelFilePath chosen;
    // A cancel returns before anything is changed, so an earlier choice of bitmap survives it.
    if (!fChooseBitmapFileFunc(launch, chosen))
        return;
    KelFileInfo info;
    info.setFilePath(chosen, 0);
    fBitmap.create(&info, KelAtom(static_cast<const char*>(chosen.getName())), 0);
    fBitmapUntouched = false;
}

// ==== class glue

KEL_FNOFT_H(KelPictureEditor)
KEL_FNOFT_V(KelPictureEditor, void, (), 0)
KEL_FNOFT_T(KelPictureEditor)
KEL_FNOFT_E(KelPictureEditor, selectBitmap, kelAdapter)
KEL_FNOFT_ET(KelPictureEditor)
KEL_FNOPT_H(KelPictureEditor, KelPropertyObject, 1)
KEL_FNOPT_E(KelPictureEditor, 0)
KEL_FNOPT_T(KelPictureEditor)
KEL_FIOFT_H(KelPictureEditor)
KEL_FIOFT_V(KelPictureEditor, KelNum<int>, 0)
KEL_FIOFT_V(KelPictureEditor, KelPrimitiveArray<KelString>, 1)
KEL_FIOFT_V(KelPictureEditor, KelBitmap, 2)
KEL_FIOFT_V(KelPictureEditor, KelImgLstSelector, 3)
KEL_FIOFT_T(KelPictureEditor)
KEL_FIOFT_E(KelPictureEditor, fPictureType)
KEL_FIOFT_E(KelPictureEditor, fMetaFileList)
KEL_FIOFT_E(KelPictureEditor, fBitmap)
KEL_FIOFT_E(KelPictureEditor, fImageSelector)
KEL_FIOFT_ET(KelPictureEditor)
KEL_FIOPT_H(KelPictureEditor, KelPropertyObject, 4)
KEL_FIOPT_E(KelPictureEditor, 0, 0)
KEL_FIOPT_E(KelPictureEditor, 1, 0)
KEL_FIOPT_E(KelPictureEditor, 2, 0)
KEL_FIOPT_E(KelPictureEditor, 3, 0)
KEL_FIOPT_T(KelPictureEditor)
KEL_CTC(KelPictureEditor, 0, KEL_BUILDER)
KEL_CREATE(KelPictureEditor)
KEL_GET_MO(KelPictureEditor)
KEL_BUILDER_FORCE_INSTANTIATE(KelPictureEditor)
