// The C++ generator's runtime table (the project's own table, stripped of
// what only the builder reads) and its message tables (the program strings
// file turned into a script of KEL_STRING resources and a source of
// message-number constants).
#include "codegen/objcodegen.hpp"

#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <kelapp.hpp>
#include <table.hpp>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string text(const KelString& value)
{
    return std::string(static_cast<const char*>(value));
}

void pumpMessages(unsigned long milliseconds)
{
    if (KEL* application = KEL::KELp())
        application->eatMessages(milliseconds);
}

// A name from the project information table, or its default.
KelString projectFilePath(const char* key, const char* fallback)
{
    KelString name(fallback);
    KelProject* project = KelProjectData::getProject();
    if (KelTable* info = project ? project->getProjectInfoTable() : nullptr) {
        if (info->entryExists(KelAtom(key))) {
            KelString stored(info->get(KelAtom(key)));
            if (!stored.isEmpty())
                name = stored;
        }
    }
    KelFilePath path(KelProjectData::getProjectPathName());
    path.setName(name);
    return path.getWholePath();
}

bool isIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

struct Message {
    long long number;
    KelString caption;
    std::string define;
};

// The project's messages, each checked before a byte is written: a number
// past 65535 would alias another message through its low 16 bits, and a
// define that is no identifier breaks the generated source.
std::vector<Message> messagesOf(KelTable& strings)
{
    long long number = 1000;
    if (strings.entryExists(KelAtom("Starting Value")))
        number = static_cast<long>(strings.get(KelAtom("Starting Value")));
    std::vector<Message> messages;
    KelTypedSeq* list = strings.entryExists(KelAtom("Program Strings"))
                            ? static_cast<KelTypedSeq*>(strings.get(KelAtom("Program Strings")))
                            : nullptr;
    const long count = list ? list->getLength() : 0;
    for (long i = 0; i < count; ++i, ++number) {
        KelData value = list->get(i);
        KelTable* entry = value;
        Message message { number, KelString(""), std::string() };
        if (entry) {
            message.caption = KelString(entry->get(KelAtom("Caption")));
            message.define = text(KelString(entry->get(KelAtom("Define"))));
        }
        const std::string which = "message " + std::to_string(i + 1) + " (\"" + message.define + "\")";
        if (number < 1 || number > 65535)
            KelGenerationRefusal::raise("The number " + std::to_string(number) + " of " + which +
                                        " lies outside 1 to 65535.");
        if (!isIdentifier(message.define))
            KelGenerationRefusal::raise("The define of " + which + " is no C++ identifier.");
        messages.push_back(message);
    }
    return messages;
}

void writeWhole(const KelString& path, const std::string& lines)
{
    const std::string disk = kelDiskPath(path);
    std::error_code ignored;
    fs::remove(disk, ignored);
    errno = 0;
    KelCrLfFile out(disk);
    if (!out)
        CFileException::ThrowErrno(errno, path);
    out << lines;
    if (!out.close())
        CFileException::ThrowErrno(errno, path);
}

} // namespace

bool KelObjectCodeGenAdp::runtimeResourcesNeedRegenerating()
{
    KelProject* project = KelProjectData::getProject();
    return KelProject::projectModified() || !project || !project->isMultiUser() || KelGenerateTool::fGenerateAll;
}

void KelObjectCodeGenAdp::genRuntimeTable()
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    KelTable* table = &project->getProperties(false);
    try {
        if (runtimeResourcesNeedRegenerating()) {
            KelString status;
            status.loadKpjString(10085);  // "Stripping Runtime Resources"
            printMessage(status);
            stripRuntimeTable(*table);
        }
        genRCFile(*table);
    } catch (...) {
        delete table;
        throw;
    }
    delete table;
}

void KelObjectCodeGenAdp::stripRuntimeTable(KelTable& table)
{
    static const char* const kDesignTimeKeys[] = {
        "Is Builder Type", "Is Compiled", "Header Code", "Pre-Declaration Code", "Dirty",
        "Java Dirty", "New Member", "class", "Implementation File", "Last HPP Generated",
        "Last CPP Generated", "Last Class Generated", "New Class", "Custom Color List",
    };
    for (const char* key : kDesignTimeKeys) {
        pumpMessages(100);
        KelTableElement search { KelAtom(key), KelData() };
        table.deleteMatchingElements(&search, true, false, false);
    }
}

KelString KelObjectCodeGenAdp::getProgramStringsFilePath()
{
    return projectFilePath("Program Strings File", "strings.kpj");
}

KelString KelObjectCodeGenAdp::getStringsRCFilePath()
{
    return projectFilePath("Strings RC File", "strings.rc");
}

KelString KelObjectCodeGenAdp::getStringsCPPFilePath()
{
    return projectFilePath("Strings CPP File", "strings.cpp");
}

bool KelObjectCodeGenAdp::stringResourcesNeedGenerating()
{
    KelProject* project = KelProjectData::getProject();
    KelTable* info = project ? project->getProjectInfoTable() : nullptr;
    if (!info || !info->entryExists(KelAtom("Strings CPP File")))
        return false;
    std::error_code error;
    const std::string strings = kelDiskPath(getProgramStringsFilePath());
    if (!fs::exists(strings, error))
        return false;
    const std::string source = kelDiskPath(getStringsCPPFilePath());
    if (KelGenerateTool::fGenerateAll || !fs::exists(source, error))
        return true;
    const auto stringsTime = fs::last_write_time(strings, error);
    if (error)
        return true;
    const auto sourceTime = fs::last_write_time(source, error);
    return error || stringsTime > sourceTime;
}

void KelObjectCodeGenAdp::genStringResource()
{
    if (!stringResourcesNeedGenerating())
        return;
    KelTable strings(4);
    try {
        strings.read(KelFilePath(getProgramStringsFilePath()));
    } catch (CUserException* failure) {
        failure->ReportError();
        throw;
    }
    const std::vector<Message> messages = messagesOf(strings);

    const KelString scriptPath = getStringsRCFilePath();
    const KelString sourcePath = getStringsCPPFilePath();
    printMessage(scriptPath);
    printMessage(sourcePath);

    std::ostringstream script;
    std::ostringstream source;
    source << "// Automatically generated string numbers, do not edit manually.\n"
           << "#include \"stdkel.hpp\" // this header file must be first for precompiled headers to work\n";
    for (const Message& message : messages) {
        std::ostringstream data;
        message.caption.writeStringInHex(data, 1000);
        std::string lines = data.str();
        if (lines.empty() || lines.back() != '\n')
            lines += '\n';
        script << "\n\n" << message.number << " KEL_STRING DISCARDABLE\nBEGIN\n" << lines << "END";
        source << "\nextern const int " << message.define << " = " << message.number << ";";
    }
    script << "\n";
    source << "\n";
    writeWhole(scriptPath, script.str());
    writeWhole(sourcePath, source.str());
}
