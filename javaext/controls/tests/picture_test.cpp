// The Java picture controls as the builder stores and edits them: the
// bitmap button, bitmap toggle and bitmap value button with one address per
// state, the bitmap and image viewer sized by their image, and the URL
// buttons with their members and target; their tables against goldens, an
// address entered in a sheet measured under the web root, the room of the
// picture part, copies, and the Java bitmap drawn at its image's size.
#include "tests/fixtures/extension.hpp"
#include "tests/fixtures/pictures.hpp"
#include "tests/fixtures/webroot.hpp"

#include <tabledump.hpp>

#include <atom.hpp>
#include <bitmap.hpp>
#include <bmpview.hpp>
#include <drawcontext.hpp>
#include <interact.hpp>
#include <pushbtn.hpp>
#include <seq.hpp>
#include <shadeddc.hpp>
#include <string.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order matters: the sheet test compares entry i of a button's "Button Images" table with
// entry i here, so a key moved in this list fails that test even when the set of keys is the same.
const char* const kAddressKeys[] = {
    "Image URL",          "Image URL (down)",       "Image URL (disabled)",
    "Image URL (focus)",  "Image URL (down focus)", "Image URL (flyby)",
};

// The views that keep one address per button state.
const char* const kButtonViews[] = {
    "KelJavaBitmapButtonView",
    "KelJavaBitmapToggleView",
    "KelJavaBitmapValueView",
    "KelJavaURLBitmapButtonView",
};

// Reads a table value as text. A null character pointer becomes "", because building a std::string
// from null is undefined; a result of "" therefore does not tell an empty string from a null one,
// and callers that care also check that the entry exists.
std::string stringText(const KelData& value)
{
    const KelString text(value);
    const char* chars = text;
    return chars ? chars : "";
}

// Finds a nested table by key, or gives null when the entry is missing or has another type. The
// type is checked first because the static_cast checks nothing itself. The pointer leads to the
// table inside the given one, so edits made through it are part of the outer table, and callers
// must not delete it.
KelTable* tableAt(KelTable& table, const char* key)
{
    if (table.getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table.get(KelAtom(key)));
}

// Puts a GIF of the given size directly under the web root, so that the bare file name, such as
// "button.gif", can then be entered as an address. Call it before the address goes into a sheet,
// since that is when the image is measured.
void writeGif(const char* name, int width, int height)
{
    javaWriteFile(javaWebRoot() + "/" + name, gifHeader("GIF89a", width, height, 0) + gifImage(width, height));
}

// Four coloured quarters, so that stretching shows.
KelRef<KelBitmap> quarters(int width, int height)
{
    // The width is widened before the multiplication, so the product is computed in std::size_t
    // and not in int.
    std::vector<unsigned long> pixels(static_cast<std::size_t>(width) * height);
    const unsigned long colours[] = { 0x00C00000, 0x0000A000, 0x000000C0, 0x00C0C000 };
    // The index is two for the lower half plus one for the right half. With 16 by 12, pixel (8, 5)
    // gives 0 + 1 = 1 and pixel (8, 6) gives 2 + 1 = 3. For an odd size the middle row or column
    // falls in the lower or right part, as the halves are rounded down.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = colours[(y >= height / 2) * 2 + (x >= width / 2)];
    return KelRef<KelBitmap>(new KelBitmap(reinterpret_cast<char*>(pixels.data()), width, height, 1, 32));
}

} // namespace

TEST(JavaPictures, TablesOfNewViewsMatchTheirGoldens)
{
    struct Case {
        const char* className;
        const char* interactorName;
        const char* javaClass;
    };
    // Several views share one Java class: the three bitmap button kinds are all KelBitmapButton,
    // and the bitmap and the image viewer are both KelBitmap. The view class name is what tells
    // them apart, and it also names the golden files.
    const Case cases[] = {
        { "KelJavaBitmapButtonView", "Java Bitmap Button", "KelBitmapButton" },
        { "KelJavaBitmapToggleView", "Java Bitmap Toggle", "KelBitmapButton" },
        { "KelJavaBitmapValueView", "Java Bitmap Value Button", "KelBitmapButton" },
        { "KelJavaBitmapView", "Java Bitmap", "KelBitmap" },
        { "KelJavaBMPView", "Java Image Viewer", "KelBitmap" },
        { "KelJavaURLButtonView", "Java URL Button", "KelURLButton" },
        { "KelJavaURLBitmapButtonView", "Java URL Bitmap Button", "KelURLBitmapButton" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        JavaOwned made = javaCreate(c.className);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        // The flag chooses the form of the table: false gives the stored description, true the
        // property sheet. The two differ for the same view, so each has its own golden.
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), c.interactorName);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), c.javaClass);
        const std::string stem = c.className;
        // The comparison yields an empty string on a match, so any text it returns instead appears
        // in the failure message.
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*stored), stem + ".stored.golden"), "");
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*sheet), stem + ".sheet.golden"), "");
        for (const char* key : { "Image URL", "Image Width", "Image Height", "Button Images", "URL Target Location" })
            EXPECT_FALSE(stored->entryExists(KelAtom(key))) << key << ": a default is not stored";
    }
    JavaOwned bitmap = javaCreate("KelJavaBitmapView");
    KelView* view = javaView(bitmap);
    // Without an image the view still has a size, 25 by 21. Minimum, desired and maximum agree,
    // which leaves a layout no room to stretch or shrink it.
    for (long size : { view->minDrawableWidth(), view->desiredDrawableWidth(), view->maxDrawableWidth() })
        EXPECT_EQ(size, 25);
    for (long size : { view->minDrawableHeight(), view->desiredDrawableHeight(), view->maxDrawableHeight() })
        EXPECT_EQ(size, 21);
}

// The image viewer is stored as one, and never with an address.
TEST(JavaPictures, TheImageViewerIsStoredWithItsTypeAndNoAddress)
{
    KelTable stored;
    stored.set(KelAtom("Image URL"), KelData(KelString("viewer.gif")));
    // 40 differs from the default width of 25, so finding it again shows that the stored value was
    // read. No height is given, and none is checked.
    stored.set(KelAtom("Image Width"), KelData(40L));
    JavaOwned made = javaReadBack("KelJavaBMPView", stored);
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    std::unique_ptr<KelTable> table = javaProperties(*view, false);
    // The type is asserted before the value is converted, so an entry of the wrong type stops the
    // test here and is not read as a short.
    ASSERT_EQ(table->getType(KelAtom("Bitmap Type")), kelShortType);
    EXPECT_EQ(static_cast<short>(table->get(KelAtom("Bitmap Type"))), 3);
    EXPECT_FALSE(table->entryExists(KelAtom("Image URL")));
    EXPECT_EQ(static_cast<long>(table->get(KelAtom("Image Width"))), 40);
    EXPECT_EQ(view->desiredDrawableWidth(), 40);
    for (const char* key : { "Tab Order", "Tool Tip Text", "Help Prompt", "Accelerator", "Bitmap", "Size" })
        EXPECT_FALSE(table->entryExists(KelAtom(key))) << key;
}

// A sheet edits every address of a button, empty or not, as one table; a
// stored description holds only those set, at its top level.
TEST(JavaPictures, ButtonAddressesAreOneTableInTheSheetAndTheSetOnesWhenStored)
{
    for (const char* className : kButtonViews) {
        SCOPED_TRACE(className);
        KelTable stored;
        // Two of the six addresses are set, so one view shows both cases: set addresses that must
        // come back and unset ones that must be left out of the stored form.
        stored.set(KelAtom("Image URL"), KelData(KelString("up.gif")));
        stored.set(KelAtom("Image URL (flyby)"), KelData(KelString("fly.gif")));
        JavaOwned made = javaReadBack(className, stored);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);

        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        KelTable* images = tableAt(*sheet, "Button Images");
        ASSERT_NE(images, nullptr);
        ASSERT_EQ(images->getLength(), 6);
        for (long i = 0; i < 6; ++i)
            EXPECT_STREQ(images->getAtomFromIndex(i).str(), kAddressKeys[i]);
        EXPECT_EQ(stringText(images->get(KelAtom("Image URL (flyby)"))), "fly.gif");
        // The length of 6 and the key order checked above prove that this entry exists, so ""
        // means an address not set and not a missing key.
        EXPECT_EQ(stringText(images->get(KelAtom("Image URL (down)"))), "");
        EXPECT_FALSE(sheet->entryExists(KelAtom("Image URL")));
        // The size stays at the top level of the sheet, although the addresses have moved into the
        // nested table.
        EXPECT_TRUE(sheet->entryExists(KelAtom("Image Width")));

        std::unique_ptr<KelTable> again = javaProperties(*view, false);
        EXPECT_FALSE(again->entryExists(KelAtom("Button Images")));
        EXPECT_EQ(stringText(again->get(KelAtom("Image URL"))), "up.gif");
        EXPECT_EQ(stringText(again->get(KelAtom("Image URL (flyby)"))), "fly.gif");
        for (const char* key : { "Image URL (down)", "Image URL (disabled)", "Image URL (focus)", "Image URL (down focus)" })
            EXPECT_FALSE(again->entryExists(KelAtom(key))) << key;
        for (const char* key : { "Accelerator", "Help Prompt", "Tool Tip Text", "Bitmaps", "Drag Drop Properties" }) {
            EXPECT_FALSE(again->entryExists(KelAtom(key))) << key;
            EXPECT_FALSE(sheet->entryExists(KelAtom(key))) << key;
        }
    }
}

// An address entered in the sheet is measured under the web root and the
// size written back beside it; the same or an empty address measures
// nothing, and a size entered beside it is taken as it stands.
TEST(JavaPictures, AnAddressEnteredInTheSheetSizesTheButton)
{
    writeGif("button.gif", 32, 20);
    for (const char* className : kButtonViews) {
        SCOPED_TRACE(className);
        JavaOwned made = javaCreate(className);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        KelTable* images = tableAt(*sheet, "Button Images");
        ASSERT_NE(images, nullptr);
        // The address is changed in place inside the sheet, so the same sheet can be handed back
        // to the view as an edited one.
        images->set(KelAtom("Image URL"), KelData(KelString("button.gif")));
        javaSetProperties(*view, *sheet, true);
        // The measured size is written into the nested table, next to the address, and not at the
        // sheet's top level. It is read through the earlier pointer, which holds as long as the
        // sheet lives and its table is not replaced.
        ASSERT_EQ(images->getType(KelAtom("Image Width")), kelLongType);
        EXPECT_EQ(static_cast<long>(images->get(KelAtom("Image Width"))), 32);
        EXPECT_EQ(static_cast<long>(images->get(KelAtom("Image Height"))), 20);
        // A fresh stored description shows that the view itself took the size, and not just the
        // sheet it was given.
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(static_cast<long>(stored->get(KelAtom("Image Width"))), 32);
        EXPECT_EQ(static_cast<long>(stored->get(KelAtom("Image Height"))), 20);

        // The first pass enters the address the view already has, the second an empty one. Neither
        // replaces "button.gif" in the view.
        for (const char* address : { "button.gif", "" }) {
            SCOPED_TRACE(address);
            std::unique_ptr<KelTable> next = javaProperties(*view, true);
            // 12 is entered at the top level and differs from the real width of 32, so measuring
            // the image again would show as a changed value.
            next->set(KelAtom("Image Width"), KelData(12L));
            KelTable* nextImages = tableAt(*next, "Button Images");
            ASSERT_NE(nextImages, nullptr);
            nextImages->set(KelAtom("Image URL"), KelData(KelString(address)));
            javaSetProperties(*view, *next, true);
            // A measurement would have written a width here, so its absence shows that none took
            // place.
            EXPECT_FALSE(nextImages->entryExists(KelAtom("Image Width")));
            std::unique_ptr<KelTable> kept = javaProperties(*view, false);
            EXPECT_EQ(static_cast<long>(kept->get(KelAtom("Image Width"))), 12);
            EXPECT_EQ(stringText(kept->get(KelAtom("Image URL"))), "button.gif");
        }
    }
}

// The bitmap and the image viewer take their address at top level, and are
// as large as the image measured.
TEST(JavaPictures, AnAddressEnteredInTheSheetSizesTheBitmapViews)
{
    // The size differs from the default 25 by 21, and its width differs from its height, so a view
    // that ignored the image or swapped the two numbers would fail.
    writeGif("bitmap.gif", 40, 30);
    for (const char* className : { "KelJavaBitmapView", "KelJavaBMPView" }) {
        SCOPED_TRACE(className);
        JavaOwned made = javaCreate(className);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        sheet->set(KelAtom("Image URL"), KelData(KelString("bitmap.gif")));
        javaSetProperties(*view, *sheet, true);
        // With no nested table in these sheets, the measured size goes back to the top level,
        // beside the address.
        EXPECT_EQ(static_cast<long>(sheet->get(KelAtom("Image Width"))), 40);
        EXPECT_EQ(view->minDrawableWidth(), 40);
        EXPECT_EQ(view->maxDrawableHeight(), 30);
        EXPECT_EQ(view->desiredDrawableHeight(), 30);
    }
}

// The picture part takes the image's width and 4, and its height, only
// while it is shown.
TEST(JavaPictures, ThePicturePartHasRoomOnlyWhenShown)
{
    for (const char* className : kButtonViews) {
        SCOPED_TRACE(className);
        KelTable stored;
        stored.set(KelAtom("Image Width"), KelData(30L));
        stored.set(KelAtom("Image Height"), KelData(18L));
        JavaOwned made = javaReadBack(className, stored);
        auto* button = dynamic_cast<KelPushButton*>(made.get());
        ASSERT_NE(button, nullptr);
        // The flag is set for both cases, so the test does not depend on the value a new button
        // starts with.
        button->fShowDrawPart = false;
        EXPECT_EQ(button->drawPartWidth(), 0);
        EXPECT_EQ(button->drawPartHeight(), 0);
        button->fShowDrawPart = true;
        // The stored width of 30 gives 30 + 4 = 34, while the height of 18 gets no addition.
        EXPECT_EQ(button->drawPartWidth(), 34);
        EXPECT_EQ(button->drawPartHeight(), 18);
    }
}

// A copy and an assignment carry every address, the flyby one included,
// and the size.
TEST(JavaPictures, CopiesCarryEveryAddressAndTheSize)
{
    std::vector<const char*> classes(std::begin(kButtonViews), std::end(kButtonViews));
    classes.push_back("KelJavaBitmapView");
    classes.push_back("KelJavaBMPView");
    for (const char* className : classes) {
        SCOPED_TRACE(className);
        KelTable stored;
        // Every key gets its own text, such as "Image URL (flyby).gif", so a copy that mixed up
        // two addresses would give a different dump.
        for (const char* key : kAddressKeys)
            stored.set(KelAtom(key), KelData(KelString((std::string(key) + ".gif").c_str())));
        stored.set(KelAtom("Image Width"), KelData(9L));
        stored.set(KelAtom("Image Height"), KelData(8L));
        JavaOwned source = javaReadBack(className, stored);
        ASSERT_NE(javaView(source), nullptr);
        const std::string expected = kelDumpTable(*javaProperties(*javaView(source), false));
        // Two dumps that both lost their values would still be equal. Finding the height of 8, and
        // below it an address, shows that the source really holds something to copy.
        EXPECT_NE(expected.find("\"Image Height\" long 8"), std::string::npos);
        // The image viewer is left out because it stores no address even when its description has
        // one.
        if (std::string(className) != "KelJavaBMPView") {
            EXPECT_NE(expected.find("Image URL"), std::string::npos);
        }

        // Passing the source to create() makes the new object a copy of it, whereas the assignment
        // below starts from a view with default values.
        JavaOwned copy = javaHold(source->kelGetMetaObject()->create(source.get()));
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(copy), false)), expected);
        JavaOwned assigned = javaCreate(className);
        assigned->setEqualTo(*source);
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(assigned), false)), expected);
    }
}

// The sheet offers the target as a list of two that the table owns: the
// unit's own list stays two entries however many views and sheets are made,
// and the choice made in a sheet is stored.
TEST(JavaPictures, UrlTargetsAreATwoEntryListOwnedByTheSheet)
{
    for (const char* className : { "KelJavaURLButtonView", "KelJavaURLBitmapButtonView" }) {
        SCOPED_TRACE(className);
        JavaOwned made = javaCreate(className);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        // The rounds would show a list that grows: if every new view or sheet added its two
        // entries to a shared list, a later round would count four or more.
        for (int round = 0; round < 5; ++round) {
            JavaOwned another = javaCreate(className);
            std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
            // The cast that follows is unchecked, so the test stops here if the entry is not a
            // sequence.
            ASSERT_EQ(sheet->getType(KelAtom("URL Target Location")), kelSeqType);
            auto* targets = static_cast<KelTypedSeq*>(sheet->get(KelAtom("URL Target Location")));
            ASSERT_EQ(targets->getLength(), 2);
            EXPECT_EQ(javaAtomText(targets->get(0)), "New Window");
            EXPECT_EQ(javaAtomText(targets->get(1)), "Same Window");
            EXPECT_EQ(targets->selected(), 0);
        }
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        // The choice is made on the list inside the sheet and reaches the view when that sheet is
        // handed back.
        static_cast<KelTypedSeq*>(sheet->get(KelAtom("URL Target Location")))->select(1);
        javaSetProperties(*view, *sheet, true);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        // The two forms differ in type: the sheet holds a list with a selection, the stored
        // description just the index, here 1 for "Same Window". Index 0 is the default and is not
        // stored.
        EXPECT_EQ(static_cast<int>(stored->get(KelAtom("URL Target Location"))), 1);
        // The temporary table lives to the end of the full expression, so the list is still there
        // when selected() is called. Keeping the list pointer in a variable would leave it
        // dangling.
        EXPECT_EQ(static_cast<KelTypedSeq*>(javaProperties(*view, true)->get(KelAtom("URL Target Location")))->selected(), 1);
        JavaOwned back = javaReadBack(className, *stored);
        EXPECT_EQ(static_cast<int>(javaProperties(*javaView(back), false)->get(KelAtom("URL Target Location"))), 1);
    }
}

// The member names are offered when the view is bound to a class, and not
// when it is bound to an enumeration or a value type.
TEST(JavaPictures, UrlMemberNamesOnlyWhenBoundToAClass)
{
    struct Case {
        const char* dataType;
        bool offered;
    };
    // An empty data type stands for a view with no "Data Type" entry at all; it counts as not
    // bound to a class.
    const Case cases[] = { { "KelObject", true }, { "KelWrapperCondition", false }, { "KelNum<int>", false }, { "", false } };
    for (const char* className : { "KelJavaURLButtonView", "KelJavaURLBitmapButtonView" }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(className) + " " + c.dataType);
            KelTable stored;
            if (*c.dataType)
                stored.set(KelAtom("Data Type"), KelData(KelAtom(c.dataType)));
            // The member name is given in all four cases, so where it is not offered the view must
            // drop a name it was handed, and not merely lack one.
            stored.set(KelAtom("URL Member Name"), KelData(KelAtom("fURL")));
            JavaOwned made = javaReadBack(className, stored);
            KelView* view = javaView(made);
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->getBridge(), nullptr);
            // The atom's text may be null when no type is bound; it is mapped to "" to match the
            // empty case above.
            const char* bound = view->getBridge()->getDataType().str();
            EXPECT_EQ(std::string(bound ? bound : ""), c.dataType);
            std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
            std::unique_ptr<KelTable> table = javaProperties(*view, false);
            EXPECT_EQ(sheet->entryExists(KelAtom("URL Member Name")), c.offered);
            EXPECT_EQ(sheet->entryExists(KelAtom("Button Pressed Member Name")), c.offered) << "nil, but offered";
            EXPECT_EQ(table->entryExists(KelAtom("URL Member Name")), c.offered);
            EXPECT_FALSE(table->entryExists(KelAtom("Button Pressed Member Name"))) << "nil is not stored";
        }
    }
}

// A URL button with a dialog role is ordered and stored as the Java button
// is, under its own names.
TEST(JavaPictures, AUrlButtonWithARoleKeepsItsOwnNames)
{
    KelTable stored;
    // The role is the one entry given. The tab order and view type checked below are not in this
    // description, so they come from the view.
    stored.set(KelAtom("OK Cancel Neither"), KelData(static_cast<short>(0)));
    JavaOwned made = javaReadBack("KelJavaURLButtonView", stored);
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(javaPrettyName(*view), "URL Button");
    std::unique_ptr<KelTable> table = javaProperties(*view, false);
    EXPECT_EQ(static_cast<short>(table->get(KelAtom("Tab Order"))), 1);
    EXPECT_EQ(KelEnum(table->get(KelAtom("KelViewType"))).value(), 2);
    EXPECT_EQ(javaAtomText(table->get(KelAtom("Interactor Name"))), "Java URL Button");
    EXPECT_EQ(javaAtomText(table->get(KelAtom("Java Class Name"))), "KelURLButton");
    EXPECT_STREQ(view->getInteractorName().str(), "Java URL Button");
    // The name shown for this view, "URL Picture Button", is not its interactor name, "Java URL
    // Bitmap Button"; the two are separate texts.
    JavaOwned bitmap = javaCreate("KelJavaURLBitmapButtonView");
    EXPECT_EQ(javaPrettyName(*javaView(bitmap)), "URL Picture Button");
}

// The Java bitmap at the size its image gives, the bitmap stretched over
// it.
TEST(JavaPictures, TheJavaBitmapIsDrawnAtItsImagesSize)
{
    KelTable stored;
    stored.set(KelAtom("Image Width"), KelData(32L));
    stored.set(KelAtom("Image Height"), KelData(20L));
    JavaOwned made = javaReadBack("KelJavaBitmapView", stored);
    auto* view = dynamic_cast<KelBitmapView*>(made.get());
    ASSERT_NE(view, nullptr);
    // The bitmap is smaller than the stored 32 by 20 and has other proportions: it is stretched by
    // 2 across and by 20/12 down, so the borders between the quarters move from x = 8 to 16 and
    // from y = 6 to 10.
    view->fPicture = quarters(16, 12);
    const long width = view->desiredDrawableWidth();
    const long height = view->desiredDrawableHeight();
    // These are asserted first because the drawing surface and the bounds below are made from
    // them; the size must come from the description and not from the 16 by 12 bitmap.
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 20);
    KelShadedDC memory(KelPoint(width, height));
    // Bounds and device context are both set before draw(), which is called on the view directly
    // here, without a window.
    view->setBoundsValue(KelRect(0, 0, width, height));
    view->setHDC(memory.getSystemContext());
    view->draw(KelRect(0, 0, width, height));
    // The context belongs to the memory surface, which is destroyed before the view because it was
    // declared later. Taking it away here keeps the view from holding a handle that is no longer
    // valid.
    view->setHDC(nullptr);
    expectViewsGolden(memory.getBitmap(), "javabitmap");
}
