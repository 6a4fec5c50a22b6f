// The class files and the project files the C++ generator writes for a small
// project "Shop" opened in the file tab: a header, a source, the project
// source and the project header against goldens, the order of a header's
// classes and a refused cycle, what a second generation keeps and leaves
// alone, and the files left dirty when putting them in place fails part-way.
#include "codegen/tests/shopproject.hpp"

#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "codegen/objcodegen.hpp"
#include "connections/conectel.hpp"
#include "window/fileview.hpp"

#include <platform/afx_except.hpp>
#include <tabledump.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace shoptest;

// Keeps the generator's messages as text in place of showing them, so that a test can tell from
// fPrinted which steps a run reached and which files it named.
class Gen : public KelObjectCodeGenAdp {
public:
    Gen() : KelObjectCodeGenAdp(KelAtom("cpp")) { }
    // Messages pile up over the runs of one generator, a line each; a test that asks about a
    // single run clears fPrinted before it.
    void printMessage(const KelString& text) override { fPrinted += std::string(static_cast<const char*>(text)) + "\n"; }
    std::string fPrinted;
};

// The test framework builds the fixture anew for each test, so fGen starts with no messages.
class ClassAndProjectFiles : public ShopProjectTest {
protected:
    Gen fGen;
};

TEST_F(ClassAndProjectFiles, AFirstGenerationWritesTheFilesTheGoldensHold)
{
    defineShop();
    // A view that builds a library class by name forces that class in.
    auto* descriptor = new KelTable;
    descriptor->getOrCreate(KelAtom("Parent Descriptor"))->set(KelAtom("Constructor"), KelData(KelAtom("KelPushButton")));
    KelClassEl* customer = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Customer")));
    ASSERT_NE(customer, nullptr);
    customer->fConnections.add(new KelConnectionEl(*descriptor, true, false));
    openFiles();

    try {
        // Exceptions of this family are thrown as pointers: the handler copies the message into
        // its own buffer before Delete() ends the object. FAIL then leaves the test, so that no
        // golden is compared with a file that was not written.
        fGen.genSourceFiles();
    } catch (CException* e) {
        char text[512] = "";
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        FAIL() << text;
    }
    EXPECT_NE(fGen.fPrinted.find("Renaming Temporary Files..."), std::string::npos) << fGen.fPrinted;
    // The comparison answers an empty string for a match, so on a mismatch the failure prints what
    // it returned.
    EXPECT_EQ(kelCompareWithGolden(file("goods.hpp"), golden("goods.hpp.golden")), "");
    EXPECT_EQ(kelCompareWithGolden(file("basket.hpp"), golden("basket.hpp.golden")), "");
    EXPECT_EQ(kelCompareWithGolden(file("customer.cpp"), golden("customer.cpp.golden")), "");
    EXPECT_EQ(kelCompareWithGolden(file("Shop.cpp"), golden("Shop.cpp.golden")), "");
    EXPECT_EQ(kelCompareWithGolden(file("Shop.hpp"), golden("Shop.hpp.golden")), "");
    EXPECT_TRUE(temporaries().empty());
    for (KelFileEl* f : { &header("goods"), &header("basket"), &source("customer"), &source("order") })
        EXPECT_FALSE(f->isDirty()) << std::string(f->fName);
}

TEST_F(ClassAndProjectFiles, AHeaderDeclaresWhatAClassHoldsByValueFirstAndRefusesACycle)
{
    // Both classes go into the file "pair" with Alpha defined first, so file order alone would put
    // Alpha before Beta in pair.hpp.
    KelClassEl* a = define("Alpha", "KelObject", "pair", "alpha");
    KelClassEl* b = define("Beta", "KelObject", "pair", "beta");
    KelFieldEl* held = field(*a, "Beta", "beta");
    openFiles();
    // Reads pair.hpp afresh at each call, so the same check serves after each generation.
    auto declared = [&] {
        const std::string text = file("pair.hpp");
        return text.find("class SHOP_CLASS Beta") < text.find("class SHOP_CLASS Alpha");
    };
    fGen.genSourceFiles();
    EXPECT_TRUE(declared()) << "Alpha holds a Beta: Beta comes first";

    // Held through a pointer, Alpha needs only Beta's name: file order.
    held->fieldIsPointer(true);
    // The run before left the header clean, and a clean file is passed over; the mark makes this
    // run write it again.
    a->isDirty(true);
    fGen.genSourceFiles();
    EXPECT_FALSE(declared());

    held->fieldIsPointer(false);
    // Now each class holds the other by value. Each would need the other's full definition before
    // its own, so no order of the two can be written.
    field(*b, "Alpha", "alpha");
    a->isDirty(true);
    const std::string before = file("pair.hpp");
    try {
        fGen.genSourceFiles();
        // Reached only when nothing was thrown. ADD_FAILURE records the failure and goes on, so
        // the checks after the handler still run.
        ADD_FAILURE() << "a cycle was generated";
    } catch (KelGenerationRefusal* refusal) {
        const std::string text = refusal->text();
        refusal->Delete();
        // A backward search from position 0 can match only at the very start, so a result of 0
        // means that the text begins with this line.
        EXPECT_EQ(text.rfind("Circular Dependency in the following:\n", 0), 0u) << text;
        EXPECT_NE(text.find("Alpha"), std::string::npos) << text;
        EXPECT_NE(text.find("Beta"), std::string::npos) << text;
    }
    // A refused run must leave the old header as it was, with no temporary file behind, and the
    // header still dirty so that a later run takes it up again.
    EXPECT_EQ(file("pair.hpp"), before);
    EXPECT_TRUE(temporaries().empty());
    EXPECT_TRUE(header("pair").isDirty());
}

TEST_F(ClassAndProjectFiles, IncludesAreGuardedAndACHeaderIsIncludedAsC)
{
    // The guard is the file name in capitals with blanks and dots turned to underscores. A name
    // without an extension gets .hpp first: "my file" gives MY_FILE_HPP. Of these extensions only
    // .h brings the extern "C" block; .hxx is included like .hpp.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        { "order", "#ifndef ORDER_HPP\n#include <order.hpp>\n#endif\n" },
        { "my file", "#ifndef MY_FILE_HPP\n#include <my file.hpp>\n#endif\n" },
        { "winlib.h", "#ifndef WINLIB_H\nextern \"C\" {\n#include <winlib.h>\n}\n#endif\n" },
        { "view.hxx", "#ifndef VIEW_HXX\n#include <view.hxx>\n#endif\n" },
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        fGen.genInclude(out, KelString(c.name));
        EXPECT_EQ(out.str(), c.text) << c.name;
    }
}

TEST_F(ClassAndProjectFiles, ASecondGenerationKeepsTheDevelopersCodeAndLeavesCleanFilesAlone)
{
    defineShop();
    openFiles();
    fGen.genSourceFiles();

    // The developer fills in a function and leaves a note after the tail.
    std::string text = file("customer.cpp");
    // Generated sources end their lines with CR LF, so the stub must be spelled that way to be
    // found. The assertion has to come before the replacement, since replacing at npos would
    // throw.
    const std::string stub = "bool Customer::pay(Order* order)\r\n{\r\n}\r\n";
    ASSERT_NE(text.find(stub), std::string::npos) << text;
    text.replace(text.find(stub), stub.size(), "bool Customer::pay(Order* order)\r\n{\r\n  return order->paid();\r\n}\r\n");
    write("customer.cpp", text);
    // A clean header is not read again: even a line added by hand stays.
    const std::string basket = file("basket.hpp") + "// by hand\r\n";
    write("basket.hpp", basket);
    // Ageing comes after the hand edits, because writing a file renews its time stamp and
    // untouched() could then not tell whether the generator wrote it.
    for (const char* name : { "customer.cpp", "goods.hpp", "basket.hpp", "order.cpp" })
        age(name);

    // A new function for Customer: its header and source are dirty.
    KelClassEl* customer = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Customer")));
    function(*customer, "refund", signature("void", { parameter("KelNum<int>", 0, "amount") }));
    customer->isDirty(true);
    // Checked before the run: only if the basket header is clean here does its unchanged time
    // stamp show that clean files are skipped.
    EXPECT_FALSE(header("basket").isDirty());
    fGen.genSourceFiles();

    const std::string now = file("customer.cpp");
    EXPECT_NE(now.find("  return order->paid();\r\n"), std::string::npos) << "the developer's body was lost";
    // The first and the last match fall on the same place, so the constructor does not occur
    // twice. The bind marker is checked the same way below.
    EXPECT_EQ(now.find("Customer::Customer()"), now.rfind("Customer::Customer()")) << "the constructors came twice";
    EXPECT_NE(now.find("void Customer::refund(KelNum<int> amount)\r\n{\r\n}\r\n"), std::string::npos);
    EXPECT_NE(now.find("KEL_FNOFT_E(Customer,refund,"), std::string::npos) << "the tail was not replaced";
    EXPECT_EQ(now.find("//BEGIN KEL BIND"), now.rfind("//BEGIN KEL BIND"));
    EXPECT_EQ(kelCompareWithGolden(now, golden("customer-again.cpp.golden")), "");
    EXPECT_TRUE(untouched("basket.hpp")) << "a clean header was written";
    EXPECT_EQ(file("basket.hpp"), basket);
    EXPECT_TRUE(untouched("order.cpp")) << "a clean source was written";
    // The opposite case: goods.hpp was aged as well, but it declares Customer and so had to be
    // written with the new function.
    EXPECT_FALSE(untouched("goods.hpp"));

    // A dirty file whose text comes out the same keeps its time stamp.
    KelClassEl* order = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Order")));
    // Order is marked dirty with nothing changed in it. Its header goods.hpp was written by the
    // last run and must be aged again before its stamp can say anything.
    order->isDirty(true);
    age("goods.hpp");
    age("order.cpp");
    fGen.genSourceFiles();
    EXPECT_TRUE(untouched("goods.hpp"));
    EXPECT_TRUE(untouched("order.cpp"));
    EXPECT_FALSE(order->isDirty());
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(ClassAndProjectFiles, ASourceWrittenByHandGetsThePrecompiledHeaderFirstAndATail)
{
    KelClassEl* solo = define("Solo", "KelObject", "solo", "solo");
    // A class that is not new gets no constructor stubs, which the search for Solo::Solo() below
    // relies on.
    solo->isNew(false);
    write("solo.cpp", "// solo.cpp\r\n// by hand\r\n\r\n#include <vector>\r\n\r\nint helper() { return 1; }\r\n");
    openFiles();
    solo->isDirty(true);
    fGen.genSourceFiles();
    const std::string text = file("solo.cpp");
    // The leading comment block stays on top and the precompiled header comes right after it,
    // ahead of the developer's own includes.
    EXPECT_EQ(text.rfind("// solo.cpp\r\n// by hand\r\n\r\n\r\n#include \"stdkel.hpp\" //", 0), 0u) << text;
    EXPECT_LT(text.find("#include \"stdkel.hpp\""), text.find("#include <vector>")) << text;
    EXPECT_LT(text.find("int helper() { return 1; }\r\n"), text.find("//BEGIN KEL BIND")) << text;
    EXPECT_EQ(text.find("Solo::Solo()"), std::string::npos) << "an old class got its constructors again";
    EXPECT_NE(text.find("KEL_CTC(Solo,0,SHOP)"), std::string::npos);

    // Generating again changes nothing.
    solo->isDirty(true);
    // This run meets the include and the tail that the first one wrote; it must recognise both and
    // not add them a second time.
    fGen.genSourceFiles();
    EXPECT_EQ(file("solo.cpp"), text);
}

TEST_F(ClassAndProjectFiles, AFailedReplacementLeavesEveryFileNotYetInPlaceDirty)
{
    defineShop();
    openFiles();
    // A directory where the customer source goes: it cannot be replaced.
    fs::create_directories(fScope.path("customer.cpp/inside"));
    bool refused = false;
    try {
        fGen.genSourceFiles();
    } catch (CException* e) {
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(temporaries().empty());
    // Headers go first, then the sources in the tab's order: the headers
    // and basket.cpp are in place, customer.cpp failed and order.cpp was
    // never moved.
    for (const char* name : { "goods.hpp", "basket.hpp", "basket.cpp" })
        EXPECT_TRUE(fs::is_regular_file(fScope.path(name))) << name;
    EXPECT_FALSE(fs::exists(fScope.path("order.cpp")));
    EXPECT_FALSE(source("basket").isDirty());
    EXPECT_TRUE(source("customer").isDirty()) << "the file that failed looks clean";
    EXPECT_TRUE(source("order").isDirty()) << "a file not yet in place looks clean";

    // With the obstacle gone the next run can finish. basket.cpp is aged so that its stamp shows
    // whether that run wrote it again.
    fs::remove_all(fScope.path("customer.cpp"));
    age("basket.cpp");
    // The failed run may have named these files too; cleared, the messages can only come from the
    // run that follows.
    fGen.fPrinted.clear();
    fGen.genSourceFiles();
    for (const char* name : { "customer.cpp", "order.cpp" }) {
        EXPECT_NE(fGen.fPrinted.find(name), std::string::npos) << "the next run skipped " << name;
        EXPECT_TRUE(fs::is_regular_file(fScope.path(name))) << name;
    }
    // The constructors are still written, so the failed run did not use up the class's new state.
    EXPECT_NE(file("customer.cpp").find("Customer::Customer()"), std::string::npos);
    EXPECT_TRUE(untouched("basket.cpp"));
    EXPECT_FALSE(source("customer").isDirty());
    EXPECT_FALSE(source("order").isDirty());
}

// The header of a class is in place and its source fails: the class's new
// member must still be new when the source is written next time.
TEST_F(ClassAndProjectFiles, AClassStaysNewUntilEveryFileOfItIsInPlace)
{
    defineShop();
    openFiles();
    // A complete first run leaves the project clean, so that refund is the only new thing in the
    // runs that follow.
    fGen.genSourceFiles();
    KelClassEl* customer = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Customer")));
    function(*customer, "refund", signature("void", { parameter("KelNum<int>", 0, "amount") }));
    customer->isDirty(true);

    struct FailingSource : Gen {
        void gendCppSuccessfully(KelCPPEl& source) override
        {
            // Throws before the base method is reached for customer.cpp, so that source fails
            // while the other sources take their normal way through Gen.
            if (std::string(source.fName) == "customer.cpp")
                CFileException::ThrowErrno(EIO, "customer.cpp");
            Gen::gendCppSuccessfully(source);
        }
    } failing;
    bool refused = false;
    try {
        failing.genSourceFiles();
    } catch (CFileException* e) {
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
    // The half-done state this test is about: the header already declares refund while the source
    // knows nothing of it.
    EXPECT_NE(file("goods.hpp").find("refund"), std::string::npos) << "the header was not put in place";
    EXPECT_EQ(file("customer.cpp").find("refund"), std::string::npos);
    EXPECT_TRUE(temporaries().empty());

    // Another generator object finishes the work, so what is still new must be kept outside the
    // members of the one that failed.
    fGen.genSourceFiles();
    EXPECT_NE(file("customer.cpp").find("void Customer::refund(KelNum<int> amount)\r\n{\r\n}\r\n"), std::string::npos)
        << "the source lost the new function's stub";
    EXPECT_FALSE(source("customer").isDirty());
}

TEST_F(ClassAndProjectFiles, TheProjectHeaderIsRewrittenOnlyWhenItsModulesChange)
{
    KelProject& own = project();
    own.fMultiUser = true;
    KelProject::setProjectModified(false);
    KelTable before;
    KelTable now;
    // Both tables hold the same single module, so the first run sees no change in the set.
    before.set(KelAtom("SHOPLIB"), KelData(0));
    now.set(KelAtom("SHOPLIB"), KelData(0));
    // The generator reaches the tables through these static pointers. They must outlive both calls
    // of genProjectCPP, and a later change to now is seen without setting the pointer again.
    KelGenerateTool::fPreGenModules = &before;
    KelGenerateTool::fCurrentModules = &now;
    // No generator would write this text, so finding it afterwards proves that the header was left
    // alone.
    write("Shop.hpp", "old\r\n");
    fGen.genProjectCPP();
    EXPECT_EQ(file("Shop.hpp"), "old\r\n") << "an unchanged module set rewrote the header";

    // The last module leaves: the header has no module lines.
    now.delIfExists(KelAtom("SHOPLIB"));
    // The earlier set still holds SHOPLIB and the current one is empty; that difference makes this
    // run replace the old text.
    fGen.genProjectCPP();
    EXPECT_NE(file("Shop.hpp").find("#endif //SHOP_HPP"), std::string::npos);
    EXPECT_EQ(file("Shop.hpp").find("SHOPLIB"), std::string::npos);
    own.fMultiUser = false;
}

} // namespace
