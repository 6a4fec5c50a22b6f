// The picture editor of a gallery item: what init makes of an item and its
// picture, what getPicture hands over for each choice and after a cancel,
// a copy's own manager, and the editor in the item's sheet form.
#include "design/pictedit.hpp"

#include "design/gallery.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <dialog.hpp>
#include <kelapp.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewhooks.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <bulletin.hpp>
#include <imglstvw.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// Declared outside the unnamed namespace because it is defined elsewhere; inside, this would name
// a different function with internal linkage.
void expectViewsGolden(HWND window, const std::string& name);

namespace fs = std::filesystem;

namespace {

// The conversion can give a null pointer, which must not reach std::string, so it becomes an empty
// text that can be compared.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Makes a small picture in memory, a filled rectangle of 8 by 4, and hands it to the caller, who
// either gives it to a manager or owns it. The metafile is named class::view, such as
// "Order::Main", the same form in which the editor lists its entries.
KelViewPicture* metaFilePicture(const char* className, const char* view)
{
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    RECT box { 0, 0, 8, 4 };
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 40));
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    KelPictureUnion picture {};
    const std::string name = std::string(className) + "::" + view;
    // Closing the device context ends the recording and yields the metafile handle, so it comes
    // after the drawing.
    picture.fMetaFile = new KelMetaFile(CloseEnhMetaFile(dc), 8, 4, KelAtom(name.c_str()));
    return new KelViewPicture(KelAtom(view), picture, kelMetaFilePicture);
}

// The first view of that class in the tree under `view`.
template <typename T>
T* findView(KelView* view)
{
    // Searches depth first and tests the view before its children, so a match nearer the root wins
    // along its branch. A null view counts as not found, which also covers a null child.
    if (!view)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(view))
        return found;
    for (long i = 0; i < view->numChildren(); ++i) {
        if (T* found = findView<T>(view->childView(i)))
            return found;
    }
    return nullptr;
}

KelViewPicture* imagePicture(long index)
{
    KelPictureUnion picture {};
    // The picture is just an index into the system images, with no handle or object behind it.
    picture.fImageId = index;
    return new KelViewPicture(KelAtom("Image"), picture, kelSystemImagePicture);
}

KelViewPicture* bitmapPicture()
{
    KelPictureUnion picture {};
    picture.fBitmap = new KelBitmap(4, 4);
    return new KelViewPicture(KelAtom("Bits"), picture, kelBitmapPicture);
}

// A gallery folder of the test's own holding one template, "temp0_Order.kpj",
// whose picture file has two views of "Order".
class PictureEditor : public ::testing::Test {
protected:
    // The bitmap chooser, the launch path and the map file are static and would outlast the test,
    // so they are saved before being changed and put back by the destructor. The launch path then
    // points at the scope's temporary directory, and the editor finds the picture file in the
    // folder made here.
    PictureEditor()
    {
        fSavedChooser = KelPictureEditor::fChooseBitmapFileFunc.get();
        fSavedLaunch = KEL::getLaunchPath();
        fSavedMap = KelGalleryTool::fCurrentMapFile;
        KEL::setLaunchPath(KelFilePath((fScope.fDirectory + "/").c_str()));
        KelGalleryTool::fCurrentMapFile = KelString("MFCTemplate.map");
        // The folder has to exist before the manager can write its file into it.
        fs::create_directories(gallery());
        KelClassViewPictureMgr pictures;
        pictures.addView(KelAtom("Order"), metaFilePicture("Order", "Main"));
        pictures.addView(KelAtom("Order"), metaFilePicture("Order", "Summary"));
        // The file shares its stem, temp0_Order, with the template named in the item, which is how
        // the two belong together. A fatal assertion cannot be used in a constructor, so this is
        // an expectation.
        EXPECT_TRUE(pictures.writeManagerFile(KelFilePath((gallery() / "temp0_Order.kelpicfile").string().c_str())));
        fItem = new KelTabItem;
        fItem->fName = KelString("Order");
        fItem->fType = 2;
        fItem->fTemplateFile.setFilePath(KelFilePath("temp0_Order.kpj"), 0);
    }
    ~PictureEditor() override
    {
        KelPictureEditor::fChooseBitmapFileFunc = fSavedChooser;
        KEL::setLaunchPath(fSavedLaunch);
        KelGalleryTool::fCurrentMapFile = fSavedMap;
    }

    fs::path gallery() const { return fs::path(fScope.fDirectory) / "TEMPLATE" / "MFC"; }
    // Gives the first selected entry, or an empty text when none is. The list hands out untyped
    // elements, hence the cast to the string type it holds.
    std::string selectedEntry(KelPictureEditor& editor)
    {
        for (long i = 0; i < editor.fMetaFileList.length(); ++i)
            if (editor.fMetaFileList.isSelected(i))
                return text(*static_cast<KelString*>(editor.fMetaFileList.getElementPtr(i)));
        return "";
    }

    // Declared first and so destroyed last: the directory is there for as long as the other
    // members are.
    projtesting::FrameScope fScope;
    // A plain function pointer, so a test can put in just a function or a lambda that captures
    // nothing.
    bool (*fSavedChooser)(const KelFilePath&, KelFilePath&) { nullptr };
    KelFilePath fSavedLaunch;
    KelString fSavedMap;
    KelRef<KelTabItem> fItem;
};

// The picture type is 0 for a metafile, 1 for a bitmap and 2 for a system image. Without a picture
// the editor starts on type 2 with an image chosen by the item's type: 52 for type 1, 53 for type
// 2, 51 for types 3 and 4, and 50 for type 0. With a picture, it starts on that picture's own
// kind.
TEST_F(PictureEditor, InitStartsOnTheItemsPictureOrOnTheDefaultOfItsType)
{
    enum Kind { kNone, kMeta, kLostMeta, kBitmap, kImage };
    const struct {
        const char* name;
        int itemType;
        Kind picture;
        int pictureType;
        const char* dataString;
        // The image expected in the selector; -1 marks the cases where it is not looked at.
        long image;
        // The entry expected to be selected. An empty text means no check, and "first" stands for
        // index 0 whatever its name, used when the picture's metafile, "Invoice::Gone", is not
        // among the template's.
        const char* selected;
    } cases[] = {
        { "project, no picture", 1, kNone, 2, "System Image", 52, "" },
        { "class, no picture", 2, kNone, 2, "System Image", 53, "" },
        { "field, no picture", 3, kNone, 2, "System Image", 51, "" },
        { "function, no picture", 4, kNone, 2, "System Image", 51, "" },
        { "type 0, no picture", 0, kNone, 2, "System Image", 50, "" },
        { "a listed metafile", 2, kMeta, 0, "Metafile", -1, "Order::Summary" },
        { "a metafile the file lacks", 2, kLostMeta, 0, "Metafile", -1, "first" },
        { "a bitmap", 2, kBitmap, 1, "Bitmap", -1, "" },
        { "a system image", 2, kImage, 2, "System Image", 17, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test keeps the picture and the editor just refers to it. Declared before the editor,
        // it is also destroyed after it.
        std::unique_ptr<KelViewPicture> picture;
        if (c.picture == kMeta)
            picture.reset(metaFilePicture("Order", "Summary"));
        else if (c.picture == kLostMeta)
            picture.reset(metaFilePicture("Invoice", "Gone"));
        else if (c.picture == kBitmap)
            picture.reset(bitmapPicture());
        else if (c.picture == kImage)
            picture.reset(imagePicture(17));
        KelRef<KelPictureEditor> editor(new KelPictureEditor);
        // The fixture's item is shared by the cases, so its type is set anew before each init,
        // which chooses the default image from it.
        fItem->fType = c.itemType;
        EXPECT_TRUE(editor->init(picture.get(), fItem));
        EXPECT_EQ(static_cast<int>(editor->fPictureType), c.pictureType);
        EXPECT_EQ(text(editor->getDataString()), c.dataString);
        EXPECT_EQ(editor->fMetaFileList.length(), 2) << "the template's pictures are listed";
        if (c.image >= 0) {
            EXPECT_EQ(static_cast<long>(editor->fImageSelector.fCurrent), c.image);
        }
        if (std::string(c.selected) == "first") {
            EXPECT_TRUE(editor->fMetaFileList.isSelected(0));
        } else if (*c.selected) {
            EXPECT_EQ(selectedEntry(*editor), c.selected);
        }
        if (c.picture == kBitmap) {
            // The editor's bitmap shows the same resource as the item's picture, not a reloaded
            // one.
            EXPECT_EQ(editor->fBitmap.getResourceHandle(), picture->getPicture().fBitmap->getResourceHandle());
        }
        EXPECT_EQ(editor->getInitialPicture(), picture.get());
        // Taking over the item's bitmap in init does not count as a change; the flag falls when
        // selectBitmap picks a file.
        EXPECT_TRUE(editor->bitmapUntouched());
    }
}

// The same editor is refused twice, first for a missing item and then for type 6, although a
// usable picture comes with it. Had init taken anything over before refusing, the selector would
// hold 17 or the list would have entries.
TEST_F(PictureEditor, InitRefusesNoItemAndTypesBeyondFiveKeepingTheDefaults)
{
    KelRef<KelPictureEditor> editor(new KelPictureEditor);
    EXPECT_FALSE(editor->init(nullptr, nullptr));
    fItem->fType = 6;
    std::unique_ptr<KelViewPicture> picture(imagePicture(17));
    EXPECT_FALSE(editor->init(picture.get(), fItem));
    EXPECT_EQ(static_cast<int>(editor->fPictureType), 2);
    // No image is chosen yet; the default by item type is set by a successful init.
    EXPECT_EQ(static_cast<long>(editor->fImageSelector.fCurrent), -1);
    EXPECT_EQ(editor->fMetaFileList.length(), 0) << "no picture file is read";
    EXPECT_EQ(text(editor->getDataString()), "System Image");
}

// After a cancel getPicture returns the initial pointer, still owned by whoever passed it in.
// After any other outcome tried here the caller receives a picture of its own, which is why those
// results go into a unique_ptr and the cancelled ones do not.
TEST_F(PictureEditor, GetPictureHandsOverTheChoiceOrTheInitialPictureAfterACancel)
{
    // Cancelled: the initial picture, also when there is none.
    {
        std::unique_ptr<KelViewPicture> initial(imagePicture(17));
        KelRef<KelPictureEditor> editor(new KelPictureEditor);
        editor->init(initial.get(), fItem);
        editor->fPictureType = 0;
        // Result 2 is the cancel. The type was switched to metafile just before, to show that a
        // choice made in the dialog is dropped with it.
        editor->fDialogResult = 2;
        EXPECT_EQ(editor->getPicture(), initial.get());
        KelRef<KelPictureEditor> none(new KelPictureEditor);
        none->init(nullptr, fItem);
        none->fDialogResult = 2;
        EXPECT_EQ(none->getPicture(), nullptr);
    }
    // A metafile entry: the picture leaves the editor's manager.
    {
        KelRef<KelPictureEditor> editor(new KelPictureEditor);
        editor->init(nullptr, fItem);
        editor->fPictureType = 0;
        editor->fMetaFileList.singleSelectAt(1);
        const std::string entry = selectedEntry(*editor);
        // The entry is read from the list, so the test does not depend on how the list is sorted.
        // For "Order::Main" the separator is found at 5 and the view name starts at 7, giving
        // "Main".
        const std::string view = entry.substr(entry.find("::") + 2);
        std::unique_ptr<KelViewPicture> taken(editor->getPicture());
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->getPictureType(), kelMetaFilePicture);
        EXPECT_EQ(std::string(taken->getViewName().str()), view);
        // The manager no longer knows the view, so it will not delete the picture a second time
        // when the editor goes; the one taken is the caller's.
        EXPECT_EQ(editor->getPictureMgr().lookup(KelAtom("Order"), KelAtom(view.c_str())), nullptr)
            << "taken out, not deleted";
        EXPECT_EQ(text(editor->getDataString()), "Metafile");
    }
    // "Bitmap" without a file: system image 50.
    {
        KelRef<KelPictureEditor> editor(new KelPictureEditor);
        editor->init(nullptr, fItem);
        // The kind is chosen but no file was ever picked. getPicture falls back to a system image
        // and switches the editor's own type with it, as the data string shows.
        editor->fPictureType = 1;
        std::unique_ptr<KelViewPicture> chosen(editor->getPicture());
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->getPictureType(), kelSystemImagePicture);
        EXPECT_EQ(chosen->getPicture().fImageId, 50);
        EXPECT_EQ(text(editor->getDataString()), "System Image");
    }
    // "Bitmap" with a file chosen: a bitmap picture of it.
    {
        // Static because the chooser is a plain function pointer: the lambda below cannot capture
        // a local, but it can name a static. The value is assigned separately, since an
        // initialiser would run just once and keep the first directory.
        static std::string file;
        file = (fs::path(fScope.fDirectory) / "logo.bmp").string();
        projtesting::writeBitmapFile(file, 3, 2);
        // Stands in for the file dialog: it writes the path into the second argument and answers
        // true for a file chosen. The fixture's destructor puts the saved chooser back.
        KelPictureEditor::fChooseBitmapFileFunc = [](const KelFilePath&, KelFilePath& chosen) {
            chosen = KelFilePath(file.c_str());
            return true;
        };
        KelRef<KelPictureEditor> editor(new KelPictureEditor);
        editor->init(nullptr, fItem);
        editor->selectBitmap();
        // The file is taken over at once by selectBitmap; the type is a separate choice, made on
        // the next line.
        EXPECT_FALSE(editor->bitmapUntouched());
        editor->fPictureType = 1;
        std::unique_ptr<KelViewPicture> chosen(editor->getPicture());
        ASSERT_NE(chosen, nullptr);
        ASSERT_EQ(chosen->getPictureType(), kelBitmapPicture);
        ASSERT_NE(chosen->getPicture().fBitmap, nullptr);
        EXPECT_NE(chosen->getPicture().fBitmap->getResourceHandle(), nullptr);
        EXPECT_EQ(text(editor->getDataString()), "Bitmap");
    }
    // A system image: the selected image.
    {
        KelRef<KelPictureEditor> editor(new KelPictureEditor);
        editor->init(nullptr, fItem);
        // The type is left as init set it, system image, so changing the selector from the class
        // default 53 to 33 is enough.
        editor->fImageSelector.fCurrent = 33;
        std::unique_ptr<KelViewPicture> chosen(editor->getPicture());
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->getPicture().fImageId, 33);
    }
}

// Both ways of copying must give a separate manager. A shared one would leave the copy with
// pictures already deleted once the original is gone, or have them deleted twice.
TEST_F(PictureEditor, ACopyHoldsTheTemplatesPicturesInAManagerOfItsOwn)
{
    // Declared outside the block, so it lives on after the original and the assigned editor are
    // released at the block's end.
    KelRef<KelPictureEditor> copy;
    {
        KelRef<KelPictureEditor> original(new KelPictureEditor);
        original->init(nullptr, fItem);
        copy = new KelPictureEditor(*original);
        EXPECT_NE(&copy->getPictureMgr(), &original->getPictureMgr());
        KelRef<KelPictureEditor> assigned(new KelPictureEditor);
        *assigned = *original;
        EXPECT_NE(&assigned->getPictureMgr(), &original->getPictureMgr());
    }
    // The original and its pictures are gone; the copy's are its own.
    copy->fPictureType = 0;
    copy->fMetaFileList.singleSelectAt(0);
    // Read after the original is gone: the picture has to come from the copy's own manager, which
    // gives it up to the caller.
    std::unique_ptr<KelViewPicture> taken(copy->getPicture());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getPictureType(), kelMetaFilePicture);
}

// Opens the editor as a real dialog and follows the link between the image selector and the view
// in both directions, then the scrolling of the image row, then its redrawing. The inner block
// ends the dialog, the editor and the client before the style list and the windows under them are
// cleared.
TEST_F(PictureEditor, TheDialogOffersTheThreeKindsWithTheTemplatesPictures)
{
    twResetWindows();
    twResetMessageBoxes();
    // Built-in fonts keep the text in the golden picture independent of the machine's installed
    // fonts.
    twSetFontRendering(TW_FONTS_BUILTIN);
    // The style list is static, so it is rebuilt here and does not carry over what an earlier test
    // left in it.
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelPictureEditor> editor(new KelPictureEditor);
        editor->init(nullptr, fItem);
        KelDialogArg arg(KelAtom("Dialog"));
        KelRef<KelDialog> dialog(editor->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        // A message box while opening would mean that something failed on the way; its caption and
        // text are reported in place of a bare failure.
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << box.caption << ": " << box.text;
        HWND window = shell->getHWND();
        ASSERT_TRUE(window);
        // Painted as it opens, before the picks below draw their cells.
        UpdateWindow(window);
        // The selector's own connection drives the image view: its list
        // and its image, and the image picked in the view comes back.
        auto* images = findView<KelImageListView>(shell);
        ASSERT_NE(images, nullptr);
        // The item's image lies far along the row: the board opens with it
        // in sight.
        auto* strip = dynamic_cast<KelBulletinBoard*>(images->getParentContainer());
        ASSERT_NE(strip, nullptr);
        // Adds the view's drawable offset to the cell's edges to get window coordinates and
        // compares them with the client area. Just left and right are tested, as the row scrolls
        // sideways, and a cell cut off at either edge does not count as in sight.
        const auto inSight = [&](long frame) {
            RECT shown {};
            GetClientRect(strip->GetSafeHwnd(), &shown);
            const KelRect cell = images->cellRect(frame);
            const long origin = images->getDrawableOffset().x;
            return origin + cell.left >= shown.left && origin + cell.right <= shown.right;
        };
        EXPECT_TRUE(inSight(images->fCurrentFrame)) << "the current image is scrolled into view as the dialog opens";
        EXPECT_GT(images->imageCount(), 0) << "the view shows the selector's image list";
        // This is 53, the default of a class item, since init was given no picture.
        const long initial = editor->fImageSelector.fCurrent;
        EXPECT_EQ(static_cast<long>(images->fCurrentFrame), initial);
        // From the view to the selector; setting the selector's field further down tests the other
        // direction. Both must also scroll the image into view.
        images->setCurrentFrame(2);
        EXPECT_EQ(static_cast<long>(editor->fImageSelector.fCurrent), 2);
        EXPECT_TRUE(inSight(2)) << "a picked image is brought into view";
        editor->fImageSelector.fCurrent = initial;
        EXPECT_EQ(static_cast<long>(images->fCurrentFrame), initial);
        EXPECT_TRUE(inSight(initial));
        // The picks above left areas to redraw, and the golden picture needs them painted first.
        UpdateWindow(window);
        expectViewsGolden(window, "choose-picture");
        // The row of images is far wider than the dialog: the board around
        // it scrolls it, and at the bar's end the last image is in sight.
        auto* board = dynamic_cast<KelBulletinBoard*>(images->getParentContainer());
        ASSERT_NE(board, nullptr);
        RECT frame {};
        GetWindowRect(window, &frame);
        EXPECT_LT(frame.right - frame.left, 400);
        EXPECT_GT(images->getBounds().width(), frame.right - frame.left);
        EXPECT_TRUE(board->horzBarShowing);
        // On the horizontal bar, kelToBottom means its far right end. The row's right edge must
        // then meet the client area's right edge, with no gap and nothing left to scroll.
        board->scroll(KelBulletinBoard::kelHorizontalBar, KelBulletinBoard::kelToBottom);
        RECT visible {};
        GetClientRect(board->GetSafeHwnd(), &visible);
        EXPECT_EQ(images->getBounds().right, visible.right);
        EXPECT_GE(images->getBounds().top, 0) << "the row fits above the bar";
        EXPECT_LE(images->getBounds().bottom, visible.bottom);
        // A list handed over again is loaded again, of the same size: the
        // board keeps the view's bounds (its last image, the current one,
        // is in sight), and the view redraws all the same.
        images->setCurrentFrame(images->imageCount() - 1);
        // Painting empties the update region, and the assertion that follows makes sure of it.
        // Without that, a region left over from the scrolling would pass for the redraw expected
        // after the list is loaded again.
        UpdateWindow(window);
        RECT stale {};
        ASSERT_FALSE(GetUpdateRect(board->GetSafeHwnd(), &stale, FALSE));
        const KelRect before = images->getBounds();
        KelAtomString list;
        list = KelAtom("Control List");
        images->setImageListName(list);
        EXPECT_EQ(images->getBounds(), before);
        EXPECT_TRUE(GetUpdateRect(board->GetSafeHwnd(), &stale, FALSE)) << "the loaded list is drawn";
        // Emptied, it is drawn again too.
        UpdateWindow(window);
        // Taking the list away leaves old images on the screen unless the strip is redrawn, so the
        // region is emptied once more and has to fill again.
        list = KelAtom("(None)");
        images->setImageListName(list);
        EXPECT_TRUE(GetUpdateRect(board->GetSafeHwnd(), &stale, FALSE)) << "the emptied strip is drawn again";
        dialogscript::close(*dialog, kelCloseCancel);
        // The editor's connections are cut while the dialog and its views still exist.
        editor->disconnect(true, true);
    }
    twResetMessageBoxes();
    KelStyle::deleteStyleList();
    twResetWindows();
}

TEST(GalleryItemSheetPicture, TheSheetFormHoldsAPictureEditorForTheItem)
{
    KelRef<KelTabItem> item = new KelTabItem;
    item->fType = 2;
    // getProperties hands out a reference to a table that the caller has to delete, hence the
    // unique_ptr around its address.
    std::unique_ptr<KelTable> sheet(&item->getProperties(true));
    KelData value;
    ASSERT_TRUE(sheet->get(KelAtom("Picture"), value));
    // The value holds a general object pointer, so it is read as the base type first and then
    // narrowed; a null result would mean the sheet holds something other than a picture editor.
    auto* editor = dynamic_cast<KelPictureEditor*>(static_cast<KelProbeObject*>(value));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(static_cast<long>(editor->fImageSelector.fCurrent), 53) << "initialised with the class item";
    EXPECT_EQ(text(editor->getDataString()), "System Image");
}

} // namespace
