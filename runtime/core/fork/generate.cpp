// Writes the core library's resource fork as a resource script on standard
// output: the base table, whose "Types List" names every class the core
// registers, and one class table per class. The script is committed beside
// this file (corefork.rc) and compiled into the core; this program links the
// core, so it cannot run before the core is built. corefork_test runs it and
// compares; TW_REGENERATE_GOLDEN=1 rewrites the script.
#include "atom.hpp"
#include "controlviews.hpp"
#include "javacontrols.hpp"
#include "btabout.hpp"
#include "seq.hpp"
#include "table.hpp"

#include <iostream>
#include <sstream>
#include <string>

namespace {

struct CoreClass {
    const char* name;
    // Null for the root and for the pseudo-classes.
    const char* superClass;
    // Adds the class's default views ("Views").
    void (*describeViews)(KelTable& views) { nullptr };
};

KelData atomData(const char* text)
{
    return KelData(KelAtom(text));
}

KelTable* sideOf(const char* typeName, const char* member, const char* memberType)
{
    auto* side = new KelTable(4, false, false);
    side->set(KelAtom("Type Name"), atomData(typeName));
    side->set(KelAtom("TypeElement Name"), atomData(member));
    side->set(KelAtom("TypeElement Type"), atomData(memberType));
    return side;
}

// A button control whose press calls the function it is bound to, through
// the function editor.
KelTable* describeFunctionButton(KelTable& views, const char* name, const char* constructor)
{
    KelTable* button = views.getOrCreate(KelAtom(name));
    button->set(KelAtom("Constructor"), atomData(constructor));
    KelTable* bound = button->getOrCreate(KelAtom("Parent Descriptor"));
    bound->set(KelAtom("KelInteractorType"), KelData(0));
    bound->set(KelAtom("KelViewType"), KelData(2L));
    bound->set(KelAtom("Interactor Name"), atomData(name));
    bound->set(KelAtom("Editor Name"), atomData("KelFunctionEditor"));
    button->getOrCreate(KelAtom("Local Descriptor"));
    return button;
}

// A function member on a dialog: a button whose press calls it. In a
// menu: a command entry whose choice calls it. On a thin client's dialog:
// a button whose press (its member "pressed") calls it. On a Java dialog:
// the Java extension's button, whose press calls it too.
void describeFunctionViews(KelTable& views)
{
    describeFunctionButton(views, "Function Button", "KelFunctionButton");

    KelTable* button = views.getOrCreate(KelAtom("Menu Function Button"));
    button->set(KelAtom("Constructor"), atomData("KelButtonMenuView"));
    button->set(KelAtom("Menu Constructor"), atomData("KelMenuButton"));
    button->getOrCreate(KelAtom("Parent Descriptor"))->set(KelAtom("KelInteractorType"), KelData(1));
    button->getOrCreate(KelAtom("Local Descriptor"));

    KelTable* remote = views.getOrCreate(KelAtom("Button"));
    remote->set(KelAtom("Constructor"), atomData("KelView"));
    remote->getOrCreate(KelAtom("Parent Descriptor"))->set(KelAtom("KelInteractorType"), KelData(0));
    KelTable* mapper = remote->getOrCreate(KelAtom("Local Descriptor"))->getOrCreate(KelAtom("KelObjectViewMapper"));
    mapper->set(KelAtom("Type Name"), atomData("KelObjectViewMapper"));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    auto* press = new KelTable(4, false, false);
    press->set(KelAtom("Type Name"), atomData("KelMapProbeToFunc"));
    press->set(KelAtom("LeftSide"), KelData(sideOf("KelFunctionElement", "this", "KelFunction")));
    press->set(KelAtom("RightSide"), KelData(sideOf("KelFieldElement", "pressed", "KelSignal")));
    children->pushValue(KelData(press));
    mapper->set(KelAtom("KelMapChildren"), KelData(children));

    describeFunctionButton(views, "Java Button", "KelJavaButtonView")->set(KelAtom("Control Platform"), KelData(1));
}

// A string's output-only text: a label that shows the string, its text
// fed from the string through an object-view mapper.
void describeStringViews(KelTable& views)
{
    KelTable* text = views.getOrCreate(KelAtom("Output Only"));
    text->set(KelAtom("Constructor"), atomData("KelTextEditorView"));
    KelTable* parent = text->getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("KelInteractorType"), KelData(0));
    parent->set(KelAtom("Editor Name"), atomData("KelOVMapEditor"));
    KelTable* mapper = text->getOrCreate(KelAtom("Local Descriptor"))->getOrCreate(KelAtom("KelObjectViewMapper"));
    mapper->set(KelAtom("Type Name"), atomData("KelObjectViewMapper"));
    mapper->set(KelAtom("Right Side Type Name"), atomData("KelTextEditorView"));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    auto* shown = new KelTable(4, false, false);
    shown->set(KelAtom("Type Name"), atomData("KelMapFieldToField"));
    shown->set(KelAtom("LeftSide"), KelData(sideOf("KelFieldElement", "this", "KelString")));
    shown->set(KelAtom("RightSide"), KelData(sideOf("KelFunctionElement", "setText", "KelString")));
    shown->set(KelAtom("kelInitType"), KelData(1));
    children->pushValue(KelData(shown));
    mapper->set(KelAtom("KelMapChildren"), KelData(children));
}

// In the core's load order. The superclasses are those of the class glue's
// code tables; none of these classes declares fields or functions.
constexpr const char* kRoot = "KelProbeObject";
constexpr CoreClass kCoreClasses[] = {
    { "void", nullptr },
    { "KelPrimitive", nullptr },
    { "KelNumeric", nullptr },
    { "KelRealNumeric", nullptr },
    { "KelFunction", nullptr, describeFunctionViews },
    { "KelNum<bool>", kRoot },
    { "KelNum<char>", kRoot },
    { "KelNum<unsigned char>", kRoot },
    { "KelNum<short>", kRoot },
    { "KelNum<unsigned short>", kRoot },
    { "KelNum<int>", kRoot },
    { "KelNum<unsigned int>", kRoot },
    { "KelNum<long>", kRoot },
    { "KelNum<unsigned long>", kRoot },
    { "KelNum<float>", kRoot },
    { "KelNum<double>", kRoot },
    { "KelEnumeration", kRoot },
    { "KelAtomString", kRoot },
    { "KelDataObject", kRoot },
    { kRoot, nullptr },
    { "KelSignal", kRoot },
    { "KelString", kRoot, describeStringViews },
    { "KelFilePath", "KelString" },
};

constexpr const char* kForkType = "KEL_KEL_CORE_RESOURCE_FORK";

// The writer stamps the day it ran into bytes 24-27; a committed script must
// not change with the calendar.
std::string withoutDateStamp(std::string hex)
{
    constexpr int kFirst = 24;
    constexpr int kLast = 27;
    int byte = 0;
    for (std::size_t at = hex.find("\\x"); at != std::string::npos && byte <= kLast; at = hex.find("\\x", at + 4)) {
        if (byte >= kFirst)
            hex.replace(at + 2, 2, "00");
        ++byte;
    }
    return hex;
}

// The reader looks a class up by its name with blanks made "_".
std::string resourceNameOf(const char* className)
{
    std::string name = className;
    for (char& c : name) {
        if (c == ' ')
            c = '_';
    }
    return name;
}

void writeResource(std::ostream& out, const std::string& name, KelTable& table)
{
    std::ostringstream hex;
    KelBinTabOut writer;
    writer.writeInHex(table, hex, 80);
    out << '"' << name << "\" " << kForkType << "\n{\n" << withoutDateStamp(hex.str()) << "}\n\n";
}

} // namespace

int main()
{
    std::ostream& out = std::cout;
    out << "// The core library's resource fork. Generated by generate.cpp beside\n"
           "// this file: do not edit; rewrite it with TW_REGENERATE_GOLDEN=1 and the\n"
           "// test CoreFork.ScriptIsCurrent.\n\n";

    KelTable base;
    KelTable* types = base.getOrCreate(KelAtom("Types List"));
    for (const CoreClass& entry : kCoreClasses)
        types->set(KelAtom(entry.name), KelData(0));
    writeResource(out, "KEL_BASE_TABLE", base);

    for (const CoreClass& entry : kCoreClasses) {
        KelTable table;
        table.set(KelAtom("Name"), KelData(KelAtom(entry.name)));
        if (entry.superClass)
            table.set(KelAtom("Super Class"), KelData(KelAtom(entry.superClass)));
        if (entry.describeViews)
            entry.describeViews(*table.getOrCreate(KelAtom("Views")));
        if (kel::corefork::hasControlViews(entry.name))
            kel::corefork::describeControlViews(entry.name, *table.getOrCreate(KelAtom("Views")));
        const std::vector<KelForkView> java = kel::corefork::javaControlViews(entry.name);
        if (!java.empty())
            kelDescribeForkViews(*table.getOrCreate(KelAtom("Views")), java);
        writeResource(out, resourceNameOf(entry.name), table);
    }
    return out.good() ? 0 : 1;
}
