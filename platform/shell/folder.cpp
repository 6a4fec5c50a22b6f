// The shell's allocator and the folder browser: a scripted folder, handed
// back as an item list the allocator made.
#include "../dialogs/script.hpp"
#include "../user/modal.hpp"

#include <platform/kernel.hpp>
#include <platform/shell.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace tw::shell {

namespace {

// One allocator for the process; it knows its blocks, so that a pointer it
// did not make is never taken for one of its own.
class ShellMalloc final : public IMalloc {
public:
    // A successful answer adds a reference that the caller must release; a refused interface
    // clears the caller's pointer and adds none.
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
        // The mutex is not recursive, so no method here may call another that locks while it holds
        // the lock itself.
        std::lock_guard lock(fMutex);
        return ++fReferences;
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        std::lock_guard lock(fMutex);
        // The count stops at 1, so surplus releases cannot bring it to zero.
        return fReferences > 1 ? --fReferences : 1;
    }
    void* STDMETHODCALLTYPE Alloc(ULONG size) override
    {
        // A request for zero bytes still gets a block with an address of its own, while the size
        // recorded for it stays 0.
        void* block = std::malloc(size ? size : 1);
        if (block) {
            std::lock_guard lock(fMutex);
            fBlocks[block] = size;
        }
        return block;
    }
    void* STDMETHODCALLTYPE Realloc(void* block, ULONG size) override
    {
        // This must come before the lock is taken, because Alloc takes the same mutex.
        if (!block)
            return Alloc(size);
        std::lock_guard lock(fMutex);
        auto it = fBlocks.find(block);
        // A block missing from the table is never passed to realloc; the caller gets null and the
        // block stays as it was.
        if (it == fBlocks.end())
            return nullptr;
        void* moved = std::realloc(block, size ? size : 1);
        // When realloc fails, the old block is still valid and still listed under its old size, so
        // the caller keeps ownership of it.
        if (!moved)
            return nullptr;
        // The block may have moved, so the entry under the old address goes before the new one is
        // written. If the address did not change, this simply renews the size.
        fBlocks.erase(it);
        fBlocks[moved] = size;
        return moved;
    }
    void STDMETHODCALLTYPE Free(void* block) override
    {
        std::lock_guard lock(fMutex);
        // Erasing first decides the matter: only an address found in the table reaches free, so a
        // foreign pointer or a second Free of the same block does nothing.
        if (block && fBlocks.erase(block))
            std::free(block);
    }
    ULONG STDMETHODCALLTYPE GetSize(void* block) override
    {
        std::lock_guard lock(fMutex);
        auto it = fBlocks.find(block);
        // Null is never a key, so it too gets the -1 for an unknown block.
        return it == fBlocks.end() ? static_cast<ULONG>(-1) : it->second;
    }
    // Answers -1 for null, 1 for a block in the table and 0 for anything else. Only the start of a
    // block counts; a pointer into its middle gives 0.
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
    // Made at first use and never destroyed, so callers that run during the program's exit can
    // still free their lists.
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
    // A path whose attributes cannot be read counts as no directory.
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One item holding the path and its NUL, then the list's end (a zero size).
LPITEMIDLIST makeList(const std::string& path)
{
    // For the six characters of "/tmp/a" the item takes 2 + 6 + 1 = 9 bytes, and the block 11 with
    // the two-byte end mark.
    std::size_t itemSize = sizeof(USHORT) + path.size() + 1;
    // The item's size is stored in a USHORT, so a longer path would be cut to a wrong size.
    if (itemSize > 0xFFFF)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(shellMalloc().Alloc(static_cast<ULONG>(itemSize + sizeof(USHORT))));
    if (!bytes)
        return nullptr;
    USHORT size = static_cast<USHORT>(itemSize);
    USHORT end = 0;
    // The fields are copied bytewise because the end mark may fall on an odd offset, as it does at
    // 9 in the example above.
    std::memcpy(bytes, &size, sizeof size);
    std::memcpy(bytes + sizeof size, path.c_str(), path.size() + 1);
    std::memcpy(bytes + itemSize, &end, sizeof end);
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

} // namespace

} // namespace tw::shell

using namespace tw::shell;

HRESULT SHGetMalloc(LPMALLOC* malloc)
{
    if (!malloc)
        return E_INVALIDARG;
    // The reference is the caller's, to be given back with Release.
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
    // Copies what the record needs from the caller's structure before any answer is read; chosen
    // is filled in at the end.
    TwFolderBrowserRecord record { info->hwndOwner, info->lpszTitle ? info->lpszTitle : "", info->ulFlags, false };
    tw::user::ModalScope modal(info->hwndOwner, false);
    modal.pumpWaiting();
    LPITEMIDLIST chosen = nullptr;
    // Each pass uses up one scripted answer. A refused folder moves on to the next, while a
    // cancelled answer or an empty script ends the loop with nothing chosen.
    while (std::optional<TwFolderAnswer> answer = folderScript().next()) {
        if (!answer->ok)
            break;
        std::string folder = answer->folder;
        // Done before the directory check, so the check, the display name and the item list all
        // see the same spelling.
        std::replace(folder.begin(), folder.end(), '\\', '/');
        if ((info->ulFlags & BIF_RETURNONLYFSDIRS) && !isDirectory(folder)) {
            std::fprintf(stderr, "twplatform: the folder browser does not accept '%s': no such directory\n",
                         folder.c_str());
            continue;
        }
        chosen = makeList(folder);
        if (chosen && info->pszDisplayName) {
            std::size_t slash = folder.find_last_of('/');
            // "/home/Projects" gives "Projects". A path ending in a slash, such as "/", leaves
            // nothing after it, and then the whole path serves as the name.
            std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
            if (name.empty())
                name = folder;
            // The caller's buffer is taken to hold MAX_PATH characters, so one place is kept for
            // the NUL.
            std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
            std::memcpy(info->pszDisplayName, name.data(), length);
            info->pszDisplayName[length] = '\0';
        }
        break;
    }
    // Each call that gets past the null check leaves one record, cancelled or not, however many
    // answers it used.
    record.chosen = chosen != nullptr;
    folderScript().record(record);
    return chosen;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path)
{
    // The bytes are read only if the list is a block this allocator made and still holds, so a
    // freed or foreign list is refused without being looked at.
    if (!list || !path || shellMalloc().DidAlloc(const_cast<ITEMIDLIST*>(list)) != 1)
        return FALSE;
    const auto* bytes = reinterpret_cast<const BYTE*>(list);
    USHORT size = 0;
    std::memcpy(&size, bytes, sizeof size);
    // A size that covers only its own field means the list holds no path, as with the end mark
    // alone.
    if (size <= sizeof size)
        return FALSE;
    // The search for the NUL stops at the item's end, so it cannot run past it.
    std::size_t length = strnlen(reinterpret_cast<const char*>(bytes + sizeof size), size - sizeof size);
    // Refused before anything is written: the longest path accepted has MAX_PATH - 1 characters,
    // and on failure the caller's buffer is untouched.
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
