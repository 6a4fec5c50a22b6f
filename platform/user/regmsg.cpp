// Registered window messages: one number per name for every process of the
// user, kept in a table file in the runtime directory. The table is read and
// extended under an exclusive lock on a lock file beside it, so that two
// processes registering at once agree. Each line of the table is one entry,
// "C0A5 NAME\n": four hex digits and the name as first registered, with
// control characters and backslashes written as \xNN. A damaged table (a line
// that does not read, a repeated number or name, a cut-off last line) is
// rebuilt from the entries that still read; new numbers go above the highest
// one in use, so that numbers lost with damage are not soon handed out again.
#include "descriptor.hpp"

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

using tw::user::FileDescriptor;

constexpr UINT kFirstNumber = 0xC000;
constexpr UINT kLastNumber = 0xFFFF;
constexpr std::size_t kMaxNameLength = 255;
// Far above a full table (16384 entries of at most 1025 bytes each).
constexpr std::size_t kMaxTableBytes = 32u << 20;
constexpr const char* kTableFile = "/tw-registered-messages";
constexpr const char* kLockFile = "/tw-registered-messages.lock";
constexpr const char* kScratchFile = "/tw-registered-messages.new";

struct Entry {
    UINT number;
    std::string name;
};

struct Table {
    std::vector<Entry> entries;
    bool damaged { false };
};

char foldCase(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string foldedName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = foldCase(c);
    return folded;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool needsEscape(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '\\';
}

std::string formatEntry(const Entry& entry)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line;
    for (int shift = 12; shift >= 0; shift -= 4)
        line.push_back(kHex[(entry.number >> shift) & 0xF]);
    line.push_back(' ');
    for (char c : entry.name) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            line += "\\x";
            line.push_back(kHex[byte >> 4]);
            line.push_back(kHex[byte & 0xF]);
        } else {
            line.push_back(c);
        }
    }
    line.push_back('\n');
    return line;
}

std::optional<Entry> parseEntry(std::string_view line)
{
    if (line.size() < 6 || line[4] != ' ')
        return std::nullopt;
    Entry entry { 0, {} };
    for (std::size_t i = 0; i < 4; ++i) {
        int digit = hexDigit(line[i]);
        if (digit < 0)
            return std::nullopt;
        entry.number = entry.number * 16 + UINT(digit);
    }
    if (entry.number < kFirstNumber)
        return std::nullopt;
    for (std::size_t i = 5; i < line.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(line[i]);
        if (byte == '\\') {
            if (i + 3 >= line.size() || line[i + 1] != 'x' || hexDigit(line[i + 2]) < 0
                || hexDigit(line[i + 3]) < 0)
                return std::nullopt;
            byte = static_cast<unsigned char>(hexDigit(line[i + 2]) * 16 + hexDigit(line[i + 3]));
            if (!needsEscape(byte) || byte == 0)
                return std::nullopt;
            i += 3;
        } else if (needsEscape(byte)) {
            return std::nullopt;
        }
        entry.name.push_back(static_cast<char>(byte));
    }
    if (entry.name.size() > kMaxNameLength)
        return std::nullopt;
    return entry;
}

Table parseTable(std::string_view content, bool truncated)
{
    Table table;
    table.damaged = truncated;
    std::bitset<kLastNumber - kFirstNumber + 1> numbers;
    std::unordered_map<std::string, bool> names;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        if (end == std::string_view::npos) {
            table.damaged = true;  // a last line cut off while it was written
            break;
        }
        std::optional<Entry> entry = parseEntry(content.substr(0, end));
        content.remove_prefix(end + 1);
        if (!entry || numbers.test(entry->number - kFirstNumber)
            || !names.emplace(foldedName(entry->name), true).second) {
            table.damaged = true;
            continue;
        }
        numbers.set(entry->number - kFirstNumber);
        table.entries.push_back(std::move(*entry));
    }
    return table;
}

bool readTable(const std::string& path, Table& table)
{
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.valid())
        return errno == ENOENT;
    struct stat st;
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::string content;
    char buffer[65536];
    bool truncated = false;
    for (;;) {
        ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        content.append(buffer, std::size_t(got));
        if (content.size() > kMaxTableBytes) {
            content.resize(kMaxTableBytes);
            truncated = true;
            break;
        }
    }
    table = parseTable(content, truncated);
    return true;
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(std::size_t(written));
    }
    return true;
}

bool appendEntry(const std::string& path, const Entry& entry)
{
    FileDescriptor fd(open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    return fd.valid() && writeAll(fd.get(), formatEntry(entry));
}

// Written aside and renamed over the table, so that a reader sees the old
// table or the new one, never half of one.
bool rewriteTable(const std::string& directory, const Table& table)
{
    std::string scratch = directory + kScratchFile;
    std::string content;
    for (const Entry& entry : table.entries)
        content += formatEntry(entry);
    {
        unlink(scratch.c_str());
        FileDescriptor fd(open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.valid() || !writeAll(fd.get(), content))
            return false;
    }
    return rename(scratch.c_str(), (directory + kTableFile).c_str()) == 0;
}

std::optional<UINT> freeNumber(const Table& table)
{
    std::bitset<kLastNumber - kFirstNumber + 1> used;
    UINT highest = 0;
    for (const Entry& entry : table.entries) {
        used.set(entry.number - kFirstNumber);
        highest = std::max(highest, entry.number);
    }
    if (highest < kFirstNumber)
        return kFirstNumber;
    if (highest < kLastNumber)
        return highest + 1;
    for (UINT number = kFirstNumber; number <= kLastNumber; ++number) {
        if (!used.test(number - kFirstNumber))
            return number;
    }
    return std::nullopt;
}

UINT fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// The number of `name` in the shared table, adding it when it is new.
UINT lookUpShared(const std::string& name)
{
    std::string directory = twRuntimeDirectory();
    if (directory.empty())
        return fail(ERROR_ACCESS_DENIED);
    FileDescriptor lock(open((directory + kLockFile).c_str(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (!lock.valid())
        return fail(ERROR_ACCESS_DENIED);
    int locked;
    while ((locked = flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0)
        return fail(ERROR_ACCESS_DENIED);

    std::string path = directory + kTableFile;
    Table table;
    if (!readTable(path, table))
        return fail(ERROR_ACCESS_DENIED);
    std::string folded = foldedName(name);
    std::optional<UINT> number;
    for (const Entry& entry : table.entries) {
        if (foldedName(entry.name) == folded) {
            number = entry.number;
            break;
        }
    }
    bool added = false;
    if (!number) {
        number = freeNumber(table);
        if (!number)
            return fail(ERROR_NOT_ENOUGH_MEMORY);
        table.entries.push_back(Entry { *number, name });
        added = true;
    }
    if (table.damaged) {
        if (!rewriteTable(directory, table))
            return fail(ERROR_ACCESS_DENIED);
    } else if (added && !appendEntry(path, table.entries.back())) {
        return fail(ERROR_ACCESS_DENIED);
    }
    return *number;
}

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, UINT> numbers;
};

Cache& cache()
{
    static Cache* theCache = new Cache;
    return *theCache;
}

} // namespace

UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return fail(ERROR_INVALID_PARAMETER);
    std::string text(name);
    if (text.size() > kMaxNameLength)
        return fail(ERROR_INVALID_PARAMETER);
    std::string folded = foldedName(text);
    Cache& known = cache();
    // Held across the look-up, so that two threads asking for one new name
    // take the file lock one after the other and both find the same number.
    std::lock_guard lock(known.mutex);
    if (auto it = known.numbers.find(folded); it != known.numbers.end())
        return it->second;
    UINT number = lookUpShared(text);
    if (number != 0)
        known.numbers.emplace(folded, number);
    return number;
}
