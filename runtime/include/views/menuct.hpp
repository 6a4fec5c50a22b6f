// The inner nodes of a native menu: KelMenuContainer, which creates its
// entries from "View Children", maps them into a native menu and mirrors
// their states; and KelPopUp, a container that makes a pull-down of its
// parent's menu, or puts its entries inline when the parent asks for it.
#pragma once

#include <menu.hpp>

#include <string.hpp>

#include <vector>

class KelSeq;

class KelMenuContainer : public KelMenu {
public:
    KelMenuContainer();
    // The native menu handle and a copy of every entry, in order.
    KelMenuContainer(const KelMenuContainer& other);
    KelMenuContainer& operator=(const KelMenuContainer& other);
    // Every entry is unmapped and loses its parent.
    ~KelMenuContainer() override;

    KEL_GET_SDO(KelMenuContainer)
    KEL_SET_EQUALTO(KelMenuContainer)

    KelTable& getProperties(bool edit) override;
    using KelMenu::state;
    // Its own state, then every entry's; answers `value`.
    bool state(KelInteractorState kind, bool value) override;
    void traverse(TraverseFunction function, void* data, bool acceleratorsOnly) override;
    using KelMenu::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelTable* localProperties() override;
    // The sum over the entries; as an entry without any.
    long numMenuEntries() override;
    using KelMenu::mapParent;
    void mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                   KelTypedSeq* environment) override;
    using KelMenu::unmapParent;
    void unmapParent() override;
    // A container makes no item of its own.
    void createMenu(int position) override;

    // --- the container's own operations, in this order
    // The native menu (an HMENU) its entries go into; 0 for none.
    virtual long getMenu();
    virtual void setMenu(long menu);
    virtual long numChildren();
    // Null for an empty slot or an index outside the entries.
    virtual KelRef<KelMenu> child(long index);
    virtual long childIndex(const KelRef<KelMenu>& child);
    virtual bool makeChildPopupsInline();
    // Neither maps the entry. The index is clamped to the entries.
    virtual long insertChild(const KelRef<KelMenu>& child, long index);
    virtual long insertChild(const KelRef<KelMenu>& child);
    // The position of the entry's first item in this container; -1.
    virtual long getMenuEntryIndex(const KelRef<KelMenu>& child);
    // Null when the entry is not there.
    virtual KelRef<KelMenu> deleteChild(const KelRef<KelMenu>& child);
    virtual KelRef<KelMenu> deleteChild(long index);
    // The parent's; null at the top (the bar holds it).
    virtual KelFreeSeq* getMenuIdList();
    virtual KelString getPromptHelp();

    // The position of the entry's first item in the native menu it lies
    // in: its place here, plus this container's place in its parent's
    // menu when it shares that menu.
    long nativeIndexOf(KelMenu* child);
    // A pop-up or below one: its items are a pull-down's.
    bool hasPopupParent();
    // "View Children": read into entries, and written back.
    void setDescriptorChildren(KelTable* table, KelSeq* unused);
    void getDescriptorChildren(KelTable* table);

protected:
    // A menu bar keeps its entries in its local descriptor.
    bool fChildrenInLocal { false };

private:
    void dropChildren();

    std::vector<KelRef<KelMenu>> fChildren;
    long fMenu { 0 };
    KelString fHelpPrompt;
};

class KelPopUp : public KelMenuContainer {
public:
    // The pop-up's text in a pull-down title.
    static constexpr int kPopupTextSize = 30;

    KelPopUp();
    KelPopUp(const KelPopUp& other) = default;
    KelPopUp& operator=(const KelPopUp& other);
    ~KelPopUp() override;

    KEL_GET_SDO(KelPopUp)
    KEL_SET_EQUALTO(KelPopUp)

    KelTable& getProperties(bool edit) override;
    using KelMenuContainer::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelTable* localProperties() override;
    // One item in the parent's menu while it has a pull-down of its own;
    // inline, its entries'.
    long numMenuEntries() override;
    using KelMenuContainer::mapParent;
    // A pull-down of its own in the parent's menu, unless the parent puts
    // child pop-ups inline; then the entries.
    void mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                   KelTypedSeq* environment) override;
    using KelMenuContainer::unmapParent;
    void unmapParent() override;
    // The pull-down is made as the pop-up is mapped.
    void createMenu(int position) override;
};
