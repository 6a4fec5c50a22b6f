// The binding generator with vendor generators put into the configuration as
// a plug-in puts them: with none taking part it writes the C++ generator's
// files; the order in which each hook joins the vendors' text to the
// inherited text; and a vendor that binds one class of the shop.
#include "codegen/tests/shopproject.hpp"

#include "codegen/bindgen.hpp"
#include "codegen/classtext.hpp"
#include "frame/adpconfig.hpp"

#include <metaobj.hpp>
#include <platform/afx_except.hpp>
#include <tabledump.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace shoptest;
using kel::classtext::str;

// Leads from the directory where golden() names are resolved to the goldens of the binding, so
// both kinds go through the same comparison. The caller gives the complete file name, as in
// "customer.cpp.golden".
std::string bindGolden(const std::string& name)
{
    return "../../../codegen/tests/data/bind/" + name;
}

// An atom without text gives a null pointer, which must not reach std::string; it reads as empty
// here.
std::string name(const KelAtom& atom)
{
    return atom.str() ? atom.str() : "";
}

// The binding generator without the runtime resources: generate collects
// the vendors and writes the class and project files only.
class SourcesOnly : public KelBindObjectGen {
public:
    void printMessage(const KelString&) override { }
    void genRuntimeTable() override { }
    void genStringResource() override { }
    // Replaces the whole sequence of output files by the class and project sources, the part into
    // which vendors put their text.
    void genFiles() override { genSourceFiles(); }
    void genPrecompileFile() override { }
    void genDllMainFile() override { }
    // The status text is not looked at: failures reach the test as an exception, which
    // VendorBinding::generate turns into a test failure.
    void run()
    {
        KelString status;
        generate(status);
    }
    // Lets a test call one hook on its own, without a generation that would choose the class,
    // field and function.
    void setCurrent(KelClassEl* cls, KelFieldEl* field = nullptr, KelFunctionEl* function = nullptr)
    {
        fClassEl = cls;
        fFieldEl = field;
        fFunctionEl = function;
    }
};

// A vendor that marks each hook's place in the text with its tag and keeps
// the arguments that reached it; its answers are set by the test. It
// answers for the object generator's current elements, as vendors must: the
// vendors' base asks with a null pointer.
class Recorder : public KelVendorObjectGen {
public:
    explicit Recorder(const char* tag) : fTag(tag) { }

    // Returned by the hooks that tell whether the vendor has dealt with the matter. With false the
    // generator goes on to the next vendor.
    bool fAnswer { false };
    GenArea fArea { KelObjectCodeGenAdp::kelGenInClassSource };
    bool fAble { true };
    // Counts the calls of doGenFunctionImpl, which shows whether a vendor was asked after an
    // earlier one had already decided.
    int fAsked { 0 };
    int fCompleted { 0 };

    void mark(std::ostream& out, const std::string& what) { out << '[' << fTag << ':' << what << ']'; }
    // The mark is written even when the answer is false, so the text shows who was asked and not
    // just who accepted: when B accepts, it reads "[A:field][B:field]".
    bool answer(std::ostream& out, const std::string& what)
    {
        mark(out, what);
        return fAnswer;
    }

    void genProjectCPPFooter(std::ostream& out) override { mark(out, "footer"); }
    void getIncludeFiles(KelTable& includes, bool header) override
    {
        // The key carries the flag as well as the tag, as in "A-h" for a header and "A-c" for a
        // source, so a flag that was lost on the way would be noticed.
        includes.set(KelAtom((fTag + (header ? "-h" : "-c")).c_str()), KelData(0));
    }
    bool genInclude(std::ostream& out, const KelString& include) override
    {
        return answer(out, "include " + str(include));
    }
    void genClassReferenceDefinition(std::ostream& out) override { mark(out, "ref"); }
    void genClassSuperClasses(std::ostream& out) override { mark(out, "super"); }
    void genClassVendorDecls(std::ostream& out) override { mark(out, "decls"); }
    void genStartCppVendorBinding(std::ostream& out, KelCPPEl& source) override { mark(out, "start " + str(source.fName)); }
    void genEndCppVendorBinding(std::ostream& out, KelCPPEl& source) override { mark(out, "end " + str(source.fName)); }
    void preGenRefDefine(std::ostream& out, const KelAtom& cls, const KelAtom& second) override
    {
        mark(out, "pre " + name(cls) + "," + name(second));
    }
    void postGenRefDefine(std::ostream& out, const KelAtom& cls, const KelAtom& second) override
    {
        mark(out, "post " + name(cls) + "," + name(second));
    }
    void preGenArrayDefine(std::ostream& out, const KelAtom& cls) override { mark(out, "pre " + name(cls)); }
    void postGenArrayDefine(std::ostream& out, const KelAtom& cls) override { mark(out, "post " + name(cls)); }
    void preGenClassStandardZAZMacros(std::ostream& out) override { mark(out, "pre"); }
    void postGenClassStandardZAZMacros(std::ostream& out) override { mark(out, "post"); }
    void getStartOfClass(std::ostream& out, KelString& exportTag) override { mark(out, "start " + str(exportTag)); }
    void preGenClassDecl(std::ostream& out) override { mark(out, "pre"); }
    void postGenClassDecl(std::ostream& out) override { mark(out, "post"); }
    void preGenImplRefHeader(std::ostream& out) override { mark(out, "pre"); }
    void postGenImplRefHeader(std::ostream& out) override { mark(out, "post"); }
    void genClassConnectionMacro(std::ostream& out) override { mark(out, "connect"); }
    void genClassDisconnectionMacro(std::ostream& out) override { mark(out, "disconnect"); }
    void genClassEqualMacro(std::ostream& out) override { mark(out, "equal"); }
    void genClassCopyMacro(std::ostream& out) override { mark(out, "copy"); }
    void genClassOperatorEqImplIfBlock(std::ostream& out) override { mark(out, "if"); }
    void genClassCopyCtorImplBody(std::ostream& out) override { mark(out, "copy ctor"); }
    void genClassCtorImplBody(std::ostream& out) override { mark(out, "ctor"); }
    void genClassDtorImplBody(std::ostream& out) override { mark(out, "dtor"); }
    void genFunctionImplBody(std::ostream& out) override { mark(out, "body"); }
    void genAdditionalFieldImpls(std::ostream& out, InitializerLocation where) override
    {
        // The place is written as its number; the copy constructor's initializer, which the test
        // passes, shows as "fields 1".
        mark(out, "fields " + std::to_string(where));
    }
    GenArea doGenFunctionImpl() override
    {
        ++fAsked;
        return fArea;
    }
    bool genApplicationObject(std::ostream& out) override { return answer(out, "app"); }
    bool genFieldDecl(std::ostream& out) override { return answer(out, "field"); }
    bool getFieldTypeDeclarator(KelString& declarator) override
    {
        // Filled in even when the answer is false, so a generator that kept the text of a vendor
        // that declined would be caught.
        declarator = (fTag + " declarator").c_str();
        return fAnswer;
    }
    void genHppHeaderPart(std::ostream& out, KelHPPEl& header) override { mark(out, "hpp " + str(header.fName)); }
    void genHppFooterPart(std::ostream& out, KelHPPEl& header) override { mark(out, "hpp end " + str(header.fName)); }
    void genSourceFilesComplete() override { ++fCompleted; }
    bool isAbleToGen() override { return fAble; }

    std::string fTag;
};

// Binds one class, and those of its functions named, to an outside product
// that keeps its objects in a store: its connection talks to the store and
// its includes bring the store's header.
class StoreVendor : public KelVendorObjectGen {
public:
    // The functions are given by name and count only within the class named first.
    StoreVendor(const char* cls, std::vector<std::string> functions) : fClass(cls), fFunctions(std::move(functions)) { }

    // The argument is ignored, as it may be null; the class comes from the generator. A vendor
    // therefore has to be attached to a generator before it is asked.
    bool isVendorClass(KelClassEl*) override
    {
        KelClassEl* current = getObjectGen()->getClassEl();
        return current && name(current->elementName()) == fClass;
    }
    bool isVendorFunc(KelFunctionEl*) override
    {
        // Without this check a function of the same name in another class would be claimed too.
        if (!isVendorClass(nullptr))
            return false;
        KelFunctionEl* current = getObjectGen()->getFunctionEl();
        for (const std::string& function : fFunctions)
            if (current && name(current->elementName()) == function)
                return true;
        return false;
    }
    void getIncludeFiles(KelTable& includes, bool header) override
    {
        // The store's include goes into the source file alone: the calls of the store are in the
        // function bodies, and the header needs nothing of it.
        if (!header && isVendorClass(nullptr))
            includes.set(KelAtom("store"), KelData(0));
    }
    // This body and the one below are the vendor's only text. It leaves genFunctionImplBody alone,
    // so the functions it binds come out with empty bodies.
    void genConnectImplFuncBody(std::ostream& out) override { out << "  storeOpen(this);\n"; }
    void genDisconnectImplFuncBody(std::ostream& out) override { out << "  storeClose(this);\n"; }

    std::string fClass;
    std::vector<std::string> fFunctions;
};

class VendorBinding : public ShopProjectTest {
protected:
    // The configuration's list is static, so a vendor left in it would take part in the
    // generations of later tests.
    ~VendorBinding() override { KelAdvancedConfig::fVendorCodeGenList.removeAll(); }

    // The vendors of the configuration, in order.
    void configure(std::vector<KelVendorObjectGen*> vendors)
    {
        // The list is replaced and not extended. It drops its references to the former vendors, so
        // a test that wants to look at one afterwards must hold a KelRef to it.
        KelAdvancedConfig::fVendorCodeGenList.removeAll();
        for (KelVendorObjectGen* vendor : vendors)
            KelAdvancedConfig::fVendorCodeGenList.add(vendor);
    }
    // The shop with a library class forced in, opened in the file tab.
    void openShop()
    {
        // The order is needed: customer() finds the class only after defineShop has made it, and
        // the connection must be in place before openFiles.
        defineShop();
        auto* descriptor = new KelTable;
        descriptor->getOrCreate(KelAtom("Parent Descriptor"))
            ->set(KelAtom("Constructor"), KelData(KelAtom("KelPushButton")));
        customer()->fConnections.add(new KelConnectionEl(*descriptor, true, false));
        openFiles();
    }
    // Looked up by name at each call; a class that is not defined gives null.
    KelClassEl* customer() { return dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Customer"))); }
    void generate()
    {
        try {
            fGen.run();
        } catch (CException* e) {
            // The message is read before Delete, which ends the life of the exception, as is the
            // rule for a CException caught by pointer.
            char text[512] = "";
            e->GetErrorMessage(text, sizeof text);
            e->Delete();
            // FAIL leaves this function and not the test that called it, so the checks after
            // generate() still run and may add failures of their own.
            FAIL() << text;
        }
    }

    SourcesOnly fGen;
};

TEST_F(VendorBinding, WithNoVendorTakingPartTheFilesAreTheCppGeneratorsOwn)
{
    // A vendor that cannot generate would claim every class and every
    // function; one that takes part but claims nothing adds nothing.
    struct Greedy : StoreVendor {
        Greedy() : StoreVendor("", {}) { }
        bool isVendorClass(KelClassEl*) override { return true; }
        bool isVendorFunc(KelFunctionEl*) override { return true; }
        bool isAbleToGen() override { return false; }
    };
    // The entries are functions and not ready lists, because the configuration takes hold of the
    // vendors and drops them at the next configure. Each round makes its own.
    const std::vector<std::function<std::vector<KelVendorObjectGen*>()>> lists = {
        [] { return std::vector<KelVendorObjectGen*>(); },
        [] { return std::vector<KelVendorObjectGen*> { new Greedy }; },
        [] { return std::vector<KelVendorObjectGen*> { new KelVendorObjectGen }; },
    };
    openShop();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE("vendor list " + std::to_string(i));
        configure(lists[i]());
        // The shop does not change between the rounds. Asking for everything makes each round
        // write its files, so the comparison is not with the output of the round before.
        KelGenerateTool::fGenerateAll = true;
        generate();
        // The plain vendor of the last list takes part, though it adds no text. The greedy one is
        // left out because it cannot generate, so its claims are never heard.
        EXPECT_EQ(fGen.fGenList.length(), i == 2 ? 1 : 0);
        EXPECT_EQ(kelCompareWithGolden(file("goods.hpp"), golden("goods.hpp.golden")), "");
        EXPECT_EQ(kelCompareWithGolden(file("basket.hpp"), golden("basket.hpp.golden")), "");
        EXPECT_EQ(kelCompareWithGolden(file("customer.cpp"), golden("customer.cpp.golden")), "");
        EXPECT_EQ(kelCompareWithGolden(file("Shop.cpp"), golden("Shop.cpp.golden")), "");
        EXPECT_EQ(kelCompareWithGolden(file("Shop.hpp"), golden("Shop.hpp.golden")), "");
    }
}

TEST_F(VendorBinding, EachGenerationTakesTheConfiguredVendorsThatCanGenerateInOrder)
{
    // Held here, as the configuration drops them when it is set anew.
    KelRef<Recorder> a = new Recorder("A");
    KelRef<Recorder> b = new Recorder("B");
    KelRef<Recorder> c = new Recorder("C");
    // B stands in the middle so that leaving it out also shows that A and C keep their order.
    b->fAble = false;
    configure({ a, b, c });
    openShop();
    generate();
    ASSERT_EQ(fGen.fGenList.length(), 2);
    EXPECT_EQ(fGen.fGenList[0], a);
    EXPECT_EQ(fGen.fGenList[1], c);
    // Generating attaches the generator to the vendors it takes. B was passed over and so has
    // none.
    EXPECT_EQ(a->getObjectGen(), &fGen);
    EXPECT_EQ(b->getObjectGen(), nullptr);
    EXPECT_EQ(a->fCompleted, 1);
    EXPECT_EQ(b->fCompleted, 0);

    // The next generation starts its list anew.
    configure({ b, a });
    // Read at the start of the generation and not when the vendor is configured, so it may still
    // be changed here.
    b->fAble = true;
    generate();
    // If the list were not started anew it would hold four entries. Its order is that of the new
    // configuration, with B now in front.
    ASSERT_EQ(fGen.fGenList.length(), 2);
    EXPECT_EQ(fGen.fGenList[0], b);
    EXPECT_EQ(fGen.fGenList[1], a);
    // A took part in both generations and was told of the end of each one.
    EXPECT_EQ(a->fCompleted, 2);
}

TEST_F(VendorBinding, TheHooksJoinTheVendorsTextToTheInheritedTextInTheirOrder)
{
    openShop();
    // One class with one field and one function serves as the current elements for the calls
    // below, since many of the hooks write about the current element.
    KelClassEl* cls = customer();
    KelFieldEl* field = cls->fFields[0];
    KelFunctionEl* function = cls->fFunctions[0];
    // The casts are to references, so an element of the wrong kind throws here and is not passed
    // on as null.
    KelHPPEl& hpp = dynamic_cast<KelHPPEl&>(header("goods"));
    KelCPPEl& cpp = dynamic_cast<KelCPPEl&>(source("customer"));

    // The first three tell where the vendors' text stands relative to the inherited text. With
    // kFirstTrue the vendors are asked in turn until one answers true, and the inherited text is
    // written only if none does.
    enum Order { kAfter, kBefore, kAround, kFirstTrue };
    struct Case {
        const char* hook;
        Order order;
        // Takes the base type, so the same call runs on the plain generator for the inherited text
        // and on the binding generator for the joined one.
        std::function<void(KelObjectCodeGenAdp&, std::ostream&)> call;
        // A bar separates what a vendor writes before the inherited text from what it writes after
        // it; it is needed for kAround alone.
        const char* marks;  // what each vendor writes, for the tag T
        // The inherited text calls other hooks, whose marks it then holds:
        // only the marks around it are compared.
        bool nested = false;
    };
    const KelAtom customerName("Customer");
    const KelAtom super("KelObject");
    const std::vector<Case> cases = {
        { "genProjectCPPFooter", kAfter, [](auto& g, auto& o) { g.genProjectCPPFooter(o); }, "[T:footer]" },
        { "genClassReferenceDefinition", kAfter, [](auto& g, auto& o) { g.genClassReferenceDefinition(o); },
          "[T:ref]", true },
        { "genHppHeaderPart", kAfter, [&](auto& g, auto& o) { g.genHppHeaderPart(o, hpp); }, "[T:hpp goods.hpp]" },
        { "genHppFooterPart", kAfter, [&](auto& g, auto& o) { g.genHppFooterPart(o, hpp); },
          "[T:hpp end goods.hpp]" },
        { "genClassVendorDecls", kAfter, [](auto& g, auto& o) { g.genClassVendorDecls(o); }, "[T:decls]" },
        { "genClassConnectionMacro", kAfter, [](auto& g, auto& o) { g.genClassConnectionMacro(o); }, "[T:connect]" },
        { "genClassDisconnectionMacro", kAfter, [](auto& g, auto& o) { g.genClassDisconnectionMacro(o); },
          "[T:disconnect]" },
        { "genClassEqualMacro", kAfter, [](auto& g, auto& o) { g.genClassEqualMacro(o); }, "[T:equal]" },
        { "genClassCopyMacro", kAfter, [](auto& g, auto& o) { g.genClassCopyMacro(o); }, "[T:copy]" },
        { "genStartCppVendorBinding", kAfter, [&](auto& g, auto& o) { g.genStartCppVendorBinding(o, cpp); },
          "[T:start customer.cpp]" },
        { "genEndCppVendorBinding", kAfter, [&](auto& g, auto& o) { g.genEndCppVendorBinding(o, cpp); },
          "[T:end customer.cpp]" },
        { "genClassOperatorEqImplIfBlock", kAfter, [](auto& g, auto& o) { g.genClassOperatorEqImplIfBlock(o); },
          "[T:if]", true },
        { "genClassCopyCtorImplBody", kAfter, [](auto& g, auto& o) { g.genClassCopyCtorImplBody(o); },
          "[T:copy ctor]" },
        { "genClassCtorImplBody", kAfter, [](auto& g, auto& o) { g.genClassCtorImplBody(o); }, "[T:ctor]" },
        { "genClassDtorImplBody", kAfter, [](auto& g, auto& o) { g.genClassDtorImplBody(o); }, "[T:dtor]" },
        { "genFunctionImplBody", kAfter, [](auto& g, auto& o) { g.genFunctionImplBody(o); }, "[T:body]" },
        { "genAdditionalFieldImpls", kAfter,
          [](auto& g, auto& o) { g.genAdditionalFieldImpls(o, KelObjectCodeGenAdp::kelCopyCtorInitializer); },
          "[T:fields 1]" },
        { "genClassSuperClasses", kBefore, [](auto& g, auto& o) { g.genClassSuperClasses(o); }, "[T:super]" },
        { "getStartOfClass", kBefore,
          [](auto& g, auto& o) {
              // The hook takes the tag by reference and might change it, so each call gets a new
              // one. The blank at its end must also appear in the mark.
              KelString tag("SHOP_CLASS ");
              g.getStartOfClass(o, tag);
          },
          "[T:start SHOP_CLASS ]" },
        { "genClassDecl", kAround, [](auto& g, auto& o) { g.genClassDecl(o); }, "[T:pre]|[T:post]", true },
        { "genImplRefHeader", kAround, [](auto& g, auto& o) { g.genImplRefHeader(o); }, "[T:pre]|[T:post]" },
        { "genClassStandardKELMacros", kAround, [](auto& g, auto& o) { g.genClassStandardKELMacros(o); },
          "[T:pre]|[T:post]" },
        { "genRefDefine", kAround, [&](auto& g, auto& o) { g.genRefDefine(o, customerName, super); },
          "[T:pre Customer,KelObject]|[T:post Customer,KelObject]" },
        { "genArrayDefine", kAround, [](auto& g, auto& o) { g.genArrayDefine(o); },
          "[T:pre Customer]|[T:post Customer]" },
        { "genInclude", kFirstTrue, [](auto& g, auto& o) { g.genInclude(o, KelString("order")); },
          "[T:include order]" },
        { "genFieldDecl", kFirstTrue, [](auto& g, auto& o) { g.genFieldDecl(o); }, "[T:field]" },
        { "genApplicationObject", kFirstTrue, [](auto& g, auto& o) { g.genApplicationObject(o); }, "[T:app]" },
    };
    // Puts a vendor's tag in the place of each T: "[T:pre]|[T:post]" becomes "[A:pre]|[A:post]"
    // for A. The position moves on to the replaced letter, so the next search cannot find the same
    // mark again.
    auto tagged = [](std::string marks, const char* tag) {
        for (std::size_t at = marks.find("[T:"); at != std::string::npos; at = marks.find("[T:", at))
            marks[++at] = *tag;
        return marks;
    };
    // Gives the part before or after the bar: of "[A:pre]|[A:post]" the first half is "[A:pre]"
    // and the second "[A:post]".
    auto half = [](const std::string& marks, bool first) {
        const std::size_t bar = marks.find('|');
        return first ? marks.substr(0, bar) : marks.substr(bar + 1);
    };

    // A generator without vendors, whose output is by definition the inherited text. The expected
    // text is built from it and need not be written out here.
    KelObjectCodeGenAdp plain;
    auto* a = new Recorder("A");
    auto* b = new Recorder("B");
    auto* c = new Recorder("C");
    for (Recorder* r : { a, b, c }) {
        // No generation runs in this test, so the vendors are attached by hand; their hooks may
        // ask the generator for its current elements.
        r->setObjectGen(&fGen);
        fGen.addVendorGenerator(r);
    }
    struct Current : KelObjectCodeGenAdp {
        static void set(KelObjectCodeGenAdp& g, KelClassEl* cls, KelFieldEl* f, KelFunctionEl* fn)
        {
            static_cast<Current&>(g).fClassEl = cls;
            static_cast<Current&>(g).fFieldEl = f;
            static_cast<Current&>(g).fFunctionEl = fn;
        }
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hook);
        // The second round, with true answers, is of use for kFirstTrue only, as the other hooks
        // do not ask for an answer.
        for (bool someAnswer : { false, true }) {
            if (k.order != kFirstTrue && someAnswer)
                continue;
            // B and C answer true: B's answer ends the asking.
            a->fAnswer = false;
            b->fAnswer = c->fAnswer = someAnswer;
            Current::set(plain, cls, field, function);
            fGen.setCurrent(cls, field, function);
            std::ostringstream inherited;
            k.call(plain, inherited);
            // Set again before the second call, so that both start from the same elements whatever
            // the first has done to them.
            Current::set(plain, cls, field, function);
            fGen.setCurrent(cls, field, function);
            std::ostringstream joined;
            k.call(fGen, joined);
            std::string want;
            switch (k.order) {
            // Here A, B and C follow the inherited text in the order in which they were added.
            case kAfter: want = inherited.str() + tagged(k.marks, "A") + tagged(k.marks, "B") + tagged(k.marks, "C"); break;
            case kBefore: want = tagged(k.marks, "A") + tagged(k.marks, "B") + tagged(k.marks, "C") + inherited.str(); break;
            // The closing marks come in the same order as the opening ones and are not mirrored:
            // A, B, C, then the inherited text, then A, B, C again.
            case kAround:
                want = half(tagged(k.marks, "A"), true) + half(tagged(k.marks, "B"), true) + half(tagged(k.marks, "C"), true)
                    + inherited.str() + half(tagged(k.marks, "A"), false) + half(tagged(k.marks, "B"), false)
                    + half(tagged(k.marks, "C"), false);
                break;
            // With B answering true the text is A's mark and B's, with neither C nor the inherited
            // text. With no true answer the three marks come first and the inherited text follows.
            case kFirstTrue:
                want = someAnswer ? tagged(k.marks, "A") + tagged(k.marks, "B")
                                  : tagged(k.marks, "A") + tagged(k.marks, "B") + tagged(k.marks, "C") + inherited.str();
                break;
            }
            // The binding generator writes further marks inside the inherited text, so the
            // complete texts differ. What is compared is the beginning up to the inherited text
            // and the end after it.
            if (k.nested) {
                const std::size_t bar = want.find(inherited.str());
                ASSERT_NE(bar, std::string::npos);
                const std::string before = want.substr(0, bar);
                const std::string after = want.substr(bar + inherited.str().size());
                EXPECT_EQ(joined.str().substr(0, before.size()), before);
                // Reported first because a shorter text cannot hold the marks. The check does not
                // stop the test, so std::min in the next line keeps the start of the substring
                // from passing below zero.
                EXPECT_GE(joined.str().size(), after.size());
                EXPECT_EQ(joined.str().substr(joined.str().size() - std::min(after.size(), joined.str().size())), after);
            } else {
                EXPECT_EQ(joined.str(), want) << (someAnswer ? "B and C answer true" : "no vendor answers true");
            }
        }
    }

    // The declarator: the first vendor that fills it; else the inherited.
    fGen.setCurrent(cls, field, function);
    Current::set(plain, cls, field, function);
    KelString own;
    plain.getFieldTypeDeclarator(own);
    for (bool someAnswer : { false, true }) {
        // A still answers false from the loop above, though it fills the declarator in. The result
        // must therefore be B's text, or the inherited one when none accepts, and never "A
        // declarator".
        b->fAnswer = c->fAnswer = someAnswer;
        KelString declarator;
        fGen.getFieldTypeDeclarator(declarator);
        EXPECT_EQ(str(declarator), someAnswer ? "B declarator" : str(own));
    }

    // The vendors add to the class's includes with the same flag.
    for (bool headerFlag : { true, false }) {
        KelTable ownIncludes;
        KelTable includes;
        plain.getIncludeFiles(ownIncludes, headerFlag);
        fGen.getIncludeFiles(includes, headerFlag);
        // The class's own includes come first in their former order, followed by one entry from
        // each of the three vendors.
        ASSERT_EQ(includes.getLength(), ownIncludes.getLength() + 3);
        for (long i = 0; i < ownIncludes.getLength(); ++i)
            EXPECT_EQ(name(includes.getAtomFromIndex(i)), name(ownIncludes.getAtomFromIndex(i)));
        const std::string suffix = headerFlag ? "-h" : "-c";
        // With the header flag set, the entries after the class's own begin with "A-h" and end
        // with "C-h", which shows both the order of the vendors and the flag they received.
        EXPECT_EQ(name(includes.getAtomFromIndex(ownIncludes.getLength())), "A" + suffix);
        EXPECT_EQ(name(includes.getAtomFromIndex(ownIncludes.getLength() + 2)), "C" + suffix);
    }
}

TEST_F(VendorBinding, AFunctionGoesToTheBindingAsSoonAsOneVendorAsksForIt)
{
    using G = KelObjectCodeGenAdp;
    struct Case {
        std::vector<G::GenArea> areas;
        G::GenArea result;
        // How often each vendor is asked. In the third case the second vendor decides, so the
        // counts are 1, 1 and 0; with no vendor at all the function stays in the class source.
        std::vector<int> asked;
    } cases[] = {
        { {}, G::kelGenInClassSource, {} },
        { { G::kelGenInClassSource, G::kelGenInClassSource }, G::kelGenInClassSource, { 1, 1 } },
        { { G::kelGenInClassSource, G::kelGenInVendorBinding, G::kelGenInVendorBinding }, G::kelGenInVendorBinding,
          { 1, 1, 0 } },
        { { G::kelGenInVendorBinding, G::kelGenInClassSource }, G::kelGenInVendorBinding, { 1, 0 } },
    };
    for (const Case& c : cases) {
        // A new generator for each case, as vendors added for an earlier one would go on
        // answering.
        SourcesOnly gen;
        std::vector<Recorder*> vendors;
        for (G::GenArea area : c.areas) {
            vendors.push_back(new Recorder("V"));
            vendors.back()->fArea = area;
            gen.addVendorGenerator(vendors.back());
        }
        EXPECT_EQ(gen.doGenFunctionImpl(), c.result) << c.areas.size() << " vendors";
        for (std::size_t i = 0; i < vendors.size(); ++i)
            EXPECT_EQ(vendors[i]->fAsked, c.asked[i]) << "vendor " << i;
    }

    // The vendors' base: the binding exactly for the vendor's functions.
    struct OneFunction : KelVendorObjectGen {
        bool isVendorFunc(KelFunctionEl* function) override
        {
            // The base passes null, which is why a vendor has to ask its generator for the
            // function in question, as StoreVendor does.
            EXPECT_EQ(function, nullptr);
            return fClaim;
        }
        bool fClaim { false };
    } vendor;
    EXPECT_EQ(vendor.doGenFunctionImpl(), G::kelGenInClassSource);
    vendor.fClaim = true;
    EXPECT_EQ(vendor.doGenFunctionImpl(), G::kelGenInVendorBinding);
}

TEST_F(VendorBinding, AVendorClassGetsItsMembersMacroCallsAndBindingFunctions)
{
    // Of Customer's functions only total is bound. The others, such as pay, keep their ordinary
    // stubs, so one file shows both treatments.
    configure({ new StoreVendor("Customer", { "total" }) });
    openShop();
    generate();
    EXPECT_EQ(kelCompareWithGolden(file("goods.hpp"), bindGolden("goods.hpp.golden")), "");
    EXPECT_EQ(kelCompareWithGolden(file("customer.cpp"), bindGolden("customer.cpp.golden")), "");
    // Only the bound class changes.
    EXPECT_EQ(kelCompareWithGolden(file("basket.hpp"), golden("basket.hpp.golden")), "");
    // No class but Customer is the vendor's, so another class's source must not have received the
    // connection functions.
    EXPECT_EQ(file("order.cpp").find("_connect"), std::string::npos);

    // The developer edits both functions; the vendor's is written anew, the
    // stub of the other keeps the developer's body.
    std::string text = file("customer.cpp");
    // The body is empty because StoreVendor writes none for a function. The line ends are those of
    // the generated file, and the search needs an exact match.
    const std::string bound = "KelNum<int> Customer::total(KelNum<int> count)\r\n{\r\n}\r\n";
    const std::string stub = "bool Customer::pay(Order* order)\r\n{\r\n}\r\n";
    // Asserted because replace, given the position npos, would throw below. The file's text is
    // printed to show what was written instead.
    ASSERT_NE(text.find(bound), std::string::npos) << text;
    ASSERT_NE(text.find(stub), std::string::npos) << text;
    // The first and the last place found are the same when the text occurs once. A second one
    // would mean that the function had been written both in the binding and as a stub.
    EXPECT_EQ(text.find(bound), text.rfind(bound)) << "the vendor's function has a stub too";
    // The function belongs after the mark that opens the binding section, the part that is
    // generated anew each time.
    EXPECT_LT(text.find("//BEGIN KEL BIND"), text.find(bound));
    text.replace(text.find(bound), bound.size(), "KelNum<int> Customer::total(KelNum<int> count)\r\n{\r\n  return 0;\r\n}\r\n");
    text.replace(text.find(stub), stub.size(), "bool Customer::pay(Order* order)\r\n{\r\n  return true;\r\n}\r\n");
    write("customer.cpp", text);
    // The edit above went to the file alone, so the class is marked as changed by hand before it
    // is generated again.
    customer()->isDirty(true);
    generate();
    const std::string again = file("customer.cpp");
    // The two functions are judged in opposite ways: the bound one is back to its empty body with
    // the edit gone, while the stub's "return true;" has survived.
    EXPECT_NE(again.find(bound), std::string::npos) << again;
    EXPECT_EQ(again.find("  return 0;\r\n"), std::string::npos) << "the vendor's function kept an edit";
    EXPECT_NE(again.find("  return true;\r\n"), std::string::npos) << "the developer's body was lost";
}

TEST(VendorGenerators, AreMadeByClassNameAndTheBindingGeneratorShowsItsVendors)
{
    const struct {
        const char* name;
        const char* base;
    } classes[] = { { "KelBindObjectGen", "KelObjectCodeGenAdp" }, { "KelVendorObjectGen", "KelAdapter" } };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.name), true);
        ASSERT_NE(meta, nullptr);
        EXPECT_TRUE(meta->inheritsFrom(KelAtom(c.base)));
        // The reference keeps the new object for the length of one round and lets it go at the
        // end, so nothing has to be deleted here.
        KelRef<KelProbeObject> made = KelProbeObject::createFromName(KelAtom(c.name), nullptr);
        ASSERT_TRUE(made);
    }
    KelRef<KelProbeObject> made = KelProbeObject::createFromName(KelAtom("KelBindObjectGen"), nullptr);
    auto* generator = dynamic_cast<KelBindObjectGen*>(static_cast<KelProbeObject*>(made));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(str(generator->fConfigName), "Code Generator");
    EXPECT_GT(generator->getIndexFromFieldName(KelAtom("fGenList")), 0);
    // A generator made by name has no vendors yet, so functions stay in the class source, as in
    // the first case of the test on asking vendors.
    EXPECT_EQ(generator->doGenFunctionImpl(), KelObjectCodeGenAdp::kelGenInClassSource);
}

} // namespace
