// The help systems' entries: WinHelp and the HTML help control's HtmlHelp,
// which the help bridge forwards to.
//
// There is no help viewer here. WinHelp records each request and answers
// TRUE for a known command. HtmlHelp keeps the window types it is given
// (HH_SET_WIN_TYPE, a 192-byte HH_WINTYPE whose texts it copies) and
// answers HH_DISPLAY_TOPIC with the help window of the target's window type
// ("file::/topic>type"; no type: the default one): a hidden top-level window
// made on the calling thread at the first display and kept for later ones,
// titled with the type's caption, which WM_CLOSE takes down like any window.
// HH_CLOSE_ALL destroys the help windows. Every call is recorded.
#pragma once

#include <platform/types.hpp>
#include <platform/window.hpp>

#include <string>
#include <vector>

// --- WinHelp ------------------------------------------------------------------------------

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_SETINDEX = 0x0005;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_FORCEFILE = 0x0009;
inline constexpr UINT HELP_FINDER = 0x000B;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_COMMAND = 0x0102;
inline constexpr UINT HELP_PARTIALKEY = 0x0105;

// `data` is a number, or with HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND a
// text (a keyword, a macro). FALSE with ERROR_INVALID_PARAMETER for another
// command, and for a command that needs a file without one.
BOOL WinHelp(HWND window, LPCSTR file, UINT command, ULONG_PTR data);
inline BOOL WinHelpA(HWND window, LPCSTR file, UINT command, ULONG_PTR data)
{
    return WinHelp(window, file, command, data);
}

// --- HTML help ----------------------------------------------------------------------------

inline constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
inline constexpr UINT HH_DISPLAY_TOC = 0x0001;
inline constexpr UINT HH_DISPLAY_INDEX = 0x0002;
inline constexpr UINT HH_DISPLAY_SEARCH = 0x0003;
inline constexpr UINT HH_SET_WIN_TYPE = 0x0004;
inline constexpr UINT HH_GET_WIN_TYPE = 0x0005;
inline constexpr UINT HH_GET_WIN_HANDLE = 0x0006;
inline constexpr UINT HH_HELP_CONTEXT = 0x000F;
inline constexpr UINT HH_CLOSE_ALL = 0x0012;

inline constexpr DWORD HHWIN_PARAM_PROPERTIES = 0x0002;
inline constexpr DWORD HHWIN_PARAM_RECT = 0x0010;
inline constexpr DWORD HHWIN_PARAM_NAV_WIDTH = 0x0020;
inline constexpr DWORD HHWIN_PARAM_TB_FLAGS = 0x0100;
inline constexpr DWORD HHWIN_PARAM_EXPANSION = 0x0200;
inline constexpr DWORD HHWIN_PARAM_TABPOS = 0x0400;

inline constexpr int HH_MAX_TABS = 19;

struct HH_WINTYPE {
    int cbStruct;  // 192
    BOOL fUniCodeStrings;
    LPCSTR pszType;
    DWORD fsValidMembers;
    DWORD fsWinProperties;
    LPCSTR pszCaption;
    DWORD dwStyles;
    DWORD dwExStyles;
    RECT rcWindowPos;
    int nShowState;
    HWND hwndHelp;
    HWND hwndCaller;
    DWORD* paInfoTypes;
    HWND hwndToolBar;
    HWND hwndNavigation;
    HWND hwndHTML;
    int iNavWidth;
    RECT rcHTML;
    LPCSTR pszToc;
    LPCSTR pszIndex;
    LPCSTR pszFile;
    LPCSTR pszHome;
    DWORD fsToolBarFlags;
    BOOL fNotExpanded;
    int curNavType;
    int tabpos;
    int idNotify;
    BYTE tabOrder[HH_MAX_TABS + 1];
    int cHistory;
    LPCSTR pszJump1;
    LPCSTR pszJump2;
    LPCSTR pszUrlJump1;
    LPCSTR pszUrlJump2;
    RECT rcMinSize;
    int cbInfoTypes;
};
static_assert(sizeof(HH_WINTYPE) == 192);

// HH_SET_WIN_TYPE needs a record of 192 bytes with a type name (else null,
// ERROR_INVALID_PARAMETER) and answers the type's help window when there is
// one; HH_DISPLAY_TOPIC answers the help window (null without a target);
// other commands answer null.
HWND HtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
inline HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data)
{
    return HtmlHelp(caller, file, command, data);
}

// --- For tests ------------------------------------------------------------------------------

struct TwHelpRequest {
    bool html;           // HtmlHelp, else WinHelp
    HWND window;
    std::string file;
    UINT command;
    ULONG_PTR data;      // a number given
    std::string text;    // a text given (a keyword, a macro)
    // HtmlHelp: the target read ("file::/topic>type"), the window type's
    // caption and the window answered.
    std::string compiledFile;
    std::string topic;
    std::string windowType;
    std::string caption;
    HWND answer;
};
// The last 100 requests of both kinds.
std::vector<TwHelpRequest> twLastHelpRequests();
// The window types HtmlHelp was given, by name, with their copied texts.
struct TwHelpWindowType {
    std::string name;
    std::string caption;
    DWORD validMembers;
    DWORD properties;
    RECT windowPos;
    std::string toc, index, file, home;
    std::string jump1, jump2, urlJump1, urlJump2;
};
std::vector<TwHelpWindowType> twHelpWindowTypes();
// Forgets the requests and the window types, and destroys the help windows.
void twResetHelp();
