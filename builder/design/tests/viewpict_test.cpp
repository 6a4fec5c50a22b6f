// Pictures of views: the picture files written and read back, the table form
// of each picture, damaged files, the safe replacement of a file that cannot
// be replaced, the runtime project, and the shipped runtime picture file.
#include "classes/classel.hpp"
#include "design/viewpict.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include <tabledump.hpp>

#include <binary.hpp>
#include <bitmap.hpp>
#include <fileinfo.hpp>
#include <kelapp.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Both folders are found relative to the golden directory macro, and both end in a slash because
// file names are appended to them directly.
const std::string kDataDir = std::string(TW_GOLDEN_DIR) + "/../../../design/tests/data/";
const std::string kLaunchDir = std::string(TW_GOLDEN_DIR) + "/../../../launchdir/";

// A metafile of a filled rectangle.
HENHMETAFILE recordedMetaFile()
{
    // With no reference device, no file name and no frame, GDI records in memory, measures against
    // the display and works out the bounds from what is drawn.
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    RECT box { 2, 3, 12, 9 };
    HBRUSH brush = CreateSolidBrush(RGB(200, 40, 10));
    FillRect(dc, &box, brush);
    // The brush was never selected into the device context and the fill is already recorded, so it
    // can be deleted before the metafile is closed.
    DeleteObject(brush);
    // Closing ends the device context and yields a separate handle. The caller has to pass it on
    // or delete it, as the damaged file test does with DeleteEnhMetaFile.
    return CloseEnhMetaFile(dc);
}

// Builds a picture on the heap. The union carries no tag of its own, so the picture type passed
// beside it must match the member that was set; the two builders below follow the same rule.
KelViewPicture* metaFilePicture(const char* view)
{
    KelPictureUnion picture {};
    picture.fMetaFile = new KelMetaFile(recordedMetaFile(), 40, 30, KelAtom("Order::Main"));
    return new KelViewPicture(KelAtom(view), picture, kelMetaFilePicture);
}

KelViewPicture* bitmapPicture(const char* view)
{
    // 16 by 2 pixels, one bit each: two bytes a row.
    char bits[] = { static_cast<char>(0xF0), 0x0F, 0x55, static_cast<char>(0xAA) };
    KelPictureUnion picture {};
    // One plane of one bit gives 16 / 8 = 2 bytes a row, and 2 rows make the 4 bytes of the array.
    // The table form test expects exactly that length.
    picture.fBitmap = new KelBitmap(bits, 16, 2, 1, 1);
    return new KelViewPicture(KelAtom(view), picture, kelBitmapPicture);
}

// An image picture has no data besides its index, which makes it the shortest record in a picture
// file: the type 2, then the index.
KelViewPicture* imagePicture(const char* view, long index)
{
    KelPictureUnion picture {};
    picture.fImageId = index;
    return new KelViewPicture(KelAtom(view), picture, kelSystemImagePicture);
}

// Turns a picture into text so that two pictures can be compared by value. The table from
// getProperties belongs to the caller and is deleted once the text is made.
std::string dumpPicture(KelViewPicture& picture)
{
    KelTable* table = picture.getProperties();
    std::string text = kelDumpTable(*table);
    delete table;
    return text;
}

// Every picture of a manager as "class::view" and its table form, in name
// order (the maps keep none).
std::map<std::string, std::string> contents(KelClassViewPictureMgr& manager)
{
    KelPrimitiveArray<KelAtom> names;
    manager.getStringListOfClassViews(names);
    std::map<std::string, std::string> result;
    for (long i = 0; i < names.length(); ++i) {
        const std::string name = static_cast<KelAtom*>(names.getElementPtr(i))->str();
        // Splits at the first "::", which each listed name must contain. For "Order::Main" the
        // split is 5, so the class is the first 5 characters and the view starts at 7.
        const std::size_t split = name.find("::");
        KelViewPicture* picture
            = manager.lookup(KelAtom(name.substr(0, split).c_str()), KelAtom(name.substr(split + 2).c_str()));
        // A name that is listed but not found gets a text of its own, so a comparison fails with a
        // readable difference instead of a null dereference.
        result[name] = picture ? dumpPicture(*picture) : "missing";
    }
    return result;
}

// Reads in binary mode so that no line end is translated. A file that cannot be opened reads as an
// empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // code under test can open the file right away. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Picture file bytes, put together by hand.
struct Bytes {
    std::string data;
    // Appends four bytes, lowest first: 7 becomes 07 00 00 00. The cast to unsigned keeps the
    // shift well defined for negative values. Like the other methods it returns the object, so a
    // chain of calls reads in file order.
    Bytes& integer(long value)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<char>((static_cast<unsigned long>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& byte(int value)
    {
        data.push_back(static_cast<char>(value));
        return *this;
    }
    // Appends the characters and a closing zero byte. An empty text is therefore a single zero
    // byte, which is how the cases below write a nil name.
    Bytes& text(const std::string& value)
    {
        data += value;
        data.push_back('\0');
        return *this;
    }
    // Appends the bytes with neither length nor terminator. Where the format wants a length, the
    // caller writes it first with integer().
    Bytes& raw(const std::string& value)
    {
        data += value;
        return *this;
    }
};

KelFileInfo fileInfo(const std::string& path)
{
    KelFileInfo info;
    info.setFilePath(KelFilePath(path.c_str()), 0);
    return info;
}

// A view count for fClassViewCountFunc that answers 2 for whatever element it gets, so a record
// with one view passes and one with three is over the limit.
unsigned twoViews(KelProjectElement&)
{
    return 2;
}

class ViewPictures : public ::testing::Test {
protected:
    ViewPictures()
    {
        // Message boxes are recorded globally. Clearing them here lets a test count only the boxes
        // it caused itself.
        twResetMessageBoxes();
        fTypes = new ListAdapter("Type Adapter", "Types List");
        // These names are the types the project knows. The tests read lists for them, while a
        // class such as "Nobody" is refused, and so is a file claiming four classes.
        for (const char* name : { "Order", "Customer", "Invoice" })
            fTypes->fElements.add(named<Stored>(name));
        fScope.project().addProjInfoAdp(fTypes);
        // The launch path is global state, so the old value is kept for the destructor. The new
        // one lies in the scope's own folder, where the tests also put their runtime.kelpicfile.
        fSavedLaunchPath = KEL::getLaunchPath();
        KEL::setLaunchPath(KelFilePath(fScope.path("Tarnwick").c_str()));
    }
    // Undoes the global changes here and not at the end of a test, because a failed ASSERT leaves
    // the test body early. That covers the view count function, which only one test installs.
    ~ViewPictures() override
    {
        KEL::setLaunchPath(fSavedLaunchPath);
        KelViewPictureList::fClassViewCountFunc = nullptr;
        twResetMessageBoxes();
    }

    KelClassViewPictureMgr& manager() { return fScope.fFrame.fViewManager; }

    // Two project classes, a runtime class and both pseudo classes.
    void fill(KelClassViewPictureMgr& target)
    {
        target.addView(KelAtom("Order"), metaFilePicture("Main"));
        target.addView(KelAtom("Order"), imagePicture("Small", 7));
        target.addView(KelAtom("Customer"), bitmapPicture("Card"));
        // The runtime list is built by hand and flagged before it is added, since the flag belongs
        // to the list and addView on the manager takes only a class name and a picture.
        auto* runtime = new KelViewPictureList(KelAtom("KelFrameView"));
        runtime->isRuntimeClass(true);
        runtime->addView(KelAtom("Frame"), imagePicture("Frame", 3));
        target.addClass(KelAtom("KelFrameView"), runtime);
        target.addView(KelAtom(kelTemplateClassPictures), imagePicture("Dialog", 1));
        target.addView(KelAtom(kelControlClassPictures), imagePicture("Button", 2));
    }

    // Declared first, so it is built before the other members and destroyed after them. The type
    // adapter reference is released while the project still exists.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelFilePath fSavedLaunchPath;
};

} // namespace

// The manager file holds only the project's lists (count 2) and reads back
// to the same pictures; a per-class file holds its one class.
TEST_F(ViewPictures, RoundTripThroughTheProjectAndClassFiles)
{
    fill(manager());
    EXPECT_EQ(manager().getRuntimeCount(true), 1);
    const std::string project = fScope.path("Shop.kpj");
    ASSERT_TRUE(manager().writeManagerFile(kelPictureFilePath(KelFilePath(project.c_str()))));
    const std::string bytes = readBytes(fScope.path("Shop.kelpicfile"));
    // Checked first so that a missing or short file stops the test here and does not reach substr.
    ASSERT_GE(bytes.size(), 4u);
    // fill() made five lists. Leaving out one runtime and two pseudo classes gives 2, stored
    // lowest byte first. The length 4 is passed because the literal contains zero bytes.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\2\0\0\0", 4)) << "neither the runtime nor the pseudo classes";
    // Neither of the side files used while replacing a file may remain after a successful write.
    EXPECT_FALSE(std::filesystem::exists(fScope.path("Shop.~~~")));
    EXPECT_FALSE(std::filesystem::exists(fScope.path("Shop.@@@")));

    // The expected pictures are built afresh with the project lists only, because the manager that
    // was written is emptied next.
    KelClassViewPictureMgr expected;
    expected.addView(KelAtom("Order"), metaFilePicture("Main"));
    expected.addView(KelAtom("Order"), imagePicture("Small", 7));
    expected.addView(KelAtom("Customer"), bitmapPicture("Card"));

    KelClassViewPictureMgr& read = manager();
    // With the manager emptied, whatever the comparison finds must have come from the file.
    read.removeAll(true, true);
    KelFileInfo info = fileInfo(project);
    read.openProject(info);
    EXPECT_EQ(contents(read), contents(expected));
    EXPECT_EQ(read.getRuntimeCount(true), 0);

    KelViewPictureList* order = read.lookup(KelAtom("Order"));
    ASSERT_NE(order, nullptr);
    const std::string classFile = fScope.path("Order.kelpicfile");
    // Writing takes the path without its extension and adds .kelpicfile, whereas reading below
    // takes the full file path.
    ASSERT_TRUE(order->writeClassOutToDisk(KelFilePath(fScope.path("Order").c_str())));
    KelViewPictureList again;
    ASSERT_TRUE(again.readClassInFromDisk(KelFilePath(classFile.c_str()), KelAtom("Order"), 0));
    // The list was made without a name, so this one was set by the reading.
    EXPECT_EQ(again.getClassName(), KelAtom("Order"));
    ASSERT_EQ(again.getCount(), 2);
    EXPECT_EQ(dumpPicture(*again.lookup(KelAtom("Main"))), dumpPicture(*order->lookup(KelAtom("Main"))));
    EXPECT_EQ(dumpPicture(*again.lookup(KelAtom("Small"))), dumpPicture(*order->lookup(KelAtom("Small"))));
    KelViewPictureList other;
    EXPECT_FALSE(other.readClassInFromDisk(KelFilePath(classFile.c_str()), KelAtom("Customer"), 0))
        << "another class than the one expected";
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// A small manager file, byte for byte.
TEST_F(ViewPictures, ASmallManagerFileIsAsStored)
{
    KelClassViewPictureMgr small;
    small.addView(KelAtom("Order"), imagePicture("Main", 7));
    const std::string path = fScope.path("small.kelpicfile");
    ASSERT_TRUE(small.writeManagerFile(KelFilePath(path.c_str())));
    const std::string golden = kDataDir + "small.kelpicfile";
    // With this variable set, the golden file is rewritten first and the next comparison cannot
    // fail. The hand-built bytes after it still check the format.
    if (std::getenv("TW_REGENERATE_GOLDEN"))
        writeBytes(golden, readBytes(path));
    EXPECT_EQ(readBytes(path), readBytes(golden));
    // One class, its name, one view, its name, the type 2 and the index 7: 4 + 6 + 4 + 5 + 4 + 4 =
    // 27 bytes.
    EXPECT_EQ(readBytes(path), Bytes().integer(1).text("Order").integer(1).text("Main").integer(2).integer(7).data);
}

// Each picture type in its table form, and the tables that build no picture.
TEST_F(ViewPictures, TheTableFormOfEachPictureType)
{
    // No manager takes these pictures, so the test owns them.
    std::unique_ptr<KelViewPicture> metaFile(metaFilePicture("Main"));
    std::unique_ptr<KelViewPicture> bitmap(bitmapPicture("Card"));
    std::unique_ptr<KelViewPicture> image(imagePicture("Small", 7));
    for (KelViewPicture* picture : { metaFile.get(), bitmap.get(), image.get() }) {
        KelTable* table = picture->getProperties();
        // Starts without a picture, so its type and contents can come only from the table. Dumping
        // both tables then shows whether anything was lost on the way.
        KelViewPicture rebuilt;
        rebuilt.setProperties(*table);
        EXPECT_EQ(rebuilt.getPictureType(), picture->getPictureType());
        KelTable* again = rebuilt.getProperties();
        EXPECT_EQ(kelDumpTable(*again), kelDumpTable(*table));
        delete again;
        delete table;
    }
    KelTable* table = metaFile->getProperties();
    EXPECT_EQ(static_cast<int>(table->get(KelAtom("Picture Type"))), 0);
    EXPECT_EQ(static_cast<long>(table->get(KelAtom("Width"))), 40);
    EXPECT_EQ(static_cast<long>(table->get(KelAtom("Height"))), 30);
    EXPECT_EQ(table->getType(KelAtom("Value")), kelBinaryType);
    delete table;
    table = bitmap->getProperties();
    EXPECT_EQ(static_cast<unsigned char>(table->get(KelAtom("Bit Count"))), 1);
    // 2 bytes a row times 2 rows.
    EXPECT_EQ(static_cast<KelBinary*>(table->get(KelAtom("Value")))->getLength(), 4);
    delete table;

    struct Case {
        const char* what;
        // -99 is a marker of this test: the loop then leaves out the "Picture Type" entry. In the
        // same way an empty value leaves out "Value".
        int type;
        std::string value;
    };
    const Case refused[] = {
        { "no type", -99, "" },
        { "metafile without data", 0, "" },
        { "metafile bytes the platform refuses", 0, "not a metafile" },
        { "bitmap without data", 1, "" },
        { "bitmap data fewer than its size needs", 1, "\1\2\3" },
        { "image without index", 2, "" },
    };
    for (const Case& c : refused) {
        KelTable form(6);
        if (c.type != -99)
            form.set(KelAtom("Picture Type"), KelData(c.type));
        // The size and depth are set in every case, so the refusal can be put down to the type or
        // the value. The shape needs 4 bytes, which makes the 3 byte bitmap too short.
        form.set(KelAtom("Width"), KelData(16L));
        form.set(KelAtom("Height"), KelData(2L));
        form.set(KelAtom("Number Planes"), KelData(static_cast<unsigned char>(1)));
        form.set(KelAtom("Bit Count"), KelData(static_cast<unsigned char>(1)));
        if (!c.value.empty()) {
            auto* data = new KelBinary(const_cast<char*>(c.value.data()), static_cast<long>(c.value.size()));
            form.set(KelAtom("Value"), KelData(static_cast<const KelBinary*>(data)));
        }
        KelViewPicture picture(KelAtom("View"));
        picture.setProperties(form);
        EXPECT_EQ(picture.getPictureType(), kelNoPicture) << c.what;
    }
}

// A damaged record ends the reading: the lists read before it stay, the
// damaged one and those after it are not there.
TEST_F(ViewPictures, DamagedFilesAreRefusedAndKeepWhatWasReadBefore)
{
    // Limits each class to two views for this test; the fixture's destructor removes the function
    // again.
    KelViewPictureList::fClassViewCountFunc = &twoViews;
    const std::string metaFileBytes = [] {
        HENHMETAFILE handle = recordedMetaFile();
        // The first call has no buffer and only returns the size needed; the second fills the
        // string that was made that large.
        std::string data(GetEnhMetaFileBits(handle, 0, nullptr), '\0');
        GetEnhMetaFileBits(handle, static_cast<UINT>(data.size()), reinterpret_cast<BYTE*>(data.data()));
        DeleteEnhMetaFile(handle);
        return data;
    }();
    struct Case {
        const char* what;
        // The bytes of the middle class record, placed between a sound "Order" and a sound
        // "Invoice".
        Bytes second;
        bool sound { false };
    };
    // After the view name and type, a metafile record holds a text, width, height, data length and
    // data. A bitmap record holds width, height, a byte each for planes and bit count, then length
    // and data. Apart from the first, each case breaks one thing: a length of 100000000, for
    // example, is followed by just 4 bytes.
    const Case cases[] = {
        { "a sound record", Bytes().text("Customer").integer(1).text("Card").integer(0).text("Customer::Card")
                                .integer(40).integer(30).integer(static_cast<long>(metaFileBytes.size()))
                                .raw(metaFileBytes), true },
        { "a nil view name", Bytes().text("Customer").integer(1).text("").integer(2).integer(1) },
        { "type 5", Bytes().text("Customer").integer(1).text("Card").integer(5).integer(1) },
        { "a count above the expected one", Bytes().text("Customer").integer(3).text("A").integer(2).integer(1)
                                                .text("B").integer(2).integer(1).text("C").integer(2).integer(1) },
        { "a class the project lacks", Bytes().text("Nobody").integer(1).text("A").integer(2).integer(1) },
        { "a data size past the end", Bytes().text("Customer").integer(1).text("Card").integer(0).text("")
                                          .integer(4).integer(4).integer(100000000).raw("TWMF") },
        { "bitmap bits fewer than its shape needs", Bytes().text("Customer").integer(1).text("Card").integer(1)
                                                        .integer(16).integer(2).byte(1).byte(1).integer(3)
                                                        .raw("\1\2\3") },
        { "a bitmap of no depth the platform has", Bytes().text("Customer").integer(1).text("Card").integer(1)
                                                       .integer(16).integer(2).byte(1).byte(7).integer(4)
                                                       .raw("\1\2\3\4") },
        { "a text of 2000 characters", Bytes().text("Customer").integer(1).text(std::string(2000, 'v'))
                                           .integer(2).integer(1) },
        { "metafile bytes the platform refuses", Bytes().text("Customer").integer(1).text("Card").integer(0)
                                                     .text("").integer(4).integer(4).integer(8).raw("garbage!") },
        { "a metafile of 0 bytes", Bytes().text("Customer").integer(1).text("Card").integer(0).text("")
                                       .integer(4).integer(4).integer(0) },
    };
    const std::string project = fScope.path("Shop.kpj");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool sound = c.sound;
        // The count of 3 is right for the whole file. "Invoice" has no views and is sound itself,
        // so its absence shows that reading stopped at the record before it.
        const Bytes file = Bytes().integer(3).text("Order").integer(1).text("Main").integer(2).integer(7).raw(c.second.data)
                               .text("Invoice").integer(0);
        writeBytes(fScope.path("Shop.kelpicfile"), file.data);
        // Clears what the previous case left, or its lists would answer the lookups below.
        manager().removeAll(true, true);
        KelFileInfo info = fileInfo(project);
        manager().openProject(info);
        // "Order" comes before the damage, so it must be there in each case, sound or not.
        ASSERT_NE(manager().lookup(KelAtom("Order"), KelAtom("Main")), nullptr) << "the list read before stays";
        EXPECT_EQ(manager().lookup(KelAtom("Customer")) != nullptr, sound);
        EXPECT_EQ(manager().lookup(KelAtom("Invoice")) != nullptr, sound) << "reading stops at the damage";
        EXPECT_EQ(manager().lookup(KelAtom("Nobody")), nullptr);
    }
    // More classes than the project has types.
    writeBytes(fScope.path("Shop.kelpicfile"), Bytes().integer(4).data);
    // The project has three types, so a file announcing 4 classes is one over and no list may
    // appear.
    manager().removeAll(true, true);
    KelFileInfo info = fileInfo(project);
    manager().openProject(info);
    EXPECT_EQ(manager().getCount(), 0);
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "the manager is quiet";

    // Loud, a damaged file and a missing one say so.
    manager().setQuiet(false);
    // The nil view name damages the only record. The file is removed after this reading, so the
    // two boxes come in a fixed order: corrupted first, then not found.
    writeBytes(fScope.path("Shop.kelpicfile"), Bytes().integer(1).text("Order").integer(1).text("").data);
    manager().openProject(info);
    std::filesystem::remove(fScope.path("Shop.kelpicfile"));
    manager().openProject(info);
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Could Not Read File");
    EXPECT_NE(boxes[0].text.find("is corrupted could not be fully read in"), std::string::npos);
    EXPECT_EQ(boxes[1].caption, "Could Not Open File");
    EXPECT_NE(boxes[1].text.find("The file could not be located."), std::string::npos);
}

// An old file that may not be replaced stays as it was: message 10051, the
// backup gone, and the write answers false.
TEST_F(ViewPictures, AFileThatCannotBeReplacedIsKeptAndTheWriteFails)
{
    const std::string path = fScope.path("Order.kelpicfile");
    // A valid record without views, different from what the list below would write, so any change
    // to the file shows.
    const std::string old = Bytes().text("Order").integer(0).data;
    writeBytes(path, old);
    // The read-only attribute is what makes the replacement fail; the folder itself stays
    // writable.
    ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY));
    KelViewPictureList list(KelAtom("Order"));
    list.addView(KelAtom("Small"), imagePicture("Small", 7));
    EXPECT_FALSE(list.writeClassOutToDisk(KelFilePath(fScope.path("Order").c_str())));
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Could Not Save File");
    // Finding the text at position 0 is a test for the beginning only, so whatever follows the
    // first line of the message is left open.
    EXPECT_EQ(boxes[0].text.rfind("The File " + path + " could not be saved.\n", 0), 0u) << boxes[0].text;
    EXPECT_EQ(readBytes(path), old);
    EXPECT_FALSE(std::filesystem::exists(fScope.path("Order.@@@")));
    EXPECT_FALSE(std::filesystem::exists(fScope.path("Order.~~~")));

    // Writable again, the file is replaced.
    twResetMessageBoxes();
    ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(list.writeClassOutToDisk(KelFilePath(fScope.path("Order").c_str())));
    EXPECT_EQ(readBytes(path), Bytes().text("Order").integer(1).text("Small").integer(2).integer(7).data);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// The builder's runtime project turns the runtime lists into project lists
// and reads no file; closing turns them back. Any other project's pictures
// are saved to its picture file when it closes, and its lists go.
TEST_F(ViewPictures, OpeningAndClosingProjects)
{
    fill(manager());
    const std::string runtime = fScope.path("runtime.kpj");
    // This is no valid picture file. It serves as a marker: if closing the runtime project wrote
    // pictures, the text would be gone.
    writeBytes(fScope.path("runtime.kelpicfile"), "not read");
    KelFileInfo runtimeInfo = fileInfo(runtime);
    manager().openProject(runtimeInfo);
    EXPECT_FALSE(manager().lookup(KelAtom("KelFrameView"))->isRuntimeClass());
    EXPECT_EQ(manager().getRuntimeCount(false), 0);
    manager().closeProject(runtimeInfo, true);
    EXPECT_EQ(readBytes(fScope.path("runtime.kelpicfile")), "not read") << "the runtime project writes nothing";
    EXPECT_TRUE(manager().lookup(KelAtom("KelFrameView"))->isRuntimeClass());
    EXPECT_TRUE(manager().lookup(KelAtom("Order"))->isRuntimeClass()) << "its classes are the runtime classes";
    // "Order", "Customer" and "KelFrameView". The pseudo classes are not turned into runtime
    // classes, as the next check shows for one of them.
    EXPECT_EQ(manager().getRuntimeCount(false), 3);
    EXPECT_FALSE(manager().lookup(KelAtom(kelTemplateClassPictures))->isRuntimeClass());

    // Closing the runtime project left "Order" and "Customer" flagged as runtime lists, so the
    // second half starts from a fresh fill.
    manager().removeAll(true, true);
    fill(manager());
    const std::string project = fScope.path("Shop.kpj");
    KelFileInfo info = fileInfo(project);
    manager().closeProject(info, true);
    // Closing drops the project's own lists but keeps the runtime list and both pseudo classes,
    // which do not belong to a single project.
    EXPECT_EQ(manager().lookup(KelAtom("Order")), nullptr);
    EXPECT_NE(manager().lookup(KelAtom("KelFrameView")), nullptr);
    EXPECT_NE(manager().lookup(KelAtom(kelTemplateClassPictures), KelAtom("Dialog")), nullptr);
    EXPECT_NE(manager().lookup(KelAtom(kelControlClassPictures), KelAtom("Button")), nullptr);
    // The project lists are gone from memory by now, so finding them again proves that closing
    // wrote the file.
    manager().openProject(info);
    EXPECT_NE(manager().lookup(KelAtom("Order"), KelAtom("Main")), nullptr) << "saved when the project closed";
    EXPECT_NE(manager().lookup(KelAtom("Customer"), KelAtom("Card")), nullptr);
}

// The shipped runtime picture file holds no list: the manager file written
// for a manager without lists.
TEST_F(ViewPictures, TheShippedRuntimePictureFileHoldsNoList)
{
    const std::string shipped = readBytes(kLaunchDir + "runtime.kelpicfile");
    KelClassViewPictureMgr empty;
    ASSERT_TRUE(empty.writeManagerFile(KelFilePath(fScope.path("empty.kelpicfile").c_str())));
    EXPECT_EQ(shipped, readBytes(fScope.path("empty.kelpicfile")));

    // The shipped file is copied to the scope's folder, where the fixture has pointed the launch
    // path.
    writeBytes(fScope.path("runtime.kelpicfile"), shipped);
    // Made loud so that the absence of message boxes means the file was accepted, not that a
    // complaint was held back.
    manager().setQuiet(false);
    manager().readInRuntimePictures();
    EXPECT_EQ(manager().getCount(), 0);
    EXPECT_EQ(manager().getRuntimeCount(false), 0);
    EXPECT_TRUE(twLastMessageBoxes().empty());

    // A runtime file of one class marks it as a runtime class.
    writeBytes(fScope.path("runtime.kelpicfile"),
               Bytes().integer(1).text("KelFrameView").integer(1).text("Frame").integer(2).integer(3).data);
    manager().readInRuntimePictures();
    ASSERT_NE(manager().lookup(KelAtom("KelFrameView")), nullptr);
    // The file has no runtime mark in its bytes; the flag comes from reading it through
    // readInRuntimePictures.
    EXPECT_TRUE(manager().lookup(KelAtom("KelFrameView"))->isRuntimeClass());
    EXPECT_EQ(manager().getRuntimeCount(false), 1);
    std::filesystem::remove(fScope.path("runtime.kelpicfile"));
    manager().readInRuntimePictures();
    // The two readings before gave no box, so this one belongs to the missing file.
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Could Not Find Runtime Picture File");
}

// The gallery's shipped template picture files each hold an empty list of
// the template pseudo class: what writing such a list gives.
TEST_F(ViewPictures, TheShippedTemplatePictureFilesHoldAnEmptyTemplateList)
{
    // The braces matter: with parentheses this line would declare a function taking a KelAtom, not
    // a list.
    KelViewPictureList empty { KelAtom(kelTemplateClassPictures) };
    ASSERT_TRUE(empty.writeClassOutToDisk(KelFilePath(fScope.path("written").c_str())));
    const std::string written = readBytes(fScope.path("written.kelpicfile"));
    for (const char* file : { "TEMPLATE/MFC/MFCTemplate.kelpicfile", "TEMPLATE/JAVA/JAVATemplate.kelpicfile" }) {
        SCOPED_TRACE(file);
        EXPECT_EQ(readBytes(kLaunchDir + file), written);
        KelViewPictureList read;
        // The class name must be given, and a file holding another class is refused, so success
        // already ties the file to the template pseudo class.
        ASSERT_TRUE(read.readClassInFromDisk(KelFilePath((kLaunchDir + file).c_str()),
                                             KelAtom(kelTemplateClassPictures), 0));
        EXPECT_EQ(read.getClassName(), KelAtom(kelTemplateClassPictures));
        EXPECT_EQ(read.getCount(), 0);
    }
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// A class element bounds its pictures by the views it keeps.
TEST_F(ViewPictures, AClassElementBoundsItsPicturesByItsViews)
{
    KelTable table(4);
    table.set(KelAtom("Name"), KelData(KelAtom("Shipment")));
    table.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    // The nested table has one entry for each view of the class. Two entries make 2 the highest
    // number of pictures a file may hold for it.
    auto* views = new KelTable(4);
    views->set(KelAtom("Main"), KelData(new KelTable(4)));
    views->set(KelAtom("Small"), KelData(new KelTable(4)));
    table.set(KelAtom("Views"), KelData(views));
    KelRef<KelClassEl> shipment = new KelClassEl(table, false);
    // The class must be among the project's types before the file is opened, or it would be
    // refused as unknown whatever its count.
    fTypes->fElements.add(shipment);
    const std::string project = fScope.path("Shop.kpj");
    KelFileInfo info = fileInfo(project);
    for (long count : { 2L, 3L }) {
        SCOPED_TRACE(count);
        Bytes file = Bytes().integer(1).text("Shipment").integer(count);
        // The names are "View0", "View1" and so on, not "Main" and "Small". The file with two is
        // still accepted, so the number of views is compared and not their names.
        for (long i = 0; i < count; ++i)
            file.text("View" + std::to_string(i)).integer(2).integer(i);
        writeBytes(fScope.path("Shop.kelpicfile"), file.data);
        manager().removeAll(true, true);
        manager().openProject(info);
        // 2 pictures fit the two views; 3 are one too many and the list is refused as a whole.
        EXPECT_EQ(manager().lookup(KelAtom("Shipment")) != nullptr, count == 2);
    }
}
