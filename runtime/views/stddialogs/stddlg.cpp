// The standard dialogs: the system's colour, font, file and folder dialogs
// and message box as the native editors of the object library's objects,
// and their installation in the objects' slots as the library loads.
#include <stddlg.hpp>

#include "stddialogs/filehook.hpp"

#include <mfcdialog.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <colorobj.hpp>
#include <dialog.hpp>
#include <fileinfo.hpp>
#include <filepath.hpp>
#include <font.hpp>
#include <kelsystem.hpp>
#include <message.hpp>
#include <probeobj.hpp>

#include <platform/afx_module.hpp>
#include <platform/commdlg.hpp>
#include <platform/resource.hpp>
#include <platform/controls.hpp>
#include <platform/shell.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The dialog names steer a request once it reaches the kelEdit function in its object's slot. The
// name that fits runs a system dialog to its end: the object's fields fill the system's record, a
// confirmed answer goes back into the fields, the request's callback may hear of it, and the
// function returns nullptr. A name that does not fit goes to KelObject's own createDialog. Being
// declared first, the atoms are constructed before nativeEditors and outlive it.
const KelAtom kStandardColorDialog("Standard Color Dialog");
const KelAtom kStandardFontDialog("Standard Font Dialog");
const KelAtom kStandardOpenFile("Standard Open File");
const KelAtom kStandardSaveAsFile("Standard Save As File");
const KelAtom kStandardDirectoryBrowser("Standard Directory Browser");
const KelAtom kStandardMessageBox("Standard Message Box");
const KelAtom kSystemFont("System Font");

// White stands for an empty custom colour: it fills the places the list does not reach and is not
// written back.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kCustomColors = 16;

// CF_INITTOLOGFONTSTRUCT makes the dialog start on the LOGFONT it is given, CF_EFFECTS offers
// strikeout, underline and colour, and without CF_LIMITSIZE the smallest and largest sizes set
// below would be ignored.
constexpr DWORD kFontDialogFlags =
    CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE | CF_FORCEFONTEXIST;
constexpr LONG kBold = 700;
constexpr LONG kRegular = 400;

// The bits of a file object's own flags the dialog keeps.
constexpr unsigned long kKeptFileFlags = 0x13F88F;
// The buffers of the file dialogs, terminators included.
constexpr std::size_t kFileBuffer = 2000;
constexpr std::size_t kInitialDirectoryBuffer = 300;
constexpr std::size_t kDefaultExtensionBuffer = 100;
constexpr std::size_t kHookExtensionLimit = 1023;
// What the older file dialog's user keeps as the name of a chosen folder.
constexpr const char* kDirectoryPlaceholder = "ChooseDirectory";

// Copies as much of the text as the buffer holds, and ends it there.
void copyCut(char* buffer, std::size_t size, const char* text)
{
    // A null text counts as empty. At most size - 1 characters are taken, so size must be at least
    // 1; with 0 the subtraction would wrap. A folder of 402 characters keeps its first 299 in a
    // buffer of 300.
    const std::size_t length = text ? std::min(std::strlen(text), size - 1) : 0;
    std::memcpy(buffer, text ? text : "", length);
    buffer[length] = '\0';
}

KelDialog* ownDialog(KelObject* object, KelDialogArg& request)
{
    // The qualified call runs KelObject's own version without virtual dispatch; a plain call could
    // come back here through the object's slot.
    return object ? object->KelObject::createDialog(request) : nullptr;
}

void tellDone(KelDialogArg& request, KelObject* object, KelDialogReason reason)
{
    if (request.fCallback)
        request.fCallback(request.fUserData, object, reason);
}

const char* titleOf(const KelDialogArg& request)
{
    const char* title = request.fCaption;
    // An empty caption becomes null, so that a file dialog shows its default title instead of a
    // blank one.
    return title && *title ? title : nullptr;
}

// The active shell made modal for a common dialog: the windows it blocks
// are disabled while the dialog is up, and its caption is drawn active
// again afterwards.
class ModalScope {
public:
    ModalScope() : fShell(kelActiveShell())
    {
        if (fShell)
            fShell->setupModal(kelApplicationModality);
    }
    ~ModalScope()
    {
        if (!fShell)
            return;
        // fShell is the shell that entered the modal state, so the same one leaves it even if
        // another has become active meanwhile. The window to redraw is looked up anew, after the
        // state has ended.
        fShell->shutDownModal(kelApplicationModality);
        if (HWND window = kelActiveShellWindow())
            SendMessage(window, WM_NCACTIVATE, 1, 0);
    }
    // A copy would end the modal state a second time.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    KelRef<KelShell> fShell;
};

// ==== colour ====================================================================================

void runColorDialog(KelColorObject& color, KelDialogArg& request)
{
    COLORREF custom[kCustomColors];
    KelTypedSeq& list = KelColorObject::fCustomColorList;
    // ChooseColor reads and writes 16 entries whatever the length of the list. A list of two gives
    // two colours and fourteen whites; entries past the sixteenth are not shown.
    for (int i = 0; i < kCustomColors; ++i)
        custom[i] = i < list.getLength() ? static_cast<unsigned long>(KelColor(list.get(i))) : kWhite;

    CHOOSECOLOR choice {};
    choice.lStructSize = sizeof(CHOOSECOLOR);
    choice.hwndOwner = kelActiveShellWindow();
    // A COLORREF holds red in its low byte, then green, then blue. Parts outside 0 to 255 wrap:
    // red 300, green -1 and blue 18 give 0x2C, 0xFF and 0x12, so 0x12FF2C.
    choice.rgbResult = (static_cast<unsigned>(static_cast<int>(color.red)) & 0xFF) |
                       (static_cast<unsigned>(static_cast<int>(color.green)) & 0xFF) << 8 |
                       (static_cast<unsigned>(static_cast<int>(color.blue)) & 0xFF) << 16;
    choice.lpCustColors = custom;
    choice.Flags = CC_RGBINIT;
    BOOL confirmed = FALSE;
    {
        ModalScope modal;
        confirmed = ChooseColorA(&choice);
        if (confirmed) {
            {
                KelProbeCompressor compress(color, kelScopeObject, false);
                color.red = static_cast<int>(choice.rgbResult & 0xFF);
                color.green = static_cast<int>((choice.rgbResult >> 8) & 0xFF);
                color.blue = static_cast<int>((choice.rgbResult >> 16) & 0xFF);
            }
            // Fired after all three parts are written, so that a probe does not see a mixture of
            // the old and new colour.
            color.fireProbes();
            // The list is rebuilt from the sixteen entries without the whites, which closes gaps:
            // colours left at places 3 and 15 come back at 0 and 1. A cancel leaves the list
            // alone.
            list.setLength(0);
            for (COLORREF entry : custom)
                if (entry != kWhite)
                    list.pushValue(KelData(KelColor(entry)));
        }
    }
    // Told after the block above has closed, so the callback runs with the modal state already
    // ended.
    tellDone(request, &color, confirmed ? kelOKCallback : kelCancelCallback);
}

// ==== font ======================================================================================

int styleOf(const LOGFONT& font)
{
    // Styles are 0 regular, 1 italic, 2 bold and 3 bold italic. Bold means a weight of exactly
    // 700: a 600 italic gives 1, and an upright 800 gives 0.
    const bool bold = font.lfWeight == kBold;
    if (font.lfItalic)
        return bold ? 3 : 1;
    return bold ? 2 : 0;
}

void runFontDialog(KelFontInfo& font, KelDialogArg& request)
{
    LOGFONT initial {};
    // The system font's other fields are not read: it starts as regular "System" at height -13,
    // without underline or strikeout, whatever the object holds.
    if (KelAtom(static_cast<const char*>(font.name)) != kSystemFont) {
        const int style = font.style;
        initial.lfWeight = style == 2 || style == 3 ? kBold : kRegular;
        initial.lfItalic = style == 1 || style == 3;
        initial.lfUnderline = static_cast<bool>(font.underline);
        initial.lfStrikeOut = static_cast<bool>(font.strikeout);
        copyCut(initial.lfFaceName, LF_FACESIZE, font.name);
        initial.lfHeight = font.size;
        initial.lfCharSet = static_cast<BYTE>(static_cast<int>(font.charSet));
    } else {
        initial.lfWeight = kRegular;
        initial.lfHeight = -13;
        copyCut(initial.lfFaceName, LF_FACESIZE, "System");
    }

    CHOOSEFONT choice {};
    choice.lStructSize = sizeof(CHOOSEFONT);
    choice.hwndOwner = kelActiveShellWindow();
    // The same record carries the start in and the choice out, so after OK the fields below are
    // read from it.
    choice.lpLogFont = &initial;
    choice.Flags = kFontDialogFlags;
    choice.nFontType = SCREEN_FONTTYPE;
    choice.nSizeMin = 1;
    choice.nSizeMax = 72;
    BOOL confirmed = FALSE;
    {
        ModalScope modal;
        confirmed = ChooseFontA(&choice);
        if (confirmed) {
            KelProbeCompressor compress(font, kelScopeMembers, true);
            font.size = static_cast<int>(initial.lfHeight);
            // iPointSize counts tenths of a point, and the division drops the rest: 105 is kept as
            // 10.
            font.pointSize = choice.iPointSize / 10;
            // strnlen bounds the read to the record even if the face name fills it without a
            // terminator.
            font.name = KelString(std::string(initial.lfFaceName, strnlen(initial.lfFaceName, LF_FACESIZE)).c_str());
            font.strikeout = initial.lfStrikeOut != 0;
            font.underline = initial.lfUnderline != 0;
            font.charSet = static_cast<int>(initial.lfCharSet);
            font.color = KelColor(static_cast<unsigned long>(choice.rgbColors));
            font.style = styleOf(initial);
            font.fireProbes();
        }
    }
    tellDone(request, &font, confirmed ? kelOKCallback : kelCancelCallback);
}

// ==== files =====================================================================================

enum class FileKind { kOpen, kSaveAs, kOlderDirectory };

// The file object the hook procedure of the thread's file dialog reads,
// and what it derived from the chosen filter.
thread_local KelFileInfo* tCurrentFileInfo = nullptr;
// Unlike the pointer, this outlives the dialog: it keeps its text until the hook next finds a
// filter on the same thread.
thread_local std::string tChosenFilterExtension;

class CurrentFileInfo {
public:
    explicit CurrentFileInfo(KelFileInfo* info) { tCurrentFileInfo = info; }
    // The object may go once its dialog has ended.
    ~CurrentFileInfo() { tCurrentFileInfo = nullptr; }
    CurrentFileInfo(const CurrentFileInfo&) = delete;
    CurrentFileInfo& operator=(const CurrentFileInfo&) = delete;
};

// "*.txt;*.doc" gives "txt": the leading points and stars go, and the
// first pattern is kept.
std::string extensionOf(std::string pattern, std::size_t limit)
{
    // The cut comes before the leading characters are skipped, so they count against the limit:
    // "*." and 150 letters at a limit of 99 leave 97 letters.
    if (pattern.size() > limit)
        pattern.resize(limit);
    const std::size_t start = pattern.find_first_not_of(".*");
    // A pattern of points and stars alone, such as "*.*", names no extension.
    if (start == std::string::npos)
        return {};
    // In "*.txt;*.doc" the start is 2 and the semicolon is at 5, so three characters are taken.
    // Without a semicolon the count is huge and substr stops at the end of the text.
    return pattern.substr(start, pattern.find(';', start) - start);
}

std::string filterText(KelFileInfo& info)
{
    std::string text;
    for (long i = 0; i < info.getNumFilters(); ++i) {
        KelString display, pattern, unused;
        info.getFilter(i, display, pattern, unused);
        // The system wants pairs of display text and pattern, each ended by a null character. The
        // bars hold those places while the text is built, so a bar inside a filter would split it
        // too.
        text += std::string(static_cast<const char*>(display)) + '|' + static_cast<const char*>(pattern) + '|';
    }
    // An empty string must end the list. These nulls supply it, also when there are no filters and
    // the text would otherwise be empty.
    text += "||||";
    std::replace(text.begin(), text.end(), '|', '\0');
    return text;
}

std::string windowClass(HWND window)
{
    char name[64] = {};
    GetClassName(window, name, sizeof(name));
    return name;
}

} // namespace

UINT_PTR CALLBACK kelFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // The pointer is null when no file dialog runs on this thread, and then there are no filters
    // to compare with.
    if (message != WM_COMMAND || wParam != IDOK || !tCurrentFileInfo)
        return 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The child that holds the file types is recognised by its text and not by an identifier,
        // so each combo box is tried; one whose selection equals no filter's display text changes
        // nothing.
        if (windowClass(child) != "ComboBox")
            continue;
        const LRESULT selected = SendMessage(child, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL answers a negative number when nothing is selected, and then there is no
        // text length to ask for.
        const LRESULT length = selected < 0 ? -1 : SendMessage(child, CB_GETLBTEXTLEN, selected, 0);
        if (length < 0)
            continue;
        // CB_GETLBTEXT writes a terminator after the text, hence the extra character; the resize
        // drops it again so that the comparison below works.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(child, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::strlen(text.c_str()));
        // The search does not stop at a match, so of several filters with the same display text
        // the last one gives the extension.
        for (long i = 0; i < tCurrentFileInfo->getNumFilters(); ++i) {
            KelString display, pattern, unused;
            tCurrentFileInfo->getFilter(i, display, pattern, unused);
            if (text == static_cast<const char*>(display))
                tChosenFilterExtension = extensionOf(static_cast<const char*>(pattern), kHookExtensionLimit);
        }
    }
    // Zero leaves the message to the dialog's own handling, so OK still closes it.
    return 0;
}

KelFileInfo* kelCurrentFileInfo()
{
    return tCurrentFileInfo;
}

const std::string& kelChosenFilterExtension()
{
    return tChosenFilterExtension;
}

namespace {

// The protected reader of the system's multiple-selection answer.
struct FileInfoAccess : KelFileInfo {
    // Naming getFiles through the derived struct satisfies the access check, while the pointer
    // still has KelFileInfo's type. It can therefore be applied to any KelFileInfo without a cast.
    static void readFiles(KelFileInfo& info, const char* buffer) { (info.*(&FileInfoAccess::getFiles))(buffer); }
};

void storeChoice(KelFileInfo& info, const char* buffer, bool multiple, const OPENFILENAME& dialog)
{
    // The old files go first, so the list holds this answer alone and a refused choice does not
    // mix with the next.
    info.removeAllFiles();
    if (multiple) {
        FileInfoAccess::readFiles(info, buffer);
    } else {
        info.fPath = buffer;
        info.fPath.fullyQualifyPath();
        info.fileNameList.add(info.fPath.getWholePath());
    }
    // The system counts filters from 1 and the object from 0; runFileDialog adds the 1 when it
    // fills the record.
    info.fSelectedFilter = static_cast<long>(dialog.nFilterIndex) - 1;
}

// Asks the request's validation with a dialog of its own around a
// temporary shell, which go when it has answered.
bool accepted(KelDialogArg& request, KelFileInfo& info, KelDialogReason reason)
{
    if (!request.fValidateFunc)
        return true;
    KelRef<KelShell> shell(new KelShell);
    KelRef<KelDialog> dialog(new KelMfcDialog(shell));
    dialog->setCallbackReason(reason);
    return request.fValidateFunc(request.fUserData, dialog, &info, reason);
}

void runFileDialog(KelFileInfo& info, KelDialogArg& request, FileKind kind)
{
    // Held to the end of the function, so validation, callback and probes run while the modal
    // state is still up.
    ModalScope modal;
    char file[kFileBuffer] = {};
    char fileTitle[kFileBuffer] = {};
    char initialDirectory[kInitialDirectoryBuffer] = {};
    char defaultExtension[kDefaultExtensionBuffer] = {};

    const KelFilePath first = info.getFilePath(0);
    copyCut(initialDirectory, sizeof(initialDirectory), first.getDrivePath());
    copyCut(file, sizeof(file), first.getName());
    const std::string filters = filterText(info);
    // The default extension comes from the first filter, whichever one is selected.
    if (info.getNumFilters() > 0) {
        KelString display, pattern, unused;
        info.getFilter(0, display, pattern, unused);
        copyCut(defaultExtension, sizeof(defaultExtension),
                extensionOf(static_cast<const char*>(pattern), sizeof(defaultExtension) - 1).c_str());
    }

    OPENFILENAME dialog {};
    dialog.lStructSize = sizeof(OPENFILENAME);
    dialog.hwndOwner = kelActiveShellWindow();
    DWORD flags = info.fDialogFlags | OFN_LONGNAMES | OFN_SHOWHELP | OFN_ENABLEHOOK;
    if (kelIsWin95Interface())
        flags |= OFN_EXPLORER;
    // With OFN_ENABLETEMPLATEHANDLE, hInstance carries a dialog template in memory and not a
    // module. The object's handle is cleared as it is handed over, so a later request does not use
    // it again.
    if ((flags & OFN_ENABLETEMPLATEHANDLE) && info.fDialogTemplate) {
        dialog.hInstance = reinterpret_cast<HINSTANCE>(info.fDialogTemplate);
        info.fDialogTemplate = 0;
    } else if (info.fDialogTemplate) {
        dialog.lpTemplateName = reinterpret_cast<LPCSTR>(info.fDialogTemplate);
        dialog.hInstance = AfxFindResourceHandle(dialog.lpTemplateName, RT_DIALOG);
    }
    dialog.lpstrFilter = filters.data();
    dialog.nFilterIndex = static_cast<DWORD>(info.fSelectedFilter + 1);
    dialog.lpstrFile = file;
    dialog.nMaxFile = kFileBuffer - 1;
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = kFileBuffer - 1;
    dialog.lpstrInitialDir = initialDirectory;
    dialog.lpstrTitle = titleOf(request);
    dialog.lpstrDefExt = *defaultExtension ? defaultExtension : nullptr;
    dialog.lpfnHook = kelFileDialogHook;
    const bool multiple = kind == FileKind::kOpen && static_cast<bool>(info.allowMultipleSelect);
    // Set before the loop and cleared on return, so the hook and the request's validation can both
    // reach the object through kelCurrentFileInfo.
    CurrentFileInfo current(&info);

    BOOL confirmed = FALSE;
    do {
        // The system writes flags of its own into the record, so each run starts again from the
        // flags worked out above.
        dialog.Flags = flags;
        switch (kind) {
        case FileKind::kOpen:
            if (info.fMustExist)
                dialog.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
            if (multiple)
                dialog.Flags |= OFN_ALLOWMULTISELECT;
            confirmed = GetOpenFileNameA(&dialog);
            break;
        case FileKind::kOlderDirectory:
            dialog.Flags = (dialog.Flags & ~OFN_OVERWRITEPROMPT) | OFN_NOVALIDATE | OFN_NOTESTFILECREATE;
            // Written again for each run, because the one before left its answer in the buffer.
            copyCut(file, sizeof(file), kDirectoryPlaceholder);
            confirmed = GetSaveFileNameA(&dialog);
            break;
        case FileKind::kSaveAs:
            if (info.fOverwritePrompt)
                dialog.Flags |= OFN_OVERWRITEPROMPT;
            confirmed = GetSaveFileNameA(&dialog);
            break;
        }
        // Stored before accepted is asked, so validation sees the new choice in the object. A
        // cancel is put to validation as well, and a refusal of either runs the dialog again.
        if (confirmed)
            storeChoice(info, file, multiple, dialog);
    } while (!accepted(request, info, confirmed ? kelOKCallback : kelCancelCallback));

    // With a callback, fCancelled stays false as kelEditFileInfo left it, even on a cancel; the
    // callback's reason tells the two apart.
    if (request.fCallback)
        tellDone(request, &info, confirmed ? kelOKCallback : kelCancelCallback);
    else
        info.fCancelled = !confirmed;
    info.fireProbes();
}

bool isFileDialogName(const KelAtom& name)
{
    return name == kStandardOpenFile || name == kStandardSaveAsFile || name == kStandardDirectoryBrowser;
}

// ==== the folder browser =========================================================================

// The shell allocator and a block of it, released together.
class ShellBlock {
public:
    explicit ShellBlock(ULONG size)
    {
        // Without an allocator or a block get answers null, and the caller must stop there.
        if (FAILED(SHGetMalloc(&fAllocator)) || !fAllocator)
            return;
        fBlock = static_cast<char*>(fAllocator->Alloc(size));
    }
    ~ShellBlock()
    {
        if (!fAllocator)
            return;
        if (fBlock)
            fAllocator->Free(fBlock);
        fAllocator->Release();
    }
    ShellBlock(const ShellBlock&) = delete;
    ShellBlock& operator=(const ShellBlock&) = delete;

    char* get() const { return fBlock; }
    // Needs the allocator, so it may be called only after get has answered a block.
    void freeList(LPITEMIDLIST list) const { fAllocator->Free(list); }

private:
    LPMALLOC fAllocator { nullptr };
    char* fBlock { nullptr };
};

HWND folderBrowserOwner()
{
    // Without an active shell the foreground window serves, provided it belongs to one of the
    // framework's views. Otherwise the browser has no owner.
    if (HWND owner = kelActiveShellWindow())
        return owner;
    HWND foreground = GetForegroundWindow();
    return foreground && KelView::getViewFromWindow(foreground) ? foreground : nullptr;
}

void runFolderBrowser(KelFileInfo& info, KelDialogArg& request)
{
    ShellBlock path(MAX_PATH);
    if (!path.get())
        return;
    char displayName[MAX_PATH] = {};
    BROWSEINFO browse {};
    browse.hwndOwner = folderBrowserOwner();
    browse.pszDisplayName = displayName;
    browse.lpszTitle = titleOf(request);
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    KelDialog* shellDialog = KelShell::findDialogWithShell(kelActiveShell());

    bool chosen = false;
    for (;;) {
        // Emptied for each run, so that no folder from a refused run is left in it.
        std::memset(path.get(), 0, MAX_PATH);
        LPITEMIDLIST list = SHBrowseForFolderA(&browse);
        if (browse.hwndOwner) {
            EnableWindow(browse.hwndOwner, TRUE);
            SetForegroundWindow(browse.hwndOwner);
        }
        chosen = false;
        if (list) {
            // An item that has no file system path counts as a cancel. The list belongs to the
            // shell's allocator and is freed in either case.
            chosen = SHGetPathFromIDListA(list, path.get()) != FALSE;
            path.freeList(list);
        }
        const KelDialogReason reason = chosen ? kelOKCallback : kelCancelCallback;
        if (shellDialog)
            shellDialog->setCallbackReason(reason);
        // The object holds the folder before anyone hears of it.
        if (chosen || request.fValidateFunc) {
            // With validation a cancel comes here too and sets an empty directory, so the old one
            // is lost. Without validation a cancel leaves the object's files as they were.
            info.removeAllFiles();
            // In the framework's form of a directory, as a qualified file path.
            std::string directory(chosen ? path.get() : "");
            std::replace(directory.begin(), directory.end(), '/', '\\');
            if (!directory.empty() && directory.back() != '\\')
                directory += '\\';
            info.setDirectory(KelString(directory.c_str()));
        }
        if (!request.fValidateFunc || request.fValidateFunc(request.fUserData, shellDialog, &info, reason))
            break;
    }
    // A callback hears of OK alone: after a cancel it is not called, and fCancelled stays false.
    // Without a callback, fCancelled carries the outcome.
    if (!request.fCallback)
        info.fCancelled = !chosen;
    else if (chosen)
        tellDone(request, &info, kelOKCallback);
}

// ==== installation ===============================================================================

// In the objects' slots while the library is loaded; the object library's
// statics are made by then, as it loads first.
struct NativeEditors {
    NativeEditors() : fColor(KelColorObject::fNativeEditFunc), fFont(KelFontInfo::fNativeEditFunc)
    {
        KelColorObject::fNativeEditFunc = kelEditColorObject;
        KelFontInfo::fNativeEditFunc = kelEditFontInfo;
        KelFileInfo::fNativeEditFunc = kelEditFileInfo;
        KelMessage::fNativeEditFunc = kelEditMessage;
    }
    ~NativeEditors()
    {
        // The colour and font slots get back what they held before loading; the file and message
        // slots are emptied.
        KelColorObject::fNativeEditFunc = fColor;
        KelFontInfo::fNativeEditFunc = fFont;
        KelFileInfo::fNativeEditFunc = nullptr;
        KelMessage::fNativeEditFunc = nullptr;
    }
    KelDialog* (*fColor)(KelObject*, KelDialogArg&);
    KelDialog* (*fFont)(KelObject*, KelDialogArg&);
} nativeEditors;

} // namespace

KelDialog* kelEditColorObject(KelObject* object, KelDialogArg& request)
{
    if (request.fDialogName != kStandardColorDialog)
        return ownDialog(object, request);
    // The dialog has ended by the time this returns, so there is no KelDialog to give back. An
    // object of another class gets nothing.
    if (auto* color = dynamic_cast<KelColorObject*>(object))
        runColorDialog(*color, request);
    return nullptr;
}

KelDialog* kelEditFontInfo(KelObject* object, KelDialogArg& request)
{
    if (request.fDialogName != kStandardFontDialog)
        return ownDialog(object, request);
    if (auto* font = dynamic_cast<KelFontInfo*>(object))
        runFontDialog(*font, request);
    return nullptr;
}

KelDialog* kelEditFileInfo(KelObject* object, KelDialogArg& request)
{
    auto* info = dynamic_cast<KelFileInfo*>(object);
    if (!info)
        return isFileDialogName(request.fDialogName) ? nullptr : ownDialog(object, request);
    // Done before the name is looked at, so a request for the object's own dialog also clears the
    // last cancel and masks the flags.
    info->fCancelled = false;
    info->fDialogFlags &= kKeptFileFlags;
    const bool folderBrowser = kelIsWin95Interface();
    if (request.fDialogName == kStandardDirectoryBrowser && folderBrowser) {
        runFolderBrowser(*info, request);
        return nullptr;
    }
    if (request.fDialogName == kStandardOpenFile) {
        runFileDialog(*info, request, FileKind::kOpen);
        return nullptr;
    }
    if (request.fDialogName == kStandardSaveAsFile) {
        runFileDialog(*info, request, FileKind::kSaveAs);
        return nullptr;
    }
    // Reached only without the Windows 95 interface; with it the folder browser has already
    // answered this name.
    if (request.fDialogName == kStandardDirectoryBrowser) {
        runFileDialog(*info, request, FileKind::kOlderDirectory);
        return nullptr;
    }
    KelDialog* dialog = info->KelObject::createDialog(request);
    // The file dialogs fire the probes themselves; here it is done for the fields changed above.
    info->fireProbes();
    return dialog;
}

KelDialog* kelEditMessage(KelObject* object, KelDialogArg& request)
{
    if (request.fDialogName != kStandardMessageBox)
        return ownDialog(object, request);
    auto* box = dynamic_cast<KelMessage*>(object);
    if (!box)
        return nullptr;
    box->response = static_cast<int>(kelMessageBox(
        0, static_cast<KelMessageBoxType>(static_cast<int>(box->type)),
        static_cast<KelMessageBoxButtons>(static_cast<int>(box->buttons)),
        static_cast<KelMessageBoxModality>(static_cast<int>(box->modality)), box->message, box->titleName,
        box->defaultButton));
    return nullptr;
}
