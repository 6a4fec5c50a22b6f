// Default view generation: grid sizing as a table (with the grid that must
// hold every control), the character counts of buttons and fields, which
// types get an object button and which functions a button, the wizard's
// pages, and dialogs generated for a fixture class in each layout as their
// stored tables, the tree those build and its picture, the same again after
// the tables are written as the project writes its files and read back,
// and the dialog element added to its class, saved with the project and
// found again in the class read back.
#include "design/viewgen.hpp"

#include "design/tests/designfixture.hpp"
#include "classes/classel.hpp"
#include "connections/dialogel.hpp"
#include "project/tablefile.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <embedvw.hpp>
#include <grid.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <textview.hpp>
#include <view.hpp>

#include <arglist.hpp>
#include <filepath.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <tabledump.hpp>
#include "tempfolder.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A class of the project: fields of the kinds a dialog shows, and
// functions with and without a button.
struct SampleField {
    const char* type;
    const char* name;
    bool array = false;
    long length = -1;
};

struct SampleParameter {
    const char* type;
    KelIndirectionType indirection;
};

struct SampleFunction {
    const char* name;
    std::vector<SampleParameter> parameters;
};

KelFunctionEl* sampleFunction(const SampleFunction& made)
{
    auto* function = new KelFunctionEl(KelAtom(made.name));
    for (const SampleParameter& p : made.parameters) {
        KelParameterDescriptor parameter(KelAtom(p.type), p.indirection, KelAtom("p"), KelString(""));
        function->signature().add(&parameter);
    }
    return function;
}

class SampleClass {
public:
    KelClassEl* classElement()
    {
        if (!fElement) {
            fElement = new KelClassEl(KelAtom("BldFormSample"), false);
            fElement->superClass(KelAtom("KelObject"));
            for (const SampleField& f : fFields) {
                auto* field = new KelFieldEl(KelAtom(f.type), KelAtom(f.name), fElement, false);
                field->fieldIsArray(f.array);
                field->fieldLength(f.length);
                fElement->fFields.add(field);
            }
            for (const SampleFunction& f : fFunctions) {
                KelFunctionEl* function = sampleFunction(f);
                function->setParent(fElement);
                fElement->fFunctions.add(function);
            }
        }
        return fElement;
    }

    std::vector<SampleField> fFields {
        { "KelNum<int>", "fCount" },
        { "KelNum<bool>", "fFlag" },
        { "KelPluginType", "fPlugin" },
        { "KelString", "fName", false, 100 },
        { "BldSampleRoot", "fOwner" },
        { "KelString", "fNames", true },
    };
    std::vector<SampleFunction> fFunctions {
        { "reset", {} },
        { "adopt", { { "BldSampleRoot", kelPointer } } },
        { "rename", { { "KelString", kelReference } } },
    };

private:
    KelRef<KelClassEl> fElement;
};

KelGenerateDefaultView* generator(SampleClass* source, int format, int labels, int rows, bool rowFirst,
                                  bool showLabels, bool okCancel = true, int okCancelBelow = 0,
                                  KelDialogType type = kelMFCDialogType, int width = 200)
{
    return new KelGenerateDefaultView(source ? source->classElement() : nullptr, KelNum<unsigned short>(format), KelNum<unsigned short>(labels), type,
                                      KelNum<unsigned short>(width), okCancel, KelNum<unsigned short>(rows),
                                      rowFirst, false, showLabels, okCancelBelow);
}

TEST(DefaultViewGrid, SizesTheGridAsTheTableSays)
{
    struct Case {
        const char* what;
        int fields;
        int rows;
        bool labels;
        int orientation;
        bool rowFirst;
        short gridRows;
        short gridColumns;
        const char* rowJustification;
        const char* columnJustification;
        int base;
    };
    const Case cases[] = {
        { "3 fields, labels left, 4 rows", 3, 4, true, 0, true, 4, 2, "CCCC", "RL", 0 },
        { "5 fields, labels above, 3 columns, row first", 5, 3, true, 1, true, 4, 3, "CCCC", "LLL", 3 },
        { "5 fields, labels above, column first", 5, 3, true, 1, false, 4, 3, "CCCC", "LLL", 0 },
        { "6 fields, labels left, 2 rows", 6, 2, true, 0, true, 2, 6, "CC", "RLRLRL", 0 },
        { "row count 0 counts as 1", 2, 0, true, 0, true, 1, 4, "C", "RLRL", 0 },
        { "labels hidden: an odd count stays", 3, 1, false, 0, true, 1, 3, "C", "", 0 },
        { "labels hidden, fewer fields than rows", 3, 4, false, 0, true, 4, 1, "CCCC", "", 0 },
        { "labels hidden above, fewer fields than columns", 2, 5, false, 1, true, 1, 5, "C", "", 5 },
        { "no field", 0, 4, true, 0, true, 4, 2, "", "", 0 },
    };
    for (const Case& c : cases) {
        KelRef<KelGenerateDefaultView> g(generator(nullptr, 2, c.orientation, c.rows, c.rowFirst, c.labels));
        const KelViewGenGridShape shape = g->gridShape(c.fields);
        EXPECT_EQ(shape.rows, c.gridRows) << c.what;
        EXPECT_EQ(shape.columns, c.gridColumns) << c.what;
        EXPECT_EQ(std::string(shape.rowJustification), c.rowJustification) << c.what;
        EXPECT_EQ(std::string(shape.columnJustification), c.columnJustification) << c.what;
        EXPECT_EQ(shape.base, c.base) << c.what;
        // Every control, and its label, has a cell.
        EXPECT_GE(long(shape.rows) * shape.columns, long(c.fields) * (c.labels ? 2 : 1)) << c.what;
    }
}

TEST(DefaultViewButtons, CountsTheCharactersOfCaptionsAndFields)
{
    struct Case {
        long length;
        short minimum, maximum;
        short wantMinimum, wantMaximum;
    };
    for (const Case& c : { Case { 12, 10, 30, 14, 30 }, Case { 5, 10, 30, 10, 30 }, Case { 40, 10, 30, 42, 50 },
                           Case { 10, 10, 10, 10, 10 } }) {
        short minimum = c.minimum;
        short maximum = c.maximum;
        KelGenerateDefaultView::buttonChars(c.length, minimum, maximum);
        EXPECT_EQ(minimum, c.wantMinimum) << c.length;
        EXPECT_EQ(maximum, c.wantMaximum) << c.length;
    }
    EXPECT_EQ(KelGenerateDefaultView::fieldChars(100), 66);
    EXPECT_EQ(KelGenerateDefaultView::fieldChars(64), 66);
    EXPECT_EQ(KelGenerateDefaultView::fieldChars(10), 12);
    EXPECT_EQ(KelGenerateDefaultView::fieldChars(0), 2);
}

TEST(DefaultViewRules, ObjectTypesAndFunctionsWithAButton)
{
    struct TypeCase {
        const char* type;
        bool object;
    };
    for (const TypeCase& c : { TypeCase { "BldSampleRoot", true }, TypeCase { "KelObject", true },
                               TypeCase { "KelNum<int>", false }, TypeCase { "KelString", false },
                               TypeCase { "KelPluginType", false }, TypeCase { "KelPrimitiveArray<KelString>", false },
                               TypeCase { "KelBitmap", false }, TypeCase { "NoSuchType", false } })
        EXPECT_EQ(KelGenerateDefaultView::isObjectButtonType(KelAtom(c.type)), c.object) << c.type;
    struct FunctionCase {
        const char* what;
        std::vector<SampleParameter> parameters;
        bool button;
    };
    const FunctionCase functions[] = {
        { "no parameter", {}, true },
        { "a plain void", { { "void", kelByValue } }, true },
        { "a void pointer", { { "void", kelPointer } }, false },
        { "an object", { { "BldSampleRoot", kelPointer } }, true },
        { "a string", { { "KelString", kelReference } }, false },
        { "two objects", { { "BldSampleRoot", kelPointer }, { "BldSampleRoot", kelPointer } }, false },
    };
    for (const FunctionCase& c : functions) {
        KelRef<KelFunctionEl> function(sampleFunction({ "f", c.parameters }));
        EXPECT_EQ(KelGenerateDefaultView::isValidFunction(*function), c.button) << c.what;
    }
}

TEST(DefaultViewWizard, NextAndBackMoveBothDecks)
{
    KelRef<KelGenerateDefaultView> wizard(new KelGenerateDefaultView);
    EXPECT_EQ(static_cast<int>(wizard->vNumRows), 4);
    EXPECT_EQ(static_cast<int>(wizard->vPixelMaxWidth), 200);
    KelParameterList none;
    wizard->back();
    EXPECT_EQ(static_cast<short>(wizard->fDeck), 0);
    ASSERT_TRUE(wizard->functionInvokeByName(KelAtom("next"), none));
    wizard->next();
    EXPECT_EQ(static_cast<short>(wizard->fDeck), 1);
    EXPECT_EQ(static_cast<short>(wizard->fButtonDeck), 1);
    ASSERT_TRUE(wizard->functionInvokeByName(KelAtom("back"), none));
    EXPECT_EQ(static_cast<short>(wizard->fDeck), 0);
    EXPECT_EQ(static_cast<short>(wizard->fButtonDeck), 0);
}

// The tree a dialog's stored tables build, each view by its class without
// "Kel", a label by its caption, the text that stands for a control that
// could not be made as "!" and the field's name.
std::string describe(KelView* view)
{
    if (!view)
        return "null";
    std::string text = view->kelGetMetaObject() ? view->kelGetMetaObject()->className().str() : "?";
    if (text.rfind("Kel", 0) == 0)
        text = text.substr(3);
    if (auto* label = dynamic_cast<KelTextView*>(view)) {
        const std::string caption = static_cast<const char*>(label->getTitle());
        const std::string missing = "Could not generate default view for field: ";
        text = caption.rfind(missing, 0) == 0 ? "!" + caption.substr(missing.size()) : "'" + caption + "'";
    }
    if (view->numChildren() == 0)
        return text;
    text += "[";
    for (long i = 0; i < view->numChildren(); ++i)
        text += (i ? " " : "") + describe(view->childView(i));
    return text + "]";
}

KelTable* tableAt(KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

// Visits a stored view table and every table under its "View Children".
void forEachStoredView(KelTable& view, const std::function<void(KelTable&)>& visit)
{
    visit(view);
    KelData children;
    if (!view.get(KelAtom("View Children"), children) || children.getType() != kelSeqType)
        return;
    auto* list = static_cast<KelTypedSeq*>(children);
    for (long i = 0; i < list->getLength(); ++i)
        forEachStoredView(*static_cast<KelTable*>(list->get(i)), visit);
}

std::string built(KelTable& connection)
{
    KelTable* parent = tableAt(connection, "Parent Descriptor");
    KelTable* local = tableAt(connection, "Local Descriptor");
    if (!parent || !local)
        return "no tables";
    KelRef<KelEmbeddedView> top(new KelEmbeddedView);
    top->setProperties(*parent, *local, false);
    return describe(top);
}

// The dialog's window, sized to what its top view wants, drawing the
// dialog the stored tables build.
class DefaultViewDialog : public designtest::DesignDialog {
protected:
    void draw(KelTable& connection, const std::string& golden)
    {
        KelTable* parent = tableAt(connection, "Parent Descriptor");
        KelTable* local = tableAt(connection, "Local Descriptor");
        ASSERT_TRUE(parent && local) << golden;
        auto* top = new KelEmbeddedView;
        top->setProperties(*parent, *local, false);
        fShell->insertChild(KelRef<KelView>(top));
        fTop = top;
        top->mapParent(fShell, fShell->getEditorViewList(), nullptr);
        top->computeDesired();
        const long width = std::max(top->desiredWidth(), top->getBounds().width());
        const long height = std::max(top->desiredHeight(), top->getBounds().height());
        fitTop(top, width, height);
        top->showView();
        paint();
        designtest::expectDesignGolden(fWindow.m_hWnd, golden);
    }
    // The design tools keep their goldens beside their tests, not in the
    // glue's folder the dumper is given.
    void expectTablesGolden(KelTable& connection, const std::string& golden)
    {
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(connection), "../../../design/tests/data/" + golden + ".txt"), "")
            << golden;
    }
    SampleClass fClass;
};

TEST_F(DefaultViewDialog, BuildsEachLayoutAndTheStoredTablesBuildItAgain)
{
    struct Case {
        const char* what;
        int format;
        int labels;
        int rows;
        bool rowFirst;
        bool showLabels;
        bool okCancel;
        int below;
        const char* golden;
        const char* tree;
    };
    // The number and the string are type-ins, the flag a check box, the
    // enumeration a combo box and the array a list. OK, Cancel and a
    // button for each function (reset, adopt) are function buttons; the
    // object field's button (fOwner) is stored as a "Function Button" of
    // the field's class, which it inherits from the object class.
#define OK_CANCEL "FunctionButton FunctionButton"
#define OTHER_BUTTONS "FunctionButton FunctionButton FunctionButton"
    const Case cases[] = {
        { "box", 0, 0, 4, true, true, true, 0, "viewgen-box",
          "EmbeddedView[Box[Box[Box['fCount: ' StringType] Box['fFlag: ' CheckboxView] Box['fPlugin: ' Combobox] "
          "Box['fName: ' StringType] Box['fNames: ' Listbox]] "
          "Box[" OK_CANCEL " GlueView GlueView " OTHER_BUTTONS "]]]" },
        { "grid, labels left, row first", 2, 0, 4, true, true, true, 0, "viewgen-grid-left-rows",
          "EmbeddedView[Box[Grid['fCount: ' StringType 'fFlag: ' CheckboxView 'fPlugin: ' Combobox 'fName: ' StringType "
          "'fNames: ' Listbox EmptyView EmptyView EmptyView EmptyView EmptyView EmptyView] "
          "Box[" OK_CANCEL " GlueView GlueView " OTHER_BUTTONS "]]]" },
        { "grid, labels above, column first", 2, 1, 3, false, true, true, 0, "viewgen-grid-above-columns",
          "EmbeddedView[Box[Grid['fCount: ' 'fPlugin: ' 'fNames: ' StringType Combobox Listbox 'fFlag: ' 'fName: ' "
          "EmptyView CheckboxView StringType EmptyView] Box[" OK_CANCEL " GlueView GlueView " OTHER_BUTTONS "]]]" },
        { "grid, labels left, column first", 2, 0, 4, false, true, true, 0, "viewgen-grid-left-columns",
          "EmbeddedView[Box[Grid['fCount: ' StringType 'fNames: ' Listbox 'fFlag: ' CheckboxView EmptyView EmptyView "
          "'fPlugin: ' Combobox EmptyView EmptyView 'fName: ' StringType EmptyView EmptyView] "
          "Box[" OK_CANCEL " GlueView GlueView " OTHER_BUTTONS "]]]" },
        { "grid, labels above, row first", 2, 1, 3, true, true, true, 0, "viewgen-grid-above-rows",
          "EmbeddedView[Box[Grid['fCount: ' 'fFlag: ' 'fPlugin: ' StringType CheckboxView Combobox 'fName: ' 'fNames: ' "
          "EmptyView StringType Listbox EmptyView] Box[" OK_CANCEL " GlueView GlueView " OTHER_BUTTONS "]]]" },
        { "bulletin board at 200", 1, 0, 4, true, true, true, 0, "viewgen-board",
          "EmbeddedView['fCount: ' StringType 'fFlag: ' CheckboxView 'fPlugin: ' Combobox 'fName: ' StringType 'fNames: ' "
          "Listbox " OK_CANCEL " " OTHER_BUTTONS "]" },
        { "box, buttons below", 0, 0, 4, true, true, true, 1, "viewgen-box-below",
          "EmbeddedView[Box[Box['fCount: ' StringType] Box['fFlag: ' CheckboxView] Box['fPlugin: ' Combobox] "
          "Box['fName: ' StringType] Box['fNames: ' Listbox]] "
          "Box[GlueView " OK_CANCEL " GlueView " OTHER_BUTTONS "]]" },
        { "box, OK and Cancel dropped", 0, 0, 4, true, true, false, 0, "viewgen-box-no-ok",
          "EmbeddedView[Box[Box[Box['fCount: ' StringType] Box['fFlag: ' CheckboxView] Box['fPlugin: ' Combobox] "
          "Box['fName: ' StringType] Box['fNames: ' Listbox]] Box[GlueView " OTHER_BUTTONS "]]]" },
        { "box, labels hidden", 0, 0, 4, true, false, true, 0, "viewgen-box-no-labels",
          "EmbeddedView[Box[Box[StringType CheckboxView Combobox StringType Listbox] "
          "Box[" OK_CANCEL " GlueView GlueView " OTHER_BUTTONS "]]]" },
    };
#undef OK_CANCEL
#undef OTHER_BUTTONS
    for (const Case& c : cases) {
        KelRef<KelGenerateDefaultView> g(
            generator(&fClass, c.format, c.labels, c.rows, c.rowFirst, c.showLabels, c.okCancel, c.below));
        KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
        ASSERT_NE(connection, nullptr) << c.what;
        EXPECT_EQ(std::string(KelAtom(connection->get(KelAtom("Interactor Name"))).str()), "MFC Dialog") << c.what;
        KelTable* parent = tableAt(*connection, "Parent Descriptor");
        ASSERT_NE(parent, nullptr) << c.what;
        EXPECT_EQ(std::string(KelAtom(parent->get(KelAtom("Data Type"))).str()), "BldFormSample") << c.what;
        const std::string tree = built(*connection);
        EXPECT_EQ(tree, c.tree) << c.what;
        expectTablesGolden(*connection, c.golden);
        // Written as the project writes its files and read back, the tables
        // build the same dialog.
        // A folder of its own: the builder's tests of other checkouts run at
        // the same time on one machine.
        const std::string folder = testing_support::makeTempFolder(
            (std::filesystem::temp_directory_path() / "viewgen-dialog-XXXXXX").string());
        const std::string path = folder + "/viewgen-dialog.tbl";
        kelWriteTableFile(*connection, KelFilePath(path.c_str()));
        KelTable read;
        read.read(KelFilePath(path.c_str()));
        std::filesystem::remove_all(folder);
        EXPECT_EQ(built(read), tree) << c.what;
        EXPECT_EQ(kelDumpTable(read), kelDumpTable(*connection)) << c.what;
        draw(read, c.golden);
        TearDown();
        SetUp();
    }
}

TEST_F(DefaultViewDialog, AFieldWhoseTypeHasNoMetaObjectGetsTheMessage)
{
    fClass.fFields = { { "NoSuchType", "fGhost" } };
    fClass.fFunctions.clear();
    KelRef<KelGenerateDefaultView> g(generator(&fClass, 0, 0, 4, true, true, false));
    KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
    ASSERT_NE(connection, nullptr);
    const std::string tree = built(*connection);
    EXPECT_EQ(tree, "EmbeddedView[Box[Box['fGhost: ' !fGhost]]]");
}

// "KelPrimitive" names the control of every primitive, but an atom string
// and a data object have none of that name: their places hold the text that
// says so, and no box announces a default view while the dialog is made.
TEST_F(DefaultViewDialog, APrimitiveWithoutTheTypeInGetsTheTextWithoutABox)
{
    fClass.fFields = { { "KelAtomString", "fKey" }, { "KelDataObject", "fDatum" } };
    fClass.fFunctions.clear();
    twResetMessageBoxes();
    KelRef<KelGenerateDefaultView> g(generator(&fClass, 0, 0, 4, true, true, false));
    KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(twLastMessageBoxes().empty()) << twLastMessageBoxes().front().text;
    EXPECT_EQ(built(*connection), "EmbeddedView[Box[Box['fKey: ' !fKey] Box['fDatum: ' !fDatum]]]");
}

// A string or a number field is edited in a labelled type-in that its own
// class builds, bound to the field and as wide as a string's length asks;
// nothing is reported while the dialog is made.
TEST_F(DefaultViewDialog, StringAndNumberFieldsGetTypeIns)
{
    fClass.fFields = { { "KelString", "fTitle", false, 20 }, { "KelNum<long>", "fTotal" } };
    fClass.fFunctions.clear();
    twResetMessageBoxes();
    KelRef<KelGenerateDefaultView> g(generator(&fClass, 0, 0, 4, true, true, false));
    KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(twLastMessageBoxes().empty()) << twLastMessageBoxes().front().text;
    EXPECT_EQ(built(*connection), "EmbeddedView[Box[Box['fTitle: ' StringType] Box['fTotal: ' StringType]]]");

    struct Expected {
        const char* type;
        long chars; // -1: the control keeps its own width
    };
    std::map<std::string, Expected> expected { { "fTitle", { "KelString", 22 } }, { "fTotal", { "KelNum<long>", -1 } } };
    forEachStoredView(*tableAt(*connection, "Parent Descriptor"), [&](KelTable& view) {
        KelData field;
        if (!view.get(KelAtom("Field Name"), field) || field.getType() != kelAtomType || KelAtom(field) == KEL_NIL_ATOM)
            return;
        const std::string name = KelAtom(field).str();
        SCOPED_TRACE(name);
        auto found = expected.find(name);
        ASSERT_NE(found, expected.end());
        EXPECT_STREQ(KelAtom(view.get(KelAtom("Interactor Name"))).str(), "Type In");
        EXPECT_STREQ(KelAtom(view.get(KelAtom("Data Type"))).str(), found->second.type);
        EXPECT_EQ(long(view.getOrDefault(KelAtom("Desired Chars"), KelData(-1L))), found->second.chars);
        expected.erase(found);
    });
    EXPECT_TRUE(expected.empty()) << "a field has no control bound to it";
}

TEST_F(DefaultViewDialog, AClassWithNothingToShowAndNoButtonsLeavesTheTopViewEmpty)
{
    fClass.fFields.clear();
    fClass.fFunctions = { { "rename", { { "KelString", kelReference } } } };
    KelRef<KelGenerateDefaultView> g(generator(&fClass, 0, 0, 4, true, true, false));
    KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(built(*connection), "EmbeddedView");
}

// The wizard's member list names the members used, in its order; only
// the selected ones count, inherited ones found by name.
TEST_F(DefaultViewDialog, TheMemberListChoosesTheMembersInItsOrder)
{
    KelRef<KelGenerateDefaultView> g(generator(&fClass, 0, 0, 4, true, true, false));
    for (const char* name : { "fName", "fCount", "fFlag", "fMissing" })
        g->fMemberList.add(KelAtomString(KelAtom(name)));
    long picked[] = { 0, 1, 3 };
    g->fMemberList.multipleSelect(true, picked, 3);
    KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(built(*connection), "EmbeddedView[Box[Box['fName: ' StringType] Box['fCount: ' StringType]]]");
}

// A Java dialog is made of the Java views: its top view, boxes, labels
// and spacers by their Java names, and its controls asked for by theirs.
// The Java controls' views come from the extension, loaded as the builder
// loads its plug-ins; it goes with the frame, after the shell has let go of
// the views drawn.
class JavaDefaultViewDialog : public DefaultViewDialog {
protected:
    void SetUp() override
    {
        DefaultViewDialog::SetUp();
        ASSERT_TRUE(fScope.fFrame.loadDLL(KelFilePath(BUILDER_JAVA_EXTENSION_PATH)));
    }
    projtesting::FrameScope fScope;
};

TEST_F(JavaDefaultViewDialog, AJavaDialogIsMadeOfTheJavaViews)
{
    KelRef<KelGenerateDefaultView> g(generator(&fClass, 0, 0, 4, true, true, true, 0, kelJavaDialogType));
    KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(std::string(KelAtom(connection->get(KelAtom("Interactor Name"))).str()), "Java Dialog");
    EXPECT_EQ(std::string(KelAtom(connection->get(KelAtom("Constructor"))).str()), "KelJavaEmbeddedView");
    expectTablesGolden(*connection, "viewgen-java-box");
    draw(*connection, "viewgen-java-box");
    // The interactor names the stored views are built by again.
    std::vector<std::string> names;
    forEachStoredView(*tableAt(*connection, "Parent Descriptor"), [&](KelTable& view) {
        KelData name;
        if (view.get(KelAtom("Interactor Name"), name) && name.getType() == kelAtomType)
            names.push_back(KelAtom(name).str());
    });
    const std::string joined = [&] {
        std::string text;
        for (const std::string& name : names)
            text += name + "|";
        return text;
    }();
    EXPECT_EQ(joined.rfind("Java Dialog|Java Box|Java Box|Java Box|Java Text|Java Type In|Java Box|Java Text|Java Check Box|", 0), 0u)
        << joined;
    EXPECT_EQ(joined.find("|Box|"), std::string::npos) << joined;
    EXPECT_EQ(joined.find("|Text|"), std::string::npos) << joined;
    // The number, the flag and the string get the Java controls their
    // classes offer, not the text that says they have none.
    std::string captions;
    forEachStoredView(*tableAt(*connection, "Parent Descriptor"), [&](KelTable& view) {
        KelData caption;
        if (view.get(KelAtom("Caption"), caption) && caption.getType() == kelStringType)
            captions += static_cast<const char*>(static_cast<KelString>(caption)) + std::string("|");
    });
    for (const char* field : { "fCount|", "fFlag|", "fName|" })
        EXPECT_EQ(captions.find(std::string("default view for field: ") + field), std::string::npos)
            << field << " in " << captions;
    EXPECT_NE(joined.find("|Java Text|Java Type In|Java Box|Java Text|Java Object Tab Control|"), std::string::npos)
        << "the string, then the array: " << joined;
    // Every control was found by its Java name, the enumeration's combo box
    // and the functions' buttons made by the extension.
    std::string asked;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        asked += box.text + "\n";
    for (const char* control : { "\"Java Type In\"", "\"Java Check Box\"", "\"Java ComboBox\"", "\"Check Box\"",
                                 "\"Java Button\"" })
        EXPECT_EQ(asked.find(control), std::string::npos) << control;
    EXPECT_EQ(asked.find("KelJavaComboBoxView"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("KelJavaButtonView"), std::string::npos) << asked;
    // The one function that takes no argument gets its button, bound to it.
    std::string buttons;
    forEachStoredView(*tableAt(*connection, "Parent Descriptor"), [&](KelTable& view) {
        KelData name;
        if (view.get(KelAtom("Interactor Name"), name) && name.getType() == kelAtomType
            && KelAtom(name) == KelAtom("Java Button"))
            buttons += std::string(KelAtom(view.get(KelAtom("Field Name"))).str()) + "|";
    });
    EXPECT_NE(buttons.find("reset|"), std::string::npos) << buttons;
}

// An entry wider than the room left starts a new row 8 below the tallest
// of the row; OK, Cancel and the other buttons stand in a column right of
// the maximum width.
TEST_F(DefaultViewDialog, ABulletinBoardWrapsItsRowsAtTheMaximumWidth)
{
    for (int maxWidth : { 200, 800 }) {
        KelRef<KelGenerateDefaultView> g(generator(&fClass, 1, 0, 4, true, true, true, 0, kelMFCDialogType, maxWidth));
        KelRef<KelViewConnection> element(g->getGeneratedView());
    KelTable* connection = element ? element->getConnectionDescriptor() : nullptr;
        ASSERT_NE(connection, nullptr);
        KelTable* parent = tableAt(*connection, "Parent Descriptor");
        ASSERT_NE(parent, nullptr);
        // The places as the board stores them.
        KelData stored = parent->get(KelAtom("View Children"));
        ASSERT_EQ(stored.getType(), kelSeqType);
        auto* children = static_cast<KelTypedSeq*>(stored);
        ASSERT_EQ(children->getLength(), 15);
        auto bounds = [children](long i) {
            KelTable* child = static_cast<KelTable*>(children->get(i));
            auto at = [child](const char* key) { return static_cast<long>(child->get(KelAtom(key))); };
            return KelRect(at("X"), at("Y"), at("X") + at("Width"), at("Y") + at("Height"));
        };
        long x = 8;
        long rowTop = 8;
        long rowBottom = 8;
        int rows = 0;
        int shared = 0;
        for (long i = 0; i < 10; i += 2) {
            const KelRect label = bounds(i);
            const KelRect control = bounds(i + 1);
            ASSERT_GT(label.width(), 0) << i;
            const long width = label.width() + control.width() + 16;
            if (x + width > maxWidth) {
                ++rows;
                x = 8;
                rowTop = rowBottom + 8;
            } else if (i > 0) {
                ++shared;
            }
            EXPECT_EQ(label.left, x) << maxWidth << " " << i;
            EXPECT_EQ(label.top, rowTop) << maxWidth << " " << i;
            EXPECT_EQ(control.left, label.right + 8) << maxWidth << " " << i;
            EXPECT_EQ(control.top, label.top) << maxWidth << " " << i;
            x += width + 8;
            rowBottom = std::max(rowBottom, std::max(label.bottom, control.bottom));
        }
        EXPECT_GT(rows, maxWidth == 800 ? 0 : 1) << maxWidth;
        EXPECT_EQ(shared > 0, maxWidth == 800) << maxWidth;
        // OK, Cancel, then the buttons of reset, adopt and fOwner.
        for (long i = 10; i < 15; ++i)
            EXPECT_EQ(bounds(i).left, 8 + maxWidth) << i;
        EXPECT_EQ(bounds(10).top, 8);
        for (long i = 11; i < 15; ++i)
            EXPECT_EQ(bounds(i).top, bounds(i - 1).bottom + 8) << i;
    }
}

// Added to its class, saved with the project and read back from the
// project's file, the dialog element builds the same dialog, draws the
// same picture and stores the same tables.
TEST_F(DefaultViewDialog, TheDialogElementSavedWithTheProjectBuildsTheSameDialog)
{
    struct Case {
        const char* what;
        int format;
        int labels;
        bool rowFirst;
        KelDialogType type;
        const char* name;
        const char* golden;
    };
    const Case cases[] = {
        { "box", 0, 0, true, kelMFCDialogType, "MFC Dialog", "viewgen-box" },
        { "grid, labels above, column first", 2, 1, false, kelMFCDialogType, "MFC Dialog",
          "viewgen-grid-above-columns" },
        { "bulletin board", 1, 0, true, kelMFCDialogType, "MFC Dialog", "viewgen-board" },
        { "Java box", 0, 0, true, kelJavaDialogType, "Java Dialog", "viewgen-java-box" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        projtesting::FrameScope scope;
        if (c.type == kelJavaDialogType) {
            ASSERT_TRUE(scope.fFrame.loadDLL(KelFilePath(BUILDER_JAVA_EXTENSION_PATH)));
        }
        KelRef<projtesting::ListAdapter> types(new projtesting::ListAdapter("Type Adapter", "Types List"));
        scope.project().addProjInfoAdp(types);
        SampleClass sample;
        types->fElements.add(sample.classElement());
        KelRef<KelGenerateDefaultView> g(
            generator(&sample, c.format, c.labels, c.format == 2 ? 3 : 4, c.rowFirst, true, true, 0, c.type));
        KelRef<KelViewConnection> element(g->getGeneratedView());
        ASSERT_NE(element, nullptr);
        element->setParent(sample.classElement());
        sample.classElement()->fConnections.add(element);
        const std::string tree = built(*element->getConnectionDescriptor());
        // The stored form: the generated tables with what the dialog element
        // keeps of its own (its shell class, icon and class).
        const std::string tables = kelDumpTable(*std::unique_ptr<KelTable>(&element->getProperties(false)));

        const std::string path = scope.path("Forms.kpj");
        scope.project().saveProject(KelFilePath(path.c_str()));
        ASSERT_FALSE(scope.project().saveFailed());
        KelTable file;
        file.read(KelFilePath(path.c_str()));
        KelTable* list = tableAt(file, "Types List");
        ASSERT_NE(list, nullptr);
        KelTable* stored = tableAt(*list, "BldFormSample");
        ASSERT_NE(stored, nullptr);
        KelRef<KelClassEl> back = new KelClassEl(*stored, false);
        KelConnectionEl* found = back->getConnection(KelAtom(c.name));
        if (c.type == kelJavaDialogType)
            ASSERT_NE(dynamic_cast<KelJavaDialogEl*>(found), nullptr);
        else
            ASSERT_NE(dynamic_cast<KelDialogEl*>(found), nullptr);
        KelTable* descriptor = found->getConnectionDescriptor();
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(built(*descriptor), tree);
        EXPECT_EQ(kelDumpTable(*std::unique_ptr<KelTable>(&found->getProperties(false))), tables);
        draw(*descriptor, c.golden);
        TearDown();
        SetUp();
    }
}

} // namespace
