// The leaves of a native menu: KelMenu, an entry that owns no window and
// drives one item of its parent's native menu through the menu calls;
// KelMenuItem, an entry with a check mark (the base of the bound entries);
// and KelMenuDecoration with KelMenuSeparator, the separator line. The
// containers, the pop-up and the menu bar are in menuct.hpp and menubar.hpp.
#pragma once

#include <viewsglue.hpp>

#include <atom.hpp>
#include <interact.hpp>
#include <kelref.hpp>

#include <platform/types.hpp>

class KelFreeSeq;
class KelMenuContainer;
class KelTable;
class KelTypedSeq;

// The accelerator text of a virtual-key code; empty for a code without one.
const char* kelMenuKeyName(int code);

class KelMenu : public KelInteractor {
public:
    // All bits set: no command identifier yet.
    static constexpr unsigned int kNoMenuId = 0xFFFFFFFFu;
    // The longest text an item shows, with its accelerator.
    static constexpr int kMenuTextSize = 100;

    KelMenu();
    // The interactor, the identifier, the present and marked flags and the
    // view name; never the parent.
    KelMenu(const KelMenu& other);
    KelMenu& operator=(const KelMenu& other);
    ~KelMenu() override;

    KEL_GET_SDO(KelMenu)
    KEL_SET_EQUALTO(KelMenu)

    // The interactor's; the stored form adds "KelInteractorType" 1 and
    // "View Name".
    KelTable& getProperties(bool edit) override;
    bool isEmbeddedView(bool deep) override;
    // The container that holds the entry's item; null while not mapped.
    KelInteractor* getParent() override;
    // Only a menu container can be the parent; anything else clears it.
    void setParent(KelInteractor* parent) override;
    using KelInteractor::state;
    // The interactor's state, mirrored into the native item (show, enable).
    bool state(KelInteractorState kind, bool value) override;
    void traverse(TraverseFunction function, void* data, bool acceleratorsOnly) override;
    using KelObject::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelTable* localProperties() override;
    // Runs the entry as a choice of its own identifier.
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override;

    // --- the entry's own operations, in this order
    virtual unsigned int getMenuId();
    // The native items the entry occupies: 1 when present.
    virtual long numMenuEntries();
    // Nothing here; each entry class does its own.
    virtual void menuSelected(unsigned int id);
    using KelInteractor::mapParent;
    // Takes an identifier from the list (once for its life) and appends its
    // item; with a null parent (a shell's bar) nothing more than the lists.
    virtual void mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                           KelTypedSeq* environment);
    using KelInteractor::unmapParent;
    // Forgets the parent; the item and the identifier stay.
    virtual void unmapParent();
    // Appends (position below 0) or inserts the item, when shown.
    virtual void createMenu(int position);
    using KelInteractor::setTitle;
    // Replaces the item's text; the stored title stays.
    virtual void setTitle(const KelAtom& text);

    // The text into `buffer` (at most size - 1 characters), with the
    // accelerator's text when it fits.
    void prepareMenu(const char* text, char* buffer, int size);

    KelMenuContainer* getMenuParent() const { return fParent; }
    // The native menu the item lies in; null without a parent.
    HMENU parentMenu() const;
    const KelAtom& getViewName() const { return fViewName; }
    void setViewName(const KelAtom& name) { fViewName = name; }
    bool isPresent() const { return fPresent; }
    bool isMarked() const { return fMarked; }
    void setMarked(bool marked) { fMarked = marked; }
    // MF_CHECKED and MF_GRAYED as the entry stands.
    UINT itemFlags();

protected:
    // Not counted: a container owns its entries and clears their parent
    // before it lets them go.
    KelMenuContainer* fParent { nullptr };
    KelAtom fViewName;
    unsigned int fMenuId { kNoMenuId };
    bool fPresent { false };
    bool fMarked { false };
};

class KelMenuItem : public KelMenu {
public:
    KelMenuItem();
    KelMenuItem(const KelMenuItem& other) = default;
    KelMenuItem& operator=(const KelMenuItem& other);
    ~KelMenuItem() override;

    KEL_GET_SDO(KelMenuItem)
    KEL_SET_EQUALTO(KelMenuItem)

    KelTable& getProperties(bool edit) override;
    using KelMenu::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelTable* localProperties() override;

    // Sets or clears the native check mark; the marked flag stays.
    virtual void checkMenu(bool check);
};

class KelMenuDecoration : public KelMenu {
public:
    KelMenuDecoration();
    KelMenuDecoration(const KelMenuDecoration& other) = default;
    KelMenuDecoration& operator=(const KelMenuDecoration& other);
    ~KelMenuDecoration() override;

    KEL_GET_SDO(KelMenuDecoration)
    KEL_SET_EQUALTO(KelMenuDecoration)

    // The stored form says "KelViewType" 1, a decoration.
    KelTable& getProperties(bool edit) override;
    using KelMenu::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
};

class KelMenuSeparator : public KelMenuDecoration {
public:
    KelMenuSeparator();
    KelMenuSeparator(const KelMenuSeparator& other) = default;
    KelMenuSeparator& operator=(const KelMenuSeparator& other);
    ~KelMenuSeparator() override;

    KEL_GET_SDO(KelMenuSeparator)
    KEL_SET_EQUALTO(KelMenuSeparator)

    KelTable& getProperties(bool edit) override;
    using KelMenuDecoration::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // Always at the end of the parent's menu.
    void createMenu(int position) override;
};
