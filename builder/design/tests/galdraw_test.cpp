// The builder's row painters: buttons, palette rows, template-editor rows
// and large icons drawn headless into a bitmap and compared with their
// golden pictures; metafile fitting as a table; the hover frame seen in the
// list's pixels; the hot row's object; the help context and tool tips.
#include "design/galdraw.hpp"

#include "design/cntrlpal.hpp"
#include "window/tests/headlesstop.hpp"

#include <client.hpp>
#include <kelcoredata.hpp>
#include <array.hpp>
#include <style.hpp>

#include <platform/afx_dc.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Checks the row painters in two ways: by calling drawRow, drawSelect and their like on a Canvas
// bitmap with rectangles the test picks, and by sending mouse positions to the painter of a live
// list and reading the window's pixels back. DrawRows holds what both ways share: the row objects,
// a picture manager that painters reach through a static function pointer, and a headless window
// with the list. A test adds its rows first, then calls showList, and then fetches the painter
// with row(), because the list builds its painter from the class name given to showList. The
// fitting table needs none of this and calls fitMetaFile directly.
void expectViewsGolden(HBITMAP bitmap, const std::string& name);

namespace {

// The fixture registers its pictures under this class name and templateItem stores it in each
// item, so an item finds its picture when its view name matches as well.
const char* const kTemplates = "Rows Templates";

// The caller owns the returned handle; metaFilePicture passes it on to a KelMetaFile. With no
// bounding rectangle given, GDI takes the picture's frame from what is drawn, here the 40 by 20
// fill.
HENHMETAFILE recordedMetaFile()
{
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    RECT box { 0, 0, 40, 20 };
    HBRUSH brush = CreateSolidBrush(RGB(200, 40, 10));
    FillRect(dc, &box, brush);
    // The fill is already recorded, so the brush can go before the metafile is closed.
    DeleteObject(brush);
    // Closing ends the recording and uses up the device context, so no DeleteDC follows.
    return CloseEnhMetaFile(dc);
}

KelViewPicture* metaFilePicture(const char* view)
{
    KelPictureUnion picture {};
    // The size repeats the recorded box, 40 by 20. The kind passed to KelViewPicture below must
    // match the union member set here, since the union itself does not tell which one is in use.
    picture.fMetaFile = new KelMetaFile(recordedMetaFile(), 40, 20, KelAtom(view));
    return new KelViewPicture(KelAtom(view), picture, kelMetaFilePicture);
}

// 30 by 30: a blue square with a yellow top-left quarter, so that the copied
// corner shows.
KelViewPicture* bitmapPicture(const char* view)
{
    KelPictureUnion picture {};
    picture.fBitmap = new KelBitmap(30, 30);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, static_cast<HGDIOBJ>(picture.fBitmap->getResourceHandle()));
    RECT all { 0, 0, 30, 30 };
    // FillRect leaves out the right and bottom edges, so this covers pixels 0 to 10 each way.
    RECT corner { 0, 0, 11, 11 };
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    HBRUSH yellow = CreateSolidBrush(RGB(250, 220, 0));
    FillRect(memory, &all, blue);
    // Painted after the blue, which would otherwise cover it.
    FillRect(memory, &corner, yellow);
    DeleteObject(blue);
    DeleteObject(yellow);
    // The bitmap outlives this device context, so it is selected out before the context is
    // deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    return new KelViewPicture(KelAtom(view), picture, kelBitmapPicture);
}

// Stores an index into an image list and no resource of its own, unlike the two makers above.
KelViewPicture* imagePicture(const char* view, long index)
{
    KelPictureUnion picture {};
    picture.fImageId = index;
    return new KelViewPicture(KelAtom(view), picture, kelSystemImagePicture);
}

// The type picks the kind label that painters show: 1 is project, 2 is class, 3 is member, and the
// tests use 7 and 9 as types without a label. The tool tip is set even for an empty name. The new
// item is returned bare, and callers put it in a KelRef or add it to the rows at once.
KelTabItem* templateItem(const char* name, const char* view, int type = 2)
{
    auto* item = new KelTabItem;
    item->fName = KelString(name);
    item->fClassName = KelAtom(kTemplates);
    item->fViewName = KelAtom(view);
    item->fToolTipText = KelString((std::string("Tip ") + name).c_str());
    item->fType = type;
    return item;
}

// Installed with setisSimulating to make painters behave as during a simulation; passing nullptr
// there takes it out again.
bool simulating()
{
    return true;
}

// A white bitmap to draw rows into, with the list's font selected.
class Canvas {
public:
    Canvas(int width, int height, HFONT font) : fWidth(width), fHeight(height)
    {
        fScreen = GetDC(nullptr);
        // Made from the screen's context, because a new memory context holds a one-pixel
        // monochrome bitmap and a bitmap compatible with it would have no colours.
        fBitmap = CreateCompatibleBitmap(fScreen, width, height);
        fMemory.Attach(CreateCompatibleDC(fScreen));
        fPrevious = SelectObject(fMemory.GetSafeHdc(), fBitmap);
        // Without a font the context keeps its default one, and fPreviousFont stays null so that
        // the destructor skips restoring it.
        if (font)
            fPreviousFont = SelectObject(fMemory.GetSafeHdc(), font);
        // A new bitmap's contents are undefined; the golden comparison needs a known background.
        fMemory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    // Undoes the constructor in reverse: the font and bitmap are selected out first, since GDI
    // objects should not be deleted while a context still has them selected.
    ~Canvas()
    {
        if (fPreviousFont)
            SelectObject(fMemory.GetSafeHdc(), fPreviousFont);
        SelectObject(fMemory.GetSafeHdc(), fPrevious);
        // Detach takes the handle away from fMemory, whose own destructor would otherwise delete
        // it a second time.
        DeleteDC(fMemory.Detach());
        DeleteObject(fBitmap);
        ReleaseDC(nullptr, fScreen);
    }
    // The context and the bitmap stay owned by the canvas, so neither may be used after it goes
    // out of scope.
    CDC* dc() { return &fMemory; }
    HBITMAP bitmap() { return fBitmap; }

private:
    int fWidth;
    int fHeight;
    HDC fScreen { nullptr };
    HBITMAP fBitmap { nullptr };
    CDC fMemory;
    HGDIOBJ fPrevious { nullptr };
    HGDIOBJ fPreviousFont { nullptr };
};

// Each test gets a fresh fixture, but the project picture function, fShared and the simulation
// hook are static, so the destructor has to put them back for the next test.
class DrawRows : public ::testing::Test {
public:
    DrawRows()
    {
        fRows = new KelObjectDataArray;
        // The fixture's own count, given back in the destructor; it keeps the rows alive whatever
        // the list does with them.
        fRows->incrementRefCount();
        fPictures.addView(KelAtom(kTemplates), metaFilePicture("Meta"));
        fPictures.addView(KelAtom(kTemplates), bitmapPicture("Bits"));
        fPictures.addView(KelAtom(kTemplates), imagePicture("Image", 12));
        fSavedProject = KelClassViewPictureMgr::fProjectManagerFunc.get();
        // A lambda that becomes a plain function pointer cannot capture the fixture, so it reads
        // the static fShared. The read happens at the call, which is why fShared may be set
        // afterwards.
        KelClassViewPictureMgr::fProjectManagerFunc = [] { return fShared; };
        fShared = &fPictures;
    }
    ~DrawRows() override
    {
        // Cleared here as well as in the tests, so a test that ends early does not leave the next
        // one simulating.
        KelCoreData::setisSimulating(nullptr);
        // The shown list goes first, while the rows and the picture function it may use are still
        // in place.
        fHeadless.dropShown();
        fRows->decrementRefCount();
        KelClassViewPictureMgr::fProjectManagerFunc = fSavedProject;
        KelGalleryDrawRow::fEditorPicturesFunc = nullptr;
        fShared = nullptr;
    }

    // Stored as a KelProbeObject pointer, the type that object() casts back from; the two casts
    // must be changed together.
    void add(KelObject* object) { fRows->addData(KelData(static_cast<const KelProbeObject*>(object))); }
    // The element name must fit the objects added: the default suits templateItem, while the
    // palette test passes its descriptor class.
    void showList(const char* rowClass, const char* element = "KelTabItem")
    {
        KelTable instance;
        instance.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
        instance.set(KelAtom("Element Type"), KelData(KelAtom(element)));
        instance.set(KelAtom("Client Edge"), KelData(false));
        instance.set(KelAtom("Owner Draw Class"), KelData(KelAtom(rowClass)));
        KelTable local;
        fList = new KelOwnerDrawListbox;
        // Properties go in before the list is shown, so that the data type and painter class are
        // known when its window appears.
        fList->setProperties(instance, local, false);
        fHeadless.show(fList, kWidth, kHeight);
        // Hands the row array to the list; the repaint that follows makes the pixels readable as
        // soon as showList returns.
        fList->invalidate(fRows);
        repaint();
    }
    // Works only after showList, which sets fList. Row must be the class named there or one of its
    // bases, or the cast gives null.
    template <class Row>
    Row& row()
    {
        auto* made = dynamic_cast<Row*>(fList->getRow());
        EXPECT_NE(made, nullptr) << "the list made the named painter";
        return *made;
    }
    HWND list() { return fList->GetSafeHwnd(); }
    // Returns the font of the list's style, so that text on a Canvas matches text in the list, or
    // null when there is no style or font.
    HFONT font()
    {
        KelStyle* style = fList->getStyle();
        return style && style->getFont() ? static_cast<HFONT>(style->getFont()->getResourceHandle()) : nullptr;
    }
    void repaint()
    {
        InvalidateRect(list(), nullptr, TRUE);
        // Paints at once instead of waiting for the message loop, which the tests do not run.
        UpdateWindow(list());
    }
    KelRef<KelObject> object(long index)
    {
        return KelRef<KelObject>(dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(fRows->elementAt(index))));
    }
    // The rectangle is in the list's client coordinates, the same ones that the painter's mouse
    // calls and pixel() take.
    CRect rowRect(long index)
    {
        CRect rect;
        SendMessage(list(), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    std::vector<std::uint32_t> pixels()
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> all;
        twWindowPixels(list(), &width, &height, &all);
        return all;
    }
    // Takes a client point and returns the colour as 0xRRGGBB, so RGB(1, 2, 3) reads as 0x010203.
    // A failed read or a point past the right or bottom edge gives 0, which is also what black
    // gives.
    std::uint32_t pixel(CPoint at)
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> all;
        // The list's pixels include its frame: client points move by its width.
        RECT window {};
        GetWindowRect(list(), &window);
        POINT origin { 0, 0 };
        ClientToScreen(list(), &origin);
        at.x += origin.x - window.left;
        at.y += origin.y - window.top;
        if (!twWindowPixels(list(), &width, &height, &all) || at.x >= width || at.y >= height)
            return 0;
        // Pixels lie row by row from the top: in a picture 200 wide, the point (3, 2) is entry 2 *
        // 200 + 3 = 403.
        return all[static_cast<std::size_t>(at.y) * width + at.x];
    }
    long count(const std::vector<std::uint32_t>& all, std::uint32_t colour)
    {
        long found = 0;
        for (std::uint32_t p : all)
            found += p == colour;
        return found;
    }

    static constexpr long kWidth = 200;
    static constexpr long kHeight = 120;
    static inline KelClassViewPictureMgr* fShared = nullptr;
    KelClassViewPictureMgr* (*fSavedProject)() { nullptr };
    KelLocalClient fClient;
    // Takes the address of fClient, which therefore has to be declared before it. Members are
    // destroyed in reverse, so the window goes before the switch, and the switch before the
    // client.
    KelCurrentClientSwitch fCurrent { &fClient };
    tabtest::HeadlessTop fHeadless { kWidth, kHeight };
    KelClassViewPictureMgr fPictures;
    KelOwnerDrawListbox* fList { nullptr };
    KelObjectDataArray* fRows { nullptr };
};

// ==== pictures

TEST(GalleryDrawRowFitting, AMetaFileKeepsItsAspectGainsAMarginAndStaysInTheButton)
{
    struct Case {
        long width, height;
        CRect expected;
    };
    const CRect area(10, 20, 30, 40); // 20 by 20
    // The first case worked through: 40 by 20 shrinks to 20 by 10, two more each way makes 22 by
    // 12, and the width is held at 20. The 8 spare rows split into 4 above and 4 below, hence 24
    // to 36.
    const Case cases[] = {
        { 40, 20, CRect(10, 24, 30, 36) }, // wide: halved height plus margin, centred
        { 20, 40, CRect(14, 20, 26, 40) }, // tall
        { 10, 10, CRect(14, 24, 26, 36) }, // small: natural size plus two
        { 19, 19, CRect(10, 20, 30, 40) }, // one short of the area: the whole area
        { 20, 20, CRect(10, 20, 30, 40) }, // square, as large as the area
        { 0, 0, CRect(19, 29, 21, 31) },   // no size: the margin alone
    };
    for (const Case& c : cases) {
        const CRect fitted = KelGalleryDrawRow::fitMetaFile(area, c.width, c.height);
        EXPECT_EQ(fitted, c.expected) << c.width << " by " << c.height << ": got (" << fitted.left << ", "
                                      << fitted.top << ", " << fitted.right << ", " << fitted.bottom << ")";
        // Checked apart from the table, so an expected rectangle mistyped larger than the area
        // would still fail.
        EXPECT_LE(fitted.Width(), area.Width());
        EXPECT_LE(fitted.Height(), area.Height());
    }
}

TEST_F(DrawRows, GalleryButtonsShowTheirPicturesPressedAndNotWithHintsAndFocusFrames)
{
    // This row only gives the list something to show; the drawing below uses items made on the
    // spot.
    add(templateItem("None", "Missing"));
    showList("KelGalleryDrawRow");
    auto& painter = row<KelGalleryDrawRow>();
    EXPECT_EQ(painter.getPictureMgr(), &fPictures) << "the project's pictures";
    Canvas canvas(240, 100, font());
    CDC* dc = canvas.dc();
    CBrush face(RGB(192, 192, 192));
    // Image 50 unscaled in 23 and 24 wide rectangles, stretched in 31.
    CRect narrow(2, 2, 25, 25);
    CRect exact(30, 2, 54, 26);
    CRect wide(60, 2, 91, 33);
    painter.drawImageListPicture(dc, narrow, KelGalleryDrawRow::kMissingImage, nullptr);
    painter.drawImageListPicture(dc, exact, KelGalleryDrawRow::kMissingImage, nullptr);
    painter.drawImageListPicture(dc, wide, KelGalleryDrawRow::kMissingImage, &face);
    // A metafile, a bitmap and an image, not pressed above and pressed below.
    const char* views[] = { "Meta", "Bits", "Image", "Missing" };
    // Buttons are 28 square with a gap of 2, so the columns start at 100, 130, 160 and 190 and the
    // last ends at 218, inside the 240 wide canvas. No picture is registered for "Missing", so
    // that column shows what the painter does for an unknown view.
    for (int i = 0; i < 4; ++i) {
        KelRef<KelObject> item(templateItem(views[i], views[i]));
        CRect up(100 + 30 * i, 2, 100 + 30 * i + 28, 30);
        CRect down(100 + 30 * i, 32, 100 + 30 * i + 28, 60);
        painter.drawRow(dc, item, up);
        painter.drawSelect(dc, item, down, true);
    }
    // The drop hint, the pressed frame alone and the frame after the focus
    // went, on plain buttons.
    KelRef<KelObject> item(templateItem("Image", "Image"));
    CRect hinted(2, 66, 30, 94);
    CRect selected(40, 66, 68, 94);
    CRect unfocused(80, 66, 108, 94);
    for (CRect* rect : { &hinted, &selected, &unfocused })
        painter.drawRow(dc, item, *rect);
    painter.drawDropHint(dc, item, hinted, true, false);
    painter.drawDropHint(dc, item, selected, false, true);
    painter.drawFocus(dc, item, unfocused, false);
    expectViewsGolden(canvas.bitmap(), "galdraw-buttons");
}

TEST_F(DrawRows, APaletteRowDrawsItsControlAndNamesItInTipAndHelp)
{
    // The plain pointers are kept for the releaseSelf calls at the end of the test.
    auto* first = new KelControlDescriptor;
    first->fPrettyName = KelString("Push Button");
    first->fImageIndex = 3;
    auto* second = new KelControlDescriptor;
    second->fPrettyName = KelString("List Box");
    second->fImageIndex = 7;
    add(first);
    add(second);
    showList("KelControlPal", "KelControlDescriptor");
    auto& painter = row<KelControlPal>();
    // The palette's pictures are the image list's, by the control's image.
    KelClassViewPictureMgr controls;
    controls.addView(KelAtom(kelControlClassPictures), imagePicture("Push Button", 3));
    controls.addView(KelAtom(kelControlClassPictures), imagePicture("List Box", 7));
    painter.setPictureMgr(&controls);
    Canvas canvas(60, 30, font());
    KelRef<KelObject> one = object(0);
    KelRef<KelObject> two = object(1);
    CRect left(2, 2, 30, 30);
    CRect right(31, 2, 59, 30);
    painter.drawRow(canvas.dc(), one, left);
    painter.drawSelect(canvas.dc(), two, right, true);
    expectViewsGolden(canvas.bitmap(), "galdraw-palette");

    EXPECT_EQ(painter.getPictureIndex(two), 7);
    EXPECT_TRUE(painter.hasToolTipText(one));
    EXPECT_EQ(std::string(painter.getToolTipText(one)), "Push Button");
    KelCoreData::setisSimulating(simulating);
    EXPECT_EQ(std::string(painter.getToolTipText(one)), "") << "no tips while simulating";
    KelCoreData::setisSimulating(nullptr);

    // The help context is the selected control's name.
    SendMessage(list(), LB_SETCURSEL, 1, 0);
    EXPECT_EQ(painter.getHelpContextString(), KelAtom("List Box"));
    painter.setPictureMgr(nullptr);
    // A descriptor holds itself until its palette lets it go.
    first->releaseSelf();
    second->releaseSelf();
}

TEST_F(DrawRows, GalleryHelpAndTipsComeFromTheTemplateAndIgnoreOtherObjects)
{
    add(templateItem("Order", "Meta"));
    // The name is empty but the tip text is "Tip ", so the checks below show that an item without
    // a name has no tip, whatever its tip text says.
    add(templateItem("", "Meta"));
    showList("KelGalleryDrawRow");
    auto& painter = row<KelGalleryDrawRow>();
    KelRef<KelObject> named = object(0);
    KelRef<KelObject> unnamed = object(1);
    KelRef<KelObject> other(new KelControlDescriptor);
    EXPECT_EQ(std::string(painter.getToolTipText(named)), "Tip Order");
    EXPECT_FALSE(painter.hasToolTipText(unnamed));
    EXPECT_EQ(std::string(painter.getToolTipText(unnamed)), "");
    EXPECT_FALSE(painter.hasToolTipText(other)) << "a descriptor is no template";
    SendMessage(list(), LB_SETCURSEL, 0, 0);
    EXPECT_EQ(painter.getHelpContextString(), KelAtom("Order"));

    KelPoint size;
    painter.getSize(named, size);
    EXPECT_EQ(size.x, 28);
    EXPECT_EQ(size.y, 28);
    KelPoint wanted(40, 40);
    // setSize changes its argument: a picture size of 40 goes in and is kept in fPictureSize, and
    // the row size of 45 comes back out.
    painter.setSize(named, wanted);
    EXPECT_EQ(static_cast<long>(painter.fPictureSize), 40);
    EXPECT_EQ(wanted.x, 45);
    EXPECT_EQ(wanted.y, 45);
    // A descriptor holds itself until its palette lets it go.
    static_cast<KelControlDescriptor*>(static_cast<KelObject*>(other))->releaseSelf();
}

// ==== hover

TEST_F(DrawRows, TheHoverFrameIsDrawnOnEnteringARowKeptWithinItAndErasedOnLeaving)
{
    add(templateItem("Meta", "Meta"));
    add(templateItem("Image", "Image"));
    showList("KelGalleryDrawRow");
    auto& painter = row<KelGalleryDrawRow>();
    // Taken before any mouse call, as the reference for both the framed and the erased state.
    const std::vector<std::uint32_t> plain = pixels();
    const CRect second = rowRect(1);
    // Stops the test here, because with an empty rectangle the corner pixels below would mean
    // nothing.
    ASSERT_GT(second.Height(), 0);
    const CPoint inside = second.CenterPoint();

    painter.mouseEnter(inside);
    EXPECT_EQ(painter.getHotIndex(), 1);
    EXPECT_FALSE(painter.hotErased());
    EXPECT_EQ(pixel(CPoint(second.left, second.top)), 0xFFFFFFu) << "white at the top left";
    // CRect leaves out its right and bottom edges, so the last pixel inside the row is one less
    // each way.
    EXPECT_EQ(pixel(CPoint(second.right - 1, second.bottom - 1)), 0x808080u) << "grey at the bottom right";
    const std::vector<std::uint32_t> framed = pixels();
    EXPECT_NE(framed, plain);

    // A mark that a redraw of the frame would cover stays where it is.
    {
        // Drawn straight to the window without invalidating it, so nothing but the painter can
        // remove the mark. The block releases the context before the painter draws again.
        CClientDC dc(CWnd::FromHandle(list()));
        dc.SetPixel(second.left, second.top, RGB(1, 2, 3));
    }
    painter.mouseMove(0, CPoint(inside.x + 1, inside.y));
    EXPECT_EQ(pixel(CPoint(second.left, second.top)), 0x010203u) << "nothing new within the row";

    painter.mouseExit(CPoint(-5, -5));
    EXPECT_TRUE(painter.hotErased());
    // The mark set above has to be gone too, so leaving the row must restore its contents and not
    // merely undo the frame's lines.
    EXPECT_EQ(pixels(), plain) << "the frame is erased";
}

TEST_F(DrawRows, NoFrameIsDrawnBelowTheRowsWhereTheRectangleIsEmpty)
{
    add(templateItem("Meta", "Meta"));
    showList("KelGalleryDrawRow");
    auto& painter = row<KelGalleryDrawRow>();
    const std::vector<std::uint32_t> plain = pixels();
    // Five pixels above the list's bottom edge, at y = 115, well below the single row.
    painter.mouseMove(0, CPoint(10, kHeight - 5));
    EXPECT_TRUE(painter.getHotRect().IsRectEmpty());
    // True although nothing was ever drawn: with no frame on screen there is nothing to erase, and
    // the exit below must leave the pixels alone.
    EXPECT_TRUE(painter.hotErased());
    EXPECT_EQ(pixels(), plain);
    painter.mouseExit(CPoint(-5, -5));
    EXPECT_EQ(pixels(), plain);
}

// ==== template-editor rows

TEST_F(DrawRows, TemplateEditRowsShowTheButtonTheCaptionAndTheKind)
{
    add(templateItem("Customer", "Meta", 1));
    add(templateItem("Price", "Image", 3));
    // Type 7 has no kind label, and the view has no picture, so this row covers both fallbacks.
    add(templateItem("Odd", "Missing", 7));
    showList("KelTemplateEditRowDraw");
    auto& painter = row<KelTemplateEditRowDraw>();
    EXPECT_EQ(painter.fixedSize(), 0) << "rows are measured one by one";
    KelRef<KelObject> project = object(0);
    KelRef<KelObject> member = object(1);
    KelRef<KelObject> odd = object(2);
    EXPECT_EQ(std::string(painter.getName(project)), "Customer (Project Type)");
    EXPECT_EQ(std::string(painter.getName(member)), "Price (Member Type)");
    EXPECT_EQ(std::string(painter.getName(odd)), "Odd ") << "no label, the blank kept";
    EXPECT_FALSE(painter.hasToolTipText(project));
    // In this painter the simulation hook blanks the caption itself, not just a tool tip.
    KelCoreData::setisSimulating(simulating);
    EXPECT_EQ(std::string(painter.getName(project)), "");
    KelCoreData::setisSimulating(nullptr);

    Canvas canvas(200, 60, font());
    CRect top(0, 2, 200, 30);
    CRect below(0, 31, 200, 59);
    painter.drawRow(canvas.dc(), project, top);
    painter.drawSelect(canvas.dc(), member, below, true);
    expectViewsGolden(canvas.bitmap(), "galdraw-template-rows");
}

TEST_F(DrawRows, TheHotTemplateRowShowsItsCaptionFromTheFirstRowOn)
{
    add(templateItem("Customer", "Meta", 1));
    add(templateItem("Price", "Image", 3));
    showList("KelTemplateEditRowDraw");
    auto& painter = row<KelTemplateEditRowDraw>();
    const CRect first = rowRect(0);
    ASSERT_GT(first.Height(), 0);
    painter.mouseMove(0, first.CenterPoint());
    // Index 0 is a real row here, so a test for "no hot row" that treats 0 as none would lose this
    // caption.
    EXPECT_EQ(painter.getHotIndex(), 0);
    // The hot caption is written in blue on (215, 215, 226).
    const std::vector<std::uint32_t> hot = pixels();
    // 215 is 0xD7 and 226 is 0xE2. The counts are only compared with zero, since the number of
    // pixels depends on the shapes of the letters.
    EXPECT_GT(count(hot, 0xD7D7E2u), 0);
    EXPECT_GT(count(hot, 0x0000FFu), 0) << "row 0's caption is drawn";

    // Goes from one row to the next without a mouseExit between, so the painter itself has to move
    // the hot state.
    painter.mouseMove(0, rowRect(1).CenterPoint());
    EXPECT_EQ(painter.getHotIndex(), 1);
    const std::vector<std::uint32_t> moved = pixels();
    EXPECT_GT(count(moved, 0x0000FFu), 0) << "row 1's caption is drawn";
}

// ==== large icons

TEST_F(DrawRows, LargeIconsShowThePictureAboveAWrappedCaption)
{
    add(templateItem("Customer Order Form", "Meta", 2));
    add(templateItem("Sales", "Image", 9));
    showList("KelNewDrawRow");
    auto& painter = row<KelNewDrawRow>();
    KelRef<KelObject> first = object(0);
    KelRef<KelObject> second = object(1);
    KelPoint size;
    painter.getSize(first, size);
    EXPECT_EQ(size.x, 75);
    EXPECT_EQ(size.y, 100);
    // The image rectangle is 33 by 32 and centred across the icon: 21 pixels are free on the left,
    // and 75 - 54 = 21 on the right.
    EXPECT_EQ(painter.calculateImageRect(painter.calculateImageSpace(CRect(0, 0, 75, 100))), CRect(21, 6, 54, 38));
    // The tip gives just the kind, here for type 2, since the name already stands in the caption.
    EXPECT_EQ(std::string(painter.getToolTipText(first)), "(Class Type)");
    EXPECT_EQ(std::string(painter.getToolTipText(second)), "") << "no kind for type 9";

    Canvas canvas(160, 100, font());
    CRect left(0, 0, 75, 100);
    CRect right(80, 0, 155, 100);
    painter.drawRow(canvas.dc(), first, left);
    painter.drawSelect(canvas.dc(), first, right, true);
    // Drawn over the pressed icon in the same rectangle, so it has to come after drawSelect.
    painter.drawFocus(canvas.dc(), first, right, true);
    expectViewsGolden(canvas.bitmap(), "galdraw-large-icons");
}

} // namespace
