// twrc: the resource compiler. Usage: twrc -o <out.cpp> [--depfile <out.d>]
// [--on-demand <function>] <script.rc>. With --on-demand the source registers
// the resources when <function> is first called instead of when the module
// loads (for the platform library, which runs no code at load). On bad input it reports "file:line: message", exits with 1 and
// leaves no output file behind: outputs are written beside their place and
// renamed into it only when everything succeeded.
#include "diagnostics.hpp"
#include "output.hpp"
#include "script.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Options {
    std::string output;
    std::string depfile;
    std::string onDemand;
    std::string script;
    std::vector<std::string> includeDirectories;
};

constexpr const char* kUsage
    = "usage: twrc -o <out.cpp> [--depfile <out.d>] [--on-demand <function>] [-I <folder>]... <script.rc>";

bool isIdentifier(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

bool parseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "-o" || argument == "--depfile") && i + 1 < argc) {
            (argument == "-o" ? options.output : options.depfile) = argv[++i];
            continue;
        }
        if (argument == "-I" && i + 1 < argc) {
            options.includeDirectories.push_back(argv[++i]);
            continue;
        }
        if (argument == "--on-demand" && i + 1 < argc) {
            options.onDemand = argv[++i];
            if (!isIdentifier(options.onDemand))
                return false;
            continue;
        }
        if (argument.empty() || argument[0] == '-' || !options.script.empty())
            return false;
        options.script = argument;
    }
    return !options.output.empty() && !options.script.empty();
}

// A file written under a temporary name that becomes `path` on commit, and is
// removed otherwise.
class PendingFile {
public:
    explicit PendingFile(std::string path)
        : fPath(std::move(path))
        , fTemporary(fPath + ".tmp" + std::to_string(getpid()))
    {
    }
    ~PendingFile()
    {
        if (!fCommitted)
            std::remove(fTemporary.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool write(const std::string& text)
    {
        std::ofstream out(fTemporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        return static_cast<bool>(out);
    }
    bool commit()
    {
        fCommitted = std::rename(fTemporary.c_str(), fPath.c_str()) == 0;
        return fCommitted;
    }

private:
    std::string fPath;
    std::string fTemporary;
    bool fCommitted { false };
};

// A failed compilation must not leave an earlier output looking current.
void removeOutputs(const Options& options)
{
    std::error_code ignored;
    fs::remove(options.output, ignored);
    if (!options.depfile.empty())
        fs::remove(options.depfile, ignored);
}

int compile(const Options& options)
{
    const std::string& script = options.script;
    const twrc::Script compiled = twrc::compileScript(script, options.includeDirectories);

    PendingFile source(options.output);
    if (!source.write(twrc::generatedSource(compiled, fs::path(script).filename().string(), options.onDemand))) {
        std::cerr << "twrc: cannot write " << options.output << '\n';
        return 1;
    }
    if (options.depfile.empty())
        return source.commit() ? 0 : 1;

    PendingFile depfile(options.depfile);
    if (!depfile.write(twrc::depfileText(options.output, compiled))) {
        std::cerr << "twrc: cannot write " << options.depfile << '\n';
        return 1;
    }
    if (!source.commit() || !depfile.commit()) {
        std::cerr << "twrc: cannot rename the outputs into place\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options)) {
        std::cerr << "twrc: " << kUsage << '\n';
        return 1;
    }
    removeOutputs(options);
    try {
        return compile(options);
    } catch (const twrc::Error& error) {
        std::cerr << error.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "twrc: " << error.what() << '\n';
    }
    removeOutputs(options);
    return 1;
}
