// The open and save-as dialogs: the scripted choice checked as the dialog
// would check it, then written into the caller's buffers in their exact
// form, or refused when it does not fit.
#include "script.hpp"

#include "../user/modal.hpp"

#include <platform/commdlg.hpp>
#include <platform/controls.hpp>
#include <platform/kernel.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tw::dialogs {

namespace {

using FileScript = Script<TwFileDialogAnswer, TwFileDialogRecord>;

FileScript& fileScript()
{
    static FileScript* theScript = new FileScript;
    return *theScript;
}

// The pairs of a filter text: description, NUL, pattern, NUL, ..., NUL.
std::vector<std::pair<std::string, std::string>> filtersOf(LPCSTR text)
{
    std::vector<std::pair<std::string, std::string>> filters;
    while (text && *text) {
        std::string description = text;
        text += description.size() + 1;
        std::string pattern = text;
        filters.emplace_back(std::move(description), pattern);
        if (pattern.empty())
            break;  // the list's own end: nothing after it may be read
        text += pattern.size() + 1;
    }
    return filters;
}

std::string systemForm(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isDirectory(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool refuse(const char* why, const std::string& path)
{
    std::fprintf(stderr, "twplatform: the file dialog does not accept '%s': %s\n", path.c_str(), why);
    return false;
}

// The answer as the dialog would take it: whole paths of one directory,
// with the default extension, checked against the flags.
bool accept(const OPENFILENAME& ofn, bool save, const TwFileDialogAnswer& answer, std::vector<std::string>& paths)
{
    paths.clear();
    bool multiple = !save && (ofn.Flags & OFN_ALLOWMULTISELECT);
    if (answer.files.size() > 1 && !multiple)
        return refuse("one file only", answer.files[1]);
    std::string directory;
    for (const std::string& given : answer.files) {
        std::string path = systemForm(given);
        if (nameOf(path).empty())
            return refuse("no file name", path);
        if (ofn.lpstrDefExt && *ofn.lpstrDefExt && nameOf(path).find('.') == std::string::npos)
            path += std::string(".") + ofn.lpstrDefExt;
        if (paths.empty())
            directory = directoryOf(path);
        else if (directoryOf(path) != directory)
            return refuse("the files are not in one directory", path);
        if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !directory.empty() && !isDirectory(directory))
            return refuse("no such directory", path);
        if ((ofn.Flags & OFN_FILEMUSTEXIST) && !isFile(path))
            return refuse("no such file", path);
        paths.push_back(path);
    }
    if (save && (ofn.Flags & OFN_OVERWRITEPROMPT) && isFile(paths.front())) {
        std::string question = paths.front() + " already exists.\nDo you want to replace it?";
        if (MessageBox(ofn.hwndOwner, question.c_str(), ofn.lpstrTitle ? ofn.lpstrTitle : "Save As",
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return refuse("not to be replaced", paths.front());
    }
    return true;
}

struct Written {
    std::string file;   // what lpstrFile receives, its NULs included
    std::string title;  // what lpstrFileTitle receives, its NUL included
    WORD offset { 0 };
    WORD extension { 0 };
};

Written compose(const OPENFILENAME& ofn, const std::vector<std::string>& paths)
{
    Written out;
    bool explorer = ofn.Flags & OFN_EXPLORER;
    bool multiple = ofn.Flags & OFN_ALLOWMULTISELECT;
    if (paths.size() == 1) {
        const std::string& path = paths.front();
        std::string name = nameOf(path);
        out.file = path + '\0';
        if (multiple && explorer)
            out.file += '\0';
        out.title = name + '\0';
        out.offset = static_cast<WORD>(path.size() - name.size());
        std::size_t dot = name.rfind('.');
        out.extension = static_cast<WORD>(dot == std::string::npos ? path.size() : out.offset + dot + 1);
        return out;
    }
    std::string directory = directoryOf(paths.front());
    out.file = directory;
    for (const std::string& path : paths)
        out.file += (explorer ? '\0' : ' ') + nameOf(path);
    out.file += explorer ? std::string(2, '\0') : std::string(1, '\0');
    out.title = std::string(1, '\0');
    out.offset = static_cast<WORD>(directory.size() + 1);
    return out;
}

// Writes the choice, or fails with FNERR_BUFFERTOOSMALL leaving all but
// the needed size untouched.
bool write(OPENFILENAME& ofn, const Written& out)
{
    bool titleFits = !ofn.lpstrFileTitle || out.title.size() <= ofn.nMaxFileTitle;
    if (out.file.size() > ofn.nMaxFile || !titleFits) {
        if (out.file.size() > ofn.nMaxFile && ofn.nMaxFile >= sizeof(WORD)) {
            WORD needed = static_cast<WORD>(std::min<std::size_t>(out.file.size(), 0xFFFF));
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        setDialogError(FNERR_BUFFERTOOSMALL);
        return false;
    }
    std::memcpy(ofn.lpstrFile, out.file.data(), out.file.size());
    if (ofn.lpstrFileTitle)
        std::memcpy(ofn.lpstrFileTitle, out.title.data(), out.title.size());
    ofn.nFileOffset = out.offset;
    ofn.nFileExtension = out.extension;
    return true;
}

// The identifier of the file-type list among the dialog's controls.
constexpr int kFilterList = 0x0470;

// The dialog's list of file types, its selection the filter chosen, for a
// hook that reads what the user picked there.
HWND makeFilterList(HWND dialog, const std::vector<std::pair<std::string, std::string>>& filters, DWORD index)
{
    HWND list = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10, 200,
                               100, dialog, reinterpret_cast<HMENU>(kFilterList), nullptr, nullptr);
    for (const auto& filter : filters)
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.first.c_str()));
    SendMessage(list, CB_SETCURSEL, index ? index - 1 : 0, 0);
    return list;
}

// The hook's word on a choice: a non-zero answer refuses it.
bool hookAccepts(OPENFILENAME& ofn, HWND dialog, HWND filterList)
{
    if (filterList)
        SendMessage(filterList, CB_SETCURSEL, ofn.nFilterIndex ? ofn.nFilterIndex - 1 : 0, 0);
    if (ofn.Flags & OFN_EXPLORER) {
        OFNOTIFY notify { { dialog, 0, CDN_FILEOK }, &ofn, ofn.lpstrFile };
        return ofn.lpfnHook(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)) == 0;
    }
    return ofn.lpfnHook(dialog, WM_COMMAND, IDOK, 0) == 0;
}

BOOL runFileDialog(LPOPENFILENAME ofn, bool save)
{
    setDialogError(0);
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
        setDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        setDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    bool hooked = ofn->Flags & OFN_ENABLEHOOK;
    if (hooked && !ofn->lpfnHook) {
        setDialogError(CDERR_NOHOOK);
        return FALSE;
    }
    TwFileDialogRecord record {};
    record.owner = ofn->hwndOwner;
    record.save = save;
    record.flags = ofn->Flags;
    record.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    record.initialDirectory = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    record.initialFile = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    record.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    record.filters = filtersOf(ofn->lpstrFilter);
    record.filterIndex = ofn->nFilterIndex;
    record.hooked = hooked;

    tw::user::ModalScope modal(ofn->hwndOwner, false);
    modal.pumpWaiting();
    HWND dialog = nullptr;
    HWND filterList = nullptr;
    if (hooked) {
        dialog = makeHookWindow(modal.owner(), ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open");
        filterList = makeFilterList(dialog, record.filters, ofn->nFilterIndex);
        ofn->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ofn));
    }
    BOOL result = FALSE;
    std::vector<std::string> paths;
    while (std::optional<TwFileDialogAnswer> answer = fileScript().next()) {
        if (answer->files.empty())
            break;
        if (!accept(*ofn, save, *answer, paths))
            continue;
        if (!write(*ofn, compose(*ofn, paths)))
            break;
        if (answer->filterIndex && answer->filterIndex <= record.filters.size())
            ofn->nFilterIndex = answer->filterIndex;
        if (hooked && !hookAccepts(*ofn, dialog, filterList))
            continue;
        result = TRUE;
        break;
    }
    if (dialog)
        DestroyWindow(dialog);
    record.result = result;
    fileScript().record(std::move(record));
    return result;
}

} // namespace

} // namespace tw::dialogs

using namespace tw::dialogs;

BOOL GetOpenFileName(LPOPENFILENAME ofn)
{
    return runFileDialog(ofn, false);
}

BOOL GetSaveFileName(LPOPENFILENAME ofn)
{
    return runFileDialog(ofn, true);
}

void twScriptFileDialogs(const std::vector<TwFileDialogAnswer>& answers)
{
    fileScript().assign(answers);
}

std::vector<TwFileDialogRecord> twLastFileDialogs()
{
    return fileScript().records();
}

namespace tw::dialogs {

void forgetFileAnswers()
{
    fileScript().reset();
}

} // namespace tw::dialogs
