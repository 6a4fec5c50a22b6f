// The registry's tree of keys and values in memory, its text form in the
// store's files, and the file of one root: read again when another process
// replaced it, changed under the lock file and written atomically.
#pragma once

#include <platform/kernel.hpp>
#include <platform/types.hpp>

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::registry {

inline constexpr std::size_t kMaxKeyName = 255;
inline constexpr std::size_t kMaxValueName = 16383;
inline constexpr std::size_t kMaxData = 1024 * 1024;
// Keys below a root: the store writes each key's whole path, so its text
// grows with the square of the depth.
inline constexpr std::size_t kMaxDepth = 512;

// The registry's codes that the store writes and answers. The store sits
// below the registry's calls and includes nothing of them; registry.cpp
// checks that these are REG_DWORD, ERROR_BADDB and ERROR_CANTWRITE.
inline constexpr DWORD kDwordType = 4;  // four bytes, written as a number
inline constexpr LONG kBadStore = 1009;  // a file of another form
inline constexpr LONG kStoreNotWritten = 1013;

// The store's directory as the settings name it now (twRegistryDirectory);
// empty when none can be found.
std::string storeDirectory();

// ASCII letters without regard to case.
bool sameName(std::string_view a, std::string_view b);

struct Value {
    std::string name;
    DWORD type { 0 };  // REG_NONE
    std::string data;
};

struct Key {
    std::string name;
    std::vector<Value> values;
    // In the order of their names without regard to case.
    std::vector<std::unique_ptr<Key>> children;

    Key* child(std::string_view childName) const;
    // The child of that name, made when missing; `made` tells which.
    Key& childOrNew(std::string_view childName, bool& made);
    bool removeChild(std::string_view childName);
    Value* value(std::string_view valueName);
    bool removeValue(std::string_view valueName);
};

// The text form, whose first line is "TARNWICK REGISTRY 1".
std::string serialize(const Key& root);
// False, with the number of the first line that is not understood, for a
// text of another form.
bool parse(std::string_view text, Key& root, int& badLine);

// The key at that path below `root`; null when one on the way is missing.
Key* find(Key& root, const std::vector<std::string>& path);

// The file of one root key in the store's directory.
class RootFile {
public:
    explicit RootFile(const char* rootName) : fRootName(rootName) { }
    RootFile(const RootFile&) = delete;
    RootFile& operator=(const RootFile&) = delete;

    // Runs `reader` on the tree as the file holds it now.
    LONG read(const std::function<LONG(Key&)>& reader);
    // Runs `writer` on the tree under the store's lock; when it answers
    // ERROR_SUCCESS and sets `changed`, the file is written before the call
    // ends. A failed write leaves the file as it was and the tree is read
    // from it again.
    LONG change(const std::function<LONG(Key&, bool& changed)>& writer);
    // The time of the last change of the file; 0 when there is none.
    FILETIME lastWrite() const;
    void forget();

private:
    struct Stamp {
        dev_t device { 0 };
        ino_t inode { 0 };
        off_t size { -1 };
        timespec modified {};
        bool operator==(const Stamp&) const;
    };

    // Reads the file when it is not the one read last; kBadStore for a
    // file of another form.
    LONG refresh(const std::string& directory);
    std::string pathIn(const std::string& directory, const char* suffix) const;
    LONG write(const std::string& directory);

    const char* fRootName;
    std::string fDirectory;
    bool fLoaded { false };
    bool fBad { false };
    Stamp fStamp;
    Key fTree;
};

} // namespace tw::registry
