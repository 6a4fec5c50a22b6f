// What a class hands the generators: the headers of its superclass and of
// the template it instantiates, and the modules its types come from, over a
// small project and a few classes registered as libraries would.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/project.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <kelclass.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace projtesting;

// Joins the table's keys in index order with single spaces, so one string comparison checks
// content, order and the absence of duplicates together. A table holding SHOP_LIB and PAY_LIB
// gives "SHOP_LIB PAY_LIB"; an empty table gives "".
std::string keys(KelTable& table)
{
    std::string out;
    for (long i = 0; i < table.getLength(); ++i)
        out += (out.empty() ? "" : " ") + std::string(table.getAtomFromIndex(i).str());
    return out;
}

// A class a library registered under its module.
class LibraryClass : public KelRTMetaObject {
public:
    // Without an element type, fElementType stays a default atom. Only a class standing for a
    // collection passes one, as ShopItemList does with ShopItem.
    LibraryClass(const char* name, const char* module, const char* elementType = nullptr)
        : KelRTMetaObject(KelAtom(name), module, kelMetaClass, 0, nullptr, nullptr, nullptr, false),
          fElementType(elementType ? KelAtom(elementType) : KelAtom())
    {
    }
    KelAtom getElementType() override { return fElementType; }
    // No fork stands behind the module: the class table is not read.
    KelAtom getSuperClassName() override { return KelAtom("KelObject"); }

private:
    KelAtom fElementType;
};

// Gives each test its own project with an empty type list. Tests fill the list through define(),
// and the lookups by class name that the class elements make depend on what stands in it at that
// moment.
class ClassGeneration : public ::testing::Test {
protected:
    ClassGeneration()
    {
        // The fixture keeps its own reference to the adapter it hands to the project, because
        // define() and the tests go on adding to and emptying its element list afterwards.
        fTypes = new ListAdapter("Type Adapter", "Types List");
        project().addProjInfoAdp(fTypes);
    }
    KelProject& project() { return fScope.project(); }
    KelRef<KelClassEl> define(const char* name, const char* super, const char* header, bool enumeration = false)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), enumeration);
        // An enumeration gets no superclass here, so the super argument is not read for one; the
        // tables pass "" for Colour and Grade.
        if (!enumeration)
            cls->superClass(KelAtom(super));
        cls->headerFile(header);
        // Registered, as the project's classes are.
        cls->metaObjectNameChanged();
        fTypes->fElements.add(cls);
        return cls;
    }

    // Declared before fTypes, so it is constructed first and destroyed last: the constructor body
    // can already reach the project, and the fixture's adapter reference is released while the
    // project scope still stands.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
};

TEST_F(ClassGeneration, AClassIncludesTheHeaderOfAProjectSuperclassInAnotherFile)
{
    define("Base", "KelObject", "base");
    struct Case {
        const char* name;
        const char* super;
        const char* header;
        bool enumeration;
        const char* includes;
    };
    // A superclass header counts only when the superclass is a project class and its header
    // differs from the class's own. Other (header other, super Base) yields base, while Same
    // shares base and yields nothing. KelObject, KelProbeObject and the unknown name yield nothing
    // either.
    const Case cases[] = {
        { "Other", "Base", "other", false, "base" },
        { "Same", "Base", "base", false, "" },
        { "Cased", "Base", "Base", false, "base" }, // header names compare exactly
        { "Plain", "KelObject", "plain", false, "" },
        { "Probe", "KelProbeObject", "probe", false, "" },
        { "Unknown", "NoSuchClass", "unknown", false, "" },
        { "Colour", "", "colour", true, "" },
    };
    for (const Case& c : cases) {
        KelRef<KelClassEl> cls = define(c.name, c.super, c.header, c.enumeration);
        KelTable includes(4);
        // Collected twice into the same table on purpose: the second pass must find the entry
        // already there, so Other still gives "base" and not "base base".
        cls->getIncludeFiles(includes, true);
        cls->getIncludeFiles(includes, true);
        EXPECT_EQ(keys(includes), c.includes) << c.name;
    }
}

TEST_F(ClassGeneration, ModulesComeFromLibraryTypesOnly)
{
    // The vector keeps the registered meta-objects alive for the whole test body, as the
    // superclass and field types below are found by name only while their meta-objects exist.
    std::vector<std::unique_ptr<LibraryClass>> library;
    library.emplace_back(new LibraryClass("ShopItem", "SHOP_LIB"));
    library.emplace_back(new LibraryClass("ShopItemList", "LIST_LIB", "ShopItem"));
    library.emplace_back(new LibraryClass("PayTerm", "PAY_LIB"));
    library.emplace_back(new LibraryClass("BuilderThing", "KEL_BUILDER"));
    define("Local", "KelObject", "local");

    struct Case {
        const char* what;
        const char* super;
        std::vector<const char*> fieldTypes;
        const char* modules;
    };
    // ShopItemList is registered under LIST_LIB, yet the expected module is SHOP_LIB, that of its
    // element type ShopItem. In the third row ShopItem and ShopItemList both lead to SHOP_LIB,
    // which appears once, and PayTerm then adds PAY_LIB, so the order follows the fields.
    const Case cases[] = {
        { "a library superclass", "PayTerm", {}, "PAY_LIB" },
        { "a collection's element type", "KelObject", { "ShopItemList" }, "SHOP_LIB" },
        { "each module once", "KelObject", { "ShopItem", "ShopItemList", "PayTerm" }, "SHOP_LIB PAY_LIB" },
        { "framework and builder modules", "KelObject", { "KelNum<int>", "KelString", "BuilderThing" }, "" },
        { "a project class", "Local", { "Local" }, "" },
    };
    for (const Case& c : cases) {
        KelRef<KelClassEl> cls = define("User", c.super, "user");
        // The field name is built from its type, such as fShopItem, which keeps the names within
        // one class distinct.
        for (const char* type : c.fieldTypes)
            cls->fFields.add(new KelFieldEl(KelAtom(type), KelAtom((std::string("f") + type).c_str()), cls, false));
        KelTable modules(4);
        cls->getModuleDependencies(modules);
        EXPECT_EQ(keys(modules), c.modules) << c.what;
        // Empties the type list so that the next row can define User again without two classes of
        // that name. Local goes with it and has to be defined anew, since the last row uses it as
        // superclass and as field type.
        fTypes->fElements.removeAll(false);
        define("Local", "KelObject", "local");
    }
}

TEST_F(ClassGeneration, AGeneratedClassRecordsItsFilesAndName)
{
    // Header and implementation names differ from each other and from the class name, so a value
    // recorded in the wrong place shows up in the comparisons.
    KelRef<KelClassEl> cls = define("Order", "KelObject", "order");
    cls->implementationFile("ordimpl");
    // Both flags are raised first; otherwise the two checks for false could pass without
    // generatedSuccessfully() having done anything.
    cls->isNew(true);
    cls->isDirty(true);
    cls->generatedSuccessfully();
    EXPECT_FALSE(cls->isNew());
    EXPECT_FALSE(cls->isDirty());
    EXPECT_EQ(std::string(static_cast<const char*>(cls->lastHPPGenerated())), "order");
    EXPECT_EQ(std::string(static_cast<const char*>(cls->lastCPPGenerated())), "ordimpl");
    EXPECT_EQ(std::string(static_cast<const char*>(cls->lastClassGenerated())), "Order");
}

// A header declares what its class holds by value, so it includes the
// headers of those types; what is used through a pointer or in an array is
// only named there, and its source includes it.
TEST_F(ClassGeneration, MembersIncludeTheHeadersOfTheirTypesWhereTheirUseNeedsThem)
{
    define("Crate", "KelObject", "crate");
    define("Grade", "", "grade", true);
    define("Near", "KelObject", "user");
    struct Case {
        const char* what;
        const char* type;
        bool pointer;
        bool array;
        const char* header;
        const char* source;
    };
    // In each row at most one of the two tables gets an entry. Crate by value gives header "crate"
    // and an empty source; through a pointer or in an array it is the other way round. Near lives
    // in header user, the same as User, so neither table names it.
    const Case cases[] = {
        { "a class by value", "Crate", false, false, "crate", "" },
        { "an enumeration by value", "Grade", false, false, "grade", "" },
        { "a class through a pointer", "Crate", true, false, "", "crate" },
        { "a class in an array", "Crate", false, true, "", "crate" },
        { "a class of the same header", "Near", false, false, "", "" },
        { "no meta-object", "NoSuchType", false, false, "", "" },
    };
    for (const Case& c : cases) {
        KelRef<KelClassEl> cls = define("User", "KelObject", "user");
        auto* f = new KelFieldEl(KelAtom(c.type), KelAtom("held"), cls, false);
        f->fieldIsPointer(c.pointer);
        f->fieldIsArray(c.array);
        cls->fFields.add(f);
        KelTable header(4);
        KelTable source(4);
        // The flag selects the side: true collects for the class's header, false for its source.
        cls->getIncludeFiles(header, true);
        cls->getIncludeFiles(source, false);
        EXPECT_EQ(keys(header), c.header) << c.what;
        EXPECT_EQ(keys(source), c.source) << c.what;
        fTypes->fElements.removeAll(false);
        define("Crate", "KelObject", "crate");
        define("Grade", "", "grade", true);
        define("Near", "KelObject", "user");
    }

    // A function's return type and parameters follow the same rule.
    KelRef<KelClassEl> cls = define("User", "KelObject", "user");
    auto* f = new KelFunctionEl(KelAtom("pack"));
    // The return type Grade has indirection 0 and ends up in the header's table, as a by-value
    // field does; the parameter of type Crate has indirection 1 and ends up in the source's, as a
    // pointer field does.
    KelSignatureDescriptor sig(KelAtom("Grade"), static_cast<KelIndirectionType>(0));
    KelParameterDescriptor into(KelAtom("Crate"), static_cast<KelIndirectionType>(1), KelAtom("into"), KelString(""));
    sig.add(&into);
    f->signature(sig);
    f->setParent(cls);
    cls->fFunctions.add(f);
    KelTable header(4);
    KelTable source(4);
    cls->getIncludeFiles(header, true);
    cls->getIncludeFiles(source, false);
    EXPECT_EQ(keys(header), "grade");
    EXPECT_EQ(keys(source), "crate");
}

} // namespace
