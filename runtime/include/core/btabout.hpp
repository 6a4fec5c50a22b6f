// KelBinTabOut, the writer of the binary table format: it sizes a tree, then
// writes its image to a file (replaced only once the whole image is
// written), to an open file descriptor, or as hexadecimal text for resource
// scripts. It refuses, before anything is written, a tree that holds values
// the format cannot carry.
#pragma once

#include "atomlist.hpp"
#include "btab.hpp"
#include "keldata.hpp"

#include <cstdint>
#include <iosfwd>
#include <vector>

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
    void writeString(const void* node);
    void writeRootHeader(const KelTable& table);
    void writeContainerHeader(const KelSeq* container, std::uint16_t kindWord);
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
