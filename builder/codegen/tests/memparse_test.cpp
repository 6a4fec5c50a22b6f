// The member-declaration parser: one table of typed declarations (fields,
// enumeration tags, function signatures, class template lists) against the
// scratch element they give or their refusal, with every message box in the
// order shown; the bodies of the three kinds of box; the context range
// clipped to the text.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/memparse.hpp"

#include <platform/user.hpp>
#include <sigdesc.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// The nil atom reads as an empty string, so a missing name or type leaves a gap in the result line
// and str() is never asked of it.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

// Written as type, slash, indirection code, then the name and default value if there are any. The
// parameter `int b = 0` gives "int/0 b=0". A return type goes through here too and has no name, so
// it gives just "int/0".
std::string parameter(KelParameterDescriptor& p)
{
    std::string out = text(p.getType()) + "/" + std::to_string(p.getIndirection());
    if (p.getName() != KEL_NIL_ATOM)
        out += " " + text(p.getName());
    // A null and an empty default both count as no default, so neither prints an equals sign.
    const char* value = p.getDefaultValue();
    if (value && *value)
        out += "=" + std::string(value);
    return out;
}

// An empty signature gives "()", which the tables tell apart from "(void/0)", a signature holding
// one void parameter.
std::string parameters(KelSignatureDescriptor& signature)
{
    std::string out = "(";
    for (long i = 0; i < signature.length(); ++i)
        out += (i ? ", " : "") + parameter(signature[i]);
    return out + ")";
}

// What a parse left in the scratch element, in one line.
std::string fieldResult(KelFieldEl& field)
{
    // The access number is printed as stored. As the Fields table shows, -1 stands for a text
    // without an access keyword, 0 for public, 1 for private and 2 for protected.
    std::string out = "access " + std::to_string(field.memberAccess()) + ":";
    if (field.fieldIsStatic())
        out += " static";
    out += " " + text(field.fieldTypeName());
    // Array and pointer are separate marks and can both be set: `Array<Foo>* fList` prints "array
    // pointer".
    if (field.fieldIsArray())
        out += " array";
    if (field.fieldIsPointer())
        out += " pointer";
    return out + " " + text(field.elementName());
}

// The value is printed only if the text gave one, so "Red" and "Red = 3" cannot be mistaken for
// each other. An explicit 0 would still be printed.
std::string tagResult(KelFieldEl& tag)
{
    if (!tag.isEnumValueSetExplicitly())
        return text(tag.elementName());
    return text(tag.elementName()) + " = " + std::to_string(tag.getEnumValue());
}

// In the tables below, linkage -1 means no keyword, 0 virtual and 2 static. The return type is
// held in a parameter descriptor, so it shares the type/indirection form of the arguments.
std::string functionResult(KelFunctionEl& function)
{
    std::string out = "access " + std::to_string(function.memberAccess()) + " linkage "
        + std::to_string(static_cast<int>(function.linkage())) + ": " + parameter(function.returnType()) + " "
        + text(function.elementName()) + parameters(function.signature());
    return function.signature().isConst() ? out + " const" : out;
}

// Each box as its title and the first line of its text.
std::vector<std::string> boxesShown()
{
    std::vector<std::string> out;
    // If a text has no line break, find gives npos and substr keeps the whole text. The lines
    // after the first are left to the BoxBodies test.
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        out.push_back(box.caption + ": " + box.text.substr(0, box.text.find('\n')));
    return out;
}

// Used only to make a failed box comparison readable, one indented line for each box.
std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += "  [" + line + "]\n";
    return out;
}

// Each mode selects one of the parser's entry points together with the formatter that suits what
// it fills in; parse() below makes the pairing.
enum class Mode { field, tag, function, templateList };

// One row of a table. The result and the boxes are independent: an accepted text may still show
// boxes, and a refused one may show none.
struct Case {
    Mode mode;
    const char* text;
    const char* result; // null: refused
    // The exact list, in order. An empty list asserts that no box appeared, which is how the
    // silent refusals are told from those with a message.
    std::vector<std::string> boxes;
};

// Gives the parser a project that holds a class Foo with the superclass KelObject, and an
// enumeration Color with the tags Red and Green. Rows that need an unknown type use Bar, so Bar
// must never be registered here.
class MemberParser : public ::testing::Test {
protected:
    MemberParser()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        KelRef<KelClassEl> foo = new KelClassEl(KelAtom("Foo"), false);
        foo->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(foo);
        // The second constructor argument is true here and false for Foo. The fixture's own test
        // then finds Color as an enumeration and Foo as a class, and the tables rely on that
        // difference: `Array<Color>` and `Array<Foo>` give different array types.
        KelRef<KelClassEl> color = new KelClassEl(KelAtom("Color"), true);
        fTypes->fElements.add(color);
        for (const char* name : { "Red", "Green" })
            color->fFields.add(new KelFieldEl(KelAtom("Enum Tag"), KelAtom(name), color, true));
        // Boxes are recorded outside the fixture, so the record is cleared after the setup and
        // again in the destructor. Otherwise one test could see the boxes of another.
        twResetMessageBoxes();
    }
    ~MemberParser() override { twResetMessageBoxes(); }

    // The result line, or null when the text was refused.
    static std::string parse(const Case& c, bool& accepted)
    {
        // A new parser for each text, so nothing that an earlier text left in the scratch element
        // can appear in this result. The valid... call has to come before the getter, since it is
        // the call that fills the element.
        KelParser parser;
        const KelString typed(c.text);
        switch (c.mode) {
        case Mode::field:
            accepted = parser.validFieldSignature(typed);
            return fieldResult(parser.getField());
        case Mode::tag:
            accepted = parser.validEnumTagSignature(typed);
            return tagResult(parser.getField());
        case Mode::function:
            accepted = parser.validFunctionSignature(typed);
            return functionResult(parser.getFunction());
        // A class template list is read into the signature of the scratch function, so only the
        // parameters are printed; there is no name or return type to show.
        case Mode::templateList:
            accepted = parser.validClassTemplateSignature(typed);
            return parameters(parser.getFunction().signature());
        }
        // Not reached for the four modes above; it gives the function a return value on every
        // path.
        return std::string();
    }

    // Runs every row and reports each mismatch without stopping, so one run shows all rows that
    // changed. The result line is built for refused texts too, and appears in the message if such
    // a text was accepted by mistake or the reverse.
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            // Cleared for each row, so the list compared below holds only the boxes of this text.
            twResetMessageBoxes();
            bool accepted = false;
            const std::string result = parse(c, accepted);
            EXPECT_EQ(accepted, c.result != nullptr) << "'" << c.text << "' gave " << result;
            // The result is compared only when the row expects one. A null here must not reach the
            // comparison with a string, and a wrong acceptance was already reported by the check
            // above.
            if (accepted && c.result) {
                EXPECT_EQ(result, c.result) << "'" << c.text << "'";
            }
            const std::vector<std::string> shown = boxesShown();
            EXPECT_EQ(shown, c.boxes) << "'" << c.text << "' showed\n" << joined(shown);
        }
    }

    FrameScope fScope;
    // Set in the constructor body, which can use the project because fScope, declared before it,
    // is already built by then.
    ListAdapter* fTypes { nullptr };
};

// The text of the box without its title; the rows that use it put "Error: " in front.
const std::string kRelational = "'relational operator (<, >, <=, >=, == or !=)' expected.";

// Checks what the tables take for granted, so a broken fixture fails here by name and not as many
// puzzling rows. KelNum<short> is found although the fixture does not add it, and Bar must stay
// unknown for the rows that expect an unknown type.
TEST_F(MemberParser, TheFixtureKnowsItsTypes)
{
    ASSERT_NE(KelMetaObject::getMetaObject(KelAtom("Foo"), false), nullptr);
    ASSERT_NE(KelEnumeration::getEnumerationMO(KelAtom("Color")), nullptr);
    ASSERT_NE(KelMetaObject::getMetaObject(KelAtom("KelNum<short>"), false), nullptr);
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("Bar"), false), nullptr);
}

// The stored type is the normalized one, not the typed one. `Array<Foo>` becomes KelArray<Foo>
// because Foo is a class, while `Array<int>` becomes KelPrimitiveArray<int>. A lone `unsigned`
// becomes unsigned int, and `long double` is kept as double without a box.
TEST_F(MemberParser, Fields)
{
    const Mode f = Mode::field;
    // The rows fall into three groups: accepted (perhaps with a box that says what was ignored),
    // refused without a box, and refused with one. For an unrecognized token the box gives the
    // whole text and the offset of the character counted from 0: in `int f#` the # is at 5.
    check({
        { f, "int fCount", "access -1: int fCount", {} },
        { f, "private: static Array<Foo>* fList", "access 1: static KelArray<Foo> array pointer fList", {} },
        { f, "protected: Array<int> fCounts", "access 2: KelPrimitiveArray<int> array fCounts", {} },
        { f, "public: KelString fTitle", "access 0: KelString fTitle", {} },
        { f, "unsigned fCount", "access -1: unsigned int fCount", {} },
        { f, "unsigned short int fSmall", "access -1: unsigned short fSmall", {} },
        { f, "unsigned long int fBig", "access -1: unsigned long fBig", {} },
        { f, "long double fRatio", "access -1: double fRatio", {} },
        { f, "Foo* fOwner", "access -1: Foo pointer fOwner", {} },
        { f, "Color fTint", "access -1: Color fTint", {} },
        { f, "unsigned double fX", "access -1: double fX",
          { "Error: [un]signed keyword may not be used with type double. (Ignored)" } },
        { f, "unsigned long double fX", "access -1: double fX",
          { "Error: [un]signed keyword may not be used on a long double type. (Ignored)" } },
        { f, "int fX fY", "access -1: int fX", { "Warning: Ignored text after end of signature." } },
        // Silent refusals.
        { f, "virtual int fX", nullptr, {} },
        { f, "inline int fX", nullptr, {} },
        { f, "Array>int> fX", nullptr, {} },
        { f, "Array<int< fX", nullptr, {} },
        { f, "Array<int>= fX", nullptr, {} },
        { f, "long fCountRef", nullptr, {} },
        // Refusals with a message.
        { f, "FooRef fX", nullptr, { "Error: The field type 'FooRef' cannot be a 'Ref':" } },
        { f, "unsigned fXRef", nullptr, { "Error: The field type 'fXRef' cannot be a 'Ref':" } },
        { f, "Array<int fX", nullptr, { "Error: " + kRelational } },
        { f, "Array int fX", nullptr, { "Error: " + kRelational } },
        { f, "Bar fX", nullptr, { "Error: Expecting typename" } },
        { f, "public fX", nullptr, { "Error: 'colon ':'' expected." } },
        { f, "int", nullptr, { "Error: Expected field name" } },
        // Only "*" marks a pointer, not the other operators of its category.
        { f, "int / fX", nullptr, { "Error: Expected field name" } },
        { f, "int f#", nullptr, { "Error: Unrecognized token 'int f#' 5" } },
    });
}

// A tag is a name with an optional "=" and number. Without the "=", as in `Red 3`, the name is
// accepted and the rest ignored with a warning. With it, the value must be a plain number: `Red =
// Blue` and `Red = -3` are refused without a box.
TEST_F(MemberParser, EnumerationTags)
{
    const Mode t = Mode::tag;
    check({
        { t, "Red = 3", "Red = 3", {} },
        { t, "Red", "Red", {} },
        { t, "Red 3", "Red", { "Warning: Ignored text after end of signature." } },
        { t, "Red = Blue", nullptr, {} },
        { t, "Red = -3", nullptr, {} },
        { t, "3", nullptr, { "Error: Expected enum tag name" } },
    });
}

// A function without a return type gets void, so `f()` reads as "void/0 f()". The parentheses are
// required, a parameter needs a name unless it is void, and void must stand alone: it is refused
// both before and after another parameter.
TEST_F(MemberParser, FunctionsAndTheirParameters)
{
    const Mode f = Mode::function;
    // A parameter without a default after one with a default is reported but not refused, and both
    // stay in the signature. The box counts parameters from 1, so the second is "#2 'b'". A
    // default is stored without the spaces between its tokens: `& gFoo` becomes "&gFoo". The { in
    // the last row is at offset 13, counted from 0.
    check({
        { f, "f()", "access -1 linkage -1: void/0 f()", {} },
        { f, "public: f()", "access 0 linkage -1: void/0 f()", {} },
        { f, "static int make()", "access -1 linkage 2: int/0 make()", {} },
        { f, "virtual int count(const FooRef& a, int b = 0) const",
          "access -1 linkage 0: int/0 count(Foo/10 a, int/0 b=0) const", {} },
        { f, "int f(int a, int b = 2)", "access -1 linkage -1: int/0 f(int/0 a, int/0 b=2)", {} },
        { f, "int f(Foo* p = & gFoo)", "access -1 linkage -1: int/0 f(Foo/1 p=&gFoo)", {} },
        { f, "int f(int a = 1, int b)", "access -1 linkage -1: int/0 f(int/0 a=1, int/0 b)",
          { "Error: Expected default argument for parameter #2 'b'" } },
        { f, "void f(void)", "access -1 linkage -1: void/0 f(void/0)", {} },
        { f, "int f() const g", "access -1 linkage -1: int/0 f() const",
          { "Warning: Ignored text after end of signature." } },
        { f, "void f(int a, void)", nullptr, { "Error: Void type may not be combined with other argument types." } },
        { f, "void f(void, int a)", nullptr, { "Error: Void type may not be combined with other argument types." } },
        { f, "void f(void x)", nullptr, { "Error: Void parameters may not be followed by an argument name." } },
        { f, "int f(int a, int a)", nullptr, { "Error: Repeated parameter name" } },
        { f, "int f(int)", nullptr, { "Error: Expected parameter name" } },
        { f, "int f(int a", nullptr, { "Error: 'right paren ')'' expected." } },
        { f, "int f", nullptr, { "Error: 'left paren '('' expected." } },
        { f, "int 3()", nullptr, { "Error: Expected function name" } },
        { f, "static inline int f()", nullptr, { "Error: inline keyword is not supported" } },
        { f, "inline int f()", nullptr, { "Error: inline keyword is not supported" } },
        { f, "int f(int a) {", nullptr, { "Error: Unrecognized token 'int f(int a) {' 13" } },
    });
}

// The number after the slash encodes pointer, reference and const. A "*" starts at 1 and a "&" at
// 5; a leading const adds 1 and a trailing const adds 2, so `const int& const` is 5 + 1 + 2 = 8. A
// Ref type is 9, or 10 with a leading const, whether or not a "&" follows it.
TEST_F(MemberParser, IndirectionTable)
{
    const Mode f = Mode::function;
    // Const without a "*" or "&" has no code, so `const int` and `int const` are refused. A Ref
    // takes no trailing const and no "*", and a second "*" goes beyond the one level supported.
    check({
        { f, "int f()", "access -1 linkage -1: int/0 f()", {} },
        { f, "int* f()", "access -1 linkage -1: int/1 f()", {} },
        { f, "const int* f()", "access -1 linkage -1: int/2 f()", {} },
        { f, "int* const f()", "access -1 linkage -1: int/3 f()", {} },
        { f, "const int* const f()", "access -1 linkage -1: int/4 f()", {} },
        { f, "int& f()", "access -1 linkage -1: int/5 f()", {} },
        { f, "const int& f()", "access -1 linkage -1: int/6 f()", {} },
        { f, "int& const f()", "access -1 linkage -1: int/7 f()", {} },
        { f, "const int& const f()", "access -1 linkage -1: int/8 f()", {} },
        { f, "FooRef f()", "access -1 linkage -1: Foo/9 f()", {} },
        { f, "FooRef& f()", "access -1 linkage -1: Foo/9 f()", {} },
        { f, "const FooRef f()", "access -1 linkage -1: Foo/10 f()", {} },
        { f, "const FooRef& f()", "access -1 linkage -1: Foo/10 f()", {} },
        { f, "KelRef<Foo> f()", "access -1 linkage -1: Foo/9 f()", {} },
        { f, "Ref<Foo> f()", "access -1 linkage -1: Foo/9 f()", {} },
        // The refused cells.
        { f, "int const f()", nullptr, { "Error: Unsupported type declaration" } },
        { f, "const int f()", nullptr, { "Error: Unsupported type declaration" } },
        { f, "const int const f()", nullptr, { "Error: Unsupported type declaration" } },
        { f, "FooRef const f()", nullptr, { "Error: Unsupported type declaration" } },
        { f, "FooRef& const f()", nullptr, { "Error: Unsupported type declaration" } },
        { f, "const FooRef& const f()", nullptr, { "Error: Unsupported type declaration" } },
        { f, "int** f()", nullptr, { "Error: Only 1 level of indirection is supported." } },
        { f, "FooRef* f()", nullptr, { "Error: Ref objects may not be followed by '*'." } },
    });
}

// Shows how the accepted spellings reduce to one stored type. An enumeration inside an array is
// wrapped, so `Array<Color>` and `Array<KelEnumT<Color>>` give the same result. A Ref suffix on a
// number type leads to the KelNum class: `shortRef` is KelNum<short> with code 9.
TEST_F(MemberParser, TheTypeVocabulary)
{
    const Mode f = Mode::function;
    // Named with a trailing underscore because inline is a C++ keyword.
    const std::string inline_ = "Error: Template parameter type must be inline, not indirect";
    // A word ending in Ref is a type only if what comes before the suffix is one. Thus `FooRef
    // f()` returns a Ref to Foo, while `countRef()` is a void function of that name. Template
    // arguments must be known types: Bar, FooRef and void are each refused inside `Array<>`, and a
    // true primitive is refused inside `KelRef<>`.
    check({
        { f, "KelBoolean f()", "access -1 linkage -1: bool/0 f()", {} },
        { f, "long double f()", "access -1 linkage -1: double/0 f()", {} },
        { f, "unsigned long double f()", "access -1 linkage -1: double/0 f()",
          { "Error: [un]signed keyword may not be used on a long double type. (Ignored)" } },
        { f, "unsigned float f()", "access -1 linkage -1: float/0 f()",
          { "Error: [un]signed keyword may not be used with type float. (Ignored)" } },
        { f, "unsigned f()", "access -1 linkage -1: unsigned int/0 f()", {} },
        { f, "Array<int> f()", "access -1 linkage -1: KelPrimitiveArray<int>/0 f()", {} },
        { f, "Array<Foo> f()", "access -1 linkage -1: KelArray<Foo>/0 f()", {} },
        { f, "KelArray<Foo>& f()", "access -1 linkage -1: KelArray<Foo>/5 f()", {} },
        { f, "ArrayRef<Foo> f()", "access -1 linkage -1: KelArray<Foo>/9 f()", {} },
        { f, "KelEnumT<Color> f()", "access -1 linkage -1: KelEnumT<Color>/0 f()", {} },
        { f, "Array<Color> f()", "access -1 linkage -1: KelPrimitiveArray<KelEnumT<Color>>/0 f()", {} },
        { f, "Array<KelEnumT<Color>> f()", "access -1 linkage -1: KelPrimitiveArray<KelEnumT<Color>>/0 f()", {} },
        { f, "KelRef<KelEnumT<Color>> f()", "access -1 linkage -1: KelEnumT<Color>/9 f()", {} },
        { f, "KelNum<short> f()", "access -1 linkage -1: KelNum<short>/0 f()", {} },
        { f, "KelRef<KelNum<short>> f()", "access -1 linkage -1: KelNum<short>/9 f()", {} },
        { f, "Array<KelNum<short>> f()", "access -1 linkage -1: KelPrimitiveArray<KelNum<short>>/0 f()", {} },
        { f, "shortRef f()", "access -1 linkage -1: KelNum<short>/9 f()", {} },
        { f, "short intRef f()", "access -1 linkage -1: KelNum<short>/0 f()", {} },
        { f, "unsigned shortRef f()", "access -1 linkage -1: KelNum<unsigned short>/9 f()", {} },
        { f, "long intRef f()", "access -1 linkage -1: KelNum<long>/9 f()", {} },
        // A shown message, and the type kept inline.
        { f, "Array<unsigned shortRef> f()",
          "access -1 linkage -1: KelPrimitiveArray<KelNum<unsigned short>>/0 f()", { inline_ } },
        // A "Ref" in a name that is no type belongs to the name.
        { f, "countRef()", "access -1 linkage -1: void/0 countRef()", {} },
        { f, "long countRef()", "access -1 linkage -1: long/0 countRef()", {} },
        // Refusals.
        { f, "KelRef<int> f()", nullptr,
          { "Error: True primitives cannot be used with a 'Ref' or 'Ptr' suffix. Use just the C++ '&':" } },
        { f, "KelEnumT<Foo> f()", nullptr, { "Error: An enum is required as a template parameter for 'KelEnumT':" } },
        { f, "KelNum<Foo> f()", nullptr, { "Error: Invalid KelNum template parameter 'Foo' :" } },
        { f, "KelEnumTRef<Color> f()", nullptr, { "Error: The template type 'KelEnumT' cannot be a 'Ref':" } },
        { f, "Bar f()", nullptr, { "Error: Invalid token 'Bar' where a type was expected:" } },
        { f, "Array<Bar> f()", nullptr, { "Error: Invalid template parameter type 'Bar':" } },
        { f, "Array<FooRef> f()", nullptr, { "Error: Invalid template parameter type 'FooRef':" } },
        { f, "Array<void> f()", nullptr, { "Error: Invalid template parameter type 'void':" } },
        { f, "Array f()", nullptr,
          { "Error: Expected template delimeter '<' at the beginning of the template parameter type, but found 'f' "
            "instead:" } },
        { f, "Array<int f()", nullptr,
          { "Error: Expected template delimeter '>' at the end of the template parameter type, but found 'f' "
            "instead:" } },
    });
}

// The word class or typename, or a type such as int, takes the place of the parameter's type, and
// each name is stored with a "#" in front: `int N = 4` gives "int/0 #N=4". A lone void gives an
// empty list here, whereas `void f(void)` keeps a void parameter.
TEST_F(MemberParser, ClassTemplateLists)
{
    const Mode t = Mode::templateList;
    // A parameter name is refused if it is a project class (Foo), one of the reserved class names
    // (KelString) or a keyword (while). Repeated names are refused even when the kinds differ, as
    // in `class T, typename T`. A missing default is only reported, as it is for functions.
    check({
        { t, "class T, int N = 4", "(class/0 #T, int/0 #N=4)", {} },
        { t, "typename T = Foo", "(typename/0 #T=Foo)", {} },
        { t, "void", "()", {} },
        { t, "class T = Foo, class U", "(class/0 #T=Foo, class/0 #U)",
          { "Error: Expected default argument for parameter #2 'U'" } },
        { t, "class T junk", "(class/0 #T)", { "Warning: Ignored text after end of signature." } },
        { t, "template <class U> class T", nullptr, { "Error: template type parameters are not supported" } },
        { t, "class T, typename T", nullptr, { "Error: Repeated parameter name" } },
        { t, "int N, int N", nullptr, { "Error: Repeated parameter name" } },
        { t, "class T, void", nullptr, { "Error: Void type may not be combined with other argument types." } },
        { t, "class Foo", nullptr, { "Error: Template parameter names may not be project or reserved class names" } },
        { t, "class KelString", nullptr,
          { "Error: Template parameter names may not be project or reserved class names" } },
        { t, "class while", nullptr,
          { "Error: Bad Name: 'while' is a reserved C++, SQL or system keyword, and cannot be used in this context." } },
        { t, "class 3", nullptr, { "Error: Expected parameter name" } },
    });
}

// Several problems: the boxes come in the order the rules meet them, and
// what was only told is kept.
TEST_F(MemberParser, MessagesComeInTheOrderTheRulesMeetThem)
{
    const Mode f = Mode::function;
    // The first row is accepted with all three of its boxes. In the other two the last box is the
    // one that refuses the text, and the boxes before it show that problems already told are not
    // withdrawn or repeated.
    check({
        { f, "unsigned long double f(int a = 1, int b) const x", "access -1 linkage -1: double/0 f(int/0 a=1, int/0 b) const",
          { "Error: [un]signed keyword may not be used on a long double type. (Ignored)",
            "Error: Expected default argument for parameter #2 'b'", "Warning: Ignored text after end of signature." } },
        { f, "unsigned float f(int a = 1, int b, int b)", nullptr,
          { "Error: [un]signed keyword may not be used with type float. (Ignored)",
            "Error: Expected default argument for parameter #2 'b'", "Error: Repeated parameter name" } },
        { f, "Array<unsigned shortRef> f(int a = 1, int b, void)", nullptr,
          { "Error: Template parameter type must be inline, not indirect",
            "Error: Expected default argument for parameter #2 'b'",
            "Error: Void type may not be combined with other argument types." } },
    });
}

// The box bodies: `error` and `warning` end in the tokens read so far,
// `errorContext` in its range of tokens.
TEST_F(MemberParser, BoxBodies)
{
    // Compares the complete text of a box, where the tables above look only at its first line.
    struct Body {
        Mode mode;
        const char* text;
        const char* body;
    };
    // For `int** f()` the body ends in "int * ", the tokens read before the second "*" was
    // refused. For the repeated parameter the range begins at the second `a`, so only "a)" is
    // shown; for `Bar f()` it covers the whole text.
    const Body bodies[] = {
        { Mode::function, "int** f()", "Only 1 level of indirection is supported.\nint * " },
        { Mode::function, "Bar f()", "Invalid token 'Bar' where a type was expected:\n<<< Bar f()  >>>" },
        { Mode::function, "int f(int a, int a)", "Repeated parameter name\n<<< a)  >>>" },
        { Mode::tag, "Red 3", "Ignored text after end of signature.\nRed" },
    };
    for (const Body& b : bodies) {
        twResetMessageBoxes();
        bool accepted = false;
        // Only the mode and the text matter here, so the result and boxes of the case are
        // placeholders and what parse() returns is dropped.
        parse({ b.mode, b.text, nullptr, {} }, accepted);
        const auto boxes = twLastMessageBoxes();
        // Stops the test if there is not exactly one box, because the next line reads the first
        // element.
        ASSERT_EQ(boxes.size(), 1u) << b.text;
        EXPECT_EQ(boxes[0].text, b.body) << b.text;
    }
}

// The using-declaration makes errorContext callable from the test, which needs to pass ranges of
// its own choosing.
class ContextParser : public KelParser {
public:
    using KelParser::errorContext;
};

// Ranges reaching before the first token or past the last show only the
// text's own tokens (the sanitizer build reads every token touched).
TEST_F(MemberParser, TheContextRangeIsClippedToTheText)
{
    ContextParser parser;
    // The parse supplies the tokens that errorContext shows: int, f, ( and ), numbered 0 to 3. If
    // it failed, the ranges below would have nothing known to select from.
    ASSERT_TRUE(parser.validFunctionSignature(KelString("int f()")));
    // Both ends are included and count tokens, not characters: -3 to 0 shows "int", and 3 to 40
    // shows ")".
    struct Range {
        long first;
        long last;
        const char* shown;
    };
    // The three empty results have different causes: 4 to 9 begins just past the last token, -9 to
    // -1 ends before the first, and 2 to 1 ends before it begins. Each still shows the message and
    // the brackets around nothing.
    const Range ranges[] = {
        { -5, 99, "x\n<<< int f()  >>>" }, { -3, 0, "x\n<<< int  >>>" },  { 3, 40, "x\n<<< )  >>>" },
        { 4, 9, "x\n<<<  >>>" },           { -9, -1, "x\n<<<  >>>" },     { 2, 1, "x\n<<<  >>>" },
    };
    for (const Range& r : ranges) {
        twResetMessageBoxes();
        // The same parser serves every row, so showing a context must leave its tokens as they
        // were.
        parser.errorContext(KelString("x"), r.first, r.last);
        const auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, r.shown) << r.first << " to " << r.last;
        EXPECT_EQ(boxes[0].caption, "Error");
    }
}

} // namespace
