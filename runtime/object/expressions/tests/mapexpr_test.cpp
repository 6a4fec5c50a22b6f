// The expression mapper over the sample meter (fixtures/meter.hpp): the
// values of expressions and the types they come in, the evaluation's
// messages and what the target receives after one, calls, signals, stored
// postfix texts that the parser never writes, the direction, the stored
// form and the change road through the operands' probes.
#include "tests/fixtures/meter.hpp"
#include "tests/shownmessages.hpp"
#include "tests/hookslots.hpp"
#include "tests/mappertesting.hpp"

#include <datael.hpp>
#include <exprpars.hpp>
#include <fieldel.hpp>
#include <mapexpr.hpp>
#include <memcand.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <table.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using mappertesting::TestSide;
using objecttesting::SlotScope;

using objecttesting::str;
using Box = objecttesting::ShownMessages;

namespace {

// A signal side: counts the firings it is asked for.
class SignalSide : public TestSide {
public:
    SignalSide() : TestSide("KelSignal") { }
    void fireMemberProbe() override { ++fFired; }
    int fFired { 0 };
};

// A meter with fCount 5, fName "ab", fRate 2.5, fSize 3, fFlag true and
// fValues 10, 20, 30, 40, 50.
class Metered : public ::testing::Test {
protected:
    Metered()
    {
        fMeter.fCount = 5;
        fMeter.fName = "ab";
        fMeter.fRate = 2.5;
        fMeter.fSize = 3u;
        fMeter.fFlag = true;
        for (long value : { 10L, 20L, 30L, 40L, 50L })
            fMeter.fValues.addData(KelData(value));
    }

    // The mapper of the parsed text, its operands bound to the meter.
    void expression(KelExpressionMapper& mapper, const char* text)
    {
        KelRef<KelTypeElementList> elements(new KelTypeElementList());
        KelExpressionParser parser;
        ASSERT_TRUE(parser.validStateExpression(KelString(text),
                                                KelMetaObject::getMetaObject(KelAtom("SampleMeter"), true),
                                                elements, mapper.fPostfixExpr))
            << text;
        mapper.fElements = elements;
        elements->setParentObject(&fMeter, &mapper);
    }

    // What the text writes into a numeric target; the messages it shows go
    // to Box::fShown.
    KelData evaluate(const char* text, TestSide* target = nullptr)
    {
        KelExpressionMapper mapper;
        expression(mapper, text);
        return run(mapper, target);
    }

    KelData run(KelExpressionMapper& mapper, TestSide* target = nullptr)
    {
        TestSide numeric("KelNum<long>");
        TestSide& into = target ? *target : numeric;
        Box::fShown.clear();
        SlotScope<decltype(KelMessage::fNativeEditFunc)> hook(KelMessage::fNativeEditFunc, &Box::show);
        KelData unused;
        mapper.valueChanged(unused, nullptr, mapper.fElements, &into);
        fWrites = into.fWrites;
        return into.fValue;
    }

    SampleMeter fMeter;
    int fWrites { 0 };
};

} // namespace

TEST_F(Metered, ExpressionsGiveTheirValuesInTheirTypes)
{
    struct Case {
        const char* text;
        KelType type;
        long value;
    };
    const Case cases[] = {
        // An int member is read as a long.
        { "fCount > 0", kelBooleanType, 1 },
        { "fCount + 1", kelLongType, 6 },
        { "fSize + 1", kelULongType, 4 },
        { "fSize - 4", kelULongType, -1 },
        { "-fCount", kelLongType, -5 },
        { "+fCount", kelIntType, 5 },
        { "!fCount", kelBooleanType, 0 },
        { "!0", kelBooleanType, 1 },
        { "-7 / 2", kelLongType, -3 },
        { "-7 % 2", kelLongType, -1 },
        { "fSize * 2 > 5", kelBooleanType, 1 },
        // The literal true is a long; a boolean member stays a boolean.
        { "true + true", kelLongType, 2 },
        { "fFlag + fFlag", kelIntType, 2 },
        { "fFlag / fFlag", kelBooleanType, 1 },
        { "fFlag && 0", kelBooleanType, 0 },
        { "fFlag || 0", kelBooleanType, 1 },
        { "fCount ? 7 : 8", kelLongType, 7 },
        { "fCount - 5 ? 7 : 8", kelLongType, 8 },
        { "fValues[fCount - 4]", kelLongType, 20 },
        { "twice(fCount) + add(fCount, 2)", kelLongType, 17 },
        // An object argument reaches the function as the member itself.
        { "file(fRecord)", kelLongType, 7 },
        { "label().len", kelUShortType, 5 },
        // A length is unsigned.
        { "fName.len + 1", kelULongType, 3 },
        { "fName + \"x\" == \"abx\"", kelBooleanType, 1 },
        { "fName < \"b\"", kelBooleanType, 1 },
        // A string result is written as whether it is empty.
        { "fName + \"x\"", kelBooleanType, 1 },
        { "\"\" + \"\"", kelBooleanType, 0 },
        { "&fRecord == 0", kelBooleanType, 0 },
        { "fLink == 0", kelBooleanType, 1 },
        { "fLink != 0", kelBooleanType, 0 },
        // A signal operand counts as true.
        { "fSignal && fFlag", kelBooleanType, 1 },
    };
    for (const Case& c : cases) {
        const KelData value = evaluate(c.text);
        EXPECT_EQ(value.getType(), c.type) << c.text;
        EXPECT_EQ(static_cast<long>(value.words().fWord0), c.value) << c.text;
        EXPECT_EQ(fWrites, 1) << c.text;
        EXPECT_TRUE(Box::fShown.empty()) << c.text;
    }
    // Each call received its own arguments, every call made.
    EXPECT_EQ(fMeter.fCalls, (std::vector<long> { 5, 5, 2 }));
    EXPECT_EQ(fMeter.fFiled, (std::vector<SampleRecord*> { &fMeter.fRecord }));
}

TEST_F(Metered, AFailedOperationShowsItsMessageAndWritesItsResult)
{
    struct Case {
        const char* text;
        const char* shown;
        bool written;
    };
    const Case cases[] = {
        { "10 / 0", "Expression Evaluation Error: Attempt to divide by 0.", true },
        { "10 % (fCount - 5)", "Expression Evaluation Error: Attempt to modulo by 0.", true },
        { "fValues[5]", "Expression Evaluation Error: Array index out of range.\nArray length=5, Index=5", false },
        { "fValues[0 - 1]", "Expression Evaluation Error: Array index out of range.\nArray length=5, Index=-1", false },
        { "-fRate",
          "Expression Evaluation Error: Invalid unary operation.\nOperator= undefined token category ??? Type= 11",
          true },
        { "fRate > 1",
          "Expression Evaluation Error: Invalid binary operation.\nOperator= greater than '>' Left type=11 Right "
          "type = 8",
          true },
        { "fName - \"a\"",
          "Expression Evaluation Error: Invalid binary operation.\nOperator= minus '-' Left type=23 Right type = 23",
          true },
    };
    for (const Case& c : cases) {
        const KelData value = evaluate(c.text);
        EXPECT_EQ(Box::fShown, (std::vector<std::string> { c.shown })) << c.text;
        EXPECT_EQ(value.getType(), kelBooleanType) << c.text;
        EXPECT_EQ(static_cast<bool>(value), c.written) << c.text;
    }
}

TEST_F(Metered, ASignalTargetFiresOnTrueAndTakesFalse)
{
    SignalSide signal;
    evaluate("fCount > 1", &signal);
    EXPECT_EQ(signal.fFired, 1);
    EXPECT_EQ(signal.fWrites, 0);
    evaluate("fCount > 9", &signal);
    EXPECT_EQ(signal.fFired, 1);
    EXPECT_EQ(signal.fWrites, 1);
    EXPECT_FALSE(static_cast<bool>(signal.fValue));
}

TEST_F(Metered, StoredPostfixTextsThatNoParserWritesAnswerVoid)
{
    // Operands 0 (fCount) and 1 (the literal 2); every text below is one a
    // stored table could hold.
    const char* texts[] = {
        "2 ",    "-1 ",         "99999999999 ", "0 + ",   "+ ",      "0 1 ?: ", "?: ",   "0 [ ",
        "1 0 [ ", "0 (#1 ",     "0 (# ",        "1 (#0 ", "0 0 , ",  "0 abc ",  ".len ", "0 1 2 + ",
        "0 # ",  "(#99999 ",
    };
    for (const char* text : texts) {
        KelExpressionMapper mapper;
        expression(mapper, "fCount + 2");
        mapper.fPostfixExpr = KelString(text);
        run(mapper);
        EXPECT_EQ(fWrites, 0) << text;
    }
}

TEST_F(Metered, TheNumericOrSignalSideIsTheTarget)
{
    struct Case {
        const char* left;
        const char* right;
        int mapType;
        int initType;
        bool canMapLeft;
        bool canMapRight;
    };
    const Case cases[] = {
        { "KelNum<long>", "SampleMeter", KelMapElement::kelRightToLeft, kelInitWithRight, true, false },
        { "KelSignal", "SampleMeter", KelMapElement::kelRightToLeft, kelInitWithRight, true, false },
        { "SampleMeter", "KelNum<int>", KelMapElement::kelLeftToRight, kelInitWithLeft, false, true },
    };
    for (const Case& c : cases) {
        KelExpressionMapper mapper;
        mapper.fLeftSide = new TestSide(c.left);
        mapper.fRightSide = new TestSide(c.right);
        mapper.computeMapType();
        EXPECT_EQ(static_cast<int>(mapper.fMapType), c.mapType) << c.left;
        EXPECT_EQ(static_cast<int>(mapper.fInitType), c.initType) << c.left;
        EXPECT_EQ(static_cast<bool>(mapper.fCanMapLeft), c.canMapLeft) << c.left;
        EXPECT_EQ(static_cast<bool>(mapper.fCanMapRight), c.canMapRight) << c.left;
        EXPECT_FALSE(static_cast<bool>(mapper.fCanMapBoth)) << c.left;
    }
}

TEST_F(Metered, TheStoredFormKeepsTheExpression)
{
    KelExpressionMapper mapper;
    expression(mapper, "fCount * 2 + fSize");
    mapper.fInfixExpr = KelString("fCount * 2 + fSize");
    mapper.fLeftSide = new TestSide("KelNum<long>");
    mapper.fRightSide = new TestSide("SampleMeter");
    KelTable& stored = mapper.getProperties(false);
    EXPECT_EQ(str(KelString(stored.get(KelAtom("Postfix Expression")))), "0 1 * 2 + ");
    EXPECT_EQ(str(KelString(stored.get(KelAtom("Infix Expression")))), "fCount * 2 + fSize");
    EXPECT_EQ(stored.getType(KelAtom("Expression Elements")), kelTableType);
    EXPECT_FALSE(stored.entryExists(KelAtom("kelMapType")));

    KelExpressionMapper restored;
    restored.setProperties(stored, nullptr, false);
    delete &stored;
    EXPECT_EQ(str(restored.fPostfixExpr), "0 1 * 2 + ");
    EXPECT_EQ(str(restored.fInfixExpr), "fCount * 2 + fSize");
    ASSERT_FALSE(restored.fElements.isNull());
    restored.fElements->setParentObject(&fMeter, &restored);
    EXPECT_EQ(static_cast<long>(run(restored)), 13);

    // An empty expression is not stored.
    KelExpressionMapper empty;
    KelTable& none = empty.getProperties(false);
    EXPECT_FALSE(none.entryExists(KelAtom("Postfix Expression")));
    EXPECT_FALSE(none.entryExists(KelAtom("Infix Expression")));
    EXPECT_FALSE(none.entryExists(KelAtom("Expression Elements")));
    delete &none;
}

// The mapper reads a text's items once; a new text is read afresh, and an
// operand's new value is read at every evaluation.
TEST_F(Metered, ANewTextOrOperandValueIsEvaluatedAfresh)
{
    KelExpressionMapper mapper;
    expression(mapper, "fCount + 1");
    EXPECT_EQ(static_cast<long>(run(mapper)), 6);
    fMeter.fCount = 9;
    EXPECT_EQ(static_cast<long>(run(mapper)), 10);
    expression(mapper, "fCount * 3");
    EXPECT_EQ(static_cast<long>(run(mapper)), 27);
    mapper.fPostfixExpr = "0 9999999999 +";
    EXPECT_FALSE(run(mapper).isDataValid()) << "an operand number of more digits than a list holds";
}

// Mappers share the items of texts read before on their thread: each text
// keeps its own, however many others were read in between, and a mapper
// whose text changes to another of the same length reads the new one.
TEST_F(Metered, EachTextIsEvaluatedWithItsOwnItemsWhateverWasReadBefore)
{
    struct Case {
        const char* text;
        long value;
    };
    const Case cases[] = {
        { "fCount + 1", 6 }, { "fCount - 1", 4 }, { "fCount * 2", 10 },
        { "fCount / 5", 1 }, { "fCount % 3", 2 }, { "fCount + fSize", 8 },
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases)
            EXPECT_EQ(static_cast<long>(evaluate(c.text)), c.value) << c.text << ", round " << round;
    }
    KelExpressionMapper mapper;
    expression(mapper, "fCount + 1");
    EXPECT_EQ(static_cast<long>(run(mapper)), 6);
    mapper.fPostfixExpr = "0 1 - ";
    EXPECT_EQ(static_cast<long>(run(mapper)), 4);
}

// A field element of a subclass is read through its own getMemberData,
// not the plain field element's reading.
TEST_F(Metered, AFieldElementOfASubclassIsReadItsOwnWay)
{
    class Fixed : public KelFieldElement {
    public:
        void getMemberData(KelData& data, KelProbeObject*& source) override
        {
            source = nullptr;
            data = KelData(40L);
        }
    };
    KelExpressionMapper mapper;
    KelRef<KelTypeElementList> elements(new KelTypeElementList());
    elements->pushElement(new Fixed());
    elements->pushElement(new KelDataElement(KelData(2L)));
    mapper.fElements = elements;
    mapper.fPostfixExpr = "0 1 + ";
    EXPECT_EQ(static_cast<long>(run(mapper)), 42);
}

TEST_F(Metered, AnOperandChangeWritesTheNewValue)
{
    KelExpressionMapper mapper;
    expression(mapper, "fCount > 6");
    auto* target = new TestSide("KelNum<long>");
    mapper.fLeftSide = target;
    mapper.fRightSide = new TestSide("SampleMeter");
    mapper.computeMapType();
    mapper.insertRightHandSide(&fMeter);
    fMeter.fCount = 7;
    EXPECT_EQ(target->fWrites, 1);
    EXPECT_TRUE(static_cast<bool>(target->fValue));
    fMeter.fCount = 2;
    EXPECT_EQ(target->fWrites, 2);
    EXPECT_FALSE(static_cast<bool>(target->fValue));
    mapper.removeRightHandSide(&fMeter);
    fMeter.fCount = 9;
    EXPECT_EQ(target->fWrites, 2);
}

TEST(KelExpressionMapper, TheBuilderIsOfferedAnIntegerResult)
{
    KelExpressionMapper mapper;
    TestSide number("KelNum<long>");
    TestSide object("SampleMeter");
    EXPECT_TRUE(mapper.validate(&number));
    EXPECT_TRUE(mapper.validate(&number, &object));
    EXPECT_TRUE(mapper.validate(&object, &number));
    EXPECT_FALSE(mapper.validate(&number, &number));
    KelTypedSeq candidates(kelVoidPtrType, 4, false);
    mapper.getCandidateList(&number, candidates);
    EXPECT_EQ(candidates.getLength(), 0);
    mapper.getCandidateList(&object, candidates);
    ASSERT_EQ(candidates.getLength(), 1);
    auto* candidate = static_cast<KelFieldCandidate*>(static_cast<void*>(candidates.get(0).getPtr()));
    EXPECT_EQ(str(candidate->fName), "result");
    EXPECT_EQ(std::string(candidate->fType.str()), "KelNum<int>");
    delete candidate;
    EXPECT_EQ(str(mapper.getPrintName()), "Map Expression to Numeric");
}
