// The open and save-as dialogs: the scripted choice, or the user's in the
// drawn dialog, checked as the dialog would check it, then written into the
// caller's buffers in their exact form, or refused when it does not fit.
#include "dialogwindow.hpp"
#include "script.hpp"

#include "../user/modal.hpp"

#include <platform/commdlg.hpp>
#include <platform/controls.hpp>
#include <platform/kernel.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace tw::dialogs {

namespace {

using FileScript = Script<TwFileDialogAnswer, TwFileDialogRecord>;

// Built on first use and never deleted, so the script can still be reached while other static
// objects are being destroyed at exit. The dialog runs and the functions at the end share this one
// object.
FileScript& fileScript()
{
    static FileScript* theScript = new FileScript;
    return *theScript;
}

// The pairs of a filter text: description, NUL, pattern, NUL, ..., NUL.
std::vector<std::pair<std::string, std::string>> filtersOf(LPCSTR text)
{
    // A null or empty text gives no pairs. "Text\0*.txt\0\0" gives one: the description takes 4
    // characters, the text moves on by 5 to the pattern, then by 6 to the closing NUL, which stops
    // the loop.
    std::vector<std::pair<std::string, std::string>> filters;
    while (text && *text) {
        std::string description = text;
        text += description.size() + 1;
        std::string pattern = text;
        // The description is moved but the pattern copied, because the pattern's length is still
        // needed to step past it.
        filters.emplace_back(std::move(description), pattern);
        if (pattern.empty())
            break;  // the list's own end: nothing after it may be read
        text += pattern.size() + 1;
    }
    return filters;
}

// Must run before directoryOf and nameOf, which look for '/' and nothing else.
std::string systemForm(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives an empty string, meaning
// that no directory was named.
std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A path ending in a slash has an empty name, which accept refuses.
std::string nameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
// as a directory.
bool isDirectory(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Anything that exists and is no directory counts. A missing path is neither a file nor a
// directory, so this is not the negation of isDirectory.
bool isFile(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Why the last choice was refused, for the drawn dialog to say.
thread_local std::string tRefusal;

// Answers false in every case, so that accept can return it directly. The text stays in tRefusal
// until the next refusal, and runFileDialog shows it when the dialog is drawn.
bool refuse(const char* why, const std::string& path)
{
    tRefusal = path + ": " + why + ".";
    std::fprintf(stderr, "twplatform: the file dialog does not accept '%s': %s\n", path.c_str(), why);
    return false;
}

// The answer as the dialog would take it: whole paths of one directory,
// with the default extension, checked against the flags.
bool accept(const OPENFILENAME& ofn, bool save, const TwFileDialogAnswer& answer, std::vector<std::string>& paths)
{
    // The caller passes the same vector for each attempt, so paths from a refused answer must not
    // linger.
    paths.clear();
    // A save takes one file even when the caller sets OFN_ALLOWMULTISELECT.
    bool multiple = !save && (ofn.Flags & OFN_ALLOWMULTISELECT);
    if (answer.files.size() > 1 && !multiple)
        return refuse("one file only", answer.files[1]);
    std::string directory;
    for (const std::string& given : answer.files) {
        std::string path = systemForm(given);
        if (nameOf(path).empty())
            return refuse("no file name", path);
        // With "txt" as the default, "notes" becomes "notes.txt", while "notes.md" and "notes."
        // stay as they are. Only the name is searched, so a dot in a folder does not count. This
        // comes before the existence checks, so they test the final name.
        if (ofn.lpstrDefExt && *ofn.lpstrDefExt && nameOf(path).find('.') == std::string::npos)
            path += std::string(".") + ofn.lpstrDefExt;
        // The first file sets the directory and the others must have the same one, compared as
        // text. compose relies on this when it writes the directory once for all names.
        if (paths.empty())
            directory = directoryOf(path);
        else if (directoryOf(path) != directory)
            return refuse("the files are not in one directory", path);
        // OFN_FILEMUSTEXIST implies the directory check too. A bare name has no directory to test
        // and passes this step.
        if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !directory.empty() && !isDirectory(directory))
            return refuse("no such directory", path);
        if ((ofn.Flags & OFN_FILEMUSTEXIST) && !isFile(path))
            return refuse("no such file", path);
        paths.push_back(path);
    }
    // Asked last, so the user is not questioned about a choice that would fail anyway. Reading the
    // first path needs at least one file in the answer, which runFileDialog ensures by stopping on
    // an empty one.
    if (save && (ofn.Flags & OFN_OVERWRITEPROMPT) && isFile(paths.front())) {
        std::string question = paths.front() + " already exists.\nDo you want to replace it?";
        if (MessageBox(ofn.hwndOwner, question.c_str(), ofn.lpstrTitle ? ofn.lpstrTitle : "Save As",
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return refuse("not to be replaced", paths.front());
    }
    return true;
}

// The complete result, built before any caller's buffer is touched. The sizes of both strings
// include their closing NULs, so write can compare them directly with the buffer sizes.
struct Written {
    std::string file;   // what lpstrFile receives, its NULs included
    std::string title;  // what lpstrFileTitle receives, its NUL included
    WORD offset { 0 };
    WORD extension { 0 };
};

// One path is written whole; several are written as their directory followed by the names. The
// offsets are positions in the file text, counted from zero.
Written compose(const OPENFILENAME& ofn, const std::vector<std::string>& paths)
{
    Written out;
    bool explorer = ofn.Flags & OFN_EXPLORER;
    bool multiple = ofn.Flags & OFN_ALLOWMULTISELECT;
    if (paths.size() == 1) {
        const std::string& path = paths.front();
        std::string name = nameOf(path);
        // Adding the character '\0' really lengthens the string, whereas adding the literal "\0"
        // would add nothing.
        out.file = path + '\0';
        // A list of names ends with an empty one, so a lone file in a multiple-choice Explorer
        // dialog needs a second NUL.
        if (multiple && explorer)
            out.file += '\0';
        out.title = name + '\0';
        // For "/a/b.txt" the offset is 8 - 5 = 3, the 'b', and the extension is 3 + 1 + 1 = 5, the
        // first 't'. Without a dot the extension points at the closing NUL.
        out.offset = static_cast<WORD>(path.size() - name.size());
        std::size_t dot = name.rfind('.');
        out.extension = static_cast<WORD>(dot == std::string::npos ? path.size() : out.offset + dot + 1);
        return out;
    }
    // Files x and y in "/a" become "/a", NUL, "x", NUL, "y", NUL, NUL in Explorer form, and "/a x
    // y" with one NUL otherwise. The offset is 3 in both, the first name. The extension stays 0
    // and the title is empty, since no single file stands for the choice.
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
    // A null title buffer means the caller does not want the title, so its size is not checked.
    bool titleFits = !ofn.lpstrFileTitle || out.title.size() <= ofn.nMaxFileTitle;
    if (out.file.size() > ofn.nMaxFile || !titleFits) {
        // The needed size counts the NULs and is capped at 65535 to fit a WORD. It is stored only
        // if the file text is what failed to fit and the buffer can hold two bytes; when just the
        // title is too long, the file buffer stays untouched.
        if (out.file.size() > ofn.nMaxFile && ofn.nMaxFile >= sizeof(WORD)) {
            WORD needed = static_cast<WORD>(std::min<std::size_t>(out.file.size(), 0xFFFF));
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        setDialogError(FNERR_BUFFERTOOSMALL);
        return false;
    }
    // Copied by size, because a string copy would stop at the first NUL between the names.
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
    // The caller's index counts from 1 and the list's from 0; an index of 0 selects the first
    // entry.
    SendMessage(list, CB_SETCURSEL, index ? index - 1 : 0, 0);
    return list;
}

// The hook's word on a choice: a non-zero answer refuses it.
bool hookAccepts(OPENFILENAME& ofn, HWND dialog, HWND filterList)
{
    // runFileDialog has stored the chosen filter in ofn by now. The list is brought into line
    // first, so a hook that reads it sees the type that belongs to this choice.
    if (filterList)
        SendMessage(filterList, CB_SETCURSEL, ofn.nFilterIndex ? ofn.nFilterIndex - 1 : 0, 0);
    // An Explorer-style hook is told by a CDN_FILEOK notification, an older one by the command of
    // the OK button. Either can read the choice from the caller's buffers, which are already
    // filled.
    if (ofn.Flags & OFN_EXPLORER) {
        OFNOTIFY notify { { dialog, 0, CDN_FILEOK }, &ofn, ofn.lpstrFile };
        return ofn.lpfnHook(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)) == 0;
    }
    return ofn.lpfnHook(dialog, WM_COMMAND, IDOK, 0) == 0;
}

// '*' any run, '?' one character, letters without regard to case.
bool matches(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    // The star either matches nothing or takes one character and tries again. For "*.txt" and
    // "a.TXT" it takes the 'a', and the rest then matches without regard to case.
    if (*pattern == '*')
        return matches(pattern + 1, name) || (*name && matches(pattern, name + 1));
    // Must follow the test for '*', since a trailing star may still match an empty rest of the
    // name.
    if (*name == '\0')
        return false;
    // std::tolower is undefined for negative values other than EOF, so characters above 127 have
    // to pass through unsigned char.
    if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name)))
        return false;
    return matches(pattern + 1, name + 1);
}

// Splits a list such as "*.c;*.h" at the semicolons; one matching piece is enough. Pieces are used
// as they stand, spaces included, and an empty piece matches nothing.
bool matchesAny(const std::string& patterns, const std::string& name)
{
    std::size_t start = 0;
    // After a trailing semicolon the start equals the size, which substr still accepts; it gives
    // an empty piece and the loop ends.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        std::string one = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // "*.*" lists every file, with or without an extension.
        if (!one.empty() && (one == "*.*" || matches(one.c_str(), name.c_str())))
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// The drawn dialog: the folder's entries (its parent "..", folders in
// brackets, the files of the chosen type), the name and the type, Open or
// Save and Cancel.
class FileWindow {
public:
    static constexpr int kFolderLabel = 0x0440;
    static constexpr int kEntries = 0x0460;
    static constexpr int kName = 0x0480;

    // Builds the controls and fills the list, but next is what shows the window. It reads
    // lpstrFile unconditionally, so runFileDialog must have checked that pointer first.
    FileWindow(const OPENFILENAME& ofn, bool save, const std::vector<std::pair<std::string, std::string>>& filters)
        : fFilters(filters),
          fMultiple(!save && (ofn.Flags & OFN_ALLOWMULTISELECT)),
          fDialog(ofn.hwndOwner, ofn.lpstrTitle ? ofn.lpstrTitle : save ? "Save As" : "Open", 410, 277)
    {
        // The length is bounded by nMaxFile, so a buffer without a closing NUL is not read past
        // its end.
        std::string initial = systemForm(std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)));
        // The caller's initial directory wins over the one in the initial file name. If the result
        // is empty or no directory, the current directory is used.
        fDirectory = ofn.lpstrInitialDir && *ofn.lpstrInitialDir ? systemForm(ofn.lpstrInitialDir) : directoryOf(initial);
        if (fDirectory.empty() || !isDirectory(fDirectory))
            fDirectory = std::filesystem::current_path().string();
        // Turns the index from 1 into one from 0: with three filters, 2 becomes 1, while 0 and 5
        // both become 0.
        fFilter = ofn.nFilterIndex && ofn.nFilterIndex <= filters.size() ? ofn.nFilterIndex - 1 : 0;
        fDialog.add("Static", "Look &in:", SS_LEFT, kMargin, 12, 74, 16, 0xFFFF);
        fFolder = fDialog.add("Static", "", SS_LEFT | SS_NOPREFIX, 88, 12, 312, 16, kFolderLabel);
        fEntries = fDialog.add("ListBox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT
                                   | (fMultiple ? LBS_EXTENDEDSEL : 0),
                               kMargin, 34, 390, 170, kEntries);
        fDialog.add("Static", "File &name:", SS_LEFT, kMargin, 218, 80, 16, 0xFFFF);
        fName = fDialog.add("Edit", nameOf(initial).c_str(), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 94, 214, 220,
                            kEditHeight, kName);
        fDialog.add("Static", "Files of &type:", SS_LEFT, kMargin, 248, 80, 16, 0xFFFF);
        fTypes = fDialog.add("ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 94, 244, 220, 120, kFilterList);
        for (const auto& filter : filters)
            SendMessage(fTypes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.first.c_str()));
        SendMessage(fTypes, CB_SETCURSEL, fFilter, 0);
        fDialog.addButton(save ? "&Save" : "&Open", IDOK, 325, 213, true);
        fDialog.addButton("Cancel", IDCANCEL, 325, 243);
        // The callback keeps a pointer to this object. It cannot go stale through a copy or move,
        // because the DialogWindow member cannot be copied.
        fDialog.onCommand = [this](int id, int code, HWND) { command(id, code); };
        fill();
    }

    HWND window() const { return fDialog.window(); }
    HWND types() const { return fTypes; }

    // The user's next choice; no files for a cancel.
    TwFileDialogAnswer next()
    {
        // Cleared before each run, so a cancel or a WM_QUIT leaves no files and the caller stops.
        // Folder, type and typed pattern are kept, so after a refusal the user carries on from the
        // same place.
        fAnswer = {};
        fDialog.run(fName);
        return fAnswer;
    }

    void explain(const std::string& why) { MessageBox(fDialog.window(), why.c_str(), "File", MB_OK | MB_ICONEXCLAMATION); }

private:
    std::string patterns() const
    {
        // A pattern typed into the name field overrides the chosen type until another type is
        // picked. Without any filters every file is listed.
        if (!fPattern.empty())
            return fPattern;
        return fFilter < fFilters.size() ? fFilters[fFilter].second : std::string("*");
    }

    // Rebuilds the list from fDirectory and the current patterns, so it must be called after
    // either changes.
    void fill()
    {
        SetWindowText(fFolder, fDirectory.c_str());
        SendMessage(fEntries, LB_RESETCONTENT, 0, 0);
        std::vector<std::string> folders;
        std::vector<std::string> files;
        // With an error code, a directory that cannot be opened gives an empty range instead of an
        // exception; the list then has at most the parent entry.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(fDirectory, error)) {
            std::string name = entry.path().filename().string();
            // Names that begin with a dot are left out, folders as well as files.
            if (name.empty() || name[0] == '.')
                continue;
            // An entry whose kind cannot be read is treated as a file, so it has to match the
            // patterns to be listed.
            std::error_code kindError;
            if (entry.is_directory(kindError))
                folders.push_back(name);
            else if (matchesAny(patterns(), name))
                files.push_back(name);
        }
        auto byName = [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
            });
        };
        std::sort(folders.begin(), folders.end(), byName);
        std::sort(files.begin(), files.end(), byName);
        // The root has no parent to go to. The brackets here and below are what isFolderEntry
        // later recognises a folder by.
        if (fDirectory != "/")
            SendMessage(fEntries, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
        for (const std::string& folder : folders)
            SendMessage(fEntries, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("[" + folder + "]").c_str()));
        for (const std::string& file : files)
            SendMessage(fEntries, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
    }

    std::string entry(int index) const
    {
        // A bad index, such as -1 when nothing is there, gives a negative length and so an empty
        // string.
        int length = static_cast<int>(SendMessage(fEntries, LB_GETTEXTLEN, index, 0));
        if (length < 0)
            return {};
        // One character more than the length, because LB_GETTEXT also writes a closing NUL; the
        // resize below drops it again.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(fEntries, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    static bool isFolderEntry(const std::string& text) { return text.size() > 2 && text.front() == '[' && text.back() == ']'; }

    // Takes "..", a listed folder's name or an absolute path, never an empty string, since its
    // first character is read. From "/a/b", ".." leads to "/a" and "c" to "/a/b/c"; from "/", "c"
    // gives "/c" without a doubled slash.
    void enter(const std::string& folder)
    {
        if (folder == "..")
            fDirectory = directoryOf(fDirectory).empty() ? "/" : directoryOf(fDirectory);
        else
            fDirectory = folder.front() == '/' ? folder : (fDirectory == "/" ? "" : fDirectory) + "/" + folder;
        // An old name left in the field would take precedence over the list at the next press of
        // Open.
        SetWindowText(fName, "");
        fill();
    }

    // The name field comes first and the list's selection counts only when the field is empty. The
    // outcome is a new folder, a new pattern, a finished answer, or nothing at all with the dialog
    // still open.
    void choose()
    {
        std::string text = DialogWindow::textOf(fName);
        if (text.empty()) {
            std::vector<std::string> chosen;
            int count = static_cast<int>(SendMessage(fEntries, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                // LB_GETSEL reports each item of a multiple-selection list, while a
                // single-selection list has one current item.
                bool selected = fMultiple ? SendMessage(fEntries, LB_GETSEL, i, 0) > 0
                                          : SendMessage(fEntries, LB_GETCURSEL, 0, 0) == i;
                if (!selected)
                    continue;
                std::string item = entry(i);
                // The first selected folder is opened and any files gathered before it are
                // dropped.
                if (isFolderEntry(item)) {
                    enter(item.substr(1, item.size() - 2));
                    return;
                }
                chosen.push_back(fDirectory + "/" + item);
            }
            if (chosen.empty())
                return;
            finish(chosen);
            return;
        }
        std::string path = systemForm(text);
        // In "/a", the typed "sub/x.txt" becomes "/a/sub/x.txt"; a path that starts with a slash
        // is kept.
        std::string whole = path.front() == '/' ? path : (fDirectory == "/" ? "" : fDirectory) + "/" + path;
        // ".." is passed on as it is, so that enter shortens the path instead of storing "/a/..".
        // Folders are tested before wildcards, so one with '*' in its name can still be opened.
        if (path == ".." || isDirectory(whole)) {
            enter(path == ".." ? path : whole);
            return;
        }
        if (path.find_first_of("*?") != std::string::npos) {
            fPattern = path;
            SetWindowText(fName, "");
            fill();
            return;
        }
        // The file need not exist here; accept decides that from the caller's flags.
        finish({ whole });
    }

    // Stores the answer before ending the loop, since next returns fAnswer as soon as run comes
    // back. The filter index is given counting from 1.
    void finish(std::vector<std::string> files)
    {
        fAnswer.files = std::move(files);
        fAnswer.filterIndex = fFilter + 1;
        fDialog.end(IDOK);
    }

    void command(int id, int code)
    {
        if (id == IDCANCEL) {
            fDialog.end(IDCANCEL);
            return;
        }
        if (id == IDOK && code == BN_CLICKED) {
            choose();
            return;
        }
        if (id == kFilterList && code == CBN_SELCHANGE) {
            // CB_GETCURSEL answers -1 when nothing is selected, which would become a huge index
            // once unsigned; the maximum turns it into 0.
            fFilter = static_cast<std::size_t>(std::max<LRESULT>(0, SendMessage(fTypes, CB_GETCURSEL, 0, 0)));
            // Otherwise the typed pattern would go on hiding the type just chosen.
            fPattern.clear();
            fill();
            return;
        }
        if (id != kEntries)
            return;
        // The caret item is the one the user last acted on, in both single- and multiple-selection
        // lists.
        int index = static_cast<int>(SendMessage(fEntries, LB_GETCARETINDEX, 0, 0));
        std::string item = entry(index);
        // A single click copies a file's name into the field. With multiple selection the field is
        // left alone, so that choose can read the whole selection from the list.
        if (code == LBN_SELCHANGE && !fMultiple && !isFolderEntry(item))
            SetWindowText(fName, item.c_str());
        // A double click acts on the item at once, whatever the name field holds.
        if (code == LBN_DBLCLK) {
            if (isFolderEntry(item))
                enter(item.substr(1, item.size() - 2));
            else if (!item.empty())
                finish({ fDirectory + "/" + item });
        }
    }

    std::vector<std::pair<std::string, std::string>> fFilters;
    bool fMultiple;
    DialogWindow fDialog;
    std::string fDirectory;
    // Counts from 0, unlike the index in OPENFILENAME and in the answer.
    std::size_t fFilter { 0 };
    std::string fPattern;
    HWND fFolder { nullptr };
    HWND fEntries { nullptr };
    HWND fName { nullptr };
    HWND fTypes { nullptr };
    TwFileDialogAnswer fAnswer;
};

// Checks the structure, then takes answers from the script or the drawn window until one passes
// accept, write and the hook, or until there is no further answer. The early failures return
// before anything is recorded.
BOOL runFileDialog(LPOPENFILENAME ofn, bool save)
{
    // Cleared first, so that a plain cancel does not leave the error of an earlier dialog behind.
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
    // Taken before the loop, because write replaces the contents of this buffer and the record is
    // to show what the caller passed in.
    record.initialFile = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    record.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    record.filters = filtersOf(ofn->lpstrFilter);
    record.filterIndex = ofn->nFilterIndex;
    record.hooked = hooked;

    std::unique_ptr<FileWindow> drawn;
    // Pending scripted answers win over drawing, even on a display.
    if (!fileScript().pending() && dialogsDrawn())
        drawn = std::make_unique<FileWindow>(*ofn, save, record.filters);
    // Declared after the drawn window, so the modal scope ends before that window is destroyed.
    tw::user::ModalScope modal(ofn->hwndOwner, false);
    if (!drawn)
        modal.pumpWaiting();
    HWND dialog = nullptr;
    HWND filterList = nullptr;
    if (drawn) {
        dialog = drawn->window();
        filterList = drawn->types();
        if (hooked)
            ofn->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ofn));
    } else if (hooked) {
        dialog = makeHookWindow(modal.owner(), ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open");
        filterList = makeFilterList(dialog, record.filters, ofn->nFilterIndex);
        ofn->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ofn));
    }
    // The drawn dialog always gives a value, and a cancel is one without files. The script can
    // also give no value, which ends the loop.
    auto next = [&]() -> std::optional<TwFileDialogAnswer> {
        if (drawn)
            return drawn->next();
        return fileScript().next();
    };
    BOOL result = FALSE;
    std::vector<std::string> paths;
    while (std::optional<TwFileDialogAnswer> answer = next()) {
        if (answer->files.empty())
            break;
        if (!accept(*ofn, save, *answer, paths)) {
            if (drawn)
                drawn->explain(tRefusal);
            // A refused answer does not end the dialog: the user chooses again, or the script's
            // next answer is tried.
            continue;
        }
        // A buffer that is too small cannot be cured by asking again, so this ends the dialog with
        // the error that write has set.
        if (!write(*ofn, compose(*ofn, paths)))
            break;
        // Set before the hook is called, which may look at it. An index of 0 or one beyond the
        // filters leaves the caller's value alone.
        if (answer->filterIndex && answer->filterIndex <= record.filters.size())
            ofn->nFilterIndex = answer->filterIndex;
        if (hooked && !hookAccepts(*ofn, dialog, filterList))
            continue;
        result = TRUE;
        break;
    }
    // Only the window made for a hook is destroyed here; the drawn one belongs to its FileWindow.
    if (dialog && !drawn)
        DestroyWindow(dialog);
    // A cancel is recorded as well, with a false result.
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

// A later dialog takes these answers instead of drawing a window for as long as any are pending.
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
