// Fields and functions: their labels, the declarators the generators write,
// the stored forms of functions, the associated members a signature offers,
// and the names a member may not take.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A KelString can convert to a null pointer, and building a std::string from null is undefined, so
// null becomes an empty string. A null string and an empty one therefore compare equal in these
// tests.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The nil atom is answered before str() is reached and prints as "(nil)", so a failed comparison
// shows a missing name plainly.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// The field has no parent element. The last argument is false for an ordinary field; the
// enumeration tags below are built with true.
KelRef<KelFieldEl> field(const char* type, const char* name)
{
    return new KelFieldEl(KelAtom(type), KelAtom(name), nullptr, false);
}

// The indirection is passed as a plain number and cast: 0 is by value and 1 a pointer. An empty
// init stands for no initial value, which keeps "paramInits" out of the stored form.
KelParameterDescriptor parameter(const char* type, int indirection, const char* name, const char* init = "")
{
    return KelParameterDescriptor(KelAtom(type), static_cast<KelIndirectionType>(indirection), KelAtom(name),
                                  KelString(init));
}

// The vector is taken by value and walked by non-const reference because add() is handed the
// address of a modifiable descriptor.
KelSignatureDescriptor signature(const char* result, std::vector<KelParameterDescriptor> parameters)
{
    KelSignatureDescriptor descriptor(KelAtom(result), static_cast<KelIndirectionType>(0));
    for (KelParameterDescriptor& p : parameters)
        descriptor.add(&p);
    return descriptor;
}

} // namespace

TEST(FieldElement, LabelsShowTypeFlagsAndTagValues)
{
    KelRef<KelFieldEl> count = field("KelNum<int>", "count");
    count->fieldIsStatic(true);
    count->fieldIsPointer(true);
    KelRef<KelFieldEl> orders = field("Customer", "orders");
    orders->fieldIsArray(true);
    // The true at the end makes this an enumeration tag, which getKind() confirms further down.
    KelRef<KelFieldEl> red = new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Red"), nullptr, true);
    // An explicit value shows in the label as "Red = 2". Green gets no such call, so its label is
    // the bare name.
    red->setEnumValue(2, true);
    KelRef<KelFieldEl> implicit = new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Green"), nullptr, true);
    KelRef<KelFieldEl> unshared = field("KelString", "title");
    unshared->fieldIsShared(false);

    // Labels drop the Kel prefix and the number wrapper: KelNum<int> reads as int,
    // KelArray<Customer> as Array<Customer>, KelString as String. Static, pointer and unshared
    // show in the label too.
    struct Case {
        KelFieldEl* field;
        const char* label;
    } cases[] = {
        { count, "static int* count" },
        { orders, "Array<Customer> orders" },
        { red, "Red = 2" },
        { implicit, "Green" },
        { unshared, "String title (unshared)" },
    };
    // The flags were set after construction, so fName has to follow the setters and not keep the
    // label it was built with.
    for (const Case& c : cases)
        EXPECT_EQ(text(c.field->fName), c.label);
    // The array flag is carried in the type name itself: Customer became KelArray<Customer>, with
    // the full prefix that the label hides.
    EXPECT_EQ(text(orders->fieldTypeName()), "KelArray<Customer>");
    EXPECT_EQ(red->getKind(), KelProjectElement::kelEnumTagKind);

    // Switching the array on twice wraps once; off takes the wrapper away.
    orders->fieldIsArray(true);
    EXPECT_EQ(text(orders->fieldTypeName()), "KelArray<Customer>");
    // This type is spelled as an array, with blanks inside the brackets, but its array flag was
    // not set through fieldIsArray(true). Switching the flag off must then leave the spelling
    // untouched, blanks included.
    KelRef<KelFieldEl> spaced = field("KelArray< Foo >", "list");
    spaced->fieldIsArray(false);
    EXPECT_EQ(text(spaced->fieldTypeName()), "KelArray< Foo >") << "a field that is no array keeps its type";
    orders->fieldIsArray(false);
    EXPECT_EQ(text(orders->fieldTypeName()), "Customer");
}

TEST(FieldElement, DeclaratorsAsTheGeneratorWritesThem)
{
    // KelPluginType stands for an enumeration of the project: any
    // registered enumeration declares the same way.
    struct Case {
        // The declarator depends on the kind of type as well as on the three flags. An array of
        // numbers is a KelPrimitiveArray, an array of objects a KelArray, and a pointer to an
        // array a KelArrayRef. An unshared field is wrapped once more, by KelNSPrim, KelNSEnumT or
        // KelNSObj; for a Customer pointer the wrapper goes round the KelRef. Nested templates
        // keep the blank in "> >".
        const char* type;
        bool pointer, array, shared;
        const char* declarator;
    } cases[] = {
        { "Customer", true, false, true, "KelRef<Customer>" },
        { "Customer", true, true, true, "KelArrayRef<Customer>" },
        { "Customer", false, true, true, "KelArray<Customer>" },
        { "KelNum<int>", false, true, true, "KelPrimitiveArray<KelNum<int> >" },
        { "KelNum<int>", false, false, false, "KelNSPrim<KelNum<int> >" },
        { "KelPluginType", false, false, false, "KelNSEnumT<KelEnumT<KelPluginType> >" },
        { "KelPluginType", false, false, true, "KelEnumT<KelPluginType>" },
        { "Customer", true, false, false, "KelNSObj<KelRef<Customer> >" },
    };
    for (const Case& c : cases) {
        // A new field for each row, so no flag carries over from the row before.
        KelRef<KelFieldEl> f = field(c.type, "f");
        f->fieldIsPointer(c.pointer);
        f->fieldIsArray(c.array);
        f->fieldIsShared(c.shared);
        EXPECT_EQ(text(f->getFieldTypeDeclarator()), c.declarator) << c.type;
    }
}

TEST(FieldElement, PersistentArraysOfAProjectWithADatabaseAreDatabaseArrays)
{
    KelRef<KelFieldEl> orders = field("Customer", "orders");
    orders->fieldIsArray(true);
    // Persistence alone does not change the declarator; the project must also have its database
    // switched on.
    orders->setPersistent(true);
    EXPECT_EQ(text(orders->getFieldTypeDeclarator()), "KelArray<Customer>");
    // This switch is static, so it holds for the whole program until the end of the test turns it
    // off.
    KelProjectData::enableDatabase(true);
    EXPECT_EQ(text(orders->getFieldTypeDeclarator()), "KelDBArray<Customer>") << "no data source is open";
    {
        // An open data source names its own array class.
        struct NamedArrays : KelDataSource {
            // The source gives a bare class name and the declarator is built round it:
            // "KelShopArray" becomes KelShopArray<Customer>, and for a pointer field "Ref" goes in
            // before the bracket, KelShopArrayRef<Customer>.
            KelString getArrayTypeString() override { return KelString("KelShopArray"); }
        };
        // The scope supplies the current project that holds the data source. The inner block ends
        // it before the database is switched off.
        projtesting::FrameScope scope;
        scope.project().fCurrentDataSource = new NamedArrays;
        EXPECT_EQ(text(orders->getFieldTypeDeclarator()), "KelShopArray<Customer>");
        orders->fieldIsPointer(true);
        EXPECT_EQ(text(orders->getFieldTypeDeclarator()), "KelShopArrayRef<Customer>");
        orders->fieldIsPointer(false);
    }
    // Left on, the switch would turn persistent arrays into KelDBArray in tests that run later.
    KelProjectData::enableDatabase(false);
}

TEST(FunctionElement, StoredFormsLeaveDefaultsOutAndReadTheOldSpellings)
{
    KelRef<KelFunctionEl> plain = new KelFunctionEl(KelAtom("setQuantity"));
    plain->signature(signature("bool", { parameter("KelNum<int>", 1, "qty") }));
    // The caller owns the table that getProperties() returns and must delete it, here after the
    // function has been read back from it.
    KelTable& stored = plain->getProperties(false);
    EXPECT_TRUE(stored.entryExists(KelAtom("signature")));
    // Every name is followed by "@", the last one included, so a single parameter gives "qty@".
    // Initial values are joined in the same way: "2" is stored as "2@".
    EXPECT_EQ(text(KelString(stored.get(KelAtom("paramNames")))), "qty@");
    EXPECT_FALSE(stored.entryExists(KelAtom("paramInits"))) << "no parameter has an initial value";
    EXPECT_FALSE(stored.entryExists(KelAtom("virtual")));
    EXPECT_FALSE(stored.entryExists(KelAtom("static")));

    // Read back, it is the same function.
    KelRef<KelFunctionEl> back = new KelFunctionEl(stored);
    EXPECT_EQ(text(back->fName), text(plain->fName));
    EXPECT_TRUE(back->typeEqual(*plain));
    delete &stored;

    KelRef<KelFunctionEl> seeded = new KelFunctionEl(KelAtom("scale"));
    seeded->signature(signature("void", { parameter("KelNum<int>", 0, "by", "2") }));
    KelTable& withInit = seeded->getProperties(false);
    EXPECT_EQ(text(KelString(withInit.get(KelAtom("paramInits")))), "2@");
    delete &withInit;

    // In the old form the associated field sits in a nested property list under
    // "kelFieldAssociated", and "Parent Object" there is read as "this".
    KelTable old(4);
    old.set(KelAtom("Name"), KelData(KelAtom("total")));
    old.set(KelAtom("virtual"), KelData(true));
    old.set(KelAtom("static"), KelData(true));
    auto* list = new KelTable(4);
    list->set(KelAtom("kelFieldAssociated"), KelData(KelAtom("Parent Object")));
    old.set(KelAtom("Property List"), KelData(list));
    KelRef<KelFunctionEl> read = new KelFunctionEl(old);
    EXPECT_EQ(read->linkage(), KelFunctionEl::kelVirtualLinkage) << "both flags read as virtual";
    EXPECT_EQ(text(read->associatedField()), "this");
}

TEST(FunctionElement, ParametersByNameAnswerMinusOneWhenAbsent)
{
    KelRef<KelFunctionEl> f = new KelFunctionEl(KelAtom("move"));
    f->signature(signature("void", { parameter("KelNum<int>", 0, "dx"), parameter("KelNum<int>", 0, "dy") }));
    EXPECT_EQ(f->getParameterIndex(KelAtom("dy")), 1);
    EXPECT_EQ(f->getParameterIndex(KelAtom("dz")), -1);
    EXPECT_EQ(f->getParameter(KelAtom("dz")), nullptr);
    // The L picks the overload that takes a position. Two parameters have positions 0 and 1, so 2
    // is the first one out of range and answers null, as an unknown name does.
    EXPECT_EQ(f->getParameter(2L), nullptr);
}

TEST(FunctionElement, AssociatedMembersFollowTheSignatureShape)
{
    // Each row joins the label of an associated member to its default name, which is the
    // function's name, an underscore and a suffix: "f" gives "f_validate". Vectors compare in
    // order, so the sequence of the offers is tested as well.
    struct Case {
        const char* name;
        KelSignatureDescriptor signature;
        std::vector<std::string> rows;
    } cases[] = {
        { "f",
          signature("bool", { parameter("BldSampleRoot", 1, "object") }),
          { "Terminate Function f_terminate", "Validate Function f_validate", "Initialization Function f_init",
            "Field Name f_argumentfield", "Get Function f_get" } },
        { "f", signature("bool", { parameter("KelNum<int>", 0, "n") }), { "Get Function f_get" } },
        { "f", signature("KelNum<int>", {}), { "Get Field f_getfield" } },
        { "f", signature("void", {}), {} },
        { "f", signature("void", { parameter("void", 0, "") }), {} },
    };
    for (Case& c : cases) {
        KelRef<KelFunctionEl> f = new KelFunctionEl(KelAtom(c.name));
        f->signature(c.signature);
        std::vector<std::string> rows;
        for (const KelFunctionEl::AssociatedMember& row : f->associatedMembers())
            rows.push_back(text(row.key) + " " + text(row.defaultName));
        EXPECT_EQ(rows, c.rows) << text(f->fName);
    }

    // The defaults offered for an object argument.
    KelRef<KelFunctionEl> f = new KelFunctionEl(KelAtom("f"));
    // The descriptor belongs to the caller, hence the unique_ptr. These arguments give a bool
    // function of two parameters, the second a KelDialog; the call below gives one without
    // parameters that returns an Order.
    std::unique_ptr<KelSignatureDescriptor> validate(f->getDefaultSigDescriptor(true, KelAtom("Order"), false));
    // An assertion that ends the test, because the second parameter is read next.
    ASSERT_EQ(validate->length(), 2);
    EXPECT_EQ(text(validate->getReturnType().getType()), "bool");
    EXPECT_EQ(text((*validate)[1].getType()), "KelDialog");
    std::unique_ptr<KelSignatureDescriptor> getter(f->getDefaultSigDescriptor(false, KelAtom("Order"), true));
    EXPECT_EQ(getter->length(), 0);
    EXPECT_EQ(text(getter->getReturnType().getType()), "Order");
}

TEST(MemberElement, StoredFormLeavesDefaultsOutAndEditedFormHidesInternals)
{
    // The table says nothing of access, newness or change, so the member reads as access 0, not
    // new and not dirty. Those same defaults must be missing again when it is written back.
    KelTable stored(4);
    stored.set(KelAtom("Name"), KelData(KelAtom("total")));
    auto* list = new KelTable(4);
    list->set(KelAtom("IDL Element"), KelData(true));
    list->set(KelAtom("Is Bound"), KelData(true));
    list->set(KelAtom("Note"), KelData(KelString("kept")));
    stored.set(KelAtom("Property List"), KelData(list));
    KelRef<KelFunctionEl> member = new KelFunctionEl(stored);
    EXPECT_EQ(member->memberAccess(), 0);
    EXPECT_FALSE(member->isNew());
    EXPECT_FALSE(member->isDirty());

    KelTable& back = member->getProperties(false);
    EXPECT_FALSE(back.entryExists(KelAtom("Member Access Type")));
    EXPECT_FALSE(back.entryExists(KelAtom("New Member")));
    EXPECT_FALSE(back.entryExists(KelAtom("Dirty")));
    auto* backList = static_cast<KelTable*>(back.get(KelAtom("Property List")));
    ASSERT_NE(backList, nullptr);
    EXPECT_TRUE(backList->entryExists(KelAtom("IDL Element"))) << "the stored form keeps every property";
    delete &back;

    // The edited form brings the property list up to the top level: "Note" is found directly in
    // this table, while the stored form keeps its properties in the nested one.
    KelTable& edited = member->getProperties(true);
    EXPECT_FALSE(edited.entryExists(KelAtom("IDL Element")));
    EXPECT_FALSE(edited.entryExists(KelAtom("Is Bound")));
    EXPECT_TRUE(edited.entryExists(KelAtom("Note")));
    EXPECT_TRUE(edited.entryExists(KelAtom("Access")));
    delete &edited;

    // Access 2 is protected. Setting it also marks the member dirty, which it was not after
    // reading.
    KelData access(2);
    EXPECT_TRUE(member->setProperty(KelAtom("Access"), access));
    EXPECT_EQ(text(member->getMemberAccessString()), "protected:");
    EXPECT_TRUE(member->isDirty());
    KelData other(1);
    // A function has no "Min Value", and the false result tells the caller that the property was
    // not taken.
    EXPECT_FALSE(member->setProperty(KelAtom("Min Value"), other));
}
