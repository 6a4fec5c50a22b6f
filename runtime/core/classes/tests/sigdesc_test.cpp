// Signature descriptors: parsing the mangled code with the parameter names and
// default values of a function's description, printing the declaration and
// the mangled form back, comparing, and walking the parameters.
#include "sigdesc.hpp"

#include "reportcapture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes a std::string, which compares by content and does not depend on the KelString; the helpers
// below return it from a local one.
std::string text(const KelString& s)
{
    return static_cast<const char*>(s);
}

// With a nil function name, only the parameters are printed: "int a, KelFoo* b", without return
// type, parentheses or const.
std::string parameterList(KelSignatureDescriptor& signature, bool withDefaults)
{
    KelString out;
    signature.getFunctionSignature(out, KEL_NIL_ATOM, KEL_EMPTY_STRING, KEL_NIL_ATOM, withDefaults);
    return text(out);
}

// Starts from "stale" to show that getMangledSignature replaces its output, unlike
// kelMangleParameterType, which appends.
std::string mangled(KelSignatureDescriptor& signature)
{
    KelString out("stale");
    signature.getMangledSignature(out);
    return text(out);
}

TEST(SignatureDescriptorTest, ParsesCodeNamesAndDefaultsAndManglesBack)
{
    // Each entry in names and inits ends with '@', and an empty entry keeps its place. A default
    // may stand in either list, and inits wins: "b=5" with "@7@" prints 7, while "@@" leaves the
    // 5. The length leaves out the return type, so the three codes of "NVNIPKKelFoo@" make 2
    // parameters.
    struct Case {
        const char* code;
        const char* names;
        const char* inits;
        bool isConst;
        long length;
        const char* declaration; // of a function "f"
        const char* remangled;
    } cases[] = {
        { "CNINV", "", "", true, 0, "int f() const", "CNINV" },
        { "NVNIPKKelFoo@", "a@b=5@", "@@", false, 2, "void f(int a, KelFoo* b = 5)", "NVNIPKKelFoo@" },
        { "NVNIPKKelFoo@", "a@b=5@", "@7@", false, 2, "void f(int a, KelFoo* b = 7)", "NVNIPKKelFoo@" },
        { "CSKKelString@WKKelFoo@NTKelArray<TKelNum<I>>", "foo@list@", "", true, 2,
          "const KelString& f(const KelRef<KelFoo>& foo, KelArray<KelNum<int> > list) const",
          "CSKKelString@WKKelFoo@NTKelArray<TKelNum<I>>" },
        // Old primitive names read as the new ones and are written so.
        { "NKKelInt@NKKelBool@", "flag@", "", false, 1, "KelNum<int> f(KelNum<bool> flag)",
          "NTKelNum<I>NTKelNum<B>" },
        // A function without parameters still writes one "void".
        { "NV", "", "", false, 0, "void f()", "NVNV" },
    };
    for (const Case& c : cases) {
        KelSignatureDescriptor signature(c.code, c.names, c.inits);
        EXPECT_EQ(signature.isConst(), c.isConst) << c.code;
        EXPECT_EQ(signature.length(), c.length) << c.code;
        KelString out;
        signature.getFunctionSignature(out, "f", KEL_EMPTY_STRING, KEL_NIL_ATOM, true);
        EXPECT_EQ(text(out), c.declaration) << c.code;
        EXPECT_EQ(mangled(signature), c.remangled) << c.code;
    }
}

TEST(SignatureDescriptorTest, PrintsPrefixQualifiedNameAndDefaultsOnRequest)
{
    // The leading C is the constness of the function, printed as the final " const". White space
    // around '=' in "n = 1" belongs neither to the name nor to the value.
    KelSignatureDescriptor signature("CNVSKKelString@NI", "s@n = 1@", "");
    KelString out;
    // The prefix is printed as given, so it brings its own trailing space.
    signature.getFunctionSignature(out, "run", "virtual ", "KelFoo", true);
    EXPECT_EQ(text(out), "virtual void KelFoo::run(const KelString& s, int n = 1) const");
    EXPECT_EQ(parameterList(signature, false), "const KelString& s, int n");
    // The function's name was lent to the return type only while printing.
    EXPECT_EQ(signature.getReturnType().getName(), KEL_NIL_ATOM);
}

TEST(SignatureDescriptorTest, SetsNamesWithoutTouchingTypes)
{
    KelSignatureDescriptor signature("NVNIPKKelFoo@", "a@b@", "");
    // An empty entry means no change: the first parameter keeps "a", and the second becomes "c"
    // with default 2.
    signature.setParameterNames("@c=2@", "");
    EXPECT_EQ(parameterList(signature, true), "int a, KelFoo* c = 2");
    EXPECT_EQ(mangled(signature), "NVNIPKKelFoo@");

    KelString names;
    KelString inits;
    signature.getParameterNames(names, inits);
    // The default set as "c=2" comes back in the second list, not attached to the name. Its empty
    // first entry keeps 2 lined up with the second parameter.
    EXPECT_EQ(text(names), "a@c@");
    EXPECT_EQ(text(inits), "@2@");
}

TEST(SignatureDescriptorTest, ReparsingReplacesConstnessAndParameters)
{
    KelSignatureDescriptor signature("CNINDNF", "x@y@", "");
    signature.setupSignature("NVNI", KEL_EMPTY_STRING, KEL_EMPTY_STRING);
    EXPECT_FALSE(signature.isConst());
    EXPECT_EQ(signature.length(), 1);
    // The new names are empty, so a bare "int" shows that the old name "x" did not survive the
    // second parse.
    EXPECT_EQ(parameterList(signature, false), "int");
}

TEST(SignatureDescriptorTest, StopsAtUndecodableCodeAndReportsIt)
{
    // Must exist before the descriptor, because the constructor already parses the code and
    // reports the problem.
    ReportCapture reports;
    KelSignatureDescriptor signature("NVNIZNI", KEL_EMPTY_STRING, KEL_EMPTY_STRING);
    // NV and NI are read, then Z ends the parse. The NI after it is not picked up, so one
    // parameter remains.
    EXPECT_EQ(signature.length(), 1);
    EXPECT_EQ(reports.all().size(), debugReports(1));
}

TEST(SignatureDescriptorTest, ComparesTypesIndirectionsAndConstness)
{
    KelSignatureDescriptor a("NVNIPKKelFoo@", "a@b@", "1@2@");
    KelSignatureDescriptor renamed("NVNIPKKelFoo@", "x@y@", "");
    KelSignatureDescriptor byReference("NVNIRKKelFoo@", "a@b@", "");
    KelSignatureDescriptor constant("CNVNIPKKelFoo@", "", "");
    KelSignatureDescriptor shorter("NVNI", "", "");
    // Names and default values differ here and take no part in the comparison.
    EXPECT_TRUE(a == renamed);
    EXPECT_TRUE(a != byReference);
    // P against R on the same KelFoo: signatureTypesEqual looks past the indirection, while the
    // operators do not.
    EXPECT_TRUE(a.signatureTypesEqual(byReference));
    EXPECT_FALSE(a == constant);
    // The one parameter of the shorter signature matches the first of a, so the differing count
    // alone makes them unequal.
    EXPECT_FALSE(a.signatureTypesEqual(shorter));

    KelSignatureDescriptor copy(a);
    EXPECT_TRUE(copy == a);
    // Equality ignores names and defaults, so the copy is also printed to show that it took them
    // along.
    EXPECT_EQ(parameterList(copy, true), "int a = 1, KelFoo* b = 2");
}

TEST(SignatureDescriptorTest, IteratorWalksTheParameters)
{
    KelSignatureDescriptor signature("NVNIND", "a@b@", "");
    KelSignatureIterator it(&signature);
    std::string seen;
    // The walk covers parameters only; the void return type is not visited.
    for (it.reset(); !it.isDone(); it.next())
        seen += it->getName().str();
    EXPECT_EQ(seen, "ab");
    // Past the end there is no current parameter, so it-> may be used only while isDone() is
    // false.
    EXPECT_EQ(it.getCurrentParameter(), nullptr);
}

} // namespace
