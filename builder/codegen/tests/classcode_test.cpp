// The class text the C++ generator writes: declarations and implementations
// of one class per fixture against goldens, the developer's regions carried
// over from an old header (and what a damaged header gives), the stubs an
// existing class gains, default values cut out of a parameter text, and the
// invokers of the function tables.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/objcodegen.hpp"
#include "project/project.hpp"

#include <tabledump.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace projtesting;
namespace fs = std::filesystem;

namespace {

// The path is relative, so which file it names depends on the directory it is resolved against.
std::string golden(const std::string& name)
{
    return "../../../codegen/tests/data/classcode/" + name;
}

// The indirection is a plain number cast to the enum without a range check, so callers must pass a
// value the enum knows. With 0 the type is written by value, as in "KelNum<int> n" from the stub
// test below. An empty init is the form used for a parameter that has no default.
KelParameterDescriptor parameter(const char* type, int indirection, const char* name, const char* init = "")
{
    return KelParameterDescriptor(KelAtom(type), static_cast<KelIndirectionType>(indirection), KelAtom(name),
                                  KelString(init));
}

// The parameters come in by value, so each call owns its list and can hand out non-const addresses
// of the elements.
KelSignatureDescriptor signature(const char* result, std::vector<KelParameterDescriptor> parameters,
                                 bool isConst = false)
{
    KelSignatureDescriptor descriptor(KelAtom(result), static_cast<KelIndirectionType>(0));
    // The loop goes by reference because add() takes a pointer: each address belongs to the vector
    // element itself, not to a loop copy. Those elements end with this call, so the returned
    // descriptor must not depend on them.
    for (KelParameterDescriptor& p : parameters)
        descriptor.add(&p);
    descriptor.isConst(isConst);
    return descriptor;
}

// The generator, keeping the last status it printed.
class Gen : public KelObjectCodeGenAdp {
public:
    Gen() : KelObjectCodeGenAdp(KelAtom("cpp")) { }
    // Each message replaces the one before it, and nothing resets the text between generations. A
    // test that generates several times has to clear it first or it may read an earlier status.
    void printMessage(const KelString& text) override { fStatus = static_cast<const char*>(text); }
    // The generating methods take no class argument but work on this member, so it has to be set
    // before each of them is called for another class.
    void setClass(KelClassEl* cls) { fClassEl = cls; }
    // Needed besides the class for the function table entry, which is written for one function at
    // a time.
    void setFunction(KelFunctionEl* function) { fFunctionEl = function; }
    std::string fStatus;
};

// Classes of a project "Shop" in its own folder, and the generator's text
// for them as it lands on disk (CR LF).
class ClassCode : public ::testing::Test {
protected:
    // The project's name reaches the generated text: the stub test expects it in upper case in
    // SHOP_DATADEF. The current file path puts the project in the scope's folder, the same one
    // writeOldHeader() fills, which is how a class last generated into "Shop" finds its old
    // Shop.hpp.
    ClassCode()
    {
        fScope.project().elementName(KelAtom("Shop"));
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
    }

    // Passing isNew as false gives a class that already has its source, so that the flags of its
    // single members decide what is written for it.
    KelClassEl* make(const char* name, const char* super, bool isNew = true, bool enumeration = false)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), enumeration);
        cls->superClass(KelAtom(super));
        cls->implementationFile(KelString((std::string(name) + ".cpp").c_str()));
        cls->isNew(isNew);
        // The caller gets a bare pointer. This second reference keeps the class alive after the
        // local one goes, until the fixture is destroyed.
        fKeep.push_back(cls);
        return cls;
    }
    // Builds the class from a property table, which is the way to give it what make() has no
    // argument for: access, views, template parameters, or the header and class name it was last
    // generated under.
    KelClassEl* fromTable(KelTable& table)
    {
        KelRef<KelClassEl> cls = new KelClassEl(table, false);
        cls->isNew(true);
        fKeep.push_back(cls);
        return cls;
    }
    // The field is linked both ways: the constructor is given its class, and the class's list is
    // given the field. The pointer is returned so that a caller can refine it, as the Basket
    // fixture does with fieldIsPointer().
    static KelFieldEl* addField(KelClassEl& cls, const char* type, const char* name, bool isStatic, bool isNew = true)
    {
        KelFieldEl* field = new KelFieldEl(KelAtom(type), KelAtom(name), &cls, false);
        field->fieldIsStatic(isStatic);
        field->isNew(isNew);
        cls.fFields.add(field);
        return field;
    }
    static KelFunctionEl* addFunction(KelClassEl& cls, const char* name, KelSignatureDescriptor sig,
                                      KelFunctionEl::Linkage linkage, bool isNew = true)
    {
        KelFunctionEl* function = new KelFunctionEl(KelAtom(name));
        function->signature(sig);
        function->linkage(linkage);
        // Unlike a field, a function is not given its class when constructed, so the link is set
        // here before it joins the list.
        function->setParent(&cls);
        function->isNew(isNew);
        cls.fFunctions.add(function);
        return function;
    }
    static void addTag(KelClassEl& cls, const char* name, int value, bool explicitly)
    {
        // A tag is kept in the same list as ordinary fields. The "Enum Tag" type and the last
        // constructor argument, true here and false in addField(), set it apart.
        KelFieldEl* tag = new KelFieldEl(KelAtom("Enum Tag"), KelAtom(name), &cls, true);
        tag->setEnumValue(value, explicitly);
        cls.fFields.add(tag);
    }

    // What `write` puts through the generator's file stream.
    std::string onDisk(const std::function<void(std::ostream&)>& write)
    {
        const std::string path = fScope.path("out.txt");
        {
            // The inner block ends the stream's life before the file is read back, so no text can
            // still be sitting in a buffer.
            KelCrLfFile out(path);
            write(out);
            // An EXPECT, because the fatal ASSERT macros return without a value and cannot be used
            // in a function that returns a string.
            EXPECT_TRUE(out.close());
        }
        return readFile(path);
    }
    // The declaration, then for a class that is not a template its
    // implementation as a new class's source holds it, then its tables.
    std::string classText(KelClassEl& cls)
    {
        // The calls below follow the order of the text in the goldens, so moving one changes every
        // golden that holds its output.
        fGen.setClass(&cls);
        return onDisk([&](std::ostream& out) {
            fGen.genClassDecl(out);
            fGen.genClassEnumMetaStuff(out);
            // Enumerations stop here as well as templates: their goldens hold only the declaration
            // and the enum's own extra text.
            if (!cls.isEnumeration() && !cls.isClassTemplate()) {
                fGen.genClassStaticFieldImpls(out);
                fGen.genClassCtorAndDtorImpls(out);
                fGen.genClassOperatorEqImpls(out);
                fGen.genClassFunctionImpls(out);
                // A fresh table for each class, so that invokers noted for one fixture cannot
                // change the text of the next.
                KelTable invokers;
                fGen.genClassBindingInfo(out, invokers);
            }
        });
    }

    void writeOldHeader(const char* name, const std::string& bytes)
    {
        // Binary mode keeps the CR LF pairs as given on every platform. The stream is a temporary
        // that closes at the end of this statement, so the header is complete before the generator
        // opens it.
        std::ofstream(fScope.path(name), std::ios::binary) << bytes;
    }

    // Declared first, so it is built before the generator and destroyed last, after the classes
    // and the generator that work within its folder.
    FrameScope fScope;
    Gen fGen;
    std::vector<KelRef<KelClassEl>> fKeep;
};

} // namespace

TEST_F(ClassCode, EachKindOfClassIsWrittenAsItsGoldenSays)
{
    KelClassEl* empty = make("Colour", "", true, true);
    KelClassEl* sizes = make("Size", "", true, true);
    // Zero is also the value a first enumerator gets by itself. Marking it explicit checks that a
    // value given by hand is not mistaken for the default.
    addTag(*sizes, "Small", 0, true);
    addTag(*sizes, "Large", 1, false);

    KelClassEl* customer = make("Customer", "KelObject");
    addField(*customer, "KelNum<int>", "count", true);
    addField(*customer, "KelString", "name", false);
    addFunction(*customer, "total", signature("KelNum<int>", { parameter("KelNum<int>", 0, "qty", "1") }, true),
                KelFunctionEl::kelVirtualLinkage);
    addFunction(*customer, "reset", signature("void", {}), KelFunctionEl::kelStaticLinkage);

    KelTable vaultTable;
    vaultTable.set(KelAtom("Name"), KelData(KelAtom("Vault")));
    vaultTable.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    // This entry is what sets Vault apart from a class with ordinary inheritance, and its golden
    // shows the private form.
    vaultTable.set(KelAtom("Access"), KelData(1));
    KelClassEl* vault = fromTable(vaultTable);

    // A class template with a default parameter and a "#" superclass.
    KelTable stackTable;
    stackTable.set(KelAtom("Name"), KelData(KelAtom("Stack")));
    stackTable.set(KelAtom("Super Class"), KelData(KelAtom("#KelObject")));
    {
        // A throwaway function serves as a converter: it is given the template's parameters as a
        // signature, and its property table then yields them in the stored form that the class
        // table needs.
        KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom("Stack"));
        holder->signature(signature("void", { parameter("KelNum<int>", 0, "size", "4") }));
        KelTable& held = holder->getProperties(false);
        for (const char* entry : { "signature", "paramNames", "paramInits" })
            if (held.entryExists(KelAtom(entry)))
                stackTable.set(KelAtom(entry), held.get(KelAtom(entry)));
        // The table returned by getProperties() belongs to the caller, so it is deleted once its
        // entries have been passed on.
        delete &held;
    }
    KelClassEl* stack = fromTable(stackTable);
    // Checked first because classText() chooses by this answer whether implementations are
    // written. If the entries above did not make a template, the golden would differ for a reason
    // hard to see.
    ASSERT_TRUE(stack->isClassTemplate());
    addField(*stack, "KelNum<int>", "top", false);
    addFunction(*stack, "push", signature("void", { parameter("KelNum<int>", 0, "value") }),
                KelFunctionEl::kelPlainLinkage);

    KelTable instanceTable;
    // Here the angle brackets are part of the class name. This is an instance of a template, a
    // different kind from the template itself, which the row above covers.
    instanceTable.set(KelAtom("Name"), KelData(KelAtom("Stack<int>")));
    instanceTable.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    KelClassEl* instance = fromTable(instanceTable);
    ASSERT_TRUE(instance->isTemplateClass());

    // A class whose view connects it to itself.
    KelTable selfTable;
    selfTable.set(KelAtom("Name"), KelData(KelAtom("Node")));
    selfTable.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    KelTable* views = selfTable.getOrCreate(KelAtom("Views"));
    KelTable* next = views->getOrCreate(KelAtom("next"));
    next->set(KelAtom("Interactor Name"), KelData(KelAtom("next")));
    // The view's other end has the name of the class that holds it, which makes the connection a
    // loop.
    next->set(KelAtom("Other Object Type Name"), KelData(KelAtom("Node")));
    // The returned table is not used: the call is made for its side effect, leaving an empty
    // descriptor under the view.
    next->getOrCreate(KelAtom("Parent Descriptor"));
    KelClassEl* node = fromTable(selfTable);

    // Classes it uses by pointer and through its functions.
    KelClassEl* basket = make("Basket", "KelObject");
    addField(*basket, "Customer", "buyer", false)->fieldIsPointer(true);
    addField(*basket, "KelString", "label", false);
    // KelObject is named here as a parameter and above as the superclass, so the class depends on
    // it in two ways, while Vault is reached only through this function.
    addFunction(*basket, "pay", signature("bool", { parameter("Vault", 1, "from"), parameter("KelObject", 1, "o") }),
                KelFunctionEl::kelPlainLinkage);

    struct Row {
        KelClassEl* cls;
        const char* golden;
    } rows[] = {
        { empty, "enum-empty.golden" },     { sizes, "enum-explicit-zero.golden" },
        { customer, "customer.golden" },    { vault, "private-inheritance.golden" },
        { stack, "class-template.golden" }, { instance, "template-class.golden" },
        { node, "self-connection.golden" }, { basket, "prerequisites.golden" },
    };
    // The comparison returns an empty string on a match. EXPECT lets the remaining rows run after
    // a mismatch, so one run reports all goldens that differ.
    for (const Row& row : rows)
        EXPECT_EQ(kelCompareWithGolden(classText(*row.cls), golden(row.golden)), "") << row.golden;
}

namespace {

// The order counts: the position is the region's number in oldClass(), in its two drop arguments
// and in the lists of kept regions. Number 2, for example, is the beginning of the class, the
// region named in the status of the case that drops end marker 2.
const char* const kRegions[] = { "User pre-declaration code", "User More Superclasses code",
                                 "User code at the beginning of the class", "User code at the end of the class",
                                 "User post-declaration code" };

std::string beginMarker(const char* region)
{
    return std::string("// BEGIN >>>>>> ") + region + ". Don't edit this comment.";
}

// Two more arrows than in the begin marker make up for the shorter word, so both prefixes are 16
// characters long and the region names line up. The texts must match the generator's exactly,
// since they are searched for in its output.
std::string endMarker(const char* region)
{
    return std::string("// END >>>>>>>> ") + region + ". Don't edit this comment.";
}

// An old declaration of `name` whose regions hold two lines of the
// developer's each, tagged with the class and the region's number; the
// begin marker of the first region is indented. `dropEnd` leaves out the
// end marker of that region, `dropBegin` the begin marker.
std::string oldClass(const std::string& name, int dropEnd = -1, int dropBegin = -1)
{
    // The first line is the anchor by which a class is found in a header shared by several. The
    // stale line after it lies outside every region, so it must not reach the new text.
    std::string text = "// classname Don't edit this comment:" + name + "\r\n// stale generated line\r\n";
    for (int i = 0; i < 5; ++i) {
        text += "/////\r\n";
        // The default of -1 equals no region number, so without arguments all markers are written.
        if (i != dropBegin)
            text += (i == 0 ? "   " : "") + beginMarker(kRegions[i]) + "\r\n";
        // The first line is indented and the second is not, which shows whether leading blanks
        // survive. Region 0 of Client holds "  Client text 0a" and "Client text 0b".
        text += "  " + name + " text " + std::to_string(i) + "a\r\n" + name + " text " + std::to_string(i) + "b\r\n";
        if (i != dropEnd)
            text += endMarker(kRegions[i]) + "\r\n";
        text += "stale line between regions\r\n";
    }
    return text;
}

} // namespace

TEST_F(ClassCode, RegionsComeBackBehindTheirOwnAnchorAfterARename)
{
    writeOldHeader("Shop.hpp", "// banner\r\n" + oldClass("Client") + oldClass("Order"));
    KelClassEl* classes[2];
    // Each pair is the present name and the name the class was last generated under. Customer must
    // therefore be looked up in the old header as Client, while Order has kept its name.
    const char* names[][2] = { { "Customer", "Client" }, { "Order", "Order" } };
    for (int i = 0; i < 2; ++i) {
        KelTable table;
        table.set(KelAtom("Name"), KelData(KelAtom(names[i][0])));
        table.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
        table.set(KelAtom("Last HPP Generated"), KelData(KelString("Shop")));
        table.set(KelAtom("Last Class Generated"), KelData(KelString(names[i][1])));
        classes[i] = fromTable(table);
    }
    // The second class first: each scan starts again from the top.
    std::string text;
    for (int i : { 1, 0 }) {
        fGen.setClass(classes[i]);
        text += onDisk([&](std::ostream& out) { fGen.genClassDecl(out); });
        // Generating also records the present name, so the next run looks for the anchor that this
        // run has just written.
        EXPECT_EQ(std::string(classes[i]->lastClassGenerated()), names[i][0]);
    }
    EXPECT_EQ(fGen.fStatus, "");
    EXPECT_EQ(kelCompareWithGolden(text, golden("regions-kept.golden")), "");
    for (const char* owner : { "Client", "Order" })
        for (int i = 0; i < 5; ++i) {
            // The whole region is expected byte for byte, including the indent before the first
            // begin marker. The text still says Client under the renamed class, because the
            // developer's lines are carried over and not rewritten.
            const std::string region = (i == 0 ? "   " : "") + beginMarker(kRegions[i]) + "\r\n  " + owner + " text "
                + std::to_string(i) + "a\r\n" + owner + " text " + std::to_string(i) + "b\r\n"
                + endMarker(kRegions[i]) + "\r\n";
            EXPECT_NE(text.find(region), std::string::npos) << owner << " region " << i;
        }
    // Order's declaration comes first in the text, so this anchor divides the two: the first
    // Client line must lie after it and the last Order line before it.
    const std::size_t customer = text.find("// classname Don't edit this comment:Customer");
    EXPECT_GT(text.find("Client text"), customer) << "Order, written first, holds its own text only";
    EXPECT_LT(text.rfind("Order text"), customer);
}

TEST_F(ClassCode, ADamagedOldHeaderLosesNoOtherClassesText)
{
    // With begin marker 2 gone, only regions 0 and 1 are kept: the later ones are given up too,
    // although their markers are intact. With an end marker gone all five are kept and the status
    // names the open region. Dropping the end of region 4 is the sharpest case, since the next
    // class follows almost at once and its text must stay out.
    struct Case {
        const char* what;
        std::string header;  // empty: the old header exists but cannot be read
        std::vector<int> kept;  // regions of Client that get their old text
        const char* status;
    } cases[] = {
        { "unreadable", "", {}, "Unable to open existing file: " },
        { "no anchor", oldClass("Other"), {}, "" },
        { "begin marker missing", oldClass("Client", -1, 2) + oldClass("Order"), { 0, 1 }, "" },
        { "end marker missing", oldClass("Client", 2) + oldClass("Order"), { 0, 1, 2, 3, 4 },
          "The end marker of the region \"User code at the beginning of the class\" of class Client is missing" },
        { "last end marker missing", oldClass("Client", 4) + oldClass("Order"), { 0, 1, 2, 3, 4 },
          "The end marker of the region \"User post-declaration code\" of class Client is missing" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = fScope.path("Shop.hpp");
        // Each case starts from a new file, since the one before left its own content and
        // permissions behind.
        fs::remove(path);
        if (c.header.empty()) {
            writeOldHeader("Shop.hpp", oldClass("Client"));
            // The content is intact and only opening it fails, so the case tests the failed open
            // and not a missing or empty header.
            fs::permissions(path, fs::perms::none);
        } else {
            writeOldHeader("Shop.hpp", c.header);
        }
        KelTable table;
        table.set(KelAtom("Name"), KelData(KelAtom("Client")));
        table.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
        table.set(KelAtom("Last HPP Generated"), KelData(KelString("Shop")));
        // The table has no last class name, so the search goes by the class's present name,
        // Client.
        KelClassEl* client = fromTable(table);
        // The generator is shared by all cases, and a status left from an earlier one would be
        // taken for this one's.
        fGen.fStatus.clear();
        fGen.setClass(client);
        const std::string text = onDisk([&](std::ostream& out) { fGen.genClassDecl(out); });
        // Restored before any check or early continue, so that the file can be handled again
        // whatever the outcome.
        fs::permissions(path, fs::perms::owner_all);
        if (c.header.empty() && ::geteuid() == 0)
            continue;  // root reads any file
        // Only the beginning is compared, because the message for a failed open goes on after the
        // colon.
        EXPECT_EQ(fGen.fStatus.substr(0, std::string(c.status).size()), c.status) << fGen.fStatus;
        EXPECT_EQ(text.find("Order text"), std::string::npos) << "another class's text came in";
        // Where an end marker is missing, the open region may take the stale lines after it along,
        // so their absence is required only of the cases without a status.
        if (!*c.status) {
            EXPECT_EQ(text.find("stale"), std::string::npos);
        }
        for (int i = 0; i < 5; ++i) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end();
            // The second line of a region is looked for, so a region cut off after its first line
            // does not count as kept.
            const std::string line = "Client text " + std::to_string(i) + "b\r\n";
            EXPECT_EQ(text.find(line) != std::string::npos, kept) << "region " << i;
            // Every region is closed in the new text, also those whose old marker was missing or
            // whose text was lost, so the header is whole again after one generation.
            EXPECT_NE(text.find(endMarker(kRegions[i])), std::string::npos) << "region " << i;
        }
        // Generating again gives the same text: nothing grows.
        if (!c.header.empty()) {
            // The output becomes the old header of a second run. A region that gained a line or a
            // marker on each pass would show up as a difference here.
            writeOldHeader("Shop.hpp", text);
            fGen.setClass(client);
            EXPECT_EQ(onDisk([&](std::ostream& out) { fGen.genClassDecl(out); }), text);
        }
    }
}

TEST_F(ClassCode, AnExistingClassGetsOnlyTheDefinitionsOfItsNewMembers)
{
    KelClassEl* customer = make("Customer", "KelObject", false);
    addField(*customer, "KelString", "name", false, false);
    // Static like newCount but not new, so it must get no second definition. The instance field
    // above needs none in either case.
    addField(*customer, "KelNum<int>", "oldCount", true, false);
    addField(*customer, "KelNum<int>", "newCount", true, true);
    addFunction(*customer, "old", signature("void", {}), KelFunctionEl::kelPlainLinkage, false);
    addFunction(*customer, "fresh", signature("bool", { parameter("KelNum<int>", 0, "n") }),
                KelFunctionEl::kelPlainLinkage, true);
    fGen.setClass(customer);
    const std::string text = onDisk([&](std::ostream& out) {
        fGen.genClassStaticFieldImpls(out);
        fGen.genClassFunctionImpls(out);
    });
    EXPECT_EQ(text, "\r\nSHOP_DATADEF KelNum<int> Customer::newCount;\r\n"
                    "bool Customer::fresh(KelNum<int> n)\r\n{\r\n}\r\n\r\n");

    // A vendor binding that keeps function bodies suppresses the stubs.
    struct Vendor : Gen {
        // genClassFunctionImpls() asks this hook where bodies belong, and this answer makes it
        // write nothing, even for the new function.
        GenArea doGenFunctionImpl() override { return kelGenInVendorBinding; }
    } vendor;
    vendor.setClass(customer);
    EXPECT_EQ(onDisk([&](std::ostream& out) { vendor.genClassFunctionImpls(out); }), "");
}

// A cut runs from the equals sign to the comma or closing parenthesis that ends the parameter, so
// the blank before the sign stays: "int a = 1," gives "int a ,". Commas and parentheses inside a
// nested call, a string or a character literal belong to the value. Without a closing parenthesis,
// the end of the text ends the cut.
TEST(ParameterDefaults, AreCutOutWholeAndTheCutAlwaysEnds)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "f(int a = 1, long b = 2)", "f(int a , long b )" },
        { "f(KelPoint p = KelPoint(1, 2), int n)", "f(KelPoint p , int n)" },
        { "f(KelString s = \"a, b)\", int n = 3)", "f(KelString s , int n )" },
        { "f(char c = ',')", "f(char c )" },
        { "int a = 1", "int a " },
        { "f(int a)", "f(int a)" },
    };
    for (const Case& c : cases) {
        KelString text(c.in);
        // The text is changed in place, so each case works on its own copy.
        KelObjectCodeGenAdp::removeDefaultParameters(text);
        EXPECT_EQ(std::string(text), c.out) << c.in;
    }
}

TEST_F(ClassCode, AnInvokerOfAFunctionDeclaredWithVoidTakesNoParameter)
{
    // The list holds one entry, of type void and without a name. Counted as a real parameter it
    // would give the invoker a param0 to pass on, though the function takes nothing.
    KelSignatureDescriptor sig = signature("void", { parameter("void", 0, "") });
    const KelString local("local");
    const std::string text = onDisk([&](std::ostream& out) { KelObjectCodeGenAdp::genInvoker(sig, out, true, &local); });
    EXPECT_EQ(text.find("param0"), std::string::npos) << text;
    EXPECT_NE(text.find("  (object.*func)();"), std::string::npos) << text;
}

TEST_F(ClassCode, InvokersAndTableEntriesUseTheIdentifierFormOfTheSignature)
{
    KelSignatureDescriptor sig = signature("KelNum<int>", { parameter("KelString", 6, "s"), parameter("Customer", 1, "c") });
    KelString mangledName;
    sig.getMangledSignature(mangledName);
    const std::string name(mangledName);
    // Without such a character the name would already be an identifier, and the checks below would
    // pass even if nothing were replaced.
    ASSERT_NE(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
              std::string::npos);
    std::string id = name;
    // Characters are replaced one for one, so the length stays the same. The cast is needed
    // because isalnum() is undefined for negative values, which a plain char can hold.
    for (char& ch : id)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';

    // The last argument chooses the suffix: a name gives "_local", an empty string "_prim" and a
    // null pointer none. The flag before it chooses between the definition, when true, and an
    // extern declaration.
    const KelString local("local");
    const KelString empty("");
    const std::string text = onDisk([&](std::ostream& out) {
        KelObjectCodeGenAdp::genInvoker(sig, out, true, &local);
        KelObjectCodeGenAdp::genInvoker(sig, out, false, &empty);
        KelObjectCodeGenAdp::genInvoker(sig, out, false, nullptr);
    });
    EXPECT_EQ(kelCompareWithGolden(text, golden("invokers.golden")), "");
    EXPECT_NE(text.find("void KEL_" + id + "_local(KelObject& object,"), std::string::npos) << text;
    EXPECT_NE(text.find("extern void KEL_" + id + "_prim(KelObject&"), std::string::npos) << text;
    EXPECT_NE(text.find("extern void KEL_" + id + "(KelObject&"), std::string::npos) << text;

    // The table entry looks the invoker up under the name as it stands.
    KelClassEl* customer = make("Customer", "KelObject");
    KelFunctionEl* f = addFunction(*customer, "f", sig, KelFunctionEl::kelPlainLinkage);
    KelTable invokers;
    // The key is the mangled name with its special characters, while the value is only the suffix.
    // The entry written joins the identifier form and that suffix into KEL_<id>_local, the name
    // the definition above was given.
    invokers.set(KelAtom(name.c_str()), KelData(KelString("local")));
    fGen.setClass(customer);
    fGen.setFunction(f);
    EXPECT_EQ(onDisk([&](std::ostream& out) { fGen.genFunctionOffsetStructureInitializer(out, invokers); }),
              "KEL_FNOFT_E(Customer,f,KEL_" + id + "_local)\r\n");
}
