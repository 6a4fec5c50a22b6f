// The C++ generator's class files: every header and source the file tab
// lists that needs it is written to its temporary, then all of them are put
// in place. A header is written whole (the developer's text inside class
// declarations comes back through their regions); a source keeps every old
// line outside its binding tail, gains code only for classes that are new,
// and gets its binding tail anew.
#include "codegen/objcodegen.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/classtext.hpp"
#include "codegen/genfiles.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/fileview.hpp"

#include <filepath.hpp>
#include <metaobj.hpp>
#include <platform/afx_except.hpp>
#include <sigdesc.hpp>
#include <table.hpp>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kel::classtext;
namespace fs = std::filesystem;

namespace {

const char* const kBindBegin = "//BEGIN KEL BIND >>>>>> Don't edit this comment";
const char* const kBindEnd = "//END KEL BIND >>>>>> Don't edit this comment";
const char* const kFirstInclude = "#include \"stdkel.hpp\" // this header file must be first for precompiled headers to work";

KelFilePath pathOf(KelFileEl& file)
{
    KelFilePath path;
    file.getFilePath(path);
    return path;
}

std::string baseNameOf(KelFileEl& file)
{
    return str(pathOf(file).getBaseName());
}

std::string guardName(const std::string& baseName)
{
    std::string guard = upper(baseName);
    std::replace(guard.begin(), guard.end(), ' ', '_');
    return guard;
}

bool startsAfterBlanks(const std::string& line, const char* text)
{
    const std::size_t lead = line.find_first_not_of(" \t");
    return lead != std::string::npos && line.compare(lead, std::string::traits_type::length(text), text) == 0;
}

// The old file's lines without their line ends.
std::vector<std::string> readLines(const std::string& diskPath)
{
    std::vector<std::string> lines;
    std::ifstream in(diskPath, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The temporary a file is written to, created with the file's directories.
class TemporaryFile {
public:
    TemporaryFile(const KelFilePath& target, const char* type)
        : fPath(KelGeneratedFiles::temporaryPath(target.getWholePath(), type))
    {
        std::error_code ignored;
        const std::string disk = kelDiskPath(static_cast<const char*>(fPath));
        fs::remove(disk, ignored);
        fs::create_directories(fs::path(disk).parent_path(), ignored);
        errno = 0;
        fOut = std::make_unique<KelCrLfFile>(disk);
    }
    std::ostream& out() { return *fOut; }
    // A write that failed raises the file exception with the temporary's
    // path; the caller deletes the temporary.
    void close()
    {
        if (!fOut->close())
            CFileException::ThrowErrno(errno ? errno : EIO, static_cast<const char*>(fPath));
    }

private:
    KelString fPath;
    std::unique_ptr<KelCrLfFile> fOut;
};

void removeTemporary(KelFileEl& file, const char* type)
{
    std::error_code ignored;
    const KelString temporary = KelGeneratedFiles::temporaryPath(pathOf(file).getWholePath(), type);
    fs::remove(kelDiskPath(static_cast<const char*>(temporary)), ignored);
}

void replaceFromTemporary(KelFileEl& file, const char* type)
{
    const KelString target = pathOf(file).getWholePath();
    KelGeneratedFiles::replaceFileIfChanged(KelGeneratedFiles::temporaryPath(target, type), target);
}

// The base name of the header that declares the type's class, when it
// names one; a reference type stands for its class.
std::string headerOfType(const KelAtom& type)
{
    if (type == KEL_NIL_ATOM)
        return std::string();
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, false);
    const std::string name = str(type);
    if (!meta && name.size() > 3 && name.compare(name.size() - 3, 3, "Ref") == 0)
        meta = KelMetaObject::getMetaObject(KelAtom(name.substr(0, name.size() - 3).c_str()), false);
    if (!meta || (!meta->isClass() && !meta->isEnumeration()))
        return std::string();
    return str(meta->getHeaderFile().getBaseName());
}

// The headers that a source needs beyond the class's own: those of the
// classes its header only declares (pointer and array fields) and those
// its functions name.
void memberHeaders(KelClassEl& cls, std::vector<std::string>& into)
{
    auto add = [&](const KelAtom& type) {
        const std::string header = headerOfType(type);
        if (!header.empty())
            into.push_back(header);
    };
    for (long i = 0; i < cls.fFields.length(); ++i) {
        KelFieldEl* field = cls.fFields[i];
        if (field && (field->fieldIsPointer() || field->fieldIsArray())) {
            add(field->fieldTypeName());
            if (field->fieldIsArray())
                add(field->arrayElementTypeName());
        }
    }
    for (long i = 0; i < cls.fFunctions.length(); ++i) {
        KelFunctionEl* function = cls.fFunctions[i];
        if (!function)
            continue;
        KelSignatureDescriptor& signature = function->signature();
        add(signature.getReturnType().getType());
        for (long p = 0; p < signature.length(); ++p)
            add(signature[p].getType());
    }
}

std::vector<KelClassEl*> classesOf(KelFileEl& file)
{
    std::vector<KelClassEl*> classes;
    for (long i = 0; i < file.fTypes.length(); ++i)
        if (KelClassEl* cls = file.fTypes[i])
            classes.push_back(cls);
    return classes;
}

bool projectSourceNeeded()
{
    KelProject* project = KelProjectData::getProject();
    if (KelProject::projectModified() || !project || !project->isMultiUser() || KelGenerateTool::fGenerateAll)
        return true;
    return !KelProjectData::getProjectCPPPathName().fileExists();
}

void printBuilderMessage(KelCodeGenAdp& generator, unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    generator.printMessage(text);
}

} // namespace

void KelObjectCodeGenAdp::genSourceFiles()
{
    KelFileView* view = KelProjectData::getFileView();
    const bool all = KelGenerateTool::fGenerateAll;
    std::vector<KelRef<KelHPPEl>> headers;
    std::vector<KelRef<KelCPPEl>> sources;
    fUnreplacedFiles.clear();
    try {
        long taken = 0;
        for (long i = 0; view && i < view->fCppFiles.fFiles.length(); ++i) {
            auto* source = dynamic_cast<KelCPPEl*>(static_cast<KelFileEl*>(view->fCppFiles.fFiles[i]));
            if (!source || !source->hasComplexType())
                continue;
            if (!all && !source->isDirty() && !source->needsAppObject())
                continue;
            sources.push_back(source);
            fUnreplacedFiles.push_back(source);
            if (taken++ % 100 == 0)
                pumpMessages(100);
            genCppFile(*source);
        }
        for (long i = 0; view && i < view->fHppFiles.fFiles.length(); ++i) {
            auto* header = dynamic_cast<KelHPPEl*>(static_cast<KelFileEl*>(view->fHppFiles.fFiles[i]));
            if (!header || !header->hasComplexType())
                continue;
            if (!all && !header->isDirty())
                continue;
            headers.push_back(header);
            fUnreplacedFiles.push_back(header);
            if (taken++ % 100 == 0)
                pumpMessages(100);
            genHppFile(*header);
        }
        if (projectSourceNeeded())
            genProjectCPP();
        printBuilderMessage(*this, 10136);  // "Renaming Temporary Files..."
        for (KelHPPEl* header : headers)
            gendHppSuccessfully(*header);
        for (KelCPPEl* source : sources)
            gendCppSuccessfully(*source);
    } catch (...) {
        fUnreplacedFiles.clear();
        for (KelHPPEl* header : headers)
            genFileNotSuccessful(*header);
        for (KelCPPEl* source : sources)
            genFileNotSuccessful(*source);
        throw;
    }
    fUnreplacedFiles.clear();
    pumpMessages(100);
}

// The file is put in place first: were its state cleared before, a failed
// replacement would leave it clean, and the next run would skip it.
void KelObjectCodeGenAdp::gendHppSuccessfully(KelHPPEl& header)
{
    if (!header.hasComplexType())
        return;
    replaceFromTemporary(header, "~~h");
    gendFileSuccessfully(header);
}

void KelObjectCodeGenAdp::gendCppSuccessfully(KelCPPEl& source)
{
    if (!source.hasComplexType())
        return;
    replaceFromTemporary(source, "~~c");
    gendFileSuccessfully(source);
}

void KelObjectCodeGenAdp::gendFileSuccessfully(KelFileEl& file)
{
    fUnreplacedFiles.erase(std::remove(fUnreplacedFiles.begin(), fUnreplacedFiles.end(), &file),
                           fUnreplacedFiles.end());
    file.KelProjectElement::generatedSuccessfully();
    // A class whose other file is not in place yet stays dirty, so that
    // file stays dirty too.
    for (KelClassEl* cls : classesOf(file)) {
        const bool waiting = std::any_of(fUnreplacedFiles.begin(), fUnreplacedFiles.end(), [&](KelFileEl* other) {
            return getElementIndex(other->fTypes, cls) >= 0;
        });
        if (!waiting)
            cls->generatedSuccessfully();
    }
}

void KelObjectCodeGenAdp::genFileNotSuccessful(KelFileEl& file)
{
    removeTemporary(file, "~~h");
    removeTemporary(file, "~~c");
}

// ==== headers

void KelObjectCodeGenAdp::genHppFile(KelHPPEl& header)
{
    if (!header.hasComplexType())
        return;
    const KelFilePath path = pathOf(header);
    printMessage(path.getWholePath());
    TemporaryFile temporary(path, "~~h");
    genHppHeaderPart(temporary.out(), header);
    genHppBodyPart(temporary.out(), header);
    genHppFooterPart(temporary.out(), header);
    temporary.close();
}

void KelObjectCodeGenAdp::genHppHeaderPart(std::ostream& out, KelHPPEl& header)
{
    const std::string base = baseNameOf(header);
    const std::string guard = guardName(base) + "_HPP";
    KelString notice;
    notice.loadString(203);
    out << "// " << base << ".hpp\n// Header Generated By Tarnwick\n// Portions " << str(notice) << '\n';
    const std::string copyright = str(KelProjectData::getCopyrightMsg());
    if (!copyright.empty())
        out << "// " << copyright << '\n';
    out << "\n#ifdef KEL_STRICT_INCLUDE\n  #ifdef " << guard << "\n    #error file already included\n  #endif\n#endif\n\n"
        << "#ifndef " << guard << "\n#define " << guard << '\n';
}

void KelObjectCodeGenAdp::genHppBodyPart(std::ostream& out, KelHPPEl& header)
{
    KelDepends depends(header.fTypes.length());
    figureDependencyOrder(depends, header);
    std::vector<KelClassEl*> ordered;
    for (const KelAtom& name : depends.order())
        for (KelClassEl* cls : classesOf(header))
            if (cls->elementName() == name)
                ordered.push_back(cls);

    KelTable includes;
    for (KelClassEl* cls : ordered) {
        fClassEl = cls;
        getIncludeFiles(includes, true);
    }
    includes.sortByName();
    out << '\n';
    for (long i = 0; i < includes.getLength(); ++i) {
        genInclude(out, KelString(includes.getAtomFromIndex(i).str()));
        out << '\n';
    }
    for (KelClassEl* cls : ordered)
        if (cls->isEnumeration()) {
            fClassEl = cls;
            genClassDecl(out);
            out << '\n';
        }
    for (KelClassEl* cls : ordered)
        if (cls->getKind() == KelProjectElement::kelClassKind) {
            fClassEl = cls;
            genClassDecl(out);
            out << '\n';
        }
}

void KelObjectCodeGenAdp::genHppFooterPart(std::ostream& out, KelHPPEl& header)
{
    out << "#endif //" << upper(baseNameOf(header)) << "_HPP\n";
}

void KelObjectCodeGenAdp::getIncludeFiles(KelTable& includes, bool header)
{
    if (fClassEl)
        fClassEl->getIncludeFiles(includes, header);
}

bool KelObjectCodeGenAdp::genInclude(std::ostream& out, const KelString& name)
{
    const KelFilePath path(name);
    std::string type = str(path.getType());
    if (!type.empty() && type[0] == '.')
        type.erase(0, 1);
    std::string file = str(name);
    std::string suffix = "_HPP";
    bool asC = false;
    if (!type.empty()) {
        suffix = "_" + upper(type);
        asC = upper(type) == "H";
    } else {
        file += ".hpp";
    }
    out << "#ifndef " << guardName(str(path.getBaseName())) << suffix << '\n';
    if (asC)
        out << "extern \"C\" {\n";
    out << "#include <" << file << ">\n";
    if (asC)
        out << "}\n";
    out << "#endif\n";
    return true;
}

void KelObjectCodeGenAdp::figureDependencyOrder(KelDepends& depends, KelHPPEl& header)
{
    const std::vector<KelClassEl*> classes = classesOf(header);
    for (KelClassEl* cls : classes)
        depends.addName(cls->elementName());
    depends.leading(static_cast<long>(classes.size()));
    for (KelClassEl* cls : classes) {
        if (!cls->getMetaObject() || cls->isEnumeration())
            continue;
        const KelAtom name = cls->elementName();
        // Names outside the header are refused by the graph and so count
        // for nothing.
        for (long i = 0; i < cls->fFields.length(); ++i) {
            KelFieldEl* field = cls->fFields[i];
            if (!field || (field->fieldIsPointer() && !field->fieldIsArray()))
                continue;
            if (field->fieldIsArray()) {
                depends.setDepends(name, field->arrayElementTypeName());
                depends.setDepends(name, field->fieldTypeName());
            } else {
                depends.setDepends(name, field->fieldTypeName());
            }
        }
        for (long i = 0; i < cls->fFunctions.length(); ++i) {
            KelFunctionEl* function = cls->fFunctions[i];
            if (!function)
                continue;
            KelSignatureDescriptor& signature = function->signature();
            KelParameterDescriptor& result = signature.getReturnType();
            if (!result.getIsPointer() && !result.getIsReference())
                depends.setDepends(name, result.getType());
            for (long p = 0; p < signature.length(); ++p)
                if (!signature[p].getIsPointer() && !signature[p].getIsReference())
                    depends.setDepends(name, signature[p].getType());
        }
        depends.setDepends(name, KelAtom(withoutHash(str(cls->superClass())).c_str()));
    }
    if (depends.computeOrder())
        return;
    KelString text;
    text.loadKpjString(10141);  // "Circular Dependency in the following:\n"
    std::string message = str(text);
    const std::vector<KelAtom>& left = depends.order();
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        message += (it == left.rbegin() ? "" : ", ") + str(*it);
    KelGenerationRefusal::raise(message);
}

// ==== sources

void KelObjectCodeGenAdp::genCppFile(KelCPPEl& source)
{
    if (!source.hasComplexType())
        return;
    const KelFilePath path = pathOf(source);
    printMessage(path.getWholePath());
    const bool existed = source.fileExists();
    TemporaryFile temporary(path, "~~c");
    if (!existed)
        genCppHeaderPart(temporary.out(), source);
    genCppBodyPart(temporary.out(), source);
    genCppFooterPart(temporary.out(), source);
    temporary.close();
}

void KelObjectCodeGenAdp::genCppHeaderPart(std::ostream& out, KelCPPEl& source)
{
    out << "// " << baseNameOf(source) << ".cpp\n";
    const std::string copyright = str(KelProjectData::getCopyrightMsg());
    if (!copyright.empty())
        out << "// " << copyright << '\n';
    out << '\n' << kFirstInclude << "\n\n";
}

void KelObjectCodeGenAdp::genCppBodyPart(std::ostream& out, KelCPPEl& source)
{
    const bool existed = source.fileExists();
    const std::vector<KelClassEl*> classes = classesOf(source);
    KelProject* project = KelProjectData::getProject();
    const KelAtom framework = project ? project->getDefaultFrameworkName() : KEL_NIL_ATOM;
    const bool appObject = source.needsAppObject();

    // Flag 1: the source needs the include written; 0: the old file has it.
    KelTable includes;
    for (KelClassEl* cls : classes) {
        if (!existed)
            cls->isNew(true);
        std::vector<std::string> names { str(KelFilePath(cls->headerFile()).getBaseName()) };
        memberHeaders(*cls, names);
        const bool fresh = cls->isNew() || (appObject && cls->elementName() == framework);
        for (const std::string& name : names) {
            if (name.empty())
                continue;
            const KelAtom key(name.c_str());
            if (!fresh)
                includes.set(key, KelData(0));
            else if (!includes.entryExists(key))
                includes.set(key, KelData(1));
        }
    }
    includes.sortByName();

    bool bindingFound = false;
    if (existed) {
        const std::vector<std::string> old = readLines(kelDiskPath(pathOf(source)));
        std::size_t at = 0;
        // The first include of the precompiled header, sought up to the
        // first other include.
        std::size_t first = old.size();
        for (const char* form : { "#include \"stdkel.hpp\"", "#include <stdkel.hpp>" }) {
            for (std::size_t i = 0; i < old.size(); ++i) {
                if (startsAfterBlanks(old[i], form)) {
                    first = i;
                    break;
                }
                if (startsAfterBlanks(old[i], "#include"))
                    break;
            }
            if (first < old.size())
                break;
        }
        const bool found = first < old.size();
        if (found) {
            at = first + 1;
        } else {
            while (at < old.size() && old[at].empty())
                ++at;
        }
        // The paragraph up to its first empty line, and the empty lines
        // after it.
        while (at < old.size() && !old[at].empty())
            ++at;
        while (at < old.size() && old[at].empty())
            ++at;
        for (std::size_t i = 0; i < at; ++i)
            out << old[i] << '\n';
        if (!found)
            out << '\n' << kFirstInclude << "\n\n";
        for (long i = 0; i < includes.getLength(); ++i)
            if (static_cast<long>(includes.get(i)) == 1) {
                genInclude(out, KelString(includes.getAtomFromIndex(i).str()));
                out << '\n';
            }
        // Everything but the old binding tail is the developer's.
        bool inside = false;
        for (; at < old.size(); ++at) {
            if (!inside && startsAfterBlanks(old[at], kBindBegin)) {
                inside = bindingFound = true;
                continue;
            }
            if (inside) {
                if (startsAfterBlanks(old[at], kBindEnd))
                    inside = false;
                continue;
            }
            out << old[at] << '\n';
        }
    } else {
        for (long i = 0; i < includes.getLength(); ++i) {
            genInclude(out, KelString(includes.getAtomFromIndex(i).str()));
            out << '\n';
        }
    }

    const std::string rule(68, '/');
    for (KelClassEl* cls : classes) {
        if (cls->isClassTemplate())
            continue;
        fClassEl = cls;
        if (cls->isNew()) {
            out << rule << '\n' << rule << "\n//" << str(cls->elementName()) << '\n' << rule << '\n' << rule << "\n\n";
            genClassStaticFieldImpls(out);
            genClassCtorAndDtorImpls(out);
            genClassOperatorEqImpls(out);
        } else {
            genClassStaticFieldImpls(out);
        }
        genClassFunctionImpls(out);
    }
    if (appObject)
        genApplicationObject(out);
    if (!bindingFound)
        out << '\n';
}

void KelObjectCodeGenAdp::genCppFooterPart(std::ostream& out, KelCPPEl& source)
{
    const std::string slashes(50, '/');
    KelString notice;
    notice.loadString(203);
    out << kBindBegin << " // DON'T PUT CODE BELOW THIS COMMENT -- IT WILL NOT BE SAVED " << slashes << '\n'
        << "// This part " << str(notice) << "\n\n";

    std::vector<KelClassEl*> classes;
    for (KelClassEl* cls : classesOf(source))
        if (!cls->isClassTemplate())
            classes.push_back(cls);

    // Signature to invoker name: this file's own are defined here, the
    // project's primitive ones (no name) and any other file's declared.
    KelTable invokers;
    for (KelClassEl* cls : classes) {
        if (KelMetaObject* meta = cls->getMetaObject())
            meta->getInvokerSignatures(invokers, KelMetaObject::kelMetaEveryKind);
        out << "KEL_IMPLEMENT_REF(" << str(cls->elementName()) << ',' << withoutHash(str(cls->superClass())) << ")\n";
    }
    out << '\n';
    invokers.sortByName();
    const std::string own = upper(baseNameOf(source));
    auto invokerName = [&](long i) {
        KelData& value = invokers.get(i);
        KelAtom atom;
        return value.getType() == kelAtomType ? str(value.getAtom(atom)) : str(KelString(value));
    };
    for (bool local : { false, true }) {
        for (long i = 0; i < invokers.getLength(); ++i) {
            const std::string name = invokerName(i);
            if ((name == own) != local)
                continue;
            long index = 0;
            KelSignatureDescriptor* signature =
                KelMetaObject::getSignatureDescriptor(invokers.getAtomFromIndex(i), index);
            if (!signature)
                continue;
            const KelString invoker(name.c_str());
            genInvoker(*signature, out, local, &invoker);
        }
        if (!local)
            out << '\n';
    }
    out << "\n\nKEL_BND()\n";
    for (KelClassEl* cls : classes) {
        fClassEl = cls;
        genClassBindingInfo(out, invokers);
    }
    genStartCppVendorBinding(out, source);
    const std::string def = defName();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        fClassEl = classes[i];
        const std::string name = str(classes[i]->elementName());
        out << "KEL_CTC(" << name << ',' << i << ',' << def << ")\nKEL_CREATE(" << name << ")\nKEL_GET_MO(" << name
            << ")\n";
        genClassCppVendorBinding(out);
    }
    genEndCppVendorBinding(out, source);
    out << '\n'
        << kBindEnd << " // DON'T PUT CODE ABOVE THIS COMMENT -- IT WILL NOT BE SAVED " << slashes << '\n';
}
