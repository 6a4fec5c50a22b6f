// The binary table reader's failures: what each records before it is thrown,
// and the texts it builds when asked for them.
#include "btabexcept.hpp"

#include "string.hpp"

#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

std::string nameText(const char* name)
{
    // A numeric resource name is an integer in the shape of a pointer and must not be read as
    // text: 101 becomes "Resource ID# 101".
    if (IS_INTRESOURCE(name)) {
        char text[40];
        std::snprintf(text, sizeof text, "Resource ID# %ld", static_cast<long>(reinterpret_cast<std::uintptr_t>(name)));
        return text;
    }
    return name ? name : "";
}

} // namespace

// The name is turned into text now, because the caller's pointer may no longer be valid when a
// message is asked for.
void KelBadBinaryException::record(HMODULE module, const char* name)
{
    fModule = module;
    fIntName = IS_INTRESOURCE(name) && name != nullptr;
    fName = nameText(name);
}

// A null module yields the path of the running program, as GetModuleFileName defines it.
std::string KelBadBinaryException::modulePath() const
{
    char path[MAX_PATH] = "";
    GetModuleFileName(fModule, path, sizeof path);
    return path;
}

BOOL KelBadBinaryException::copyOut(const std::string& text, char* buffer, UINT maxLength, UINT* helpContext)
{
    return kelCopyErrorMessage(text.c_str(), buffer, maxLength, helpContext);
}

BOOL KelResourceTableNotFoundException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    KelString text;
    text.format("Resource table '%s' not found in module '%s'", name().c_str(), modulePath().c_str());
    return copyOut(static_cast<const char*>(text), buffer, maxLength, helpContext);
}

// Throws a pointer, so a handler has to catch this class by pointer. The reader passes the
// resource type as `name`, and the message shows that type as the table.
void KelResourceTableNotFoundException::raise(HMODULE module, const char* name)
{
    throw &recorded<KelResourceTableNotFoundException>(module, name);
}

BOOL KelBadBinaryHeaderFormatException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    KelString title;
    title.loadKpjString(2013);
    KelString detail;
    // An image without a name gets a text that takes no argument; otherwise the name is inserted
    // into the other text.
    if (name().empty())
        detail.loadKpjString(2015);
    else
        detail.formatKpjMessage(2014, name().c_str());
    KelString text;
    text.format("%s %s\n%s", modulePath().c_str(), static_cast<const char*>(title),
                static_cast<const char*>(detail));
    return copyOut(static_cast<const char*>(text), buffer, maxLength, helpContext);
}

void KelBadBinaryHeaderFormatException::raise(HMODULE module, const char* name)
{
    throw &recorded<KelBadBinaryHeaderFormatException>(module, name);
}

BOOL KelDontKnowHowToConvertException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    KelString text;
    text.format("%s:\nUnable to convert binary table version %ld.%ld in\n%s", modulePath().c_str(), fMajor,
                fMinor, name().c_str());
    return copyOut(static_cast<const char*>(text), buffer, maxLength, helpContext);
}

// `major` and `minor` are the version found in the image. They are stored after recorded() has
// taken module and name and before the throw, so that GetErrorMessage() can print them.
void KelDontKnowHowToConvertException::raise(HMODULE module, const char* name, long major, long minor)
{
    auto& exception = recorded<KelDontKnowHowToConvertException>(module, name);
    exception.fMajor = major;
    exception.fMinor = minor;
    throw &exception;
}
