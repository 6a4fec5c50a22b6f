// The view connection: one dialog or menu of a class as the builder edits
// it. Its descriptor is the whole stored form of the view. While the view
// is open it owns the design shell, keeps one control element per view of
// the tree, and carries renames and retypes of the project into the live
// views; when the shell is saved or closed it writes the views' tables back
// into the descriptor.
#pragma once

#include "connections/conectel.hpp"
#include "connections/controlel.hpp"

class KelView;

class KelViewConnection : public KelConnectionEl, public KelControlOwner {
public:
    KelViewConnection();
    // Read-only when the class is; the controls are built from the
    // descriptor.
    KelViewConnection(KelTable& descriptor, bool ownsTable, KelClassEl* cls);
    // Copies start with an empty control list.
    KelViewConnection(const KelViewConnection& other);
    ~KelViewConnection() override;
    KelViewConnection& operator=(const KelViewConnection& other);

    KEL_GET_SDO(KelViewConnection)
    KEL_SET_EQUALTO(KelViewConnection)

    // An open view is saved first, so the class always stores its state.
    KelTable& getProperties(bool namesOnly) override;
    // Shows no children in the project tree.
    KelObjectDataArray* getView() override { return &fNoChildren; }
    void select() override { KelMemberEl::select(); }
    using KelConnectionEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void deleteDependency(KelProjectElement* gone) override { KelConnectionEl::deleteDependency(gone); }
    void computeDependencies(bool remove) override { KelConnectionEl::computeDependencies(remove); }
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    void inspect() override;
    void shellBeingClosed() override;
    void isDirty(bool dirty) override;
    using KelConnectionEl::isDirty;
    KelAtom className() override;

    // --- the edit cycle
    void saveProperties(bool closing);
    void closeShell();
    void setupControls();

    // --- what its control elements reach (the operations that carry a
    // change into the live views are the owner's)
    KelArray<KelProjectElement>& controlElements() override { return fMembers; }
    KelShell* controlShell() override { return getOpenShell(); }

    // Drops the "MFC " and "Java " prefixes older projects stored on
    // dialog and menu names.
    void updatePrefixProperties();
    void embeddedViewSelected(KelNum<long>&) { }
    void treeEmbeddedViewSelected(KelNum<long>&) { }

    // The menu a dialog shows, by the menu's name without prefix; only the
    // dialog elements use it.
    KelAtom fMenuName;

protected:
    virtual void setupControls(KelView* view, KelTable* table, KelTypedSeq* siblings, long index);

    // The design shell's bounds go by the project window, and the class's
    // meta-object opens the view from the class's stored form: it is given
    // the current descriptor first.
    void storeInClass();

    // Stays empty: what getView answers.
    KelObjectDataArray fNoChildren;
};
