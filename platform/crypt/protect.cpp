// CryptProtectData and CryptUnprotectData on a key of the user's own, with
// the AES-256-GCM of the system's cryptography library.
#include <platform/dpapi.hpp>

#include <platform/kernel.hpp>
#include <platform/registry.hpp>

#include <openssl/evp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// Names the blob's form, so that a later form can be told apart.
constexpr BYTE kMagic[4] = { 'T', 'W', 'P', '1' };
// 4 + 12 + 16 = 32 bytes around the data, laid out as magic, nonce, encrypted data, tag. Ten bytes
// of data make a blob of 42.
constexpr std::size_t kOverhead = sizeof(kMagic) + kNonceSize + kTagSize;

using Key = std::vector<unsigned char>;

// Owns one descriptor and closes it on each way out of a function. It may hold the negative result
// of a failed open, which is not closed; copying is barred so that no descriptor is closed twice.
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

private:
    int fFd;
};

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// getrandom may be interrupted or return fewer bytes than asked, so the loop goes on until the
// buffer is full. On false the buffer may be partly filled and must not be used.
bool randomBytes(unsigned char* into, std::size_t count)
{
    while (count > 0) {
        const ssize_t got = ::getrandom(into, count, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string protectDirectory()
{
    std::string registry = twRegistryDirectory();
    if (registry.empty())
        return {};
    const std::size_t slash = registry.rfind('/');
    // A sibling of the registry directory: "/home/u/data/registry" gives "/home/u/data/protect",
    // and a bare name gives "./protect".
    return (slash == std::string::npos ? std::string(".") : registry.substr(0, slash)) + "/protect";
}

bool makeDirectories(const std::string& path)
{
    // Creates each leading part in turn: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the
    // root slash, and a part that already exists is no error.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// The key of a file only its owner, this user, may read or write.
std::optional<Key> readKey(const std::string& path)
{
    // O_NOFOLLOW makes the open fail if the file name itself is a symbolic link.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0)
        return std::nullopt;
    struct stat status {};
    // The checks go through the open descriptor, so they concern the very file that is read below.
    // Mask 077 refuses a mode such as 0640, where the group may read.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 077) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return Key {};
    }
    Key key(kKeySize);
    std::size_t have = 0;
    while (have < kKeySize) {
        const ssize_t got = ::read(file.get(), key.data() + have, kKeySize - have);
        if (got <= 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    // A short file is refused rather than replaced, since a new key could not open blobs made with
    // the former one.
    if (have != kKeySize) {
        SetLastError(ERROR_ACCESS_DENIED);
        return Key {};
    }
    return key;
}

// Made once: written to a file of its own and linked into place, so that two
// processes that make it at once agree on the one that was linked first.
std::optional<Key> makeKey(const std::string& directory, const std::string& path)
{
    Key key(kKeySize);
    if (!randomBytes(key.data(), key.size()))
        return std::nullopt;
    std::string temporary = directory + "/user.key.XXXXXX";
    // mkostemp writes the chosen name over the X characters, so the string has to be modifiable.
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    // The key is complete and flushed before it gets its final name, so a reader that finds that
    // name does not see a half-written key.
    const bool written = ::fchmod(file.get(), 0600) == 0
        && ::write(file.get(), key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(file.get()) == 0;
    // link fails if the path exists, where rename would replace it, so a key already in use is not
    // overwritten. The temporary name is removed in either case; after success the file lives on
    // under its final name.
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    ::unlink(temporary.c_str());
    if (linked)
        return key;
    return std::nullopt;
}

// The user's key; an empty key when the key file is refused, none when it
// cannot be read or made.
Key userKey()
{
    const std::string directory = protectDirectory();
    if (directory.empty() || !makeDirectories(directory)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    const std::string path = directory + "/user.key";
    if (std::optional<Key> existing = readKey(path))
        return *existing;
    if (std::optional<Key> made = makeKey(directory, path))
        return *made;
    // Another process linked its key first.
    if (std::optional<Key> existing = readKey(path))
        return *existing;
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
}

const unsigned char* bytesOf(const DATA_BLOB* blob)
{
    return blob && blob->cbData ? blob->pbData : nullptr;
}

int sizeOf(const DATA_BLOB* blob)
{
    return blob ? static_cast<int>(blob->cbData) : 0;
}

bool validBlob(const DATA_BLOB* blob)
{
    // The upper limit keeps the size plus the 32 bytes of overhead within an int, the length type
    // of the EVP calls. An empty blob may have a null pointer, a non-empty one may not.
    return blob && (blob->cbData == 0 || blob->pbData) && blob->cbData < 0x7FFFFFFFu - kOverhead;
}

BYTE* allocate(std::size_t size)
{
    // Asks for at least one byte, so a null result means lack of memory even for empty data.
    return static_cast<BYTE*>(std::malloc(size ? size : 1));
}

BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace

// Builds the whole blob in one buffer and hands it over through dataOut only on success; the
// caller then owns it. The unnamed parameters have no effect on the result.
BOOL CryptProtectData(DATA_BLOB* dataIn, LPCWSTR, DATA_BLOB* entropy, void*, void*, DWORD, DATA_BLOB* dataOut)
{
    if (!validBlob(dataIn) || !dataOut || (entropy && !validBlob(entropy)))
        return fail(ERROR_INVALID_PARAMETER);
    const Key key = userKey();
    if (key.size() != kKeySize)
        return FALSE;
    const std::size_t size = kOverhead + dataIn->cbData;
    BYTE* out = allocate(size);
    if (!out)
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    std::memcpy(out, kMagic, sizeof(kMagic));
    unsigned char* nonce = out + sizeof(kMagic);
    unsigned char* sealed = nonce + kNonceSize;
    unsigned char* tag = sealed + dataIn->cbData;
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    // Each call draws a new nonce, because GCM must not use one twice with the same key; so equal
    // data gives different blobs. Updates with a null output feed the magic and the entropy into
    // the tag without storing them. Null and empty entropy count as the same, and the tag can be
    // fetched only after the final call.
    const bool ok = context && randomBytes(nonce, kNonceSize)
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length, kMagic, sizeof(kMagic)) == 1
        && (sizeOf(entropy) == 0
            || EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(entropy), sizeOf(entropy)) == 1)
        && (dataIn->cbData == 0
            || EVP_EncryptUpdate(context.get(), sealed, &length, dataIn->pbData, sizeOf(dataIn)) == 1)
        && EVP_EncryptFinal_ex(context.get(), sealed + dataIn->cbData, &length) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
    if (!ok) {
        std::free(out);
        return fail(ERROR_INVALID_DATA);
    }
    dataOut->cbData = static_cast<DWORD>(size);
    dataOut->pbData = out;
    return TRUE;
}

BOOL CryptUnprotectData(DATA_BLOB* dataIn, LPWSTR* description, DATA_BLOB* entropy, void*, void*, DWORD,
                        DATA_BLOB* dataOut)
{
    // Cleared before any check, so the caller finds a defined value on failure too.
    if (description)
        *description = nullptr;
    if (!validBlob(dataIn) || !dataOut || (entropy && !validBlob(entropy)))
        return fail(ERROR_INVALID_PARAMETER);
    // The length test comes first: it keeps memcmp within the blob and the subtraction below from
    // wrapping. A blob of exactly 32 bytes is valid in form and holds empty data.
    if (dataIn->cbData < kOverhead || std::memcmp(dataIn->pbData, kMagic, sizeof(kMagic)) != 0)
        return fail(ERROR_INVALID_DATA);
    const Key key = userKey();
    if (key.size() != kKeySize)
        return FALSE;
    const unsigned char* nonce = dataIn->pbData + sizeof(kMagic);
    const unsigned char* sealed = nonce + kNonceSize;
    const std::size_t size = dataIn->cbData - kOverhead;
    unsigned char tag[kTagSize];
    std::memcpy(tag, sealed + size, kTagSize);
    BYTE* out = allocate(size);
    if (!out)
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    // The magic and the entropy have to be fed in the same order as when protecting, or the tag
    // will not match. The expected tag is set before the final call, which does the comparison.
    const bool ok = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &length, kMagic, sizeof(kMagic)) == 1
        && (sizeOf(entropy) == 0
            || EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(entropy), sizeOf(entropy)) == 1)
        && (size == 0 || EVP_DecryptUpdate(context.get(), out, &length, sealed, static_cast<int>(size)) == 1)
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1
        && EVP_DecryptFinal_ex(context.get(), out + size, &length) == 1;
    // Altered data, a different key and different entropy all end here with the same error. GCM
    // yields its output before the tag is checked, so the buffer is given up and dataOut stays
    // untouched.
    if (!ok) {
        std::memset(out, 0, size);
        std::free(out);
        return fail(ERROR_INVALID_DATA);
    }
    dataOut->cbData = static_cast<DWORD>(size);
    dataOut->pbData = out;
    return TRUE;
}
