// A test program's own web root: a fresh folder named by "KEL_WWW_ROOT",
// which the core reads once a process, so the test program makes one at
// its start, before anything reads the variable, and removes it at its end.
#pragma once

#include "tempfolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class TestWebRoot {
public:
    // `pattern` ends in "XXXXXX"; the root is its folder's "www". Never /tmp
    // itself in its place: the end removes the whole folder.
    explicit TestWebRoot(const char* pattern) : fOutside(makeTempFolder(pattern)), fRoot(fOutside + "/www")
    {
        std::filesystem::create_directories(fRoot);
        setenv("KEL_WWW_ROOT", fRoot.c_str(), 1);
    }
    ~TestWebRoot()
    {
        std::error_code ignored;
        std::filesystem::remove_all(fOutside, ignored);
    }
    TestWebRoot(const TestWebRoot&) = delete;
    TestWebRoot& operator=(const TestWebRoot&) = delete;

    const std::string& outside() const { return fOutside; }
    const std::string& root() const { return fRoot; }

private:
    std::string fOutside;
    std::string fRoot;
};

} // namespace testing_support
