// The Java view writer: a class with two Java views and the class it
// embeds, written and compared with their golden files and compiled by
// javac against the stand-in runtime package; the warnings it records
// while the file is still written; the tab order; the indentation of a
// file left unbalanced; and the faults it reports instead of writing.
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/webroot.hpp"

#include "classes/classel.hpp"
#include "codegen/codegenadp.hpp"
#include "codegen/javawrit.hpp"
#include "project/projdata.hpp"

#include <color.hpp>
#include <enumvalue.hpp>
#include <filepath.hpp>
#include <kelapp.hpp>
#include <font.hpp>
#include <resseq.hpp>
#include <seq.hpp>
#include <style.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace projtesting;

namespace {

using Props = std::initializer_list<std::pair<const char*, KelData>>;

// Turns a brace list of key and value pairs into a heap-made table. The pairs live only until the
// end of the calling expression, so they are copied into the table here and Props itself must not
// be kept anywhere.
KelTable* tableOf(Props props)
{
    // The 8 is a starting size and not a limit on the callers: the "Warm" style below passes ten
    // properties.
    auto* table = new KelTable(8);
    for (const auto& [key, value] : props)
        table->set(KelAtom(key), value);
    return table;
}

// Wraps table pointers, in the order given, as one sequence value. That order matters to the
// tests: the writer numbers the controls kelC1, kelC2 and so on as it walks the children, so
// moving a child changes the names that the expected lines contain.
KelData seqOf(std::initializer_list<KelTable*> tables)
{
    auto* seq = new KelTypedSeq(kelTableType, static_cast<long>(tables.size()), true);
    for (KelTable* table : tables)
        seq->pushValue(KelData(table));
    return KelData(seq);
}

// A child's table; its children, when given, under "View Children".
KelTable* child(Props props, std::initializer_list<KelTable*> children = {})
{
    KelTable* table = tableOf(props);
    // Without children the key is left out altogether, so a plain control's table has no "View
    // Children" entry rather than an empty sequence.
    if (children.size() > 0)
        table->set(KelAtom("View Children"), seqOf(children));
    return table;
}

// A Java view's connection descriptor.
KelTable* javaView(Props parent, Props shell, std::initializer_list<KelTable*> children)
{
    // A descriptor has three parts: the children in the local table, the view's own properties in
    // the parent table, and those of the surrounding shell in the shell table. "View Children" is
    // set here even for an empty list; the test of a view without children has to replace the
    // local table to get rid of the key.
    auto* local = new KelTable(4);
    local->set(KelAtom("View Children"), seqOf(children));
    KelTable* descriptor = tableOf({ { "Constructor", KelData(KelAtom("KelJavaEmbeddedView")) } });
    descriptor->set(KelAtom("Local Descriptor"), KelData(local));
    descriptor->set(KelAtom("Parent Descriptor"), KelData(tableOf(parent)));
    descriptor->set(KelAtom("Shell Descriptor"), KelData(tableOf(shell)));
    return descriptor;
}

// For names: types, classes, styles, views and the like. Captions and other shown texts go through
// text() instead, which yields a string value, so the two helpers give the writer values of
// different types.
KelData atom(const char* text)
{
    return KelData(KelAtom(text));
}

// The counterpart of atom() for captions and free text; the value holds a KelString.
KelData text(const char* chars)
{
    return KelData(KelString(chars));
}

// The parts are narrowed to unsigned char with no range check, so callers keep each of them within
// 0 to 255.
KelData colour(int r, int g, int b)
{
    return KelData(KelColor(static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)));
}

// Stands in for the font lookup while a JavaWriter test runs. It knows one name and answers null
// for the rest.
KelFontInfo* headingFont(const KelAtom& name)
{
    // Static because the caller receives a pointer to it: the record has to outlive the call.
    // Every call for the known name fills it with the same values, so repeated lookups agree.
    static KelFontInfo info;
    if (name != KelAtom("Heading Font"))
        return nullptr;
    info.name = KelString("Arial");
    info.style = 2;
    info.size = -16;
    info.pointSize = 12;
    return &info;
}

// The pick list the list boxes of the tests show.
KelTypedSeq* sizesList(const KelAtom& name, KelType)
{
    // One list shared by all tests in the process. It is filled on the first call, whatever name
    // was asked for, and the length check keeps later calls from adding the two entries again.
    static KelTypedSeq sizes(kelStringType, 3, true);
    if (sizes.getLength() == 0) {
        sizes.pushValue(KelData(KelString("Small")));
        // The quotes inside this entry make the generated Java need escapes in a list element as
        // well as in captions.
        sizes.pushValue(KelData(KelString("Say \"Large\"")));
    }
    // Any other name gets null; the requested element type plays no part in the answer.
    return name == KelAtom("Order Sizes") ? &sizes : nullptr;
}

// A resource sequence with a type and a name but no values of its own. "Order Sizes" is the name
// that sizesList answers to, so the entries can be found only while the fixture has that function
// installed.
KelData sizes()
{
    KelResourceSeq seq;
    seq.init(kelStringType);
    seq.fName = KelAtom("Order Sizes");
    return KelData(seq);
}

// An element of the project's style list.
class StyleElement : public KelProjectElement { };

// The writer's adapter: what it is told to print.
class StatusAdapter : public KelCodeGenAdp {
public:
    // Collects the status lines instead of showing them, so a test can compare their text and
    // number.
    void printMessage(const KelString& message) override
    {
        // A KelString may convert to a null pointer, from which a std::string must not be built;
        // such a message is kept as an empty string and still counts as one.
        const char* chars = message;
        fPrinted.push_back(chars ? chars : "");
    }
    // Messages in the order of arrival. Nothing clears the list, so a test that wants a count per
    // case makes a new adapter for each case.
    std::vector<std::string> fPrinted;
};

// Gives the text that the written output has to equal. Normally that is the golden file's content.
// With TW_REGENERATE_GOLDEN set, to whatever value, the golden file is overwritten and the output
// itself comes back, so the comparison in the caller holds by construction and proves nothing in
// that run.
std::string regenerateOrCompare(const std::string& name, const std::string& written)
{
    const std::string path = std::string(CODEGEN_TEST_DATA) + "/" + name;
    if (std::getenv("TW_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << written;
        return written;
    }
    // Read in binary so that the \r\n line ends of the generated files are compared byte for byte.
    // A golden file that cannot be opened gives an empty string, which makes the comparison fail
    // for any output that is not empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    return golden.str();
}

// Runs the command; its output and whether it ended with 0.
bool run(const std::string& command, std::string& output)
{
    // The shell sends the error stream to the same pipe, because javac prints its complaints there
    // and popen would otherwise pass on standard output alone.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return false;
    char buffer[4096];
    std::size_t read = 0;
    // The pipe is drained to its end before pclose. Closing it earlier could break off a command
    // that is still writing, and its exit status would then say nothing about the compilation.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    return pclose(pipe) == 0;
}

// Looks through the PATH folders from left to right and returns the first javac found, so the
// compiler is the one a shell would normally pick. An empty result means there is none, and the
// callers then skip the compile step.
std::string findJavac()
{
    const char* path = std::getenv("PATH");
    // Without a PATH variable the search falls back to /usr/bin, since a string stream must not be
    // built from a null pointer.
    std::stringstream dirs(path ? path : "/usr/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "javac";
        if (std::filesystem::exists(candidate))
            return candidate.string();
    }
    return "";
}

// Compiles the sources under `root` (package folder "shop") against the
// stand-in runtime into `root`/classes; javac's complaints in `output`.
bool compiles(const std::string& javac, const std::filesystem::path& root, std::initializer_list<const char*> classes,
              std::string& output)
{
    std::string command = "'" + javac + "' -nowarn -Xlint:none -d '" + (root / "classes").string()
                          + "' -sourcepath '" BUILDER_JAVA_STANDINS ":" CODEGEN_TEST_DATA "/java'";
    // A class name becomes a path below the package folder: "Order" adds '<root>/shop/Order.java'
    // to the command.
    for (const char* name : classes)
        command += " '" + (root / "shop" / (std::string(name) + ".java")).string() + "'";
    return run(command, output);
}

// Gives each test a project of its own, with a type list and a style list, and replaces two
// process-wide lookup functions for as long as the test runs. The googletest framework builds a
// new fixture per test, so classes and styles added by one test are not in the lists of the next.
class JavaWriter : public ::testing::Test {
protected:
    JavaWriter()
    {
        twResetMessageBoxes();
        // Other tests of the program drop the style list or change
        // "System"; its metrics are part of the golden files.
        KelStyle::initializeSystemStyle();
        // The writer resolves data types and style names through the project, so both lists are
        // attached before a test adds anything to them. They start empty; projectClass and
        // addProjectStyles fill them.
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fStyles = new ListAdapter("Style Adapter", "Styles List");
        fScope.project().addProjInfoAdp(fTypes);
        fScope.project().addProjInfoAdp(fStyles);
        KelData package = text("shop");
        fScope.project().setProperty(KelAtom("Java Package Name"), package);
        // The lookup functions are global to the process. The old ones are remembered first,
        // because the destructor must put them back for the other tests of the program.
        fPreviousFontInfo = KelFont::getFontInfoFunc;
        KelFont::getFontInfoFunc = &headingFont;
        fPreviousSeqs = KelResourceSeq::getResourceSeqFunc();
        KelResourceSeq::setResourceSeqFunc(&sizesList);
    }
    // Undoes what the constructor changed outside the fixture. The styles are deleted while the
    // test's font lookup is still installed; after that the two functions are restored and the
    // recorded message boxes dropped.
    ~JavaWriter() override
    {
        for (KelStyle* style : fMadeStyles)
            delete style;
        KelFont::getFontInfoFunc = fPreviousFontInfo;
        KelResourceSeq::setResourceSeqFunc(fPreviousSeqs);
        twResetMessageBoxes();
    }

    // The project's styles: "System", a style of its own with a font and
    // colours, the pseudo-style, and a style that takes everything from
    // "System".
    void addProjectStyles()
    {
        // This depends on the constructor having installed headingFont, which is what knows the
        // name "Heading Font".
        KelRef<KelFont> heading = KelFont::getResource(KelAtom("Heading Font"));
        KelData font;
        heading->getKelData(font);
        // Styles have to be made after "System" has been initialised, since they name it as their
        // parent. "Warm" overrides font, colours, heights and margins, while "Plain" below gives
        // nothing but its parent and so shows what the writer does with purely inherited values.
        makeStyle("Warm", { { "Parent", atom("System") },
                            { "Font", font },
                            { "Line Color", colour(90, 40, 10) },
                            { "Text Color", colour(60, 20, 0) },
                            { "Background Color", colour(250, 230, 200) },
                            { "Control Background Color", colour(255, 250, 240) },
                            { "Line Height", KelData(2L) },
                            { "Background Height", KelData(1L) },
                            { "Margin Width", KelData(4L) },
                            { "Margin Height", KelData(3L) } });
        makeStyle("Plain", { { "Parent", atom("System") } });
        // The list holds elements that carry just a name, in this order. "Same As Parent" is
        // listed although no KelStyle is made for it here, and "System" comes from the
        // constructor's initialisation.
        for (const char* name : { "System", "Warm", "Same As Parent", "Plain" })
            fStyles->fElements.add(named<StyleElement>(name));
    }

    // Builds the style, lets it work out its values through updateStyle, and remembers the pointer
    // so that the destructor can delete it.
    void makeStyle(const char* name, Props props)
    {
        auto* style = new KelStyle(KelAtom(name), tableOf(props), true);
        style->updateStyle();
        fMadeStyles.push_back(style);
    }

    // A project class whose stored views are the given Java views.
    KelRef<KelClassEl> projectClass(const char* name, std::initializer_list<std::pair<const char*, KelTable*>> views)
    {
        // Builds the class from a table, as a stored project would describe it, and adds it to the
        // type list. The writer can then find the class by the "Data Type" of a control, so this
        // must run before the view that refers to it is written.
        KelTable table(4);
        table.set(KelAtom("Name"), atom(name));
        table.set(KelAtom("Super Class"), atom("KelObject"));
        auto* stored = new KelTable(4);
        for (const auto& [viewName, descriptor] : views) {
            // The view's name is entered twice, as the key in "Views" and as the descriptor's own
            // "Interactor Name", so the two cannot disagree. Callers give the full name with its
            // "Java " prefix, while a control that embeds the view names it without: "Customer
            // Card" finds "Java Customer Card".
            descriptor->set(KelAtom("Interactor Name"), atom(viewName));
            stored->set(KelAtom(viewName), KelData(descriptor));
        }
        table.set(KelAtom("Views"), KelData(stored));
        KelRef<KelClassEl> made = new KelClassEl(table, false);
        fTypes->fElements.add(made);
        return made;
    }

    // The recorded message boxes in order, each as "caption | text", so that one comparison covers
    // their number, order, captions and wording. The record grows until twResetMessageBoxes is
    // called.
    static std::vector<std::string> boxes()
    {
        std::vector<std::string> shown;
        for (const TwMessageBoxRecord& box : twLastMessageBoxes())
            shown.push_back(box.caption + " | " + box.text);
        return shown;
    }

    // Declared before the references and pointers below, so it is destroyed after them: the lists
    // are let go while the project they belong to still exists.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<ListAdapter> fStyles;
    std::vector<KelStyle*> fMadeStyles;
    // The lookups that were in force before the test. They are kept just for the destructor, and
    // null is a value it may put back as well.
    KelFontInfo* (*fPreviousFontInfo)(const KelAtom&) { nullptr };
    KelResourceSeq::SeqFunc fPreviousSeqs { nullptr };
};

// The smallest useful view, a single text field. Each call builds a new set of tables, so the same
// card can be stored in a class and also be written on its own.
KelTable* customerCard()
{
    return javaView({}, {},
                    { child({ { "Interactor Name", atom("Java Text Field") },
                              { "Data Type", atom("KelString") },
                              { "Java Class Name", atom("KelTextField") },
                              { "Field Name", atom("name") },
                              { "Tab Order", KelData(static_cast<short>(1)) } }) });
}

// Nested containers, a grid cut to rows by columns, a bulletin board with
// coordinates, an OK button, a read-only text field in the tab order, a
// string list with an owner-draw class and popup properties, tabs with an
// inline style, and an embedded view.
KelTable* orderEntry()
{
    // The table has two keys that differ only in the case of "of", with 1 and 2 rows. Two rows by
    // two columns leave room for four cells, which agrees with the captions: the fifth label is
    // the one called "Cut off". Taking the other key would leave room for two.
    KelTable* grid = child({ { "Interactor Name", atom("Java Grid") },
                             { "Java Class Name", atom("KelGridContainer") },
                             { "JAVA Layout Style", KelData(3L) },
                             { "Number Of Rows", KelData(1L) },
                             { "Number of Rows", KelData(2L) },
                             { "Number Of Columns", KelData(2L) } },
                           { child({ { "Java Class Name", atom("KelLabel") }, { "Caption", text("Cell 1") } }),
                             child({ { "Java Class Name", atom("KelLabel") }, { "Caption", text("Cell 2") } }),
                             child({ { "Java Class Name", atom("KelLabel") }, { "Caption", text("Cell 3") } }),
                             child({ { "Java Class Name", atom("KelLabel") }, { "Caption", text("Cell 4") } }),
                             child({ { "Java Class Name", atom("KelLabel") }, { "Caption", text("Cut off") } }) });
    // The field in this box comes before the other fields in the tree but has the highest tab
    // order, 4, and is read-only. Its maximum of 3000000000 is above 2147483647, the largest value
    // a Java int can hold.
    KelTable* box = child({ { "Interactor Name", atom("Java Box") },
                            { "Java Class Name", atom("KelBoxContainer") },
                            { "JAVA Layout Style", KelData(2L) } },
                          { grid, child({ { "Interactor Name", atom("Java Text Field") },
                                          { "Data Type", atom("KelString") },
                                          { "Java Class Name", atom("KelTextField") },
                                          { "Read Only", KelData(true) },
                                          { "Max Value", KelData(3000000000UL) },
                                          { "Tab Order", KelData(static_cast<short>(4)) } }) });
    KelTable* board = child({ { "Interactor Name", atom("Java Group") },
                              { "Java Class Name", atom("KelContainer") },
                              { "JAVA Layout Style", KelData(4L) } },
                            { child({ { "Java Class Name", atom("KelLabel") },
                                      { "Caption", text("Name:") },
                                      { "Size To Text", KelData(true) },
                                      { "X", KelData(12L) },
                                      { "Y", KelData(8L) },
                                      { "Width", KelData(50L) } }),
                              child({ { "Interactor Name", atom("Java Text Field") },
                                      { "Data Type", atom("KelString") },
                                      { "Java Class Name", atom("KelTextField") },
                                      { "X", KelData(70L) },
                                      { "Y", KelData(8L) },
                                      { "Width", KelData(120L) },
                                      { "Height", KelData(24L) },
                                      { "Tab Order", KelData(static_cast<short>(1)) } }) });
    // The cast to short matters for "Tab Order": KelData takes its type from the argument, and the
    // tests store this property as a short throughout.
    KelTable* ok = child({ { "Interactor Name", atom("Java Button") },
                           { "Data Type", atom("KelFunction") },
                           { "Java Class Name", atom("KelButton") },
                           { "OK Cancel Neither", KelData(1L) },
                           { "Caption", text("OK") },
                           { "Tab Order", KelData(static_cast<short>(2)) } });
    KelTable* list = child({ { "Interactor Name", atom("Java List Box") },
                             { "Data Type", atom("KelString") },
                             { "Java Class Name", atom("KelListBox") },
                             { "String List", sizes() },
                             { "Owner Draw Package Name", atom("shop.draw") },
                             { "Owner Draw Class Name", atom("OrderRow") },
                             { "Accelerator", atom("Ctrl+L") },
                             { "Tab Order", KelData(static_cast<short>(3)) } });
    // A popup description is a table inside the control's table, mixing an atom, numbers and a
    // string so that several kinds of value pass through the nested writing.
    list->set(KelAtom("Dialog Properties"), KelData(tableOf({ { "PopUp Dialog Name", atom("Order Detail") },
                                                              { "Modality State", KelData(3L) },
                                                              { "Caption", text("Detail") },
                                                              { "X", KelData(20L) },
                                                              { "Ignored", KelData(5L) } })));
    KelTable* tabs = child({ { "Interactor Name", atom("Java Tab Control") },
                             { "Java Class Name", atom("KelTabControl") } });
    tabs->set(KelAtom("Tabs"), seqOf({ tableOf({ { "Caption", text("General") } }),
                                       tableOf({ { "Caption", text("Notes") } }) }));
    // Here "View Style" is a table and not a name: it starts from "Warm" and changes one colour.
    // The shell of the same view uses the plain name, so both forms occur in one golden file.
    tabs->set(KelAtom("View Style"), KelData(tableOf({ { "Parent", atom("Warm") },
                                                       { "Background Color", colour(200, 220, 255) } })));
    // Can be resolved only when a class "Customer" with the view "Java Customer Card" is in the
    // project; the test adds it before writing.
    KelTable* embedded = child({ { "Interactor Name", atom("Customer Card") },
                                 { "Data Type", atom("Customer") },
                                 { "Java Class Name", atom("KelEmbeddedView") } });
    // The quotes in the parent's caption and the line break in the shell's must both come out
    // escaped, or the generated class would not compile. "Warm" is looked up by name, so
    // addProjectStyles has to run first.
    return javaView({ { "JAVA Layout Style", KelData(2L) },
                      { "BB Width", KelData(300L) },
                      { "Min Container Width", KelData(200L) },
                      { "Caption", text("Order \"Entry\"") },
                      { "Mystery Flag", KelData(true) } },
                    { { "View Style", atom("Warm") },
                      { "Caption", text("Orders\nToday") },
                      { "X", KelData(5L) },
                      { "Width", KelData(400L) },
                      { "Height", KelData(300L) } },
                    { box, board, ok, list, tabs, embedded });
}

// A bulletin board in a style that takes everything from "System".
KelTable* orderSummary()
{
    // The second child has no "Java Class Name". It still must not raise a message box, because
    // the test that writes this view expects none, unlike the "MFC Gauge" child in the test of the
    // warnings.
    return javaView({ { "Layout Style", KelData(4L) }, { "View Style", atom("Plain") } }, {},
                    { child({ { "Java Class Name", atom("KelLabel") },
                              { "Caption", text("Total") },
                              { "X", KelData(10L) },
                              { "Y", KelData(10L) } }),
                      child({ { "Interactor Name", atom("Empty View") } }) });
}

} // namespace

TEST_F(JavaWriter, WritesAClassWithTwoViewsThatCompilesAgainstTheRuntime)
{
    // Styles and the embedded class have to be in the project before anything is written, since
    // the writer looks both up while it goes through the views.
    addProjectStyles();
    KelRef<KelClassEl> customer = projectClass("Customer", { { "Java Customer Card", customerCard() } });
    std::unique_ptr<KelTable> entry(orderEntry());
    std::unique_ptr<KelTable> summary(orderSummary());

    std::ostringstream order;
    {
        // A class with several views is written in steps: the head once, then each view, then the
        // tail. Both views end up in one createView chain, so neither head nor tail may be
        // repeated between them.
        KelJavaViewWriter writer(order, nullptr, false);
        writer.writeClassHead("Order", "shop");
        writer.writeView(*entry, KelAtom("Java Order Entry"));
        writer.writeView(*summary, KelAtom("Java Order Summary"));
        writer.writeClassTail();
        // A new writer starts at 4 and must be back there after the tail. Any other number means
        // that some block was opened and not closed, or the reverse.
        EXPECT_EQ(writer.indentation(), 4);
    }
    std::ostringstream card;
    {
        KelJavaViewWriter writer(card, nullptr, false);
        std::unique_ptr<KelTable> descriptor(customerCard());
        // The one-call form for a class with a single view; it needs no separate head and tail.
        writer.writeClass("Customer", KelAtom("Java Customer Card"), *descriptor, "shop");
    }
    EXPECT_EQ(order.str(), regenerateOrCompare("Order.java", order.str()));
    EXPECT_EQ(card.str(), regenerateOrCompare("Customer.java", card.str()));
    // The golden views are free of faults, so a message box here points to a warning that the
    // compared text alone would not show.
    EXPECT_EQ(boxes(), std::vector<std::string>());

    const std::string javac = findJavac();
    if (javac.empty()) {
        // The skip leaves the test at this point, but the comparisons above have already run, and
        // a failure among them still counts.
        GTEST_SKIP() << "javac is not installed: the generated classes were not compiled";
    }
    const std::filesystem::path root = fScope.path("java");
    // The folder has to match the package "shop" given to the writer, and each file the public
    // class inside it, because javac insists on the latter and finds classes in packages by the
    // former.
    std::filesystem::create_directories(root / "shop");
    std::ofstream(root / "shop" / "Order.java", std::ios::binary) << order.str();
    std::ofstream(root / "shop" / "Customer.java", std::ios::binary) << card.str();
    std::string output;
    EXPECT_TRUE(compiles(javac, root, { "Order", "Customer" }, output)) << output;
    // A zero exit status alone would not show where the result went; the class file in its package
    // folder does.
    EXPECT_TRUE(std::filesystem::exists(root / "classes" / "shop" / "Order.class"));
}

namespace {

// The lines of a text, each without its line end.
std::vector<std::string> linesOf(const std::string& written)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < written.size()) {
        // Only \r\n ends a line here. A lone \n or \r stays inside the piece, and the escaping
        // test relies on that to notice a text that breaks a line.
        std::size_t end = written.find("\r\n", start);
        if (end == std::string::npos)
            end = written.size();
        lines.push_back(written.substr(start, end - start));
        // Steps over the two characters of the line end. For "a\r\nb" the pieces are "a" and "b";
        // after the last piece the start lies past the end, so the loop stops. A final \r\n adds
        // no empty line.
        start = end + 2;
    }
    return lines;
}

// Whether some line equals the wanted text once its leading blanks are removed. The rest must
// match to the last character, so trailing blanks count, and a line of blanks alone does not
// match.
bool hasLine(const std::string& written, const std::string& wanted)
{
    for (const std::string& text : linesOf(written)) {
        if (text.find_first_not_of(' ') != std::string::npos && text.substr(text.find_first_not_of(' ')) == wanted)
            return true;
    }
    return false;
}

// The first line that contains the part, with its indentation kept. An empty result means that no
// line has it, which the tests use to show that something was not written.
std::string lineWith(const std::string& written, const std::string& part)
{
    for (const std::string& text : linesOf(written)) {
        if (text.find(part) != std::string::npos)
            return text;
    }
    return "";
}

// A text field that differs between tests just in its tab order and its read-only flag.
KelTable* textField(short order, bool readOnly)
{
    return child({ { "Interactor Name", atom("Java Text Field") },
                   { "Data Type", atom("KelString") },
                   { "Java Class Name", atom("KelTextField") },
                   { "Read Only", KelData(readOnly) },
                   { "Tab Order", KelData(order) } });
}

// Writes one view as the whole of class "Order" and returns the file's text. These names turn up
// in expected messages: the view "Java Order Entry" is reported there as dialog 'Order Entry',
// without its prefix.
std::string writtenView(KelTable& descriptor, KelCodeGenAdp* adapter = nullptr, int* indentation = nullptr)
{
    std::ostringstream out;
    KelJavaViewWriter writer(out, adapter, false);
    writer.writeClassHead("Order", "shop");
    writer.writeView(descriptor, KelAtom("Java Order Entry"));
    writer.writeClassTail();
    // Read after the tail, when a balanced file is back at 4. Callers that don't care pass null.
    if (indentation)
        *indentation = writer.indentation();
    return out.str();
}

} // namespace

TEST_F(JavaWriter, ReadOnlyTextFieldsComeLastInTheTabOrder)
{
    // The flags tell the components counted before 2 * the component count;
    // read-only fields are numbered after that.
    struct Case {
        // Appears in the failure trace, as both cases run through the same checks.
        const char* what;
        // Initialising the cases with nested braces makes the arrays behind these lists live as
        // long as the cases themselves. A copied Case would still point to the original's array.
        std::initializer_list<KelTable*> children;
        const char* readOnlyComment;
        // The expected table lines in the order in which the components were added. In the first
        // case the field with order 3 is added first and gets position 2, while the read-only
        // field moves to the last position, 3. In the second case four components give a bound of
        // 8, so order 6 is flagged true and closes up to position 1, right after order 1.
        std::vector<std::string> table;
    } cases[] = {
        { "orders 3, 1, read-only and 2 of four components",
          { textField(3, false), textField(1, false), textField(4, true), textField(2, false) },
          "// kelC3 tab order is 4",
          { "tabTable[2] = (Component) tabOrderTable.elementAt(0);", "tabFlags[2] = true;",
            "tabTable[0] = (Component) tabOrderTable.elementAt(1);", "tabFlags[0] = true;",
            "tabTable[3] = (Component) tabOrderTable.elementAt(2);", "tabFlags[3] = false;",
            "tabTable[1] = (Component) tabOrderTable.elementAt(3);", "tabFlags[1] = true;" } },
        { "an order past the count and below twice it",
          { textField(6, false), textField(1, false), textField(2, true),
            child({ { "Java Class Name", atom("KelLabel") } }) },
          "// kelC3 tab order is 2",
          { "tabTable[1] = (Component) tabOrderTable.elementAt(0);", "tabFlags[1] = true;",
            "tabTable[0] = (Component) tabOrderTable.elementAt(1);", "tabFlags[0] = true;",
            "tabTable[2] = (Component) tabOrderTable.elementAt(2);", "tabFlags[2] = false;" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<KelTable> view(javaView({}, {}, c.children));
        const std::string written = writtenView(*view);
        EXPECT_TRUE(hasLine(written, c.readOnlyComment));
        std::vector<std::string> table;
        for (const std::string& text : linesOf(written)) {
            // A blank line gives npos, which substr would reject with an exception; taking the
            // smaller of it and the length yields an empty string instead.
            const std::string trimmed = text.substr(std::min(text.size(), text.find_first_not_of(' ')));
            // Searching backwards from position 0 tests for a prefix. It keeps the assignments and
            // leaves out the declarations, which begin with "Component" and "boolean".
            if (trimmed.rfind("tabTable[", 0) == 0 || trimmed.rfind("tabFlags[", 0) == 0)
                table.push_back(trimmed);
        }
        EXPECT_EQ(table, c.table);
        // Every entry of the table takes two lines, so eight lines mean four components and six
        // mean three. The label in the second case has no tab order and gets no entry.
        const std::string count = std::to_string(c.table.size() / 2);
        EXPECT_TRUE(hasLine(written, "Component tabTable[] = new Component[" + count + "];"));
        EXPECT_TRUE(hasLine(written, "boolean tabFlags[] = new boolean[" + count + "];"));
    }
}

namespace {

// A label drawn at (x, 5).
KelTable* placedLabel(long x)
{
    // The x value doubles as a mark: each label of the coordinate test has its own, so an appended
    // line tells which label it came from.
    return child({ { "Java Class Name", atom("KelLabel") }, { "X", KelData(x) }, { "Y", KelData(5L) } });
}

// A container that lays out its children itself, so their stored coordinates should not reach the
// generated file.
KelTable* box(std::initializer_list<KelTable*> children)
{
    return child({ { "Interactor Name", atom("Java Box") },
                   { "Java Class Name", atom("KelBoxContainer") },
                   { "JAVA Layout Style", KelData(2L) } },
                 children);
}

} // namespace

// A control keeps the "X" of the framework dialog it was converted from even
// where its new parent lays it out: only a board's children may append to
// the coordinates the board declares.
TEST_F(JavaWriter, OnlyTheChildrenOfABoardWriteTheirCoordinates)
{
    addProjectStyles();
    // A board inside a box. Label 51 sits directly on the board and must write its place; label 52
    // is one level further down, in a box on that board, and must not.
    KelTable* group = child({ { "Interactor Name", atom("Java Group") },
                              { "Java Class Name", atom("KelContainer") },
                              { "JAVA Layout Style", KelData(4L) } },
                            { placedLabel(51), box({ placedLabel(52) }) });
    std::unique_ptr<KelTable> laidOut(
        javaView({}, {}, { placedLabel(11), box({ placedLabel(12), group, placedLabel(13) }) }));
    // Here the view itself is the board, through the layout style in its parent part. Labels 21
    // and 23 are its direct children, while 22 lies in a box.
    std::unique_ptr<KelTable> board(
        javaView({ { "Layout Style", KelData(4L) } }, {}, { placedLabel(21), box({ placedLabel(22) }), placedLabel(23) }));
    std::ostringstream out;
    {
        KelJavaViewWriter writer(out, nullptr, false);
        writer.writeClassHead("Placed", "shop");
        writer.writeView(*laidOut, KelAtom("Java Laid Out"));
        writer.writeView(*board, KelAtom("Java Board"));
        writer.writeClassTail();
    }
    std::vector<std::string> appended;
    // Picks out the lines that append an X value; the search text also matches names with a
    // prefix, such as kelC4coordinates. The equal Y values of 5 are filtered out by the "// X"
    // remark.
    for (const std::string& text : linesOf(out.str())) {
        if (text.find("coordinates.append(new KelInt(") != std::string::npos && text.find("// X") != std::string::npos)
            appended.push_back(text.substr(text.find_first_not_of(' ')));
    }
    // The group is kelC4 because children are numbered on the way down: label 11 is 1, the box 2,
    // label 12 inside it 3 and the group 4. Its coordinates have a name of their own, apart from
    // those of the view. Labels 11, 12, 13, 22 and 52 must be missing.
    EXPECT_EQ(appended, (std::vector<std::string> { "kelC4coordinates.append(new KelInt(51));   // X",
                                                    "coordinates.append(new KelInt(21));   // X",
                                                    "coordinates.append(new KelInt(23));   // X" }));

    // The compiler checks the other half: an append to a coordinates variable that was not
    // declared in its block would be an error.
    const std::string javac = findJavac();
    if (javac.empty())
        GTEST_SKIP() << "javac is not installed: the generated class was not compiled";
    const std::filesystem::path root = fScope.path("java");
    std::filesystem::create_directories(root / "shop");
    std::ofstream(root / "shop" / "Placed.java", std::ios::binary) << out.str();
    std::string output;
    EXPECT_TRUE(compiles(javac, root, { "Placed" }, output)) << output;
}

TEST_F(JavaWriter, WarningsAreRecordedAndTheFileIsStillWritten)
{
    // "Customer" exists but has just the view "Java Customer Card", so "Lost Card" fails as a
    // missing view and not as a missing type.
    projectClass("Customer", { { "Java Customer Card", customerCard() } });
    std::unique_ptr<KelTable> view(javaView(
        {}, {},
        { child({ { "Interactor Name", atom("Java Text Field") },
                  { "Data Type", atom("NoSuchType") },
                  { "Java Class Name", atom("KelTextField") } }),
          child({ { "Interactor Name", atom("Lost Card") },
                  { "Data Type", atom("Customer") },
                  { "Java Class Name", atom("KelEmbeddedView") } }),
          child({ { "Interactor Name", atom("MFC Gauge") } }), textField(1, false) }));
    // Shows which faults are also sent to the adapter: of the three message boxes, the missing
    // view alone is printed as well.
    StatusAdapter adapter;
    int indentation = 0;
    const std::string written = writtenView(*view, &adapter, &indentation);

    EXPECT_EQ(boxes(),
              (std::vector<std::string> {
                  "Unexpected Data Type: NoSuchType | 'NoSuchType' used in the 'Order Entry' dialog is not found in "
                  "this project.\nBring up the dialog to see what is wrong.\nNote: the generated Java code may "
                  "function incorrectly.",
                  "Embedded View Not Found | Unable to find dialog Lost Card for Customer.\nDisplay the dialog "
                  "Order Entry in class Order",
                  "Java Code Generation Error | Non-Java control ( MFC Gauge ) encountered while generating Java code "
                  "for dialog:'Order Entry' in class:Order.  Generated Java code will have compilation errors.",
              }));
    EXPECT_EQ(adapter.fPrinted, std::vector<std::string> { "Unable to find dialog Lost Card for Customer" });
    // The skipped children use up their numbers; the rest is written.
    EXPECT_EQ(lineWith(written, "NoSuchType"), "");
    // The blank after the name makes this look for a declaration such as "kelC1 = new", since
    // other uses of the name are followed by a dot.
    EXPECT_EQ(lineWith(written, "kelC1 "), "");
    EXPECT_EQ(lineWith(written, "kelC2 "), "");
    // The control that is not a Java one is not declared, yet the line closing its properties is
    // written, which fits the compile errors announced in the message.
    EXPECT_TRUE(hasLine(written, "kelC3.setProperty(KelAtomTable.kelEndOfProperties, KelStaticDefines.kelNoTypeHolder);"));
    EXPECT_TRUE(hasLine(written, "KelTextField kelC4 = new KelTextField();"));
    EXPECT_TRUE(hasLine(written, "fPort.errorMsg(\"Create View requested for unknown view\", viewName);"));
    // The control without a Java class closes a block it never opened.
    EXPECT_EQ(indentation, 2);
}

// Calls the step for a single data connection directly, without head or view. The type is passed
// as a separate argument and is the one reported, although the field's own table says "KelString".
TEST_F(JavaWriter, AnUnknownTypeInADataConnectionIsReported)
{
    std::ostringstream out;
    KelJavaViewWriter writer(out, nullptr, false);
    std::unique_ptr<KelTable> field(textField(1, false));
    writer.writeDataConnection(*field, KelString("kelC1"), KelAtom("NoSuchType"), KelAtom("Java Text Field"));
    // Nothing at all may have been written before the type was looked up, or the file would hold
    // half a connection.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(boxes(), std::vector<std::string> { "Java Code Generation Error | Unknown type 'NoSuchType'. Check for "
                                                  "missing extension DLLs." });
}

TEST_F(JavaWriter, EachWriterStartsItsOwnIndentation)
{
    std::unique_ptr<KelTable> balanced(javaView({}, {}, { textField(1, false) }));
    // The same view is written before and after a file that ends unbalanced. Were the indentation
    // shared between writers, the second text would start at the 2 left over and differ from the
    // first.
    const std::string before = writtenView(*balanced);
    std::unique_ptr<KelTable> unbalanced(javaView({}, {}, { child({ { "Interactor Name", atom("MFC Gauge") } }) }));
    int left = 0;
    writtenView(*unbalanced, nullptr, &left);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(writtenView(*balanced), before);
    EXPECT_TRUE(hasLine(before, "if (viewName.equals(\"Java Order Entry\"))"));
    // Compares the whole line with its blanks, because hasLine ignores the indentation and would
    // accept any depth.
    EXPECT_EQ(lineWith(before, "viewName.equals"), "    if (viewName.equals(\"Java Order Entry\"))");
}

// A plain test without the fixture, as the function depends on nothing but its argument.
TEST(JavaIndent, IsCutToSixtyTwoBlanksAndNeverNegative)
{
    // The pairs lie on both sides of each bound: 62 is still given in full, 63 is the first to be
    // cut, and -2, which an unbalanced file can lead to, gives an empty string.
    struct Case {
        int asked;
        std::size_t given;
    } cases[] = { { 0, 0 }, { 4, 4 }, { 62, 62 }, { 63, 62 }, { 500, 62 }, { -2, 0 } };
    for (const Case& c : cases) {
        const std::string blanks = kelJavaIndent(c.asked);
        EXPECT_EQ(blanks, std::string(c.given, ' ')) << c.asked;
    }
}

TEST_F(JavaWriter, TextsOfEveryKindAreEscapedInTheGeneratedFile)
{
    // Quotes, backslashes and line ends are spread over names, property values, property keys and
    // view names, since each of these reaches the file by a route of its own. A route that forgot
    // to escape would show up in just one of the expected lines.
    KelTable* list = child({ { "Interactor Name", atom("Java \"List\"") },
                             { "Data Type", atom("KelString") },
                             { "Java Class Name", atom("KelListBox") },
                             { "Element Type", atom("Line\nItem") },
                             { "Odd \"Name\"\n", KelData(true) } });
    list->set(KelAtom("Dialog Properties"), KelData(tableOf({ { "PopUp Dialog Name", atom("Pop\\Up\r") } })));
    KelTable* virtualView = child({ { "Interactor Name", atom("Java Virtual View") },
                                    { "Data Type", atom("KelString") },
                                    { "Java Class Name", atom("KelVirtualView") },
                                    { "View", atom("Split\nView") } });
    KelTable* embedded = child({ { "Interactor Name", atom("Card \"A\"\nB") },
                                 { "Data Type", atom("Cardholder") },
                                 { "Java Class Name", atom("KelEmbeddedView") } });
    // Must be in the project before writing, so that the embedded control finds its view by a name
    // that itself contains quotes and a line break.
    projectClass("Cardholder", { { "Java Card \"A\"\nB", customerCard() } });
    std::unique_ptr<KelTable> view(javaView({ { "Hint \"x\"\n", KelData(true) } }, { { "Tip\\\n", KelData(true) } },
                                            { list, virtualView, embedded }));
    std::ostringstream out;
    {
        KelJavaViewWriter writer(out, nullptr, false);
        writer.writeClassHead("Order", "shop");
        writer.writeView(*view, KelAtom("Java Entry \"1\"\n"));
        writer.writeClassTail();
    }
    const std::string written = out.str();
    // The expected strings are escaped twice, once for C++ and once for Java: \\n here stands for
    // a backslash and an n in the generated file. In the two lines behind "///" a raw line break
    // would end the Java comment and turn the rest of the text into code.
    for (const char* wanted : {
             "if (viewName.equals(\"Java Entry \\\"1\\\"\\n\"))",
             "KelStaticDefines.kelStringHolder.fValue = \"Pop\\\\Up\\r\";",
             "KelStaticDefines.kelStringHolder.fValue = \"Line\\nItem\";",
             "kelC1.setProperty(\"Odd \\\"Name\\\"\\n\", KelStaticDefines.kelBooleanTrueHolder);",
             "KelStaticDefines.kelStringHolder.fValue = \"Java Split\\nView\";",
             "kelC3.createView(\"Java Card \\\"A\\\"\\nB\", null);",
             "/// setProperty(\"Hint \\\"x\\\"\\n\", KelStaticDefines.kelBooleanTrueHolder);",
             "/// containerShell.setProperty(\"Tip\\\\\\n\", KelStaticDefines.kelBooleanTrueHolder);",
         }) {
        EXPECT_TRUE(hasLine(written, wanted)) << wanted;
    }
    // No text breaks a line of its own.
    for (const std::string& text : linesOf(written))
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
}

// Package and class name go into the Java file as bare code and not inside a string, so escaping
// cannot help; a name that is not a Java name has to be refused as a whole.
TEST_F(JavaWriter, OwnerDrawNamesAreWrittenOnlyWhenTheyAreJavaNames)
{
    struct Case {
        const char* what;
        const char* package;  // null: none
        const char* drawClass;
        // When a name is accepted, the variable is called after the control, as in kelC1OwnerDraw,
        // and the package is put before the class in both places.
        const char* declared;  // null: nothing written, reported
    } cases[] = {
        { "a class alone", nullptr, "OrderRow", "OrderRow kelC1OwnerDraw = new OrderRow();" },
        { "with its package", "shop.draw", "OrderRow", "shop.draw.OrderRow kelC1OwnerDraw = new shop.draw.OrderRow();" },
        { "code in the class", nullptr, "Row(); System.exit(1); //", nullptr },
        { "a blank in the package", "shop draw", "OrderRow", nullptr },
        { "a line break", nullptr, "Order\nRow", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record of message boxes would otherwise carry over from one case to the next and
        // spoil the count of one below.
        twResetMessageBoxes();
        KelTable* list = child({ { "Interactor Name", atom("Java List Box") },
                                 { "Data Type", atom("KelString") },
                                 { "Java Class Name", atom("KelListBox") } });
        if (c.package)
            list->set(KelAtom("Owner Draw Package Name"), atom(c.package));
        list->set(KelAtom("Owner Draw Classs Name"), atom(c.drawClass));
        std::unique_ptr<KelTable> view(javaView({}, {}, { list }));
        StatusAdapter adapter;
        const std::string written = writtenView(*view, &adapter);
        if (c.declared) {
            EXPECT_TRUE(hasLine(written, c.declared));
            EXPECT_TRUE(hasLine(written, "kelC1.setDrawRowObject(kelC1OwnerDraw);"));
            EXPECT_EQ(boxes(), std::vector<std::string>());
        } else {
            // Neither the declaration nor the setDrawRowObject call may remain, as either would
            // refer to something the other no longer provides.
            EXPECT_EQ(lineWith(written, "OwnerDraw"), "");
            // An assertion and not an expectation, because the next line reads the first element;
            // with an empty list the test has to stop here.
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].rfind("Java Code Generation Error | The owner draw class '", 0), 0u) << boxes()[0];
            EXPECT_EQ(adapter.fPrinted.size(), 1u);
            // The refusal concerns the owner draw class alone: the list box is still written
            // through to the end of its properties.
            EXPECT_TRUE(hasLine(written, "kelC1.setProperty(KelAtomTable.kelEndOfProperties, "
                                         "KelStaticDefines.kelNoTypeHolder);"));
        }
    }
}

TEST_F(JavaWriter, DeclarationsAndViewsWithoutChildren)
{
    // The three special container names all become KelContainer, but only as complete names.
    // "x.KelBoxContainer" ends in one of them and is nevertheless declared unchanged, like an
    // ordinary class such as KelButton.
    struct Case {
        const char* qualified;
        const char* declared;
    } cases[] = {
        { "KelBoxContainer", "KelContainer kelC1 = new KelContainer();" },
        { "KelDeckContainer", "KelContainer kelC1 = new KelContainer();" },
        { "KelGridContainer", "KelContainer kelC1 = new KelContainer();" },
        { "x.KelBoxContainer", "x.KelBoxContainer kelC1 = new x.KelBoxContainer();" },
        { "KelButton", "KelButton kelC1 = new KelButton();" },
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        KelJavaViewWriter writer(out, nullptr, false);
        writer.writeChildDeclaration(KelString(c.qualified), KelString("kelC1"), KelString("this"), nullptr);
        // The declaration is the second line that the call writes, six blanks in for a writer on
        // which nothing else has been called.
        EXPECT_EQ(linesOf(out.str())[1], std::string("      ") + c.declared) << c.qualified;
    }

    // A view without children writes nothing at all.
    std::unique_ptr<KelTable> empty(javaView({}, {}, {}));
    // javaView would leave an empty "View Children" sequence; replacing the local table removes
    // the key itself.
    empty->set(KelAtom("Local Descriptor"), KelData(new KelTable(2)));
    std::ostringstream out;
    KelJavaViewWriter writer(out, nullptr, false);
    writer.writeView(*empty, KelAtom("Java Empty"));
    EXPECT_EQ(out.str(), "");
}

TEST_F(JavaWriter, TheSimulationWritesEachEmbeddedClassOnceUnderTheWebRoot)
{
    const std::string root = builderWebRoot();
    // The web root may have been read earlier in the same process with another value. The files
    // would then go to a different folder, so the test is skipped before it writes anything.
    if (kelDiskPath(kelWWWRootDir().getWholePath()) != root + "/")
        GTEST_SKIP() << "the web root was read before this test: " << kelDiskPath(kelWWWRootDir().getWholePath());
    std::filesystem::create_directories(root + "/KelSimulate");
    projectClass("Customer", { { "Java Customer Card", customerCard() } });
    // Each call makes a separate table, so the view really has two embedded controls and not one
    // table entered twice.
    auto embedded = [] {
        return child({ { "Interactor Name", atom("Customer Card") },
                       { "Data Type", atom("Customer") },
                       { "Java Class Name", atom("KelEmbeddedView") } });
    };
    std::unique_ptr<KelTable> view(javaView({}, {}, { embedded(), embedded() }));
    const std::string file = root + "/KelSimulate/Customer.java";

    std::ostringstream out;
    // With the last argument true, writing a view also writes the classes of its embedded views as
    // files under the web root; the other tests pass false.
    KelJavaViewWriter writer(out, nullptr, true);
    writer.writeClassHead("Order", "KelSimulate");
    writer.writeView(*view, KelAtom("Java Order Entry"));
    writer.writeClassTail();
    EXPECT_TRUE(hasLine(out.str(), "KelSimulate.Customer kelC1 = new KelSimulate.Customer();"));
    EXPECT_TRUE(hasLine(out.str(), "KelSimulate.Customer kelC2 = new KelSimulate.Customer();"));
    // Two controls use the class, but it is listed once: the second control finds it already done
    // and writes no second file.
    EXPECT_EQ(writer.embeddedClasses(), std::vector<KelAtom> { KelAtom("Customer") });
    const std::string written = readFile(file);
    // Tests that the file starts with exactly these two lines, their \r\n included.
    EXPECT_EQ(written.rfind("// Java File Generated By Tarnwick\r\npackage KelSimulate;\r\n", 0), 0u);
    EXPECT_TRUE(hasLine(written, "public class Customer extends KelEmbeddedView"));
    EXPECT_TRUE(hasLine(written, "if (viewName.equals(\"Java Customer Card\"))"));
    EXPECT_TRUE(hasLine(written, "fPort.errorMsg(\"Create View requested for unknown view\", viewName);"));

    // A writer given the list writes no file for a class on it.
    std::filesystem::remove(file);
    // The writer is given a pointer to this list, so the list is declared first and outlives it.
    const std::vector<KelAtom> done { KelAtom("Customer") };
    std::ostringstream again;
    KelJavaViewWriter second(again, nullptr, true, &done);
    second.writeView(*view, KelAtom("Java Order Entry"));
    // The file was removed just before, so its absence shows that the class on the list was
    // skipped even though the view still embeds it.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(boxes(), std::vector<std::string>());
}

TEST_F(JavaWriter, ListsBoundToAnEnumerationShowItsPrettyTags)
{
    // The control decides under which property the tags go, and the type decides whether there are
    // any. The last two cases break one condition each: a label shows no list, and KelString is
    // not an enumeration.
    struct Case {
        const char* javaClass;
        const char* dataType;
        const char* list;  // null: no list written
    } cases[] = {
        { "KelComboBox", "BldSampleShipping", "kelStringList" },
        { "KelListBox", "BldSampleShipping", "kelStringList" },
        { "KelTabControl", "BldSampleShipping", "kelTabNameList" },
        { "KelLabel", "BldSampleShipping", nullptr },
        { "KelComboBox", "KelString", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.javaClass) + " of " + c.dataType);
        std::unique_ptr<KelTable> view(javaView(
            {}, {},
            { child({ { "Data Type", atom(c.dataType) }, { "Java Class Name", atom(c.javaClass) } }) }));
        const std::string written = writtenView(*view);
        if (!c.list) {
            // Each line of a list mentions kelArrayHolder, so its absence rules out a partly
            // written list too.
            EXPECT_EQ(lineWith(written, "kelArrayHolder"), "");
            continue;
        }
        // The size is set before the elements, as setElementAt on a Java Vector needs an existing
        // position: three tags take the positions 0 to 2.
        for (const char* wanted : {
                 "KelStaticDefines.kelArrayHolder.fValue.setSize(3);",
                 "KelStaticDefines.kelArrayHolder.fValue.setElementAt(new KelString(\"By Post\"), 0);",
                 "KelStaticDefines.kelArrayHolder.fValue.setElementAt(new KelString(\"By Courier\"), 1);",
                 "KelStaticDefines.kelArrayHolder.fValue.setElementAt(new KelString(\"Collected\"), 2);",
             }) {
            EXPECT_TRUE(hasLine(written, wanted)) << wanted;
        }
        EXPECT_TRUE(hasLine(written, std::string("kelC1.setProperty(KelAtomTable.") + c.list
                                         + ", KelStaticDefines.kelArrayHolder);"));
    }
}

TEST_F(JavaWriter, AVirtualViewNamesItsViewElseItsTypesDefaultJavaView)
{
    // This single stored view is what the case without a name falls back on.
    projectClass("Customer", { { "Java Customer Card", customerCard() } });
    // A name given under either key is "Detail" and comes out with the prefix, as "Java Detail".
    // With no name, the data type "Customer" supplies its own Java view.
    struct Case {
        const char* key;  // null: the view is not named
        const char* shown;
    } cases[] = {
        { "View", "Java Detail" },
        { "Dialog Name", "Java Detail" },
        { nullptr, "Java Customer Card" },
    };
    for (const Case& c : cases) {
        // The null key is replaced by a text here, since the trace is printed as a string.
        SCOPED_TRACE(c.key ? c.key : "no name");
        KelTable* virtualView = child({ { "Interactor Name", atom("Java Virtual View") },
                                        { "Data Type", atom("Customer") },
                                        { "Java Class Name", atom("KelVirtualView") } });
        if (c.key)
            virtualView->set(KelAtom(c.key), atom("Detail"));
        std::unique_ptr<KelTable> view(javaView({}, {}, { virtualView }));
        const std::string written = writtenView(*view);
        EXPECT_TRUE(hasLine(written, std::string("KelStaticDefines.kelStringHolder.fValue = \"") + c.shown + "\";"));
        EXPECT_TRUE(hasLine(written, "kelC1.setProperty(KelAtomTable.kelView, KelStaticDefines.kelStringHolder);"));
        // A virtual view stays enabled; its name is not a property of its own.
        EXPECT_EQ(lineWith(written, "setEnabled"), "");
        // "Dialog Name" is used up in naming the view; writing it as a property as well would give
        // the control the same name twice.
        EXPECT_EQ(lineWith(written, "kelDialogName"), "");
    }
}
