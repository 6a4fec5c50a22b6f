// The builder's seven enumerations as the library registers them and its
// fork describes them: their value tags and pretty tags, their records, how
// a value stores and fires, and their handles.
#include "glue/bldenums.hpp"
#include "instances/bldrefs.hpp"
#include "tests/fixtures/samples.hpp"

#include <enumvalue.hpp>
#include <kelclass.hpp>
#include <kelconst.hpp>
#include <metaobj.hpp>

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The variable's value is never read here. Its address lies inside the builder library, so
// `twModuleFromAddress` can turn it into the module handle that the records are compared with.
extern "C" int _kelForceTWBUILDER;

namespace {

// Both strings are borrowed pointers, so the text they point to must outlive the table that holds
// them. `value` labels a failure and is not itself compared.
struct Tagged {
    int value;
    const char* tag;
    const char* prettyTag;
};

// `count` is the number of valid values, numbered from 0. The loop starts at -1 and includes
// `count`, so it returns `count + 2` entries: a count of 2 reads -1, 0, 1 and 2.
template <class E>
std::vector<Tagged> tagsOf(int count)
{
    std::vector<Tagged> read;
    for (int value = -1; value <= count; ++value) {
        KelEnumT<E> number(value);
        // The character pointers are kept after `number` and the returned tags are gone, so this
        // relies on tag text that lives longer than the object it was asked of.
        read.push_back({ value, number.getValueTag().str(), number.getValuePrettyTag().str() });
    }
    return read;
}

class Counter : public KelProbeObject {
public:
    void heard(KelProbeObject*) { ++fHeard; }
    void listenTo(KelProbeObject& object)
    {
        // The callback type takes a member of the base class, hence the cast of `heard`. `this`
        // goes along as the object to call it on, so each counter counts for itself.
        object.addProbe(static_cast<KelProbeCallback>(&Counter::heard), this, 0x7FFF);
    }
    int fHeard { 0 };
};

} // namespace

// Every value of each enumeration, and the numbers just outside them.
TEST(BuilderEnumerations, ValuesNameThemselvesByTheirDescriptions)
{
    const char* invalid = kelInvalidEnumValue.str();
    struct Case {
        const char* enumeration;
        std::vector<Tagged> expected;
        std::vector<Tagged> read;
    };
    // Frames the valid values with the invalid entry that `tagsOf` reads at either end. The
    // closing number is taken after the insertion at the front: two values become three entries,
    // and 3 - 1 gives 2, the first number past the end.
    auto bounded = [&](std::vector<Tagged> values) {
        values.insert(values.begin(), { -1, invalid, invalid });
        values.push_back({ static_cast<int>(values.size()) - 1, invalid, invalid });
        return values;
    };
    // The count given to `tagsOf` must match the number of values listed beside it. When an
    // enumeration gains a value, both change together, or the sizes or the closing invalid entry
    // no longer agree.
    const Case cases[] = {
        { "KelConvertDialogType",
          bounded({ { 0, "kelConvertMFCDialog", "Convert to Java Dialog" },
                    { 1, "kelConvertJavaDialog", "Convert to MFC Dialog" } }),
          tagsOf<KelConvertDialogType>(2) },
        { "KelDataFilter",
          bounded({ { 0, "fAllFields", "All" },
                    { 1, "fStaticFields", "Static" },
                    { 2, "fNonStaticFields", "Non-Static" },
                    { 3, "fNoFields", "None" } }),
          tagsOf<KelDataFilter>(4) },
        { "KelDialogFilter",
          bounded({ { 0, "fAllDialogs", "All" },
                    { 1, "fConnections", "Connections" },
                    { 2, "fDialogs", "Dialogs" },
                    { 3, "fMFC", "MFC Dialogs" },
                    { 4, "fJava", "Java Dialogs" },
                    { 5, "fNoDialogs", "None" } }),
          tagsOf<KelDialogFilter>(6) },
        { "KelFunctionFilter",
          bounded({ { 0, "fAllFuncs", "All" },
                    { 1, "fVirtualFuncs", "Virtual" },
                    { 2, "fStaticFuncs", "Static" },
                    { 3, "fNonVirtualFuncs", "Non-Virtual" },
                    { 4, "fNonStaticFuncs", "Non-Static" },
                    { 5, "fNonVirtualStaticFuncs", "Non-Virtual Non-Static" },
                    { 6, "fNoFuncs", "None" } }),
          tagsOf<KelFunctionFilter>(7) },
        { "KelPluginType",
          bounded({ { 0, "codeGen", "Code Generators" },
                    { 1, "vendorCodeGen", "Vendor Code Generators" },
                    { 2, "projectType", "Project Types" },
                    { 3, "propertyType", "Properties" },
                    { 4, "dependencyType", "Dependencies" },
                    { 5, "makGenType", "Mak File Generators" },
                    { 6, "pseudoObjectType", "Psuedo Objects" } }),
          tagsOf<KelPluginType>(7) },
        { "KelTypeFilter", bounded({ { 0, "fAlphabetical", "tag" }, { 1, "fHierarchy", "tag1" } }),
          tagsOf<KelTypeFilter>(2) },
        { "kelValueTypes",
          bounded({ { 0, "kelEnumValueType", "Enumeration Value Type" },
                    { 1, "kelBooleanValueType", "Boolean Value Type" },
                    { 2, "kelIntegerNumericValueType", "Integer Value Type" },
                    { 3, "kelFloatNumericValueType", "Float Value Type" } }),
          tagsOf<kelValueTypes>(4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enumeration);
        // The loop below indexes `expected` by the length of `read`, so a difference in length has
        // to stop the test first.
        ASSERT_EQ(c.read.size(), c.expected.size());
        for (std::size_t i = 0; i < c.read.size(); ++i) {
            SCOPED_TRACE(c.expected[i].value);
            // Compares the text, not the pointers, since the expected strings are literals of this
            // test.
            EXPECT_STREQ(c.read[i].tag, c.expected[i].tag);
            EXPECT_STREQ(c.read[i].prettyTag, c.expected[i].prettyTag);
        }
    }
}

// Each is an enumeration of the builder library, recorded with the
// library's own instance, whose fork holds its description; made by name it
// holds 0.
TEST(BuilderEnumerations, RegisterAsEnumerationsOfTheLibrary)
{
    const HMODULE library = twModuleFromAddress(&_kelForceTWBUILDER);
    std::vector<KelRTMetaObject*> records;
// Collects the addresses of the static records in the order `KEL_BUILDER_ENUMERATIONS` lists them.
// They are paired with `names` by index, so both lists must keep the same order.
#define KEL_RECORD_OF(E) records.push_back(&KelEnumT<E>::_kelMO);
    KEL_BUILDER_ENUMERATIONS(KEL_RECORD_OF)
#undef KEL_RECORD_OF
    const char* names[] = { "KelConvertDialogType", "KelDataFilter", "KelDialogFilter", "KelFunctionFilter",
                            "KelPluginType", "KelTypeFilter", "kelValueTypes" };
    ASSERT_EQ(records.size(), std::size(names));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(names[i]);
        KelRTMetaObject& meta = *records[i];
        EXPECT_STREQ(meta.className().str(), names[i]);
        EXPECT_EQ(meta.getKind(), KelMetaObject::kelMetaEnumeration);
        // Pins the number as well as the name, so renumbering the kinds fails here even though the
        // line above would still pass.
        EXPECT_EQ(static_cast<int>(meta.getKind()), 6);
        EXPECT_STREQ(meta.moduleName(), "KEL_BUILDER");
        EXPECT_EQ(meta.instance(), library);
        EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom(names[i]), true), kelAsMetaObject(meta));
        // The pointer owns the object made. A failed creation and an object of another type both
        // end as null after the cast, and the assertion catches either before the value is read.
        std::unique_ptr<KelProbeObject> made(KelProbeObject::createFromName(KelAtom(names[i]), nullptr));
        auto* value = dynamic_cast<KelEnumeration*>(made.get());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(static_cast<int>(*value), 0);
        EXPECT_EQ(value->kelGetMetaObject(), kelAsMetaObject(meta));
    }
}

// A value starts at 0 wherever it lives, also in storage that held
// something else.
TEST(BuilderEnumerations, AValueStartsAtZero)
{
    alignas(KelEnumT<KelPluginType>) unsigned char storage[sizeof(KelEnumT<KelPluginType>)];
    // The fill is not zero, so a constructor that left the value unset would show up as a number
    // other than 0.
    std::memset(storage, 0xA5, sizeof storage);
    auto* placed = ::new (storage) KelEnumT<KelPluginType>();
    EXPECT_EQ(static_cast<int>(*placed), 0);
    // The object lives in a local array, so its destructor is called by hand and nothing is
    // deleted.
    placed->~KelEnumT<KelPluginType>();
}

// Every store fires, also of the value held; a value's enumeration value
// carries its name and number and sets another value back.
TEST(BuilderEnumerations, StoresFireAndValuesRoundTrip)
{
    // The value already held is the one stored twice below, so a store that skipped equal values
    // would leave the count at 0 instead of 2. The counter is attached after construction and
    // hears just the stores.
    KelEnumT<KelPluginType> plugin(pseudoObjectType);
    Counter counter;
    counter.listenTo(plugin);
    EXPECT_EQ(plugin = pseudoObjectType, pseudoObjectType);
    plugin = pseudoObjectType;
    EXPECT_EQ(counter.fHeard, 2);

    KelData value;
    plugin.getKelData(value);
    EXPECT_EQ(value.getType(), kelEnumType);
    KelEnum stored = value;
    // Compares atom records by address: the type must be the very record that the name yields.
    EXPECT_EQ(stored.type(), static_cast<_KelAtomRecord*>(KelAtom("KelPluginType")));
    EXPECT_EQ(stored.value(), 6L);
    EXPECT_EQ(static_cast<int>(value), 6);

    // Starts at 0, so reading 6 afterwards proves that `setKelData` carried the value over. The
    // counter shows that this route also fires, and exactly once.
    KelEnumT<KelPluginType> restored;
    Counter restoredCounter;
    restoredCounter.listenTo(restored);
    restored.setKelData(value);
    EXPECT_EQ(static_cast<KelPluginType>(restored), pseudoObjectType);
    EXPECT_EQ(restoredCounter.fHeard, 1);
    EXPECT_STREQ(restored.getValuePrettyTag().str(), "Psuedo Objects");
}

// An empty handle answers from its class: an enumeration's is primitive, an
// object class's is not; a handle holds no object of another class.
TEST(BuilderEnumerations, EmptyHandlesAnswerFromTheirClass)
{
// The braces give each expansion its own `empty`, so the macro can repeat within one function.
// `#E` names the enumeration in a failure.
#define KEL_EMPTY_IS_PRIMITIVE(E)                                                                 \
    {                                                                                             \
        KelRef<KelEnumT<E>> empty;                                                                \
        EXPECT_TRUE(empty.isPrimitive()) << #E;                                                   \
        EXPECT_EQ(empty.kelGetMetaObject(), kelAsMetaObject(KelEnumT<E>::_kelMO)) << #E;          \
    }
    KEL_BUILDER_ENUMERATIONS(KEL_EMPTY_IS_PRIMITIVE)
#undef KEL_EMPTY_IS_PRIMITIVE
    KelRef<BldSampleLeaf> empty;
    EXPECT_FALSE(empty.isPrimitive());
    EXPECT_TRUE(empty.isNull());

    KelRef<BldSampleMiddle> middle;
    BldSampleStranger stranger;
    // The cast hides the object's class from the compiler, so the handle has to find the mismatch
    // at run time. `middle` was empty before, so this shows that the object is not taken, not that
    // an earlier one is released.
    middle.setKelData(KelData(static_cast<const KelProbeObject*>(&stranger)));
    EXPECT_TRUE(middle.isNull()) << "an object of another class is not held";
    BldSampleLeaf leaf;
    middle.setKelData(KelData(static_cast<const KelProbeObject*>(&leaf)));
    EXPECT_EQ(static_cast<BldSampleMiddle*>(middle), &leaf) << "one of a derived class is";
}
