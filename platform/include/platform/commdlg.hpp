// The common dialogs: opening and saving files, choosing a colour and a font.
//
// Without a display each dialog takes the next answer a test scripted
// (twScriptFileDialogs, twScriptColorDialogs, twScriptFontDialogs) and
// records what it was asked. A dialog is modal like a message box (user.hpp):
// its owner is disabled and the thread's waiting messages are handled while
// it is up. An answer the dialog would not accept (a file that must exist
// and does not, a size outside the limits, a choice the hook refuses, an
// overwrite the user declines) is skipped and the next one taken, as a user
// would choose again; with no answer left the dialog is cancelled. A dialog
// answers FALSE for a cancel and for an error; CommDlgExtendedError tells
// them apart (0 for a cancel).
//
// File dialogs write the choice into lpstrFile in the system's path form
// ('/'): one file as its whole path and a NUL; several (OFN_ALLOWMULTISELECT,
// all in one directory) with OFN_EXPLORER as the directory, a NUL, each name
// and a NUL, and one more NUL, and a single file so chosen as its whole path
// and two NULs; without OFN_EXPLORER as the directory and the names
// separated by blanks and ended by a NUL. nFileOffset is where the (first)
// name starts, nFileExtension where its extension starts (0: none, or
// several files), lpstrFileTitle receives the name of a single file. A name
// without an extension gets lpstrDefExt. A choice that does not fit
// nMaxFile (or nMaxFileTitle) fails with FNERR_BUFFERTOOSMALL: nothing of it
// is written, only the size it needs into the first two bytes when there is
// room for them.
//
// With OFN_ENABLEHOOK the hook gets WM_INITDIALOG (lParam the OPENFILENAME)
// on a hidden window of the dialog, and before a choice is accepted
// WM_NOTIFY with CDN_FILEOK (OFN_EXPLORER) or WM_COMMAND IDOK; a non-zero
// answer refuses the choice. The dialog's window holds the list of file
// types, a drop-down combo box (identifier 0x470) of the filters'
// descriptions whose selection is the filter of the choice.
#pragma once

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/types.hpp>
#include <platform/user.hpp>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LPOFNHOOKPROC LPCCHOOKPROC;
typedef LPOFNHOOKPROC LPCFHOOKPROC;

// --- Errors ------------------------------------------------------------------------------------

inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_NOHOOK = 0x000B;
inline constexpr DWORD CFERR_MAXLESSTHANMIN = 0x2002;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// The error of the calling thread's last common dialog; 0 after a cancel or
// a choice.
DWORD CommDlgExtendedError();

// --- Files -------------------------------------------------------------------------------------

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_SHAREAWARE = 0x00004000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
inline constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
inline constexpr DWORD OFN_NOLONGNAMES = 0x00040000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAME OPENFILENAMEA;
typedef OPENFILENAME* LPOPENFILENAME;
static_assert(sizeof(OPENFILENAME) == 76);

// The file dialog's notification to an explorer-style hook.
inline constexpr UINT CDN_FIRST = 0U - 601U;
inline constexpr UINT CDN_FILEOK = CDN_FIRST - 5;
struct OFNOTIFY {
    NMHDR hdr;
    LPOPENFILENAME lpOFN;
    LPSTR pszFile;
};

// TRUE when a file was chosen. lStructSize must be 76 and lpstrFile given
// (CDERR_STRUCTSIZE, CDERR_INITIALIZATION); OFN_ENABLEHOOK needs lpfnHook
// (CDERR_NOHOOK).
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
inline BOOL GetOpenFileNameA(LPOPENFILENAME ofn) { return GetOpenFileName(ofn); }
inline BOOL GetSaveFileNameA(LPOPENFILENAME ofn) { return GetSaveFileName(ofn); }

// --- Colours ------------------------------------------------------------------------------------

inline constexpr DWORD CC_RGBINIT = 0x0001;
inline constexpr DWORD CC_FULLOPEN = 0x0002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x0004;
inline constexpr DWORD CC_SHOWHELP = 0x0008;
inline constexpr DWORD CC_ENABLEHOOK = 0x0010;
inline constexpr DWORD CC_SOLIDCOLOR = 0x0080;
inline constexpr DWORD CC_ANYCOLOR = 0x0100;

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR CHOOSECOLORA;
typedef CHOOSECOLOR* LPCHOOSECOLOR;
static_assert(sizeof(CHOOSECOLOR) == 36);

// The dialog starts on rgbResult with CC_RGBINIT, else on black; the 16
// custom colours are read and, when the user changed them, written back,
// also after a cancel. lStructSize must be 36 and lpCustColors given.
BOOL ChooseColor(LPCHOOSECOLOR cc);
inline BOOL ChooseColorA(LPCHOOSECOLOR cc) { return ChooseColor(cc); }

// --- Fonts --------------------------------------------------------------------------------------

inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_PRINTERFONTS = 0x00000002;
inline constexpr DWORD CF_SHOWHELP = 0x00000004;
inline constexpr DWORD CF_ENABLEHOOK = 0x00000008;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_USESTYLE = 0x00000080;
inline constexpr DWORD CF_EFFECTS = 0x00000100;
inline constexpr DWORD CF_ANSIONLY = 0x00000400;
inline constexpr DWORD CF_LIMITSIZE = 0x00002000;
inline constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
inline constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
inline constexpr DWORD CF_TTONLY = 0x00040000;

inline constexpr WORD BOLD_FONTTYPE = 0x0100;
inline constexpr WORD ITALIC_FONTTYPE = 0x0200;
inline constexpr WORD REGULAR_FONTTYPE = 0x0400;
inline constexpr WORD SCREEN_FONTTYPE = 0x2000;

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LOGFONT* lpLogFont;
    INT iPointSize;  // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    WORD nFontType;
    WORD reserved;
    INT nSizeMin;
    INT nSizeMax;
};
typedef CHOOSEFONT CHOOSEFONTA;
typedef CHOOSEFONT* LPCHOOSEFONT;
static_assert(sizeof(CHOOSEFONT) == 60);

// The dialog starts on *lpLogFont with CF_INITTOLOGFONTSTRUCT. The choice
// fills the LOGFONT (the height from the point size at the screen's 96
// pixels per inch), iPointSize, nFontType and, with CF_EFFECTS, the
// underline, strike-out and rgbColors. With CF_LIMITSIZE a size outside
// nSizeMin..nSizeMax points is not accepted; nSizeMax below nSizeMin fails
// with CFERR_MAXLESSTHANMIN. lStructSize must be 60 and lpLogFont given.
BOOL ChooseFont(LPCHOOSEFONT cf);
inline BOOL ChooseFontA(LPCHOOSEFONT cf) { return ChooseFont(cf); }

// --- For tests ----------------------------------------------------------------------------------

struct TwFileDialogAnswer {
    std::vector<std::string> files;  // whole paths; none: cancel
    DWORD filterIndex { 0 };         // from 1; 0 keeps the caller's
};
struct TwColorDialogAnswer {
    bool ok { true };
    std::optional<COLORREF> color;                         // none: the colour it started on
    std::optional<std::array<COLORREF, 16>> customColors;  // none: unchanged
};
struct TwFontDialogAnswer {
    bool ok { true };
    std::string face;      // empty: the face it started on
    int pointSize { 0 };   // tenths of a point; 0: the size it started on
    LONG weight { 0 };     // 0: the weight it started on
    bool italic { false };
    bool underline { false };
    bool strikeOut { false };
    COLORREF color { 0 };
};
// Each replaces the answers still scripted for its kind of dialog.
void twScriptFileDialogs(const std::vector<TwFileDialogAnswer>& answers);
void twScriptColorDialogs(const std::vector<TwColorDialogAnswer>& answers);
void twScriptFontDialogs(const std::vector<TwFontDialogAnswer>& answers);

// What each dialog was asked, the last 100 of each kind.
struct TwFileDialogRecord {
    HWND owner;
    bool save;
    DWORD flags;
    std::string title;
    std::string initialDirectory;
    std::string initialFile;
    std::string defaultExtension;
    std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
    DWORD filterIndex;
    bool hooked;
    BOOL result;
};
struct TwColorDialogRecord {
    HWND owner;
    DWORD flags;
    COLORREF initial;
    std::array<COLORREF, 16> customColors;
    BOOL result;
};
struct TwFontDialogRecord {
    HWND owner;
    DWORD flags;
    LOGFONT initial;
    INT sizeMin;
    INT sizeMax;
    BOOL result;
};
std::vector<TwFileDialogRecord> twLastFileDialogs();
std::vector<TwColorDialogRecord> twLastColorDialogs();
std::vector<TwFontDialogRecord> twLastFontDialogs();
// Forgets every scripted answer and record of the common dialogs (the
// folder browser's are the shell's: twResetFolderBrowser).
void twResetCommonDialogs();
