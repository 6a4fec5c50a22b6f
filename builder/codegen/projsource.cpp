// The C++ generator's two project-wide files: the project source, with the
// force-link function that keeps every class of the project and the right
// framework flavour in the link, the primitive invokers the project's
// classes share and the enumerations' meta-objects; and the project header,
// with the project's export and import defines and its module lines. The
// application object goes into the framework class's source.
#include "codegen/objcodegen.hpp"

#include "classes/classel.hpp"
#include "classes/projmo.hpp"
#include "codegen/classtext.hpp"
#include "codegen/genfiles.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "connections/conectel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <datasource.hpp>
#include <filepath.hpp>
#include <metaobj.hpp>
#include <platform/afx_except.hpp>
#include <sigdesc.hpp>
#include <table.hpp>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

using namespace kel::classtext;
namespace fs = std::filesystem;

namespace {

const char* const kFirstInclude = "#include \"stdkel.hpp\" // this header file must be first for precompiled headers to work";

// Splits the classes for genForceLinkFunction: those that match get a KEL_OTC line and are kept
// out of the list of new expressions.
bool isOle(KelMetaObject& meta)
{
    return meta.inheritsFrom(KelAtom("KelOleControl")) || meta.inheritsFrom(KelAtom("KelOleObject"));
}

std::string headerBaseName(KelMetaObject& meta)
{
    return str(meta.getHeaderFile().getBaseName());
}

// Uses the table as a set, with the name as both key and value. Empty names, such as that of a
// class without a header file, are dropped, and a name already present is left as it is.
void enterOnce(KelTable& table, const std::string& name)
{
    if (name.empty())
        return;
    const KelAtom key(name.c_str());
    if (!table.entryExists(key))
        table.set(key, KelData(key));
}

// The classes a connection's descriptor names to be built at run time, at
// any depth of its tables.
void namedClasses(KelTable& table, KelTable& includes, KelTable& classNames, int depth = 0)
{
    static const char* const kKeys[] = { "Constructor", "Menu Constructor", "Editor Name", "Type Name" };
    // Bounds the recursion for tables that nest very deeply or lead back to themselves. The
    // outermost table has depth 0, so 65 levels are read and anything below is passed over
    // silently.
    if (depth > 64)
        return;
    for (long i = 0; i < table.getLength(); ++i) {
        KelData& value = table.get(i);
        if (value.getType() == kelTableType) {
            if (auto* inner = static_cast<KelTable*>(value))
                namedClasses(*inner, includes, classNames, depth + 1);
            // A nested table is searched for its contents, but the key it is stored under is not
            // compared with kKeys.
            continue;
        }
        if (value.getType() != kelAtomType)
            continue;
        const std::string key = str(table.getAtomFromIndex(i));
        bool wanted = false;
        for (const char* k : kKeys)
            wanted = wanted || key == k;
        if (!wanted)
            continue;
        KelAtom name;
        value.getAtom(name);
        // The nil atom and names without a meta-object both end up as a null meta and are skipped
        // by the test below. That test also skips a class already in classNames, whose header was
        // entered along with it.
        KelMetaObject* meta = name == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(name, false);
        // A private class is no part of what an application links against.
        if (!meta || !meta->isClass() || meta->isPrivateClass() || classNames.entryExists(meta->className()))
            continue;
        enterOnce(includes, headerBaseName(*meta));
        enterOnce(classNames, str(meta->className()));
    }
}

// Writes a project file through its temporary and puts it in place; the
// temporary goes on every way out.
template <class Write>
void writeProjectFile(const KelFilePath& target, const char* type, Write write)
{
    // The write callback sees just the open stream. The target is touched at the very end, by
    // replaceFileIfChanged, so a failure while generating leaves the previous project file in
    // place.
    const KelString whole = target.getWholePath();
    const KelString temporary = KelGeneratedFiles::temporaryPath(whole, type);
    const std::string disk = kelDiskPath(static_cast<const char*>(temporary));
    std::error_code ignored;
    // Clears a temporary that an interrupted run may have left. It is normal for there to be none,
    // hence the ignored error.
    fs::remove(disk, ignored);
    try {
        errno = 0;
        {
            // The block closes the file before it is moved. When write throws, unwinding destroys
            // the stream before the handler runs, which matters because Windows refuses to delete
            // a file that is open without delete sharing.
            KelCrLfFile out(disk);
            write(out);
            if (!out.close())
                CFileException::ThrowErrno(errno ? errno : EIO, static_cast<const char*>(temporary));
        }
        KelGeneratedFiles::replaceFileIfChanged(temporary, whole);
    } catch (...) {
        fs::remove(disk, ignored);
        throw;
    }
}

// Compares the two module tables as sets of names, in both directions; order and stored values
// play no part. With A and B before and A now, the first loop finds nothing new and the second
// returns true for B.
bool modulesChanged()
{
    KelTable* now = KelGenerateTool::fCurrentModules;
    KelTable* before = KelGenerateTool::fPreGenModules;
    const long count = now ? now->getLength() : 0;
    // Without an earlier table, having no modules now counts as unchanged and having at least one
    // counts as changed.
    if (!before)
        return count > 0;
    for (long i = 0; i < count; ++i)
        if (!before->entryExists(now->getAtomFromIndex(i)))
            return true;
    for (long i = 0; i < before->getLength(); ++i)
        if (!now || !now->entryExists(before->getAtomFromIndex(i)))
            return true;
    return false;
}

} // namespace

// Writes the project source on every call that has a project, then decides separately whether the
// header needs writing. Both go through writeProjectFile, so an exception in the source part means
// the header is not attempted.
void KelObjectCodeGenAdp::genProjectCPP()
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    const KelFilePath source = KelProjectData::getProjectCPPPathName();
    const std::string base = str(source.getBaseName());
    printMessage(source.getWholePath());
    KelString notice;
    notice.loadString(203);
    writeProjectFile(source, "~~c", [&](std::ostream& out) {
        out << "// " << base << ".cpp\n// " << str(notice)
            << "\n// This file is regenerated when necessary.\n// Do not put user code in here!\n\n\n"
            << kFirstInclude << '\n';
        // Comes first because it also writes the includes of the class headers, which the invokers
        // and enumeration code after it can then rely on.
        genForceLinkFunction(out);
        KelTable invokers;
        genPrimitiveInvokers(out, invokers);
        genEnumMetaObjectStuff(out);
        pumpMessages(100);
        genProjectCPPFooter(out);
        out << '\n';
    });

    // The header is skipped only if all three hold: the modules are the same, the project is
    // multi-user and no full generation was asked for. A single-user project gets past this line
    // every time.
    if (!modulesChanged() && project->isMultiUser() && !KelGenerateTool::fGenerateAll)
        return;
    KelFilePath header(source);
    header.setType("hpp");
    printMessage(header.getWholePath());
    const std::string def = defName();
    std::string guard = upper(str(header.getBaseName()));
    // Blanks cannot stand in a macro name, so MY APP gives the guard MY_APP_HPP. Other characters
    // are not replaced here.
    std::replace(guard.begin(), guard.end(), ' ', '_');
    writeProjectFile(header, "~~h", [&](std::ostream& out) {
        // The written header has three cases. With _AFXDLL and the project's _DLL macro defined,
        // the _COMPILE macro selects the export set and its absence the import set; in any other
        // build the macros are defined empty.
        out << "// " << base << ".hpp : include file for DLL project defines,\n"
            << "// define " << def << "_DLL when using your project as a DLL\n"
            << "// define " << def << "_DLL and " << def << "_COMPILE when compiling the source of your project as a DLL\n"
            << "\n#ifndef " << guard << "_HPP\n#define " << guard << "_HPP\n\n"
            << "#if defined _AFXDLL && defined " << def << "_DLL\n  #ifdef " << def << "_COMPILE\n";
        const std::string deep = "    #define " + def;
        out << deep << "_API         AFX_API_EXPORT\n"
            << deep << "_CLASS       AFX_CLASS_EXPORT\n"
            << deep << "_DATA        AFX_DATA_EXPORT\n"
            << deep << "_STATIC_DATA AFX_DATA_EXPORT\n"
            << deep << "_DATADEF\n"
            << deep << "_EXTERN\n"
            << "  #else\n"
            << deep << "_API         AFX_API_IMPORT\n"
            << deep << "_CLASS       AFX_CLASS_IMPORT\n"
            << deep << "_DATA        AFX_DATA_IMPORT\n"
            << deep << "_STATIC_DATA AFX_DATA_IMPORT\n"
            << deep << "_DATADEF\n"
            << deep << "_EXTERN      extern\n"
            << "  #endif\n#else\n";
        const std::string flat = "  #define " + def;
        // These are the same six suffixes as in the export and import sets. A suffix added to one
        // of the three places must be added to the others, or generated declarations that use it
        // fail to compile in some builds.
        for (const char* suffix : { "_API", "_CLASS", "_DATA", "_STATIC_DATA", "_DATADEF", "_EXTERN" })
            out << flat << suffix << '\n';
        // Leaves either the class or its static data decorated, not both. Exporting a whole class
        // already covers its static members, so _STATIC_DATA is emptied by default; with
        // _NO_CLASS_EXPORT it is _CLASS that is emptied and _STATIC_DATA keeps its meaning.
        out << "#endif\n\n"
            << "#ifdef " << def << "_NO_CLASS_EXPORT\n  #undef " << def << "_CLASS\n  #define " << def << "_CLASS\n"
            << "#else\n  #undef " << def << "_STATIC_DATA\n  #define " << def << "_STATIC_DATA\n#endif\n\n";
        if (KelTable* modules = KelGenerateTool::fCurrentModules; modules && modules->getLength() > 0) {
            genModuleDependencyDefines(out, *modules);
            genModuleDependencyIncludes(out, *modules);
        }
        out << "#endif //" << guard << "_HPP\n\n";
    });
}

// Collects into the caller's table the primitive signatures of every class the iterator yields, so
// a signature that several classes share can be served by one invoker in the project source.
void KelObjectCodeGenAdp::getProjectInvokerList(KelTable& invokers)
{
    KelProjectMetaObjectIterator classes;
    long seen = 0;
    for (classes.reset(); !classes.isDone(); classes.next()) {
        // Lets the application handle its messages after every hundredth class, since a large
        // project would otherwise leave the builder unresponsive.
        if (++seen % 100 == 0)
            pumpMessages(100);
        if (KelMetaObject* meta = classes.getCurrentMetaObject())
            meta->getInvokerSignatures(invokers, KelMetaObject::kelMetaPrimitive);
    }
}

// Fills the table it is given and leaves it sorted by name. The sort makes the order of the
// invokers independent of the order of the classes, so an unchanged project yields the same text.
void KelObjectCodeGenAdp::genPrimitiveInvokers(std::ostream& out, KelTable& invokers)
{
    getProjectInvokerList(invokers);
    invokers.sortByName();
    const KelString none("");
    for (long i = 0; i < invokers.getLength(); ++i) {
        if (i > 0 && i % 100 == 0)
            pumpMessages(100);
        long index = 0;
        // The index is a by-product of the lookup and is not used. A name without a signature
        // descriptor writes nothing.
        if (KelSignatureDescriptor* signature = KelMetaObject::getSignatureDescriptor(invokers.getAtomFromIndex(i), index))
            genInvoker(*signature, out, true, &none);
    }
}

void KelObjectCodeGenAdp::genEnumMetaObjectStuff(std::ostream& out)
{
    out << "// Enumeration Meta Object Stuff\n\n";
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    for (long i = 0; types && i < types->length(); ++i) {
        // The cast gives null for project elements that are not classes, and these are skipped
        // together with classes of any other kind.
        auto* cls = dynamic_cast<KelClassEl*>(KelProjectElement::elementAt(*types, i));
        if (!cls || cls->getKind() != KelProjectElement::kelOtherClassKind)
            continue;
        // genClassEnumMetaStuff takes just the stream, so the class reaches it through this
        // member. It must be set before each call and is not restored afterwards.
        fClassEl = cls;
        genClassEnumMetaStuff(out);
    }
}

bool KelObjectCodeGenAdp::genApplicationObject(std::ostream& out)
{
    out << "\n// The Application Object\n// You can sublcass KELApp and override various functions\n"
        << "// The KELApp class is declared in kelclass.hpp\n\nKELApp theApp;\n\n";
    return true;
}

// Adds to tables that may already hold entries: genForceLinkFunction enters the data source's
// class first, and enterOnce keeps the two from colliding.
void KelObjectCodeGenAdp::getForceLinkIncludesAndClassNames(KelTable& includes, KelTable& classNames)
{
    KelProjectMetaObjectIterator classes;
    for (classes.reset(); !classes.isDone(); classes.next()) {
        KelMetaObject* meta = classes.getCurrentMetaObject();
        if (!meta)
            continue;
        enterOnce(includes, headerBaseName(*meta));
        // An enumeration adds its header but no class name, since the force-link function creates
        // objects and an enumeration has none to create.
        if (meta->isEnumeration())
            continue;
        enterOnce(classNames, str(meta->className()));
        auto* cls = static_cast<KelClassEl*>(meta->getClassElement());
        // Connections can name classes that are not part of the project but are built by name at
        // run time. A class without a class element, or a connection without a descriptor, adds
        // nothing.
        for (long i = 0; cls && i < cls->fConnections.length(); ++i) {
            auto* connection = dynamic_cast<KelConnectionEl*>(KelProjectElement::elementAt(cls->fConnections, i));
            if (KelTable* descriptor = connection ? connection->getConnectionDescriptor() : nullptr)
                namedClasses(*descriptor, includes, classNames);
        }
    }
}

void KelObjectCodeGenAdp::genForceLinkFunction(std::ostream& out)
{
    const std::string name = defName();
    KelTable includes;
    KelTable classNames;
    if (KelDataSource* source = KelProjectData::getDataSource())
        if (KelMetaObject* meta = source->kelGetMetaObject()) {
            enterOnce(includes, headerBaseName(*meta));
            enterOnce(classNames, str(meta->className()));
        }
    getForceLinkIncludesAndClassNames(includes, classNames);
    KelProjectMetaObjectIterator classes;
    for (classes.reset(); !classes.isDone(); classes.next())
        if (KelMetaObject* meta = classes.getCurrentMetaObject(); meta && meta->isClass() && isOle(*meta))
            out << "KEL_OTC(" << str(meta->className()) << ")\n";

    // Sorted so that the text does not depend on the order in which classes and connections were
    // visited, which lets replaceFileIfChanged recognise an unchanged file.
    includes.sortByName();
    for (long i = 0; i < includes.getLength(); ++i) {
        genInclude(out, KelString(includes.getAtomFromIndex(i).str()));
        out << '\n';
    }
    // The written function refers to a different library symbol with and without _DEBUG, so the
    // generated source asks the linker for the flavour it is compiled as.
    out << "void KEL_FORCE_LINKAGE_" << name << "_0()\n{\n"
        << "  // This function forces the following classes to be linked into your program.\n"
        << "  // It is never executed, but is necessary so the linker will know to link in\n"
        << "  // the appropriate object code.\n"
        << "#ifdef _DEBUG\n"
        << "  extern KEL_CORE_API void kel_Please_Link_To_Debug_Tarnwick_Library();\n"
        << "  kel_Please_Link_To_Debug_Tarnwick_Library();\n"
        << "#else\n"
        << "  extern KEL_CORE_API void kel_Please_Link_To_Release_Tarnwick_Library();\n"
        << "  kel_Please_Link_To_Release_Tarnwick_Library();\n"
        << "#endif\n\n";
    classNames.sortByName();
    for (long i = 0; i < classNames.getLength(); ++i) {
        // The table holds names alone, so the meta-object is looked up again for the tests below.
        // OLE classes drop out here because their KEL_OTC line has already been written.
        KelMetaObject* meta = KelMetaObject::getMetaObject(classNames.getAtomFromIndex(i), false);
        // A class template makes no object until it is instantiated.
        if (!meta || !meta->isClass() || meta->isClassTemplate() || isOle(*meta))
            continue;
        out << "  new " << str(classNames.getAtomFromIndex(i)) << ";\n";
    }
    // Nothing calls the function, so a global pointer initialised with its address provides a
    // reference to it.
    out << "}\n\nvoid (*__KEL_FORCE_LINKAGE_" << name << "_0)() = KEL_FORCE_LINKAGE_" << name << "_0;\n";
}
