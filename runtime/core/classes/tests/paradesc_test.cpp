// Parameter descriptors: how each indirection is classified and declared, and
// how a parameter reads its type, name and default value from a function's
// three description texts.
#include "paradesc.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks a parameter descriptor from three sides: the flags derived from its indirection, the
// declaration text it prints, and what it picks up from a function's code, name and initial value
// texts. The larger tests are tables in which each row builds a fresh descriptor, so no state
// passes between rows, and the row's own data is streamed into a failure to tell which one broke.
// Printing appends to the caller's string, and reading takes three positions of the caller that it
// can move past what it used.
TEST(ParameterDescriptorTest, ClassifiesEveryIndirection)
{
    struct Case {
        KelIndirectionType indirection;
        bool pointer, reference, isConst;
    } cases[] = {
        { kelByValue, false, false, false },          { kelPointer, true, false, false },
        { kelConstPointer, true, false, true },       { kelPointerConst, true, false, true },
        { kelConstPointerConst, true, false, true },  { kelReference, false, true, false },
        { kelConstReference, false, true, true },     { kelReferenceConst, false, true, true },
        { kelConstReferenceConst, false, true, true }, { kelRefReference, true, false, false },
        { kelConstRefReference, true, false, true },  { kelRefReferenceConst, true, false, true },
        { kelConstRefReferenceConst, true, false, true },
    };
    for (const Case& c : cases) {
        // The kelRefReference kinds count as pointers and not as references, although they print
        // with "&". A const on either side sets the const flag, so kelConstPointer and
        // kelPointerConst both give true.
        KelParameterDescriptor p("KelFoo", c.indirection, KEL_NIL_ATOM, KEL_EMPTY_STRING);
        EXPECT_EQ(p.getIsPointer(), c.pointer) << c.indirection;
        EXPECT_EQ(p.getIsReference(), c.reference) << c.indirection;
        EXPECT_EQ(p.getIsConst(), c.isConst) << c.indirection;
    }
}

TEST(ParameterDescriptorTest, PrintsDeclarations)
{
    // The rows fix the spelling rules. For the ref-reference kinds KelArray and KelDBArray turn
    // into their own Ref class, KelArray<Widget> giving KelArrayRef<Widget>&, while KelString and
    // KelMap are wrapped in KelRef<...>. Closing brackets are kept apart as "> >", the blanks
    // around the default " 1 " go, and the "#" of "#r" is not printed.
    struct Case {
        const char* type;
        KelIndirectionType indirection;
        const char* name;
        const char* defaultValue;
        bool withName, withDefault;
        const char* expected;
    } cases[] = {
        { "KelString", kelConstReference, "s", "", true, false, "const KelString& s" },
        { "KelString", kelConstRefReference, "s", "", true, false, "const KelRef<KelString>& s" },
        { "KelArray<Widget>", kelRefReference, "", "", true, false, "KelArrayRef<Widget>&" },
        { "KelDBArray<KelFoo>", kelConstRefReferenceConst, "a", "", true, false, "const KelDBArrayRef<KelFoo>& const a" },
        { "KelArray<KelArray<int>>", kelByValue, "", "", false, false, "KelArray<KelArray<int> >" },
        { "KelMap<KelAtom,KelArray<KelNum<int>>>", kelRefReference, "m", "", true, false,
          "KelRef<KelMap<KelAtom,KelArray<KelNum<int> > > >& m" },
        { "int", kelByValue, "n", " 1 ", true, true, "int n = 1" },
        { "int", kelByValue, "n", "1", true, false, "int n" },
        { "int", kelByValue, "n", "1", false, true, "int = 1" },
        { "char", kelConstPointerConst, "p", "", true, false, "const char* const p" },
        { "int", kelPointerConst, "p", "", true, false, "int* const p" },
        { "KelFoo", kelReferenceConst, "#r", "", true, false, "KelFoo& const r" },
    };
    for (const Case& c : cases) {
        KelParameterDescriptor p(c.type, c.indirection, c.name, c.defaultValue);
        KelString out;
        p.getParameterString(out, c.withName, c.withDefault);
        EXPECT_STREQ(static_cast<const char*>(out), c.expected) << c.type;
    }
}

TEST(ParameterDescriptorTest, AppendsToWhatIsThereAndSkipsANilType)
{
    KelParameterDescriptor p("int", kelByValue, "b", KEL_EMPTY_STRING);
    KelString out("f(int a, ");
    p.getParameterString(out, true, false);
    EXPECT_STREQ(static_cast<const char*>(out), "f(int a, int b");

    // A nil type prints nothing at all, although a name is set and both parts are asked for, so
    // the text from before must come out unchanged.
    KelParameterDescriptor none(KEL_NIL_ATOM, kelByValue, "b", KEL_EMPTY_STRING);
    none.getParameterString(out, true, true);
    EXPECT_STREQ(static_cast<const char*>(out), "f(int a, int b");
}

TEST(ParameterDescriptorTest, ComparesTypeAndIndirectionOnly)
{
    // a and b differ in name and default value yet are equal; a and c share all but the
    // indirection and are unequal, while typeEqual ignores the indirection too.
    KelParameterDescriptor a("int", kelPointer, "a", "1");
    KelParameterDescriptor b("int", kelPointer, "b", "2");
    KelParameterDescriptor c("int", kelReference, "a", "1");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a.typeEqual(c));
}

TEST(ParameterDescriptorTest, ReadsTypeNameAndDefaultFromTheDescriptionTexts)
{
    // The Rest fields hold what must be left of each text afterwards. In the first row "PINV"
    // yields int and leaves "NV", and " count = 3 @next@" yields both name and default, cut at the
    // "=" and trimmed, leaving "next@". In the second row the default comes from inits instead. In
    // the last row nothing can be read, so "Z" stays where it is and the old values are kept.
    struct Case {
        const char* code;
        const char* names;
        const char* inits;
        bool read;
        const char* type;
        const char* name;
        const char* defaultValue;
        const char* codeRest;
        const char* namesRest;
        const char* initsRest;
    } cases[] = {
        { "PINV", " count = 3 @next@", "", true, "int", "count", "3", "NV", "next@", "" },
        { "NI", "n@", " 7 @x@", true, "int", "n", "7", "", "", "x@" },
        // An empty segment keeps name and default value.
        { "NI", "@b@", "@", true, "int", "old", "9", "", "b@", "" },
        // The last segment needs no "@".
        { "NI", "last", "", true, "int", "last", "", "", "", "" },
        // Names alone are read; the type stays as it was.
        { "", "x=1@", "", true, "KelOld", "x", "1", "", "", "" },
        { "Z", "", "", false, "KelOld", "old", "9", "Z", "", "" },
    };
    for (const Case& c : cases) {
        KelParameterDescriptor p("KelOld", kelReference, "old", "9");
        // The code text is taken through a changeable char pointer, which a string literal cannot
        // give, so it is copied; code must outlive codeAt, which points into it.
        std::string code(c.code);
        char* codeAt = code.data();
        const char* names = c.names;
        const char* inits = c.inits;
        EXPECT_EQ(p.setFromMangleInfo(codeAt, names, inits), c.read) << c.code << c.names;
        EXPECT_STREQ(p.getType().str(), c.type) << c.code << c.names;
        EXPECT_STREQ(p.getName().str(), c.name) << c.code << c.names;
        EXPECT_STREQ(static_cast<const char*>(p.getDefaultValue()), c.defaultValue) << c.code << c.names;
        EXPECT_STREQ(codeAt, c.codeRest) << c.code << c.names;
        EXPECT_STREQ(names, c.namesRest) << c.code << c.names;
        EXPECT_STREQ(inits, c.initsRest) << c.code << c.names;
    }
}

} // namespace
