// The Java controls that the core's and the object library's class tables
// offer: each connection names the extension's view class, belongs on a
// Java dialog, and maps the member onto the fields of the extension's
// object class by name and type, which the generated applet relies on.
#include <fielddesc.hpp>
#include <kelconst.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives null both for a null table and for a missing key, so calls can be nested and a gap at any
// level comes out as null at the end. The entry's pointer is cast without a check: the key must be
// one that holds a table.
KelTable* tableAt(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return nullptr;
    return static_cast<KelTable*>(table->get(KelAtom(key)).getPtr());
}

// A missing entry reads as "-", which shows up in a failed comparison as a gap instead of stopping
// the test with a null pointer.
std::string atomAt(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return "-";
    return KelAtom(table->get(KelAtom(key))).str();
}

// "name:type", "name()" for a function, a list joined by ",".
std::string sideText(KelTable* side)
{
    // A mapper without this side gives "?", so the printed mapping shows which half is absent.
    if (!side)
        return "?";
    // A list is handled first because its names and types sit in its children. Each child is
    // turned into text by the same function, so two children give
    // "fMin:KelNum<long>,fMax:KelNum<long>". A null child sequence gives empty text.
    if (atomAt(side, "Type Name") == "KelTypeElementList") {
        auto* members = static_cast<KelTypedSeq*>(side->get(KelAtom("TypeElementList Children")).getPtr());
        std::string text;
        for (long i = 0; members && i < members->getLength(); ++i)
            text += (i ? "," : "") + sideText(static_cast<KelTable*>(members->get(i).getPtr()));
        return text;
    }
    // Functions are written with "()" and no type, which keeps "select()" distinct from a field
    // called "select".
    if (atomAt(side, "Type Name") == "KelFunctionElement")
        return atomAt(side, "TypeElement Name") + "()";
    return atomAt(side, "TypeElement Name") + ":" + atomAt(side, "TypeElement Type");
}

// Each child mapper as "class left > right", in order, joined by "; ".
std::string mappersText(KelTable* connection)
{
    // The path is connection, "Local Descriptor", "KelObjectViewMapper", then "KelMapChildren". If
    // a step is missing the text is empty, which is what the rows for plain object buttons, the
    // virtual view and the tree control expect.
    KelTable* mapper = tableAt(tableAt(connection, "Local Descriptor"), "KelObjectViewMapper");
    if (!mapper || !mapper->entryExists(KelAtom("KelMapChildren")))
        return "";
    auto* children = static_cast<KelTypedSeq*>(mapper->get(KelAtom("KelMapChildren")).getPtr());
    std::string text;
    for (long i = 0; children && i < children->getLength(); ++i) {
        auto* child = static_cast<KelTable*>(children->get(i).getPtr());
        // A number shown as text comes out as "KelMapNumToStr this:KelNumeric > fText:KelString":
        // the mapper's type, the member on the left, the control's field on the right. The
        // expected texts in the test follow this form to the character, spaces included.
        text += (i ? "; " : "") + atomAt(child, "Type Name") + " " + sideText(tableAt(child, "LeftSide")) + " > " +
            sideText(tableAt(child, "RightSide"));
    }
    return text;
}

// The caller picks the fallback, and it should be a value the check does not expect, so that a
// missing entry fails: 0 where 1 is wanted, -1 where 0 is a real answer.
long longAt(KelTable* table, const char* key, long fallback)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return fallback;
    return static_cast<long>(table->get(KelAtom(key)));
}

} // namespace

TEST(JavaConnections, TheClassTablesOfferTheJavaControlsOverTheExtensionsObjectFields)
{
    struct Case {
        const char* className;
        const char* connection;
        const char* constructor;
        // The exact text mappersText returns, so the order of mappers and of list members counts
        // too; empty means that no mapper is expected.
        const char* mappers;
        // An enumeration value of the parent descriptor; none when null.
        const char* parentKey { nullptr };
        // Rows that leave out the last two members get a null key and 0, and their parent
        // descriptor is then not looked at.
        long parentValue { 0 };
    };
    // Lists on both sides read in step: for a range on the temperature bar, fCurrent goes to
    // fPosition, fMin to fMinRange and fMax to fMaxRange. Whole-number ranges map long members
    // onto int fields, real ranges use the separate double fields such as fFloatPosition. A single
    // number has just itself on the left, with all three fields on the right. The same connection
    // name appears under several classes with different mappers, so class and connection together
    // identify a row.
    const Case cases[] = {
        { "KelPrimitive", "Java Type In", "KelJavaStringTypeView",
          "KelMapFieldToField this:KelPrimitive > fText:KelString" },
        { "KelString", "Java Type In", "KelJavaStringTypeView", "KelMapFieldToField this:KelString > fText:KelString" },
        { "KelNum<int>", "Java Type In", "KelJavaStringTypeView", "KelMapNumToStr this:KelNum<int> > fText:KelString" },
        { "KelNum<double>", "Java Type In", "KelJavaStringTypeView",
          "KelMapNumToStr this:KelNum<double> > fText:KelString" },
        { "KelNum<bool>", "Java Check Box", "KelJavaCheckBoxView",
          "KelMapFieldToField this:KelNum<bool> > fValue:KelNum<bool>" },
        { "KelEnumeration", "Java ComboBox", "KelJavaComboBoxView",
          "KelEnumToOffset this:KelEnumeration > fSelection:KelNum<long>" },
        { "KelEnumeration", "Java Tab Control", "KelJavaTabControlView",
          "KelEnumToOffset this:KelEnumeration > fValue:KelNum<int>" },
        { "KelNumeric", "Java Tab Control", "KelJavaTabControlView",
          "KelMapNumToNum this:KelNumeric > fValue:KelNum<int>" },
        { "KelEnumeration", "Java Output Only", "KelJavaTextDisplayView",
          "KelMapFieldToField this:KelEnumeration > fText:KelString" },
        { "KelNumeric", "Java Output Only", "KelJavaTextDisplayView",
          "KelMapNumToStr this:KelNumeric > fText:KelString" },
        { "KelPrimitive", "Java Output Only", "KelJavaTextDisplayView",
          "KelMapFieldToField this:KelPrimitive > fText:KelString" },
        { "KelCurrency", "Java Output Only", "KelJavaTextDisplayView",
          "KelMapFieldToField parseCurrency() > fText:KelString" },
        { "KelDateTime", "Java Output Only", "KelJavaTextDisplayView",
          "KelMapFieldToField parseDateTime() > fText:KelString" },
        { "KelNumeric", "Java Temperature Bar", "KelJavaTempbarView",
          "KelMapNumToNum this:KelNumeric > fPosition:KelNum<int>,fMinRange:KelNum<int>,fMaxRange:KelNum<int>" },
        { "KelRealNumeric", "Java Temperature Bar", "KelJavaTempbarView",
          "KelMapNumToNum this:KelRealNumeric > "
          "fFloatPosition:KelNum<double>,fFloatMin:KelNum<double>,fFloatMax:KelNum<double>" },
        { "KelRange", "Java Temperature Bar", "KelJavaTempbarView",
          "KelMapNumToNum fCurrent:KelNum<long>,fMin:KelNum<long>,fMax:KelNum<long> > "
          "fPosition:KelNum<int>,fMinRange:KelNum<int>,fMaxRange:KelNum<int>" },
        { "KelRealRange", "Java Temperature Bar", "KelJavaTempbarView",
          "KelMapNumToNum fCurrent:KelNum<double>,fMin:KelNum<double>,fMax:KelNum<double> > "
          "fFloatPosition:KelNum<double>,fFloatMin:KelNum<double>,fFloatMax:KelNum<double>" },
        { "KelRange", "Java Scroll Bar", "KelJavaScrollView",
          "KelMapNumToNum fCurrent:KelNum<long>,fMin:KelNum<long>,fMax:KelNum<long> > "
          "fPosition:KelNum<int>,fMinRange:KelNum<int>,fMaxRange:KelNum<int>" },
        { "KelRealRange", "Java Spin Button", "KelJavaSpinCtrlView",
          "KelMapNumToNum fCurrent:KelNum<double>,fMin:KelNum<double>,fMax:KelNum<double> > "
          "fFloatPosition:KelNum<double>,fFloatMin:KelNum<double>,fFloatMax:KelNum<double>" },
        { "KelEnumeration", "Java Radio", "KelJavaRadioView",
          "KelMapFieldToField this:KelEnumeration > fValue:KelNum<int>", "Button Type", 1 },
        { "KelNumeric", "Java Radio", "KelJavaRadioView", "KelMapFieldToField this:KelNumeric > fValue:KelNum<int>",
          "Button Type", 1 },
        { "KelObject", "Java Wrapper", "KelJavaWrapperView", "KelMapFieldToField this:KelObject > fValue:KelBoolean",
          "Condition", 0 },
        { "KelNumeric", "Java Wrapper", "KelJavaWrapperView",
          "KelMapFieldToField this:KelNumeric > fValue:KelBoolean", "Condition", 0 },
        { "KelString", "Java Wrapper", "KelJavaWrapperView", "KelMapFieldToField this:KelString > fValue:KelBoolean",
          "Condition", 0 },
        { "KelEnumeration", "Java Wrapper", "KelJavaWrapperView",
          "KelMapFieldToField this:KelEnumeration > fValue:KelEnum", "Condition", 0 },
        { "KelBaseArray", "Java Object Tab Control", "KelJavaObjectTabControlView",
          "KelMapFieldToField this:KelBaseArray > fInvalidate:KelBaseArray; "
          "KelMapFieldToField fRemovedAt:KelNum<long> > fRemove:KelNum<long>; "
          "KelMapFieldToField sRemoveAll:KelSignal > fRemoveAll:KelBaseArray; "
          "KelMapMultiArgFunction fSelectedAt:KelNum<long>,fSelectionState:KelNum<bool>,"
          "fCurrentSelectionID:KelNum<long> > select()" },
        { "KelObject", "Java Bitmap Button", "KelJavaBitmapButtonView", "" },
        { "KelObject", "Java URL Bitmap Button", "KelJavaURLBitmapButtonView", "" },
        { "KelObject", "Java Button", "KelJavaButtonView", "" },
        { "KelObject", "Java URL Button", "KelJavaURLButtonView", "" },
        { "KelObject", "Java Virtual View", "KelJavaVirtualView", "" },
        { "KelObject", "Java Tree Control", "KelJavaTreeView", "" },
        { "KelFunction", "Java Button", "KelJavaButtonView", "" },
    };
    for (const Case& c : cases) {
        // Both names go into the trace, since neither alone tells which row failed.
        SCOPED_TRACE(std::string(c.className) + " / " + c.connection);
        KelTable* connection = KelMetaObject::getControlTableFromName(KelAtom(c.className), KelAtom(c.connection));
        // A missing connection ends the whole test, as the checks after it need the table; the
        // rows behind it are then not run.
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(atomAt(connection, "Constructor"), c.constructor);
        // The fallback of 0 makes a connection without this entry fail as well.
        EXPECT_EQ(longAt(connection, "Control Platform", 0), 1) << "a control of Java dialogs";
        EXPECT_EQ(mappersText(connection), c.mappers);
        if (c.parentKey) {
            KelTable* parent = tableAt(connection, "Parent Descriptor");
            ASSERT_NE(parent, nullptr);
            // Presence is asserted on its own because "Condition" is expected to be 0, and an
            // absent entry must not pass for that value.
            ASSERT_TRUE(parent->entryExists(KelAtom(c.parentKey)));
            EXPECT_EQ(static_cast<long>(parent->get(KelAtom(c.parentKey))), c.parentValue);
        }
    }
}

// The views that connect themselves when they are made find an
// object-view connection; the controls placed on a dialog are controls.
TEST(JavaConnections, SelfConnectingViewsAreObjectViewConnections)
{
    struct Case {
        const char* className;
        const char* connection;
        long interactorType;
    };
    // The number depends on the class as well as the name: "Java Button" is 3 on KelObject, where
    // the view connects itself, and 0 on KelFunction, where it is a control. The wrapper is a
    // control even on KelObject.
    const Case cases[] = {
        { "KelObject", "Java Bitmap Button", 3 },
        { "KelObject", "Java URL Bitmap Button", 3 },
        { "KelObject", "Java Button", 3 },
        { "KelObject", "Java URL Button", 3 },
        { "KelObject", "Java Virtual View", 3 },
        { "KelObject", "Java Tree Control", 3 },
        { "KelObject", "Java Wrapper", 0 },
        { "KelString", "Java Type In", 0 },
        { "KelFunction", "Java Button", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection);
        KelTable* connection = KelMetaObject::getControlTableFromName(KelAtom(c.className), KelAtom(c.connection));
        ASSERT_NE(connection, nullptr);
        // If the parent descriptor is missing, tableAt gives null and longAt then gives -1, which
        // matches neither 3 nor 0, so the row fails without touching a null table.
        EXPECT_EQ(longAt(tableAt(connection, "Parent Descriptor"), "KelInteractorType", -1), c.interactorType);
    }
}

// A function's Java button is bound as its desktop button is: the press
// calls the function through the function editor.
TEST(JavaConnections, AFunctionsJavaButtonIsAControlCallingTheFunction)
{
    KelTable* button = KelMetaObject::getControlTableFromName(KelAtom("KelFunction"), KelAtom("Java Button"));
    ASSERT_NE(button, nullptr);
    // No null check is needed here: with no parent descriptor the helpers answer "-" and -1, and
    // each comparison below fails with a readable value.
    KelTable* parent = tableAt(button, "Parent Descriptor");
    EXPECT_EQ(atomAt(parent, "Editor Name"), "KelFunctionEditor");
    EXPECT_EQ(atomAt(parent, "Interactor Name"), "Java Button");
    EXPECT_EQ(longAt(parent, "KelViewType", -1), 2);
    KelMetaObject* function = KelMetaObject::getMetaObject(KelAtom("KelFunction"), true);
    ASSERT_NE(function, nullptr);
    // The two calls differ only in the dialog type, so they show that it alone decides between the
    // Java button and the desktop one.
    EXPECT_STREQ(function->getDefaultView(kelViewInteractorType, false, kelJavaDialogType, false).str(), "Java Button");
    EXPECT_STREQ(function->getDefaultView(kelViewInteractorType, false, kelMFCDialogType, false).str(),
                 "Function Button");
}

// Every object's Java views, and a range's controls, stand in the order
// their class tables list them.
TEST(JavaConnections, AnObjectsJavaViewsKeepTheirOrder)
{
    KelMetaObject* object = KelMetaObject::getMetaObject(KelAtom("KelObject"), true);
    ASSERT_NE(object, nullptr);
    std::string names;
    // Starts at the class's own base index and runs until the descriptor is no longer legal; no
    // count is asked for.
    for (KelConnectionDescriptor c(object, object->getConnectionBaseIndex()); c.isLegal(); ++c) {
        // Connections of other platforms are skipped. The separator therefore depends on whether a
        // name has been collected already, not on the position: the first Java view need not be
        // the first connection.
        if (c.getControlPlatformType() == kelJavaControlPlatform)
            names += std::string(names.empty() ? "" : "|") + c.getName().str();
    }
    // One joined string checks names, number and order together. Adding, removing or moving a Java
    // entry in this class's table means changing this text as well.
    EXPECT_EQ(names, "Java Bitmap Button|Java URL Bitmap Button|Java Button|Java URL Button|Java Virtual View|"
                     "Java Tree Control|Java Wrapper");
    // Both range classes must list the same controls in the same order, so one expected text
    // serves the two.
    for (const char* rangeClass : { "KelRange", "KelRealRange" }) {
        SCOPED_TRACE(rangeClass);
        KelMetaObject* range = KelMetaObject::getMetaObject(KelAtom(rangeClass), true);
        ASSERT_NE(range, nullptr);
        std::string controls;
        // Unlike the loop above, this one takes every platform, so the text also fixes that the
        // five desktop controls come before the three Java ones.
        for (KelConnectionDescriptor c(range, range->getConnectionBaseIndex()); c.isLegal(); ++c)
            controls += std::string(controls.empty() ? "" : "|") + c.getName().str();
        EXPECT_EQ(controls, "Progress Bar|Slider|Spin Button|Scroll Bar|Temperature Bar|Java Scroll Bar|"
                            "Java Temperature Bar|Java Spin Button");
    }
}

// A generated Java dialog takes a string's or a number's control by the
// name "KelPrimitive" answers for Java dialogs and has the field's own class
// build it; an enumeration's and a flag's come by name.
TEST(JavaConnections, EveryValueClassBuildsTheControlAJavaDialogAsksFor)
{
    KelMetaObject* primitive = KelMetaObject::getMetaObject(KelAtom("KelPrimitive"), true);
    ASSERT_NE(primitive, nullptr);
    // Asked of the base value class, not of a field's class. The answer is asserted because most
    // rows below look up this very name; with another answer they would be testing the wrong
    // control.
    const KelAtom typeIn = primitive->getDefaultView(kelViewInteractorType, false, kelJavaDialogType, false);
    ASSERT_STREQ(typeIn.str(), "Java Type In");
    EXPECT_STREQ(primitive->getDefaultView(kelViewInteractorType, false, kelMFCDialogType, false).str(), "Type In")
        << "desktop dialogs keep their own";
    struct Case {
        const char* className;
        const char* control;
    };
    // Each row asks the value's own class, so classes such as KelFilePath and the number types
    // must lead to the control themselves, even though its name came from KelPrimitive. Flags and
    // enumerations have their own names here: "Java Check Box" for KelNum<bool>, "Java ComboBox"
    // for the other two.
    const Case cases[] = {
        { "KelString", "Java Type In" },         { "KelFilePath", "Java Type In" },
        { "KelNum<char>", "Java Type In" },      { "KelNum<unsigned short>", "Java Type In" },
        { "KelNum<int>", "Java Type In" },       { "KelNum<unsigned long>", "Java Type In" },
        { "KelNum<float>", "Java Type In" },     { "KelNum<double>", "Java Type In" },
        { "KelNum<bool>", "Java Check Box" },    { "KelSelectionType", "Java ComboBox" },
        { "KelEnumeration", "Java ComboBox" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // Only the existence of the control is checked. The trace carries the class name, which is
        // enough to identify a row since no class appears twice.
        EXPECT_NE(KelMetaObject::getControlTableFromName(KelAtom(c.className), KelAtom(c.control)), nullptr);
    }
}
