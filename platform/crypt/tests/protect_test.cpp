// The data-protection service: what it seals opens only for the same user's
// key and entropy and only unchanged, and the key is a file only its owner
// may read.
#include <platform/dpapi.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "tempfolder.hpp"

namespace {

// Points TW_CONFIG_DIR at a fresh temporary folder for its lifetime, so a test works with a key of
// its own. The destructor unsets the variable, then deletes the folder with the key in it.
class ConfigScope {
public:
    ConfigScope()
    {
        fDir = testing_support::makeTempFolder("/tmp/twprotectXXXXXX");
        ::setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
    }
    ~ConfigScope()
    {
        ::unsetenv("TW_CONFIG_DIR");
        std::filesystem::remove_all(fDir);
    }
    ConfigScope(const ConfigScope&) = delete;
    ConfigScope& operator=(const ConfigScope&) = delete;
    std::string keyPath() const { return fDir + "/protect/user.key"; }

private:
    std::string fDir;
};

// The blob borrows the string's buffer and copies nothing, so the string must outlive it and keep
// its size. The non-const reference keeps temporaries from binding.
DATA_BLOB blobOf(std::string& text)
{
    return { static_cast<DWORD>(text.size()), reinterpret_cast<BYTE*>(text.data()) };
}

std::vector<BYTE> seal(const std::string& secret, DATA_BLOB* entropy = nullptr)
{
    std::string in = secret;
    DATA_BLOB input = blobOf(in);
    DATA_BLOB output {};
    // Failure comes back as an empty vector. That is distinct from success because even an empty
    // secret has to seal to something, which the first test asserts.
    if (!CryptProtectData(&input, nullptr, entropy, nullptr, nullptr, 0, &output))
        return {};
    std::vector<BYTE> sealed(output.pbData, output.pbData + output.cbData);
    LocalFree(output.pbData);
    return sealed;
}

// The opened text, or "<refused>".
std::string open(std::vector<BYTE> sealed, DATA_BLOB* entropy = nullptr)
{
    DATA_BLOB input { static_cast<DWORD>(sealed.size()), sealed.data() };
    DATA_BLOB output {};
    if (!CryptUnprotectData(&input, nullptr, entropy, nullptr, nullptr, 0, &output))
        return "<refused>";
    std::string text(reinterpret_cast<char*>(output.pbData), output.cbData);
    LocalFree(output.pbData);
    return text;
}

} // namespace

TEST(DataProtection, OpensWhatItSealedAndHidesIt)
{
    ConfigScope config;
    for (const std::string& secret : { std::string("s3cret pass"), std::string(), std::string(300, 'x') }) {
        std::vector<BYTE> sealed = seal(secret);
        ASSERT_FALSE(sealed.empty());
        // An empty needle is found at position 0 of any string, so the empty secret searches for
        // other bytes instead.
        EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find(secret.empty() ? "\x01\x02" : secret),
                  std::string::npos);
        EXPECT_EQ(open(sealed), secret);
    }
    // Two seals of one secret differ: nothing tells that two are equal.
    EXPECT_NE(seal("same"), seal("same"));
}

TEST(DataProtection, RefusesChangedBlobsOtherEntropyAndOtherKeys)
{
    // Declared outside the inner block so that the sealed bytes and the entropy outlive the first
    // key.
    std::vector<BYTE> sealed;
    std::string salt = "salt";
    DATA_BLOB entropy = blobOf(salt);
    {
        ConfigScope config;
        sealed = seal("pass", &entropy);
        ASSERT_FALSE(sealed.empty());
        EXPECT_EQ(open(sealed, &entropy), "pass");
        EXPECT_EQ(open(sealed), "<refused>");
        for (std::size_t at : { std::size_t(0), std::size_t(6), sealed.size() - 1 }) {
            std::vector<BYTE> changed = sealed;
            changed[at] ^= 0x01;
            EXPECT_EQ(open(changed, &entropy), "<refused>") << "byte " << at;
        }
        EXPECT_EQ(open(std::vector<BYTE>(sealed.begin(), sealed.begin() + 10), &entropy), "<refused>");
    }
    // The first scope has removed its folder by now, so this one starts without that key while the
    // blob and the entropy stay the same.
    ConfigScope another;
    EXPECT_EQ(open(sealed, &entropy), "<refused>") << "another key";
}

TEST(DataProtection, KeyIsReadableByItsOwnerAloneAndRefusedOtherwise)
{
    ConfigScope config;
    std::vector<BYTE> sealed = seal("pass");
    struct stat status {};
    ASSERT_EQ(::stat(config.keyPath().c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Once others may read the key, both opening and sealing have to fail, even though the key
    // itself is unchanged.
    ASSERT_EQ(::chmod(config.keyPath().c_str(), 0644), 0);
    EXPECT_EQ(open(sealed), "<refused>");
    EXPECT_TRUE(seal("other").empty());
    // On failure seal() returns straight after CryptProtectData, without calling LocalFree, so the
    // error read here is the one that call left.
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}
