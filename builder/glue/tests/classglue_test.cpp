// The class glue of builder classes, on the three-level sample: what its
// registration records, creation and copies by the meta-object, the code
// tables and the member numbers across the chain, and the class tables read
// from a fork of the builder's type, each entry describing the code entry
// of its position.
#include "tests/fixtures/samples.hpp"

#include <arglist.hpp>
#include <calladapter.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Drives the glue of three chained sample classes, and of one outside the chain, from registration
// down to a call by number. Names go through the registry or a meta-object to reach objects and
// member numbers, and those numbers are then checked against the raw code tables and against
// addresses inside live objects. The last test joins the two descriptions of a class: the name
// comes from its stored table, the effect from its code table. Meta-objects and code tables are
// shared by the whole process, while the sample objects are local to a test.
extern "C" int _kelForceTWBUILDER;

namespace {

KelRTMetaObject& leafMeta()
{
    return BldSampleLeaf::_kelMO;
}

// Created objects and copies arrive as KelProbeObject pointers whatever their class, so deletion
// goes through that base and needs its destructor to be virtual. Pointers gained by dynamic_cast
// only borrow from the owner.
struct Deleter {
    void operator()(KelProbeObject* object) const { delete object; }
};
using Owned = std::unique_ptr<KelProbeObject, Deleter>;

} // namespace

TEST(BuilderClassGlue, SamplesRegisterAsBuilderClassesOfTheirOwnModule)
{
    // leafMeta is not called here: its address lies in the test binary, which is enough to find
    // that binary's module.
    const HMODULE tests = twModuleFromAddress(reinterpret_cast<const void*>(&leafMeta));
    for (KelRTMetaObject* meta : { &BldSampleRoot::_kelMO, &BldSampleMiddle::_kelMO, &BldSampleLeaf::_kelMO }) {
        SCOPED_TRACE(meta->className().str());
        EXPECT_STREQ(meta->moduleName(), "KEL_BUILDER");
        EXPECT_EQ(meta->getKind(), KelMetaObject::kelMetaClass);
        EXPECT_EQ(meta->instance(), tests) << "the module whose state was current as it registered";
        // Compares identity, so a second meta-object registered under the same name would fail
        // here.
        EXPECT_EQ(KelMetaObject::getMetaObject(meta->className(), true), kelAsMetaObject(*meta));
    }
    // The samples carry the builder's module name but not its module handle. If both lived in one
    // module, the instance check above could not tell them apart.
    EXPECT_NE(twModuleFromAddress(&_kelForceTWBUILDER), tests);
}

TEST(BuilderClassGlue, CreatedByNameCopiedAndAskedThroughABase)
{
    Owned made(KelProbeObject::createFromName(KelAtom("BldSampleLeaf"), nullptr));
    ASSERT_TRUE(made);
    auto* leaf = dynamic_cast<BldSampleLeaf*>(made.get());
    ASSERT_NE(leaf, nullptr);
    leaf->fCount = 7;
    leaf->fName = KelString("seven");

    Owned copy(leaf->copy());
    auto* copied = dynamic_cast<BldSampleLeaf*>(copy.get());
    ASSERT_NE(copied, nullptr) << "a copy is of the object's own class";
    EXPECT_NE(copied, leaf);
    EXPECT_EQ(static_cast<int>(copied->fCount), 7);
    EXPECT_STREQ(copied->fName, "seven");

    // The static type is now the root, so both answers must come from the object's run-time class.
    const BldSampleRoot& asRoot = *copied;
    EXPECT_EQ(asRoot.kelGetMetaObject(), kelAsMetaObject(BldSampleLeaf::_kelMO));
    EXPECT_STREQ(asRoot.getClassName().str(), "BldSampleLeaf");
}

// A source of another class is never read as the class: the create
// function makes a default object, and assignment leaves the object as it
// was.
TEST(BuilderClassGlue, ObjectsOfAnotherClassAreNotTakenAsTheClass)
{
    BldSampleStranger stranger;
    Owned made(kelAsMetaObject(BldSampleMiddle::_kelMO)->create(&stranger));
    auto* middle = dynamic_cast<BldSampleMiddle*>(made.get());
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(static_cast<int>(middle->fCount), 0);

    BldSampleMiddle kept;
    // A value set beforehand tells an untouched object from one that was reset to an empty name.
    kept.fName = KelString("kept");
    kept.setEqualTo(stranger);
    EXPECT_STREQ(kept.fName, "kept");

    BldSampleLeaf source;
    source.fName = KelString("taken");
    kept.setEqualTo(source);
    EXPECT_STREQ(kept.fName, "taken") << "a derived class is assigned as the class";
}

// Each table is built once, and holds its base class's table.
TEST(BuilderClassGlue, CodeTablesAreBuiltOnceAndChained)
{
    // Holds the table functions, not their results, so that the loop can call one twice and
    // compare the pointers.
    struct Case {
        const char* name;
        void* (*tables)();
        void* (*baseTables)();
    };
    const Case cases[] = {
        { "root fields", &BldSampleRoot::_kelFit, &KelObject::_kelFit },
        { "root functions", &BldSampleRoot::_kelFnt, &KelObject::_kelFnt },
        { "middle fields", &BldSampleMiddle::_kelFit, &BldSampleRoot::_kelFit },
        { "middle functions", &BldSampleMiddle::_kelFnt, &BldSampleRoot::_kelFnt },
        { "leaf fields", &BldSampleLeaf::_kelFit, &BldSampleMiddle::_kelFit },
        { "leaf functions", &BldSampleLeaf::_kelFnt, &BldSampleMiddle::_kelFnt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* table = c.tables();
        EXPECT_EQ(c.tables(), table);
        EXPECT_EQ(kelCodeTableSuper(table), c.baseTables());
    }
}

// Field 0 is the object; the root's own fields follow KelObject's, the
// middle's the root's; the static field's entry is its address with the
// static flag.
TEST(BuilderClassGlue, MemberNumbersRunAcrossTheChain)
{
    KelMetaObject* root = kelAsMetaObject(BldSampleRoot::_kelMO);
    KelMetaObject* middle = kelAsMetaObject(BldSampleMiddle::_kelMO);
    KelMetaObject* leaf = kelAsMetaObject(BldSampleLeaf::_kelMO);
    KelMetaObject* object = KelMetaObject::getMetaObject(KelAtom("KelObject"), true);
    ASSERT_NE(object, nullptr);

    EXPECT_EQ(root->getFieldBaseIndex(), object->getFieldCount());
    // The root adds fCount and fShared, the middle adds fName. If KelObject counted 1 field, the
    // bases would be 1, 3 and 4.
    EXPECT_EQ(middle->getFieldBaseIndex(), root->getFieldBaseIndex() + 2);
    EXPECT_EQ(leaf->getFieldBaseIndex(), middle->getFieldBaseIndex() + 1);
    EXPECT_EQ(middle->getFunctionBaseIndex(), root->getFunctionBaseIndex() + 2);
    EXPECT_EQ(leaf->getFunctionBaseIndex(), middle->getFunctionBaseIndex() + 2);
    EXPECT_EQ(kelCodeTableRecord(BldSampleMiddle::_kelFit())->fFirstIndex, middle->getFieldBaseIndex())
        << "the base index is written into the table's cell";

    BldSampleLeaf sample;
    // Serves as the number of the root's first own field: fCount has it, fShared the next, and the
    // middle's fName the one after.
    const long count = root->getFieldBaseIndex();
    EXPECT_EQ(leaf->getFieldIndex(KelAtom("fCount")), count);
    EXPECT_EQ(leaf->getFieldIndex(KelAtom("fShared")), count + 1);
    EXPECT_EQ(leaf->getFieldIndex(KelAtom("fName")), count + 2);
    EXPECT_EQ(kelGetMemberFromIndex(&sample, leaf, count), &sample.fCount);
    // A static field resolves to the class's one variable, whichever object is passed, while the
    // instance fields resolve to addresses inside sample.
    EXPECT_EQ(kelGetMemberFromIndex(&sample, leaf, count + 1), &BldSampleRoot::fShared);
    EXPECT_EQ(kelGetMemberFromIndex(&sample, leaf, count + 2), &sample.fName);

    // Reads the table as bare pointers. The positions are fixed by the root's two fields, so
    // adding or reordering fields there moves the flags and the closing null.
    void* const* entries = static_cast<void* const*>(BldSampleRoot::_kelFit());
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(entries[3]), 0) << "fCount is an instance field";
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(entries[5]), 1) << "fShared is a static field";
    // The entry points to a StaticField record, and the variable's address is in its fObject.
    EXPECT_EQ(static_cast<const kel::glue::StaticField*>(entries[4])->fObject, &BldSampleRoot::fShared);
    EXPECT_EQ(entries[6], nullptr);
}

// The table lies in a fork of the builder's type under the upper-cased
// class name, and its entry N names what code entry N calls.
TEST(BuilderClassGlue, TheClassTableDescribesTheCodeEntryOfItsPosition)
{
    const HMODULE tests = static_cast<HMODULE>(leafMeta().instance());
    EXPECT_NE(FindResource(tests, "BLDSAMPLELEAF", "KEL_KEL_BUILDER_RESOURCE_FORK"), nullptr);
    std::vector<std::string> stored;
    EnumResourceNames(
        tests, "KEL_KEL_BUILDER_RESOURCE_FORK",
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR names) -> BOOL {
            // The lambda captures nothing, as a C callback requires, so the vector travels through
            // the LONG_PTR argument. Reading name as text holds only for resources named by
            // strings, not by numeric ids.
            reinterpret_cast<std::vector<std::string>*>(names)->push_back(name);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&stored));
    // The comparison covers order as well as content, so a class added to the fork or moved within
    // it must be changed here too.
    EXPECT_EQ(stored, (std::vector<std::string> { "KEL_BASE_TABLE", "BLDSAMPLEROOT", "BLDSAMPLEMIDDLE",
                                                  "BLDSAMPLELEAF", "BLDSAMPLESTRANGER", "BLDSAMPLESHIPPING",
                                                  "KELJAVAEMBEDDEDVIEW", "BLDSAMPLEINFOADP", "BLDSAMPLEOTHERINFOADP",
                                                  "BLDSAMPLEUNNAMEDINFOADP", "BLDSAMPLEPROPERTYADP",
                                                  "BLDSAMPLECATEGORY", "BLDSAMPLETAB", "BLDSAMPLEOTHERTAB",
                                                  "BLDSAMPLENOTATAB", "KELJAVAEMBEDDEDVIEWMENU" }));

    KelTable* table = leafMeta().getClassTable();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(KelAtom(table->get(KelAtom("Name"))).str(), "BldSampleLeaf");
    EXPECT_STREQ(KelAtom(table->get(KelAtom("Super Class"))).str(), "BldSampleMiddle");

    KelMetaObject* leaf = kelAsMetaObject(leafMeta());
    const long first = leaf->getFunctionBaseIndex();
    // Stops the test if the leaf's functions change in number, since the positions picked below
    // are relative to this set.
    ASSERT_EQ(leaf->getLocalFunctionCount(), 17);
    // Functions that take nothing, or take what a plain call can give.
    const std::vector<long> plain = { 0, 1, 3 };
    // The name is looked up in the class table and the log is written by the body that the code
    // table reaches, so a shift between the two shows as a mismatch. With first at 20, position 3
    // invokes function 23. A new sample per pass keeps earlier calls out of fLog.
    for (long own : plain) {
        BldSampleLeaf sample;
        KelParameterList list;
        const std::string name = leaf->getFunctionName(first + own).str();
        SCOPED_TRACE(name);
        EXPECT_TRUE(sample.functionInvoke(first + own, list));
        EXPECT_EQ(sample.fLog, name + "()");
    }
    BldSampleLeaf sample;
    KelParameterList list;
    const long describe = leaf->getFunctionIndex(KelAtom("describe"));
    // The leaf's own numbers start at first, so a smaller number means an inherited function.
    EXPECT_LT(describe, first) << "the root's function, reached from the leaf";
    EXPECT_TRUE(sample.functionInvoke(describe, list));
    EXPECT_EQ(sample.fLog, "leaf describe()") << "the root's entry runs the override";
}
