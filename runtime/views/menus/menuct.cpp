// The native menus: the item an entry makes in its parent's native menu,
// its text with the accelerator, the states it mirrors into the item, the
// separator; and the containers, whose entries are created from "View
// Children" and written back, mapped into the container's native menu,
// counted for positions and given the container's states, with the
// pop-up's pull-down. Entries and containers call one another, so they are
// one unit (menu.hpp has no source of its own).
#include <menuct.hpp>

#include "glue/viewsatomlist.hpp"

#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <freeseq.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <probeobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/menu.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The texts of the accelerator keys, by virtual-key code.
constexpr int kKeyNameCount = 146;
// Mirrors a tree of menu objects into Win32 menus. Containers pass an identifier list and the
// accelerators down through mapParent; an entry takes an identifier once and appends its item to
// the native menu of its parent. Later changes of state or title reach that item by its
// identifier, and an entry shown again is inserted at a position worked out from the present
// entries before it. A pull-down has a native menu of its own or shares its parent's, which
// decides how it counts. The table of key texts serves the accelerator part of the item texts.
struct KeyNames {
    const char* text[kKeyNameCount] {};
    constexpr KeyNames()
    {
        // Codes that get no text below keep an empty string rather than null, so the result of
        // kelMenuKeyName can be appended as it is.
        for (const char*& t : text)
            t = "";
        const struct {
            int code;
            const char* name;
        } named[] = { { 0, "(None)" },    { 1, "Left Button" }, { 2, "Right Button" }, { 3, "Cancel" },
                      { 4, "Middle Button" }, { 8, "Back" },    { 9, "Tab" },          { 12, "Clear" },
                      { 13, "Return" },   { 16, "Shift" },      { 17, "Ctrl" },        { 18, "Alt" },
                      { 19, "Pause" },    { 20, "Capital" },    { 27, "Escape" },      { 32, "Space" },
                      { 33, "Prior" },    { 34, "Next" },       { 35, "End" },         { 36, "Home" },
                      { 37, "Left Arrow" }, { 38, "Up Arrow" }, { 39, "Right Arrow" }, { 40, "Down Arrow" },
                      { 41, "Select" },   { 44, "Print" },      { 45, "Insert" },      { 46, "Del" },
                      { 47, "Help" },     { 106, "*" },         { 107, "+" },          { 108, "Seporator" },
                      { 109, "-" },       { 110, "Decimal" },   { 111, "/" },          { 144, "Numlock" },
                      { 145, "Scroll" } };
        for (const auto& n : named)
            text[n.code] = n.name;
        // Virtual-key codes of digits and letters equal their ASCII codes, so the arrays are
        // placed from 48 and 65 on. Code 83, for example, takes letters[18], which is "S".
        constexpr const char* digits[] = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
        for (int i = 0; i < 10; ++i)
            text[48 + i] = digits[i];
        constexpr const char* letters[] = { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                            "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z" };
        for (int i = 0; i < 26; ++i)
            text[65 + i] = letters[i];
        constexpr const char* numpad[] = { "Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                           "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9" };
        for (int i = 0; i < 10; ++i)
            text[96 + i] = numpad[i];
        constexpr const char* functions[] = { "F1", "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                              "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16" };
        // The ranges stay apart and inside the 146 slots: the numpad fills 96 to 105, the function
        // keys 112 to 127, and the highest named code is 145. As the table is constexpr, a write
        // past its end would not compile.
        for (int i = 0; i < 16; ++i)
            text[112 + i] = functions[i];
    }
};
constexpr KeyNames kKeyNames;

const KelAtom kMenuSeparatorName("Menu Separator");
const KelAtom kMenuSeparatorViewName("Menu Separator View");

KelData enumValue(const KelAtom& enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

} // namespace

const char* kelMenuKeyName(int code)
{
    // Both ends are checked, so a negative code or one from 146 up gives an empty text instead of
    // a read outside the table.
    return code >= 0 && code < kKeyNameCount ? kKeyNames.text[code] : "";
}

// ==== KelMenu =======================================================================================

KelMenu::KelMenu()
{
    setMenuInteractor(true);
    // The base's state is set directly, past the override below, as there is no native item yet to
    // mirror it into.
    KelInteractor::state(kelShowState, true);
    KelInteractor::state(kelEnableState, true);
}

// fParent is not taken over; the container that makes the copy sets it through setParent.
KelMenu::KelMenu(const KelMenu& other)
    : KelInteractor(other), fViewName(other.fViewName), fMenuId(other.fMenuId), fPresent(other.fPresent),
      fMarked(other.fMarked)
{
}

KelMenu& KelMenu::operator=(const KelMenu& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor hold(*this, kelScopeDeep, true);
    KelInteractor::operator=(other);
    fViewName = other.fViewName;
    fMenuId = other.fMenuId;
    fPresent = other.fPresent;
    fMarked = other.fMarked;
    return *this;
}

KelMenu::~KelMenu() = default;

KelTable& KelMenu::getProperties(bool edit)
{
    KelTable& table = KelInteractor::getProperties(edit);
    if (!edit) {
        table.set(kelAtomKelInteractorType, enumValue(kelAtomKelInteractorType, 1));
        table.set(kelAtomViewName, KelData(fViewName));
    }
    return table;
}

bool KelMenu::isEmbeddedView(bool)
{
    return isEditorView();
}

KelInteractor* KelMenu::getParent()
{
    return fParent;
}

void KelMenu::setParent(KelInteractor* parent)
{
    // A parent that is no KelMenuContainer becomes null. The entry is then without a native menu:
    // parentMenu answers null and the code that goes through it leaves the native side alone.
    fParent = dynamic_cast<KelMenuContainer*>(parent);
}

HMENU KelMenu::parentMenu() const
{
    return fParent ? reinterpret_cast<HMENU>(fParent->getMenu()) : nullptr;
}

// Worked out afresh from the current mark and enable state, so an item that is inserted again or
// modified keeps its check and its grey.
UINT KelMenu::itemFlags()
{
    UINT flags = MF_STRING;
    if (fMarked)
        flags |= MF_CHECKED;
    if (!KelInteractor::state(kelEnableState))
        flags |= MF_GRAYED;
    return flags;
}

bool KelMenu::state(KelInteractorState kind, bool value)
{
    // The base stores the value first. The code below reads the stored state back instead of using
    // the argument, so the native item follows what the object really holds.
    const bool result = KelInteractor::state(kind, value);
    if (kind == kelShowState) {
        const bool shown = KelInteractor::state(kelShowState);
        // Only a mapped entry has a place to show in.
        if (shown && !fPresent && fParent && fMenuId != kNoMenuId) {
            // The position counts the native items before this entry. With A shown, B hidden and C
            // shown, showing B gives 1, which puts it back between the two.
            createMenu(static_cast<int>(fParent->nativeIndexOf(this)));
            fPresent = true;
        } else if (!shown && fPresent) {
            // With the flag cleared numMenuEntries answers 0, so the entries behind this one move
            // up by one position, as their native items do. The identifier is kept for the next
            // show.
            fPresent = false;
            if (HMENU menu = parentMenu())
                DeleteMenu(menu, fMenuId, MF_BYCOMMAND);
        }
    } else if (kind == kelEnableState && fParent) {
        if (HMENU menu = parentMenu())
            EnableMenuItem(menu, fMenuId,
                           MF_BYCOMMAND | (KelInteractor::state(kelEnableState) ? MF_ENABLED : MF_GRAYED));
    }
    return result;
}

void KelMenu::traverse(TraverseFunction function, void* data, bool acceleratorsOnly)
{
    // When accelerators alone are wanted, entries that are no editor view are passed over;
    // prepareMenu uses the same test before it adds a key text.
    if (function && (!acceleratorsOnly || isEditorView()))
        function(this, data);
}

void KelMenu::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelInteractor::setProperties(instance, local, edit);
}

KelTable* KelMenu::localProperties()
{
    return KelInteractor::localProperties();
}

bool KelMenu::handleAccelerator(KelAccSymbol&, KelAccDirection direction)
{
    // An accelerator ends in the same call as a choice from the menu, menuSelected with the
    // entry's identifier. The key's release is not expected here.
    KEL_ASSERT(direction == kelAccDown);
    menuSelected(fMenuId);
    return true;
}

unsigned int KelMenu::getMenuId()
{
    return fMenuId;
}

long KelMenu::numMenuEntries()
{
    // Counts native items, not objects. A hidden entry has no item and gives 0, which keeps
    // positions summed from these counts in step with the native menu.
    return fPresent ? 1 : 0;
}

void KelMenu::menuSelected(unsigned int) { }

void KelMenu::mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                        KelTypedSeq* environment)
{
    KelInteractor::mapParent(accelerators, environment);
    // Set before createMenu, which finds the native menu through the parent.
    fParent = parent;
    KEL_ASSERT_MSG(idList, "menuList");
    // For a container without a parent, such as the bar that mapMenu maps, this ends just its own
    // part; KelMenuContainer::mapParent still goes on to the children.
    if (!idList || !fParent)
        return;
    // The identifier is taken once and survives unmapParent, so an entry mapped again keeps its
    // command identifier and does not use up another.
    if (fMenuId == kNoMenuId) {
        KelMenu* self = this;
        fMenuId = static_cast<unsigned int>(idList->alloc(&self));
    }
    // An entry hidden now gets its item when it is shown.
    if (!KelInteractor::state(kelShowState))
        return;
    fPresent = true;
    // A negative position appends. Mapping runs through the children in order, so the end of the
    // menu is the right place.
    createMenu(-1);
}

void KelMenu::unmapParent()
{
    // Cuts the link to the parent only. The native item, the identifier and the presence flag stay
    // as they are.
    fParent = nullptr;
}

void KelMenu::createMenu(int position)
{
    HMENU menu = parentMenu();
    if (!menu || !KelInteractor::state(kelShowState))
        return;
    char text[kMenuTextSize];
    prepareMenu(getTitle(), text, kMenuTextSize);
    // nativeIndexOf answers -1 for an entry it cannot find, so such an entry is appended too.
    if (position < 0)
        AppendMenu(menu, itemFlags(), fMenuId, text);
    else
        InsertMenu(menu, static_cast<UINT>(position), itemFlags() | MF_BYPOSITION, fMenuId, text);
}

void KelMenu::setTitle(const KelAtom& text)
{
    HMENU menu = parentMenu();
    if (!menu || !KelInteractor::state(kelShowState))
        return;
    char buffer[kMenuTextSize];
    prepareMenu(text.str(), buffer, kMenuTextSize);
    // ModifyMenu replaces the item's flags along with its text, so they are passed again;
    // otherwise a new title would lose the check and the grey.
    const BOOL changed = ModifyMenu(menu, fMenuId, itemFlags() | MF_BYCOMMAND, fMenuId, buffer);
    KEL_ASSERT_MSG(changed, "EM::001");
    (void)changed;
}

// Builds the title followed by the accelerator's text. For the title "Save" with Ctrl and key code
// 83, an entry below a pull-down reads "Save", a tab and "Ctrl+S"; elsewhere it reads "Save -
// Ctrl+S". An entry that is no editor view, or has no bridge, gets the title alone.
void KelMenu::prepareMenu(const char* text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // Zeroing the buffer and copying at most size - 1 characters keeps the text terminated even
    // when the title is cut.
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    if (text)
        std::strncpy(buffer, text, static_cast<std::size_t>(size - 1));
    KelBridge* bridge = getBridge();
    if (!isEditorView() || !bridge)
        return;
    const KelAccSymbol& symbol = bridge->getAccelerator();
    // Key code 0 stands for no accelerator and adds nothing, so the table's "(None)" does not get
    // into an item.
    const signed char key = static_cast<signed char>(symbol.getKeyCode());
    if (key <= 0)
        return;
    // In a drop-down menu Windows sets the text after a tab in a column of its own; a menu bar has
    // no such column, hence the dash.
    std::string suffix = fParent && fParent->hasPopupParent() ? "\t" : " - ";
    if (symbol.getCtrl())
        suffix += "Ctrl+";
    if (symbol.getAlt())
        suffix += "Alt+";
    if (symbol.getShift())
        suffix += "Shift+";
    suffix += kelMenuKeyName(key);
    const std::size_t length = std::strlen(buffer);
    // The suffix goes in whole or not at all. "Save" has 4 characters and a tab with "Ctrl+S" has
    // 7, so the buffer needs at least 12: the sum of 11 must stay below the size to leave room for
    // the terminator.
    if (length + suffix.size() < static_cast<std::size_t>(size))
        std::strcat(buffer, suffix.c_str());
}

// ==== KelMenuItem ===================================================================================

KelMenuItem::KelMenuItem() = default;

KelMenuItem& KelMenuItem::operator=(const KelMenuItem& other)
{
    KelMenu::operator=(other);
    return *this;
}

KelMenuItem::~KelMenuItem() = default;

KelTable& KelMenuItem::getProperties(bool edit)
{
    return KelMenu::getProperties(edit);
}

void KelMenuItem::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenu::setProperties(instance, local, edit);
}

KelTable* KelMenuItem::localProperties()
{
    return KelMenu::localProperties();
}

void KelMenuItem::checkMenu(bool check)
{
    if (HMENU menu = parentMenu())
        CheckMenuItem(menu, fMenuId, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

// ==== KelMenuDecoration and KelMenuSeparator ========================================================

KelMenuDecoration::KelMenuDecoration() = default;

KelMenuDecoration& KelMenuDecoration::operator=(const KelMenuDecoration& other)
{
    KelMenu::operator=(other);
    return *this;
}

KelMenuDecoration::~KelMenuDecoration() = default;

KelTable& KelMenuDecoration::getProperties(bool edit)
{
    KelTable& table = KelMenu::getProperties(edit);
    if (!edit)
        table.set(kelAtomKelViewType, enumValue(kelAtomKelViewType, 1));
    return table;
}

void KelMenuDecoration::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenu::setProperties(instance, local, edit);
}

KelMenuSeparator::KelMenuSeparator()
{
    setInteractorName(kMenuSeparatorName);
    fViewName = kMenuSeparatorViewName;
}

KelMenuSeparator& KelMenuSeparator::operator=(const KelMenuSeparator& other)
{
    KelMenuDecoration::operator=(other);
    return *this;
}

KelMenuSeparator::~KelMenuSeparator() = default;

KelTable& KelMenuSeparator::getProperties(bool edit)
{
    return KelMenuDecoration::getProperties(edit);
}

void KelMenuSeparator::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuDecoration::setProperties(instance, local, edit);
}

void KelMenuSeparator::createMenu(int)
{
    // A separator shows no text, hence the null. The identifier is still given, as state removes
    // an item by its identifier.
    if (HMENU menu = parentMenu())
        AppendMenu(menu, MF_SEPARATOR, fMenuId, nullptr);
}

KEL_GLUE_WITHOUT_MEMBERS(KelMenu, KelInteractor, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMenuItem, KelMenu, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMenuDecoration, KelMenu, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMenuSeparator, KelMenuDecoration, KEL_VIEWS)

namespace {

const KelAtom kPopUpClassName("KelPopUp");
const KelAtom kPopUpName("Menu Pop Up");
const KelAtom kPopUpViewName("Menu Box");

} // namespace

// ==== KelMenuContainer ==============================================================================

KelMenuContainer::KelMenuContainer() = default;

KelMenuContainer::KelMenuContainer(const KelMenuContainer& other)
    : KelMenu(other), fChildrenInLocal(other.fChildrenInLocal), fMenu(other.fMenu), fHelpPrompt(other.fHelpPrompt)
{
    // Children are copied, not shared, and the copies point to this container. An empty slot, or a
    // copy that is no KelMenu, gives an empty slot, so the indexes match those of the source.
    for (const KelRef<KelMenu>& c : other.fChildren) {
        KelRef<KelMenu> copy;
        if (c)
            copy = dynamic_cast<KelMenu*>(c->copy());
        if (copy)
            copy->setParent(this);
        fChildren.push_back(copy);
    }
}

KelMenuContainer& KelMenuContainer::operator=(const KelMenuContainer& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor hold(*this, kelScopeDeep, true);
    KelMenu::operator=(other);
    // The old children are unlinked before the list is filled again. In a self-assignment this
    // would empty the source, which the check at the top prevents.
    dropChildren();
    for (const KelRef<KelMenu>& c : other.fChildren) {
        KelRef<KelMenu> copy;
        if (c)
            copy = dynamic_cast<KelMenu*>(c->copy());
        if (copy)
            copy->setParent(this);
        fChildren.push_back(copy);
    }
    fChildrenInLocal = other.fChildrenInLocal;
    fMenu = other.fMenu;
    fHelpPrompt = other.fHelpPrompt;
    return *this;
}

KelMenuContainer::~KelMenuContainer()
{
    // Children may be held elsewhere and live on, so their link to this container has to be cut
    // before it goes.
    dropChildren();
}

void KelMenuContainer::dropChildren()
{
    for (KelRef<KelMenu>& c : fChildren) {
        if (!c)
            continue;
        // On a child that is itself a container this goes down its whole subtree, so the links
        // below it are cut as well. Native items are not removed here.
        c->unmapParent();
        c->setParent(nullptr);
    }
    fChildren.clear();
}

KelTable& KelMenuContainer::getProperties(bool edit)
{
    KelTable& table = KelMenu::getProperties(edit);
    if (!edit) {
        table.set(kelAtomKelViewType, KelData(KelEnum(static_cast<_KelAtomRecord*>(kelAtomKelViewType), 0)));
        // Children are written to one of two tables: here, or in localProperties when
        // fChildrenInLocal is set. setProperties picks its source by the same flag, so the flag
        // must have the same value for writing and reading.
        if (!fChildrenInLocal)
            getDescriptorChildren(&table);
    }
    table.setOrDefault(kelAtomHelpPrompt, KelData(fHelpPrompt), KelData(KelString()), edit);
    return table;
}

bool KelMenuContainer::state(KelInteractorState kind, bool value)
{
    KelMenu::state(kind, value);
    // The children get the same value, whatever they had before: showing a container also shows an
    // entry that was hidden by itself.
    for (KelRef<KelMenu>& c : fChildren)
        if (c)
            c->state(kind, value);
    return value;
}

void KelMenuContainer::traverse(TraverseFunction function, void* data, bool acceleratorsOnly)
{
    // The filter for accelerators may pass over the container itself, but its children are still
    // visited.
    KelMenu::traverse(function, data, acceleratorsOnly);
    for (KelRef<KelMenu>& c : fChildren)
        if (c)
            c->traverse(function, data, acceleratorsOnly);
}

void KelMenuContainer::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenu::setProperties(instance, local, edit);
    // Reading outside edit mode rebuilds the children from the table; an edit leaves them alone.
    if (!edit)
        setDescriptorChildren(fChildrenInLocal ? &local : &instance, nullptr);
    fHelpPrompt = KelString(instance.getOrDefault(kelAtomHelpPrompt, KelData(KelString())));
}

KelTable* KelMenuContainer::localProperties()
{
    KelTable* table = KelMenu::localProperties();
    if (table && fChildrenInLocal)
        getDescriptorChildren(table);
    return table;
}

long KelMenuContainer::numMenuEntries()
{
    if (fChildren.empty())
        return KelMenu::numMenuEntries();
    // Here the children's items stand for the container, so it takes as many positions as they
    // have together. KelPopUp answers differently when it has a native menu of its own.
    long count = 0;
    for (KelRef<KelMenu>& c : fChildren)
        if (c)
            count += c->numMenuEntries();
    return count;
}

// The container settles its own menu before it maps the children, as they append to whatever
// getMenu answers. A handle that is no live menu is replaced by the parent's, so the children then
// land in the parent's menu; without a parent the handle is left as it is.
void KelMenuContainer::mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList,
                                 KelTypedSeq* accelerators, KelTypedSeq* environment)
{
    KelMenu::mapParent(parent, idList, accelerators, environment);
    // A menu destroyed with an earlier window is none.
    if (parent && !IsMenu(reinterpret_cast<HMENU>(fMenu)))
        fMenu = parent->getMenu();
    KelRef<KelMenuContainer> self(this);
    for (KelRef<KelMenu>& c : fChildren)
        if (c)
            c->mapParent(self, idList, accelerators, environment);
}

void KelMenuContainer::unmapParent()
{
    // The children lose their parent but stay in fChildren, so a later mapParent can link them
    // again.
    for (KelRef<KelMenu>& c : fChildren) {
        if (!c)
            continue;
        c->unmapParent();
        c->setParent(nullptr);
    }
    KelMenu::unmapParent();
}

// KelMenu::mapParent and KelMenu::state call this for an entry's own item. A container has none
// here; its children make theirs when they are mapped.
void KelMenuContainer::createMenu(int) { }

long KelMenuContainer::getMenu()
{
    return fMenu;
}

void KelMenuContainer::setMenu(long menu)
{
    fMenu = menu;
}

long KelMenuContainer::numChildren()
{
    return static_cast<long>(fChildren.size());
}

KelRef<KelMenu> KelMenuContainer::child(long index)
{
    if (index < 0 || index >= numChildren())
        return KelRef<KelMenu>();
    return fChildren[static_cast<std::size_t>(index)];
}

long KelMenuContainer::childIndex(const KelRef<KelMenu>& child)
{
    // fChildren can hold empty slots, so without this check a null child would match the first of
    // them.
    if (!child)
        return -1;
    for (std::size_t i = 0; i < fChildren.size(); ++i)
        if (static_cast<KelMenu*>(fChildren[i]) == static_cast<KelMenu*>(child))
            return static_cast<long>(i);
    return -1;
}

bool KelMenuContainer::makeChildPopupsInline()
{
    // KelPopUp::mapParent asks its parent this. False gives the pull-down a native menu of its
    // own; true skips that step.
    return false;
}

long KelMenuContainer::insertChild(const KelRef<KelMenu>& child, long index)
{
    // An index outside the list moves to the nearest end: with three children, -5 becomes 0 and 9
    // becomes 3. The index really used is returned. An empty child is accepted and takes a slot.
    // No native item is made here; that is left to mapParent.
    index = std::clamp(index, 0L, numChildren());
    if (child)
        child->setParent(this);
    fChildren.insert(fChildren.begin() + index, child);
    return index;
}

long KelMenuContainer::insertChild(const KelRef<KelMenu>& child)
{
    return insertChild(child, numChildren());
}

long KelMenuContainer::getMenuEntryIndex(const KelRef<KelMenu>& child)
{
    if (!child)
        return -1;
    // Sums the native items of the entries before the child. The result can differ from
    // childIndex, which counts slots: empty slots and hidden entries add nothing here, and a
    // container can add several.
    long position = 0;
    for (KelRef<KelMenu>& c : fChildren) {
        if (static_cast<KelMenu*>(c) == static_cast<KelMenu*>(child))
            return position;
        if (c)
            position += c->numMenuEntries();
    }
    return -1;
}

// Turns a position among this container's items into one in the native menu they sit in. If the
// parent uses the same menu, the items before this container count too: with two items ahead of
// it, its own position 2 becomes 4. If the menus differ, the position stays 2. The call repeats
// upward for as long as the menu is shared.
long KelMenuContainer::nativeIndexOf(KelMenu* child)
{
    const long position = getMenuEntryIndex(KelRef<KelMenu>(child));
    if (position < 0)
        return -1;
    KelMenuContainer* parent = getMenuParent();
    if (!parent || parent->getMenu() != fMenu)
        return position;
    const long offset = parent->nativeIndexOf(this);
    return offset < 0 ? position : offset + position;
}

KelRef<KelMenu> KelMenuContainer::deleteChild(const KelRef<KelMenu>& child)
{
    const long index = childIndex(child);
    return index < 0 ? KelRef<KelMenu>() : deleteChild(index);
}

KelRef<KelMenu> KelMenuContainer::deleteChild(long index)
{
    if (index < 0 || index >= numChildren())
        return KelRef<KelMenu>();
    // This reference keeps the entry alive past its removal from the list and is handed to the
    // caller. The native item is not touched.
    KelRef<KelMenu> removed = fChildren[static_cast<std::size_t>(index)];
    fChildren.erase(fChildren.begin() + index);
    if (removed)
        removed->setParent(nullptr);
    return removed;
}

KelFreeSeq* KelMenuContainer::getMenuIdList()
{
    // Passes the question up the chain. A container without a parent has no list to give here, so
    // null can come back.
    KelMenuContainer* parent = getMenuParent();
    return parent ? parent->getMenuIdList() : nullptr;
}

KelString KelMenuContainer::getPromptHelp()
{
    return fHelpPrompt;
}

bool KelMenuContainer::hasPopupParent()
{
    // The container itself is tested before its parents, so a pull-down answers true even directly
    // below a bar. The test is for the exact class name.
    if (getClassName() == kPopUpClassName)
        return true;
    KelMenuContainer* parent = getMenuParent();
    return parent && parent->hasPopupParent();
}

void KelMenuContainer::setDescriptorChildren(KelTable* table, KelSeq*)
{
    // The old children go first in every case, so a null table, a missing entry or one that is no
    // sequence leaves the container empty.
    dropChildren();
    if (!table || !table->entryExists(kelAtomViewChildren))
        return;
    KelData& value = table->get(kelAtomViewChildren);
    auto* described = value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value) : nullptr;
    if (!described)
        return;
    const bool tables = described->getType() == kelTableType;
    for (long i = 0; i < described->getLength(); ++i) {
        KelData entry = described->get(i);
        KelTable* descriptor = tables && entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
        KelProbeObject* made = nullptr;
        // On failure the pointer is set back to null, so whatever the call may have left in it is
        // not taken for an entry.
        if (descriptor && !KelMetaObject::createViewFromParentProperty(made, *descriptor, kelMFCDialogType,
                                                                       kelMenuInteractorType))
            made = nullptr;
        KelRef<KelMenu> menu(dynamic_cast<KelMenu*>(made));
        if (made && !menu) {
            // What is no menu entry is let go as it came.
            if (auto* object = dynamic_cast<KelObject*>(made)) {
                KelRef<KelObject> last(object);
            } else {
                delete made;
            }
        }
        // The slot keeps the place of an entry that could not be made.
        insertChild(menu);
    }
}

void KelMenuContainer::getDescriptorChildren(KelTable* table)
{
    if (!table)
        return;
    // Asks for room for at least one element, even for a container without children.
    auto* children = new KelTypedSeq(kelTableType, std::max(numChildren(), 1L), true);
    for (KelRef<KelMenu>& c : fChildren) {
        // An empty slot is written as an empty table, so the entries behind it keep their places
        // in the sequence.
        KelTable* described = c ? &c->getProperties(false) : new KelTable;
        children->pushValue(KelData(described));
    }
    table->set(kelAtomViewChildren, KelData(children));
}

// ==== KelPopUp ======================================================================================

KelPopUp::KelPopUp()
{
    setInteractorName(kPopUpName);
    fViewName = kPopUpViewName;
}

KelPopUp& KelPopUp::operator=(const KelPopUp& other)
{
    KelMenuContainer::operator=(other);
    return *this;
}

KelPopUp::~KelPopUp() = default;

KelTable& KelPopUp::getProperties(bool edit)
{
    return KelMenuContainer::getProperties(edit);
}

void KelPopUp::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuContainer::setProperties(instance, local, edit);
}

KelTable* KelPopUp::localProperties()
{
    return KelMenuContainer::localProperties();
}

long KelPopUp::numMenuEntries()
{
    KelMenuContainer* parent = getMenuParent();
    // With a native menu of its own the pull-down is a single item in its parent's menu, however
    // many entries it holds: five entries still count as 1. When it shares the parent's menu, the
    // base counts the children instead.
    if (parent && getMenu() != 0 && getMenu() != parent->getMenu())
        return isPresent() ? 1 : 0;
    return KelMenuContainer::numMenuEntries();
}

void KelPopUp::mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                         KelTypedSeq* environment)
{
    char text[kPopupTextSize];
    prepareMenu(getTitle(), text, kPopupTextSize);
    if (parent && !parent->makeChildPopupsInline()) {
        HMENU menu = CreateMenu();
        // The new handle has to be in place before the base's mapParent runs. That call keeps a
        // live menu but would replace a dead one with the parent's, and the children would then be
        // appended there.
        setMenu(static_cast<long>(reinterpret_cast<intptr_t>(menu)));
        // With MF_POPUP the identifier argument carries the handle of the submenu. The item goes
        // in now, so it stands in order between the parent's entries before and after it, and the
        // children fill the submenu afterwards.
        AppendMenu(reinterpret_cast<HMENU>(parent->getMenu()), MF_POPUP, reinterpret_cast<UINT_PTR>(menu), text);
    }
    KelMenuContainer::mapParent(parent, idList, accelerators, environment);
}

void KelPopUp::unmapParent()
{
    KelMenuContainer::unmapParent();
}

// mapParent above has already appended the pull-down's item, so the createMenu call made from
// KelMenu::mapParent must not add a second one.
void KelPopUp::createMenu(int) { }

KEL_GLUE_WITHOUT_MEMBERS(KelMenuContainer, KelMenu, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelPopUp, KelMenuContainer, KEL_VIEWS)
