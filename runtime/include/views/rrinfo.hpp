// KelRRInfo: the one record of run-time rearrangement (KelContainer::fRRInfo).
// It logs the last selection change of a rearranged dialog (which view,
// which container, why), announces it through its eight signals, holds the
// palette's control candidate and creates that control for a drop. It does
// not decide whether a view is rearranging: the views do.
//
// Announcements can be suspended (notify(true) ... notify(false)); a resume
// without a suspension is refused, so announcements never stop for good.
// The plain pointers it keeps to views (the selected view, the container,
// the dialog's top view, the container of a creation) are forgotten when
// that view goes.
#pragma once

#include <atom.hpp>
#include <color.hpp>
#include <kelref.hpp>
#include <signal.hpp>
#include <view.hpp>

class KelObjectPath;
class KelTypedSeq;

class KelRRInfo {
public:
    // Why the selection signal (or the removed signal) fired last.
    enum Reason : int {
        kelRRNoSelection = 0,
        kelRRSelectedSetChanged = 1,
        kelRRSelectChanged = 2,
        kelRRSelectAdded = 3,
        kelRRSelectRemoved = 4,
        kelRRRemoveAllSelected = 5,
        kelRRViewRemoved = 6,
    };
    // 0: the view alone (the container's selection is cleared first); 2: a
    // child chosen with the mouse or the keys; 3: nothing selected.
    enum SelectedViewKind : int {
        kelRRSelectAlone = 0,
        kelRRSelectOther = 1,
        kelRRSelectChild = 2,
        kelRRSelectNone = 3,
    };

    KelRRInfo();
    KelRRInfo(const KelRRInfo& other);
    KelRRInfo& operator=(const KelRRInfo& other);
    ~KelRRInfo();

    // --- accessors
    KelAtom getTypeName() const { return fTypeName; }
    KelAtom getConnectionName() const { return fConnectionName; }
    KelAtom getMemberName() const { return fMemberName; }
    KelView* getCreatedView() const { return fCreatedView; }
    void setCreatedView(KelView* view) { fCreatedView = view; }
    void setDialogFrame(KelShell* shell) { fDialogFrame = shell; }
    KelShell* getDialogFrame() const { return fDialogFrame; }
    void setEmbeddedDialog(KelView* view) { fEmbeddedDialog = view; }
    KelView* getEmbeddedDialog() const { return fEmbeddedDialog; }
    bool containerHintShowing() const { return fContainerHintShowing; }
    void containerHintShowing(bool on) { fContainerHintShowing = on; }
    void inArrayProbe(bool on) { fInArrayProbe = on; }
    SelectedViewKind getSelectedViewKind() const { return fSelectedViewKind; }
    Reason getReason() const { return fReason; }
    KelContainer* getContainer() const { return fContainer; }
    KelView* getSelectedView() const { return fSelectedView; }
    long getCompressCount() const { return fCompressCount; }

    // --- announcements
    // true suspends, false resumes; a resume without a suspension is
    // refused (the debug flavour reports it) and the count stays at 0.
    void notify(bool suspend);
    bool canNotify() const { return fCompressCount == 0; }

    // Each does nothing while announcements are suspended.
    void selectedSetChanged(KelContainer* container, bool fire);
    void selectChanged(KelView* view, SelectedViewKind kind);
    void selectAdded(KelView* view, SelectedViewKind kind);
    void selectRemoved(KelView* view, SelectedViewKind kind);
    void removeAllSelected();
    void noSelection();
    void viewRemoved(KelView* view);

    // --- the control candidate
    void setControlCandidate();
    void setControlCandidate(KelObjectPath& path, KelAtom typeName, KelAtom connectionName, KelAtom memberName,
                             KelAtom arrayTypeName, KelTypedSeq* classes, KelAtom thisClassName);
    void setMemberName(KelAtom name, bool isArray);
    bool controlCandidateExists() const { return fConnectionName != KEL_NIL_ATOM; }
    virtual void clearControlMembers();
    // Whether the candidate may go into the container; may shorten the
    // object path so that it starts at the class matched.
    bool canDrop(KelContainer* container);
    // The candidate made and placed in the container (null when refused,
    // made by a listener, or not made); `rect` is adjusted to its sizes.
    KelView* createControlCandidate(KelContainer* container, long index, KelRect& rect, bool absolute);

    // A view that goes is named no longer.
    void forgetView(KelView* view);

    KelSignal fSelectionSignal { -1 };
    KelSignal fCreateRequestSignal { -1 };
    KelSignal fCreatedSignal { -1 };
    KelSignal fViewRemovedSignal { -1 };
    KelSignal fReorderStartSignal { -1 };
    KelSignal fReorderEndSignal { -1 };
    KelSignal fResizedSignal { -1 };
    KelSignal fActivateSignal { -1 };
    bool fCreateHandled { false };
    KelRect fCreateRect;
    bool fCreateAbsolute { false };
    KelContainer* fCreateContainer { nullptr };
    KelObjectPath* fObjectPath { nullptr };
    long fCompressCount { 0 };
    Reason fReason { kelRRNoSelection };
    SelectedViewKind fSelectedViewKind { kelRRSelectNone };
    KelContainer* fContainer { nullptr };
    KelView* fSelectedView { nullptr };
    // Not counted: forgotten when the shell goes, as the other views are.
    KelShell* fDialogFrame { nullptr };
    KelView* fEmbeddedDialog { nullptr };
    KelAtom fTypeName;
    KelAtom fArrayTypeName;
    KelAtom fConnectionName;
    KelAtom fMemberName;
    bool fMemberIsArray { false };
    KelRef<KelView> fCreatedView;
    bool fContainerHintShowing { true };
    bool fInArrayProbe { false };
    KelTypedSeq* fCandidateClasses { nullptr };
    KelAtom fThisClassName;

private:
    void copyMembers(const KelRRInfo& other);
    void fire(KelSignal& signal);
};
