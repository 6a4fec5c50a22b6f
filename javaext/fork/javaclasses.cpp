// The Java extension's 55 classes as its fork describes them.
#include "javaclasses.hpp"

namespace kel::javafork {

namespace {

// Returns the function rows of KelJavaListController, the one class whose list is too long to sit
// inside its row in javaClasses(). Rows stand in member order, and describeClass() walks them in
// that order and files each under its name, so two rows of one name would meet in one table entry.
// Its "select" can't use kSelect below: the signature is "NVNINBNI" against "NVNLNBNI", and the
// first two parameters are named row and state, not index and isSelected.
const std::vector<Function>& listControllerFunctions()
{
    // Built on the first call and kept until the program ends. The rows hold only pointers to
    // string literals, so copying a row copies no text and the copy stays valid. The names in the
    // third column must follow the order of the parameters, each closed by "@", the last one too.
    // "removeAll" has an empty string rather than a null pointer because describeFunction() reads
    // its first character to decide whether to write "paramNames" at all.
    static const std::vector<Function> functions = {
        { "invalidate", "NVPKKelBaseArray@", "array@" },
        { "insert", "NVNIRKKelData@", "row@rowData@" },
        { "set", "NVNIRKKelData@", "row@rowData@" },
        { "remove", "NVNI", "row@" },
        { "removeAll", "NVNV", "" },
        { "select", "NVNINBNI", "row@state@selectionID@" },
        { "selectAll", "NVNBNI", "state@selectionID@" },
        { "setAllColumns", "NVRKKelBaseArray@RKKelData@", "cols@colTable@" },
        { "insertColumn", "NVNIPKKelColumnInfo@RKKelData@", "index@col@colTable@" },
        { "setColumn", "NVNIPKKelColumnInfo@RKKelData@", "index@col@colTable@" },
        { "removeColumn", "NVNI", "col@" },
        { "removeAllColumns", "NVNV", "" },
        { "hideColumn", "NVNI", "col@" },
        { "staticColumns", "NVNI", "count@" },
        { "setCell", "NVNINIRKKelData@", "row@col@cellData@" },
    };
    // The row of KelJavaListController copies this vector into its own `functions`, so the two
    // lists are separate from then on.
    return functions;
}

// The "select" row shared by KelJavaComboBox, KelJavaListBox and KelJavaObjectTabControl; each
// takes its own copy, and a change here alters all three class tables. It holds nothing but
// literal pointers, so it is initialized before any code runs and is ready however early
// javaClasses() is first called.
const Function kSelect { "select", "NVNLNBNI", "index@isSelected@selectionID@" };

// The six numbers of a range control, from the element number of the first.
std::vector<Field> rangeFields(long firstId, bool accessType)
{
    // The numbers run on from `firstId` without a gap, so a caller takes up six: 934 gives
    // fPosition 934 up to fFloatMax 939, and the next range control starts at 940. Inserting a
    // field in the middle would shift the numbers after it and run into the following class's.
    // `accessType` reaches the three int fields only; the double fields keep the default false, so
    // describeField() writes no "Member Access Type" for them even when the caller passes true.
    // The literal false before it fills `pointer`.
    return {
        { "fPosition", "KelNum<int>", firstId, false, accessType },
        { "fMinRange", "KelNum<int>", firstId + 1, false, accessType },
        { "fMaxRange", "KelNum<int>", firstId + 2, false, accessType },
        { "fFloatPosition", "KelNum<double>", firstId + 3 },
        { "fFloatMin", "KelNum<double>", firstId + 4 },
        { "fFloatMax", "KelNum<double>", firstId + 5 },
    };
}

} // namespace

// Gives the generator and the tests the same rows. The order is kept as it stands: writeFork()
// emits one class table per row in this order, while describeBase() sorts its own list of names
// and leaves the rows alone. A base may come after the class derived from it, as KelJavaTabControl
// follows KelJavaObjectTabControl, so a reader must not expect to have met the base already.
// Numbers don't identify an element by themselves either: 9 is both the class KelJavaBox and the
// field fInvalidate of KelJavaListController.
const std::vector<Class>& javaClasses()
{
    // Rows are filled by position, and what is left off the end takes its default.
    // KelJavaColorWell has functions but no fields, so it needs the empty braces to keep its
    // function out of the `fields` place. The flags of a field work alike: fObjectAddress with
    // "true, false, true" is a pointer with the unsigned range and no access type, while fText
    // with "false, true" has the access type alone. Header paths are written out as spelled, so
    // "INCLUDE" and "include" are different data and must not be evened out.
    static const std::vector<Class> classes = {
        { "KelJavaColorWell", "KelJavaObject", 1514, "INCLUDE\\KelJavaColorWell", {},
          { { "setColor", "NVNININI", "red@green@blue@" } } },
        { "KelJavaColorWellView", "KelColorView", 1515, "INCLUDE\\KelJavaColorWellView" },
        { "KelJavaListController", "KelJavaObject", 239, "include\\KelJavaListController",
          { { "fInvalidate", "KelBaseArray", 9 },
            { "fRemove", "KelNum<long>", 10 },
            { "fRemoveAll", "KelBaseArray", 11 },
            { "fSuperSelection", "KelNum<long>", 12 } },
          listControllerFunctions() },
        { "KelJavaURLBitmapButton", "KelJavaBitmapButton", 656, "include\\javaURLBitmapButton",
          { { "fURL", "KelString", 659 }, { "fObject", "KelObject", 709, true } } },
        { "KelJavaURLBitmapButtonView", "KelJavaBitmapButtonView", 658, "include\\javaURLBitmapButtonView" },
        { "KelJavaURLButton", "KelJavaButton", 654, "include\\javaURLButton",
          { { "fURL", "KelString", 655 }, { "fObject", "KelObject", 708, true } } },
        { "KelJavaURLButtonView", "KelJavaButtonView", 657, "include\\javaURLButtonView" },
        { "KelJavaBulletinBoard", "KelBulletinBoard", 10, "include\\jbboard" },
        { "KelJavaBitmapView", "KelBitmapView", 8, "include\\jbitmapv" },
        { "KelJavaBitmapToggle", "KelJavaObject", 4, "include\\jbittgl", { { "fValue", "KelNum<bool>", 919 } } },
        { "KelJavaBitmapToggleView", "KelBitmapToggle", 5, "include\\jbittglv" },
        { "KelJavaBitmapValue", "KelJavaObject", 6, "include\\jbitval", { { "fValue", "KelNum<int>", 920 } } },
        { "KelJavaBitmapValueView", "KelBitmapValue", 7, "include\\jbitvalv" },
        { "KelJavaBMP", "KelJavaObject", 53, "include\\jbmp", { { "fURL", "KelString", 54 } } },
        { "KelJavaBMPView", "KelBMPView", 52, "include\\jbmpvw" },
        { "KelJavaBox", "KelBox", 9, "include\\jbox" },
        { "KelJavaButton", "KelJavaObject", 11, "include\\jbutton", { { "fPressed", "KelSignal", 921 } } },
        { "KelJavaButtonView", "KelFunctionButton", 12, "include\\jbuttonv" },
        { "KelJavaCheckBox", "KelJavaObject", 13, "include\\jchkbox", { { "fValue", "KelNum<bool>", 922 } } },
        { "KelJavaCheckBoxView", "KelCheckboxView", 14, "include\\jchkboxv" },
        { "KelJavaComboBox", "KelJavaObject", 15, "include\\jcmbbox",
          { { "fInvalidate", "KelBaseArray", 923, true },
            { "fRemoveAll", "KelBaseArray", 924, true },
            { "fRemove", "KelNum<long>", 925 },
            { "fSelection", "KelNum<long>", 926 } },
          { kSelect } },
        { "KelJavaComboBoxView", "KelCombobox", 16, "include\\jcmbboxv" },
        { "KelJavaDeck", "KelJavaObject", 17, "include\\jdeck", { { "fValue", "KelNum<int>", 927 } } },
        { "KelJavaDeckView", "KelDeck", 18, "include\\jdeckvw" },
        { "KelJavaEmbeddedView", "KelEmbeddedView", 19, "include\\jembdvw" },
        { "KelJavaGrid", "KelGrid", 20, "include\\jgrid" },
        { "KelJavaLabelView", "KelTextView", 21, "include\\jlabelvw" },
        { "KelJavaListBox", "KelJavaObject", 22, "include\\jlistbox",
          { { "fInvalidate", "KelBaseArray", 928, true },
            { "fRemoveAll", "KelBaseArray", 929, true },
            { "fRemove", "KelNum<long>", 930 },
            { "fSelection", "KelNum<long>", 931 },
            { "fSuperSelection", "KelNum<long>", 932 } },
          { kSelect } },
        { "KelJavaListBoxView", "KelListbox", 23, "include\\jlstboxv" },
        { "KelJavaPictureButtonView", "KelObjectButton", 26, "include\\jpctbtnv" },
        { "KelJavaBitmapButton", "KelJavaObject", 2, "include\\jpicbut",
          { { "fObjectAddress", "KelObject", 918, true, false, true } } },
        { "KelJavaBitmapButtonView", "KelJavaPictureButtonView", 3, "include\\jpicbutv" },
        { "KelJavaScrollBar", "KelJavaObject", 29, "include\\jscrlbar", rangeFields(934, true) },
        { "KelJavaScrollView", "KelScrollView", 30, "include\\jscrlvw" },
        { "KelJavaSpacingView", "KelGlueView", 31, "include\\jspacevw" },
        { "KelJavaSpinCtrl", "KelJavaObject", 32, "include\\jspnctrl", rangeFields(940, false) },
        { "KelJavaSpinCtrlView", "KelSpinButtonCtrl", 33, "include\\jspnctrv" },
        { "KelJavaStringType", "KelJavaObject", 605, "include\\jstrtype",
          { { "fText", "KelString", 607, false, true } } },
        { "KelJavaStringTypeView", "KelStringType", 606, "include\\jstrtypv" },
        { "KelJavaObjectTabControl", "KelJavaTabControl", 1066, "INCLUDE\\jtabctr",
          { { "fInvalidate", "KelBaseArray", 1181, true },
            { "fRemoveAll", "KelBaseArray", 1182, true },
            { "fRemove", "KelNum<long>", 1183 },
            { "fSelection", "KelNum<long>", 1184 } },
          { kSelect } },
        { "KelJavaTabControl", "KelJavaObject", 34, "include\\jtabctr", { { "fValue", "KelNum<int>", 946 } } },
        { "KelJavaObjectTabControlView", "KelJavaTabControlView", 1068, "INCLUDE\\jtabctrv" },
        { "KelJavaTabControlView", "KelTabCtrl", 35, "include\\jtabctrv" },
        { "KelJavaTextDisplayView", "KelTextEditorView", 41, "include\\jtdispvw" },
        { "KelJavaTempbar", "KelJavaObject", 36, "include\\jtempbar", rangeFields(947, true) },
        { "KelJavaTempbarView", "KelTempBar", 37, "include\\jtempbrv" },
        { "KelJavaTree", "KelJavaObject", 47, "include\\jtree", { { "fRoot", "KelObject", 49, true } } },
        { "KelJavaTreeCtrl", "KelJavaObject", 69, "include\\jtreectrl" },
        { "KelJavaTreeView", "KelTreeCtrl", 48, "include\\jtreev" },
        { "KelJavaTextDisplay", "KelJavaObject", 40, "include\\jtxtdisp",
          { { "fText", "KelString", 953, false, true } } },
        { "KelJavaRadio", "KelJavaObject", 27, "include\\jvalbtn", { { "fValue", "KelNum<int>", 933 } } },
        { "KelJavaRadioView", "KelValueButton", 28, "include\\jvalbtnv" },
        { "KelJavaVirtualView", "KelObjectView", 70, "include\\jvirtvw" },
        { "KelJavaWrapper", "KelJavaObject", 44, "include\\jwrapper", { { "fValue", "KelNum<bool>", 954 } } },
        { "KelJavaWrapperView", "KelWrapper", 45, "include\\jwrapprv" },
    };
    // The same vector on each call, so references and pointers into it hold until the program's
    // statics are destroyed.
    return classes;
}

} // namespace kel::javafork
