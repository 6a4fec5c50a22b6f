// The text table format "eTab": the readable, hand-editable form of a table
// tree that the builder keeps its project files in. KelTextTabOut writes it
// in a fixed layout; KelTextTabIn reads it back with one parse function per
// value type over the tokens of KelTable_scan (ttablel.hpp). The writer
// refuses, before it touches the file, every tree that the reader would not
// take back.
#pragma once

#include "filepath.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"
#include "ttablel.hpp"

#include <cstdio>
#include <iosfwd>

class KelTextTabIn {
public:
    using Parser = KelData& (KelTextTabIn::*)(KelData&);

    KelTextTabIn() = default;

    // Raises the class library's file exception when the file cannot be
    // opened, the scan exception for text it cannot read, and the null-table
    // exception for a null root table. The table keeps the entries read
    // before an error.
    void read(KelTable* table, const KelFilePath& path);
    // On an open stream; the path names it in messages.
    void read(KelTable* table, FILE* file, const KelFilePath& path);

    void getToken();
    void match(int token);
    // The value of the current token, which must be `token`; then the next.
    KelTable_value takeValue(int token);
    KelAtom matchAtom();
    void parseTable(KelTable& table);

    template <class T>
    [[gnu::always_inline]] inline KelData& parseNumber(KelData& d, KelType type);
    KelData& parseVoid(KelData& d);
    KelData& parseBoolean(KelData& d);
    KelData& parseChar(KelData& d);
    KelData& parseUChar(KelData& d);
    KelData& parseShort(KelData& d);
    KelData& parseUShort(KelData& d);
    KelData& parseInt(KelData& d);
    KelData& parseUInt(KelData& d);
    KelData& parseLong(KelData& d);
    KelData& parseULong(KelData& d);
    KelData& parseFloat(KelData& d);
    KelData& parseDouble(KelData& d);
    KelData& parseLongDouble(KelData& d);
    KelData& parseAtom(KelData& d);
    KelData& parseEnum(KelData& d);
    KelData& parseStyle(KelData& d);
    KelData& parseColor(KelData& d);
    KelData& parseFont(KelData& d);
    KelData& parseBitmap(KelData& d);
    KelData& parseIcon(KelData& d);
    KelData& parseCursor(KelData& d);
    KelData& parseVideo(KelData& d);
    KelData& parseSound(KelData& d);
    KelData& parseString(KelData& d);
    // The string variants have no keyword; never selected.
    KelData& parseStringa(KelData& d);
    KelData& parseStringb(KelData& d) { return parseStringa(d); }
    KelData& parseStringc(KelData& d) { return parseStringa(d); }
    KelData& parseStringd(KelData& d) { return parseStringa(d); }
    KelData& parseStringe(KelData& d) { return parseStringa(d); }
    KelData& parseStringf(KelData& d) { return parseStringa(d); }
    KelData& parseSeq(KelData& d);
    KelData& parseSubTable(KelData& d);
    KelData& parseBinary(KelData& d);
    KelData& parseObject(KelData& d);
    KelData& parseProbeObject(KelData& d);
    KelData& parseBitArray(KelData& d);
    KelData& parse32BitArray(KelData& d);
    KelData& parseInclude(KelData& d);
    KelData& parseResourceSeq(KelData& d);
    KelData& parseDrawScript(KelData& d);

    static const Parser fParsers[40];

private:
    // The kind of token the parser expects next, which the scanner tries
    // first; any token is still read. kNone reads none yet.
    enum class Next : unsigned char { kAny, kQuoted, kNumber, kWord, kNone };
    class NextAfterValue;

    void advance(Next next);
    void matchThen(int token, Next next);
    KelTable_value takeValueThen(int token, Next next);
    [[gnu::always_inline]] inline KelAtom takeAtom(Next next);
    KelAtom takeKey(int& type);
    void readTokens(KelTable& table);
    void readTableEntries(KelTable& table, bool root, bool sorted, bool byNumber);
    long matchInteger();
    // An integer that a value of type T holds: a number in T's range, or in
    // hexadecimal a bit pattern of T's width; anything else is a syntax
    // error.
    template <class T>
    [[gnu::always_inline]] inline T matchValue();
    // The same, of the current token, which stays current.
    template <class T>
    [[gnu::always_inline]] inline T currentValue();
    KelData& parseResource(KelData& d, KelType type);
    const std::vector<unsigned char>& matchHexData(int keyword);
    [[noreturn]] void unexpected();

    bool fCheck { true };
    int fToken { 0 };
    KelTable_scan* fScanner { nullptr };
    long fTokens { 0 };
    int fDepth { 0 };
    // Inside a sequence of bit arrays or 32-bit sets, whose every element is
    // hexadecimal data.
    bool fHexElements { false };
    // What follows a value in the container being read.
    Next fAfterValue { Next::kAny };
};

class KelTextTabOut {
public:
    using Writer = void (KelTextTabOut::*)(const KelData&, int);

    // Indentation on, its character (blank or tab) and its step.
    KelTextTabOut(bool indent = true, char indentChar = '\t', short step = 1);

    // Refuses trees the reader would not take back (objects, raw pointers,
    // atoms of 256 characters or more, infinite numbers) before the file is
    // touched, and replaces the file only once everything is written.
    void write(KelTable& table, const KelFilePath& path);
    // To an open stream; the path names it in messages.
    void write(KelTable& table, std::ostream& stream, const KelFilePath& path);

    void writeKelData(const KelData& data, int level);
    void writeVoid(const KelData& d, int level);
    void writeBoolean(const KelData& d, int level);
    void writeChar(const KelData& d, int level);
    void writeUChar(const KelData& d, int level);
    void writeShort(const KelData& d, int level);
    void writeUShort(const KelData& d, int level);
    void writeInt(const KelData& d, int level);
    void writeUInt(const KelData& d, int level);
    void writeLong(const KelData& d, int level);
    void writeULong(const KelData& d, int level);
    void writeFloat(const KelData& d, int level);
    void writeDouble(const KelData& d, int level);
    void writeLongDouble(const KelData& d, int level) { writeDouble(d, level); }
    void writeAtom(const KelData& d, int level);
    void writeEnum(const KelData& d, int level);
    void writeStyle(const KelData& d, int level);
    void writeColor(const KelData& d, int level);
    void writeRes(const KelData& d, int level);
    void writeString(const KelData& d, int level);
    void writeSeq(const KelData& d, int level);
    void writeTable(const KelData& d, int level);
    void writeBinary(const KelData& d, int level);
    void writeObject(const KelData& d, int level);
    void writeProbeObject(const KelData& d, int level);
    void writeBitArray(const KelData& d, int level);
    void write32BitArray(const KelData& d, int level);
    void writeInclude(const KelData& d, int level);
    void writeResourceSeq(const KelData& d, int level);

    void writeCharacterString(const char* text);
    void indent(int level);
    void writeEOL();
    void writeThis(char c);
    void writeThis(unsigned char c);
    void writeThis(long v);
    void writeThis(unsigned long v);
    void writeThis(const char* text);
    void writeThis(double v);
    void checkFile();

    static const Writer fWriters[40];

private:
    void writeTableBody(KelTable* table, int level);
    void writeQuoted(const char* text, std::size_t length);
    void writeSeqElement(const KelTypedSeq& seq, long index, int level);
    // The tag written for a value type.
    static const char* tagOf(KelType type);
    void check(KelTable& table);
    void checkValue(const KelData& value, int depth);
    void checkSeq(const KelTypedSeq& seq, int depth);
    void checkAtom(_KelAtomRecord* record);

    bool fIndent;
    char fIndentChar;
    short fStep;
    long fValues { 0 };
    KelFilePath fPath;
    std::ostream* fStream { nullptr };
};
