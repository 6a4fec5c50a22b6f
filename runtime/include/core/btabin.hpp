// KelBinTabIn, the reader of the binary table format: it reads an image from
// a file or from a module's resource fork with a handful of allocations,
// turns the image's atom identifiers into atoms of this process, points the
// tables into the loaded block and hands the image to the table it fills.
// Every image is outside input: every size, count and reference is checked
// against the image before it is used.
#pragma once

#include "atomlist.hpp"
#include "btab.hpp"
#include "keldata.hpp"

#include <platform/types.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

class KelBinTabSource;
struct KelBinTabImage;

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
    void fixupTable(KelTable* table, int depth);
    void fixupSeq(KelTypedSeq* seq, int depth);
    void fixupTableElement(unsigned char* element);
    std::uint32_t nextString(int group);
    static bool fillerAt(const unsigned char* position, std::size_t left, std::uint32_t toBoundary);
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
