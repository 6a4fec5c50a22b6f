// Member descriptors over classes described by tables: walking fields and
// functions across inheritance, the readers and their defaults, the printed
// declarations, the shared signatures of the registry and the invoker
// signatures, and connection descriptors with and without a class.
#include "fielddesc.hpp"

#include "tests/fielddesc_testing.hpp"
#include "metaobj.hpp"
#include "reportcapture.hpp"
#include "sigdesc.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <string>

using namespace desctest;

namespace {

// Copies the characters into a std::string, so that comparisons go by content and a failed check
// prints the text.
std::string str(const KelString& s)
{
    return static_cast<const char*>(s);
}

// Gives each test two classes that exist only as tables: SdBase under KelProbeObject, and
// SdDerived under SdBase. Descriptors opened on SdDerived must therefore find inherited members
// through the superclass name, which is what most of the expected values below depend on.
class DescriptorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The entries are uneven on purpose of the checks: "count" carries nearly every field
        // entry, "owner" is a pointer with Shared set to false, and "text" has just a type and the
        // pointer mark. What a table leaves out must be answered by the readers' defaults. Among
        // the functions, "run" has parameter names, initial values and an init function, while
        // "size" and "take" have little more than a signature.
        fBase = fClasses.add(
            "SdBase",
            table({
                { "Super Class", atom("KelProbeObject") },
                { "Implementation File", text("src\\sdbase.cpp") },
                { "Fields",
                  KelData(table({
                      { "count",
                        KelData(table({ { "kel_type", atom("int") },
                                        { "static", KelData(true) },
                                        { "Pretty Name", atom("Count") },
                                        { "ID", KelData(7L) },
                                        { "Primary Key", KelData(true) },
                                        { "Member Access Type", KelData(static_cast<short>(2)) } })) },
                      { "owner",
                        KelData(table({ { "kel_type", atom("SdBase") },
                                        { "pointer", KelData(true) },
                                        { "Shared", KelData(false) } })) },
                      { "text", KelData(table({ { "kel_type", atom("char") }, { "pointer", KelData(true) } })) },
                  })) },
                { "Functions",
                  KelData(table({
                      { "run",
                        KelData(table({ { "signature", atom("NVNI") },
                                        { "paramNames", text("n@") },
                                        { "paramInits", text("1@") },
                                        { "virtual", KelData(true) },
                                        { "Property List", KelData(table({ { "init func", atom("setUp") } })) } })) },
                      { "size", KelData(table({ { "signature", atom("CNI") }, { "static", KelData(true) } })) },
                      { "take", KelData(table({ { "signature", atom("NVPKSdBase@") } })) },
                  })) },
            }));
        // The four functions cover the shapes that matter to isSet and the signature tests: one
        // parameter, two parameters, none, and "bare", whose table is empty and so has no
        // signature at all. SdBase must be added first, as it is the superclass named here.
        fDerived = fClasses.add(
            "SdDerived",
            table({
                { "Super Class", atom("SdBase") },
                { "Fields", KelData(table({ { "extra", KelData(table({ { "kel_type", atom("KelString") } })) } })) },
                { "Functions",
                  KelData(table({
                      { "set", KelData(table({ { "signature", atom("NVNI") } })) },
                      { "pair", KelData(table({ { "signature", atom("NVNINI") } })) },
                      { "none", KelData(table({ { "signature", atom("NVNV") } })) },
                      { "bare", KelData(table({})) },
                  })) },
            }));
        // A skip raised in SetUp also keeps the test body from running, so no test goes on to read
        // descriptors whose tables cannot be looked up.
        if (!DescribedClasses::tablesReadable(fDerived))
            GTEST_SKIP() << "the application's resource tables cannot be looked up yet";
    }

    // The fixture is built anew for each test, so classes added inside one test, such as SdOther,
    // go into that test's own collection.
    DescribedClasses fClasses;
    KelRTMetaObject* fBase { nullptr };
    KelRTMetaObject* fDerived { nullptr };
};

// Inherited fields come first and the class's own last. The walk starts with "this", which neither
// table declares, so the indexes run: this 0, count 1, owner 2, text 3, extra 4.
TEST_F(DescriptorTest, StepsThroughEveryFieldAcrossInheritance)
{
    std::string seen;
    KelFieldDescriptor field(fDerived, 0L);
    // The increment answers whether the new position is legal, so it serves as the loop condition.
    // The first position needs its own isLegal call, or a class without fields would be read once.
    for (bool legal = field.isLegal(); legal; legal = ++field)
        seen += std::string(field.getName().str()) + (field.getIsInherited() ? "^ " : " ");
    EXPECT_EQ(seen, "this^ count^ owner^ text^ extra ");
    EXPECT_FALSE(field.isLegal());
    // Stepping off the end leaves the index at 5, one past "extra", and not at an invalid marker.
    // That is why a single decrement lands on the last field again.
    EXPECT_EQ(field.getIndex(), 5);
    EXPECT_TRUE(--field);
    EXPECT_EQ(field.getName(), KelAtom("extra"));

    // The descriptor is opened on SdDerived, yet the declarator names the class whose table holds
    // the field. Moving the same descriptor to "extra" must refresh that answer as well.
    KelFieldDescriptor byName(fDerived, KelAtom("owner"));
    EXPECT_EQ(byName.getClassDeclarator(), KelAtom("SdBase"));
    byName.setIndexFromName(KelAtom("extra"));
    EXPECT_EQ(byName.getClassDeclarator(), KelAtom("SdDerived"));
}

TEST_F(DescriptorTest, FieldReadersAnswerTheirEntriesOrTheirDefaults)
{
    // Four states are compared: two fields with entries, one descriptor with a class but an
    // unknown name, and one with no class at all.
    KelFieldDescriptor count(fBase, KelAtom("count"));
    KelFieldDescriptor owner(fBase, KelAtom("owner"));
    KelFieldDescriptor missing(fBase, KelAtom("noSuchField"));
    KelFieldDescriptor detached;

    EXPECT_EQ(count.getPrettyName(), KelAtom("Count"));
    EXPECT_EQ(count.getFieldId(), 7);
    EXPECT_TRUE(count.getPrimaryKey());
    EXPECT_TRUE(count.getIsStatic());
    // The table stores the access as the short 2, which the reader hands back as
    // kelProtectedAccess.
    EXPECT_EQ(count.getMemberAccessType(), kelProtectedAccess);
    // "count" has no Shared entry, so true is the default here; "owner" answers false because its
    // table says so.
    EXPECT_TRUE(count.getIsShared());
    EXPECT_FALSE(owner.getIsShared());
    EXPECT_EQ(owner.getIndirectionType(), kelPointer);
    EXPECT_EQ(owner.getFieldTypeMetaObject(), static_cast<KelMetaObject*>(fBase));

    // An unknown field and a missing class give the same defaults: nil atoms, zero, null or false,
    // but true for getIsShared. Callers that must tell a real field from a default have to ask
    // isLegal.
    for (KelFieldDescriptor* d : { &missing, &detached }) {
        EXPECT_FALSE(d->isLegal());
        EXPECT_EQ(d->getName(), KEL_NIL_ATOM);
        EXPECT_EQ(d->getPrettyName(), KEL_NIL_ATOM);
        EXPECT_TRUE(d->getIsShared());
        EXPECT_FALSE(d->getPrimaryKey());
        EXPECT_EQ(d->getFieldId(), 0);
        EXPECT_EQ(static_cast<int>(d->getValue()), 0);
        EXPECT_EQ(d->getPropertyList(), nullptr);
        EXPECT_EQ(d->getArrayElementType(), KEL_NIL_ATOM);
        EXPECT_EQ(d->getFieldTypeMetaObject(), nullptr);
    }
}

TEST_F(DescriptorTest, PrintsFieldDeclarations)
{
    // The two switches are independent: one adds the declaring class before the name, the other
    // permits the "static" word. Pointers print through a named type, so "owner" reads "SdBaseRef
    // owner" and "text" reads "charPtr text".
    struct Case {
        const char* field;
        bool qualify, allowStatic;
        const char* declaration;
    } cases[] = {
        { "count", false, true, "static int count" },
        { "count", false, false, "int count" },
        { "count", true, true, "static int SdBase::count" },
        { "owner", false, true, "SdBaseRef owner" },
        { "text", false, true, "charPtr text" },
        { "extra", true, false, "KelString SdDerived::extra" },
    };
    for (const Case& c : cases) {
        // Each field is looked up through SdDerived, so the row expecting "SdBase::count" shows
        // that the qualifier is the declaring class and not the class the descriptor was opened
        // on.
        KelFieldDescriptor field(fDerived, KelAtom(c.field));
        // The old content shows that the declaration replaces the string; appending would give a
        // text starting with "stale".
        KelString out("stale");
        field.getFieldSignature(out, c.qualify, c.allowStatic);
        EXPECT_EQ(str(out), c.declaration) << c.field;
    }
}

TEST_F(DescriptorTest, PrintsFunctionDeclarations)
{
    // The flags combine. For "run", 1 | 4 prints "virtual" and the parameter name, and adding 2
    // and 8 brings in "SdBase::" and the initial value. With 0 the word "static" disappears from
    // "size", but its const stays, since that belongs to the signature. The stored "n@" and "1@"
    // print as "n" and "1", and "take", which has no stored names, shows the bare type.
    struct Case {
        const char* function;
        int flags;
        const char* declaration;
    } cases[] = {
        { "run", 1 | 4, "virtual void run(int n)" },
        { "run", 1 | 2 | 4 | 8, "virtual void SdBase::run(int n = 1)" },
        { "size", 1 | 2, "static int SdBase::size() const" },
        { "size", 0, "int size() const" },
        { "take", 0, "void take(SdBase*)" },
        { "none", 0, "void none()" },
    };
    for (const Case& c : cases) {
        KelFunctionDescriptor function(fDerived, KelAtom(c.function));
        KelString out;
        function.getFunctionSignature(out, c.flags);
        EXPECT_EQ(str(out), c.declaration) << c.function << " " << c.flags;
    }
}

// Signature descriptors are shared by signature, not by class or function. A change made through
// one function's descriptor is therefore seen by the other functions with the same signature.
TEST_F(DescriptorTest, FunctionsOfOneSignatureShareOneDescriptor)
{
    // SdOther is not related to the other two classes, so its "go" shows that sharing does not
    // depend on inheritance.
    auto other = fClasses.add("SdOther", table({ { "Super Class", atom("KelProbeObject") },
                                                 { "Functions", KelData(table({ { "go", KelData(table({ { "signature", atom("NVNI") } })) } })) } }));
    KelFunctionDescriptor run(fBase, KelAtom("run"));
    KelFunctionDescriptor set(fDerived, KelAtom("set"));
    KelFunctionDescriptor go(other, KelAtom("go"));
    // If the functions all answered the scratch descriptor, the equality checks that follow would
    // pass without showing any sharing, so that case is ruled out first.
    ASSERT_NE(run.getSignature(), KelFunctionDescriptor::getTempSignatureDescriptor());
    EXPECT_EQ(run.getSignature(), set.getSignature());
    EXPECT_EQ(run.getSignature(), go.getSignature());

    // The index is filled in by the call. Starting from -1 makes a call that left it alone
    // visible, since the lookup by index on the next check would not come back to the same
    // descriptor.
    long index = -1;
    KelSignatureDescriptor* registered = KelMetaObject::getSignatureDescriptor(KelAtom("NVNI"), index);
    EXPECT_EQ(registered, run.getSignature());
    EXPECT_EQ(KelMetaObject::getSignatureDescriptorFromIndex(index), registered);
    // Function indexes belong to the class that is asked. "set" is SdDerived's own and "size" is
    // inherited, and both are found and read through SdDerived.
    EXPECT_EQ(fDerived->getMangledFunctionSignature(fDerived->getFunctionIndex(KelAtom("set"))), KelAtom("NVNI"));
    EXPECT_EQ(fDerived->getFunctionReturnTypeName(fDerived->getFunctionIndex(KelAtom("size"))), KelAtom("int"));

    // A function without a signature answers the empty scratch signature.
    KelFunctionDescriptor bare(fDerived, KelAtom("bare"));
    EXPECT_EQ(bare.getSignature()->length(), 0);
    EXPECT_EQ(fDerived->getMangledFunctionSignature(bare.getIndex()), KEL_NIL_ATOM);
}

// Covers readers that follow the "Property List" entry, the test for setter-shaped functions, and
// argument lookups, one of which changes the signature it reads.
TEST_F(DescriptorTest, FunctionReadersAndArguments)
{
    KelFunctionDescriptor run(fBase, KelAtom("run"));
    EXPECT_TRUE(run.getIsVirtual());
    // The init function is found through "init func" in the property list. No entry names a
    // validate function, so the second question is answered with false.
    EXPECT_TRUE(run.hasInitFunction());
    EXPECT_FALSE(run.hasValidateFunction());
    EXPECT_EQ(run.getInitFunctionName(), KelAtom("setUp"));

    // A setter here takes exactly one argument: "set" qualifies, while "none" has no argument,
    // "pair" has two and "bare" has no signature to judge by.
    struct Case {
        const char* function;
        bool isSet;
    } cases[] = { { "set", true }, { "none", false }, { "pair", false }, { "bare", false } };
    for (const Case& c : cases)
        EXPECT_EQ(KelFunctionDescriptor(fDerived, KelAtom(c.function)).isSet(), c.isSet) << c.function;

    // One past the end grows the signature by a "void".
    KelFunctionDescriptor pair(fDerived, KelAtom("pair"));
    // The two ints of "pair" have the indexes 0 and 1, so index 2 lies just past the end. Asking
    // for it is not a pure read: the length goes from 2 to 3, and a loop bounded by a length taken
    // afresh each round would not end.
    EXPECT_EQ(pair.getArgumentType(2).getType(), KelAtom("void"));
    EXPECT_EQ(pair.getSignature()->length(), 3);

    KelFunctionDescriptor take(fDerived, KelAtom("take"));
    // The answer is the position of the argument, with -1 for not found, so 0 means a match and
    // must not be tested as a truth value. SdDerived matches too, because a parameter of type
    // SdBase* accepts an object of a derived class.
    EXPECT_EQ(take.hasArgumentType(KelAtom("SdBase")), 0);
    EXPECT_EQ(take.hasArgumentType(KelAtom("SdDerived")), 0);
    EXPECT_EQ(take.hasArgumentType(KelAtom("int")), -1);
}

TEST_F(DescriptorTest, FunctionListsHoldFunctionsThatTakeNothingAndAnswerTheType)
{
    // "size" takes nothing and answers an int, whose class is KelNum<int>;
    // "run" takes an int and "none" answers nothing.
    std::unique_ptr<KelTypedSeq> list(kelGetFunctionListFromReturnType(KelAtom("SdDerived"), KelAtom("KelNum<int>"),
                                                                       KelAtom("size"), nullptr));
    // The length must be checked before element 0 is read. The selected position is that of
    // "size", the name passed as the third argument.
    ASSERT_EQ(list->getLength(), 1);
    EXPECT_EQ(KelAtom(list->get(0L)), KelAtom("size"));
    EXPECT_EQ(list->selected(), 0);

    // An unknown class gives an empty list and not a null pointer, so the result can be used
    // without a null check.
    std::unique_ptr<KelTypedSeq> none(kelGetFunctionListFromReturnType(KelAtom("NoSuchClass"), KelAtom("KelNum<int>"),
                                                                       KEL_NIL_ATOM, nullptr));
    EXPECT_EQ(none->getLength(), 0);
}

// Collects the distinct signatures of SdBase's functions, filtered by kind. Signatures of plain
// types such as "NVNI" belong to the primitive kind and have an empty file text; one that mentions
// a class belongs to the class kind. The text "SDBASE" matches the implementation file
// "src\\sdbase.cpp" without directory and extension, in capitals. "size" was declared as "CNI" but
// is listed as "CNINV", with its empty parameter list written out.
TEST_F(DescriptorTest, InvokerSignaturesByKind)
{
    struct Case {
        KelMetaObject::MetaType kind;
        std::vector<std::pair<const char*, const char*>> entries;
    } cases[] = {
        { KelMetaObject::kelMetaPrimitive, { { "NVNI", "" }, { "CNINV", "" } } },
        { KelMetaObject::kelMetaClass, { { "NVPKSdBase@", "SDBASE" } } },
        { KelMetaObject::kelMetaEveryKind, { { "NVNI", "" }, { "CNINV", "" }, { "NVPKSdBase@", "SDBASE" } } },
    };
    for (const Case& c : cases) {
        // A new table for each case keeps the entries of one kind from being counted with those of
        // the next.
        KelTable signatures;
        fBase->getInvokerSignatures(signatures, c.kind);
        // The exact length is compared before the entries, so that a signature of the wrong kind
        // is noticed as well as a missing one.
        ASSERT_EQ(signatures.getLength(), static_cast<long>(c.entries.size())) << c.kind;
        for (auto [signature, file] : c.entries)
            EXPECT_EQ(str(KelString(signatures.get(KelAtom(signature)))), file) << c.kind << signature;
    }
}

TEST_F(DescriptorTest, AnUndecodableSignatureIsLeftOutOfTheInvokersAndReported)
{
    // The argument class SdOddArg occurs in no other signature of these tests. As descriptors are
    // shared by signature, spoiling a common one would also change functions that have to stay
    // intact.
    auto odd = fClasses.add("SdOdd", table({ { "Super Class", atom("KelProbeObject") },
                                             { "Functions", KelData(table({ { "odd", KelData(table({ { "signature", atom("NVPKSdOddArg@") } })) },
                                                                            { "fine", KelData(table({ { "signature", atom("NVNI") } })) } })) } }));
    // A parameter without a type writes a code that no decoder reads.
    KelFunctionDescriptor function(odd, KelAtom("odd"));
    (*function.getSignature())[0].setType(KEL_NIL_ATOM);
    // Confirms that the damage took effect: without the type's name the mangled text breaks off
    // after "NVP". If this did not hold, the rest would be testing a sound signature.
    ASSERT_EQ(odd->getMangledFunctionSignature(function.getIndex()), KelAtom("NVP"));

    // Capturing starts after the signature has been spoiled, so the count at the end covers just
    // the call that collects the invokers.
    ReportCapture reports;
    KelTable signatures;
    odd->getInvokerSignatures(signatures, KelMetaObject::kelMetaEveryKind);
    // One bad signature does not stop the collection: "fine" is still entered under "NVNI", and
    // the one report stands for "odd".
    EXPECT_EQ(signatures.getLength(), 1);
    EXPECT_TRUE(signatures.entryExists(KelAtom("NVNI")));
    EXPECT_EQ(reports.all().size(), debugReports(1));
}

// Works on a plain table and needs no described class, so it does not use the fixture and is not
// subject to its skip.
TEST(ConnectionDescriptorTest, ReadsATableWithoutAClass)
{
    // The constructor name is compared whole: "KelEmbeddedViewX" is not a composed view although
    // it starts like one. The interactor type normally follows the parent's type, where 0, 1 and 2
    // give view, menu and other. "KelEmbeddedViewMenu" is a menu even though its parent type is 0.
    struct Case {
        const char* constructor;
        int parentType;
        bool composed;
        KelInteractorType interactorType;
    } cases[] = {
        { "KelEmbeddedView", 0, true, kelViewInteractorType },
        { "KelJavaEmbeddedView", 2, true, kelOtherInteractorType },
        { "KelEmbeddedViewMenu", 0, true, kelMenuInteractorType },
        { "SdView", 1, false, kelMenuInteractorType },
        { "KelEmbeddedViewX", 0, false, kelViewInteractorType },
    };
    for (const Case& c : cases) {
        // The test keeps ownership of the table and passes a plain pointer, so the table must
        // outlive the descriptor. It is declared first and is therefore destroyed last.
        std::unique_ptr<KelTable> connection(table({
            { "Interactor Name", atom("Edit") },
            { "Constructor", atom(c.constructor) },
            { "Control Platform", KelData(1) },
            { "Parent Descriptor", KelData(table({ { "KelInteractorType", KelData(c.parentType) } })) },
        }));
        KelConnectionDescriptor d(connection.get());
        EXPECT_EQ(d.getCount(), 0);
        EXPECT_EQ(d.getName(), KelAtom("Edit"));
        EXPECT_EQ(d.isComposedView(), c.composed) << c.constructor;
        EXPECT_EQ(d.getInteractorType(), c.interactorType) << c.constructor;
        EXPECT_EQ(d.getControlPlatformType(), kelJavaControlPlatform);
        // The new name is written through to the table the descriptor was given, as the lookup in
        // that table shows; there is no separate copy to save.
        d.setName(KelAtom("Renamed"));
        EXPECT_EQ(KelAtom(connection->get(KelAtom("Interactor Name"))), KelAtom("Renamed"));
    }

    // Without a table the readers answer defaults: nil atoms, a null parent and
    // kelMFCControlPlatform. That platform value alone does not prove that an entry was present.
    KelConnectionDescriptor none;
    EXPECT_EQ(none.getName(), KEL_NIL_ATOM);
    EXPECT_EQ(none.getCreateName(), KEL_NIL_ATOM);
    EXPECT_EQ(none.getParentDesc(), nullptr);
    EXPECT_EQ(none.getControlPlatformType(), kelMFCControlPlatform);
}

} // namespace
