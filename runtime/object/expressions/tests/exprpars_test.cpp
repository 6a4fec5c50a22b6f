// The expression parser over the sample meter (fixtures/meter.hpp): the
// postfix text and the operands of valid expressions, grouping and
// precedence, literals, and every error message in its words.
#include "tests/fixtures/meter.hpp"
#include "tests/shownmessages.hpp"
#include "tests/hookslots.hpp"
#include "tests/smallstack.hpp"

#include <datael.hpp>
#include <exprpars.hpp>
#include <kelclass.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <objectglue.hpp>
#include <sigdesc.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using objecttesting::SlotScope;

using objecttesting::str;
using Box = objecttesting::ShownMessages;

namespace {

// What one call of parse observed. The operands stand in the order of their numbers in the postfix
// text, so operands[2] is what a 2 in that text refers to.
struct Parsed {
    bool valid { false };
    std::string postfix;
    // Each operand's name, or its path for a member reached along one.
    std::vector<std::string> operands;
    std::vector<std::string> shown;
};

// Runs one expression through a new parser against the named class. The list of shown messages is
// shared between calls, so it is emptied first, and Box::show goes into the message slot before
// the parser runs, so that the messages end up in fShown for the tests to compare.
Parsed parse(const char* text, const char* className = "SampleMeter")
{
    Box::fShown.clear();
    SlotScope<decltype(KelMessage::fNativeEditFunc)> hook(KelMessage::fNativeEditFunc, &Box::show);
    KelRef<KelTypeElementList> elements(new KelTypeElementList());
    // A text that no case expects from a valid expression, so the tests can tell that a refused
    // one leaves the caller's postfix text as it was.
    KelString postfix("untouched");
    KelExpressionParser parser;
    Parsed out;
    out.valid = parser.validStateExpression(KelString(text), KelMetaObject::getMetaObject(KelAtom(className), true),
                                            elements, postfix);
    out.postfix = str(postfix);
    for (long i = 0; i < elements->getLength(); ++i)
        out.operands.push_back(str(KelString(elements->getElement(i)->fName)));
    // Copied, because the next call of parse empties the shared list.
    out.shown = Box::fShown;
    return out;
}

} // namespace

// A number in the postfix text is an index into the operands and not a value: in "0 1 + " for
// "fCount + 1" the 1 means the second operand, which happens to be the literal 1. In the first
// case the literal 0 is written twice and has index 1 both times.
TEST(KelExpressionParser, ValidExpressionsGiveTheirPostfixTextAndOperands)
{
    struct Case {
        const char* text;
        const char* postfix;
        std::vector<std::string> operands;
    };
    // A call puts its arguments first, then the function, then "(#" with the number of arguments.
    // In "twice(fCount) + add(1, 2)" the operands are twice 0, fCount 1, add 2 and the literals 3
    // and 4, which gives "1 0 (#1", then "3 4 2 (#2", then the plus. A subscript likewise comes
    // before its array. Unary minus and dereference are written "-#" and "*#", which keeps them
    // apart from the binary signs.
    const Case cases[] = {
        { "fCount > 0 && fName.len != 0", "0 1 > 2 .len 1 != && ", { "fCount", "0", "fName" } },
        { "fCount + 1", "0 1 + ", { "fCount", "1" } },
        { "-fCount", "0 -# ", { "fCount" } },
        { "fCount ? fSize : fRate", "0 1 2 ?: ", { "fCount", "fSize", "fRate" } },
        { "!(fFlag && fCount)", "0 1 && ! ", { "fFlag", "fCount" } },
        // Grouping: the logical operators and ?: to the right, the rest
        // to the left.
        { "fCount || fSize || fFlag", "0 1 2 || || ", { "fCount", "fSize", "fFlag" } },
        { "fCount == fSize != fFlag", "0 1 == 2 != ", { "fCount", "fSize", "fFlag" } },
        { "fCount - fSize - fFlag", "0 1 - 2 - ", { "fCount", "fSize", "fFlag" } },
        { "fCount / fSize % fFlag", "0 1 / 2 % ", { "fCount", "fSize", "fFlag" } },
        { "fCount ? 1 : fSize ? 2 : 3", "0 1 2 3 4 ?: ?: ", { "fCount", "1", "fSize", "2", "3" } },
        // Precedence: * before +, + before <, < before ==, == before &&.
        { "fCount + fSize * 2 < 7 == fFlag && 1", "0 1 2 * + 3 < 4 == 5 && ",
          { "fCount", "fSize", "2", "7", "fFlag", "1" } },
        { "(fCount + fSize) * 2", "0 1 + 2 * ", { "fCount", "fSize", "2" } },
        // The same member or literal twice is one operand.
        { "fCount * fCount + 2 - 2", "0 0 * 1 + 1 - ", { "fCount", "2" } },
        // Members along paths, both spellings.
        { "fRecord.fCount > fLink->fCount", "0 1 > ", { "fCount", "fCount" } },
        // The member is an operand before its subscript or its arguments.
        { "fValues[fCount + 1] > 2", "1 2 + 0 [ 3 > ", { "fValues", "fCount", "1", "2" } },
        { "twice(fCount) + add(1, 2)", "1 0 (#1 3 4 2 (#2 + ", { "twice", "fCount", "add", "1", "2" } },
        { "label().len", "0 (#0 .len ", { "label" } },
        { "*fLevel + 1", "0 *# 1 + ", { "fLevel", "1" } },
        { "&fRecord == 0", "0 & 1 == ", { "fRecord", "0" } },
        { "fLink == 0", "0 1 == ", { "fLink", "0" } },
        // An object member may be passed as it is to a call.
        { "file(fRecord)", "1 0 (#1 ", { "file", "fRecord" } },
        { "\"abc\".len == 3", "0 .len 1 == ", { "\"abc\"", "3" } },
        { "'x' + 1.5 + true + false", "0 1 + 2 + 3 + ", { "'x'", "1.5", "true", "false" } },
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        EXPECT_TRUE(parsed.valid) << c.text;
        EXPECT_EQ(parsed.postfix, c.postfix) << c.text;
        EXPECT_EQ(parsed.operands, c.operands) << c.text;
        EXPECT_TRUE(parsed.shown.empty()) << c.text << ": " << (parsed.shown.empty() ? "" : parsed.shown[0]);
    }
}

// A minus sign is no part of a literal: "-12" gives the value 12, and the postfix text has "-#"
// after operand 3. true and false are held as kelIntType although their type name is "long", and a
// character constant is held as a long with the character's code.
TEST(KelExpressionParser, LiteralsKeepTheirValuesAndTypes)
{
    KelRef<KelTypeElementList> elements(new KelTypeElementList());
    KelString postfix;
    KelExpressionParser parser;
    ASSERT_TRUE(parser.validStateExpression(KelString("true + false + 'A' + -12 + 2.5e1 + \"a b\""),
                                            KelMetaObject::getMetaObject(KelAtom("SampleMeter"), true), elements,
                                            postfix));
    struct Expected {
        KelType type;
        const char* typeName;
    };
    // One row for each literal in the order written. Row and operand index agree because no
    // literal occurs twice in the expression.
    const Expected expected[] = {
        { kelIntType, "long" },  { kelIntType, "long" },     { kelLongType, "long" },
        { kelLongType, "long" }, { kelDoubleType, "double" }, { kelStringType, "KelString" },
    };
    // Ends the test when the count is wrong, since the loop and the lines after it read elements 0
    // to 5.
    ASSERT_EQ(elements->getLength(), 6);
    for (long i = 0; i < 6; ++i) {
        auto* literal = dynamic_cast<KelDataElement*>(elements->getElement(i));
        ASSERT_NE(literal, nullptr) << i;
        EXPECT_EQ(literal->getValue().getType(), expected[i].type) << i;
        EXPECT_EQ(str(KelString(literal->fTypeName)), expected[i].typeName) << i;
    }
    // The result of the cast is used unchecked because the loop above has already ended the test
    // if one of the six is no KelDataElement.
    auto value = [&elements](long i) { return dynamic_cast<KelDataElement*>(elements->getElement(i))->getValue(); };
    EXPECT_EQ(static_cast<int>(value(0)), 1);
    EXPECT_EQ(static_cast<int>(value(1)), 0);
    EXPECT_EQ(static_cast<long>(value(2)), 'A');
    EXPECT_EQ(static_cast<long>(value(3)), 12);
    EXPECT_DOUBLE_EQ(static_cast<double>(value(4)), 25.0);
    // The value comes without its quotes, while the name of such an operand keeps them, as the
    // "abc" case of the test above shows.
    EXPECT_EQ(str(KelString(value(5))), "a b");
    EXPECT_EQ(str(postfix), "0 1 + 2 + 3 -# + 4 + 5 + ");
}

// After the line break, a message repeats the expression in the scanner's spacing, with the
// refused part between the marks. In "add(1)" that part is the closing parenthesis: "add", "(" and
// "1 " are written first, then " <<< ", then ") " and " >>> ".
TEST(KelExpressionParser, InvalidExpressionsShowTheirMessage)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // "**fLevel" and "&&fRecord" fail in different ways because the scanner reads two asterisks as
    // two tokens but "&&" as one logical operator. "fCount # 1" fails in the scan itself: the 7
    // right behind the repeated text is the position of the '#', and the last line holds what was
    // read before it.
    const Case cases[] = {
        { "fCount +", "Error: Expected simple expression, not \nfCount <<< +  >>> " },
        { "", "Error: Expected simple expression, not \n >>> " },
        { "fCount fSize", "Error: Syntax Error near\n <<< fCount fSize >>> " },
        { "(fCount fSize)", "Error: 'right paren ')'' Expected.\n( <<< fCount fSize)  >>> " },
        { "fCount ? 1 fSize", "Error: 'colon ':'' Expected.\nfCount?  <<< 1 fSize >>> " },
        { "add(1)", "Error: Function add takes 2 argument(s). (1 argument(s) passed)\nadd(1  <<< )  >>> " },
        { "**fLevel", "Error: Only 1 level of indirection is allowed.\n*  <<< * fLevel >>> " },
        { "&&fRecord", "Error: Expected simple expression, not &&\n <<< && fRecord >>> " },
        { "fLevel > 1", "Error: Primitive pointer types must be dereferenced. (fLevel)\n <<< fLevel> 1  >>> " },
        { "*fLink", "Error: Complex objects may not be dereferenced. (fLink)\n*  <<< fLink >>> " },
        { "fRecord == 0",
          "Error: Complex objects must have their address taken using '&'. (fRecord)\n <<< fRecord== 0  >>> " },
        { "fCount.len", "Error: Field fCount must be an KelString type to apply 'length' operator.\n <<< fCount.len  >>> " },
        { "&fValues.len",
          "Error: Field fValues Applying 'length' operator to arrays is not supported.\n&  <<< fValues.len  >>> " },
        { "twice(1).len",
          "Error: Function twice must return KelString type to apply 'length' operator.\ntwice(1  <<< ) .len  >>> " },
        { "fCount[1]", "Error: Subscripting may only be done on array fields. (fCount)\n <<< fCount[ 1  >>> ] " },
        { "label[1]", "Error: Subscripting function return not supported. (label)\n <<< label[ 1  >>> ] " },
        { "fCount(1)", "Error: Can't pass parameters to a member field. (fCount)\n <<< fCount(1  >>> ) " },
        { "twice + 1", "Error: Function address may not be used in expressions. (twice)\n <<< twice+ 1  >>> " },
        { "fRecord.fNothing", "Error: Bad member reference (fRecord.fNothing)\n <<< fRecord.fNothing >>> " },
        { "fNothing->fCount", "Error: Bad member reference (fNothing.fCount)\nfNothing->  <<< fCount >>> " },
        { "fCount # 1", "Error: Unrecognized token 'fCount # 17\nfCount" },
        // A function without a value cannot stand in an expression.
        { "stamp()", "Error: Function return type not supported. (stamp)\n <<< stamp()  >>> " },
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        EXPECT_FALSE(parsed.valid) << c.text;
        EXPECT_EQ(parsed.postfix, "untouched") << c.text;
        // The whole list is compared, so a second message for the same expression fails the test
        // as well.
        EXPECT_EQ(parsed.shown, (std::vector<std::string> { c.shown })) << c.text;
    }
}

namespace {

// Zero or a negative number of times gives an empty text.
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

// On the smallest thread stack: every kind of nesting is read up to the
// limit, and one level more, or the 499 parentheses that fit a text, is
// refused with the message that points at where; a long chain of binary
// operators is no nesting.
TEST(KelExpressionParser, NestingPastTheLimitIsRefusedWhereItGoesTooDeep)
{
    // A text is made of a number of openings, one operand and as many closings: "!(" taken twice
    // gives "!(!(fCount))".
    struct Shape {
        const char* open;
        const char* operand;
        const char* close;
        int levels;  // levels of nesting each repetition adds
    };
    const Shape shapes[] = {
        { "(", "fCount", ")", 1 },
        { "-", "fCount", "", 1 },
        { "!(", "fCount", ")", 2 },
        { "twice(", "1", ")", 1 },
        { "fCount ? (", "1", ") : 2", 2 },
    };
    // Only the beginning of the message is the same for every shape; what follows "near" depends
    // on the expression. The checks below therefore compare the beginning and then look for the
    // mark.
    const std::string refusal = "Error: Expression nested deeper than " + std::to_string(kelMaxExpressionNesting)
        + " levels near\n";
    objecttesting::runOnSmallestStack([&] {
        for (const Shape& shape : shapes) {
            // The largest number of repetitions within the limit. With a limit of 100, say, "!("
            // adds two levels each time and fits 50 times; 51 make 102 levels and have to be
            // refused.
            const int fits = kelMaxExpressionNesting / shape.levels;
            for (int times : { fits, fits + 1, 499 }) {
                const std::string text = repeated(shape.open, times) + shape.operand + repeated(shape.close, times);
                // The scanner refuses an overlong text for its length, before any nesting is
                // looked at, so such a combination would say nothing about the nesting limit.
                if (text.size() > 999)
                    continue;
                const Parsed parsed = parse(text.c_str());
                const bool accepted = times == fits;
                EXPECT_EQ(parsed.valid, accepted) << text;
                if (accepted) {
                    EXPECT_TRUE(parsed.shown.empty()) << text;
                    continue;
                }
                // A failure here leaves the whole lambda, which keeps the lines below from reading
                // shown[0] of an empty list.
                ASSERT_EQ(parsed.shown.size(), 1u) << text;
                // A search with rfind from position 0 can match only at the very start, so this
                // asks whether the message begins with the refusal.
                EXPECT_EQ(parsed.shown[0].rfind(refusal, 0), 0u) << parsed.shown[0];
                EXPECT_NE(parsed.shown[0].find("<<<"), std::string::npos) << parsed.shown[0];
            }
        }
        for (const char* op : { " + ", " * ", " < ", " == ", " && ", " || " }) {
            // The division keeps the chain short enough for one text. " + " and "fCount" are 9
            // characters, so 110 repetitions after the first operand make 996 characters; a
            // four-character operator gets 99 repetitions and reaches 996 too.
            const std::string chain = "fCount" + repeated(std::string(op) + "fCount", 990 / (std::strlen(op) + 6));
            EXPECT_TRUE(parse(chain.c_str()).valid) << op;
        }
    });
}

// Three ways for a member name to lead nowhere. The first must show a message and the second must
// show none, so both check the list of messages as well as the result.
TEST(KelExpressionParser, PathsNeedAClassAndEndInAName)
{
    // Without a class no member is known.
    const Parsed noClass = parse("fCount", "NoSuchClass");
    EXPECT_FALSE(noClass.valid);
    EXPECT_EQ(noClass.shown, (std::vector<std::string> { "Error: Bad member reference (fCount)\n <<< fCount >>> " }));
    // A path that ends in "->" fails without a message of its own.
    const Parsed open = parse("fLink->");
    EXPECT_FALSE(open.valid);
    EXPECT_TRUE(open.shown.empty());
    // More than ten components name no member.
    const Parsed deep = parse("fRecord.fRecord.fRecord.fRecord.fRecord.fRecord.fRecord.fRecord.fRecord.fRecord.fCount");
    // The path has ten times fRecord and then fCount, eleven components in all. The scanner passes
    // it on as one identifier, so the refusal comes from the parser. Only the result is checked,
    // not the message.
    EXPECT_FALSE(deep.valid);
}

// A new user calls a class's functions in conditions as its description
// lists them, so every function the library describes parses as a call with
// as many arguments as its signature takes; one that answers nothing is
// refused for its result, and for nothing else.
TEST(KelExpressionParser, EveryFunctionOfTheLibraryParsesAsACall)
{
    int calls = 0;
    KelMetaObjectIterator registry;
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        // A class may come without a module name, and a std::string must not be built from null.
        // The empty name then differs from the library's and the class is passed over.
        const std::string module = meta->moduleName() ? meta->moduleName() : "";
        if (module != kelObjectModuleName)
            continue;
        const std::string className = meta->className().str();
        const long base = meta->getFunctionBaseIndex();
        // The indexes of the class's local functions begin at its base index and not at 0.
        for (long index = base; index < base + meta->getLocalFunctionCount(); ++index) {
            const std::string name = meta->getFunctionName(index).str();
            KelSignatureDescriptor* signature = meta->getLocalSignatureDescriptorFromIndex(index);
            long arguments = signature ? signature->length() : 0;
            // A signature whose single entry is "void" stands for no parameters, so the call has
            // to be written as name().
            if (arguments == 1 && (*signature)[0].getType() == KelAtom("void"))
                arguments = 0;
            std::string call = name + "(";
            // A 0 is passed whatever the type of the parameter, so the test counts on the parser
            // comparing the number of arguments and not their types. Three arguments give "name(0,
            // 0, 0)".
            for (long i = 0; i < arguments; ++i)
                call += i ? ", 0" : "0";
            call += ")";
            const Parsed parsed = parse(call.c_str(), className.c_str());
            const std::string shown = parsed.shown.empty() ? "" : parsed.shown[0];
            // Checked after the parse so that the report can carry the message the call led to.
            if (!signature) {
                ADD_FAILURE() << className << "::" << name << " is described without its signature: " << shown;
                continue;
            }
            if (signature->getReturnType().getType() == KelAtom("void")) {
                // The parser has to get as far as the type of the result: an unknown name or a
                // wrong number of arguments would give a message with another beginning.
                EXPECT_EQ(shown.rfind("Error: Function return type not supported. (" + name + ")", 0), 0u)
                    << className << "::" << call << ": " << shown;
            } else {
                EXPECT_TRUE(parsed.valid) << className << "::" << call << ": " << shown;
                // The space after the number is part of the search; without it "(#1" would also be
                // found in "(#10".
                EXPECT_NE(parsed.postfix.find("(#" + std::to_string(arguments) + " "), std::string::npos)
                    << className << "::" << call << ": " << parsed.postfix;
            }
            ++calls;
        }
    }
    // Without this the test would pass even if the loop had met no function at all.
    EXPECT_GT(calls, 0);
}

// Members the library holds through counted pointers are described as
// pointers: compared with 0 as they are, never dereferenced.
TEST(KelExpressionParser, LibraryPointerMembersAreTakenAsPointers)
{
    struct Case {
        const char* className;
        const char* text;
        const char* shown;  // null: valid
    };
    const Case cases[] = {
        { "KelMessage", "parent == 0", nullptr },
        { "KelMessage", "*parent", "Error: Complex objects may not be dereferenced. (parent)\n*  <<< parent >>> " },
        { "KelMessage", "parent.len",
          "Error: Field parent must be an KelString type to apply 'length' operator.\n <<< parent.len  >>> " },
        { "KelArraySurrogate", "fRealArray != 0", nullptr },
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text, c.className);
        // `shown` decides both checks: null asks for a valid expression without a message, a text
        // asks for a refusal with exactly that one message.
        EXPECT_EQ(parsed.valid, c.shown == nullptr) << c.text;
        EXPECT_EQ(parsed.shown, c.shown ? std::vector<std::string> { c.shown } : std::vector<std::string> {})
            << c.text;
    }
}

// A field's description is remembered between parses; a class whose field
// tables change after a parse is asked again by the next parse and by the
// binding of elements made before the change.
TEST(KelExpressionParser, AFieldDescriptionChangedAfterAParseIsSeenByTheNextParseAndTheBinding)
{
    auto* meta = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(KelAtom("SampleMeter"), true));
    ASSERT_NE(meta, nullptr);
    const long index = meta->getFieldIndex(KelAtom("fCount"));
    ASSERT_GE(index, 0);
    const KelAtom typeKey("kel_type");
    const KelAtom pointerKey("pointer");
    // Read before the first change, because this is the value that Restore puts back.
    const KelAtom original = meta->getFieldTypeName(index);
    // Undoes the changes when the test ends, also when an ASSERT leaves it early. The meta-object
    // is the registered one that the other tests on SampleMeter look up by name, so a changed type
    // or pointer flag would otherwise reach them.
    struct Restore {
        KelRTMetaObject* meta;
        long index;
        KelAtom typeKey, pointerKey, type;
        ~Restore()
        {
            meta->setFieldAttributeByIndex(index, typeKey, KelData(type), KelData(KEL_NIL_ATOM));
            meta->setFieldAttributeByIndex(index, pointerKey, KelData(false), KelData(false));
        }
    } restore { meta, index, typeKey, pointerKey, original };

    const auto operandType = [&](KelTypeElementList& list) { return str(KelString(list.getElement(0)->fTypeName)); };
    // Each call makes a new parser, so whatever is remembered from one parse to the next cannot
    // sit in the parser object. The callers hold the list through a KelRef of their own, so the
    // temporary one made here from its address is not its only holder.
    const auto parseInto = [&](KelTypeElementList& list) {
        KelString postfix;
        KelExpressionParser parser;
        return parser.validStateExpression(KelString("fCount + 1"), meta, KelRef<KelTypeElementList>(&list), postfix);
    };
    KelRef<KelTypeElementList> before(new KelTypeElementList());
    ASSERT_TRUE(parseInto(*before));
    EXPECT_EQ(operandType(*before), str(KelString(original)));

    meta->setFieldAttributeByIndex(index, typeKey, KelData(KelAtom("KelNum<long>")), KelData(KEL_NIL_ATOM));
    // The element made before the change is bound to the type the class
    // gives now.
    SampleMeter meter;
    KelTypeElement* made = before->getElement(0);
    made->setParentObject(&meter, nullptr);
    EXPECT_EQ(str(KelString(made->getMemberType())), "KelNum<long>");
    // A separate list, so that its element 0 comes from this parse and not from the one before the
    // change.
    KelRef<KelTypeElementList> after(new KelTypeElementList());
    ASSERT_TRUE(parseInto(*after));
    EXPECT_EQ(operandType(*after), "KelNum<long>");

    // A field now described as a pointer is a pointer to the next parse.
    meta->setFieldAttributeByIndex(index, pointerKey, KelData(true), KelData(false));
    Box::fShown.clear();
    // The hook goes in only now because this is the one parse in the test that is expected to show
    // a message.
    SlotScope<decltype(KelMessage::fNativeEditFunc)> hook(KelMessage::fNativeEditFunc, &Box::show);
    KelRef<KelTypeElementList> pointer(new KelTypeElementList());
    EXPECT_FALSE(parseInto(*pointer));
    // The marks enclose all three tokens. fCount has no space after it, the plus and the 1 have
    // one each, and the closing mark begins with another, which makes the two spaces before ">>>".
    EXPECT_EQ(Box::fShown,
              std::vector<std::string> { "Error: Primitive pointer types must be dereferenced. (fCount)\n"
                                         " <<< fCount+ 1  >>> " });
}

namespace {

// A description of SampleMeter's fCount whose type the test changes without
// a setter: a subclass of the run-time meta-object may answer otherwise
// later, so the parser must not keep what it answered.
class ChangingMeterClass : public KelRTMetaObject {
public:
    ChangingMeterClass()
        : KelRTMetaObject(KelAtom("ExprChangingMeter"), "TEST", kelMetaClass, sizeof(SampleMeter), nullptr,
                          SampleMeter::_kelFit(), SampleMeter::_kelFnt(), false)
    {
    }
    // The overrides agree on one field: fCount has index 1, which is also the base index. Another
    // name gives -1, another index gives the nil atom as its name, and there is no super class in
    // which to go on looking.
    long getFieldIndex(const KelAtom& name) override { return name == KelAtom("fCount") ? 1 : -1; }
    long getFieldCount() override { return 2; }
    long getFieldBaseIndex() override { return 1; }
    KelMetaObject* getSuperClassMO() override { return nullptr; }
    KelAtom getFieldName(long index) override { return index == 1 ? KelAtom("fCount") : KEL_NIL_ATOM; }
    KelAtom getDefiningClassFromFieldIndex(long) override { return KelAtom("ExprChangingMeter"); }
    KelAtom getFieldTypeName(long) override { return fType; }
    // The result is a reference, so the answer has to live in the object, and the next call
    // overwrites it. Handing back the default means that no attribute is set, so fCount is not
    // described as a pointer.
    KelData& getFieldAttributeByIndex(long, const KelAtom&, const KelData& defaultValue) override
    {
        fAnswer = defaultValue;
        return fAnswer;
    }

    // The test assigns this directly between two parses, so no method of the meta-object is called
    // that could announce the change.
    KelAtom fType { "KelNum<int>" };
    KelData fAnswer;
};

} // namespace

TEST(KelExpressionParser, ADescriptionThatMayAnswerOtherwiseIsAskedAtEveryParse)
{
    ChangingMeterClass meta;
    // List and parser are new at each call, so an old type in the second answer could come only
    // from something remembered outside them.
    const auto typeOfCount = [&meta] {
        KelRef<KelTypeElementList> elements(new KelTypeElementList());
        KelString postfix;
        KelExpressionParser parser;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // returns a string. After a failure an empty list gives the empty string, which makes the
        // comparison fail without reading an element that is not there.
        EXPECT_TRUE(parser.validStateExpression(KelString("fCount + 1"), &meta, elements, postfix));
        return elements->getLength() > 0 ? str(KelString(elements->getElement(0)->fTypeName)) : std::string();
    };
    EXPECT_EQ(typeOfCount(), "KelNum<int>");
    meta.fType = KelAtom("KelNum<long>");
    EXPECT_EQ(typeOfCount(), "KelNum<long>");
}
