// The safe replacement of generated files and the merge of a marked region.
#include "codegen/genfiles.hpp"

#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"

#include <filepath.hpp>
#include <platform/afx_except.hpp>
#include <platform/kernel.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const kBeginMarker = "//{{KEL_BEGIN";
const char* const kEndMarker = "//}}KEL_END";

std::string disk(const KelString& path)
{
    return kelDiskPath(static_cast<const char*>(path));
}

void copyAll(std::istream& in, std::ostream& out, const char*, const char*, bool copy, bool, bool* found)
{
    if (found)
        *found = false;
    std::string line;
    while (std::getline(in, line))
        if (copy)
            out << line << '\n';
}

void forgetNothing() { }

const char* noRestMarker()
{
    return "";
}

// Deletes the temporary on every way out that does not consume it.
class TemporaryGuard {
public:
    explicit TemporaryGuard(std::string path) : fPath(std::move(path)) { }
    ~TemporaryGuard()
    {
        if (!fPath.empty()) {
            std::error_code ignored;
            fs::remove(fPath, ignored);
        }
    }
    void release() { fPath.clear(); }

private:
    std::string fPath;
};

} // namespace

KelHookSlot<void (*)(std::istream&, std::ostream&, const char*, const char*, bool, bool, bool*)>
    KelGeneratedFiles::fParseLookingForFunc(copyAll);
KelHookSlot<void (*)()> KelGeneratedFiles::fResetParserFunc(forgetNothing);
KelHookSlot<const char* (*)()> KelGeneratedFiles::fRestOfFileFunc(noRestMarker);

bool KelGeneratedFiles::filesDiffer(const KelString& first, const KelString& second)
{
    std::ifstream a(disk(first), std::ios::binary);
    std::ifstream b(disk(second), std::ios::binary);
    if (!a || !b)
        return true;
    a.seekg(0, std::ios::end);
    b.seekg(0, std::ios::end);
    const std::streamoff size = a.tellg();
    if (size < 0 || size != b.tellg())
        return true;
    a.seekg(0);
    b.seekg(0);
    // Whole blocks of 1024 bytes, then halves of the block for the rest.
    char left[1024];
    char right[1024];
    std::streamoff remaining = size;
    std::streamoff block = 1024;
    while (remaining > 0) {
        while (block > remaining)
            block /= 2;
        if (!a.read(left, block) || !b.read(right, block))
            return true;
        if (std::memcmp(left, right, static_cast<std::size_t>(block)) != 0)
            return true;
        remaining -= block;
    }
    return false;
}

bool KelGeneratedFiles::replaceFileIfChanged(const KelString& temporary, const KelString& target)
{
    const std::string from = disk(temporary);
    const std::string to = disk(target);
    TemporaryGuard guard(from);
    // A backup an interrupted run of an older builder left goes first.
    std::error_code ignored;
    fs::remove(to + ".@@@", ignored);
    if (!KelGenerateTool::fGenerateAll && !filesDiffer(temporary, target))
        return false;
    // One step either way: the old file is never deleted to make room, so a
    // failure leaves it as it was.
    const bool exists = fs::exists(to, ignored);
    const BOOL moved = exists ? ReplaceFile(to.c_str(), from.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr)
                              : MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!moved)
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), static_cast<const char*>(target));
    guard.release();
    return true;
}

KelString KelGeneratedFiles::temporaryPath(const KelString& target, const char* type)
{
    KelFilePath path(target);
    path.setType(type);
    return path.getWholePath();
}

bool KelGeneratedFiles::mergeMarkedFile(const KelString& target, const char* temporaryType,
                                        const std::vector<std::string>& banner, const std::vector<std::string>& lines,
                                        bool& unclosed)
{
    unclosed = false;
    const KelString temporary = temporaryPath(target, temporaryType);
    const std::string temporaryDisk = disk(temporary);
    TemporaryGuard guard(temporaryDisk);
    std::ifstream file(disk(target), std::ios::binary);
    const bool hasOld = static_cast<bool>(file);
    const std::string oldText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    std::istringstream old(oldText);
    std::ostringstream skipped;
    fResetParserFunc();
    // Only a file without a region gives its first include to the region: a
    // marked file keeps the includes the developer put before it.
    bool marked = false;
    if (hasOld) {
        std::istringstream probe(oldText);
        fParseLookingForFunc(probe, skipped, kBeginMarker, nullptr, false, false, &marked);
        fResetParserFunc();
    }
    {
        errno = 0;
        KelCrLfFile out(temporaryDisk);
        bool opened = false;
        if (hasOld) {
            // The developer's lines up to the region; an unmarked file's
            // first include is what the region stands for.
            fParseLookingForFunc(old, out, kBeginMarker, marked ? nullptr : "#include", true, false, &opened);
            fResetParserFunc();
        } else {
            for (const std::string& line : banner)
                out << line << '\n';
        }
        out << kBeginMarker << " --- don't put code between KEL_BEGIN and KEL_END\n";
        for (const std::string& line : lines)
            out << line << '\n';
        out << kEndMarker << '\n';
        if (hasOld) {
            std::string rest((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
            std::istringstream after(rest);
            bool closed = true;
            if (opened) {
                // Without its closing line the old region is taken to end at
                // its opening one, and nothing after it is dropped.
                fParseLookingForFunc(after, skipped, kEndMarker, nullptr, false, false, &closed);
                fResetParserFunc();
                if (!closed) {
                    unclosed = true;
                    after.clear();
                    after.str(rest);
                }
            }
            fParseLookingForFunc(after, out, fRestOfFileFunc(), nullptr, true, false, nullptr);
            fResetParserFunc();
        }
        if (!out.close())
            CFileException::ThrowErrno(errno ? errno : EIO, static_cast<const char*>(temporary));
    }
    guard.release();
    return replaceFileIfChanged(temporary, target);
}
