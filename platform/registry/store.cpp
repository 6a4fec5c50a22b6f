// The registry's tree, its text form and the files of its roots.
//
// The text form, one line each:
//   TARNWICK REGISTRY 1           the first line
//   [Software\Acme\Editor]        a key by its path from the root ("[]" is the root)
//   "File0"=1:"/home/a.txt%00"    a value of the key above: its name, its type and its bytes
//   "Count"=dword:42              a REG_DWORD of four bytes, in decimal
// Names and bytes are written as they are, but for '%', '"', '\' and every
// byte outside printable ASCII, which become '%' and two hexadecimal digits.
// Empty lines and lines starting with '#' are skipped; every key is written,
// so that empty keys are kept. An empty file is an empty store.
#include "store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace tw::registry {

namespace {

// Compared with the whole first line when reading. With another text here, existing files would
// count as another form and be neither read nor replaced.
constexpr std::string_view kMagic = "TARNWICK REGISTRY 1";
constexpr char kHex[] = "0123456789ABCDEF";

std::string homeDirectory()
{
    // An empty HOME counts as unset, and the user database is asked next. An empty result makes
    // storeDirectory() empty, which read() and change() answer with ERROR_PATH_NOT_FOUND.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

char folded(char c)
{
    // Works without the locale, so that processes with different settings agree on the order and
    // sameness of names. Bytes outside ASCII compare as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The order of Key::children. It has to fold as sameName() does: "acme" and "Acme" are neither
// less than the other, which is how the binary search lands on a name spelled differently.
bool lessName(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

bool plain(unsigned char c)
{
    // The three exceptions keep the form readable: '%' starts an escape, '"' ends a quoted text
    // and '\' separates the names of a path.
    return c >= 0x20 && c < 0x7F && c != '%' && c != '"' && c != '\\';
}

void escape(std::string& out, std::string_view text)
{
    // Read as unsigned, so that c >> 4 stays within 0 to 15 for bytes above 0x7F. A line feed
    // becomes %0A, which keeps each value on one line; "a%b" becomes "a%25b".
    for (unsigned char c : text) {
        if (plain(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must still be there: "%41" passes with i = 0 and size 3, "%4" is refused.
        if (i + 2 >= text.size())
            return false;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return false;
        // For "%41" this is 4 * 16 + 1 = 65, the letter A.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// A quoted text at the start of `rest`, which moves past it.
bool takeQuoted(std::string_view& rest, std::string& out)
{
    if (rest.empty() || rest.front() != '"')
        return false;
    // The first quote found is the closing one, since a quote within the text is written as %22.
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos)
        return false;
    if (!unescape(rest.substr(1, close - 1), out))
        return false;
    // From "ab"=1 with the quotes at 0 and 3, `out` gets ab and `rest` goes on at the equals sign.
    rest.remove_prefix(close + 1);
    return true;
}

void writeKey(std::string& out, const Key& key, std::string& path, bool isRoot)
{
    // The root needs no header when it has no values, because parse() starts at the root anyway.
    // Other keys get one even when empty, or they would be lost on the next read.
    if (!isRoot || !key.values.empty()) {
        out += '[';
        out += path;
        out += "]\n";
    }
    for (const Value& value : key.values) {
        out += '"';
        escape(out, value.name);
        out += "\"=";
        // Data of this type with another length takes the quoted form below, which keeps its exact
        // bytes.
        if (value.type == kDwordType && value.data.size() == 4) {
            DWORD number = 0;
            // The lowest byte is stored first, so it is taken last: the bytes 2A 00 00 00 give 42.
            for (int i = 3; i >= 0; --i)
                number = (number << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
            out += "dword:" + std::to_string(number);
        } else {
            out += std::to_string(value.type) + ":\"";
            escape(out, value.data);
            out += '"';
        }
        out += '\n';
    }
    for (const auto& child : key.children) {
        // One string serves the whole walk. Each child appends its escaped name and the length is
        // put back afterwards, so the next child starts from this key's path.
        const std::size_t length = path.size();
        if (!isRoot)
            path += '\\';
        escape(path, child->name);
        writeKey(out, *child, path, false);
        path.resize(length);
    }
}

bool parseValue(std::string_view line, Key& key)
{
    Value value;
    if (!takeQuoted(line, value.name) || line.empty() || line.front() != '=')
        return false;
    line.remove_prefix(1);
    if (line.starts_with("dword:")) {
        line.remove_prefix(6);
        DWORD number = 0;
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        // Digits must fill the rest of the line. A number beyond 4294967295 is reported by
        // from_chars as out of range and refused too.
        if (error != std::errc() || end != line.data() + line.size())
            return false;
        value.type = kDwordType;
        // The reverse of writeKey(), lowest byte first: 300 becomes 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            value.data += static_cast<char>((number >> (8 * i)) & 0xFF);
    } else {
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value.type);
        // The end of the line is tested before *end is read, as the line may stop right after the
        // number.
        if (error != std::errc() || end == line.data() + line.size() || *end != ':')
            return false;
        line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
        if (!takeQuoted(line, value.data) || !line.empty())
            return false;
    }
    if (value.name.size() > kMaxValueName || value.data.size() > kMaxData)
        return false;
    // When a key names a value twice, without regard to case, the later line wins.
    if (Value* existing = key.value(value.name))
        *existing = std::move(value);
    else
        key.values.push_back(std::move(value));
    return true;
}

Key* parseHeader(std::string_view line, Key& root)
{
    // The last character decides, so a name may itself hold a ']', which escape() leaves as it is.
    if (line.size() < 2 || line.back() != ']')
        return nullptr;
    std::string_view inner = line.substr(1, line.size() - 2);
    Key* key = &root;
    std::size_t depth = 0;
    while (!inner.empty()) {
        if (++depth > kMaxDepth)
            return nullptr;
        const std::size_t separator = inner.find('\\');
        std::string name;
        if (!unescape(inner.substr(0, separator), name) || name.empty() || name.size() > kMaxKeyName)
            return nullptr;
        bool made = false;
        // Missing keys on the way are made, so a parent's header may come later or be absent, and
        // a repeated header leads back to the same key.
        key = &key->childOrNew(name, made);
        if (separator == std::string_view::npos)
            break;
        inner.remove_prefix(separator + 1);
        // A path ending in a separator is refused, as is an empty name between two separators.
        if (inner.empty())
            return nullptr;
    }
    return key;
}

// The descriptor of an open file, closed exactly once.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fFd(fd) { }
    ~FileDescriptor()
    {
        if (fFd >= 0)
            ::close(fFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fFd; }
    // Closes now, answering whether that worked.
    bool close()
    {
        const int fd = fFd;
        // Cleared first, so the destructor does not close the number again; by then it could
        // belong to another open file.
        fFd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fFd;
};

// The store's lock, shared by the user's processes, held for the scope.
class StoreLock {
public:
    // A file of its own, because write() replaces the store by renaming: a lock on the store would
    // stay with the old file. The lock file is left in place, so that later processes lock the
    // same one.
    explicit StoreLock(const std::string& path) : fFile(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fFile.get() < 0)
            return;
        // Waits until the other holder is done, and starts again when a signal interrupts the
        // wait.
        while (flock(fFile.get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                return;
        }
        fLocked = true;
    }
    ~StoreLock()
    {
        // The body runs before fFile is destroyed, so the descriptor is still open here.
        if (fLocked)
            flock(fFile.get(), LOCK_UN);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool isLocked() const { return fLocked; }

private:
    FileDescriptor fFile;
    bool fLocked { false };
};

bool makeDirectories(const std::string& path)
{
    std::size_t position = 0;
    while (position != std::string::npos) {
        // Searching from position + 1 passes over a leading slash: "/home/u/cfg" makes "/home",
        // then "/home/u", then the whole path, where npos ends the loop.
        position = path.find('/', position + 1);
        const std::string part = path.substr(0, position);
        if (part.empty() || ::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        return false;
    }
    struct stat info {};
    // EEXIST is also the answer for a plain file of that name, so the end of the path is checked
    // to be a directory.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may take less than it was given; the loop goes on with the remainder.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return folded(x) == folded(y); });
}

Key* Key::child(std::string_view childName) const
{
    // Needs the children sorted by lessName(). The search gives the first name not less than the
    // one sought, which may be another name, hence the comparison after it.
    auto at = std::lower_bound(children.begin(), children.end(), childName,
                               [](const std::unique_ptr<Key>& k, std::string_view n) { return lessName(k->name, n); });
    return at != children.end() && sameName((*at)->name, childName) ? at->get() : nullptr;
}

Key& Key::childOrNew(std::string_view childName, bool& made)
{
    auto at = std::lower_bound(children.begin(), children.end(), childName,
                               [](const std::unique_ptr<Key>& k, std::string_view n) { return lessName(k->name, n); });
    made = at == children.end() || !sameName((*at)->name, childName);
    if (made) {
        auto key = std::make_unique<Key>();
        key->name = std::string(childName);
        // Inserting at the place found keeps the children sorted. The vector holds pointers, so
        // Key references handed out earlier stay valid when it grows.
        at = children.insert(at, std::move(key));
    }
    return **at;
}

bool Key::removeChild(std::string_view childName)
{
    auto at = std::find_if(children.begin(), children.end(),
                           [&](const std::unique_ptr<Key>& k) { return sameName(k->name, childName); });
    if (at == children.end())
        return false;
    // Destroys the child with everything below it; whether it may have subkeys is for the caller
    // to decide.
    children.erase(at);
    return true;
}

Value* Key::value(std::string_view valueName)
{
    // Searched from front to back, as values stay in the order they were added. The pointer
    // answered holds until a value is added or removed.
    auto at = std::find_if(values.begin(), values.end(), [&](const Value& v) { return sameName(v.name, valueName); });
    return at == values.end() ? nullptr : &*at;
}

bool Key::removeValue(std::string_view valueName)
{
    auto at = std::find_if(values.begin(), values.end(), [&](const Value& v) { return sameName(v.name, valueName); });
    if (at == values.end())
        return false;
    values.erase(at);
    return true;
}

std::string serialize(const Key& root)
{
    std::string out(kMagic);
    out += '\n';
    std::string path;
    writeKey(out, root, path, true);
    return out;
}

bool parse(std::string_view text, Key& root, int& badLine)
{
    root = Key();
    // Values ahead of the first header belong to the root.
    Key* current = &root;
    int number = 0;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its line feed; then the rest of the text is taken.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        badLine = number;
        if (first) {
            if (line != kMagic)
                return false;
            first = false;
            continue;
        }
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            current = parseHeader(line, root);
            if (!current)
                return false;
            continue;
        }
        if (!parseValue(line, *current))
            return false;
    }
    // An empty file holds an empty store.
    badLine = 0;
    return true;
}

Key* find(Key& root, const std::vector<std::string>& path)
{
    // An empty path answers `root` itself, which is how a handle of a predefined root finds its
    // key.
    Key* key = &root;
    for (const std::string& name : path) {
        key = key->child(name);
        if (!key)
            return nullptr;
    }
    return key;
}

// --- RootFile

bool RootFile::Stamp::operator==(const Stamp& other) const
{
    // A replaced file usually shows by its inode, one rewritten in place by its size or its time
    // in nanoseconds.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::string RootFile::pathIn(const std::string& directory, const char* suffix) const
{
    return directory + "/" + fRootName + suffix;
}

void RootFile::forget()
{
    // Makes the next refresh() read the file again. The tree is emptied here, so pointers into it
    // end with this call.
    fLoaded = false;
    fBad = false;
    fStamp = Stamp();
    fTree = Key();
    fDirectory.clear();
}

LONG RootFile::refresh(const std::string& directory)
{
    if (directory.empty())
        return ERROR_PATH_NOT_FOUND;
    // Not waiting to open: a FIFO would hold every call until a writer came.
    FileDescriptor file(::open(pathIn(directory, ".reg").c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // Its size of -1 means no file. A missing store is thus remembered like a read one, and is
    // noticed as soon as a file appears.
    Stamp stamp;
    struct stat info {};
    if (file.get() >= 0) {
        if (::fstat(file.get(), &info) != 0)
            return kBadStore;
        if (!S_ISREG(info.st_mode)) {
            forget();
            char message[160];
            std::snprintf(message, sizeof message,
                          "Registry: %s.reg is no regular file; it is neither read nor replaced\n", fRootName);
            OutputDebugString(message);
            return kBadStore;
        }
        // Taken from the open descriptor, so it belongs to the very file read below, even when
        // another process renames a new one into place meanwhile.
        stamp = { info.st_dev, info.st_ino, info.st_size, info.st_mtim };
    } else if (errno != ENOENT) {
        // A missing file alone counts as an empty store. If other failures did as well, change()
        // could replace a file it was unable to read with a nearly empty one.
        return ERROR_ACCESS_DENIED;
    }
    // A bad file is remembered too: it is parsed and reported once, and again when its stamp or
    // the directory changes.
    if (fLoaded && directory == fDirectory && stamp == fStamp)
        return fBad ? kBadStore : ERROR_SUCCESS;

    fDirectory = directory;
    fStamp = stamp;
    fLoaded = true;
    fBad = false;
    fTree = Key();
    if (file.get() < 0)
        return ERROR_SUCCESS;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // The stamp is already set, so without this the next call would take the partly read
            // store for a loaded one.
            fLoaded = false;
            return kBadStore;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    int badLine = 0;
    if (!parse(text, fTree, badLine)) {
        // The error keeps change() from reaching its writer, so the file is not overwritten. The
        // tree is emptied because parse() may have filled part of it.
        fBad = true;
        fTree = Key();
        char message[160];
        std::snprintf(message, sizeof message, "Registry: %s.reg is not a registry store (line %d); it is left as it is\n",
                      fRootName, badLine);
        OutputDebugString(message);
        return kBadStore;
    }
    return ERROR_SUCCESS;
}

std::string storeDirectory()
{
    std::string configuration;
    // The variables are read in each call, so a changed setting takes effect with the next one.
    // This one names the configuration directory itself, while the others get a "tarnwick" part.
    if (const char* own = std::getenv("TW_CONFIG_DIR"); own && *own) {
        configuration = own;
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        configuration = std::string(xdg) + "/tarnwick";
    } else {
        const std::string home = homeDirectory();
        if (home.empty())
            return {};
        configuration = home + "/.config/tarnwick";
    }
    // "/cfg//" becomes "/cfg" and then "/cfg/registry", so one directory does not appear under two
    // spellings to the comparison in refresh().
    while (configuration.size() > 1 && configuration.back() == '/')
        configuration.pop_back();
    return configuration + "/registry";
}

LONG RootFile::read(const std::function<LONG(Key&)>& reader)
{
    // Takes no lock: write() renames a finished file into place, so a reader opens either the old
    // store or the new one, whole.
    const LONG result = refresh(storeDirectory());
    if (result != ERROR_SUCCESS)
        return result;
    return reader(fTree);
}

LONG RootFile::change(const std::function<LONG(Key&, bool&)>& writer)
{
    const std::string directory = storeDirectory();
    if (directory.empty())
        return ERROR_PATH_NOT_FOUND;
    // Comes first because the lock file lies in this directory.
    if (!makeDirectories(directory))
        return kStoreNotWritten;
    // Held to the end of the function, so reading, changing and writing form one step for other
    // processes that take the same lock.
    StoreLock lock(pathIn(directory, ".lock"));
    if (!lock.isLocked())
        return kStoreNotWritten;
    // Under the lock: what another process wrote last is the tree changed.
    LONG result = refresh(directory);
    if (result != ERROR_SUCCESS)
        return result;
    bool changed = false;
    result = writer(fTree, changed);
    if (result != ERROR_SUCCESS || !changed)
        return result;
    result = write(directory);
    // The tree holds a change the file does not; dropping it makes the next call read what is
    // really stored.
    if (result != ERROR_SUCCESS)
        forget();
    return result;
}

LONG RootFile::write(const std::string& directory)
{
    // A store that is a symbolic link is written through it: the file it
    // leads to is replaced and the link stays. A link that leads nowhere gives
    // way to the store.
    std::string target = pathIn(directory, ".reg");
    if (char* real = ::realpath(target.c_str(), nullptr)) {
        target = real;
        std::free(real);
    } else if (errno != ENOENT) {
        return kStoreNotWritten;
    }
    // A new store is for its user alone; an existing one keeps its permission bits, since the
    // rename puts a new file in its place.
    mode_t mode = 0600;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return kStoreNotWritten;
        mode = old.st_mode & 07777;
    }
    // Beside the target, because a rename is atomic only within one file system. mkostemp() writes
    // the name it chose over the X's, so `temporary` is the real path afterwards.
    std::string temporary = target + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return kStoreNotWritten;
    // The order matters: the data must be on the disk and the close must have worked before the
    // rename, or a crash could leave the store's name on an incomplete file.
    const bool written = ::fchmod(file.get(), mode) == 0 && writeAll(file.get(), serialize(fTree)) &&
                         ::fsync(file.get()) == 0 && file.close();
    // Until the rename the old store is untouched, so a failure just removes the temporary file.
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return kStoreNotWritten;
    }
    struct stat info {};
    // Remembers the file just written, so that the next refresh() does not read back what the tree
    // already holds. Without a stamp the file is read again.
    if (::stat(target.c_str(), &info) == 0)
        fStamp = { info.st_dev, info.st_ino, info.st_size, info.st_mtim };
    else
        fLoaded = false;
    return ERROR_SUCCESS;
}

FILETIME RootFile::lastWrite() const
{
    // The size is -1 when no file was found or after forget().
    if (fStamp.size < 0)
        return {};
    // 100-nanosecond steps since 1601-01-01.
    constexpr unsigned long long kEpochSeconds = 11644473600ull;
    // Unix second 0 gives 116444736000000000 steps, and 250 nanoseconds add 2, the rest being cut
    // off.
    const unsigned long long steps = (static_cast<unsigned long long>(fStamp.modified.tv_sec) + kEpochSeconds) *
                                         10000000ull +
                                     static_cast<unsigned long long>(fStamp.modified.tv_nsec) / 100ull;
    // The low half comes first, then the high half.
    return { static_cast<DWORD>(steps & 0xFFFFFFFFull), static_cast<DWORD>(steps >> 32) };
}

} // namespace tw::registry
