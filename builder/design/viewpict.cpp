/*
 * Holds the pictures of a project's class views in memory and moves them to and from a picture
 * file. A manager maps class names to lists, a list maps view names to pictures, and a picture
 * holds a metafile, a bitmap or a system image number. The manager owns its lists and a list owns
 * its pictures. Serialize runs level by level inside withArchive, which turns a throw about
 * damaged data into a false result. Writing goes to a temporary file that then replaces the old
 * one. The manager's reading flags must be set before a read starts, because Serialize consults
 * them.
 */
#include "design/viewpict.hpp"

#include "classes/classel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/projel.hpp"

#include <bitmap.hpp>
#include <binary.hpp>
#include <fileinfo.hpp>
#include <kelapp.hpp>
#include <message.hpp>
#include <table.hpp>
#include <typedarray.hpp>

#include <platform/kernel.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Keys of two lists that share the manager's map with the real classes. isPseudoClass tells them
// apart, and they are left out when the project's picture file is written.
const char* const kelTemplateClassPictures = "KEL Template Class Pictures";
const char* const kelControlClassPictures = "KEL Control Class Pictures";

namespace {

// A picture file is read and written through this much buffer.
constexpr int kArchiveBuffer = 100000;
// The longest text a picture file may hold.
constexpr std::size_t kLongestText = 1999;

// The text leaves as a plain const char*, which withArchive catches by exactly that type and turns
// into the cause -1. Pass a string literal, so that the pointer is still valid after the stack has
// unwound.
[[noreturn]] void corrupt(const char* what)
{
    throw what;
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

void showMessage(const KelString& text, unsigned titleId)
{
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, messageText(titleId), 0);
}

// The text for a file failure's cause (messages 10107 to 10121).
KelString fileErrorText(int cause)
{
    // Causes run from none (0) to endOfFile (14), so fileNotFound (2) gives message 10109. A cause
    // outside that range is treated as generic (1) and gives 10108.
    if (cause < CFileException::none || cause > CFileException::endOfFile)
        cause = CFileException::generic;
    return messageText(10107 + static_cast<unsigned>(cause));
}

KelString systemErrorText(DWORD error)
{
    char buffer[512] = {};
    // No arguments are passed for placeholders such as %1, so they must be left as they stand in
    // the system's text. A result of 0 means there is no text for this error, or none that fits
    // the buffer; the matching MFC cause then picks the message.
    if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, buffer,
                      sizeof buffer, nullptr)
        == 0)
        return fileErrorText(CFileException::OsErrorToException(static_cast<LONG>(error)));
    return KelString(buffer);
}

// The path with the disk's separators, as the system calls and the
// messages take it.
std::string diskName(const KelFilePath& path)
{
    std::string name;
    for (const char* c = static_cast<const char*>(path); *c; ++c) {
        const char next = *c == '\\' ? '/' : *c;
        // Both kinds of separator count as one here, so a mixed run shrinks to a single slash:
        // C:\work\/app.kpj becomes C:/work/app.kpj.
        if (next == '/' && !name.empty() && name.back() == '/')
            continue;
        name.push_back(next);
    }
    return name;
}

KelFilePath withType(const KelFilePath& path, const char* type)
{
    KelFilePath result(path);
    result.setType(type);
    // Rebuilding the path from its disk name gives the result one spelling, whichever separators
    // the caller's path used.
    return KelFilePath(diskName(result).c_str());
}

// --- plain values

KelAtom readText(CArchive& archive)
{
    std::string text;
    for (;;) {
        BYTE c = 0;
        archive >> c;
        if (c == 0)
            break;
        // The test comes before the character is added, so 1999 characters pass and the 2000th is
        // refused. Without it, a damaged file with no zero byte would be gathered to its end as
        // one text.
        if (text.size() == kLongestText)
            corrupt("a text longer than a picture file holds");
        text.push_back(static_cast<char>(c));
    }
    return text.empty() ? KelAtom() : KelAtom(text.c_str());
}

void writeText(CArchive& archive, const KelAtom& text)
{
    const char* characters = text.str();
    // The + 1 includes the terminating zero, the mark by which readText finds the end: the text
    // Main takes 5 bytes.
    archive.Write(characters, static_cast<UINT>(std::char_traits<char>::length(characters) + 1));
}

// A LONG takes 4 bytes in the file. When fewer are left, the archive throws and withArchive
// reports a damaged file.
LONG readInteger(CArchive& archive)
{
    LONG value = 0;
    archive >> value;
    return value;
}

// A stored size of data, refused when the rest of the file cannot hold it.
UINT readSize(CArchive& archive)
{
    // As an unsigned number a negative size becomes a huge one, -1 turning into 4294967295, and
    // fails the same test. Callers allocate by the result, so the check has to come before their
    // buffers are made.
    const DWORD size = static_cast<DWORD>(readInteger(archive));
    if (size > archive.GetBytesLeft())
        corrupt("a size past the end of the file");
    return static_cast<UINT>(size);
}

// The bytes of bit data a bitmap of that shape needs: rows padded to 16
// bits; 0 for a shape no bitmap has.
std::uint64_t bitmapBytes(long width, long height, long planes, long bitCount)
{
    // Depths not listed here, 4 and 8 bits among them, count as no usable shape. Callers read the
    // 0 as a refusal, not as an empty bitmap.
    if (width <= 0 || height <= 0 || planes != 1
        || (bitCount != 1 && bitCount != 16 && bitCount != 24 && bitCount != 32))
        return 0;
    // A row 3 pixels wide at 24 bits has 72 bits: (72 + 15) / 16 is 5 words, so 10 bytes. The
    // 64-bit arithmetic matters, because a damaged width and height of 32 bits each would overflow
    // a 32-bit product and could pass as a small size.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 15) / 16 * 2;
    return rowBytes * static_cast<std::uint64_t>(height);
}

// A bitmap's bit data as the platform gives it.
std::vector<BYTE> bitmapData(const KelBitmap& bitmap, KelBitmapInfo& info)
{
    // The shape goes back to the caller through info, even when no bits can be had and the result
    // is empty.
    bitmap.getInfo(info);
    std::vector<BYTE> bits(bitmapBytes(info.width, info.height, info.planes, info.bitCount));
    if (!bits.empty()) {
        const LONG got = GetBitmapBits(static_cast<HBITMAP>(bitmap.getResourceHandle()),
                                       static_cast<LONG>(bits.size()), bits.data());
        // A partial copy is discarded whole, so the result holds either the full bit data or
        // nothing.
        if (got != static_cast<LONG>(bits.size()))
            bits.clear();
    }
    return bits;
}

// Runs `body` on an archive over the file; false after any failure, which
// the cause tells (a file cause, or -1 for a damaged file).
template <class Body>
bool withArchive(const KelFilePath& path, bool storing, Body body, int* cause = nullptr)
{
    CFile file;
    CFileException openError;
    const UINT mode = storing ? CFile::modeCreate | CFile::modeWrite | CFile::typeBinary
                              : CFile::modeRead | CFile::typeBinary;
    // A failed open leaves before the body runs, with the cause MFC recorded. When storing,
    // modeCreate empties a file that is already there.
    if (!file.Open(diskName(path).c_str(), mode, &openError)) {
        if (cause)
            *cause = openError.m_cause;
        return false;
    }
    int failure = CFileException::none;
    try {
        CArchive archive(&file, storing ? CArchive::store : CArchive::load, kArchiveBuffer);
        // What the body has changed in memory before a throw stays changed; only the file is dealt
        // with below.
        body(archive);
        // Closing the archive writes out its buffer, so it comes before the file is closed. It is
        // inside the try because a full disk may show up only at this point.
        archive.Close();
        file.Close();
        return true;
    } catch (const char*) {
        // Thrown by corrupt. The text is dropped, and -1 lies outside MFC's causes, so callers can
        // tell damaged data from a file failure.
        failure = -1;
    } catch (CFileException* error) {
        failure = error->m_cause;
        // MFC throws its exceptions by pointer, and the handler that ends one has to delete it.
        error->Delete();
    } catch (CArchiveException* error) {
        failure = -1;
        error->Delete();
    }
    // Abort closes the file without throwing, which Close could do once more after a failure.
    file.Abort();
    if (cause)
        *cause = failure;
    return false;
}

// Puts `written` in the place of `target` through a backup with the type
// "@@@". False, after message 10051, when the old file could not be
// replaced; the old file is then what it was.
bool replaceFile(const KelFilePath& written, const KelFilePath& target)
{
    const std::string from = diskName(written);
    const std::string to = diskName(target);
    if (GetFileAttributes(to.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // No replace flag is given, so the move fails if a file has appeared under the target's
        // name since the test, instead of overwriting it.
        if (MoveFileEx(from.c_str(), to.c_str(), 0))
            return true;
    } else {
        const std::string backup(static_cast<const char*>(withType(target, "@@@")));
        // FALSE lets the copy overwrite a backup that an interrupted run left behind. If no backup
        // can be made, the old file is not touched at all.
        if (!CopyFile(to.c_str(), backup.c_str(), FALSE)) {
            const DWORD error = GetLastError();
            KelString text;
            text.formatKpjMessage(10051, to.c_str(), static_cast<const char*>(systemErrorText(error)));
            showMessage(text, 10052);
            return false;
        }
        // CopyFile carries the attributes over, and a read-only backup could not be deleted
        // further down.
        SetFileAttributes(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
        // One step: a reader, or a crash, sees the old file or the new one.
        // A read-only old file is refused and stays.
        const bool replaced = ReplaceFile(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr);
        // Read at once, because the file calls that follow change the thread's last error and the
        // message would then give the wrong reason.
        const DWORD error = GetLastError();
        // ReplaceFile can fail at a stage where the old file no longer stands under its name; the
        // backup then restores it. TRUE keeps the copy from overwriting a file that is there after
        // all.
        if (!replaced && GetFileAttributes(to.c_str()) == INVALID_FILE_ATTRIBUTES)
            CopyFile(backup.c_str(), to.c_str(), TRUE);
        DeleteFile(backup.c_str());
        if (replaced)
            return true;
        KelString text;
        text.formatKpjMessage(10051, to.c_str(), static_cast<const char*>(systemErrorText(error)));
        showMessage(text, 10052);
        return false;
    }
    // Reached only after a failed move to a free name, since the branch for an existing file
    // returns on every path.
    const DWORD error = GetLastError();
    KelString text;
    text.formatKpjMessage(10051, to.c_str(), static_cast<const char*>(systemErrorText(error)));
    showMessage(text, 10052);
    return false;
}

// Writes through a "~~~" sibling and the safe replacement.
template <class Body>
bool writeSafely(const KelFilePath& path, Body body, bool quiet)
{
    const KelFilePath target = withType(path, "kelpicfile");
    // The temporary file lies beside the target and so on the same volume, which ReplaceFile
    // requires.
    const KelFilePath temporary = withType(path, "~~~");
    int cause = CFileException::none;
    if (!withArchive(temporary, true, body, &cause)) {
        // The flag silences this message alone; replaceFile reports its own failures either way.
        if (!quiet) {
            KelString text;
            text.formatKpjMessage(10123, diskName(target).c_str(),
                                  static_cast<const char*>(fileErrorText(cause < 0 ? CFileException::generic : cause)));
            showMessage(text, 10052);
        }
        return false;
    }
    const bool replaced = replaceFile(temporary, target);
    // After a successful replacement the temporary name is already gone and this call does
    // nothing. After a failed one it removes the leftover.
    DeleteFile(diskName(temporary).c_str());
    return replaced;
}

// The views a class element keeps; 0, no bound, for any other element.
unsigned classViewCount(KelProjectElement& element)
{
    auto* classElement = dynamic_cast<KelClassEl*>(&element);
    // A class element without a table of views also gives 0, and its list is then read without a
    // bound.
    KelTable* views = classElement ? classElement->storedViews() : nullptr;
    return views ? static_cast<unsigned>(views->getLength()) : 0;
}

} // namespace

// The picture file stands beside the project file: C:/work/app.kpj has its pictures in
// C:/work/app.kelpicfile.
KelFilePath kelPictureFilePath(const KelFilePath& projectPath)
{
    return withType(projectPath, "kelpicfile");
}

// ==== KelMetaFile

KelMetaFile::KelMetaFile(HENHMETAFILE metaFile, long width, long height, const KelAtom& name)
    : fMetaFile(metaFile), fWidth(width), fHeight(height), fMetaFileName(name)
{
}

// Each object deletes its own handle, so a copy needs a metafile of its own. The null file name
// makes CopyEnhMetaFile keep the duplicate in memory.
KelMetaFile::KelMetaFile(const KelMetaFile& other)
    : KelObject(other), fMetaFile(other.fMetaFile ? CopyEnhMetaFile(other.fMetaFile, nullptr) : nullptr),
      fWidth(other.fWidth), fHeight(other.fHeight), fMetaFileName(other.fMetaFileName)
{
}

KelMetaFile& KelMetaFile::operator=(const KelMetaFile& other)
{
    if (this != &other) {
        KelObject::operator=(other);
        setMetaFile(other.fMetaFile ? CopyEnhMetaFile(other.fMetaFile, nullptr) : nullptr);
        fWidth = other.fWidth;
        fHeight = other.fHeight;
        fMetaFileName = other.fMetaFileName;
    }
    return *this;
}

KelMetaFile::~KelMetaFile()
{
    setMetaFile(nullptr);
}

// Takes over the handle and deletes the one held until now. Passing the handle already held
// deletes nothing, as the member would otherwise name a deleted metafile. The destructor passes
// null to let go of the last one.
void KelMetaFile::setMetaFile(HENHMETAFILE metaFile)
{
    if (fMetaFile && fMetaFile != metaFile)
        DeleteEnhMetaFile(fMetaFile);
    fMetaFile = metaFile;
}

void KelMetaFile::setSize(long width, long height)
{
    fWidth = width;
    fHeight = height;
}

// ==== KelViewPicture

KelViewPicture::KelViewPicture() = default;

KelViewPicture::KelViewPicture(const KelAtom& viewName) : fViewName(viewName)
{
}

KelViewPicture::KelViewPicture(const KelAtom& viewName, KelPictureUnion picture, KelPictureType type)
    : fViewName(viewName)
{
    // setPicture first releases what the object holds, so the members must already describe an
    // empty picture when it is called here.
    setPicture(picture, type);
}

// CObject cannot be copied, so its part is built afresh; the assignment below likewise leaves it
// alone.
KelViewPicture::KelViewPicture(const KelViewPicture& other) : KelObject(other), CObject(), fViewName(other.fViewName)
{
    copyPicture(other);
}

KelViewPicture& KelViewPicture::operator=(const KelViewPicture& other)
{
    if (this != &other) {
        KelObject::operator=(other);
        fViewName = other.fViewName;
        copyPicture(other);
    }
    return *this;
}

KelViewPicture::~KelViewPicture()
{
    release();
}

// A metafile has a single owner and is duplicated. A bitmap counts its holders, so both pictures
// share it and setPicture adds the reference. A system image is a mere number.
void KelViewPicture::copyPicture(const KelViewPicture& other)
{
    KelPictureUnion picture = other.fPicture;
    if (other.fPictureType == kelMetaFilePicture && other.fPicture.fMetaFile)
        picture.fMetaFile = new KelMetaFile(*other.fPicture.fMetaFile);
    setPicture(picture, other.fPictureType);
}

// Deletes an owned metafile or gives back one reference to a bitmap. Resetting the union and the
// type afterwards makes a second call harmless.
void KelViewPicture::release()
{
    if (fPictureType == kelMetaFilePicture)
        delete fPicture.fMetaFile;
    else if (fPictureType == kelBitmapPicture && fPicture.fBitmap)
        fPicture.fBitmap->decrementRefCount();
    fPicture = KelPictureUnion {};
    fPictureType = kelNoPicture;
}

// Takes over a metafile, which the caller must not delete afterwards, but adds its own reference
// to a bitmap. Setting a held bitmap again takes its count from 1 to 2 and back to 1; released
// first, it would fall to 0 before being taken again.
void KelViewPicture::setPicture(KelPictureUnion picture, KelPictureType type)
{
    // Taken first: the new picture may be the one held.
    if (type == kelBitmapPicture && picture.fBitmap)
        picture.fBitmap->incrementRefCount();
    // A metafile has no count to protect it, so when the one already held is set again the release
    // is skipped; it would delete the very object about to be stored.
    if (!(type == kelMetaFilePicture && fPictureType == kelMetaFilePicture && picture.fMetaFile == fPicture.fMetaFile))
        release();
    fPicture = picture;
    fPictureType = type;
    // Keeps the rule that a metafile or bitmap type comes with a pointer that is not null.
    // getProperties and Serialize dereference the pointer on the strength of the type alone. The
    // range test relies on the order of the enumerators.
    if ((type == kelMetaFilePicture && !picture.fMetaFile) || (type == kelBitmapPicture && !picture.fBitmap)
        || type < kelMetaFilePicture || type > kelSystemImagePicture) {
        fPicture = KelPictureUnion {};
        fPictureType = kelNoPicture;
    }
}

// Builds a new table from the content, under the keys setProperties reads back. The view name is
// not among them, so it has to be carried separately. An empty picture gives a table with its type
// alone.
KelTable* KelViewPicture::getProperties()
{
    auto* table = new KelTable(6);
    table->set(KelAtom("Picture Type"), KelData(static_cast<int>(fPictureType)));
    switch (fPictureType) {
    case kelMetaFilePicture: {
        KelMetaFile& metaFile = *fPicture.fMetaFile;
        table->set(KelAtom("Width"), KelData(metaFile.getWidth()));
        table->set(KelAtom("Height"), KelData(metaFile.getHeight()));
        table->set(KelAtom("MetaFile Name"), KelData(metaFile.getMetaFileName()));
        // Asked with no buffer, the call returns the size needed; the second call fills a buffer
        // of that size.
        const UINT size = GetEnhMetaFileBits(metaFile.getMetaFile(), 0, nullptr);
        auto* data = new KelBinary(static_cast<long>(size));
        GetEnhMetaFileBits(metaFile.getMetaFile(), size, static_cast<BYTE*>(data->get()));
        // The table owns the blob.
        table->set(KelAtom("Value"), KelData(static_cast<const KelBinary*>(data)));
        break;
    }
    case kelBitmapPicture: {
        KelBitmapInfo info {};
        // Fills info as well, so it has to run before the width, height, planes and bit count are
        // stored.
        std::vector<BYTE> bits = bitmapData(*fPicture.fBitmap, info);
        table->set(KelAtom("Width"), KelData(info.width));
        table->set(KelAtom("Height"), KelData(info.height));
        table->set(KelAtom("Number Planes"), KelData(info.planes));
        table->set(KelAtom("Bit Count"), KelData(info.bitCount));
        auto* data = new KelBinary(bits.data(), static_cast<long>(bits.size()));
        table->set(KelAtom("Value"), KelData(static_cast<const KelBinary*>(data)));
        break;
    }
    case kelSystemImagePicture:
        table->set(KelAtom("Value"), KelData(fPicture.fImageId));
        break;
    default:
        break;
    }
    return table;
}

// Replaces the picture by what the table describes. A missing key takes its default, and a
// description that cannot be used ends in an empty picture, not in the old one. The view name
// stays as it is.
void KelViewPicture::setProperties(KelTable& table)
{
    const int type = static_cast<int>(table.getOrDefault(KelAtom("Picture Type"), KelData(-1)));
    const long width = static_cast<long>(table.getOrDefault(KelAtom("Width"), KelData(0L)));
    const long height = static_cast<long>(table.getOrDefault(KelAtom("Height"), KelData(0L)));
    // Value is a blob for metafiles and bitmaps but a number for a system image, so its stored
    // type is checked before it is read as a blob.
    const KelBinary* data
        = table.getType(KelAtom("Value")) == kelBinaryType ? static_cast<KelBinary*>(table.get(KelAtom("Value"))) : nullptr;
    KelPictureUnion picture {};
    switch (type) {
    case kelMetaFilePicture: {
        // The platform builds its own metafile from the bytes; the blob stays with the table, and
        // the new KelMetaFile takes over the handle.
        HENHMETAFILE handle = data && data->getLength() > 0
            ? SetEnhMetaFileBits(static_cast<UINT>(data->getLength()), static_cast<const BYTE*>(data->get()))
            : nullptr;
        if (!handle)
            break;
        KelAtom name;
        name = table.getOrDefault(KelAtom("MetaFile Name"), KelData(KelAtom()));
        picture.fMetaFile = new KelMetaFile(handle, width, height, name);
        setPicture(picture, kelMetaFilePicture);
        return;
    }
    case kelBitmapPicture: {
        const long planes = static_cast<unsigned char>(table.getOrDefault(KelAtom("Number Planes"), KelData(static_cast<unsigned char>(0))));
        const long bitCount = static_cast<unsigned char>(table.getOrDefault(KelAtom("Bit Count"), KelData(static_cast<unsigned char>(0))));
        // A bitmap of 16 by 16 at 24 bits needs 48 bytes a row and 768 in all. A blob of 700 bytes
        // is refused, while a longer one passes here, unlike in Serialize, which wants the exact
        // size.
        const std::uint64_t needed = bitmapBytes(width, height, planes, bitCount);
        // Data fewer than the shape needs would be read past its end.
        if (!data || needed == 0 || static_cast<std::uint64_t>(data->getLength()) < needed)
            break;
        auto* bitmap = new KelBitmap(static_cast<char*>(data->get()), static_cast<int>(width), static_cast<int>(height),
                                     static_cast<unsigned char>(planes), static_cast<unsigned char>(bitCount));
        // Without a handle the bitmap is of no use. No picture holds a reference to it yet, so it
        // is deleted directly.
        if (!bitmap->getResourceHandle()) {
            delete bitmap;
            break;
        }
        picture.fBitmap = bitmap;
        setPicture(picture, kelBitmapPicture);
        return;
    }
    case kelSystemImagePicture: {
        // The default -1 stands for a missing value, so a table cannot describe a system image
        // with that number.
        const long index = static_cast<long>(table.getOrDefault(KelAtom("Value"), KelData(-1L)));
        if (index == -1)
            break;
        picture.fImageId = index;
        setPicture(picture, kelSystemImagePicture);
        return;
    }
    default:
        break;
    }
    setPicture(KelPictureUnion {}, kelNoPicture);
}

// Writes or reads one record: the view name, the type, then fields that depend on the type. Both
// halves must keep the same order and widths, since nothing in the file marks where a field
// begins. Damaged input leaves by a throw.
void KelViewPicture::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        writeText(archive, fViewName);
        archive << static_cast<LONG>(fPictureType);
        switch (fPictureType) {
        case kelMetaFilePicture: {
            KelMetaFile& metaFile = *fPicture.fMetaFile;
            writeText(archive, metaFile.getMetaFileName());
            archive << static_cast<LONG>(metaFile.getWidth()) << static_cast<LONG>(metaFile.getHeight());
            const UINT size = GetEnhMetaFileBits(metaFile.getMetaFile(), 0, nullptr);
            std::vector<BYTE> data(size);
            GetEnhMetaFileBits(metaFile.getMetaFile(), size, data.data());
            archive << static_cast<LONG>(size);
            archive.Write(data.data(), size);
            break;
        }
        case kelBitmapPicture: {
            KelBitmapInfo info {};
            std::vector<BYTE> bits = bitmapData(*fPicture.fBitmap, info);
            // Name and type are followed by 4 bytes each for width and height, 1 each for planes
            // and bit count, and 4 for the size. A 16 by 16 bitmap at 24 bits for a view named A
            // takes 2 + 4 + 14 + 768 = 788 bytes.
            archive << static_cast<LONG>(info.width) << static_cast<LONG>(info.height) << static_cast<BYTE>(info.planes)
                    << static_cast<BYTE>(info.bitCount) << static_cast<LONG>(bits.size());
            archive.Write(bits.data(), static_cast<UINT>(bits.size()));
            break;
        }
        case kelSystemImagePicture:
            archive << static_cast<LONG>(fPicture.fImageId);
            break;
        default:
            // The list skips pictures without content before it calls this, so the throw is met
            // only when such a picture is stored directly.
            corrupt("a picture without content has no record form");
        }
        return;
    }

    fViewName = readText(archive);
    // The list files a picture under its view name, so a record without one has no place to go.
    if (fViewName == KelAtom())
        corrupt("a picture without a view name");
    const LONG type = readInteger(archive);
    KelPictureUnion picture {};
    switch (type) {
    case kelMetaFilePicture: {
        const KelAtom name = readText(archive);
        const LONG width = readInteger(archive);
        const LONG height = readInteger(archive);
        if (width < 0 || height < 0)
            corrupt("a metafile of a negative size");
        const UINT size = readSize(archive);
        std::vector<BYTE> data(size);
        // Read returns fewer bytes at the end of the file instead of throwing, so the count has to
        // be compared.
        if (archive.Read(data.data(), size) != size)
            corrupt("metafile data cut short");
        // Zero bytes are not handed to the platform; they count as refused data just below.
        HENHMETAFILE handle = size > 0 ? SetEnhMetaFileBits(size, data.data()) : nullptr;
        if (!handle)
            corrupt("metafile data the platform refuses");
        picture.fMetaFile = new KelMetaFile(handle, width, height, name);
        setPicture(picture, kelMetaFilePicture);
        break;
    }
    case kelBitmapPicture: {
        const LONG width = readInteger(archive);
        const LONG height = readInteger(archive);
        BYTE planes = 0;
        BYTE bitCount = 0;
        archive >> planes >> bitCount;
        const UINT size = readSize(archive);
        const std::uint64_t needed = bitmapBytes(width, height, planes, bitCount);
        // The size must match the shape exactly. A shape bitmapBytes does not accept gives 0 and
        // is refused first, so that a size of 0 cannot match it.
        if (needed == 0 || size != needed)
            corrupt("bitmap data that does not fit the bitmap");
        std::vector<BYTE> data(size);
        if (archive.Read(data.data(), size) != size)
            corrupt("bitmap data cut short");
        auto* bitmap = new KelBitmap(reinterpret_cast<char*>(data.data()), width, height, planes, bitCount);
        if (!bitmap->getResourceHandle()) {
            // The throw would lose the bitmap, because no picture has taken it yet.
            delete bitmap;
            corrupt("a bitmap the platform refuses");
        }
        picture.fBitmap = bitmap;
        setPicture(picture, kelBitmapPicture);
        break;
    }
    case kelSystemImagePicture:
        picture.fImageId = readInteger(archive);
        setPicture(picture, kelSystemImagePicture);
        break;
    default:
        corrupt("an unknown picture type");
    }
}

// ==== KelViewPictureList

constinit KelHookSlot<unsigned (*)(KelProjectElement&)> KelViewPictureList::fClassViewCountFunc { &classViewCount };
// Until another function is put in the slot, there is no project manager and callers get null.
// constinit sets the slot up before dynamic initialisation, so static objects can already use it.
constinit KelHookSlot<KelClassViewPictureMgr* (*)()> KelClassViewPictureMgr::fProjectManagerFunc {
    []() -> KelClassViewPictureMgr* { return nullptr; }
};

KelViewPictureList::KelViewPictureList() = default;

KelViewPictureList::KelViewPictureList(const KelAtom& className) : fClassName(className)
{
}

KelViewPictureList::KelViewPictureList(const KelViewPictureList& other)
    : KelObject(other), CObject(), fClassName(other.fClassName), fCheckedAgainstProject(other.fCheckedAgainstProject),
      fExpectedClass(other.fExpectedClass), fExpectedCount(other.fExpectedCount), fRuntimeClass(other.fRuntimeClass)
{
    // The pictures are duplicated, because both lists delete their own at the end.
    for (const auto& [name, picture] : other.fPictures)
        fPictures[name] = new KelViewPicture(*picture);
}

KelViewPictureList& KelViewPictureList::operator=(const KelViewPictureList& other)
{
    if (this != &other) {
        // The copy is made before anything is removed, so a failure while copying leaves this list
        // as it was. After the swap the copy holds an empty map and deletes nothing.
        KelViewPictureList copy(other);
        removeAll(true);
        KelObject::operator=(other);
        fClassName = copy.fClassName;
        fCheckedAgainstProject = copy.fCheckedAgainstProject;
        fExpectedClass = copy.fExpectedClass;
        fExpectedCount = copy.fExpectedCount;
        fRuntimeClass = copy.fRuntimeClass;
        fPictures.swap(copy.fPictures);
    }
    return *this;
}

KelViewPictureList::~KelViewPictureList()
{
    removeAll(true);
}

KelViewPicture* KelViewPictureList::lookup(const KelAtom& viewName) const
{
    auto found = fPictures.find(viewName);
    return found == fPictures.end() ? nullptr : found->second;
}

// The list takes over the picture and deletes a different one held under that name. Pass no null,
// since storing and copying dereference the entries. The key should equal the picture's own view
// name, because only that name is written to the file.
void KelViewPictureList::addView(const KelAtom& viewName, KelViewPicture* picture)
{
    KelViewPicture*& slot = fPictures[viewName];
    if (slot && slot != picture)
        delete slot;
    slot = picture;
}

// Taking the picture out without deleting it, renaming it and adding it again keeps key and view
// name in step. A picture already under the new name is replaced and deleted.
void KelViewPictureList::viewNameChanged(const KelAtom& oldName, const KelAtom& newName)
{
    KelViewPicture* picture = removeView(oldName, false);
    if (!picture)
        return;
    picture->setViewName(newName);
    addView(newName, picture);
}

// With remove set the picture is deleted; otherwise it passes to the caller. Null therefore means
// either that none was found or that it has been deleted.
KelViewPicture* KelViewPictureList::removeView(const KelAtom& viewName, bool remove)
{
    auto found = fPictures.find(viewName);
    if (found == fPictures.end())
        return nullptr;
    KelViewPicture* picture = found->second;
    fPictures.erase(found);
    if (remove) {
        delete picture;
        return nullptr;
    }
    return picture;
}

// Without remove the pictures are let go undeleted, so somebody else must already own them.
void KelViewPictureList::removeAll(bool remove)
{
    if (remove) {
        for (auto& entry : fPictures)
            delete entry.second;
    }
    fPictures.clear();
}

void KelViewPictureList::getStringListOfViews(KelPrimitiveArray<KelAtom>& views) const
{
    for (const auto& entry : fPictures)
        views.add(entry.first);
}

void KelViewPictureList::copyViewListTo(KelViewPictureList& other, bool move)
{
    // On itself, a move would end by clearing the map and losing the pictures, and a copy would
    // delete each picture as its duplicate took the place.
    if (&other == this)
        return;
    for (const auto& [name, picture] : fPictures)
        other.addView(name, move ? picture : new KelViewPicture(*picture));
    // The other list owns the pictures now; left here, they would be deleted twice.
    if (move)
        fPictures.clear();
}

// Switches the next read from looking the class up in the project to the values given here. An
// empty class name accepts any class, and a count of 0 sets no bound.
void KelViewPictureList::setProjectClassSource(const KelAtom& expectedClass, unsigned expectedCount)
{
    fCheckedAgainstProject = false;
    fExpectedClass = expectedClass;
    fExpectedCount = expectedCount;
}

// Pictures read in join those the list already has, replacing any of the same view name. The cause
// of a failure is not passed on.
bool KelViewPictureList::readClassInFromDisk(const KelFilePath& path, const KelAtom& expectedClass,
                                             unsigned expectedCount)
{
    setProjectClassSource(expectedClass, expectedCount);
    return withArchive(withType(path, "kelpicfile"), false, [this](CArchive& archive) { Serialize(archive); });
}

bool KelViewPictureList::writeClassOutToDisk(const KelFilePath& path)
{
    return writeSafely(path, [this](CArchive& archive) { Serialize(archive); }, true);
}

void KelViewPictureList::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // A picture without content has no record form and is left out.
        LONG count = 0;
        // The count must use the same test as the loop that writes. One picture too many or too
        // few, and the reader would take the next class's bytes for a picture.
        for (const auto& entry : fPictures)
            count += entry.second->getPictureType() != kelNoPicture;
        writeText(archive, fClassName);
        archive << count;
        for (const auto& entry : fPictures) {
            if (entry.second->getPictureType() != kelNoPicture)
                entry.second->Serialize(archive);
        }
        return;
    }

    fClassName = readText(archive);
    unsigned expected = fExpectedCount;
    if (fCheckedAgainstProject) {
        // The class name has to be read first, because the element found by it supplies the bound.
        KelProjectElement* element = KelProjectData::getClassEl(fClassName);
        if (!element)
            corrupt("a class the project does not hold");
        expected = fClassViewCountFunc(*element);
    } else if (fExpectedClass != KelAtom() && fClassName != fExpectedClass) {
        corrupt("a class other than the one expected");
    }
    // Read as unsigned, so a stored -1 becomes 4294967295 and exceeds any bound. Where no bound is
    // set, the loop stops when the archive throws at the end of the file.
    const DWORD count = static_cast<DWORD>(readInteger(archive));
    // A class with 3 views accepts 3 pictures or fewer and refuses 4. Fewer is normal, since
    // pictures without content are not written.
    if (expected != 0 && expected < count)
        corrupt("more pictures than the class has views");
    for (DWORD i = 0; i < count; ++i) {
        auto* picture = new KelViewPicture;
        try {
            picture->Serialize(archive);
        } catch (...) {
            // The picture belongs to nobody until addView takes it, so it is deleted here before
            // the failure travels on to withArchive.
            delete picture;
            throw;
        }
        addView(picture->getViewName(), picture);
    }
}

// ==== KelClassViewPictureMgr

KelClassViewPictureMgr::KelClassViewPictureMgr(const KelClassViewPictureMgr& other)
    : KelObject(other), CObject(), fQuiet(other.fQuiet), fUncheckedReading(other.fUncheckedReading),
      fPictureFilePath(other.fPictureFilePath), fRuntimeReading(other.fRuntimeReading),
      fRuntimeClassCount(other.fRuntimeClassCount)
{
    // The lists are duplicated with their pictures, and the count of runtime lists copied above
    // fits them because a list's copy keeps its runtime mark.
    for (const auto& [name, list] : other.fClasses)
        fClasses[name] = new KelViewPictureList(*list);
}

KelClassViewPictureMgr& KelClassViewPictureMgr::operator=(const KelClassViewPictureMgr& other)
{
    if (this != &other) {
        // Copying first keeps the manager intact if that fails; after the swap the copy's map is
        // empty and its destructor has nothing to delete.
        KelClassViewPictureMgr copy(other);
        removeAll(true, true);
        KelObject::operator=(other);
        fQuiet = copy.fQuiet;
        fUncheckedReading = copy.fUncheckedReading;
        fPictureFilePath = copy.fPictureFilePath;
        fRuntimeReading = copy.fRuntimeReading;
        fRuntimeClassCount = copy.fRuntimeClassCount;
        fClasses.swap(copy.fClasses);
    }
    return *this;
}

KelClassViewPictureMgr::~KelClassViewPictureMgr()
{
    removeAll(true, true);
}

bool KelClassViewPictureMgr::isPseudoClass(const KelAtom& className)
{
    return className == kelTemplateClassPictures || className == kelControlClassPictures;
}

// Takes over the list. The old one goes out through removeClass, which also lowers the runtime
// count if needed; adding the same list again therefore counts it once and does not delete it.
void KelClassViewPictureMgr::addClass(const KelAtom& className, KelViewPictureList* list)
{
    KelViewPictureList* old = removeClass(className, false);
    if (old && old != list)
        delete old;
    fClasses[className] = list;
    // Counted by the mark the list has now. Changing the mark afterwards does not move the count,
    // so set it before adding or call getRuntimeCount(true).
    if (list && list->isRuntimeClass())
        ++fRuntimeClassCount;
}

// Makes the class's list when there is none yet and files the picture under its own view name.
// Both belong to the manager from then on.
void KelClassViewPictureMgr::addView(const KelAtom& className, KelViewPicture* picture)
{
    KelViewPictureList* list = lookup(className);
    if (!list) {
        list = new KelViewPictureList(className);
        addClass(className, list);
    }
    list->addView(picture->getViewName(), picture);
}

// As with a single view, the list is deleted or passes to the caller, and null does not tell a
// deletion from a class that was not found.
KelViewPictureList* KelClassViewPictureMgr::removeClass(const KelAtom& className, bool remove)
{
    auto found = fClasses.find(className);
    if (found == fClasses.end())
        return nullptr;
    KelViewPictureList* list = found->second;
    fClasses.erase(found);
    if (list && list->isRuntimeClass())
        --fRuntimeClassCount;
    if (remove) {
        delete list;
        return nullptr;
    }
    return list;
}

KelViewPicture* KelClassViewPictureMgr::removeView(const KelAtom& className, const KelAtom& viewName, bool remove)
{
    KelViewPictureList* list = lookup(className);
    return list ? list->removeView(viewName, remove) : nullptr;
}

// The list is renamed while it is out of the map, so its key and its own class name, which goes
// into the file, stay equal. A list already under the new name is deleted.
void KelClassViewPictureMgr::classNameChanged(const KelAtom& oldName, const KelAtom& newName)
{
    KelViewPictureList* list = removeClass(oldName, false);
    if (!list)
        return;
    list->setClassName(newName);
    addClass(newName, list);
}

void KelClassViewPictureMgr::viewNameChanged(const KelAtom& className, const KelAtom& oldName, const KelAtom& newName)
{
    if (KelViewPictureList* list = lookup(className))
        list->viewNameChanged(oldName, newName);
}

KelViewPicture* KelClassViewPictureMgr::lookup(const KelAtom& className, const KelAtom& viewName) const
{
    KelViewPictureList* list = lookup(className);
    return list ? list->lookup(viewName) : nullptr;
}

KelViewPictureList* KelClassViewPictureMgr::lookup(const KelAtom& className) const
{
    auto found = fClasses.find(className);
    return found == fClasses.end() ? nullptr : found->second;
}

void KelClassViewPictureMgr::getStringListOfClassViews(KelPrimitiveArray<KelAtom>& views) const
{
    for (const auto& [className, list] : fClasses) {
        for (const auto& entry : list->fPictures) {
            // The names take the form Order::Main for the view Main of the class Order. Runtime
            // and pseudo classes are listed too.
            const std::string name = std::string(className.str()) + "::" + entry.first.str();
            views.add(KelAtom(name.c_str()));
        }
    }
}

// A recount is needed after the marks of lists in the map have been changed in place.
long KelClassViewPictureMgr::getRuntimeCount(bool recount)
{
    if (recount) {
        fRuntimeClassCount = 0;
        for (const auto& entry : fClasses) {
            if (entry.second->isRuntimeClass())
                ++fRuntimeClassCount;
        }
    }
    return fRuntimeClassCount;
}

// Spares the runtime lists unless told otherwise, but not the two pseudo classes; closeProject
// takes those out beforehand.
void KelClassViewPictureMgr::removeAll(bool remove, bool includeRuntime)
{
    for (auto at = fClasses.begin(); at != fClasses.end();) {
        KelViewPictureList* list = at->second;
        if (list->isRuntimeClass() && !includeRuntime) {
            ++at;
            continue;
        }
        if (list->isRuntimeClass())
            --fRuntimeClassCount;
        // The entry is erased before its list is deleted, and erase gives the next position, since
        // the old iterator is no longer valid.
        at = fClasses.erase(at);
        if (remove)
            delete list;
    }
}

// Unlike removeAll, this keeps the pseudo classes. No runtime list leaves, so the runtime count
// needs no change.
void KelClassViewPictureMgr::removeAllProjectPictures(bool remove)
{
    for (auto at = fClasses.begin(); at != fClasses.end();) {
        KelViewPictureList* list = at->second;
        if (list->isRuntimeClass() || isPseudoClass(at->first)) {
            ++at;
            continue;
        }
        at = fClasses.erase(at);
        if (remove)
            delete list;
    }
}

void KelClassViewPictureMgr::copyClassListTo(KelClassViewPictureMgr& other, bool move)
{
    if (&other == this)
        return;
    Map lists;
    // The lists are walked in a local map. After a move the manager is thus already empty and owns
    // nothing it has handed over; after a copy the map is swapped back.
    lists.swap(fClasses);
    for (const auto& [name, list] : lists)
        other.addClass(name, move ? list : new KelViewPictureList(*list));
    if (move)
        fRuntimeClassCount = 0;
    else
        lists.swap(fClasses);
}

bool KelClassViewPictureMgr::readManagerFile(const KelFilePath& path, bool runtime)
{
    // Remembered whether or not the read succeeds.
    fPictureFilePath = path;
    int cause = CFileException::none;
    if (withArchive(path, false, [this](CArchive& archive) { Serialize(archive); }, &cause))
        return true;
    if (!fQuiet) {
        KelString text;
        // A negative cause means the file was opened but its content was refused; other causes
        // come from the file system and, for a project, are spelled out in the message.
        if (cause < 0) {
            if (runtime)
                showMessage(messageText(10127), 10128);
            else {
                text.formatKpjMessage(10129, diskName(path).c_str());
                showMessage(text, 10130);
            }
        } else if (runtime) {
            showMessage(messageText(10125), 10124);
        } else {
            text.formatKpjMessage(10126, diskName(path).c_str(), static_cast<const char*>(fileErrorText(cause)));
            showMessage(text, 10122);
        }
    }
    return false;
}

bool KelClassViewPictureMgr::writeManagerFile(const KelFilePath& path)
{
    return writeSafely(path, [this](CArchive& archive) { Serialize(archive); }, fQuiet);
}

void KelClassViewPictureMgr::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        LONG count = 0;
        for (const auto& entry : fClasses) {
            // Runtime and pseudo lists do not belong to the project's file. The loop that writes
            // repeats this test and must agree with it, or the count would be wrong.
            if (!entry.second->isRuntimeClass() && !isPseudoClass(entry.first))
                ++count;
        }
        archive << count;
        for (const auto& entry : fClasses) {
            if (!entry.second->isRuntimeClass() && !isPseudoClass(entry.first))
                entry.second->Serialize(archive);
        }
        return;
    }

    const DWORD count = static_cast<DWORD>(readInteger(archive));
    if (!fUncheckedReading) {
        KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
        // Checked before any list is read: a project of 12 types refuses a count of 13. Without
        // project types only a count of 0 passes.
        if (count > static_cast<DWORD>(types ? types->length() : 0))
            corrupt("more classes than the project has types");
    }
    for (DWORD i = 0; i < count; ++i) {
        auto* list = new KelViewPictureList;
        // Marked before addClass below, which counts the list by this mark.
        list->isRuntimeClass(fRuntimeReading);
        // An empty class name and a bound of 0 let the list take any class with any number of
        // pictures, without asking the project.
        if (fUncheckedReading)
            list->setProjectClassSource(KelAtom(), 0);
        try {
            list->Serialize(archive);
        } catch (...) {
            delete list;
            throw;
        }
        // Filed under the name just read. A list already held for that class is deleted, so the
        // file wins over what was in memory.
        addClass(list->getClassName(), list);
    }
}

namespace {

bool isRuntimeProject(KelFileInfo& info)
{
    // The comparison ignores case, so RUNTIME.KPJ is the runtime project too.
    return info.getFilePath(0).getName().iCompare("runtime.kpj") == 0;
}

} // namespace

void KelClassViewPictureMgr::openProject(KelFileInfo& info)
{
    if (isRuntimeProject(info)) {
        // The builder's own runtime project: its classes are the runtime
        // classes, now project classes.
        for (auto& entry : fClasses)
            entry.second->isRuntimeClass(false);
        // The marks were cleared directly on the lists, past addClass and removeClass, so the
        // count has to be set by hand.
        fRuntimeClassCount = 0;
        return;
    }
    readManagerFile(kelPictureFilePath(info.getFilePath(0)), false);
}

void KelClassViewPictureMgr::openTemplate(KelFileInfo& info)
{
    if (info.getNumFiles() == 0)
        return;
    // Clears the flag when the function is left, by an exception too. Left on, it would make the
    // next project be read without its checks.
    struct Unchecked {
        explicit Unchecked(bool& flag) : fFlag(flag) { fFlag = true; }
        ~Unchecked() { fFlag = false; }
        bool& fFlag;
    } unchecked(fUncheckedReading);
    readManagerFile(kelPictureFilePath(info.getFilePath(0)), false);
}

void KelClassViewPictureMgr::closeProject(KelFileInfo& info, bool removeProjectLists)
{
    // The two pseudo lists are taken out for the time being: removeAll would delete them, and the
    // loop for the runtime project would mark them as runtime classes. They go back in at the end.
    KelViewPictureList* templates = removeClass(KelAtom(kelTemplateClassPictures), false);
    KelViewPictureList* controls = removeClass(KelAtom(kelControlClassPictures), false);
    const bool runtimeProject = isRuntimeProject(info);
    // The project's pictures are kept in its picture file before its lists go.
    if (!runtimeProject && info.getNumFiles() > 0)
        writeManagerFile(kelPictureFilePath(info.getFilePath(0)));
    if (runtimeProject) {
        // Undoes what openProject did for the runtime project: its lists count as runtime classes
        // again and stay in memory.
        for (auto& entry : fClasses)
            entry.second->isRuntimeClass(true);
        getRuntimeCount(true);
    } else if (removeProjectLists) {
        // Deletes the project's lists and keeps the runtime ones, which serve the next project as
        // well.
        removeAll(true, false);
    }
    if (templates)
        addClass(KelAtom(kelTemplateClassPictures), templates);
    if (controls)
        addClass(KelAtom(kelControlClassPictures), controls);
}

void KelClassViewPictureMgr::readInRuntimePictures()
{
    KelFilePath path(KEL::getLaunchPath().getDrivePath());
    path.setName("runtime.kelpicfile");
    // Both flags are needed: one marks the lists read as runtime classes, the other stops them
    // from being checked against the project. They are cleared only after the read.
    fRuntimeReading = true;
    fUncheckedReading = true;
    readManagerFile(path, true);
    // Counts afresh, so the number is right even if the read stopped halfway.
    getRuntimeCount(true);
    fRuntimeReading = false;
    fUncheckedReading = false;
}

void KelClassViewPictureMgr::removePictureFile(KelFileInfo& info)
{
    const std::string path = diskName(kelPictureFilePath(info.getFilePath(0)));
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        DeleteFile(path.c_str());
}

// The first path is the project's old name and the second its new one. A project without a picture
// file is passed over, and a file already under the new name is replaced.
void KelClassViewPictureMgr::changePictureFileName(KelFileInfo& info)
{
    const std::string from = diskName(kelPictureFilePath(info.getFilePath(0)));
    const std::string to = diskName(kelPictureFilePath(info.getFilePath(1)));
    if (GetFileAttributes(from.c_str()) != INVALID_FILE_ATTRIBUTES)
        MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void KelClassViewPictureMgr::copyPictureFile(const KelFilePath& from, const KelFilePath& to)
{
    const std::string source = diskName(kelPictureFilePath(from));
    const std::string target = diskName(kelPictureFilePath(to));
    // The copy inherits the source's attributes. Made normal, it can be replaced when the new
    // project is saved, which a read-only file would refuse.
    if (CopyFile(source.c_str(), target.c_str(), FALSE))
        SetFileAttributes(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelMetaFile, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMetaFile)
KEL_GLUE_WITHOUT_MEMBERS(KelViewPicture, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelViewPicture)
KEL_GLUE_WITHOUT_MEMBERS(KelViewPictureList, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelViewPictureList)
KEL_GLUE_WITHOUT_MEMBERS(KelClassViewPictureMgr, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelClassViewPictureMgr)
