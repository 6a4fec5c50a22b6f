// Shared by the table format tests: sample trees that hold every kind a
// format carries, a deep comparison that looks at bytes (value equality of
// tables compares pointers, and strings compare without regard to case), and
// file helpers.
#pragma once

#include "atom.hpp"
#include "bitarray.hpp"
#include "keldata.hpp"
#include "seq.hpp"
#include "string.hpp"
#include "table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>
#include "tempfolder.hpp"

namespace tabtest {

inline std::string dataPath(const std::string& name)
{
    return std::string(TW_CORE_TEST_DATA) + "/" + name;
}

inline std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A directory of its own for each test, removed with what it holds.
class TempDir {
public:
    TempDir()
    {
        fPath = testing_support::makeTempFolder("/tmp/tabtest-XXXXXX");
    }
    // Tests leave only files in it.
    ~TempDir()
    {
        for (const std::string& name : entries())
            ::unlink(file(name).c_str());
        ::rmdir(fPath.c_str());
    }
    std::string file(const std::string& name) const { return fPath + "/" + name; }
    // The names the directory holds.
    std::vector<std::string> entries() const;
    const std::string& path() const { return fPath; }

private:
    std::string fPath;
};

inline KelData stringValue(const char* text)
{
    return KelData(KelString(text));
}

// A string value whose node holds no characters (not the null string).
inline KelData emptyStringValue()
{
    return KelData(KelString('x', 0));
}

inline KelData wordsValue(KelType type, std::uint32_t word0, std::uint32_t word1 = 0)
{
    KelData value;
    value.setTypeValue(type, KelUnion { word0, word1 });
    return value;
}

inline std::uint32_t atomWord(const char* name)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(static_cast<_KelAtomRecord*>(KelAtom(name))));
}

inline KelBitArray* bitsOf(long length, std::initializer_list<long> set)
{
    auto* bits = new KelBitArray(length);
    for (long i : set)
        bits->set(i, true);
    return bits;
}

// Every kind that both formats carry, with nested tables and sequences.
KelTable* makeEveryKindTable();
// Nested tables and sequences down to depth 3, some empty, some null.
KelTable* makeNestedTable();

// Compares two trees byte for byte where values hold bytes, and structure
// where they hold pointers. The first difference is reported with its path.
// The text format keeps bit arrays in whole bytes: with `bitsAsBytes` they
// compare by their bytes.
::testing::AssertionResult sameTable(const KelTable& a, const KelTable& b, bool bitsAsBytes = false);

} // namespace tabtest
