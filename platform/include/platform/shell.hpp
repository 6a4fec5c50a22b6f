// The shell's calls: the folder browser with its item lists and allocator,
// and opening a file or running a program (ShellExecute).
//
// Without a display the folder browser takes the next folder a test
// scripted (twScriptFolderBrowser) and is modal meanwhile like a message box
// (user.hpp). Its item list holds one item, the folder's path; it is
// allocated through the shell's allocator (SHGetMalloc), which the caller
// frees it with.
//
// ShellExecute with the verb "open" (or none): a file that is a program (a
// regular file its user may run) is started with the parameters split into
// an argument vector (blanks separate; double quotes group, \" is a quote),
// never through a command interpreter, in `directory` when one is given. Any
// other file is a document: there is no viewer here, so the request is
// recorded and answered as a success. A file that does not exist answers
// ERROR_FILE_NOT_FOUND (ERROR_PATH_NOT_FOUND when its directory is missing),
// another verb SE_ERR_NOASSOC. A relative file is taken in `directory`, else
// in the current one. Every request is recorded with its answer.
#pragma once

#include <platform/types.hpp>
#include <platform/unknown.hpp>

#include <cstdint>
#include <string>
#include <vector>

// --- The shell's allocator ------------------------------------------------------------------

inline constexpr IID IID_IMalloc = { 0x00000002, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

struct IMalloc : IUnknown {
    virtual void* STDMETHODCALLTYPE Alloc(ULONG size) = 0;
    virtual void* STDMETHODCALLTYPE Realloc(void* block, ULONG size) = 0;
    virtual void STDMETHODCALLTYPE Free(void* block) = 0;
    // The size of a block it allocated; (ULONG)-1 for any other pointer.
    virtual ULONG STDMETHODCALLTYPE GetSize(void* block) = 0;
    // 1 for a block it allocated, 0 for another, -1 for a null pointer.
    virtual int STDMETHODCALLTYPE DidAlloc(void* block) = 0;
    virtual void STDMETHODCALLTYPE HeapMinimize() = 0;

protected:
    ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;

// The process's one allocator, its reference counted for the caller.
HRESULT SHGetMalloc(LPMALLOC* malloc);

// --- The folder browser -----------------------------------------------------------------------

struct SHITEMID {
    USHORT cb;  // the item's size, cb included
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

typedef int(CALLBACK* BFFCALLBACK)(HWND, UINT, LPARAM, LPARAM);

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
inline constexpr UINT BIF_STATUSTEXT = 0x0004;
inline constexpr UINT BIF_RETURNFSANCESTORS = 0x0008;
inline constexpr UINT BIF_BROWSEFORCOMPUTER = 0x1000;
inline constexpr UINT BIF_BROWSEFORPRINTER = 0x2000;

struct BROWSEINFO {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPSTR pszDisplayName;  // MAX_PATH characters: the folder's own name
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFO BROWSEINFOA;
typedef BROWSEINFO* LPBROWSEINFO;
static_assert(sizeof(BROWSEINFO) == 32);

// The folder chosen, or null for a cancel. With BIF_RETURNONLYFSDIRS only
// an existing directory is accepted: another scripted answer is skipped.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info);
inline LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFO info) { return SHBrowseForFolder(info); }
// Copies the list's path into `path`, which holds MAX_PATH characters;
// FALSE (and nothing written) for a list that is not one of the browser's
// or a path that does not fit.
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path);
inline BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path) { return SHGetPathFromIDList(list, path); }

// --- Opening files ----------------------------------------------------------------------------

inline constexpr DWORD SE_ERR_ACCESSDENIED = 5;
inline constexpr DWORD SE_ERR_OOM = 8;
inline constexpr DWORD SE_ERR_ASSOCINCOMPLETE = 27;
inline constexpr DWORD SE_ERR_NOASSOC = 31;


// Above 32 on success, else the error (see the top of this header).
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);
inline HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    return ShellExecute(owner, verb, file, parameters, directory, show);
}

// --- For tests --------------------------------------------------------------------------------

struct TwFolderAnswer {
    bool ok { true };
    std::string folder;
};
// Replaces the folders still scripted.
void twScriptFolderBrowser(const std::vector<TwFolderAnswer>& answers);
struct TwFolderBrowserRecord {
    HWND owner;
    std::string title;
    UINT flags;
    bool chosen;
};
std::vector<TwFolderBrowserRecord> twLastFolderBrowsers();
// Forgets the folders scripted and the records of the folder browser.
void twResetFolderBrowser();

struct TwShellRequest {
    HWND owner;
    std::string verb;
    std::string file;        // as given
    std::string parameters;
    std::string directory;
    int show;
    std::vector<std::string> arguments;  // of a program started; empty for a document
    DWORD pid;               // of a program started, else 0
    std::uintptr_t result;
};
// The last 100 requests; twResetShellRequests forgets them.
std::vector<TwShellRequest> twLastShellRequests();
void twResetShellRequests();
