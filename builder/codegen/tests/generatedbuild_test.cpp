// A small DLL project generated into a temporary folder, built from a copy
// by its own generated CMakeLists.txt against the install root of the
// runtime the tests run on, and loaded: its classes are made by name, their
// fields and functions reached by number, and its enumeration answers its
// tags.
#include "codegen/tests/generatedproject.hpp"

#include <arglist.hpp>
#include <calladapter.hpp>
#include <kelenum.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace gentree;

class DepotProject : public GeneratedProject {
protected:
    DepotProject() : GeneratedProject("Depot") { }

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
// costs (a few seconds with a warm compiler cache), and the library stays
// loaded for the rest of the run, its classes registered.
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

    void* handle = dlopen(library().c_str(), RTLD_NOW);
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

} // namespace
