// The small project "Shop" opened in the file tab, for the tests of the C++
// generators that write its class and project files: customers and orders,
// a basket that holds an order by value, vouchers and gifts, and the colours
// of an order.
#pragma once

#include "window/tests/tabfixture.hpp"

#include "codegen/gentool.hpp"
#include "connections/conectel.hpp"
#include "window/fileview.hpp"

#include <tool.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace shoptest {

namespace fs = std::filesystem;

// The path is relative, so the golden files are found only when the tests run from a directory
// from which three steps up lead to the folder holding codegen.
inline std::string golden(const std::string& name)
{
    return "../../../codegen/tests/data/classfiles/" + name;
}

// The number is cast to KelIndirectionType without a check, so pass only values that enumeration
// has. defineShop() uses 1 for the Order that pay() takes and 0 for the count that total() takes.
inline KelParameterDescriptor parameter(const char* type, int indirection, const char* name)
{
    return KelParameterDescriptor(KelAtom(type), static_cast<KelIndirectionType>(indirection), KelAtom(name),
                                  KelString(""));
}

// The parameters come in by value because add() is given the address of each one, which a const
// list could not offer. The result type is built with indirection 0.
inline KelSignatureDescriptor signature(const char* result, std::vector<KelParameterDescriptor> parameters)
{
    KelSignatureDescriptor descriptor(KelAtom(result), static_cast<KelIndirectionType>(0));
    for (KelParameterDescriptor& p : parameters)
        descriptor.add(&p);
    return descriptor;
}

// Thirty days, or 720 hours, before the test program started. It is computed once, so age() and
// untouched() can compare for exact equality.
inline const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);

// Each test gets a project called Shop whose files live in the fixture's own directory. A test
// defines its classes, calls openFiles() when it needs the file elements, and then reads or ages
// files by their plain names.
class ShopProjectTest : public tabtest::TabTest {
protected:
    ShopProjectTest()
    {
        project().fName = "Shop";
        project().elementName(KelAtom("Shop"));
        // The project path lies in the directory that file(), write() and age() use, so all of
        // them speak of the same place.
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
        KelGenerateTool::fGenerateAll = false;
        KelProject::setProjectModified(true);
    }
    // These settings are static and outlive the fixture. Left as they are, the module pointers and
    // the modified flag of one test would still be there in the next.
    ~ShopProjectTest() override
    {
        KelGenerateTool::fGenerateAll = false;
        KelGenerateTool::fCurrentModules = nullptr;
        KelGenerateTool::fPreGenModules = nullptr;
        KelProject::setProjectModified(false);
    }

    // The class is added to the type list before it is returned; the pointer is for filling in
    // fields, functions or tags afterwards. Header and source are given without an extension, as
    // in "goods".
    KelClassEl* define(const char* name, const char* super, const char* header, const char* source,
                       bool enumeration = false)
    {
        auto* cls = new KelClassEl(KelAtom(name), enumeration);
        cls->superClass(KelAtom(super));
        cls->headerFile(KelString(header));
        cls->implementationFile(KelString(source));
        cls->isNew(true);
        fTypes->fElements.add(cls);
        return cls;
    }
    static KelFieldEl* field(KelClassEl& cls, const char* type, const char* name, bool pointer = false)
    {
        auto* f = new KelFieldEl(KelAtom(type), KelAtom(name), &cls, false);
        f->fieldIsPointer(pointer);
        f->isNew(true);
        cls.fFields.add(f);
        return f;
    }
    // The constructor takes only the name, so the parent is set by hand here, whereas field()
    // passes the class to its constructor. Functions made this way have virtual linkage.
    static void function(KelClassEl& cls, const char* name, KelSignatureDescriptor sig)
    {
        auto* f = new KelFunctionEl(KelAtom(name));
        f->signature(sig);
        f->linkage(KelFunctionEl::kelVirtualLinkage);
        f->setParent(&cls);
        f->isNew(true);
        cls.fFunctions.add(f);
    }
    // A tag is stored among the fields, told apart by the type name "Enum Tag" and by the last
    // constructor argument, which is false for an ordinary field.
    static void tag(KelClassEl& cls, const char* name)
    {
        auto* t = new KelFieldEl(KelAtom("Enum Tag"), KelAtom(name), &cls, true);
        cls.fFields.add(t);
    }
    // fView is set here and nowhere else in the fixture, so header() and source() may be called
    // only afterwards.
    KelFileView& openFiles()
    {
        fView = new KelFileView;
        project().fProjectViewList.add(fView);
        fView->setProject(&project());
        fView->openProject();
        return *fView;
    }
    // The result of the lookup is dereferenced at once, so the name must be one the opened view
    // holds.
    KelFileEl& header(const char* name) { return *fView->fHppFiles.findFile(KelString(name)); }
    KelFileEl& source(const char* name) { return *fView->fCppFiles.findFile(KelString(name)); }

    // The shop: customers and orders in "goods", a basket holding an order by
    // value and a gift in "basket", vouchers in "alpha", and the colours of
    // an order.
    void defineShop()
    {
        KelClassEl* colour = define("Colour", "", "goods", "goods", true);
        tag(*colour, "Red");
        tag(*colour, "Green");
        KelClassEl* customer = define("Customer", "KelObject", "goods", "customer");
        field(*customer, "KelString", "name");
        function(*customer, "total", signature("KelNum<int>", { parameter("KelNum<int>", 0, "count") }));
        function(*customer, "pay", signature("bool", { parameter("Order", 1, "order") }));
        KelClassEl* order = define("Order", "KelObject", "goods", "order");
        // The buyer is held by pointer, while the basket below holds its order by value, so the
        // project has both kinds of class-typed field.
        field(*order, "Customer", "buyer", true);
        KelClassEl* basket = define("Basket", "Customer", "basket", "basket");
        field(*basket, "Order", "first");
        // The basket header includes the headers of both its superclasses,
        // sorted by name.
        define("Voucher", "KelObject", "alpha", "voucher");
        // The basket header now holds Basket, whose superclass is in "goods", and Gift, whose
        // superclass is in "alpha". Sorted by name, alpha comes before goods, the reverse of the
        // order in which the two classes are defined.
        define("Gift", "Voucher", "basket", "gift");
    }

    std::string file(const char* name) { return projtesting::readFile(fScope.path(name)); }
    // Binary mode keeps the line ends exactly as given, and an existing file is replaced as a
    // whole.
    void write(const char* name, const std::string& bytes) { std::ofstream(fScope.path(name), std::ios::binary) << bytes; }
    void age(const char* name) { fs::last_write_time(fScope.path(name), kLongAgo); }
    // Call age() first. A file rewritten with the very same bytes has a new time and so counts as
    // touched; a missing file throws.
    bool untouched(const char* name) { return fs::last_write_time(fScope.path(name)) == kLongAgo; }
    // Looks at the directory itself and not below it. The marks "~~" and "@@@" count anywhere in a
    // name, and the order of the result is not defined.
    std::vector<std::string> temporaries()
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(fScope.fDirectory)) {
            const std::string name = entry.path().filename().string();
            if (name.find("~~") != std::string::npos || name.find("@@@") != std::string::npos)
                found.push_back(name);
        }
        return found;
    }

    KelRef<KelFileView> fView;
};

} // namespace shoptest
