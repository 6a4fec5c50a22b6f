// The Java extension's base table and class tables, as data.
#include "javafork.hpp"

#include "forkwriter.hpp"

#include <atom.hpp>
#include <enumvalue.hpp>
#include <keldata.hpp>
#include <string.hpp>
#include <table.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <strings.h>

namespace kel::javafork {

namespace {

const char* const kCompanyName = "Tarnwick Systems";
const char* const kCopyright = "Copyright (C) Tarnwick Systems. All rights reserved.";

KelData atomValue(const char* text)
{
    return KelData(KelAtom(text));
}

KelData enumValue(const char* name, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(name)), value));
}

void describeProject(KelTable& project)
{
    project.set(KelAtom("KelFramework"), atomValue("KelFramework"));
    project.set(KelAtom("Project Type"), KelData(1));
    project.set(KelAtom("Environment"), KelData(1));
    project.set(KelAtom("Company Name"), KelData(KelString(kCompanyName)));
    project.set(KelAtom("Product Name"), KelData(KelString("Tarnwick Internet")));
    project.set(KelAtom("Product Version"), KelData(KelString("3.0")));
    project.set(KelAtom("Copyright Message"), KelData(KelString(kCopyright)));
    project.set(KelAtom("Name"), atomValue("javabld"));
    project.set(KelAtom("Default Deployment"), enumValue("KelProjectGalleryType", 0));
    project.set(KelAtom("Default Layout"), enumValue("Default Layout", 0));
    project.set(KelAtom("Project Element Count"), KelData(1935L));
    project.set(KelAtom("Java Package Name"), KelData(KelString()));
    project.set(KelAtom("Java Error Message Level"), enumValue("KelJavaErrorMsgLevel", 2));
    project.set(KelAtom("Using Legacy Database"), KelData(false));
    project.set(KelAtom("Project Access"), KelData(false));
    KelTable* dialog = project.getOrCreate(KelAtom("Client Connection Defaults"))
                           ->getOrCreate(KelAtom("Initial Dialog"))
                           ->getOrCreate(KelAtom("Dialog Properties"));
    dialog->set(KelAtom("Initially Hidden"), KelData(0));
    dialog->set(KelAtom("Quit On Exit"), KelData(0));
    dialog->set(KelAtom("Use Position"), KelData(0));
    dialog->set(KelAtom("Dialog Modality"), KelData(2));
    project.set(KelAtom("Project Modified"), KelData(false));
    project.set(KelAtom("Java Applet Main Dialog"), KelData(true));
    project.set(KelAtom("Java Package Name Modified"), KelData(true));
}

void describeField(KelTable& entry, const Field& field)
{
    entry.set(KelAtom("Name"), atomValue(field.name));
    if (field.accessType)
        entry.set(KelAtom("Member Access Type"), KelData(static_cast<short>(2)));
    KelTable* properties = entry.getOrCreate(KelAtom("Property List"));
    if (field.unsignedRange) {
        properties->set(KelAtom("Max Value"), KelData(4294967295UL));
        properties->set(KelAtom("Min Value"), KelData(0UL));
    }
    if (field.pointer)
        entry.set(KelAtom("pointer"), KelData(true));
    entry.set(KelAtom("ID"), KelData(field.id));
    entry.set(KelAtom("kel_type"), atomValue(field.type));
}

void describeFunction(KelTable& entry, const Function& function)
{
    entry.set(KelAtom("Name"), atomValue(function.name));
    entry.set(KelAtom("signature"), atomValue(function.signature));
    if (*function.paramNames)
        entry.set(KelAtom("paramNames"), KelData(KelString(function.paramNames)));
    entry.getOrCreate(KelAtom("Property List"));
}

} // namespace

void describeBase(KelTable& base, const std::vector<Class>& classes)
{
    KelTable* version = base.getOrCreate(KelAtom("Version"));
    version->set(KelAtom("Major"), KelData(static_cast<short>(2)));
    version->set(KelAtom("Minor"), KelData(static_cast<short>(10)));
    describeProject(*base.getOrCreate(KelAtom("Project")));
    std::vector<const char*> names;
    for (const Class& described : classes)
        names.push_back(described.name);
    std::stable_sort(names.begin(), names.end(), [](const char* a, const char* b) { return strcasecmp(a, b) < 0; });
    KelTable* types = base.getOrCreate(KelAtom("Types List"));
    for (const char* name : names)
        types->set(KelAtom(name), KelData(0));
    KelTable* resources = base.getOrCreate(KelAtom("Resources List"));
    for (const char* list : { "Icon List", "Bitmap List", "Cursor List", "Font List", "ImageList List", "Sound List",
                              "Video List", "Resource Seqs" })
        resources->getOrCreate(KelAtom(list));
    base.getOrCreate(KelAtom("Virarav Project Info"))->getOrCreate(KelAtom("Virarav Programs"));
}

void describeClass(KelTable& table, const Class& described)
{
    table.set(KelAtom("Name"), atomValue(described.name));
    table.set(KelAtom("Super Class"), atomValue(described.superClass));
    table.set(KelAtom("ID"), KelData(described.id));
    table.getOrCreate(KelAtom("Property List"));
    table.set(KelAtom("KelStructType"), enumValue("KelStructType", 1));
    table.set(KelAtom("Header File"), KelData(KelString(described.headerFile)));
    KelTable* fields = table.getOrCreate(KelAtom("Fields"));
    for (const Field& field : described.fields)
        describeField(*fields->getOrCreate(KelAtom(field.name)), field);
    KelTable* functions = table.getOrCreate(KelAtom("Functions"));
    for (const Function& function : described.functions)
        describeFunction(*functions->getOrCreate(KelAtom(function.name)), function);
    table.getOrCreate(KelAtom("Views"));
}

bool writeFork(const std::string& path, const std::vector<Class>& classes)
{
    std::ofstream out(path, std::ios::binary);
    out << "// Generated at build time: do not edit.\n\n";
    KelTable base;
    describeBase(base, classes);
    kelWriteForkTable(out, "KEL_BASE_TABLE", kForkType, base);
    for (const Class& described : classes) {
        KelTable table;
        describeClass(table, described);
        std::string name = described.name;
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        kelWriteForkTable(out, name, kForkType, table);
    }
    return static_cast<bool>(out.flush());
}

} // namespace kel::javafork
