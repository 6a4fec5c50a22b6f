// The expression property object over the sample meter
// (fixtures/meter.hpp): a disable condition typed in a sheet, its postfix
// text and operands, its stored form restored and driving an interactor's
// setDisable; rejected, corrected and cleared texts.
#include "tests/fixtures/meter.hpp"
#include "tests/shownmessages.hpp"
#include "tests/hookslots.hpp"

#include <datael.hpp>
#include <exprprop.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <interact.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <objviewmapper.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using objecttesting::SlotScope;

using objecttesting::str;

namespace {

struct Box {
    static KelDialog* show(KelObject* object, KelDialogArg&)
    {
        auto* message = static_cast<KelMessage*>(object);
        fShown.push_back(str(message->titleName));
        return nullptr;
    }
    static inline std::vector<std::string> fShown;
};

KelMetaObject* meterClass()
{
    return KelMetaObject::getMetaObject(KelAtom("SampleMeter"), true);
}

bool enter(KelExpressionPropertyObject& object, const char* text)
{
    Box::fShown.clear();
    SlotScope<decltype(KelMessage::fNativeEditFunc)> hook(KelMessage::fNativeEditFunc, &Box::show);
    KelString typed(text);
    return object.setDataString(typed);
}

const char* const kCondition = "fCount > 0 && fName.len != 0";

} // namespace

TEST(KelExpressionPropertyObject, ADisableConditionIsParsedStoredRestoredAndDrivesTheView)
{
    KelString pending;
    KelExpressionPropertyObject object(meterClass(), nullptr, &pending);
    ASSERT_TRUE(enter(object, kCondition));
    EXPECT_TRUE(Box::fShown.empty());
    EXPECT_EQ(str(object.getPostfixExpr()), "0 1 > 2 .len 1 != && ");
    EXPECT_EQ(str(object.getInfixExpr()), kCondition);
    EXPECT_EQ(str(object.getDataString()), kCondition);

    // The operands: the two fields and the one literal 0.
    KelTypeElementList& operands = *object.getTypeElements();
    ASSERT_EQ(operands.getLength(), 3);
    EXPECT_NE(dynamic_cast<KelFieldElement*>(operands.getElement(0)), nullptr);
    EXPECT_EQ(str(KelString(operands.getElement(0)->fName)), "fCount");
    auto* zero = dynamic_cast<KelDataElement*>(operands.getElement(1));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getValue().getType(), kelLongType);
    EXPECT_EQ(static_cast<long>(zero->getValue()), 0);
    EXPECT_NE(dynamic_cast<KelFieldElement*>(operands.getElement(2)), nullptr);
    EXPECT_EQ(str(KelString(operands.getElement(2)->fName)), "fName");

    // The mapper: right to left, into the interactor's setDisable.
    KelExpressionMapper* mapper = object.fExpressionMapper;
    ASSERT_NE(mapper, nullptr);
    auto* disable = dynamic_cast<KelFunctionElement*>(static_cast<KelTypeElement*>(mapper->fLeftSide));
    ASSERT_NE(disable, nullptr);
    EXPECT_EQ(str(KelString(disable->fName)), "setDisable");
    EXPECT_EQ(str(KelString(disable->fTypeName)), "KelFunction");
    EXPECT_EQ(str(KelString(disable->fDeclarator)), "KelInteractor");

    // The stored form, restored as a view's condition is.
    std::unique_ptr<KelTable> stored(static_cast<KelTable*>(object));
    ASSERT_NE(stored, nullptr);
    KelObjectViewMapper condition;
    condition.setProperties(*stored, nullptr, false);
    ASSERT_EQ(condition.fMapList.length(), 1);
    auto* restored = dynamic_cast<KelExpressionMapper*>(condition.fMapList[0]);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(str(restored->fPostfixExpr), "0 1 > 2 .len 1 != && ");
    EXPECT_EQ(str(restored->fInfixExpr), kCondition);
    ASSERT_FALSE(restored->fElements.isNull());
    EXPECT_EQ(restored->fElements->getLength(), 3);
    EXPECT_EQ(static_cast<int>(restored->fMapType), KelMapElement::kelRightToLeft);

    // A property object made from the stored form shows the expression.
    KelString again;
    KelExpressionPropertyObject reopened(meterClass(), stored.get(), &again);
    EXPECT_EQ(str(reopened.getDataString()), kCondition);
    // Closed without a new text, it gives the same expression back.
    EXPECT_EQ(str(reopened.getPostfixExpr()), "0 1 > 2 .len 1 != && ");
    EXPECT_EQ(reopened.getTypeElements()->getLength(), 3);
    std::unique_ptr<KelTable> unchanged(static_cast<KelTable*>(reopened));
    ASSERT_NE(unchanged, nullptr);

    // Whenever an operand changes, the value goes to setDisable.
    SampleMeter meter;
    meter.fName = "x";
    KelInteractor view;
    condition.insertProbes(&view, &meter);
    EXPECT_FALSE(view.isDisabledByRequest());
    meter.fCount = 3;
    EXPECT_TRUE(view.isDisabledByRequest());
    meter.fName = "";
    EXPECT_FALSE(view.isDisabledByRequest());
    meter.fName = "back";
    EXPECT_TRUE(view.isDisabledByRequest());
    meter.fCount = 0;
    EXPECT_FALSE(view.isDisabledByRequest());
    condition.removeProbes(&view, &meter);
    meter.fCount = 4;
    EXPECT_FALSE(view.isDisabledByRequest());
}

TEST(KelExpressionPropertyObject, ARejectedTextWaitsAndTheLastExpressionStays)
{
    KelString pending;
    KelExpressionPropertyObject object(meterClass(), nullptr, &pending);
    ASSERT_TRUE(enter(object, "  fCount > 1\t\n"));
    EXPECT_EQ(str(object.getDataString()), "fCount > 1");

    EXPECT_FALSE(enter(object, " fCount > "));
    EXPECT_EQ(Box::fShown, (std::vector<std::string> { "Error" }));
    EXPECT_FALSE(object.getTextIsValid());
    EXPECT_TRUE(object.fTextRejected);
    EXPECT_EQ(str(pending), "fCount >");
    EXPECT_EQ(str(object.getDataString()), "fCount >");
    // The accepted expression and its operands are untouched.
    EXPECT_EQ(str(object.fExpressionMapper->fPostfixExpr), "0 1 > ");
    EXPECT_EQ(object.getTypeElements()->getLength(), 2);
    EXPECT_EQ(str(object.getPostfixExpr()), "0 1 > ");

    // A valid text empties the pending one.
    ASSERT_TRUE(enter(object, "fSize == 2"));
    EXPECT_EQ(str(pending), "");
    EXPECT_EQ(str(object.getDataString()), "fSize == 2");
    EXPECT_EQ(str(object.fExpressionMapper->fPostfixExpr), "0 1 == ");

    // A pending text given at construction is shown until it is mended.
    KelString waiting("fCount >");
    KelExpressionPropertyObject reopened(meterClass(), nullptr, &waiting);
    EXPECT_FALSE(reopened.getTextIsValid());
    EXPECT_EQ(str(reopened.getDataString()), "fCount >");
}

TEST(KelExpressionPropertyObject, BlanksClearTheExpression)
{
    KelString pending("old");
    KelExpressionPropertyObject object(meterClass(), nullptr, &pending);
    ASSERT_TRUE(enter(object, "fCount"));
    KelString blanks(" \t ");
    EXPECT_TRUE(object.setDataString(blanks));
    EXPECT_EQ(str(blanks), "");
    EXPECT_TRUE(object.mapperIsEmpty());
    EXPECT_EQ(object.fViewMapper.fMapList.length(), 0);
    EXPECT_EQ(str(object.getDataString()), "");
    EXPECT_EQ(static_cast<KelTable*>(object), nullptr);
}

TEST(KelExpressionPropertyObject, ANewObjectHoldsAnEmptyMapperAndNoTable)
{
    KelExpressionPropertyObject withoutClass(nullptr, nullptr, nullptr);
    EXPECT_EQ(str(KelString(withoutClass.fViewMapper.fObjectName)), "KelObject");
    EXPECT_EQ(str(KelString(withoutClass.fViewMapper.fViewName)), "KelInteractor");
    EXPECT_EQ(withoutClass.fViewMapper.fMapList.length(), 1);
    EXPECT_EQ(static_cast<int>(withoutClass.fExpressionMapper->fMapType), KelMapElement::kelRightToLeft);
    EXPECT_EQ(static_cast<KelTable*>(withoutClass), nullptr);
    EXPECT_TRUE(withoutClass.canEditString());
    EXPECT_FALSE(withoutClass.canEditObject());

    KelExpressionPropertyObject withClass(meterClass(), nullptr, nullptr);
    EXPECT_EQ(str(KelString(withClass.fViewMapper.fObjectName)), "SampleMeter");
    // Without a class no member is known.
    EXPECT_FALSE(enter(withoutClass, "fCount"));
}

TEST(KelExpressionPropertyObject, TheMappersSheetFormEditsTheExpression)
{
    // The sheet's "Expression" entry is a property object over the class
    // of the object side; what it accepts becomes the mapper's.
    KelExpressionMapper mapper;
    auto* left = new KelFunctionElement();
    left->fTypeName = KelAtom("KelFunction");
    mapper.fLeftSide = left;
    auto* right = new KelFieldElement();
    right->fTypeName = KelAtom("SampleMeter");
    mapper.fRightSide = right;
    KelTable& sheet = mapper.getProperties(true);
    EXPECT_FALSE(sheet.entryExists(KelAtom("Initialization Type")));
    ASSERT_EQ(sheet.getType(KelAtom("Expression")), kelObjectType);
    auto* editor = dynamic_cast<KelExpressionPropertyObject*>(
        static_cast<KelProbeObject*>(sheet.get(KelAtom("Expression"))));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->fMetaObject, meterClass());
    ASSERT_TRUE(enter(*editor, "fCount + 1"));
    mapper.setProperties(sheet, nullptr, true);
    EXPECT_EQ(str(mapper.fPostfixExpr), "0 1 + ");
    EXPECT_EQ(str(mapper.fInfixExpr), "fCount + 1");
    ASSERT_NE(mapper.fExpressionTable, nullptr);
    delete &sheet;

    // The sheet opened again and closed without a new text keeps it.
    KelTable& again = mapper.getProperties(true);
    mapper.setProperties(again, nullptr, true);
    delete &again;
    EXPECT_EQ(str(mapper.fPostfixExpr), "0 1 + ");
    EXPECT_EQ(str(mapper.fInfixExpr), "fCount + 1");
    EXPECT_NE(mapper.fExpressionTable, nullptr);
}

TEST(KelExpressionPropertyObject, RenamesTheLeftSideOnlyWhileAMapperIsHeld)
{
    KelExpressionPropertyObject object(meterClass(), nullptr, nullptr);
    EXPECT_FALSE(object.mapperIsEmpty());
    object.setLeftSideName(KelString("setDisable"));
    EXPECT_EQ(str(KelString(object.fExpressionMapper->fLeftSide->fName)), "setDisable");

    KelString blanks(" ");
    ASSERT_TRUE(object.setDataString(blanks));
    ASSERT_TRUE(object.mapperIsEmpty());
    object.setLeftSideName(KelString("ignored")); // nothing to rename, nothing reached
    EXPECT_TRUE(object.fExpressionMapper.isNull());
}
