// The class file: a text table the builder reads back, hidden from the
// resource compiler between "#if 0" and "#endif", followed by the class's
// binary table as a resource statement of the project's fork. Lines end in
// CR LF, as the resource script that includes the file expects.
//
// A save never removes the old file before its replacement is whole: the
// new text and the resource block it keeps are written to a file beside it,
// which is closed and then renamed over the old one in one step. A save
// that fails leaves the old file and throws a KelString that names it, which
// the project's save reports.
#include "classes/classel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <btabout.hpp>
#include <kelvaluenames.hpp>
#include <platform/afx_except.hpp>
#include <platform/user.hpp>
#include <ttab.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Keys of the builder's own bookkeeping, which the application's fork does
// not carry.
constexpr const char* kRuntimeStrippedKeys[] = {
    "Is Builder Type",     "Is Compiled",  "Header Code",        "Pre-Declaration Code", "Dirty",
    "Java Dirty",          "New Member",   "class",              "Implementation File",  "Last HPP Generated",
    "Last CPP Generated",  "Last Class Generated", "New Class",   "Custom Color List",
};

void stripSeq(KelTypedSeq& seq);

void stripTable(KelTable& table)
{
    for (const char* key : kRuntimeStrippedKeys)
        table.delIfExists(KelAtom(key));
    for (long i = 0; i < table.getLength(); ++i) {
        const KelData& value = table.get(i);
        if (value.getType() == kelTableType) {
            if (KelTable* inner = value)
                stripTable(*inner);
        } else if (value.getType() == kelSeqType) {
            if (KelTypedSeq* inner = value)
                stripSeq(*inner);
        }
    }
}

void stripSeq(KelTypedSeq& seq)
{
    if (seq.getType() != kelTableType && seq.getType() != kelSeqType)
        return;
    for (long i = 0; i < seq.getLength(); ++i) {
        KelData value = seq.get(i);
        if (value.getType() == kelTableType) {
            if (KelTable* inner = value)
                stripTable(*inner);
        } else if (value.getType() == kelSeqType) {
            if (KelTypedSeq* inner = value)
                stripSeq(*inner);
        }
    }
}

// The writers end lines in LF; the class file's lines end in CR LF.
std::string withCrLf(const std::string& lines)
{
    std::string out;
    out.reserve(lines.size() + lines.size() / 16);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\n' && (i == 0 || lines[i - 1] != '\r'))
            out += '\r';
        out += lines[i];
    }
    return out;
}

// A line of the old file without its line end.
bool isLine(const std::string& line, const char* wanted)
{
    std::size_t end = line.size();
    while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r'))
        --end;
    return line.compare(0, end, wanted) == 0 && std::strlen(wanted) == end;
}

enum class Kept { kBlock, kNone, kUnreadable };

// Everything after the "#endif" that follows "eTab END", byte for byte;
// lines of any length.
Kept keptResourceBlock(const std::string& path, std::string& block)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Kept::kUnreadable;
    std::string line;
    bool tableEnded = false;
    while (std::getline(in, line)) {
        if (!tableEnded) {
            tableEnded = isLine(line, "eTab END");
        } else if (isLine(line, "#endif")) {
            std::ostringstream rest;
            rest << in.rdbuf();
            block = rest.str();
            return in.bad() ? Kept::kUnreadable : Kept::kBlock;
        }
    }
    return in.bad() ? Kept::kUnreadable : Kept::kNone;
}

[[noreturn]] void refuse(const std::string& path, const std::string& reason)
{
    throw KelString(("Unable to write '" + path + "': " + reason).c_str());
}

// The project hands its elements either its file or its folder.
std::string classFileOnDisk(KelFilePath projectPath, KelClassEl& cls)
{
    std::string given = text(KelString(static_cast<const char*>(projectPath)));
    for (char& c : given)
        if (c == '\\')
            c = '/';
    std::error_code ignored;
    std::string place = fs::is_directory(kelDiskPath(given.c_str()), ignored) ? given
        : given.find('/') == std::string::npos                               ? std::string()
                                                                              : given.substr(0, given.rfind('/'));
    std::string relative = text(cls.getMetaFilePath());
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    while (!place.empty() && place.back() == '/')
        place.pop_back();
    return kelDiskPath((place.empty() ? relative : place + "/" + relative).c_str());
}

} // namespace

void KelClassEl::saveProject(KelFilePath projectPath)
{
    const std::string file = classFileOnDisk(projectPath, *this);
    std::error_code ignored;
    if (!isReadOnly() || !fs::exists(file, ignored))
        save(projectPath, false);
}

void KelClassEl::stripResourceTable(KelTable& table)
{
    stripTable(table);
}

void KelClassEl::save(KelFilePath projectPath, bool rewriteResourceBlock)
{
    const std::string file = classFileOnDisk(projectPath, *this);
    std::error_code error;
    const bool exists = fs::exists(file, error);
    if (!exists && isReadOnly())
        isReadOnly(false);
    const fs::path folder = fs::path(file).parent_path();
    if (!folder.empty() && !fs::exists(folder, error) && !fs::create_directories(folder, error) && error)
        refuse(file, error.message());

    std::unique_ptr<KelTable> table(&getProperties(false));
    const std::string temporary = file + ".~~~";
    fs::remove(temporary, error);

    std::ostringstream lines;
    lines << "#if 0\neTab BEGIN\n";
    try {
        KelTextTabOut(true, '\t', 1).write(*table, lines, KelFilePath(file.c_str()));
    } catch (CException* failure) {
        char reason[512] = {};
        if (!failure->GetErrorMessage(reason, sizeof reason))
            std::strcpy(reason, "the table could not be written");
        failure->Delete();
        refuse(file, reason);
    } catch (const KelTableException& failure) {
        refuse(file, text(failure.message()));
    }
    lines << "eTab END\n#endif\n";
    std::string contents = withCrLf(lines.str());

    // A file without a block to keep (a plain table) gets a new one.
    std::string block;
    const Kept kept = exists && !rewriteResourceBlock ? keptResourceBlock(file, block) : Kept::kNone;
    if (kept == Kept::kUnreadable)
        refuse(file, "the present file could not be read");
    if (kept == Kept::kNone) {
        stripResourceTable(*table);
        std::ostringstream fork;
        fork << "\r\n";
        try {
            writeResFork(*table, fork);
        } catch (CException* failure) {
            failure->Delete();
            refuse(file, "the resource block could not be written");
        }
        block = fork.str();
    }
    contents += block;

    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            refuse(file, std::strerror(errno ? errno : EACCES));
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (out.fail()) {
            fs::remove(temporary, error);
            refuse(file, "the new file could not be written in full");
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const int reason = errno;
        fs::remove(temporary, error);
        refuse(file, std::strerror(reason));
    }
}

void KelClassEl::writeResFork(KelTable& table, std::ostream& out)
{
    std::string project = text(KelProjectData::getProjectName());
    for (char& c : project)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::ostringstream block;
    block << elementName().str() << " KEL_" << project << "_RESOURCE_FORK DISCARDABLE\n";
    block << "BEGIN\n";
    KelBinTabOut().writeInHex(table, block, 80);
    block << "END\n";
    out << withCrLf(block.str());
    if (!out)
        AfxThrowFileException(CFileException::generic);
}

// --- older class files

namespace {

void convertTypeNames(KelTable& table)
{
    static const KelAtom kTypeKeys[] = { KelAtom("kel_type"), KelAtom("Return Type"), KelAtom("Type") };
    for (long i = 0; i < table.getLength(); ++i) {
        const KelData& value = table.get(i);
        if (value.getType() == kelTableType) {
            if (KelTable* inner = value)
                convertTypeNames(*inner);
            continue;
        }
        if (value.getType() != kelAtomType)
            continue;
        const KelAtom key = table.getAtomFromIndex(i);
        for (const KelAtom& typeKey : kTypeKeys) {
            if (key != typeKey)
                continue;
            KelAtom name;
            value.getAtom(name);
            kelConvertPrimitiveToKelPrimitive(name);
            table.set(i, KelData(name));
        }
    }
}

} // namespace

bool KelClassEl::projectNeedsTypeConversion()
{
    KelProject* project = KelProjectData::getProject();
    KelTable* version = project ? project->fVersionTable : nullptr;
    if (!version)
        return false;
    const short major = static_cast<short>(version->getOrDefault(KelAtom("Major"), KelData(short(2))));
    const short minor = static_cast<short>(version->getOrDefault(KelAtom("Minor"), KelData(short(10))));
    return major == 2 && minor < 10;
}

void KelClassEl::convertPrimitiveTypeNames(KelTable& table)
{
    convertTypeNames(table);
}

// --- re-reading

void KelClassEl::reload()
{
    // The rebuild touches elements the main thread owns: another thread only
    // raises the signal, whose probe runs there.
    CWinApp* app = AfxGetApp();
    if (app && GetCurrentThreadId() != app->m_nThreadID) {
        fReloadSignal.syncData();
        return;
    }
    reloadClassFile();
}

void KelClassEl::reloadClassFile()
{
    // A copy: withdrawing the registrations shortens the class's own list.
    KelArray<KelProjectElement> dependents;
    if (KelObjectDataArray* list = getDependencies())
        for (long i = 0; i < list->length(); ++i)
            if (KelProjectElement* element = KelProjectElement::elementAt(*list, i))
                dependents.add(element);

    computeDependencies(true);
    for (long i = 0; i < dependents.length(); ++i)
        dependents[i]->computeDependencies(true);

    fConnections.removeAll();
    fFunctions.removeAll();
    fFields.removeAll();

    const KelAtom before = elementName();
    std::string place = text(KelProjectData::getProjectPath());
    if (place.empty())
        place = "./";
    KelFilePath path(classFileOnDisk(KelFilePath(place.c_str()), *this).c_str());
    KelTable* table = load(path);

    KelProject* project = KelProjectData::getProject();
    KelTable* projectTable = project ? project->getProjectTable() : nullptr;
    if (table && projectTable && projectTable->getType(KelAtom("Types List")) == kelTableType) {
        KelTable* types = projectTable->get(KelAtom("Types List"));
        // The list takes the table over and frees the one it kept.
        types->set(before, KelData(table));
        table = nullptr;
    }
    delete table;

    for (long i = 0; i < dependents.length(); ++i)
        dependents[i]->computeDependencies(false);
    computeDependencies(false);

    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes())
        setElement(*types, this);
}
