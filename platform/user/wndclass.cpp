// Window classes: registration, the system's classes, look-up for creation
// and superclassing, and the class longs.
#include "syscontrols.hpp"
#include "wm.hpp"

#include <algorithm>
#include <cstring>

namespace tw::user {

// The MDI client (mdi.cpp).
const WNDCLASSEX& mdiClientClass();

namespace {

// Applied separately to the class extra bytes and the window extra bytes; 40 bytes hold ten LONGs.
constexpr int kMaxExtraBytes = 40;

// The system's classes until the controls area replaces their procedures.
struct SystemClass {
    const char* name;
    UINT style;
};
// Each entry starts out with DefWindowProc. An entry whose name a control or the MDI client brings
// again keeps its place and atom and takes the new description.
constexpr SystemClass kSystemClasses[] = {
    { "Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW },
    { "Edit", CS_DBLCLKS | CS_PARENTDC },
    { "Static", CS_DBLCLKS | CS_PARENTDC },
    { "ListBox", CS_DBLCLKS | CS_PARENTDC },
    { "ComboBox", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW },
    { "ScrollBar", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW },
};

// Folds a to z only, whatever the locale; any other byte in a class name must match exactly.
char foldCase(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Whole LONGs only: 0, 4 and 40 pass, 42 fails for its remainder and 44 for the limit.
bool validExtra(int bytes)
{
    return bytes >= 0 && bytes <= kMaxExtraBytes && bytes % 4 == 0;
}

// Neither gives the class an atom nor adds it to the list; the caller does both. The class name is
// read as a string here, so it must already be known not to be null or an atom.
std::shared_ptr<WindowClass> makeClass(const WNDCLASSEX& source, bool system)
{
    auto made = std::make_shared<WindowClass>();
    made->name = source.lpszClassName;
    made->style = source.style;
    made->proc = source.lpfnWndProc;
    made->clsExtra = source.cbClsExtra;
    made->wndExtra = source.cbWndExtra;
    // A system class belongs to no module, so the hInstance passed in is dropped.
    made->instance = system ? nullptr : source.hInstance;
    made->icon = source.hIcon;
    made->iconSmall = source.hIconSm;
    made->cursor = source.hCursor;
    made->background = source.hbrBackground;
    // A menu may be given as a small integer held in the pointer. Such a value must not be read as
    // a string, so it is kept apart from a real name.
    if (source.lpszMenuName && IS_INTRESOURCE(source.lpszMenuName))
        made->menuNumber = source.lpszMenuName;
    else if (source.lpszMenuName)
        made->menuName = source.lpszMenuName;
    // The long at each offset starts at zero. The size is settled here, and readExtra checks its
    // index against it.
    made->extra.assign(std::size_t(source.cbClsExtra), 0);
    made->system = system;
    return made;
}

// The system's class of that name takes the new description (windows already
// made keep the class they were made with); a new name is added.
ATOM replaceSystemClassLocked(std::vector<std::shared_ptr<WindowClass>>& classes, const WNDCLASSEX& windowClass)
{
    std::shared_ptr<WindowClass> made = makeClass(windowClass, true);
    for (auto& existing : classes) {
        // Only system classes are compared, so an application class of the same name is left
        // alone.
        if (existing->system && sameName(existing->name, windowClass.lpszClassName)) {
            // The atom carries over, so a look-up by the number handed out earlier still finds the
            // class.
            made->atom = existing->atom;
            existing = made;
            return made->atom;
        }
    }
    made->atom = wm().nextAtom++;
    classes.push_back(made);
    return made->atom;
}

// The table goes in first so that the controls and the MDI client find the names they replace. It
// works on the state it is given, because classesLocked calls it while the list is still empty.
void registerSystemClassesLocked(Wm& state)
{
    for (const SystemClass& entry : kSystemClasses) {
        WNDCLASSEX source {};
        source.cbSize = sizeof source;
        source.style = entry.style;
        source.lpfnWndProc = DefWindowProc;
        source.lpszClassName = entry.name;
        std::shared_ptr<WindowClass> made = makeClass(source, true);
        made->atom = state.nextAtom++;
        state.classes.push_back(made);
    }
    for (const WNDCLASSEX& control : kControls.classes())
        replaceSystemClassLocked(state.classes, control);
    replaceSystemClassLocked(state.classes, mdiClientClass());
}

// The system's classes exist from the first look at the class list on.
std::vector<std::shared_ptr<WindowClass>>& classesLocked()
{
    Wm& state = wm();
    // An empty list means that nothing is set up yet. UnregisterClass passes over system classes,
    // so removing application classes does not empty the list and start the set-up again.
    if (state.classes.empty())
        registerSystemClassesLocked(state);
    return state.classes;
}

bool matchesClass(const WindowClass& windowClass, LPCSTR name)
{
    return nameMatches(name, windowClass.name, windowClass.atom);
}

// The module's own class, then an application class of any module, then the
// system's.
std::shared_ptr<WindowClass> lookUpLocked(LPCSTR name, HINSTANCE instance)
{
    // Ends the search before nameMatches would take null for an atom. No error code is set on a
    // miss, so a caller such as GetClassInfoEx sets its own.
    if (!name)
        return nullptr;
    auto& classes = classesLocked();
    // Three passes let rank win over position in the list. The system's "Edit" comes early, yet an
    // application's "Edit" registered later is returned first, even to other modules.
    for (const auto& candidate : classes) {
        if (!candidate->system && candidate->instance == instance && matchesClass(*candidate, name))
            return candidate;
    }
    for (const auto& candidate : classes) {
        if (!candidate->system && matchesClass(*candidate, name))
            return candidate;
    }
    for (const auto& candidate : classes) {
        if (candidate->system && matchesClass(*candidate, name))
            return candidate;
    }
    return nullptr;
}

// Expects the lock to be held. The checks come before makeClass and nextAtom, so a refused class
// takes no atom.
ATOM registerLocked(const WNDCLASSEX& source)
{
    // The order matters: null and atom values are ruled out before the first character is read to
    // refuse an empty name.
    if (!source.lpszClassName || IS_INTRESOURCE(source.lpszClassName) || !*source.lpszClassName
        || !validExtra(source.cbClsExtra) || !validExtra(source.cbWndExtra)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& classes = classesLocked();
    // A duplicate is the same name, in any case, from the same module. Another module may reuse
    // it, and so may an application reuse a system class's name, which then hides that class from
    // look-ups by name.
    for (const auto& existing : classes) {
        if (!existing->system && existing->instance == source.hInstance
            && sameName(existing->name, source.lpszClassName)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    std::shared_ptr<WindowClass> made = makeClass(source, false);
    made->atom = wm().nextAtom++;
    classes.push_back(made);
    return made->atom;
}

void fillInfo(const WindowClass& from, WNDCLASSEX& to)
{
    to.style = from.style;
    to.lpfnWndProc = from.proc;
    to.cbClsExtra = from.clsExtra;
    to.cbWndExtra = from.wndExtra;
    to.hInstance = from.instance;
    to.hIcon = from.icon;
    to.hCursor = from.cursor;
    to.hbrBackground = from.background;
    to.lpszMenuName = from.menuNameValue();
    // Points into the class's own string, so it is good only as long as the class object lives.
    to.lpszClassName = from.name.c_str();
    to.hIconSm = from.iconSmall;
}

bool readExtra(const std::vector<BYTE>& bytes, int index, LONG& value)
{
    // The sign is tested before the conversion: -1 would become the largest size_t, and adding 4
    // would wrap round to 3. With 8 extra bytes, index 4 is the last accepted (4 + 4 = 8), while 5
    // gives 9 and fails.
    if (index < 0 || std::size_t(index) + 4 > bytes.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    // The index need not be a multiple of 4, so the bytes are copied instead of being read through
    // a LONG pointer.
    std::memcpy(&value, bytes.data() + index, 4);
    return true;
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    // The sizes must be equal first, because std::equal reads as many characters from b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

bool nameMatches(LPCSTR name, const std::string& text, ATOM atom)
{
    // An atom comes as a small integer in the pointer, so atom 5 is the pointer value 5 and must
    // not be dereferenced. Atom 0 matches nothing, which covers a null name too.
    if (IS_INTRESOURCE(name))
        return atom != 0 && LOWORD(name) == atom;
    return sameName(text, name);
}

std::shared_ptr<WindowClass> findClassLocked(LPCSTR name, HINSTANCE instance)
{
    return lookUpLocked(name, instance);
}

// Reads or writes a long of the extra bytes; the helper window.cpp uses too.
bool extraLong(std::vector<BYTE>& bytes, int index, LONG* read, const LONG* write)
{
    LONG value = 0;
    // Reads even when only a write is wanted, since this bounds check also guards the memcpy
    // below. On a bad index nothing is written.
    if (!readExtra(bytes, index, value))
        return false;
    if (read)
        *read = value;
    if (write)
        std::memcpy(bytes.data() + index, write, 4);
    return true;
}

} // namespace tw::user

using namespace tw::user;

ATOM RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // WNDCLASS has no small icon, so hIconSm stays null from the zero initialisation.
    WNDCLASSEX source {};
    source.cbSize = sizeof source;
    source.style = windowClass->style;
    source.lpfnWndProc = windowClass->lpfnWndProc;
    source.cbClsExtra = windowClass->cbClsExtra;
    source.cbWndExtra = windowClass->cbWndExtra;
    source.hInstance = windowClass->hInstance;
    source.hIcon = windowClass->hIcon;
    source.hCursor = windowClass->hCursor;
    source.hbrBackground = windowClass->hbrBackground;
    source.lpszMenuName = windowClass->lpszMenuName;
    source.lpszClassName = windowClass->lpszClassName;
    Lock lock(wm().mutex);
    return registerLocked(source);
}

ATOM RegisterClassEx(const WNDCLASSEX* windowClass)
{
    // The size must match exactly, so that the fields registerLocked reads are present in the
    // caller's structure.
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Lock lock(wm().mutex);
    return registerLocked(*windowClass);
}

ATOM twRegisterSystemClass(const WNDCLASSEX* windowClass)
{
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEX) || !windowClass->lpszClassName
        || IS_INTRESOURCE(windowClass->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Lock lock(wm().mutex);
    // Going through classesLocked matters: a class added straight to an empty list would make it
    // look set up, and the built-in ones would then not be registered.
    return replaceSystemClassLocked(classesLocked(), *windowClass);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance)
{
    Lock lock(wm().mutex);
    auto& classes = classesLocked();
    // Asks for the exact module, without the fallback lookUpLocked has. A null className matches
    // nothing and ends as a class that does not exist.
    auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& candidate) {
        return !candidate->system && candidate->instance == instance && className
            && matchesClass(*candidate, className);
    });
    if (it == classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if ((*it)->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    classes.erase(it);
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* windowClass)
{
    if (!windowClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock(wm().mutex);
    std::shared_ptr<WindowClass> found = lookUpLocked(className, instance);
    if (!found) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    UINT size = windowClass->cbSize;
    fillInfo(*found, *windowClass);
    windowClass->cbSize = size;
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass)
{
    if (!windowClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WNDCLASSEX info {};
    info.cbSize = sizeof info;
    // GetClassInfoEx takes the lock, so none is taken here. The caller's structure is written only
    // on success.
    if (!GetClassInfoEx(instance, className, &info))
        return FALSE;
    *windowClass = WNDCLASS { info.style, info.lpfnWndProc, info.cbClsExtra, info.cbWndExtra,
                              info.hInstance, info.hIcon, info.hCursor, info.hbrBackground,
                              info.lpszMenuName, info.lpszClassName };
    return TRUE;
}

DWORD GetClassLong(HWND window, int index)
{
    Lock lock(wm().mutex);
    Window* target = findOrFailLocked(window);
    if (!target)
        return 0;
    WindowClass& c = *target->windowClass;
    switch (index) {
    case GCL_MENUNAME:
        return reinterpret_cast<DWORD>(c.menuNameValue());
    case GCL_HBRBACKGROUND:
        return reinterpret_cast<DWORD>(c.background);
    case GCL_HCURSOR:
        return reinterpret_cast<DWORD>(c.cursor);
    case GCL_HICON:
        return reinterpret_cast<DWORD>(c.icon);
    case GCL_HICONSM:
        return reinterpret_cast<DWORD>(c.iconSmall);
    case GCL_HMODULE:
        return reinterpret_cast<DWORD>(c.instance);
    case GCL_CBWNDEXTRA:
        return DWORD(c.wndExtra);
    case GCL_CBCLSEXTRA:
        return DWORD(c.clsExtra);
    case GCL_WNDPROC:
        return reinterpret_cast<DWORD>(c.proc);
    case GCL_STYLE:
        return c.style;
    case GCW_ATOM:
        return c.atom;
    // Any other index is a byte offset into the extra bytes, and a negative one without a case
    // fails in readExtra. A result of 0 may be a stored zero or a failure.
    default: {
        LONG value = 0;
        return extraLong(c.extra, index, &value, nullptr) ? DWORD(value) : 0;
    }
    }
}

// Changes the shared class object, not just the one window's view of it, and returns the previous
// value.
DWORD SetClassLong(HWND window, int index, LONG value)
{
    Lock lock(wm().mutex);
    Window* target = findOrFailLocked(window);
    if (!target)
        return 0;
    WindowClass& c = *target->windowClass;
    // The casts compile only where a DWORD can hold a pointer. decltype of the parameter is a
    // reference type, so the reference is stripped before casting.
    auto swap = [&](auto& field) {
        DWORD old = reinterpret_cast<DWORD>(field);
        field = reinterpret_cast<std::remove_reference_t<decltype(field)>>(value);
        return old;
    };
    switch (index) {
    case GCL_HBRBACKGROUND:
        return swap(c.background);
    case GCL_HCURSOR:
        return swap(c.cursor);
    case GCL_HICON:
        return swap(c.icon);
    case GCL_HICONSM:
        return swap(c.iconSmall);
    case GCL_HMODULE:
        return swap(c.instance);
    case GCL_WNDPROC:
        return swap(c.proc);
    case GCL_STYLE: {
        DWORD old = c.style;
        c.style = UINT(value);
        return old;
    }
    // GetClassLong reads these, but they cannot be set: the extra bytes keep the size they were
    // made with, and look-ups by number rely on the atom.
    case GCL_MENUNAME:
    case GCL_CBWNDEXTRA:
    case GCL_CBCLSEXTRA:
    case GCW_ATOM:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    default: {
        LONG old = 0;
        return extraLong(c.extra, index, &old, &value) ? DWORD(old) : 0;
    }
    }
}
