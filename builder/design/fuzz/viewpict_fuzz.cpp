// Fuzz target of the picture file readers. A picture file lies beside a
// project that anybody may have sent, so the readers meet damaged files:
// they read nothing outside the file, allocate nothing the file cannot
// hold, and what a read keeps is whole, writes out and reads back the same.
#include "design/viewpict.hpp"

#include <fileinfo.hpp>
#include <kelapp.hpp>
#include <typedarray.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

namespace {

const std::string& scratchDirectory()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz-viewpict-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        return std::string(pattern);
    }();
    return path;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    if (size && std::fwrite(data, 1, size, out) != size)
        std::abort();
    std::fclose(out);
}

// The views of every list but the pseudo classes', by name.
std::multiset<std::string> views(const KelClassViewPictureMgr& manager)
{
    KelPrimitiveArray<KelAtom> names;
    manager.getStringListOfClassViews(names);
    std::multiset<std::string> result;
    for (long i = 0; i < names.length(); ++i) {
        const std::string name = static_cast<KelAtom*>(names.getElementPtr(i))->str();
        if (name.rfind(std::string(kelTemplateClassPictures) + "::", 0) != 0
            && name.rfind(std::string(kelControlClassPictures) + "::", 0) != 0)
            result.insert(name);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& directory = scratchDirectory();
    const std::string runtime = directory + "/runtime.kelpicfile";
    writeFile(runtime, data, size);

    // The bytes as one class record: a short record of no pictures (an empty
    // name and a count of 0) is whole, so only the sanitizers judge this read.
    {
        KelViewPictureList list;
        list.readClassInFromDisk(KelFilePath(runtime.c_str()), KelAtom(), 0);
    }

    // The bytes as the runtime classes' manager file.
    KEL::setLaunchPath(KelFilePath((directory + "/Tarnwick").c_str()));
    KelClassViewPictureMgr manager;
    manager.readInRuntimePictures();
    if (manager.getCount() != manager.getRuntimeCount(true))
        std::abort();
    // What was read writes out and reads back to the same pictures. Opened
    // as the runtime project, the lists are project lists, which the
    // manager file holds; the pseudo classes it leaves out.
    if (manager.getCount() > 0) {
        KelFileInfo info;
        info.setFilePath(KelFilePath((directory + "/runtime.kpj").c_str()), 0);
        manager.openProject(info);
        if (!manager.writeManagerFile(KelFilePath((directory + "/runtime").c_str())))
            std::abort();
        KelClassViewPictureMgr again;
        again.readInRuntimePictures();
        if (views(again) != views(manager))
            std::abort();
    }
    return 0;
}
