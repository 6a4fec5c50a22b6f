// KelMenuBar, the root of a menu tree: as a shell's menu it holds the
// shell's command identifiers and the native menu that becomes the frame
// window's; inside another menu it puts its entries into the parent's menu
// and, as a bridge, binds them all to members of one object.
#pragma once

#include <menuct.hpp>

#include <freeseq.hpp>
#include <seq.hpp>

class KelEditor;
class KelShell;

class KelMenuBar : public KelMenuContainer, public KelBridge {
public:
    KelMenuBar();
    // The entries, the bridge and the inline flag; no identifier list.
    KelMenuBar(const KelMenuBar& other);
    KelMenuBar& operator=(const KelMenuBar& other);
    ~KelMenuBar() override;

    KEL_GET_SDO(KelMenuBar)
    KEL_SET_EQUALTO(KelMenuBar)

    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelMenuContainer::state;
    bool state(KelInteractorState kind, bool value) override;
    using KelMenuContainer::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelTable* localProperties() override;
    using KelMenuContainer::mapParent;
    void mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                   KelTypedSeq* environment) override;
    using KelMenuContainer::unmapParent;
    // The entries; the bar keeps its own parent.
    void unmapParent() override;
    bool makeChildPopupsInline() override { return fMakeChildPopupsInline; }
    // Null until the bar is mapped.
    KelFreeSeq* getMenuIdList() override;
    using KelMenuContainer::getPromptHelp;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // A container editor over the entries' object, with the editor of every
    // entry not bound through an environment object.
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;

    void setMakeChildPopupsInline(bool on) { fMakeChildPopupsInline = on; }
    // The entries that registered under a nested bar.
    KelTypedSeq& getOwnAccelerators() { return fOwnAccelerators; }
    // The command identifiers of the shell whose menu this bar is: slots
    // holding the entries (KelMenu*), handed out depth first.
    KelFreeSeq& shellIdList() { return fShellIdList; }
    // The entry of the identifier, or null.
    KelMenu* entryOfId(long id);

private:
    KelFreeSeq* fIdList { nullptr };
    KelTypedSeq fOwnAccelerators { kelObjectType, 8, false };
    bool fMakeChildPopupsInline { false };
    KelFreeSeq fShellIdList { sizeof(KelMenu*), 8 };
};

// The shell's menu becomes the bar, held as long as the shell holds it;
// null takes the menu away.
void kelHoldShellMenu(KelShell* shell, KelMenuBar* bar);
