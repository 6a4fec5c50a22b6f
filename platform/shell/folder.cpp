// The shell's allocator and the folder browser: a scripted folder, or the
// user's in the drawn browser, handed back as an item list the allocator
// made.
#include "../dialogs/dialogwindow.hpp"
#include "../dialogs/script.hpp"
#include "../user/modal.hpp"

#include <platform/controls.hpp>
#include <platform/kernel.hpp>
#include <platform/shell.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>
#include <unordered_map>

namespace tw::shell {

namespace {

// One allocator for the process; it knows its blocks, so that a pointer it
// did not make is never taken for one of its own.
class ShellMalloc final : public IMalloc {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IMalloc) {
            *object = static_cast<IMalloc*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Never freed: the count only says who holds it.
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        std::lock_guard lock(fMutex);
        return ++fReferences;
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        std::lock_guard lock(fMutex);
        return fReferences > 1 ? --fReferences : 1;
    }
    void* STDMETHODCALLTYPE Alloc(ULONG size) override
    {
        void* block = std::malloc(size ? size : 1);
        if (block) {
            std::lock_guard lock(fMutex);
            fBlocks[block] = size;
        }
        return block;
    }
    void* STDMETHODCALLTYPE Realloc(void* block, ULONG size) override
    {
        if (!block)
            return Alloc(size);
        std::lock_guard lock(fMutex);
        auto it = fBlocks.find(block);
        if (it == fBlocks.end())
            return nullptr;
        void* moved = std::realloc(block, size ? size : 1);
        if (!moved)
            return nullptr;
        fBlocks.erase(it);
        fBlocks[moved] = size;
        return moved;
    }
    void STDMETHODCALLTYPE Free(void* block) override
    {
        std::lock_guard lock(fMutex);
        if (block && fBlocks.erase(block))
            std::free(block);
    }
    ULONG STDMETHODCALLTYPE GetSize(void* block) override
    {
        std::lock_guard lock(fMutex);
        auto it = fBlocks.find(block);
        return it == fBlocks.end() ? static_cast<ULONG>(-1) : it->second;
    }
    int STDMETHODCALLTYPE DidAlloc(void* block) override
    {
        if (!block)
            return -1;
        std::lock_guard lock(fMutex);
        return fBlocks.count(block) ? 1 : 0;
    }
    void STDMETHODCALLTYPE HeapMinimize() override { }

private:
    std::mutex fMutex;
    ULONG fReferences { 1 };
    std::unordered_map<void*, ULONG> fBlocks;
};

ShellMalloc& shellMalloc()
{
    static ShellMalloc* theMalloc = new ShellMalloc;
    return *theMalloc;
}

using FolderScript = tw::dialogs::Script<TwFolderAnswer, TwFolderBrowserRecord>;

FolderScript& folderScript()
{
    static FolderScript* theScript = new FolderScript;
    return *theScript;
}

bool isDirectory(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One item holding the path and its NUL, then the list's end (a zero size).
LPITEMIDLIST makeList(const std::string& path)
{
    std::size_t itemSize = sizeof(USHORT) + path.size() + 1;
    if (itemSize > 0xFFFF)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(shellMalloc().Alloc(static_cast<ULONG>(itemSize + sizeof(USHORT))));
    if (!bytes)
        return nullptr;
    USHORT size = static_cast<USHORT>(itemSize);
    USHORT end = 0;
    std::memcpy(bytes, &size, sizeof size);
    std::memcpy(bytes + sizeof size, path.c_str(), path.size() + 1);
    std::memcpy(bytes + itemSize, &end, sizeof end);
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// The drawn browser: the folder it stands in, its subfolders ("[..]" the
// parent), entered by a double click or Enter; OK takes the selected
// subfolder, else the folder shown.
TwFolderAnswer askFolder(const BROWSEINFO& info)
{
    using namespace tw::dialogs;
    constexpr int kPath = 0x0440;
    constexpr int kFolders = 0x0460;
    DialogWindow dialog(info.hwndOwner, "Browse for Folder", 320, 262);
    dialog.add("Static", info.lpszTitle ? info.lpszTitle : "", SS_LEFT | SS_NOPREFIX, kMargin, 10, 300, 16, 0xFFFF);
    HWND path = dialog.add("Static", "", SS_LEFT | SS_NOPREFIX, kMargin, 30, 300, 16, kPath);
    HWND folders = dialog.add("ListBox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                              kMargin, 50, 300, 170, kFolders);
    dialog.addButton("OK", IDOK, 154, 229, true);
    dialog.addButton("Cancel", IDCANCEL, 235, 229);
    std::string current = std::filesystem::current_path().string();
    auto fill = [&] {
        SetWindowText(path, current.c_str());
        SendMessage(folders, LB_RESETCONTENT, 0, 0);
        if (current != "/")
            SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(current, error)) {
            std::string name = entry.path().filename().string();
            std::error_code kindError;
            if (!name.empty() && name[0] != '.' && entry.is_directory(kindError))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    };
    auto selected = [&]() -> std::string {
        int index = static_cast<int>(SendMessage(folders, LB_GETCURSEL, 0, 0));
        if (index < 0)
            return {};
        std::string text(static_cast<std::size_t>(SendMessage(folders, LB_GETTEXTLEN, index, 0)) + 1, '\0');
        SendMessage(folders, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        return text;
    };
    auto pathOf = [&](const std::string& name) {
        if (name == "[..]") {
            std::size_t slash = current.find_last_of('/');
            return slash == 0 || slash == std::string::npos ? std::string("/") : current.substr(0, slash);
        }
        return (current == "/" ? "" : current) + "/" + name;
    };
    fill();
    TwFolderAnswer answer;
    answer.ok = false;
    dialog.onCommand = [&](int id, int code, HWND) {
        if (id == kFolders && code == LBN_DBLCLK && !selected().empty()) {
            current = pathOf(selected());
            fill();
        } else if (id == IDOK && code == BN_CLICKED) {
            std::string name = selected();
            answer.ok = true;
            answer.folder = name.empty() || name == "[..]" ? current : pathOf(name);
            dialog.end(IDOK);
        } else if (id == IDCANCEL) {
            dialog.end(IDCANCEL);
        }
    };
    dialog.run(folders);
    return answer;
}

} // namespace

} // namespace tw::shell

using namespace tw::shell;

HRESULT SHGetMalloc(LPMALLOC* malloc)
{
    if (!malloc)
        return E_INVALIDARG;
    shellMalloc().AddRef();
    *malloc = &shellMalloc();
    return S_OK;
}

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info)
{
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    TwFolderBrowserRecord record { info->hwndOwner, info->lpszTitle ? info->lpszTitle : "", info->ulFlags, false };
    bool drawn = !folderScript().pending() && tw::dialogs::dialogsDrawn();
    tw::user::ModalScope modal(info->hwndOwner, false);
    if (!drawn)
        modal.pumpWaiting();
    auto next = [&]() -> std::optional<TwFolderAnswer> {
        if (drawn)
            return askFolder(*info);
        return folderScript().next();
    };
    LPITEMIDLIST chosen = nullptr;
    while (std::optional<TwFolderAnswer> answer = next()) {
        if (!answer->ok)
            break;
        std::string folder = answer->folder;
        std::replace(folder.begin(), folder.end(), '\\', '/');
        if ((info->ulFlags & BIF_RETURNONLYFSDIRS) && !isDirectory(folder)) {
            std::fprintf(stderr, "twplatform: the folder browser does not accept '%s': no such directory\n",
                         folder.c_str());
            continue;
        }
        chosen = makeList(folder);
        if (chosen && info->pszDisplayName) {
            std::size_t slash = folder.find_last_of('/');
            std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
            if (name.empty())
                name = folder;
            std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
            std::memcpy(info->pszDisplayName, name.data(), length);
            info->pszDisplayName[length] = '\0';
        }
        break;
    }
    record.chosen = chosen != nullptr;
    folderScript().record(record);
    return chosen;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path)
{
    if (!list || !path || shellMalloc().DidAlloc(const_cast<ITEMIDLIST*>(list)) != 1)
        return FALSE;
    const auto* bytes = reinterpret_cast<const BYTE*>(list);
    USHORT size = 0;
    std::memcpy(&size, bytes, sizeof size);
    if (size <= sizeof size)
        return FALSE;
    std::size_t length = strnlen(reinterpret_cast<const char*>(bytes + sizeof size), size - sizeof size);
    if (length >= MAX_PATH)
        return FALSE;
    std::memcpy(path, bytes + sizeof size, length);
    path[length] = '\0';
    return TRUE;
}

void twScriptFolderBrowser(const std::vector<TwFolderAnswer>& answers)
{
    folderScript().assign(answers);
}

std::vector<TwFolderBrowserRecord> twLastFolderBrowsers()
{
    return folderScript().records();
}

void twResetFolderBrowser()
{
    folderScript().reset();
}
