// Bitmap resources of the test program and image-list entries in the
// application's resource tables, made for one test and taken away after
// it: strips of equally wide images whose pixels a test names, and the
// "ImageList List" entries that cut them.
#pragma once

#include "tests/fixtures/headless.hpp"

#include <imglist.hpp>

#include <btab.hpp>
#include <kelapp.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/resource.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// A strip `width` by `height` of 32-bit pixels, as a packed bitmap resource.
inline std::vector<BYTE> packedStrip(int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::vector<BYTE> bytes(sizeof header + static_cast<std::size_t>(width) * height * 4);
    std::memcpy(bytes.data(), &header, sizeof header);
    BYTE* bits = bytes.data() + sizeof header;
    for (int y = 0; y < height; ++y) {
        // Bottom up.
        BYTE* row = bits + static_cast<std::size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            row[x * 4 + 0] = GetBValue(c);
            row[x * 4 + 1] = GetGValue(c);
            row[x * 4 + 2] = GetRValue(c);
            row[x * 4 + 3] = 0;
        }
    }
    return bytes;
}

class ImageTablesTest : public HeadlessTest {
protected:
    static constexpr int kMaxStrips = 8;

    void SetUp() override
    {
        HeadlessTest::SetUp();
        KelTable* base = kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName);
        ASSERT_NE(base, nullptr);
        fResources = base->getOrCreate(KelAtom("Resources List"));
        fAddedList = !fResources->entryExists(KelAtom("ImageList List"));
        fEntries = fResources->getOrCreate(KelAtom("ImageList List"));
    }
    void TearDown() override
    {
        for (const std::string& name : fNames)
            fEntries->delIfExists(KelAtom(name.c_str()));
        for (const auto& [list, name] : fOtherEntries)
            fResources->getOrCreate(KelAtom(list.c_str()))->delIfExists(KelAtom(name.c_str()));
        if (fAddedList)
            kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName)
                ->getOrCreate(KelAtom("Resources List"))
                ->delIfExists(KelAtom("ImageList List"));
        if (fStripCount > 0)
            twUnregisterResources(strips());
        KelImageList::getImageListDataFunc = nullptr;
        KelImageList::getImageListNames = nullptr;
        HeadlessTest::TearDown();
    }

    // Registers the strips at once, before any is loaded; names are upper
    // case, as resource names are kept.
    void addStrips(std::vector<std::pair<std::string, std::vector<BYTE>>> added)
    {
        ASSERT_EQ(fStripCount, 0) << "one registration per test";
        ASSERT_LE(added.size(), static_cast<std::size_t>(kMaxStrips));
        fStrips = std::move(added);
        for (std::size_t i = 0; i < fStrips.size(); ++i) {
            TwResourceEntry& entry = strips()[i];
            entry = TwResourceEntry { nullptr, 2, fStrips[i].first.c_str(), 0, fStrips[i].second.data(),
                                      static_cast<DWORD>(fStrips[i].second.size()) };
        }
        fStripCount = static_cast<int>(fStrips.size());
        twRegisterResources(strips(), static_cast<DWORD>(fStripCount));
    }

    // An "ImageList List" entry of the given keys.
    KelTable* addEntry(const char* name, std::vector<std::pair<const char*, KelData>> keys)
    {
        fNames.push_back(name);
        KelTable* entry = fEntries->getOrCreate(KelAtom(name));
        for (auto& [key, value] : keys)
            entry->set(KelAtom(key), value);
        return entry;
    }

    // An entry of another list of the resource tables ("Bitmap List").
    void addResource(const char* list, const char* name, std::vector<std::pair<const char*, KelData>> keys)
    {
        fOtherEntries.emplace_back(list, name);
        KelTable* entry = fResources->getOrCreate(KelAtom(list))->getOrCreate(KelAtom(name));
        for (auto& [key, value] : keys)
            entry->set(KelAtom(key), value);
    }

    static KelData bitmapName(const char* name) { return KelData(KelAtom(name)); }

    // In the program's own storage: the register finds its module by the
    // entries' address.
    static TwResourceEntry* strips()
    {
        static TwResourceEntry entries[kMaxStrips];
        return entries;
    }

    KelTable* fResources { nullptr };
    KelTable* fEntries { nullptr };
    std::vector<std::pair<std::string, std::string>> fOtherEntries;
    bool fAddedList { false };
    std::vector<std::string> fNames;
    std::vector<std::pair<std::string, std::vector<BYTE>>> fStrips;
    int fStripCount { 0 };
};

// Three 16 x 16 images: red, green and blue squares with a black ring.
inline std::vector<BYTE> threeSquares()
{
    return packedStrip(48, 16, [](int x, int y) -> COLORREF {
        const int inner = x % 16;
        if (inner < 2 || inner > 13 || y < 2 || y > 13)
            return RGB(0, 0, 0);
        const COLORREF colours[] = { RGB(220, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220) };
        return colours[x / 16];
    });
}
