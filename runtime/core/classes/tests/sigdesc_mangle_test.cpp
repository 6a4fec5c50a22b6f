// The mangled parameter types that class tables store: encoding, decoding,
// round trips and the texts that must be refused without moving.
#include "classes/sigdescmangle.hpp"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

namespace {

// Returns the code the encoder appended for one parameter. The output starts as "x" to show that
// encoding appends: by-value "int" leaves "xNI", and substr(1) gives "NI". An encoder that
// overwrote its output would lose the first character of its code here and fail the comparisons.
std::string mangle(KelIndirectionType indirection, const char* type)
{
    KelString out("x");
    kelMangleParameterType(indirection, type, out);
    return std::string(static_cast<const char*>(out)).substr(1);
}

TEST(MangleTest, EncodesTypeNames)
{
    // A code is an indirection letter followed by the type: a letter for a primitive, K name @ for
    // a class, T name <arguments> for a template. Arguments follow each other without a separator,
    // so "KelMap<KelAtom, int>" by value becomes N, TKelMap<, KKelAtom@, I, >. The '@' is what
    // tells where a class name ends.
    struct Case {
        KelIndirectionType indirection;
        const char* type;
        const char* code;
    } cases[] = {
        { kelByValue, "int", "NI" },
        { kelByValue, "unsigned long", "NG" },
        { kelByValue, "unsigned char", "NH" },
        { kelByValue, "signed short", "NS2" },
        { kelByValue, "KelBoolean", "NB" },
        { kelByValue, "void", "NV" },
        { kelByValue, "KelNum<int>", "NTKelNum<I>" },
        { kelByValue, "KelNum<unsigned char>", "NTKelNum<H>" },
        { kelPointer, "KelFoo", "PKKelFoo@" },
        { kelConstReference, "KelArray<KelFoo>", "STKelArray<KKelFoo@>" },
        { kelByValue, "KelMap<KelAtom, int>", "NTKelMap<KKelAtom@I>" },
        // A type name of two words is one argument, not two.
        { kelByValue, "KelArray<long double>", "NTKelArray<Y>" },
        { kelByValue, "KelMap<long double, long>", "NTKelMap<YL>" },
        { kelByValue, "KelMap<long, double>", "NTKelMap<LD>" },
        // What decoding writes for nested templates encodes as it came.
        { kelByValue, "KelArray<KelNum<int> >", "NTKelArray<TKelNum<I>>" },
        { kelByValue, "KelArray<KelNum<int>>", "NTKelArray<TKelNum<I>>" },
        { kelRefReference, "KelMap<KelAtom, KelArray<unsigned int> >", "VTKelMap<KKelAtom@TKelArray<X>>" },
        // Both codes of a const reference after the reference share ".".
        { kelReferenceConst, "int", ".I" },
        { kelConstReferenceConst, "int", ".I" },
        { kelConstRefReferenceConst, "int", ".I" },
    };
    // EXPECT lets the remaining rows run after a mismatch, and the type in the message tells which
    // row failed.
    for (const Case& c : cases)
        EXPECT_EQ(mangle(c.indirection, c.type), c.code) << c.type;
}

TEST(MangleTest, DecodesParameters)
{
    // The indirection column holds the plain number of the enum value, and rest is the text that
    // must remain after one parameter. "WKKelFoo@NI" gives indirection 10 and "KelFoo" and stops
    // in front of "NI". A leading C is stepped over, as "CNI" reads like "NI".
    struct Case {
        const char* text;
        int indirection;
        const char* type;
        const char* rest;
    } cases[] = {
        { "NI", 0, "int", "" },
        { "NB", 0, "bool", "" },
        { "NS2", 0, "signed short", "" },
        { "NI2", 0, "signed int", "" },
        { "CNI", 0, "int", "" },
        { "PTKelArray<KKelFoo@>", 1, "KelArray<KelFoo>", "" },
        { "NTKelArray<TKelNum<I>>", 0, "KelArray<KelNum<int> >", "" },
        { "NTKelMap<KKelAtom@TKelArray<X>>", 0, "KelMap<KelAtom,KelArray<unsigned int> >", "" },
        { "NTKelNum'I", 0, "KelNum<int>", "" },
        { "NKKelBool@", 0, "KelNum<bool>", "" },
        { "NKKelBoolean@", 0, "bool", "" },
        { "NEKelFooKind@", 0, "KelEnumT<KelFooKind>", "" },
        { "NEKelBoolean@", 0, "KelBoolean", "" },
        { ".I", 7, "int", "" },
        { "WKKelFoo@NI", 10, "KelFoo", "NI" },
        { "RVNI", 5, "void", "NI" },
    };
    for (const Case& c : cases) {
        // Decoding advances the pointer it is given, so it works on a copy and c.text stays whole
        // for the messages.
        const char* text = c.text;
        KelAtom type;
        KelIndirectionType indirection = kelByValue;
        // ASSERT ends the test at a refused row, because the comparisons below would then look at
        // outputs that were not filled in.
        ASSERT_TRUE(kelDemangleParameterType(text, type, indirection)) << c.text;
        EXPECT_EQ(indirection, c.indirection) << c.text;
        EXPECT_STREQ(type.str(), c.type) << c.text;
        EXPECT_STREQ(text, c.rest) << c.text;
    }
}

TEST(MangleTest, RefusesUndecodableTextsWithoutMoving)
{
    // One character over the limit but properly closed with '@', so the length alone is the reason
    // for refusal.
    const std::string longName = "NK" + std::string(KelString::kMaxLength + 1, 'x') + "@";
    // Thirty-three templates inside each other, closed by as many '>', so the text is balanced and
    // only its depth can be refused.
    const std::string tooDeep = "N" + [] {
        std::string nested;
        for (int i = 0; i < 33; ++i)
            nested += "TKelArray<";
        return nested + "I" + std::string(33, '>');
    }();
    // The list holds bare pointers into longName and tooDeep, so both strings have to outlive the
    // loop and stay unmodified.
    for (const char* bad : { "", "C", "Z", "NZ", "N", "NK@", "NKKelFoo", "NE@", "NTKelNum'Z", "NT<I>",
                             // argument lists cut short or damaged
                             "NTKelArray<", "NTKelArray<I", "NTKelMap<KKelAtom@I", "NTKelMap<IZ>",
                             "NTKelArray<TKelNum<I>", longName.c_str(), tooDeep.c_str() }) {
        const char* text = bad;
        // The outputs start with recognisable values, so a decoder that writes a partial result
        // before it finds the damage is caught.
        KelAtom type("unchanged");
        KelIndirectionType indirection = kelConstReference;
        EXPECT_FALSE(kelDemangleParameterType(text, type, indirection)) << std::string(bad).substr(0, 40);
        // Both sides are const char*, so this compares addresses and not characters: the position
        // itself must not have moved.
        EXPECT_EQ(text, bad) << bad;
        EXPECT_STREQ(type.str(), "unchanged") << bad;
        EXPECT_EQ(indirection, kelConstReference) << bad;
    }
}

TEST(MangleTest, EncodedTypesDecodeToTheSameName)
{
    // Names are spelled as the decoder writes them, without a space after a comma and with one
    // between two closing '>'. "KelMap<KelAtom, int>" would encode just as well but come back as
    // "KelMap<KelAtom,int>" and fail the exact comparison.
    const char* types[] = {
        "int", "unsigned int", "long double", "bool", "KelFoo", "KelNum<int>", "KelNum<unsigned short>",
        "KelArray<KelNum<int> >", "KelMap<KelAtom,int>", "KelArray<KelArray<KelArray<KelFoo> > >",
        "KelArray<long double>", "KelMap<unsigned long,long double>", "KelArray<>",
    };
    for (int indirection = kelByValue; indirection <= kelConstRefReference; ++indirection) {
        if (indirection == kelConstReferenceConst)
            continue; // shares "." with 7
        for (const char* type : types) {
            // A new string for each combination, since encoding appends to what is already there.
            KelString code;
            kelMangleParameterType(static_cast<KelIndirectionType>(indirection), type, code);
            // Points into code, which must not change while text is in use.
            const char* text = code;
            KelAtom decoded;
            KelIndirectionType decodedIndirection = kelByValue;
            ASSERT_TRUE(kelDemangleParameterType(text, decoded, decodedIndirection)) << code;
            EXPECT_STREQ(decoded.str(), type) << code;
            EXPECT_EQ(decodedIndirection, indirection) << code;
            // The decoder must consume the whole code; a character left over would be read as the
            // start of the next parameter.
            EXPECT_EQ(*text, '\0') << code;
        }
    }
}

// A signature is outside input: however deeply its templates nest, decoding
// answers on a thread with a small stack instead of running off its end.
TEST(MangleTest, DeeplyNestedTemplatesAreRefusedOnASmallStack)
{
    // Carries the input to the thread and the answer back through the single void* that
    // pthread_create passes on. The answer starts as true, so the final check holds only if the
    // thread ran and decoding refused the text.
    struct Decode {
        std::string signature;
        bool decoded { true };
        static void* run(void* self)
        {
            auto* job = static_cast<Decode*>(self);
            std::vector<KelAtom> types;
            job->decoded = kelDemangleSignatureTypes(job->signature.c_str(), types);
            return nullptr;
        }
    } job;
    // "NV" is a void return type, and the second N opens a by-value parameter made of 20000 nested
    // templates. The brackets balance, so the text is not refused for being cut short.
    job.signature = "NVN";
    for (int i = 0; i < 20000; ++i)
        job.signature += "TA<";
    job.signature += "I" + std::string(20000, '>');

    // Plain pthreads are used because std::thread has no way to choose the stack size.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 262144 bytes for 20000 levels is about 13 bytes a level, less than a function call needs, so
    // recursion without a depth limit would overrun the stack.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // Without a started thread there is no valid id to join, so the test must end here.
    ASSERT_EQ(pthread_create(&thread, &attributes, &Decode::run, &job), 0);
    // The join comes before decoded is read and before job goes out of scope, as the thread uses
    // both.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_FALSE(job.decoded);
}

TEST(MangleTest, WalksWholeSignaturesAndStopsAtUndecodableText)
{
    std::vector<KelAtom> types;
    EXPECT_TRUE(kelDemangleSignatureTypes("CNIPKKelFoo@STKelNum<I>", types));
    // The return type counts as well: int, KelFoo and KelNum<int> make three. ASSERT guards the
    // access to index 2 below.
    ASSERT_EQ(types.size(), 3u);
    EXPECT_STREQ(types[2].str(), "KelNum<int>");

    // A code that is no indirection would never advance: the walk fails.
    types.clear();
    // NV and NI are taken before Z stops the walk, so a failed walk still leaves its first two
    // types in the vector. The vector was emptied so that the count covers this walk only.
    EXPECT_FALSE(kelDemangleSignatureTypes("NVNIZI", types));
    EXPECT_EQ(types.size(), 2u);
}

TEST(MangleTest, TransformsNewPrimitiveNamesToOld)
{
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        { "KelNum<int>", "KelInt" },
        { "KelNum<unsigned long>", "KelULong" },
        { "bool", "KelBoolean" },
        { "KelString", "KelString" },
        { "KelInt", "KelInt" },
    };
    // The name is rewritten in place. Names without an old form, and names already in the old
    // form, must come through as they were, so applying it twice does no harm.
    for (const Case& c : cases) {
        KelString name(c.from);
        kelTransformNewPrimitiveToOldPrimitive(name);
        EXPECT_STREQ(static_cast<const char*>(name), c.to);
    }
}

} // namespace
