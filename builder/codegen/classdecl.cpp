// The C++ generator's declaration of the current class: an enumeration, or
// a class with its anchor, the developer's five regions carried over from
// the header it was last generated into, its prerequisites, its head and
// body, and the per-class macros.
#include "codegen/objcodegen.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/classtext.hpp"
#include "codegen/genfiles.hpp"
#include "project/projdata.hpp"

#include <filepath.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

using namespace kel::classtext;

namespace {

const char* const kAnchor = "// classname Don't edit this comment:";
const char* const kRegionBegin = "// BEGIN >>>>>> ";
const std::string kRule(81, '/');

struct Region {
    const char* begin;
    const char* end;
};

const Region kPredecl { "// BEGIN >>>>>> User pre-declaration code. Don't edit this comment.",
                        "// END >>>>>>>> User pre-declaration code. Don't edit this comment." };
const Region kMoreSuper { "// BEGIN >>>>>> User More Superclasses code. Don't edit this comment.",
                          "// END >>>>>>>> User More Superclasses code. Don't edit this comment." };
const Region kAtBegin { "// BEGIN >>>>>> User code at the beginning of the class. Don't edit this comment.",
                        "// END >>>>>>>> User code at the beginning of the class. Don't edit this comment." };
const Region kAtEnd { "// BEGIN >>>>>> User code at the end of the class. Don't edit this comment.",
                      "// END >>>>>>>> User code at the end of the class. Don't edit this comment." };
const Region kPostdecl { "// BEGIN >>>>>> User post-declaration code. Don't edit this comment.",
                         "// END >>>>>>>> User post-declaration code. Don't edit this comment." };

// One old line without its line end (LF or CR LF); false at the end.
bool readLine(std::istream& in, std::string& line, bool& ended)
{
    if (!std::getline(in, line))
        return false;
    ended = !in.eof();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool startsAfterBlanks(const std::string& line, const char* marker)
{
    const std::size_t lead = line.find_first_not_of(" \t\f\v");
    return lead != std::string::npos && line.compare(lead, std::string::traits_type::length(marker), marker) == 0;
}

// The region's name as its markers spell it.
std::string regionName(const char* beginMarker)
{
    std::string name = beginMarker + std::string::traits_type::length(kRegionBegin);
    const std::size_t tail = name.find(". Don't edit this comment.");
    return tail == std::string::npos ? name : name.substr(0, tail);
}

} // namespace

void KelObjectCodeGenAdp::genClassEnumTags(std::ostream& out)
{
    if (!fClassEl || !fClassEl->isEnumeration())
        return;
    KelArray<KelFieldEl>& tags = fClassEl->fFields;
    for (long i = 0; i < tags.length(); ++i) {
        KelFieldEl* tag = tags[i];
        fFieldEl = tag;
        if (i > 0)
            out << ",\n";
        out << "  " << str(tag->elementName());
        if (tag->isEnumValueSetExplicitly())
            out << " = " << tag->getEnumValue();
    }
}

void KelObjectCodeGenAdp::genClassDecl(std::ostream& out)
{
    if (!fClassEl)
        return;
    const std::string name = str(fClassEl->elementName());
    if (fClassEl->isEnumeration()) {
        out << "enum " << name << " {\n";
        genClassEnumTags(out);
        out << "\n};\n\nKEL_DECLARE_ENUM(" << name << ',' << defName() << ")\n\n";
        return;
    }

    std::ifstream oldHeader;
    bool found = false;
    const std::string last = str(fClassEl->lastHPPGenerated());
    if (!last.empty()) {
        KelFilePath path(fClassEl->lastHPPGenerated());
        path.prefixSubDir(KelProjectData::getProjectPath());
        path.setType("hpp");
        if (path.fileExists()) {
            oldHeader.open(kelDiskPath(path), std::ios::in | std::ios::binary);
            if (!oldHeader)
                printMessage(KelString(("Unable to open existing file: " + str(path)
                                        + " -- source between comments will not be saved!!!!")
                                           .c_str()));
        }
    }
    KelGeneratedFiles::fResetParserFunc();
    if (oldHeader.is_open())
        found = scanForClass(oldHeader);
    std::istringstream none;
    std::istream& old = oldHeader.is_open() ? static_cast<std::istream&>(oldHeader) : none;

    out << kAnchor << name << '\n';
    out << "// User code for this class is in " << str(fClassEl->implementationFile()) << "\n\n";
    fClassEl->lastClassGenerated(fClassEl->elementName());
    if (!str(fClassEl->mfcHeaderFile()).empty())
        out << "#include <" << str(fClassEl->mfcHeaderFile()) << ">\n\n";
    genClassTagPart(found, out, old, kPredecl.begin, kPredecl.end, &KelObjectCodeGenAdp::genClassPredeclTagPart);
    genClassReferenceDefinition(out);
    out << '\n';
    KelString exportTag((str(KelProjectData::getClassExportTag()) + " ").c_str());
    getStartOfClass(out, exportTag);
    genClassSuperClasses(out);
    out << '\n';
    genClassTagPart(found, out, old, kMoreSuper.begin, kMoreSuper.end,
                    &KelObjectCodeGenAdp::genClassMoreSuperClassesTagPart);
    if (fClassEl->mfcMixInClass() != KEL_NIL_ATOM)
        out << ", public " << str(fClassEl->mfcMixInClass()) << '\n';
    out << "{\n";
    genClassTagPart(found, out, old, kAtBegin.begin, kAtBegin.end, &KelObjectCodeGenAdp::genClassCodeAtBeginTagPart);
    out << "public:\n";
    genClassBodyPart(out);
    genClassTagPart(found, out, old, kAtEnd.begin, kAtEnd.end, &KelObjectCodeGenAdp::genClassCodeAtEndTagPart);
    out << "};\n\n";
    genClassConnectionMacro(out);
    out << '\n';
    genClassDisconnectionMacro(out);
    out << '\n';
    genClassEqualMacro(out);
    out << '\n';
    genClassCopyMacro(out);
    out << '\n';
    genImplRefHeader(out);
    genClassTagPart(found, out, old, kPostdecl.begin, kPostdecl.end, &KelObjectCodeGenAdp::genClassPostdeclTagPart);
    KelGeneratedFiles::fResetParserFunc();
}

bool KelObjectCodeGenAdp::scanForClass(std::istream& oldHeader)
{
    oldHeader.clear();
    oldHeader.seekg(0);
    if (!oldHeader.good() || !fClassEl)
        return false;
    const std::string last = str(fClassEl->lastClassGenerated());
    if (last.empty())
        return false;
    const std::string target = kAnchor + last;
    bool ended = false;
    for (std::string line; readLine(oldHeader, line, ended);)
        if (line == target)
            return ended;
    return false;
}

void KelObjectCodeGenAdp::genClassTagPart(bool found, std::ostream& out, std::istream& oldHeader,
                                          const char* beginMarker, const char* endMarker, TagPartHook hook)
{
    out << kRule << '\n';
    bool opened = false;
    if (found && oldHeader.good()) {
        std::string line;
        bool ended = false;
        // The begin marker is sought within this class only: the next
        // anchor is another class's.
        while (readLine(oldHeader, line, ended) && !startsAfterBlanks(line, kAnchor)) {
            if (startsAfterBlanks(line, beginMarker)) {
                opened = true;
                break;
            }
        }
        if (!opened) {
            oldHeader.setstate(std::ios::failbit);
        } else {
            out << line << '\n';
            bool closed = false;
            std::streampos start = oldHeader.tellg();
            while (readLine(oldHeader, line, ended)) {
                if (startsAfterBlanks(line, endMarker)) {
                    closed = true;
                    break;
                }
                if (startsAfterBlanks(line, kAnchor) || startsAfterBlanks(line, kRegionBegin)) {
                    // A missing end marker: the region's text stops here,
                    // and the next region may still find its own begin.
                    oldHeader.clear();
                    oldHeader.seekg(start);
                    if (startsAfterBlanks(line, kAnchor))
                        oldHeader.setstate(std::ios::failbit);
                    break;
                }
                out << line << '\n';
                start = oldHeader.tellg();
            }
            if (!closed)
                printMessage(KelString(("The end marker of the region \"" + regionName(beginMarker) + "\" of class "
                                        + str(fClassEl->elementName())
                                        + " is missing: its old text was kept up to the next marker.")
                                           .c_str()));
        }
    }
    if (!opened)
        out << beginMarker << '\n';
    if (hook)
        (this->*hook)(found, out);
    out << endMarker << '\n' << kRule << '\n';
}

void KelObjectCodeGenAdp::genClassPredeclTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassMoreSuperClassesTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassCodeAtBeginTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassCodeAtEndTagPart(bool, std::ostream&) { }

// A class template's implementations live in its header, and become the
// developer's text from the next generation on.
void KelObjectCodeGenAdp::genClassPostdeclTagPart(bool, std::ostream& out)
{
    if (!fClassEl || !fClassEl->isClassTemplate())
        return;
    if (fClassEl->isNew()) {
        genClassCtorAndDtorImpls(out);
        genClassOperatorEqImpls(out);
    }
    genClassFunctionImpls(out);
}

void KelObjectCodeGenAdp::genClassTemplateSignature(std::ostream& out, bool withDefaults)
{
    if (fClassEl && fClassEl->isClassTemplate())
        out << "template <" << templateParameters(*fClassEl, withDefaults) << " >\n";
}

void KelObjectCodeGenAdp::genTemplateClassSignature(std::ostream& out)
{
    if (fClassEl && fClassEl->isTemplateClass())
        out << "template <>\n";
}

void KelObjectCodeGenAdp::getStartOfClass(std::ostream& out, KelString& exportTag)
{
    genClassTemplateSignature(out, true);
    genTemplateClassSignature(out);
    out << "class " << str(exportTag) << str(fClassEl->elementName()) << ": ";
}

void KelObjectCodeGenAdp::genClassSuperClasses(std::ostream& out)
{
    out << str(fClassEl->getSuperClassAccessString()) << ' ' << withoutHash(str(fClassEl->superClass()));
}

void KelObjectCodeGenAdp::genClassBodyPart(std::ostream& out)
{
    genClassEnumerationDecls(out);
    genClassCtorAndDtorDecls(out);
    genClassOperatorEqDecl(out);
    genClassFunctionDecls(out);
    genClassStaticFieldDecls(out);
    genClassFieldDecls(out);
    genClassStandardKELMacros(out);
    genClassVendorDecls(out);
}

void KelObjectCodeGenAdp::genClassEnumerationDecls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassVendorDecls(std::ostream&) { }

void KelObjectCodeGenAdp::genClassCtorAndDtorDecls(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    const std::string unit = str(fIndentUnit);
    out << unit << name << "();\n"
        << unit << name << "(const " << name << "& src);\n"
        << unit << "virtual ~" << name << "();\n";
}

void KelObjectCodeGenAdp::genClassOperatorEqDecl(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    out << str(fIndentUnit) << name << "& operator =(const " << name << "& src);\n";
}

void KelObjectCodeGenAdp::genClassFunctionDecls(std::ostream& out)
{
    KelArray<KelFunctionEl>& functions = fClassEl->fFunctions;
    for (long i = 0; i < functions.length(); ++i) {
        fFunctionEl = functions[i];
        genFunctionDecl(out);
    }
}

void KelObjectCodeGenAdp::genClassStaticFieldDecls(std::ostream& out)
{
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        if (fFieldEl->fieldIsStatic())
            genFieldDecl(out);
    }
}

void KelObjectCodeGenAdp::genClassFieldDecls(std::ostream& out)
{
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        if (!fFieldEl->fieldIsStatic())
            genFieldDecl(out);
    }
}

void KelObjectCodeGenAdp::genClassStandardKELMacros(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    const std::string unit = str(fIndentUnit);
    out << "public:\n" << unit << "KEL_GET_SDO(" << name << ")\n" << unit << "KEL_SET_EQUALTO(" << name << ")\n";
    if (fClassEl->superClassAccess() != KelClassEl::kelPublicAccess)
        out << unit << "KEL_IMPLEMENT_NEW_DELETE_PO(" << name << ")\n";
}

void KelObjectCodeGenAdp::genClassReferenceDefinition(std::ostream& out)
{
    KelTable references;
    KelTable forwards;
    references.set(fClassEl->elementName(), KelData(fClassEl->superClass()));
    out << '\n';
    // Each group of prerequisite lines is followed by an empty line.
    std::ostringstream lines;
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        genFieldPrerequisites(lines, references, forwards);
    }
    if (!lines.str().empty())
        out << lines.str() << '\n';
    lines.str(std::string());
    KelArray<KelFunctionEl>& functions = fClassEl->fFunctions;
    for (long i = 0; i < functions.length(); ++i) {
        fFunctionEl = functions[i];
        genFunctionPrerequisites(lines, references, forwards);
    }
    if (!lines.str().empty())
        out << lines.str() << '\n';
    references.sortByName();
    forwards.sortByName();
    forwards.delIfExists(fClassEl->className());
    for (long i = 0; i < forwards.getLength(); ++i)
        out << "class " << str(forwards.getAtomFromIndex(i)) << ";\n";
    for (long i = 0; i < references.getLength(); ++i) {
        if (i > 0 || forwards.getLength() > 0)
            out << '\n';
        KelAtom super;
        references.get(i).getAtom(super);
        genRefDefine(out, references.getAtomFromIndex(i), super);
    }
}

// The connection the class has to itself, made when an object is built
// or copied.
namespace {
std::string selfConnection(KelClassEl& cls)
{
    KelMetaObject* meta = cls.getMetaObject();
    if (!meta)
        return std::string();
    const long index = meta->getConnectionToClass(cls.elementName());
    if (index == -1)
        return std::string();
    return " connect(\"" + str(meta->getConnectionName(index)) + "\");";
}
} // namespace

void KelObjectCodeGenAdp::genClassConnectionMacro(std::ostream& out)
{
    out << "#define CONNECT_" << identifierForm(str(fClassEl->elementName())) << "()" << selfConnection(*fClassEl);
}

void KelObjectCodeGenAdp::genClassDisconnectionMacro(std::ostream& out)
{
    out << "#define DISCONNECT_" << identifierForm(str(fClassEl->elementName())) << "() disconnect();";
}

void KelObjectCodeGenAdp::genClassEqualMacro(std::ostream& out)
{
    out << "#define EQUAL_" << identifierForm(str(fClassEl->elementName())) << "(src)";
}

void KelObjectCodeGenAdp::genClassCopyMacro(std::ostream& out)
{
    out << "#define COPY_" << identifierForm(str(fClassEl->elementName())) << "(src)" << selfConnection(*fClassEl);
}

void KelObjectCodeGenAdp::genImplRefHeader(std::ostream& out)
{
    out << "\nKEL_IMPL_REF_HEADER(" << str(fClassEl->className()) << ',' << str(fClassEl->superClass()) << ','
        << defName() << ")\n\n";
}

void KelObjectCodeGenAdp::genClassEnumMetaStuff(std::ostream& out)
{
    if (!fClassEl || !fClassEl->isEnumeration())
        return;
    const std::string name = str(fClassEl->elementName());
    const std::string def = defName();
    out << "// Meta information for enumeration '" << name << "'\n"
        << "KEL_BND()\n"
        << "KEL_ETC(" << name << ',' << def << ", kelMetaEnumeration)\n"
        << "KEL_CREATE_T(" << name << ", KelEnumT<" << name << ">)\n"
        << "KEL_GET_MO_T(" << name << ", KelEnumT<" << name << ">," << def << ")\n"
        << "KEL_GET_TEMPLATE_ATTRIBUTE(KelEnumT<" << name << ">, getValueTag, getName, kelInvalidEnumValue," << def
        << ")\n"
        << "KEL_GET_TEMPLATE_ATTRIBUTE(KelEnumT<" << name << ">, getValuePrettyTag, getPrettyName, kelInvalidEnumValue,"
        << def << ")\n\n";
}
