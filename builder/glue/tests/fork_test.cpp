// The base table of the builder library's fork: against its golden, its
// image lists and bitmaps as the framework's look-ups find them, and its
// "Types List" against the classes the library registers.
#include <tabledump.hpp>

#include <btabin.hpp>
#include <dll.hpp>
#include <fielddesc.hpp>
#include <imglist.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

extern "C" int _kelForceTWBUILDER;

namespace {

HMODULE library()
{
    return twModuleFromAddress(&_kelForceTWBUILDER);
}

// The base table as the fork stores it, read afresh (the library's own copy
// gathers the class tables the core reads into it).
KelTable storedBase()
{
    KelTable base(4, false, false);
    KelBinTabIn reader;
    reader.readFromResFork(base, "KEL_BASE_TABLE", library(), "KEL_KEL_BUILDER_RESOURCE_FORK");
    return base;
}

KelTable* section(KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

SIZE bitmapSize(const char* name)
{
    SIZE size {};
    HBITMAP bitmap = LoadBitmap(library(), upper(name).c_str());
    if (!bitmap)
        return size;
    BITMAP info {};
    GetObject(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
    return { info.bmWidth, info.bmHeight };
}

} // namespace

TEST(BuilderFork, TheBaseTableIsAsStored)
{
    KelTable base = storedBase();
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(base), "basetable.golden"), "");
}

// Every bitmap of the "Bitmap List" is a bitmap resource of the library
// under its upper-cased name, at the size its entry gives; the splash
// bitmaps are there too.
TEST(BuilderFork, EveryListedBitmapIsAResourceOfItsSize)
{
    KelTable base = storedBase();
    KelTable* bitmaps = section(*section(base, "Resources List"), "Bitmap List");
    ASSERT_NE(bitmaps, nullptr);
    EXPECT_EQ(bitmaps->getLength(), 39);
    for (long i = 0; i < bitmaps->getLength(); ++i) {
        const char* name = bitmaps->getAtomFromIndex(i).str();
        SCOPED_TRACE(name);
        auto* entry = static_cast<KelTable*>(bitmaps->get(i));
        EXPECT_NE(FindResource(library(), upper(name).c_str(), RT_BITMAP), nullptr);
        const SIZE size = bitmapSize(name);
        EXPECT_EQ(size.cx, static_cast<long>(entry->get(KelAtom("Right"))));
        EXPECT_EQ(size.cy, static_cast<long>(entry->get(KelAtom("Bottom"))));
    }
    for (const char* splash : { "SPLASH", "SPLASH16" }) {
        SCOPED_TRACE(splash);
        const SIZE size = bitmapSize(splash);
        EXPECT_EQ(size.cx, 639);
        EXPECT_EQ(size.cy, 294);
    }
}

// Each image list, made by name as a view makes it, is cut from its bitmap
// into width / column width images. One of mask type 1 leaves its mask
// colour transparent, so the strip's background never reaches the drawing;
// one of type 0 has no mask, and its black background is drawn.
TEST(BuilderFork, ImageListsAreFoundByNameAndCutFromTheirBitmaps)
{
    KelTable base = storedBase();
    KelTable* resources = section(base, "Resources List");
    KelTable* lists = section(*resources, "ImageList List");
    KelTable* bitmaps = section(*resources, "Bitmap List");
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->getLength(), 23);
    struct Known {
        const char* name;
        int images;
        int width;
        unsigned long maskColor;
    };
    const Known known[] = { { "Tree Icons", 107, 16, 0x808000 }, { "Connect List", 3, 18, 0x808000 },
                            { "Layout List", 35, 19, 0 }, { "Control List", 75, 23, 0x808000 } };
    int checked = 0;
    for (long i = 0; i < lists->getLength(); ++i) {
        const KelAtom name = lists->getAtomFromIndex(i);
        SCOPED_TRACE(name.str());
        auto* entry = static_cast<KelTable*>(lists->get(i));
        KelAtom bitmapName;
        entry->get(KelAtom("Bitmap")).getAtom(bitmapName);
        KelData described;
        ASSERT_TRUE(bitmaps->get(bitmapName, described)) << "its bitmap is listed: " << bitmapName.str();
        const long width = static_cast<long>(static_cast<KelTable*>(described)->get(KelAtom("Right")));
        const long height = static_cast<long>(static_cast<KelTable*>(described)->get(KelAtom("Bottom")));
        const long column = static_cast<long>(entry->get(KelAtom("Bitmap Column Width")));
        const unsigned long mask = static_cast<unsigned long>(entry->get(KelAtom("Mask Color")));
        const long maskType = static_cast<long>(entry->get(KelAtom("Mask Type")));

        KelImageList list(name);
        CImageList* images = list.getImageList();
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(images->GetImageCount(), width / column);
        EXPECT_EQ(list.getImageWidth(0), column);
        EXPECT_EQ(list.getImageHeight(0), height);
        for (const Known& k : known) {
            if (name == KelAtom(k.name)) {
                EXPECT_EQ(images->GetImageCount(), k.images);
                EXPECT_EQ(column, k.width);
                EXPECT_EQ(mask, k.maskColor);
                ++checked;
            }
        }

        // The first image drawn over white: its corner is the strip's
        // background.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP target = CreateBitmap(static_cast<int>(column), static_cast<int>(height), 1, 32, nullptr);
        HGDIOBJ before = SelectObject(dc, target);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        RECT all { 0, 0, static_cast<LONG>(column), static_cast<LONG>(height) };
        FillRect(dc, &all, white);
        ImageList_Draw(images->GetSafeHandle(), 0, dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(GetPixel(dc, 0, 0), maskType == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << "mask type " << maskType;
        SelectObject(dc, before);
        DeleteObject(white);
        DeleteObject(target);
        DeleteDC(dc);
    }
    EXPECT_EQ(checked, 4);
}

// "Types List" names every class and enumeration the library registers,
// in the order of their names compared without regard to case; a class
// added without its table fails here.
TEST(BuilderFork, TheTypesListHoldsEveryRegisteredClassInOrder)
{
    KelTable base = storedBase();
    KelTable* types = section(base, "Types List");
    ASSERT_NE(types, nullptr);
    std::vector<std::string> listed;
    for (long i = 0; i < types->getLength(); ++i)
        listed.push_back(types->getAtomFromIndex(i).str());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                               [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }));

    std::vector<std::string> registered;
    KelMetaObjectIterator registry;
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        if (meta->instance() == library() && std::string(meta->moduleName()) == "KEL_BUILDER")
            registered.push_back(meta->className().str());
    }
    std::sort(registered.begin(), registered.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    registered.erase(std::unique(registered.begin(), registered.end()), registered.end());
    EXPECT_FALSE(registered.empty());
    EXPECT_EQ(listed, registered);
}

// A class's own registered fields in order, with the element numbers its
// class table gives the class and the fields.
TEST(BuilderFork, ClassTablesNameTheirFieldsAndNumbers)
{
    struct Case {
        const char* className;
        long id;
        std::vector<std::string> fields;
        std::vector<long> fieldIds;
    } cases[] = {
        { "KelClassEl", 8, { "fSubclasses", "fFields", "fFunctions", "fConnections", "fJavaDirty" }, {} },
        { "KelMapperDescriptor", 70, { "fMapper", "fIsValid", "fName" }, { 21889, 21890, 21891 } },
        { "KelConnectionEl",
          17,
          { "fMembers", "fRightSideClass", "fThis", "fIsCurrentConnection" },
          { 21795, 21796, 21797, 21798 } },
    };
    for (const Case& c : cases) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.className), false);
        ASSERT_NE(meta, nullptr) << c.className;
        std::vector<std::string> fields;
        for (long i = 0; i < meta->getFieldCount(); ++i)
            fields.push_back(KelFieldDescriptor(meta, i).getName().str());
        // The class's own come last, after "this" and the inherited ones.
        ASSERT_GE(fields.size(), c.fields.size()) << c.className;
        fields.erase(fields.begin(), fields.end() - static_cast<long>(c.fields.size()));
        EXPECT_EQ(fields, c.fields) << c.className;
        auto* compiled = dynamic_cast<KelRTMetaObject*>(meta);
        ASSERT_NE(compiled, nullptr) << c.className;
        KelTable* table = compiled->getClassTable();
        ASSERT_NE(table, nullptr) << c.className;
        EXPECT_EQ(static_cast<long>(table->get(KelAtom("ID"))), c.id) << c.className;
        KelTable* described = section(*table, "Fields");
        ASSERT_NE(described, nullptr) << c.className;
        for (std::size_t i = 0; i < c.fieldIds.size(); ++i) {
            KelTable* field = section(*described, c.fields[i].c_str());
            ASSERT_NE(field, nullptr) << c.fields[i];
            EXPECT_EQ(static_cast<long>(field->get(KelAtom("ID"))), c.fieldIds[i]) << c.fields[i];
        }
    }
}
