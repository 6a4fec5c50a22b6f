// A registry store of a test's own in a fresh directory, in which the test
// names in-process servers and type libraries under HKEY_CLASSES_ROOT.
#pragma once

#include "fixtures/server.hpp"

#include <platform/registry.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include "tempfolder.hpp"

class ServerStore {
public:
    ServerStore()
    {
        if (const char* old = std::getenv("TW_CONFIG_DIR"))
            fSaved = old;
        fDirectory = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "twoleserversXXXXXX").string());
        setenv("TW_CONFIG_DIR", fDirectory.c_str(), 1);
        twResetRegistry();
    }
    ~ServerStore()
    {
        twResetRegistry();
        if (fSaved)
            setenv("TW_CONFIG_DIR", fSaved->c_str(), 1);
        else
            unsetenv("TW_CONFIG_DIR");
        if (!fDirectory.empty())
            std::filesystem::remove_all(fDirectory);
    }
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    const std::string& directory() const { return fDirectory; }

    // The key's default value, of that type and those bytes as they stand.
    void set(const std::string& key, DWORD type, const std::string& bytes) const
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                 nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(handle, "", 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }
    // A text as a program writes it, with its terminator.
    void setText(const std::string& key, const std::string& text) const
    {
        set(key, REG_SZ, std::string(text.c_str(), text.size() + 1));
    }
    void makeKey(const std::string& key) const
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                 nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }

private:
    std::optional<std::string> fSaved;
    std::string fDirectory;
};
