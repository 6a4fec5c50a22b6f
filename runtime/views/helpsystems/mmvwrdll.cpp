// The multimedia viewer library's wrapper: loaded from the libraries'
// directory for as long as the wrapper lives, its entries bound by name.
#include <mmvwrdll.hpp>

#include "helpsystems/helplibraries.hpp"

#include <keldebug.hpp>

#include <platform/kernel.hpp>

namespace {

// Read by the debug flavour's assertions only.
[[maybe_unused]] constexpr const char* kNotLoaded = "MultiMedia Viewer DLL did not load";

template <class Entry>
Entry bound(void* module, const char* name)
{
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
}

} // namespace

KelMMViewerDll::KelMMViewerDll() : KelDll(kelHelpLibraryPath(kelHelpLibraryNames().multimedia))
{
    if (!open())
        return;
    fFromMVB = bound<FromMVB>(module(), "VWRFROMMVB");
    fCommand = bound<Command>(module(), "VWRCOMMAND");
    fQuit = bound<Quit>(module(), "VWRQUIT");
}

KelMMViewerDll::~KelMMViewerDll() = default;

unsigned short KelMMViewerDll::VwrFromMVB(char* file)
{
    KEL_ASSERT_MSG(dllOpen(), kNotLoaded);
    return dllOpen() && fFromMVB ? fFromMVB(file) : 0;
}

unsigned short KelMMViewerDll::VwrCommand(unsigned short viewer, char* file, char* macro, unsigned short jumpToContext)
{
    KEL_ASSERT_MSG(dllOpen(), kNotLoaded);
    return dllOpen() && fCommand ? fCommand(viewer, file, macro, jumpToContext) : 0;
}

int KelMMViewerDll::VwrQuit(unsigned short viewer)
{
    KEL_ASSERT_MSG(dllOpen(), kNotLoaded);
    return dllOpen() && fQuit ? fQuit(viewer) : 0;
}
