// Converting dialogs between the MFC and Java kinds: the controls and their
// properties, the dialogs reached from a dialog, and the overwrite question
// with its answers that hold for the rest of a command.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "connections/convdlg.hpp"

#include <kelapp.hpp>
#include <kelenum.hpp>
#include <seq.hpp>

#include <gtest/gtest.h>
#include <tabledump.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A nil atom reads as "-", so a missing name can be compared like any other string; the
// counterpart table further down uses "-" for a control that has no match.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("-") : std::string(name.str());
}

// Tests for the key before getting it, so a missing entry yields a default-constructed atom and
// the comparison fails in the test instead of in the lookup.
KelAtom atomAt(const KelTable& table, const char* key)
{
    KelAtom value;
    if (table.entryExists(KelAtom(key)))
        table.get(KelAtom(key)).getAtom(value);
    return value;
}

// The type is checked before the cast because static_cast would accept an entry of any type; an
// entry that is not a table gives nullptr.
KelTable* tableAt(const KelTable& table, const char* key)
{
    return table.getType(KelAtom(key)) == kelTableType ? static_cast<KelTable*>(table.get(KelAtom(key))) : nullptr;
}

KelTypedSeq* sequenceAt(const KelTable& table, const char* key)
{
    return table.getType(KelAtom(key)) == kelSeqType ? static_cast<KelTypedSeq*>(table.get(KelAtom(key))) : nullptr;
}

// Follows the nesting that dialog() builds: "Local Descriptor", then its "View Children", then the
// entry at index. A missing level or an index past the end gives nullptr, so tests assert on the
// result before they use it where a gap is a likely failure. Indexes count from 0.
KelTable* child(const KelTable& view, long index)
{
    KelTable* local = tableAt(view, "Local Descriptor");
    KelTypedSeq* children = local ? sequenceAt(*local, "View Children") : nullptr;
    return children && index < children->getLength() ? static_cast<KelTable*>(children->get(index)) : nullptr;
}

KelData viewType(long kind)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelViewType")), kind));
}

// One control to build. A null dataType means that control() leaves out the "Data Type" entry
// altogether, which is different from storing an empty one.
struct Control {
    const char* interactor;
    const char* dataType;
};

// Returns a raw pointer from new; the tests hand it to dialog(), which pushes it into the
// children. The index only sets the vertical position and need not match the place among the
// children.
KelTable* control(const Control& made, long index)
{
    auto* entry = new KelTable(8);
    entry->set(KelAtom("Interactor Name"), KelData(KelAtom(made.interactor)));
    if (made.dataType)
        entry->set(KelAtom("Data Type"), KelData(KelAtom(made.dataType)));
    entry->set(KelAtom("KelViewType"), viewType(2));
    entry->set(KelAtom("X"), KelData(10L));
    // Rows are 30 apart starting at 10, so index 0 gives 10 and index 3 gives 10 + 90 = 100.
    entry->set(KelAtom("Y"), KelData(10L + 30L * index));
    entry->set(KelAtom("Width"), KelData(120L));
    entry->set(KelAtom("Height"), KelData(24L));
    return entry;
}

// A dialog table of the kind whose constructor is given, holding the
// controls in order.
KelTable dialog(const char* name, const char* constructor, std::vector<KelTable*> controls)
{
    KelTable view(4);
    view.set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    view.set(KelAtom("Constructor"), KelData(KelAtom(constructor)));
    // The name is stored twice, at the top level and in the parent descriptor, so a conversion has
    // both places to deal with.
    auto* parent = new KelTable(4);
    parent->set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    view.set(KelAtom("Parent Descriptor"), KelData(parent));
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    for (KelTable* entry : controls)
        children->pushValue(KelData(entry));
    // The children have to sit under these two keys, since child() looks them up by the same path.
    auto* local = new KelTable(4);
    local->set(KelAtom("View Children"), KelData(children));
    view.set(KelAtom("Local Descriptor"), KelData(local));
    return view;
}

// The converter with its rules in reach.
struct Converter : KelConvertDialog {
    using KelConvertDialog::KelConvertDialog;
    using KelConvertDialog::convertTable;
    using KelConvertDialog::getNewInteractorName;
};

// Every MFC control of the pair table, with the data type its row names or
// that tells its counterpart apart, then one that has none.
const Control kEveryControl[] = {
    { "ListBox", "KelString" },
    { "ComboBox", "KelString" },
    { "Multi-Column List", "KelString" },
    { "Currency Edit", "KelCurrency" },
    { "Currency Text", "KelCurrency" },
    { "DateTime Edit", "KelDateTime" },
    { "DateTime Text", "KelDateTime" },
    { "Output Only", "KelString" },
    { "Wrapper", nullptr },
    { "Deck", nullptr },
    { "TabObjectView", nullptr },
    { "Tab Control", nullptr },
    { "Radio", "KelNum<int>" },
    { "Spin Button", "KelNum<int>" },
    { "Bitmap", "KelNum<int>" },
    { "Bitmap Decoration", nullptr },
    { "Signal Button", "KelSignal" },
    { "Function Button", "KelFunction" },
    { "Bitmap Function Button", "KelFunction" },
    { "Type In", "KelString" },
    { "Scroll Bar", "KelNum<int>" },
    { "Slider", "KelNum<int>" },
    { "Temperature Bar", "KelNum<int>" },
    { "Check Box", "KelNum<bool>" },
    { "Bitmap Toggle", "KelNum<bool>" },
    { "Signal Bitmap Button", "KelSignal" },
    { "Object Button", "KelObject" },
    { "Tree Control", "KelObject" },
    { "Embedded View", nullptr },
    { "Progress Bar", "KelNum<int>" },
    { "Grid", nullptr },
    { "Spacing", nullptr },
    { "Text", nullptr },
    { "Group", nullptr },
    { "Bulletin Board Box", nullptr },
    { "Box", nullptr },
    { "Vertical Box", nullptr },
    { "Horizontal Box", nullptr },
};

// The converter keeps its answers, its list of produced dialogs and its question function in
// static members, so one test could affect the next. The fixture clears that state on both sides
// of a test and swaps the question for a scripted one, with the project holding the class CVOrder.
class DialogConversion : public ::testing::Test {
protected:
    DialogConversion()
    {
        KelConvertDialog::clearGenList();
        fTypes = new ListAdapter("Type Adapter", "Types List");
        // The adapter has to exist before cls() is called, because cls() adds the new class to its
        // elements.
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = cls("CVOrder");
        // Kept so that the destructor can put the original question function back for tests
        // outside this fixture.
        fSaved = KelConvertDialog::fOverwriteQuestionFunc.get();
        KelConvertDialog::fOverwriteQuestionFunc = &DialogConversion::answer;
        gAnswers.clear();
        gAsked.clear();
    }
    ~DialogConversion() override
    {
        KelConvertDialog::fOverwriteQuestionFunc = fSaved;
        KelConvertDialog::clearGenList();
    }

    // Makes a class derived from KelObject and adds it to the project's types. The returned
    // reference is what tests use to store dialogs on the class.
    KelRef<KelClassEl> cls(const char* name)
    {
        KelRef<KelClassEl> made = new KelClassEl(KelAtom(name), false);
        made->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(made);
        return made;
    }

    // The overwrite question answers as scripted, in order, pressing the
    // button the answer names.
    enum Answer { Yes, YesToAll, No, NoToAll, Cancel };
    // Stands in for the overwrite dialog. It records the message, takes the first answer off the
    // script and presses the matching button on the converter. With an empty script it answers
    // Cancel, so a question the test did not expect still shows up in gAsked and stops the
    // conversion.
    static KelDialogReason answer(KelConvertDialog& converter)
    {
        // std::string must not be built from a null pointer, so an unset message is recorded as an
        // empty string.
        const char* asked = converter.fDialogOverwriteMessage;
        gAsked.push_back(asked ? asked : "");
        const Answer given = gAnswers.empty() ? Cancel : gAnswers.front();
        if (!gAnswers.empty())
            gAnswers.erase(gAnswers.begin());
        // Yes and Cancel press no button and both reach the default; they differ only in the
        // reason returned below, where everything but Cancel counts as OK.
        switch (given) {
        case YesToAll: converter.yesToAll(); break;
        case No: converter.noOverwrite(); break;
        case NoToAll: converter.noOverwriteAll(); break;
        default: break;
        }
        return given == Cancel ? kelCancelCallback : kelOKCallback;
    }

    // Runs the table conversion alone on a table given directly, so the dialog need not be stored
    // on CVOrder. The passed view is const while convertTable takes a plain pointer, hence the
    // copy. The unique_ptr takes over the returned table.
    std::unique_ptr<KelTable> convert(const KelTable& view, KelConvertDialogType direction, const char* newName)
    {
        Converter converter(KelAtom("CVOrder"), atomAt(view, "Interactor Name"), direction, KelAtom(newName),
                            nullptr, false);
        KelTable source(view);
        return std::unique_ptr<KelTable>(converter.convertTable(&source));
    }

    // Static because the question function is a plain function pointer and has no fixture object
    // to reach; the constructor empties both lists for each test.
    static inline std::vector<Answer> gAnswers;
    static inline std::vector<std::string> gAsked;
    // Members are destroyed in reverse order, so the class references below are released before
    // the project scope goes away.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelDialogReason (*fSaved)(KelConvertDialog&) { nullptr };
};

} // namespace

// Converts a dialog with every control of the table to Java, then converts that result back, so
// the second half depends on what the first produced. Golden files cover the full tables; the
// single checks pick out the entries that change shape on the way.
TEST_F(DialogConversion, EveryPairedControlGoesToJavaAndBack)
{
    std::vector<KelTable*> controls;
    long index = 0;
    for (const Control& made : kEveryControl)
        controls.push_back(control(made, index++));
    // Position 17 is "Function Button" and position 2, used below, is "Multi-Column List".
    // Inserting or moving rows in kEveryControl shifts both, and the golden files with them.
    KelTable* function = controls[17];
    function->set(KelAtom("Field Name"), KelData(KelAtom("okView")));
    function->set(KelAtom("Environment Object Id"), KelData(0L));
    // Two mapper children are needed to show that the first is dropped on the Java side while the
    // second, "fSecond", stays.
    auto* mappers = new KelTypedSeq(kelTableType, 2, true);
    auto* first = new KelTable(2);
    first->set(KelAtom("Field Name"), KelData(KelAtom("fFirst")));
    mappers->pushValue(KelData(first));
    auto* second = new KelTable(2);
    second->set(KelAtom("Field Name"), KelData(KelAtom("fSecond")));
    mappers->pushValue(KelData(second));
    controls[2]->set(KelAtom("Mapper Children"), KelData(mappers));
    const KelTable mfc = dialog("MFC Main", "KelEmbeddedView", controls);

    std::unique_ptr<KelTable> java = convert(mfc, kelConvertMFCDialog, "Java Main");
    ASSERT_TRUE(java);
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*java), "convert-tojava.golden"), "");
    EXPECT_EQ(text(atomAt(*java, "Constructor")), "KelJavaEmbeddedView");
    // Children keep their order, so position i in the result belongs to row i of the table. The
    // null check has to be an ASSERT because the next line dereferences the child.
    for (long i = 0; i < index; ++i) {
        SCOPED_TRACE(kEveryControl[i].interactor);
        ASSERT_NE(child(*java, i), nullptr);
        EXPECT_EQ(text(atomAt(*child(*java, i), "Interactor Name")).compare(0, 5, "Java "), 0);
    }
    KelTable& button = *child(*java, 17);
    // The MFC button's field "okView" with object id 0 turns into the value 1 here; the way back
    // has to rebuild both entries from it.
    EXPECT_EQ(static_cast<int>(button.get(KelAtom("OK Cancel Neither"))), 1);
    KelTypedSeq* left = sequenceAt(*child(*java, 2), "Mapper Children");
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->getLength(), 1);
    EXPECT_EQ(text(atomAt(*static_cast<KelTable*>(left->get(0)), "Field Name")), "fSecond");

    std::unique_ptr<KelTable> back = convert(*java, kelConvertJavaDialog, "MFC Main");
    ASSERT_TRUE(back);
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*back), "convert-tomfc.golden"), "");
    EXPECT_EQ(text(atomAt(*back, "Constructor")), "KelEmbeddedView");
    KelTable& returned = *child(*back, 17);
    EXPECT_EQ(text(atomAt(returned, "Interactor Name")), "Function Button");
    EXPECT_EQ(text(atomAt(returned, "Field Name")), "okView");
    EXPECT_EQ(static_cast<long>(returned.get(KelAtom("Environment Object Id"))), 0L);
    KelTypedSeq* restored = sequenceAt(*child(*back, 2), "Mapper Children");
    ASSERT_NE(restored, nullptr);
    // The round trip restores the count but not the content: "fFirst" was lost on the way to Java,
    // and an empty table takes its place.
    ASSERT_EQ(restored->getLength(), 2);
    EXPECT_EQ(static_cast<KelTable*>(restored->get(0))->getLength(), 0) << "an empty mapper child comes back first";
}

// "Icon View" has no Java counterpart, so a text naming the lost control takes its place. Index 3
// is given to the only child so that its Y of 100 shows the position is carried over, not worked
// out from its place in the dialog.
TEST_F(DialogConversion, AControlWithoutCounterpartBecomesAText)
{
    const KelTable mfc = dialog("MFC Main", "KelEmbeddedView", { control({ "Icon View", "KelObject" }, 3) });
    std::unique_ptr<KelTable> java = convert(mfc, kelConvertMFCDialog, "Java Main");
    ASSERT_TRUE(java);
    // Named text0 because a local called text would hide the helper used just below.
    KelTable* text0 = child(*java, 0);
    ASSERT_NE(text0, nullptr);
    EXPECT_EQ(text(atomAt(*text0, "Interactor Name")), "Java Text");
    const KelString caption(text0->get(KelAtom("Caption")));
    const char* captionText = caption;
    EXPECT_EQ(std::string(captionText ? captionText : ""),
              "Control MFC Icon View could not be converted.");
    EXPECT_EQ(static_cast<long>(text0->get(KelAtom("Y"))), 100L);
    EXPECT_EQ(static_cast<long>(text0->get(KelAtom("Width"))), 120L);
    EXPECT_EQ(static_cast<long>(text0->get(KelAtom("Height"))), 24L);
    EXPECT_FALSE(text0->entryExists(KelAtom("Data Type")));
}

// Several MFC controls share one Java name, so the name alone cannot decide the way back. "Java
// Type In" gives "Currency Edit" for KelCurrency but "Type In" for KelString, while "Java Type In
// Area" also leads to "Type In". An unknown name gives nil, shown as "-".
TEST_F(DialogConversion, JavaControlsFindTheirMFCCounterpartByDataType)
{
    struct Case {
        const char* java;
        const char* dataType;
        const char* mfc;
    };
    const Case cases[] = {
        { "Java Type In", "KelCurrency", "Currency Edit" },
        { "Java Type In", "KelString", "Type In" },
        { "Java Type In", "KelDateTime", "DateTime Edit" },
        { "Java Output Only", "KelCurrency", "Currency Text" },
        { "Java Output Only", "KelString", "Output Only" },
        { "Java Bitmap Button", "KelFunction", "Bitmap Function Button" },
        { "Java Bitmap Button", "KelSignal", "Signal Bitmap Button" },
        { "Java Bitmap Button", "KelObject", "Object Button" },
        { "Java Button", "KelSignal", "Signal Button" },
        { "Java Button", "KelFunction", "Function Button" },
        { "Java Scroll Bar", "KelNum<int>", "Scroll Bar" },
        { "Java Temperature Bar", "KelNum<int>", "Temperature Bar" },
        { "Java Group", nullptr, "Group" },
        { "Java Box", nullptr, "Box" },
        { "Java Type In Area", "KelString", "Type In" },
        { "Java Nothing Like It", nullptr, "-" },
    };
    Converter converter(KelAtom("CVOrder"), KelAtom("Java Main"), kelConvertJavaDialog, KelAtom("MFC Main"), nullptr,
                        false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.java) + " on " + (c.dataType ? c.dataType : "nothing"));
        KelAtom javaClass;
        EXPECT_EQ(text(converter.getNewInteractorName(KelAtom(c.java), javaClass, KelAtom(c.dataType))), c.mfc);
    }
}

// Each Java counterpart is stored beforehand, so each of the three dialogs would raise the
// question. The cases check how far one answer reaches: the "to all" answers and Cancel settle the
// rest after one question, while plain Yes and No are asked for each dialog.
TEST_F(DialogConversion, OverwriteAnswersHoldForTheRestOfTheCommand)
{
    for (const char* name : { "Java A", "Java B", "Java C" })
        fOrder->storeView(KelAtom(name), dialog(name, "KelJavaEmbeddedView", {}));
    KelMetaObject* mo = KelMetaObject::getMetaObject(KelAtom("CVOrder"), false);
    ASSERT_NE(mo, nullptr);
    struct Case {
        const char* label;
        std::vector<Answer> answers;
        // What each of A, B and C answers: "make", "keep" (nil name) or
        // "stop".
        std::vector<std::string> outcomes;
        std::size_t asked;
    };
    const Case cases[] = {
        { "yes to all", { YesToAll }, { "make", "make", "make" }, 1 },
        { "no to all", { NoToAll }, { "keep", "keep", "keep" }, 1 },
        { "yes, no, yes", { Yes, No, Yes }, { "make", "keep", "make" }, 3 },
        { "cancel", { Cancel }, { "stop", "stop", "stop" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Marks the start of a new command. Without it the "yes to all" of the first case would
        // still answer for the second, and no question would be counted.
        KelConvertDialog::clearGenList();
        gAnswers = c.answers;
        gAsked.clear();
        std::vector<std::string> outcomes;
        for (const char* name : { "MFC A", "MFC B", "MFC C" }) {
            // A fresh converter for each dialog, so an answer can only carry over through the
            // static members.
            KelConvertDialog converter(KelAtom("CVOrder"), KelAtom(name), kelConvertMFCDialog, KelAtom(name), nullptr,
                                       false);
            // After a Cancel on the first dialog the other two stop here without asking for a
            // name, which is why that case counts one question for three "stop" outcomes.
            if (KelConvertDialog::fCancel) {
                outcomes.push_back("stop");
                continue;
            }
            // Both input and output: it enters as the MFC name and comes back nil when the user
            // declines to overwrite.
            KelAtom made(name);
            const bool refused = converter.getGeneratedViewName(mo, made, KelAtom(name), kelJavaDialogType);
            // Cancel is tested first because it outranks whatever the call returned. A true result
            // with a nil name is "keep" and false is "make"; true with a name left is "refused",
            // which no case expects, so it fails the comparison.
            outcomes.push_back(KelConvertDialog::fCancel ? "stop" : refused && made == KEL_NIL_ATOM ? "keep"
                                                                : refused                           ? "refused"
                                                                                                    : "make");
        }
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(gAsked.size(), c.asked);
    }
    // The list was cleared for each case, so this is the question of the last one, "cancel", about
    // the first dialog. The message shows the name without its "Java " prefix and gives the kind
    // in brackets.
    EXPECT_EQ(gAsked.front(), "Dialog 'A'  (Java) for CVOrder already exists, overwrite?");
}

// Sets the leftovers of earlier commands by hand, then checks that clearGenList() removes them.
// Only fCancel is read directly; the other flags and the list are proved by the question being
// asked again.
TEST_F(DialogConversion, EachCommandStartsWithNoAnswersKept)
{
    fOrder->storeView(KelAtom("Java A"), dialog("Java A", "KelJavaEmbeddedView", {}));
    KelMetaObject* mo = KelMetaObject::getMetaObject(KelAtom("CVOrder"), false);
    ASSERT_NE(mo, nullptr);
    // A first command answered "Yes To All", a second cancelled.
    KelConvertDialog::fYesToAll = true;
    KelConvertDialog::fCancel = true;
    KelConvertDialog::fNoOverwriteAll = true;
    KelAtom name("MFC A");
    // An entry is the class name and the dialog name run together, here "CVOrder" and "Java A".
    // Left in place, it would mark the dialog as already produced.
    KelConvertDialog::fAutoGenList.add(KelAtom("CVOrderJava A"));
    KelConvertDialog::clearGenList();
    EXPECT_FALSE(KelConvertDialog::fCancel);
    gAnswers = { No };
    KelConvertDialog converter(KelAtom("CVOrder"), name, kelConvertMFCDialog, name, nullptr, false);
    EXPECT_TRUE(converter.getGeneratedViewName(mo, name, name, kelJavaDialogType));
    EXPECT_EQ(gAsked.size(), 1u) << "the question is asked again";
    EXPECT_EQ(name, KEL_NIL_ATOM);
    // A new atom is needed since the refusal set the first to nil. The same dialog is now turned
    // down without a second question, so the count stays at 1.
    KelAtom again("MFC A");
    EXPECT_TRUE(converter.getGeneratedViewName(mo, again, again, kelJavaDialogType)) << "produced once a command";
    EXPECT_EQ(gAsked.size(), 1u);
}

// Two controls of the main dialog embed the same dialog of CVDetail. The converted main dialog is
// the return value, while the embedded one goes into the results sequence, and must appear there
// once although it is reached twice.
TEST_F(DialogConversion, AnEmbeddedDialogOfAnotherClassIsConvertedOnce)
{
    KelRef<KelClassEl> detail = cls("CVDetail");
    detail->storeView(KelAtom("MFC Detail"),
                      dialog("MFC Detail", "KelEmbeddedView", { control({ "Type In", "KelString" }, 0) }));
    // An embedded dialog is a control whose data type is the other class and whose editor is the
    // container editor. Its name is "Detail", without the kind prefix of the stored "MFC Detail".
    auto embedded = [](long index) {
        KelTable* entry = control({ "Detail", "CVDetail" }, index);
        entry->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
        return entry;
    };
    fOrder->storeView(KelAtom("MFC Main"), dialog("MFC Main", "KelEmbeddedView", { embedded(0), embedded(1) }));
    KelTypedSeq results(kelTableType, 4, true);
    KelConvertDialog converter(KelAtom("CVOrder"), KelAtom("MFC Main"), kelConvertMFCDialog, KelAtom("Java Main"),
                               &results, false);
    // Unlike convert(), this starts from the dialog stored on the class, so both dialogs have to
    // be stored before this call.
    std::unique_ptr<KelTable> java(converter.getConvertedTable());
    ASSERT_TRUE(java);
    ASSERT_EQ(results.getLength(), 1);
    auto* entry = static_cast<KelTable*>(results.get(0));
    EXPECT_EQ(text(atomAt(*entry, "ClassName")), "CVDetail");
    EXPECT_EQ(text(atomAt(*entry, "ViewName")), "Java Detail");
    KelTable* converted = tableAt(*entry, "ViewTable");
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(text(atomAt(*converted, "Constructor")), "KelJavaEmbeddedView");
    EXPECT_EQ(text(atomAt(*child(*converted, 0), "Interactor Name")), "Java Type In");
    // The embedding controls keep their name, since "Detail" carries no kind that would have to
    // change.
    for (long i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(atomAt(*child(*java, i), "Interactor Name")), "Detail");
    }
}

// For a compiled class an existing counterpart is used as it is and a missing one is not made.
// Neither case may raise the overwrite question.
TEST_F(DialogConversion, ACompiledClassKeepsItsDialogs)
{
    // The converter's own class is compiled and has the MFC dialog
    // "Dialog Conversion".
    KelMetaObject* compiled = KelMetaObject::getMetaObject(KelAtom("KelConvertDialog"), false);
    ASSERT_NE(compiled, nullptr);
    ASSERT_TRUE(compiled->isCompiled());
    KelConvertDialog converter(KelAtom("KelConvertDialog"), KelAtom("Java Dialog Conversion"), kelConvertJavaDialog,
                               KelAtom("Java Dialog Conversion"), nullptr, false);
    KelAtom name("Java Dialog Conversion");
    // True here comes with a name filled in: the dialog already exists and can be referred to, in
    // contrast to the nil name of a declined overwrite.
    EXPECT_TRUE(converter.getGeneratedViewName(compiled, name, name, kelMFCDialogType));
    EXPECT_EQ(text(name), "MFC Dialog Conversion");
    KelAtom missing("Java No Such Dialog");
    // False on its own means "make" in the overwrite test, so callers also have to look at the
    // name: nil says there is nothing to produce.
    EXPECT_FALSE(converter.getGeneratedViewName(compiled, missing, missing, kelMFCDialogType));
    EXPECT_EQ(missing, KEL_NIL_ATOM) << "nothing is produced for a compiled class";
    EXPECT_TRUE(gAsked.empty());
}
