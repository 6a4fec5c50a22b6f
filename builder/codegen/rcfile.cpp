// The C++ generator's resource script: the project's icons, bitmaps and
// cursors, the master resource that names the fork, the class tables and
// the base table as resources of the fork; and the developer's companion
// script, written once.
#include "codegen/objcodegen.hpp"

#include "classes/classel.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <btabout.hpp>
#include <kelapp.hpp>
#include <platform/kernel.hpp>
#include <table.hpp>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <iomanip>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string text(const KelString& value)
{
    return std::string(static_cast<const char*>(value));
}

std::string upper(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Does nothing when there is no application object, so the generator can also run without one.
void pumpMessages(unsigned long milliseconds)
{
    if (KEL* application = KEL::KELp())
        application->eatMessages(milliseconds);
}

// A blank, a double quote or a control character would end or break the
// script line that carries the name.
void refuseUnwritable(const std::string& what, const std::string& name)
{
    for (char c : name) {
        // Without the cast a byte such as 0xE9 would be negative where char is signed, compare
        // below the blank and be refused. As an unsigned value, 233, it passes.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == '"' || u == 0x7F)
            KelGenerationRefusal::raise("The " + what + " \"" + name +
                                        "\" cannot be written to the resource script: it holds a blank, a "
                                        "double quote or a control character.");
    }
}

// Gives null both for a missing resources table and for a missing list, so callers have one case
// to handle.
KelTable* listOf(KelTable* resources, const char* key)
{
    if (!resources || !resources->entryExists(KelAtom(key)))
        return nullptr;
    return static_cast<KelTable*>(resources->get(KelAtom(key)));
}

// The file name (name and type) an entry's "Source File" gives; empty when
// it gives none.
std::string sourceFileName(const KelData& entryValue)
{
    KelTable* entry = entryValue;
    if (!entry || !entry->entryExists(KelAtom("Source File")))
        return std::string();
    std::string path = text(KelString(entry->get(KelAtom("Source File"))));
    // Accepts either separator: res\icons/app.ico gives app.ico. A path ending in a separator
    // gives an empty name, which the callers treat like an entry without a file.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void checkResourceList(KelTable* list)
{
    for (long i = 0; list && i < list->getLength(); ++i) {
        const std::string file = sourceFileName(list->get(i));
        // Skips the same entries that writeResourceLines skips. The two must stay in step, or a
        // name could reach the script unchecked.
        if (file.empty())
            continue;
        refuseUnwritable("resource name", list->getAtomFromIndex(i).str());
        refuseUnwritable("file name", file);
    }
}

void writeResourceLine(std::ostream& out, const std::string& name, const char* kind, const std::string& file)
{
    // The stream is shared with the hexadecimal table output, so alignment and fill are put back
    // after the line.
    const std::ios::fmtflags flags = out.flags();
    const char fill = out.fill(' ');
    // Pads the name to 20 columns: app becomes APP and 17 blanks. A longer name is not cut, and
    // since the kind strings passed in begin with a blank, the two stay apart.
    out << std::left << std::setw(20) << upper(name) << kind << '"' << upper(file) << "\"\n";
    out.flags(flags);
    out.fill(fill);
}

void writeResourceLines(std::ostream& out, KelTable& list, const char* kind)
{
    pumpMessages(100);
    // Stops at the first failed write without reporting it; genRCFile calls checkStream after each
    // list and throws there.
    for (long i = 0; i < list.getLength() && out.good(); ++i) {
        const std::string file = sourceFileName(list.get(i));
        if (!file.empty())
            writeResourceLine(out, list.getAtomFromIndex(i).str(), kind, file);
    }
}

void checkStream(std::ostream& out, const KelString& path)
{
    // The caller clears errno before opening the file, so a value found here is taken as the
    // cause. EIO is used when there is none.
    if (!out)
        CFileException::ThrowErrno(errno ? errno : EIO, path);
}

} // namespace

void KelObjectCodeGenAdp::genIconResource(std::ostream& out, KelTable& resources)
{
    // Writes the first icon of the list a second time under an A000_ name, so a project named
    // Orders gets A000_ORDERS as well as the icon's own line. If the first entry has no source
    // file, no later icon takes its place.
    if (resources.getLength() > 0) {
        const std::string first = sourceFileName(resources.get(0L));
        if (!first.empty()) {
            pumpMessages(100);
            writeResourceLine(out, "A000_" + text(KelProjectData::getProjectDefName()),
                              " ICON   DISCARDABLE MOVEABLE   ", first);
        }
    }
    writeResourceLines(out, resources, " ICON   DISCARDABLE MOVEABLE   ");
}

void KelObjectCodeGenAdp::genBitmapResource(std::ostream& out, KelTable& resources)
{
    writeResourceLines(out, resources, " BITMAP DISCARDABLE MOVEABLE   ");
}

void KelObjectCodeGenAdp::genCursorResource(std::ostream& out, KelTable& resources)
{
    writeResourceLines(out, resources, " CURSOR DISCARDABLE MOVEABLE   ");
}

// Writes nothing to the script, although genRCFile checks the names in the font list like those of
// the others.
void KelObjectCodeGenAdp::genFontResource(std::ostream&, KelTable&)
{
    pumpMessages(100);
}

// Writes the script in a fixed order: user resources, class tables, then the base table. It
// changes the table it is given, emptying the class entries on the way; genRuntimeTable, which
// passes it in, deletes the table afterwards.
void KelObjectCodeGenAdp::genRCFile(KelTable& runtimeTable)
{
    KelTable* resources = runtimeTable.entryExists(KelAtom("Resources List"))
                              ? static_cast<KelTable*>(runtimeTable.get(KelAtom("Resources List")))
                              : nullptr;
    KelTable* types = runtimeTable.entryExists(KelAtom("Types List"))
                          ? static_cast<KelTable*>(runtimeTable.get(KelAtom("Types List")))
                          : nullptr;
    const KelString scriptPath = KelProjectData::getProjectResourceForkPathName().getWholePath();
    const KelFilePath scriptFile(scriptPath);
    const KelString directory = scriptFile.getDrivePath();
    // A project definition name of Orders gives KEL_Orders_RESOURCE_FORK. The master resource, the
    // class tables written here and the base table must all use this same name.
    const std::string fork = "KEL_" + text(KelProjectData::getProjectDefName()) + "_RESOURCE_FORK";
    KelProject* project = KelProjectData::getProject();
    const bool multiUser = project && project->isMultiUser();
    const bool regenerate = runtimeResourcesNeedRegenerating();

    static const char* const kLists[] = { "Icon List", "Bitmap List", "Cursor List", "Font List" };
    // Every name is checked before the script is opened, so a refused name leaves the script of
    // the previous run untouched.
    if (regenerate) {
        for (const char* list : kLists)
            checkResourceList(listOf(resources, list));
        for (long i = 0; types && i < types->getLength(); ++i)
            refuseUnwritable("class name", types->getAtomFromIndex(i).str());
    }

    // Stays null when nothing is regenerated, and is set back to null once the script is closed
    // and deleted. The handler and the last line can therefore delete it in either state.
    KelCrLfFile* script = nullptr;
    try {
        if (regenerate) {
            KelString status;
            status.loadKpjString(10086);  // "Generating User Resources"
            printMessage(KelString((text(status) + " : " + text(scriptPath)).c_str()));
            errno = 0;
            script = new KelCrLfFile(kelDiskPath(scriptPath));
            checkStream(*script, scriptPath);
            *script << "// Tarnwick generated resource script\n\n// put user resources in here\n"
                    << "#include <" << text(scriptFile.getBaseName()) << ".rc2>\n\n";
            // An empty table takes the place of a missing list, because the four methods below
            // take references. It produces no lines.
            KelTable none(1);
            KelTable* lists[4];
            for (int i = 0; i < 4; ++i) {
                KelTable* list = listOf(resources, kLists[i]);
                lists[i] = list ? list : &none;
            }
            genIconResource(*script, *lists[0]);
            checkStream(*script, scriptPath);
            genBitmapResource(*script, *lists[1]);
            checkStream(*script, scriptPath);
            genCursorResource(*script, *lists[2]);
            checkStream(*script, scriptPath);
            genFontResource(*script, *lists[3]);
            checkStream(*script, scriptPath);
            // The master resource names the fork and is left out for DLL projects. The doubled
            // backslash puts the characters \0 into the script, where the resource compiler turns
            // them into a null byte.
            if (!KelProjectData::isDLLProject())
                *script << "1 KEL_MASTER_RESOURCE\nBEGIN\n  \"" << fork << "\\0\"\nEND\n";
            const WORD language = PRIMARYLANGID(GetUserDefaultLangID());
            if (language == 17 || language == 18)
                *script << "\n#pragma code_page(437)\n";
        }

        // A multi-user project enters this loop even when the script is not regenerated, because
        // its class files are still saved below. A single-user project always has regenerate set,
        // as runtimeResourcesNeedRegenerating shows.
        if (multiUser || regenerate) {
            for (long i = 0; types && i < types->getLength(); ++i) {
                const KelAtom name = types->getAtomFromIndex(i);
                KelClassEl* cls = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(name));
                if (multiUser) {
                    // In a multi-user project the class tables live in files of their own and the
                    // script merely includes them. In a single-user project they are written into
                    // the script itself.
                    if (regenerate && script) {
                        *script << std::dec << std::setfill(' ');
                        const KelString file = cls ? cls->getMetaFilePath() : KelString("");
                        *script << "#include \"" << text(file) << "\"\n";
                        checkStream(*script, scriptPath);
                    }
                    // A read-only class is not saved, but its include line above is still written
                    // and refers to the file already there.
                    if (cls && !cls->isReadOnly()) {
                        // Built for the progress message; save works out the file name itself from
                        // the directory.
                        KelFilePath own(directory);
                        own.setName(cls->getMetaFilePath());
                        printMessage(own.getWholePath());
                        try {
                            // A failure that save throws as a string becomes a generation refusal,
                            // the same kind of error as a bad name.
                            cls->save(KelFilePath(directory), true);
                        } catch (const KelString& reason) {
                            KelGenerationRefusal::raise(text(reason));
                        }
                    }
                } else if (script) {
                    *script << std::dec << std::setfill(' ');
                    // An entry without a table writes nothing. With a class element the class
                    // writes its own table; without one the table goes out here in hexadecimal
                    // under the fork's type.
                    if (KelTable* table = types->get(i)) {
                        if (cls)
                            cls->writeResFork(*table, *script);
                        else {
                            *script << name.str() << ' ' << fork << " DISCARDABLE\nBEGIN\n";
                            KelBinTabOut().writeInHex(*table, *script, 80);
                            *script << "END\n";
                        }
                    }
                }
                pumpMessages(100);
                // Types List belongs to the runtime table, so dropping each class table here keeps
                // it from being written again as part of the base table. The class names stay as
                // keys.
                types->set(i, KelData(static_cast<const KelTable*>(nullptr)));
            }
        }

        if (regenerate && script) {
            *script << "\nKEL_BASE_TABLE " << fork << " DISCARDABLE \nBEGIN\n";
            // Must follow the loop above, which has emptied the class entries by now.
            KelBinTabOut().writeInHex(runtimeTable, *script, 80);
            *script << "END\n";
            if (!script->close())
                CFileException::ThrowErrno(errno ? errno : EIO, scriptPath);
            // The script is finished and released before the companion is handled, so an error
            // from there on no longer concerns it.
            delete script;
            script = nullptr;

            KelFilePath companion(scriptFile);
            companion.setType("rc2");
            const std::string companionDisk = kelDiskPath(companion.getWholePath());
            std::error_code ignored;
            // Created only when absent, even in a full generation, since the developer edits it.
            // It has to exist because the script includes it by name near its top.
            if (!fs::exists(companionDisk, ignored)) {
                errno = 0;
                KelCrLfFile extra(companionDisk);
                checkStream(extra, companion.getWholePath());
                extra << "// File generated by Tarnwick.\n// Put user resources and includes here.\n"
                      << "// This file is not regenerated.\n";
                if (!extra.close())
                    CFileException::ThrowErrno(errno ? errno : EIO, companion.getWholePath());
            }
        }
    } catch (...) {
        delete script;
        throw;
    }
    delete script;
}
