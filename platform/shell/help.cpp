// WinHelp and HtmlHelp without a viewer: each request recorded, HTML help's
// window types kept, and a stand-in help window per type.
#include "../dialogs/script.hpp"

#include <platform/help.hpp>
#include <platform/kernel.hpp>
#include <platform/windowhooks.hpp>

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace tw::shell {

namespace {

constexpr std::size_t kRequestsKept = 100;
constexpr const char* kHelpClass = "twHtmlHelp";
// Stands in for the window type when a topic's target names none.
constexpr const char* kDefaultType = "";

// The window is null until a topic is first displayed in this type. It may also name a window
// closed since, so readers test it with IsWindow.
struct KnownType {
    TwHelpWindowType type;
    HWND window { nullptr };
};

// The one mutex guards both lists. It is released before windows are made or destroyed, since that
// sends messages whose handlers may come back here.
struct HelpState {
    std::mutex mutex;
    std::deque<TwHelpRequest> requests;
    std::vector<KnownType> types;
};

HelpState& state()
{
    static HelpState* theState = new HelpState;
    return *theState;
}

// Takes the lock itself, so callers must not hold it. The 101st request pushes out the first.
void keep(TwHelpRequest request)
{
    HelpState& s = state();
    std::lock_guard lock(s.mutex);
    s.requests.push_back(std::move(request));
    if (s.requests.size() > kRequestsKept)
        s.requests.pop_front();
}

// Turns a null string into an empty one, since a std::string cannot be built from null.
std::string textOf(LPCSTR text)
{
    return text ? text : "";
}

// The caller holds the mutex. The pointer leads into the vector, so it is good only until the lock
// is released or a type is added.
KnownType* typeNamedLocked(const std::string& name)
{
    HelpState& s = state();
    auto it = std::find_if(s.types.begin(), s.types.end(), [&](const KnownType& t) { return t.type.name == name; });
    return it == s.types.end() ? nullptr : &*it;
}

bool needsFile(UINT command)
{
    return command != HELP_QUIT && command != HELP_HELPONHELP;
}

// For these commands WinHelp's data is a pointer to a string and not a number.
bool takesText(UINT command)
{
    return command == HELP_KEY || command == HELP_PARTIALKEY || command == HELP_COMMAND;
}

// A command outside this list makes WinHelp fail and leaves no request behind.
bool knownWinHelpCommand(UINT command)
{
    constexpr UINT kKnown[] = { HELP_CONTEXT, HELP_QUIT,  HELP_CONTENTS,    HELP_HELPONHELP, HELP_SETINDEX,
                                HELP_CONTEXTPOPUP, HELP_FORCEFILE, HELP_FINDER, HELP_KEY, HELP_COMMAND,
                                HELP_PARTIALKEY };
    return std::find(std::begin(kKnown), std::end(kKnown), command) != std::end(kKnown);
}

// "file::/topic>type": the compiled file, the topic and the window type.
void readTarget(const std::string& target, TwHelpRequest& request)
{
    std::string rest = target;
    // The window type is cut off first, so it cannot end up in the topic.
    // "/base/help.chm::/intro.html>Main" gives the type "Main", then the file "/base/help.chm" and
    // the topic "intro.html".
    std::size_t arrow = rest.rfind('>');
    if (arrow != std::string::npos) {
        request.windowType = rest.substr(arrow + 1);
        rest = rest.substr(0, arrow);
    }
    std::size_t inside = rest.find("::/");
    // Without "::/" the whole rest is the file, as substr takes npos for "to the end", and the
    // topic stays empty.
    request.compiledFile = rest.substr(0, inside);
    if (inside != std::string::npos)
        request.topic = rest.substr(inside + 3);
}

// The type's help window, made hidden at its first display.
HWND helpWindowFor(const std::string& typeName, std::string& caption)
{
    tw::dialogs::registerPlainClass(kHelpClass);
    HWND existing = nullptr;
    {
        HelpState& s = state();
        std::lock_guard lock(s.mutex);
        KnownType* known = typeNamedLocked(typeName);
        // A topic may name a type that HH_SET_WIN_TYPE never described; it is entered here with
        // empty settings so that its window can be remembered.
        if (!known) {
            s.types.push_back({ TwHelpWindowType { typeName, "", 0, 0, {}, {}, {}, {}, {}, {}, {}, {}, {} }, nullptr });
            known = &s.types.back();
        }
        // The caption is copied out under the lock because it is needed after the lock is gone.
        caption = known->type.caption.empty() ? "HTML Help" : known->type.caption;
        existing = known->window;
    }
    // A window closed by other means leaves its old handle behind; the test sends such a type on
    // to get a new one.
    if (existing && IsWindow(existing))
        return existing;
    // WS_VISIBLE is not given, so the window exists and has a caption but does not show.
    HWND made = CreateWindowEx(0, kHelpClass, caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    HelpState& s = state();
    std::lock_guard lock(s.mutex);
    // The type is looked up again because the earlier pointer may have gone stale while the mutex
    // was free.
    if (KnownType* known = typeNamedLocked(typeName))
        known->window = made;
    // If creation failed, this null was also stored, and the next display tries again.
    return made;
}

HWND setWindowType(const HH_WINTYPE* record, TwHelpRequest& request)
{
    // The size must match exactly, or the fields would be read at the wrong places. Records
    // flagged as Unicode are refused because their strings are read here as char.
    if (!record || record->cbStruct != static_cast<int>(sizeof(HH_WINTYPE)) || !record->pszType
        || record->fUniCodeStrings) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Each string is copied, so the caller may drop its record after the call.
    TwHelpWindowType type { record->pszType,
                            textOf(record->pszCaption),
                            record->fsValidMembers,
                            record->fsWinProperties,
                            record->rcWindowPos,
                            textOf(record->pszToc),
                            textOf(record->pszIndex),
                            textOf(record->pszFile),
                            textOf(record->pszHome),
                            textOf(record->pszJump1),
                            textOf(record->pszJump2),
                            textOf(record->pszUrlJump1),
                            textOf(record->pszUrlJump2) };
    // The request takes its copies before the type is moved into the list below.
    request.windowType = type.name;
    request.caption = type.caption;
    HelpState& s = state();
    std::lock_guard lock(s.mutex);
    KnownType* known = typeNamedLocked(type.name);
    if (known) {
        // Only the description is replaced; a window already made for the type stays with it.
        known->type = std::move(type);
    } else {
        s.types.push_back({ std::move(type), nullptr });
        known = &s.types.back();
    }
    // Null here means that no window is open for the type, which is no error; a refused record
    // also gives null but sets the last error.
    return known->window && IsWindow(known->window) ? known->window : nullptr;
}

} // namespace

} // namespace tw::shell

using namespace tw::shell;

BOOL WinHelp(HWND window, LPCSTR file, UINT command, ULONG_PTR data)
{
    // HELP_QUIT and HELP_HELPONHELP pass without a file; the other known commands need a name that
    // is not empty. A refused call is not recorded.
    if (!knownWinHelpCommand(command) || (needsFile(command) && !(file && *file))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    TwHelpRequest request { false, window, textOf(file), command, data, "", "", "", "", "", nullptr };
    if (takesText(command)) {
        // The text is copied and the pointer cleared, since the caller's string may be gone when
        // the request is read.
        request.text = textOf(reinterpret_cast<LPCSTR>(data));
        request.data = 0;
    }
    keep(std::move(request));
    return TRUE;
}

HWND HtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data)
{
    TwHelpRequest request { true, caller, textOf(file), command, data, "", "", "", "", "", nullptr };
    HWND answer = nullptr;
    switch (command) {
    case HH_SET_WIN_TYPE:
        answer = setWindowType(reinterpret_cast<const HH_WINTYPE*>(data), request);
        // The data pointed to the caller's record, so the address is not kept, whether or not the
        // record was accepted.
        request.data = 0;
        break;
    case HH_DISPLAY_TOPIC:
        // Without a target there is nothing to display: the answer stays null, yet the request is
        // still recorded.
        if (!request.file.empty()) {
            readTarget(request.file, request);
            answer = helpWindowFor(request.windowType.empty() ? kDefaultType : request.windowType, request.caption);
        }
        break;
    case HH_CLOSE_ALL: {
        // The handles are taken out under the lock and destroyed after it, because DestroyWindow
        // sends messages. The types themselves stay, ready for a new window.
        std::vector<HWND> windows;
        {
            HelpState& s = state();
            std::lock_guard lock(s.mutex);
            for (KnownType& known : s.types)
                windows.push_back(std::exchange(known.window, nullptr));
        }
        for (HWND window : windows) {
            // A window may have been closed earlier, or along with another in this loop.
            if (window && IsWindow(window))
                DestroyWindow(window);
        }
        break;
    }
    default:
        break;
    }
    // Unlike WinHelp, this records refused and unhandled calls too, with a null answer.
    request.answer = answer;
    keep(std::move(request));
    return answer;
}

std::vector<TwHelpRequest> twLastHelpRequests()
{
    HelpState& s = state();
    std::lock_guard lock(s.mutex);
    // A copy, oldest request first, which later calls do not change.
    return { s.requests.begin(), s.requests.end() };
}

std::vector<TwHelpWindowType> twHelpWindowTypes()
{
    HelpState& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<TwHelpWindowType> types;
    for (const KnownType& known : s.types) {
        // An entry without a name came from a topic that named no type, so it is left out.
        if (!known.type.name.empty())
            types.push_back(known.type);
    }
    return types;
}

void twResetHelp()
{
    // Must run before the lock, which HtmlHelp takes itself, and before the clearing, since it
    // needs the list of windows and leaves a request of its own.
    HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
    HelpState& s = state();
    std::lock_guard lock(s.mutex);
    s.requests.clear();
    s.types.clear();
}
