// A small project generated into a temporary folder and built from a copy
// by its own generated CMakeLists.txt against the install root of the
// runtime the tests run on. As a DLL it is loaded: its classes are made by
// name, their fields and functions reached by number, and its enumeration
// answers its tags. As an executable it is started headless and shows its
// first window.
#include "codegen/tests/generatedproject.hpp"

#include <arglist.hpp>
#include <calladapter.hpp>
#include <kelenum.hpp>
#include <metaobj.hpp>
#include <platform/gdi.hpp>
#include <table.hpp>

#include "childprogram.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace gentree;

class DepotProject : public GeneratedProject {
protected:
    explicit DepotProject(bool dll = true) : GeneratedProject("Depot", dll) { }

    // Crates in "crate", a pallet holding a crate by value in "pallet", and
    // the grades of a crate.
    void defineDepot()
    {
        KelClassEl* grade = define("Grade", "", "crate", true);
        tag(*grade, "Fresh");
        tag(*grade, "Ripe");
        tag(*grade, "Old");
        grade->reassignEnumValues();
        KelClassEl* crate = define("Crate", "KelObject", "crate");
        field(*crate, "KelString", "label");
        field(*crate, "KelNum<int>", "made", true);
        function(*crate, "weigh", signature("KelNum<int>", { parameter("KelNum<int>", "count") }));
        function(*crate, "tally", signature("void", {}), KelFunctionEl::kelStaticLinkage);
        KelClassEl* pallet = define("Pallet", "KelObject", "pallet");
        field(*pallet, "Crate", "top");
        field(*pallet, "KelNum<int>", "height");
    }

    CppGenerator fGen;
};

// Generation, the build and the checks in one test: the build is what
// costs (a few seconds with a warm compiler cache). The library is
// unloaded as the test ends, and its classes leave the registry with it.
TEST_F(DepotProject, ADllProjectBuildsByItsOwnMakeFileAndItsClassesAreReachedByName)
{
    defineDepot();
    generate(fGen);
    ASSERT_FALSE(HasFailure());
    fillIn("crate.cpp", "KelNum<int> Crate::weigh(KelNum<int> count)\r\n{\r\n}\r\n",
           "KelNum<int> Crate::weigh(KelNum<int> count)\r\n{\r\n  return count * 10 + made;\r\n}\r\n");
    fillIn("crate.cpp", "void Crate::tally()\r\n{\r\n}\r\n", "void Crate::tally()\r\n{\r\n  made = made + 1;\r\n}\r\n");
    const std::string said = buildCopy();
    ASSERT_EQ(said, "") << "the generated project did not build";

    void* handle = load();
    ASSERT_NE(handle, nullptr) << dlerror();

    struct Case {
        const char* name;
        const char* super;
        bool enumeration;
    };
    for (const Case& c : { Case { "Crate", "KelObject", false }, Case { "Pallet", "KelObject", false },
                           Case { "Grade", "KelEnumeration", true } }) {
        SCOPED_TRACE(c.name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.name), true);
        ASSERT_NE(meta, nullptr);
        // The builder registers the project's classes too: the one found
        // must be the library's own.
        Dl_info where {};
        ASSERT_NE(dladdr(meta, &where), 0);
        ASSERT_EQ(fs::path(where.dli_fname), fs::path(library())) << "the class is not the library's own";
        EXPECT_STREQ(meta->moduleName(), "DEPOT");
        EXPECT_EQ(meta->isEnumeration(), c.enumeration);
        ASSERT_NE(meta->getSuperClassMO(), nullptr);
        EXPECT_EQ(meta->getSuperClassMO()->className(), KelAtom(c.super));
        Made object = make(c.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->kelGetMetaObject(), meta);
    }

    // Fields by number, the static one flagged and shared by every crate.
    Made first = make("Crate");
    Made second = make("Crate");
    ASSERT_TRUE(first && second);
    KelMetaObject* crate = first->kelGetMetaObject();
    auto* label = dynamic_cast<KelString*>(member(first.get(), "label"));
    ASSERT_NE(label, nullptr);
    *label = "apples";
    EXPECT_STREQ(static_cast<const char*>(*dynamic_cast<KelString*>(member(first.get(), "label"))), "apples");
    EXPECT_NE(member(second.get(), "label"), label);
    EXPECT_FALSE(crate->fieldIsStatic(crate->getFieldIndex(KelAtom("label"))));
    EXPECT_TRUE(crate->fieldIsStatic(crate->getFieldIndex(KelAtom("made"))));
    KelProbeObject* made = member(first.get(), "made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(member(second.get(), "made"), made) << "a static field is one object";
    made->setKelData(KelData(2));

    // A crate held by value inside a pallet is reached as its field.
    Made pallet = make("Pallet");
    ASSERT_NE(pallet, nullptr);
    KelProbeObject* top = member(pallet.get(), "top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->kelGetMetaObject(), crate);
    EXPECT_TRUE(top >= pallet.get() && reinterpret_cast<char*>(top) < reinterpret_cast<char*>(pallet.get()) + 64);

    // Functions by number through the project's invokers, the static one
    // without an object of its own.
    KelParameterList weigh;
    weigh.push(nullptr, KelData(3));
    EXPECT_TRUE(kelInvokeFunctionByIndex(first.get(), crate, crate->getFunctionIndex(KelAtom("weigh")), weigh));
    KelData answer;
    EXPECT_EQ(static_cast<int>(weigh.getReturnValue(answer)), 32) << "count * 10 + made";
    KelParameterList none;
    EXPECT_TRUE(kelInvokeFunctionByIndex(first.get(), crate, crate->getFunctionIndex(KelAtom("tally")), none));
    KelData count;
    EXPECT_EQ(static_cast<int>(made->getKelData(count)), 3);

    // The enumeration's meta-object answers the tags in their order.
    Made graded = make("Grade");
    auto* grade = dynamic_cast<KelEnumeration*>(graded.get());
    ASSERT_NE(grade, nullptr);
    const char* tags[] = { "Fresh", "Ripe", "Old" };
    for (int value = 0; value < 3; ++value) {
        grade->setEnumValue(value);
        EXPECT_EQ(grade->getValueTag(), KelAtom(tags[value])) << value;
    }
}

// The first window of an executable Depot: its framework's main dialog, a
// heading and a button bound to a function of the framework, made of the
// views library's ready-made views.
KelTable firstWindowView()
{
    const auto child = [](long viewType, const char* interactor) {
        auto* made = new KelTable;
        made->set(KelAtom("KelViewType"), KelData(viewType));
        made->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
        return made;
    };
    KelTable* heading = child(1, "Text");
    heading->set(KelAtom("Caption"), KelData(KelString("Crates on hand")));
    KelTable* button = child(2, "Function Button");
    button->set(KelAtom("Caption"), KelData(KelString("Tally")));
    button->set(KelAtom("Data Type"), KelData(KelAtom("KelFunction")));
    button->set(KelAtom("Field Name"), KelData(KelAtom("tally")));
    button->set(KelAtom("Editor Name"), KelData(KelAtom("KelFunctionEditor")));
    auto* children = new KelTypedSeq(kelTableType, 2, true);
    children->pushValue(KelData(heading));
    children->pushValue(KelData(button));

    KelTable view;
    view.set(KelAtom("Constructor"), KelData(KelAtom("KelEmbeddedView")));
    KelTable* content = view.getOrCreate(KelAtom("Parent Descriptor"));
    content->set(KelAtom("KelInteractorType"), KelData(0));
    content->set(KelAtom("Data Type"), KelData(KelAtom("DepotFrame")));
    content->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    content->set(KelAtom("Layout Style"), KelData(1L));
    content->set(KelAtom("View Children"), KelData(children));
    KelTable* mapper = view.getOrCreate(KelAtom("Local Descriptor"))->getOrCreate(KelAtom("KelObjectViewMapper"));
    mapper->set(KelAtom("Type Name"), KelData(KelAtom("KelObjectViewMapper")));
    mapper->set(KelAtom("Right Side Type Name"), KelData(KEL_NIL_ATOM));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Width"), KelData(short(240)));
    shell->set(KelAtom("Height"), KelData(short(100)));
    return view;
}

// A picture against builder/codegen/tests/data/<name>.png by its pixels;
// TW_REGENERATE_GOLDEN=1 stores it instead (review it).
void expectGoldenPicture(const std::string& drawn, const std::string& name)
{
    const std::string golden = std::string(CODEGEN_TEST_DATA) + "/" + name + ".png";
    if (const char* regenerate = std::getenv("TW_REGENERATE_GOLDEN"); regenerate && std::string(regenerate) == "1") {
        fs::copy_file(drawn, golden, fs::copy_options::overwrite_existing);
        return;
    }
    int width = 0, height = 0, goldenWidth = 0, goldenHeight = 0;
    std::vector<std::uint32_t> pixels, expected;
    ASSERT_TRUE(twReadPng(drawn.c_str(), &width, &height, &pixels)) << drawn;
    ASSERT_TRUE(twReadPng(golden.c_str(), &goldenWidth, &goldenHeight, &expected))
        << golden << " is missing: run the test with TW_REGENERATE_GOLDEN=1 and review the picture";
    if (width == goldenWidth && height == goldenHeight && pixels == expected)
        return;
    const std::string kept = (fs::temp_directory_path() / (name + ".drawn.png")).string();
    fs::copy_file(drawn, kept, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << name << ": drawn " << width << "x" << height << ", golden " << goldenWidth << "x" << goldenHeight
                  << "; drawn: " << kept;
}

class DepotProgram : public DepotProject {
protected:
    DepotProgram() : DepotProject(false) { }
};

// An executable project: generated with the framework class and its first
// window, built into a program by its own make file, started headless with a
// snapshot folder, its first window's picture taken, and ended by SIGTERM
// through its exit.
TEST_F(DepotProgram, StartsHeadlessOnItsFirstWindow)
{
    defineDepot();
    KelClassEl* frame = define("DepotFrame", "KelFramework", "depotfrm");
    field(*frame, "KelString", "site");
    function(*frame, "tally", signature("void", {}));
    frame->storeView(KelAtom("MFC Main"), firstWindowView());
    project().setFrameworkClassName(KelAtom("DepotFrame"));
    generate(fGen);
    ASSERT_FALSE(HasFailure());
    fillIn("crate.cpp", "KelNum<int> Crate::weigh(KelNum<int> count)\r\n{\r\n}\r\n",
           "KelNum<int> Crate::weigh(KelNum<int> count)\r\n{\r\n  return count;\r\n}\r\n");
    EXPECT_FALSE(fs::exists(fScope.path("Depot_dllmain.cpp"))) << "an executable has no DLL entry";
    EXPECT_NE(file("depotfrm.cpp").find("KELApp theApp;"), std::string::npos)
        << "the framework class's source holds the application object";
    const std::string said = buildCopy();
    ASSERT_EQ(said, "") << "the generated project did not build";
    ASSERT_TRUE(fs::exists(program()));

    const std::string snapshots = tree() + "/snapshots";
    testing_support::ChildProgram started;
    ASSERT_TRUE(started.start(program(), {},
                              { { "DISPLAY", "" },
                                { "TW_SNAPSHOT_DIR", snapshots },
                                { "TW_FONT_RENDERING", "builtin" },
                                { "TW_RUNTIME_DIR", tree() },
                                { "TW_CONFIG_DIR", tree() } }));
    const bool shown = testing_support::waitForFile(snapshots + "/window-1.png", 30000);
    ASSERT_TRUE(started.signal(SIGTERM));
    const int ended = started.finish(30000);
    ASSERT_TRUE(shown) << "no window was shown: " << started.said();
    ASSERT_TRUE(WIFEXITED(ended)) << "not ended through its exit: " << ended;
    EXPECT_EQ(WEXITSTATUS(ended), 0);
    EXPECT_FALSE(fs::exists(snapshots + "/window-2.png")) << "one window: the first";
    expectGoldenPicture(snapshots + "/window-1.png", "depot-first-window");
}

} // namespace
