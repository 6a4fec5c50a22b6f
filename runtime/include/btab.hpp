// The binary table format "KELBIN": a tree of tables stored as an image of
// its in-memory layout, with atoms replaced by identifiers listed in an atom
// table at the front and strings and bit arrays moved into blocks of their
// own. KelBinTabOut writes it to a file, a file handle or a resource script
// (as hexadecimal text); KelBinTabIn reads it from a file or from a module's
// resource fork with a handful of allocations and points the tables into the
// loaded block. Every image is outside input: the reader checks every size,
// count and reference against the image before using it.
#pragma once

#include "atom.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"

#include <platform/afx_except.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The version that the writer stamps and the reader accepts.
struct _ver {
    std::uint16_t major;
    std::uint16_t minor;
    std::uint32_t date;
};

class KelVersionNo {
public:
    std::uint16_t fMajor { 0 };
    std::uint16_t fMinor { 87 };
};

// The resource type format of a module's fork ("KEL_%s_RESOURCE_FORK" with the
// module name in upper case), the base table's resource name, and the type a
// reader takes when it is given none.
extern const char* const kelResForkNameFormat;
extern const char* const kelBaseTableName;
extern const char* const kelDefaultResForkType;

// ---------------------------------------------------------------------------
// Failures of the reader. One static object of each class is filled in before
// it is thrown by pointer; the catcher must not delete it. The text is built
// when asked for.

class KelBadBinaryException : public CUserException {
public:
    KelBadBinaryException() : CUserException(FALSE) { }

    HMODULE module() const { return fModule; }
    bool isIntName() const { return fIntName; }
    // The name as text; an integer name reads "Resource ID# n".
    const std::string& name() const { return fName; }

protected:
    void record(HMODULE module, const char* name);
    // Each exception is one static object, filled in here and thrown by
    // pointer.
    template <class Exception>
    static Exception& recorded(HMODULE module, const char* name)
    {
        Exception& exception = Exception::instance();
        exception.record(module, name);
        return exception;
    }
    // The module's file path, the program's for a null module.
    std::string modulePath() const;
    static BOOL copyOut(const std::string& text, char* buffer, UINT maxLength, UINT* helpContext);

private:
    HMODULE fModule { nullptr };
    bool fIntName { false };
    std::string fName;
};

class KelResourceTableNotFoundException : public KelBadBinaryException {
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    // `name` is what was looked in: the resource type.
    [[noreturn]] static void raise(HMODULE module, const char* name);
    static KelResourceTableNotFoundException& instance();
};

// Wrong header or record sizes, and every image whose sizes, counts or
// references do not fit the image.
class KelBadBinaryHeaderFormatException : public KelBadBinaryException {
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    [[noreturn]] static void raise(HMODULE module, const char* name);
    static KelBadBinaryHeaderFormatException& instance();
};

class KelDontKnowHowToConvertException : public KelBadBinaryException {
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    [[noreturn]] static void raise(HMODULE module, const char* name, long major, long minor);
    static KelDontKnowHowToConvertException& instance();

    long major() const { return fMajor; }
    long minor() const { return fMinor; }

private:
    long fMajor { 0 };
    long fMinor { 0 };
};

// ---------------------------------------------------------------------------
// Atoms of an image

// The distinct atoms that a writer meets, in the order it first meets them.
class KelAtomList {
public:
    // Appends the atom unless the list holds it already; answers whether it
    // was added.
    bool add(const KelAtom& atom);
    bool find(const KelAtom& atom) const { return identifier(atom) != 0; }
    KelAtom get(long index) const { return KelAtom(fAtoms[index], 0); }
    long count() const { return static_cast<long>(fAtoms.size()); }
    // The identifier the image uses for a listed atom: its position from 1.
    std::uint32_t identifier(const KelAtom& atom) const;
    void clear();

private:
    struct Slot {
        _KelAtomRecord* record;
        std::uint32_t identifier;
    };
    std::size_t slotOf(_KelAtomRecord* record) const;
    void grow();

    std::vector<_KelAtomRecord*> fAtoms;
    // An open-addressed index of the list (a power of two of slots), so that
    // a writer's look-ups stay cheap however many atoms an image holds.
    std::vector<Slot> fSlots;
};

// From the identifiers of one image to the reading process's atoms.
class KelAtomTranslator {
public:
    // The name is zero-terminated.
    void set(std::uint32_t identifier, const char* name);
    // The null atom for an identifier never set.
    _KelAtomRecord* get(std::uint32_t identifier) const;
    void clear() { fMap.clear(); }

private:
    std::unordered_map<std::uint32_t, _KelAtomRecord*> fMap;
};

// ---------------------------------------------------------------------------
// Reader and writer

class KelBinTabSource;
struct KelBinTabImage;

class KelBinTabIO {
public:
    static constexpr int kHeaderSize = 256;
    static constexpr int kPrefixSize = 16;

    KelBinTabIO();
    KelBinTabIO(const KelBinTabIO&) = delete;
    KelBinTabIO& operator=(const KelBinTabIO&) = delete;
    virtual ~KelBinTabIO();

    // The platform's file handle for the path, or -1 with the C library's
    // error number kept.
    virtual int open(const KelFilePath& path);

    // A fresh header: sizes, version and today's date stamp; no file.
    void clear();
    // Rounds the element areas to 16 bytes, sets the record sizes and the
    // stored size.
    void computeFileSize();
    // The count written, or -1; in hex mode the bytes go to the text stream.
    long writeData(const void* data, long n);
    long readData(void* data, long n);
    long makePageAlignment(long length, long unit);
    long makeSegAlignment(long offset, long unit);
    void close();

    static _ver& kelBinTV();

protected:
    std::uint32_t headerWord(int offset) const;
    void setHeaderWord(int offset, std::uint32_t value);
    std::uint16_t headerHalf(int offset) const;
    void setHeaderHalf(int offset, std::uint16_t value);
    // Writes `n` filler bytes.
    long writeFiller(long n);
    // Sends buffered output to the file; false when the file refused it.
    bool flushOutput();

    int fHandle { -1 };
    bool fOwnsHandle { false };
    std::string fPath;
    int fError { 0 };
    std::ostream* fHexStream { nullptr };
    std::int16_t fHexWidth { 80 };
    std::int16_t fColumn { 0 };
    std::uint32_t fStoredSize { 0 };
    // The 256-byte header, addressed by offsets from the start of the image.
    unsigned char fHeader[kHeaderSize] {};
    long fOffset { 0 };
    std::vector<unsigned char> fOutput;
};

class KelBinTabOut : public KelBinTabIO {
public:
    // Creates the file's replacement beside it; the target is replaced only
    // once the whole image has been written.
    int open(const KelFilePath& path) override;

    // Refuses a table that holds values the format cannot carry (objects,
    // blobs, raw pointers) before any file is touched; raises the class
    // library's file exception when the image cannot be written in full.
    void write(KelTable& table, const KelFilePath& path);
    // At the handle's current position; the handle stays open.
    void write(KelTable& table, int handle);
    // As quoted "\xNN" text lines of `width` characters, for resource scripts.
    void writeInHex(KelTable& table, std::ostream& os, int width);

    void add(const KelAtom& atom);

private:
    struct Layout;

    static bool figureOutTableSize(void* container, KelType kind, void* element, long index, void* user);
    void goFigure(KelType kind, const unsigned char* value, bool ofTable, KelSeq* parent, long index);
    void figure(KelTable& table);
    void doWrite(KelTable& table);
    void writeOrFail(const void* data, long n);
    void writeElements(KelSeq* container, bool isTable);
    void writeTableElement(const unsigned char* element);
    void writeSeqElements(KelTypedSeq* seq);
    void writeString(const void* node);
    void writeBitArrayData(const KelBitArray* bits);
    void writeRootHeader(const KelTable& table);
    void writeTableHeader(const KelTable* table);
    void writeSeqHeader(const KelTypedSeq* seq);
    void writeBitArrayHeader(const KelBitArray* bits);
    std::uint32_t idOf(std::uint32_t record) const;
    [[noreturn]] void refuse(KelSeq* parent, long index, KelType kind, bool ofTable) const;
    void fillOrFail(long n);

    KelAtomList fAtoms;
    // Nested containers, strings and bit arrays in traversal order, those of
    // table elements ([0]) apart from those of sequence elements ([1]).
    std::vector<KelTable*> fTables[2];
    std::vector<KelTypedSeq*> fSeqs[2];
    std::vector<KelBitArray*> fBits[2];
    std::vector<const void*> fStrings[2];
    std::uint32_t fStringBytes[2] {};
    std::uint32_t fBitBytes { 0 };
    std::uint32_t fStringCount { 0 };
    std::uint32_t fTableArea { 0 };
    std::uint32_t fSeqArea { 0 };
    int fDepth { 0 };
};

class KelBinTabIn : public KelBinTabIO {
public:
    int open(const KelFilePath& path) override;

    void readFromFile(KelTable& table, const KelFilePath& path);
    // An image that begins at offset 0 of the open file; the path names it in
    // messages.
    void readFromFile(KelTable& table, int handle, const KelFilePath& path);
    // The image held by one resource of the fork; a null module is the
    // program, a null type "KEL_RESOURCE_FORK".
    void readFromResFork(KelTable& table, const char* name, void* module, const char* type);
    void readFromResFork(KelTable& table, unsigned short id, void* module, const char* type);
    // The data of every resource of the type, joined, read as one image.
    void readFromResFork(KelTable& table, void* module, const char* type);

    // Frees the non-null pointers of an image block's four-pointer area, the
    // block last.
    static void freePointers(void* block);

private:
    void readImage(KelTable& table, KelBinTabSource& source, HMODULE module, const char* name);
    void verify(HMODULE module, const char* name);
    void translateAtomTable(const unsigned char* atoms, std::uint32_t size, std::uint32_t count);
    void patchupTable(KelTable& table, KelBinTabImage& image);
    static bool fixup(void* container, KelType kind, void* element, long index, void* user);
    void fixupTableElement(unsigned char* element);
    void fixupSeqElement(unsigned char* element, KelType kind);
    std::uint32_t nextString(int group);
    std::uint32_t nextHeader(unsigned kind, int group);
    std::uint32_t translate(const unsigned char* at) const;
    [[noreturn]] void damaged() const;

    KelAtomTranslator fTranslator;
    HMODULE fModule { nullptr };
    // The name that messages give, as the caller passed it (a text or an
    // integer resource name).
    const char* fName { nullptr };
    // Fix-up cursors: string blocks with their running offsets, and the next
    // header of each kind for either group.
    unsigned char* fStringPos[2] {};
    unsigned char* fStringEnd[2] {};
    std::uint32_t fStringOffset[2] {};
    unsigned char* fTableHeader[2] {};
    unsigned char* fTableHeaderEnd[2] {};
    unsigned char* fSeqHeader[2] {};
    unsigned char* fSeqHeaderEnd[2] {};
    unsigned char* fBitHeader[2] {};
    unsigned char* fBitHeaderEnd[2] {};
    std::vector<KelTable*> fSortedTables;
};
