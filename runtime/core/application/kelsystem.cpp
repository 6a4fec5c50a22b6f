// The platform queries and wrappers of the core: everything here is a
// translation between the framework's values and the platform's.
#include "kelsystem.hpp"

#include "string.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <array>

namespace {

// Indexed directly by the modality value, so the entries have to stay in the order of the
// KelMessageBoxModality enumerators.
constexpr UINT kModality[] = { MB_SYSTEMMODAL, MB_APPLMODAL, MB_TASKMODAL };

constexpr UINT kSimpleBeep = 0xFFFFFFFF;
// Indexed by the KelBeepType value, so the order matters here too; kelBeep answers a value outside
// the six entries with the simple beep.
constexpr std::array<UINT, 6> kBeeps = {
    kSimpleBeep, MB_ICONASTERISK, MB_ICONEXCLAMATION, MB_ICONHAND, MB_ICONQUESTION, MB_OK,
};

// The top bit of the version word is set on the Windows 95 family and Win32s.
constexpr DWORD kNotNTBit = 0x80000000;
// In the packing of VersionWord::version() this is 3 * 256 + 149: version 4.0 (1024) lies above
// it, 3.51 (819) below.
constexpr unsigned short kFirstNewShell = 917; // 3.95

struct VersionWord {
    DWORD word;
    unsigned major() const { return LOBYTE(word); }
    unsigned minor() const { return HIBYTE(word); }
    // The major number goes in the high byte, so versions compare as plain integers: 3.51 gives
    // 819, 4.0 gives 1024.
    unsigned short version() const { return static_cast<unsigned short>(major() * 256 + minor()); }
    bool isNT() const { return (word & kNotNTBit) == 0; }
    // Off NT the top bit of the high word is the platform flag and is masked out: 0xC0000004 gives
    // build 0x4000, not 0xC000.
    unsigned long build() const { return isNT() ? HIWORD(word) : HIWORD(word) & 0x7FFF; }
};

// The NT bit is tested first, because the major number tells Win32s from Windows 95 only when that
// bit is set.
KelOSVersion osVersion(const VersionWord& v)
{
    if (v.isNT())
        return kelWinNT;
    return v.major() < 4 ? kelWin32s : kelWin95;
}

} // namespace

// A zero owner means the calling thread's active window. The type, button and response enumerators
// must equal the platform's numbers, since they are cast without a table.
KelMessageBoxResponse kelMessageBox(long owner, KelMessageBoxType type, KelMessageBoxButtons buttons,
                                    KelMessageBoxModality modality, const char* text,
                                    const char* caption, int defaultButton)
{
    HWND window = owner ? reinterpret_cast<HWND>(owner) : GetActiveWindow();
    UINT style = static_cast<UINT>(type) | static_cast<UINT>(buttons);
    // The check guards the table index; a modality out of range adds no flag, which the platform
    // takes as MB_APPLMODAL.
    if (modality >= kelSystemModal && modality <= kelTaskModal)
        style |= kModality[modality];
    // MB_TASKMODAL disables the thread's top-level windows only when the box has no owner, so even
    // an owner given by the caller is dropped.
    if (modality == kelTaskModal)
        window = nullptr;
    // Any value other than 2 or 3 leaves the first button as the default.
    if (defaultButton == 2)
        style |= MB_DEFBUTTON2;
    else if (defaultButton == 3)
        style |= MB_DEFBUTTON3;
    return static_cast<KelMessageBoxResponse>(MessageBox(window, text, caption, style));
}

void kelBeep(KelBeepType type)
{
    // The sign is tested before the cast, which would turn a negative value into a huge index.
    bool known = type >= 0 && static_cast<std::size_t>(type) < kBeeps.size();
    MessageBeep(known ? kBeeps[static_cast<std::size_t>(type)] : kSimpleBeep);
}

KelOSVersion kelOsVersionOf(unsigned long word, unsigned short& version, unsigned long& build)
{
    VersionWord v { word };
    version = v.version();
    build = v.build();
    return osVersion(v);
}

void kelOsVersionStringOf(unsigned long word, KelString& text)
{
    VersionWord v { word };
    // Narrowed because the formats below read it with %u, which takes an unsigned and not an
    // unsigned long.
    unsigned build = static_cast<unsigned>(v.build());
    switch (osVersion(v)) {
    case kelWinNT:
        text.format("Microsoft Windows NT %u.%u (Build: %u)", v.major(), v.minor(), build);
        return;
    case kelWin32s:
        text.format("Microsoft Win32s %u.%u (Build: %u)", v.major(), v.minor(), build);
        return;
    case kelWin95:
        if (v.version() >= kFirstNewShell) {
            text.format("Microsoft Windows 95 %u.%u (Build: %u)", v.major(), v.minor(), build);
            return;
        }
        break;
    case kelWin16:
        break;
    }
    text.format("Microsoft Windows %u.%u - MS-DOS %u.%u", v.major(), v.minor(),
                static_cast<unsigned>(v.word >> 24), static_cast<unsigned>((v.word >> 16) & 0xFF));
}

// NT counts as well once its version is high enough: NT 4.0 (1024) answers true, NT 3.51 (819)
// false. Win32s is refused whatever its version.
bool kelIsWin95InterfaceOf(unsigned long word)
{
    unsigned short version = 0;
    unsigned long build = 0;
    return kelOsVersionOf(word, version, build) != kelWin32s && version >= kFirstNewShell;
}

KelOSVersion kelGetOsVersion(unsigned short& version, unsigned long& build)
{
    return kelOsVersionOf(GetVersion(), version, build);
}

void kelGetOsVersionString(KelString& text)
{
    kelOsVersionStringOf(GetVersion(), text);
}

bool kelIsWin95Interface()
{
    return kelIsWin95InterfaceOf(GetVersion());
}

namespace {

KelOSVersion runningOs()
{
    unsigned short version = 0;
    unsigned long build = 0;
    return kelGetOsVersion(version, build);
}

} // namespace

bool kelIsWin95() { return runningOs() == kelWin95; }
bool kelIsWin32s() { return runningOs() == kelWin32s; }
bool kelIsWinnt() { return runningOs() == kelWinNT; }
bool kelIsWin16() { return runningOs() == kelWin16; }

void kelOutputDebugString(const char*) { }

#ifdef KEL_DEBUG
// KEL_DEBUG decides which of the two symbols exists, so a client that refers to the other one
// fails at link time instead of mixing builds.
extern "C" void kel_Please_Link_To_Debug_Tarnwick_Library() { }
#else
extern "C" void kel_Please_Link_To_Release_Tarnwick_Library() { }
#endif

// Without an application object every thread counts as the application's.
bool kelIsApplicationThread()
{
    CWinApp* app = AfxGetApp();
    return !app || app->m_nThreadID == GetCurrentThreadId();
}
