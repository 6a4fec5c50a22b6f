// A registry store of its own, in a fresh directory, for the scope: the
// configuration directory points there, and both it and the handles of the
// registry are put back afterwards.
#pragma once

#include <platform/registry.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tempfolder.hpp"

namespace testing_support {

class RegistryScope {
public:
    RegistryScope()
    {
        fDirectory = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "tw-tests-registry-XXXXXX").string());
        if (const char* old = std::getenv("TW_CONFIG_DIR"))
            fSaved = old;
        setenv("TW_CONFIG_DIR", fDirectory.c_str(), 1);
        twResetRegistry();
    }
    ~RegistryScope()
    {
        twResetRegistry();
        if (fSaved)
            setenv("TW_CONFIG_DIR", fSaved->c_str(), 1);
        else
            unsetenv("TW_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(fDirectory, ignored);
    }
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

    const std::string& directory() const { return fDirectory; }

private:
    std::string fDirectory;
    std::optional<std::string> fSaved;
};

} // namespace testing_support
