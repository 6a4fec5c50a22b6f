// Value-type names: which names are primitives, the translation between
// plain type names and class names, and names to codes and back.
#include "kelvaluenames.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two predicates are checked side by side. In this table each true primitive is also a primitive,
// while the reverse fails for names such as "KelNum<int>".
TEST(KelValueNamesTest, Primitives)
{
    struct Case {
        const char* name;
        bool truePrimitive;
        bool primitive;
    };
    // "Currency" counts as a plain type, "KelTable" as neither, and "Int" fails both tests because
    // the match is case-sensitive.
    const Case cases[] = {
        { "int", true, true },
        { "int unsigned", true, true },
        { "Currency", true, true },
        { "KelNum<int>", false, true },
        { "KelRealNumeric", false, true },
        { "KelProbeObject", false, true },
        { "KelTable", false, false },
        { "Int", false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kelIsTruePrimitiveType(KelAtom(c.name)), c.truePrimitive) << c.name;
        EXPECT_EQ(kelIsPrimitiveType(KelAtom(c.name)), c.primitive) << c.name;
    }
}

TEST(KelValueNamesTest, PlainAndClassNames)
{
    struct Case {
        const char* name;
        const char* asClass;
        const char* asPlain;
    };
    // Word order is normalised only towards the class name: "int unsigned" becomes
    // "KelNum<unsigned int>", yet stays "int unsigned" when asked for its plain name. A name
    // already in the wanted form, or one like "KelTable" with no counterpart, comes back
    // unchanged.
    const Case cases[] = {
        { "int unsigned", "KelNum<unsigned int>", "int unsigned" },
        { "unsigned int", "KelNum<unsigned int>", "unsigned int" },
        { "KelNum<unsigned int>", "KelNum<unsigned int>", "unsigned int" },
        { "KelNum<unsigned char>", "KelNum<unsigned char>", "unsigned char" },
        { "KelAtom", "KelAtomString", "Atom" },
        { "Atom", "KelAtomString", "Atom" },
        { "KelAtomString", "KelAtomString", "Atom" },
        { "KelDataObject", "KelDataObject", "KelData" },
        { "DateTime", "KelDateTime", "DateTime" },
        { "KelTable", "KelTable", "KelTable" },
    };
    for (const Case& c : cases) {
        // The conversions rewrite the atom they are given, so each direction starts from a fresh
        // atom of the same name.
        KelAtom toClass(c.name);
        kelConvertPrimitiveToKelPrimitive(toClass);
        EXPECT_STREQ(toClass.str(), c.asClass) << c.name;
        KelAtom toPlain(c.name);
        kelConvertKelPrimitiveToPrimitive(toPlain);
        EXPECT_STREQ(toPlain.str(), c.asPlain) << c.name;
    }
}

TEST(KelValueNamesTest, NamesAndCodes)
{
    struct NameCase {
        const char* name;
        KelType code;
    };
    // A name that is no supported number answers kelVoidType, "long double" included, whereas the
    // two abstract names count as int.
    const NameCase names[] = {
        { "KelNumeric", kelIntType }, { "KelPrimitive", kelIntType }, { "int unsigned", kelUIntType },
        { "short unsigned", kelUShortType }, { "char signed", kelCharType }, { "KelNum<bool>", kelBooleanType },
        { "double", kelDoubleType }, { "KelString", kelVoidType }, { "long double", kelVoidType },
    };
    for (const NameCase& c : names)
        EXPECT_EQ(kelNumericKelTypeFromName(KelAtom(c.name)), c.code) << c.name;

    struct CodeCase {
        int code;
        const char* name;
    };
    // Codes do not map one to one: 1 and 43 both give "bool", 23 and 55 both give "KelString".
    // Codes without a name of their own answer "void", so going from code to name and back may not
    // restore the code.
    const CodeCase codes[] = {
        { 46, "short" }, { 5, "unsigned short" }, { 12, "void" }, { 1, "bool" }, { 43, "bool" },
        { 53, "double" }, { 54, "KelAtom" }, { 23, "KelString" }, { 55, "KelString" }, { 24, "void" },
        { 33, "KelObject" }, { 34, "KelProbeObject" }, { 41, "void" }, { 0, "void" },
    };
    for (const CodeCase& c : codes)
        EXPECT_STREQ(kelNameFromType(static_cast<KelType>(c.code)).str(), c.name) << c.code;
}

} // namespace
