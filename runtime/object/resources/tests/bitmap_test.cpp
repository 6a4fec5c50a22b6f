// Bitmap resources: copies and assignments share one image whose last
// freeing holder frees it, once; a part of a bitmap shares its parent's
// image and never frees it; a bitmap file is read to its size, and a file
// that is refused leaves the bitmap empty and says so once.
#include <bitmap.hpp>
#include <fileinfo.hpp>

#include <platform/gdi.hpp>
#include <platform/ole.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool alive(void* handle)
{
    BITMAP description {};
    return handle && GetObject(static_cast<HGDIOBJ>(handle), sizeof description, &description) != 0;
}

std::string corpus(const char* name)
{
    return std::string(TW_BMP_CORPUS_DIR) + "/" + name;
}

KelFilePath fullPath(KelFilePath& name)
{
    return KelFilePath(corpus(static_cast<const char*>(name)).c_str());
}

// The builder's view of two bitmaps: a strip read from a file and a part of it.
KelString ownerOf(KelAtom& name)
{
    return KelString(std::string(name.str()) == "test strip" ? "Kel Owner" : "test strip");
}

KelString fileOf(KelAtom&)
{
    return KelString("good-24bit.bmp");
}

KelRect& rectOf(KelAtom&)
{
    static KelRect rect(1, 0, 3, 2);
    return rect;
}

void* readCorpus(KelBitmap& bitmap, const char* file)
{
    KelFileInfo info;
    info.fileNameList.addData(KelData(KelString(file)));
    info.setFilePath(KelFilePath(corpus(file).c_str()), 0);
    bitmap.create(&info, KelAtom("from file"), 0);
    return bitmap.getResourceHandle();
}

} // namespace

TEST(BitmapResource, EveryImageIsFreedOnceByItsLastHolder)
{
    void* handle = nullptr;
    {
        auto* original = new KelBitmap(4, 3);
        handle = original->getResourceHandle();
        ASSERT_TRUE(alive(handle));
        EXPECT_EQ(KelResource::handleHolders(handle), 1);

        KelBitmap copy(*original);
        KelBitmap assigned;
        assigned = *original;
        EXPECT_EQ(copy.getResourceHandle(), handle);
        EXPECT_EQ(assigned.getResourceHandle(), handle);
        EXPECT_EQ(KelResource::handleHolders(handle), 3);
        assigned = assigned;
        EXPECT_EQ(KelResource::handleHolders(handle), 3) << "assigning to itself takes no second share";

        delete original;
        EXPECT_TRUE(alive(handle)) << "the copies still hold the image";
        assigned.destroy();
        EXPECT_TRUE(assigned.isEmpty());
        EXPECT_TRUE(alive(handle));
        EXPECT_EQ(copy.getWidth(), 4);
    }
    EXPECT_FALSE(alive(handle)) << "the last holder freed it";
    EXPECT_EQ(KelResource::handleHolders(handle), 0);

    // A bare handle given to two resources is counted as well.
    HBITMAP bare = CreateBitmap(2, 2, 1, 1, nullptr);
    {
        KelResource first(static_cast<void*>(bare));
        KelResource second(first);
        EXPECT_EQ(KelResource::handleHolders(bare), 2);
        first = static_cast<void*>(nullptr);
        EXPECT_TRUE(alive(bare));
    }
    EXPECT_FALSE(alive(bare));
}

TEST(BitmapResource, TemporaryNamesCountUp)
{
    HBITMAP a = CreateBitmap(1, 1, 1, 1, nullptr);
    HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
    KelResource first(static_cast<void*>(a));
    KelResource second(static_cast<void*>(b));
    const std::string one = first.getName().str();
    const std::string two = second.getName().str();
    ASSERT_EQ(one.rfind("kelTmpRes", 0), 0u);
    EXPECT_EQ(std::stol(two.substr(9)), std::stol(one.substr(9)) + 1);
}

TEST(BitmapResource, PartsShareTheParentsImageAndNeverFreeIt)
{
    KelResource::getFullPathFunc = fullPath;
    KelBitmap::getBitmapOwner = ownerOf;
    KelBitmap::getBitmapFile = fileOf;
    KelBitmap::getBitmapRect = rectOf;

    KelBitmap* strip = KelBitmap::getResource(KelAtom("test strip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip, KelBitmap::getResource(KelAtom("test strip"))) << "a name is loaded once";
    void* image = strip->getResourceHandle();
    ASSERT_TRUE(alive(image));
    EXPECT_EQ(strip->getWidth(), 5);
    EXPECT_EQ(strip->getHeight(), 3);
    {
        KelBitmap part(KelAtom("test part"));
        EXPECT_EQ(part.getResourceHandle(), image);
        EXPECT_EQ(part.getParent(), strip);
        EXPECT_EQ(part.getWidth(), 2);
        EXPECT_EQ(part.getHeight(), 2);
        KelBitmap copyOfPart(part);
        EXPECT_EQ(KelResource::handleHolders(image), 1) << "only the whole bitmap counts";
    }
    EXPECT_TRUE(alive(image)) << "the parts left the image intact";

    // Values name bitmaps by atom or by string; assigning one loads it.
    KelBitmap byValue;
    byValue = KelData(KelString("test part"));
    EXPECT_EQ(byValue.getResourceHandle(), image);
    byValue.setKelData(KelData(KelAtom("test strip")));
    EXPECT_EQ(byValue.getParent(), nullptr);
    EXPECT_EQ(byValue.getWidth(), 5);
    KelData stripValue;
    strip->getKelData(stripValue);
    VARIANT picture;
    KelData::fBitmapToVariant(stripValue, picture);
    EXPECT_EQ(picture.vt, VT_UNKNOWN);
    EXPECT_NE(picture.punkVal, nullptr) << "a picture of the strip";
    VariantClear(&picture);
    EXPECT_TRUE(alive(image)) << "the picture did not take the image over";
    KelResource named(KelData(KelAtom("test strip")));
    EXPECT_TRUE(named.isEmpty()) << "the base only takes the name";
    EXPECT_STREQ(named.getName().str(), "test strip");

    KelResource::getFullPathFunc = nullptr;
    KelBitmap::getBitmapOwner = nullptr;
    KelBitmap::getBitmapFile = nullptr;
    KelBitmap::getBitmapRect = nullptr;
}

TEST(BitmapResource, FilesAreReadOrRefused)
{
    KelBitmap bitmap;
    EXPECT_EQ(bitmap.getWidth(), 5) << "an empty bitmap";
    void* handle = readCorpus(bitmap, "good-rle4.bmp");
    ASSERT_TRUE(alive(handle));
    EXPECT_EQ(bitmap.getWidth(), 5);
    EXPECT_EQ(bitmap.getHeight(), 3);
    EXPECT_STREQ(bitmap.getName().str(), "from file");

    for (const char* bad : { "bad-not-bm.bmp", "bad-rle8-run-past-image.bmp", "no such file.bmp" }) {
        KelBitmap refused;
        EXPECT_EQ(readCorpus(refused, bad), nullptr) << bad;
        EXPECT_EQ(refused.getName(), KEL_NIL_ATOM) << bad;
    }

    // Only regular files are read: a FIFO nobody writes to is refused at
    // once. Should the read wait, a writer is opened and closed to end it.
    // Named for this process: the flavours' programs run at the same moment.
    const std::string fifoName = "bitmap-fifo-" + std::to_string(::getpid()) + ".bmp";
    const std::string fifo = ::testing::TempDir() + fifoName;
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto fromFifo = std::async(std::launch::async, [&fifo, &fifoName] {
        KelFileInfo info;
        info.fileNameList.addData(KelData(KelString(fifoName.c_str())));
        info.setFilePath(KelFilePath(fifo.c_str()), 0);
        KelBitmap bitmap;
        bitmap.create(&info, KelAtom("fifo"), 0);
        return bitmap.isEmpty();
    });
    const bool answered = fromFifo.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered)
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(answered) << "reading a FIFO waited for a writer";
    EXPECT_TRUE(fromFifo.get());
    ::unlink(fifo.c_str());

    twResetMessageBoxes();
    KelBitmap outside(KelAtom("outside the builder"));
    outside.loadFromFile(KelString("good-24bit.bmp"));
    EXPECT_TRUE(outside.isEmpty()) << "no project path finds the file";
    EXPECT_EQ(outside.getName(), KEL_NIL_ATOM);
    EXPECT_TRUE(twLastMessageBoxes().empty());

    KelResource::getFullPathFunc = fullPath;
    twResetMessageBoxes();
    KelBitmap reported(KelAtom("reported"));
    reported.loadFromFile(KelString("bad-pixels-cut.bmp"));
    KelResource::getFullPathFunc = nullptr;
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Import Bitmap Error");
    EXPECT_EQ(boxes[0].text, "Invalid Bitmap File");
    EXPECT_TRUE(reported.isEmpty());
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// A run-length file whose image alone needs about 49 MB: 7000 × 7000 pixels
// of 8 bits, two colours, and data that ends the bitmap at once.
std::string writeLargeRle(const char* name)
{
    // Both flavours' tests run at once: each process writes a file of its own.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    unsigned char file[14 + 40 + 8 + 2] = {};
    auto put32 = [&file](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, sizeof file);
    put32(10, 14 + 40 + 8);
    put32(14, 40);
    put32(18, 7000);
    put32(22, 7000);
    file[26] = 1;
    file[28] = 8;
    put32(30, BI_RLE8);
    put32(46, 2);
    file[sizeof file - 1] = 1;  // 0, 1: the end of the bitmap
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file, 1, sizeof file, out);
    std::fclose(out);
    return path;
}

// Run in a child: with room for the file and the headers but not for the
// image, reading it is reported as a lack of memory, once, and leaves the
// bitmap empty and unnamed.
[[noreturn]] void readUnderTightLimit(const std::string& path)
{
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1)
        std::exit(2);
    std::fclose(statm);
    const rlim_t room = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (24u << 20);
    const rlimit limit { room, room };
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::exit(3);
    twResetMessageBoxes();
    KelFileInfo info;
    info.fileNameList.addData(KelData(KelString("large.bmp")));
    info.setFilePath(KelFilePath(path.c_str()), 0);
    KelBitmap bitmap;
    bitmap.create(&info, KelAtom("large"), 0);
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    const bool reported = boxes.size() == 1 && boxes[0].caption == "Import Bitmap Error"
        && boxes[0].text == "Memory allocation error";
    std::exit(reported && bitmap.isEmpty() && bitmap.getName() == KEL_NIL_ATOM ? 0 : 1);
}

} // namespace

TEST(BitmapResource, AnImageThatCannotBeHeldIsReportedAndLeavesTheBitmapEmpty)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
    const std::string path = writeLargeRle("res40b-large-rle8.bmp");
    EXPECT_EXIT(readUnderTightLimit(path), ::testing::ExitedWithCode(0), "");
    std::remove(path.c_str());
}
