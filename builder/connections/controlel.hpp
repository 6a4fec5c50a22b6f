// The control elements of a view connection. KelControlEl stands for one
// entry of a class's view (a control, a container or a decoration): it
// records which member the entry shows, directly or at the end of a member
// path, which kind of control it is and which dialog it embeds, and keeps
// the project's dependency lists in step with it. Renames, retypes and
// deletions of what it names are written into the entry's table in the
// view descriptor and, while the dialog is open, into its live views; so
// are the edits of an enumeration whose tags the control shows. The
// element never stores itself: its state is the entry's table.
//
// KelControlOwner is the part of a view connection that its control
// elements reach: the list of its control elements, the open shell, and
// the operations that carry a change of one control element into every
// live view that shows the same member, and that take views out of the
// open shell.
#pragma once

#include "connections/conectel.hpp"

#include <atom.hpp>
#include <kelref.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <typedarray.hpp>

class KelContainer;
class KelControlEl;
class KelShell;
class KelView;

// What an enumeration edit did to the tags a control shows.
using KelEnumControlAction = int;
enum : int {
    kelEnumTagDeleted = 2,
    kelEnumTagAdded = 4,
    kelEnumTagMoved = 5,
    kelEnumTagRenamed = 6,
    kelEnumTagRenamedToo = 7,
    kelEnumTagValueSet = 8,
};

class KelControlOwner {
public:
    virtual ~KelControlOwner() = default;

    // The connection's control elements, in the order they were made.
    virtual KelArray<KelProjectElement>& controlElements() = 0;
    // The shell the view is open in; null while it is closed.
    virtual KelShell* controlShell() = 0;

    KelControlEl* findControlEl(KelView* view);
    // The next live view, from the control element at `from` on, that
    // shows the same member in the same way as `control`; `from` moves
    // past it. Null when there is none.
    KelView* getViewControl(KelControlEl* control, long& from);

    // Carry one change of a control element into its live views; nothing
    // while the view is closed.
    void changeFieldName(KelControlEl* control, const KelAtom& name);
    // Only the entries the sequence has are changed: a shorter sequence
    // leaves the rest of a bridge's path as it is.
    void changePath(KelControlEl* control, KelTypedSeq* path);
    void changeEffectiveType(KelControlEl* control, const KelAtom& type);
    void changeDataType(KelControlEl* control, const KelAtom& type, bool elementType);
    void changeControlName(KelControlEl* control, const KelAtom& name);
    void updateProperties(KelControlEl* control);

    // The control elements after `removedIndex` among `siblings` move one
    // place down.
    void adjustChildIndexes(long removedIndex, KelTypedSeq* siblings);

    // Removal of views from the open shell: a container's descendants go
    // first.
    void removeControl(KelRef<KelView> view);
    void removeContainer(KelContainer* container);
    void removeViewControl(KelControlEl* control);
};

class KelControlEl : public KelProjectElement {
public:
    KelControlEl();
    // The entry `table` of the view descriptor of `owner`, held at
    // `childIndex` in `childList` (the parent entry's "View Children"), and
    // its live view while the dialog is open.
    KelControlEl(KelView* view, KelTable& table, KelConnectionEl* owner, KelTypedSeq* childList, long childIndex);
    KelControlEl(const KelControlEl& other);
    ~KelControlEl() override;
    KelControlEl& operator=(const KelControlEl& other);

    KEL_GET_SDO(KelControlEl)
    KEL_SET_EQUALTO(KelControlEl)

    // --- the element's operations
    KelString getFullyQualifiedName() override;
    ProjectKind getKind() override { return kelControlKind; }
    KelAtom memberName() override { return fFieldName; }
    KelAtom className() override;
    void computeName() override;
    bool deleteSelf(bool interactive) override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependency(KelProjectElement* changed) override;
    bool dependencyValid(KelProjectElement* changed, KelProjectElement* cls, KelProjectElement* replacement) override;
    void changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName) override;
    void computeDependencies(bool remove) override;

    // --- the control's own
    KelAtom ownerClassName() override;
    bool pathEqual(KelPrimitiveArray<KelAtom>& other);
    // Against a "Path" sequence, which lacks the class the path starts at.
    bool pathEqual(KelTypedSeq* sequence);
    bool isConnectedTo(KelProjectElement* member, KelObjectPath* path);
    void addViewDependency(const KelAtom& dataType, const KelAtom& dialogName, bool remove);

    // --- enumeration edits
    void updateControlForEnum(const KelAtom& enumName, const KelAtom& tagName, KelEnumControlAction action, long index,
                              long from);
    void updateDeckForEnumAction(KelEnumControlAction action, long index, long from);
    void updateTabControlForEnumAction(const KelAtom& enumName, KelEnumControlAction action, long index, long from);
    void updateControlTagRemoved(const KelAtom& enumName, const KelAtom& tagName);
    void updateControlValueForTagMove(const KelAtom& enumName, const KelAtom& tagName);
    void updateControlTagNameForEnum(const KelAtom& enumName, const KelAtom& newTagName);
    void updateControlValueForEnum(const KelAtom& enumName, const KelAtom& tagName);

    // --- plain accessors
    KelConnectionEl* parent() const { return fOwner; }
    long childIndex() const { return fChildIndex; }
    void childIndex(long index) { fChildIndex = index; }
    KelTypedSeq* childList() const { return fChildList; }
    KelView* liveView() const { return fView; }
    void liveView(KelView* view) { fView = view; }
    KelTable* propertyTable() const { return fTable; }
    KelAtom getFieldName() const { return fFieldName; }
    KelAtom getElementType() const { return fElementType; }
    KelAtom getDataType() const { return fDataType; }
    KelAtom getControlName() const { return fControlName; }
    KelAtom getEffectiveType() const { return fEffectiveType; }
    KelPrimitiveArray<KelAtom>& getPath() { return fPath; }
    bool embedsDialog() const { return fEmbedsDialog; }
    // While set, a deletion leaves the live view and the descriptor's child
    // list alone: whoever sets it takes care of them.
    bool connectionDeleting() const { return fConnectionDeleting; }
    void connectionDeleting(bool on) { fConnectionDeleting = on; }
    // While the open shell takes the control's view out; a second removal
    // of the same view meanwhile is ignored.
    bool removalInProgress() const { return fRemovalInProgress; }
    void removalInProgress(bool on) { fRemovalInProgress = on; }

private:
    KelControlOwner* owner() const;
    bool ownerIsJavaDialog() const;
    // 3 for a function, 1 for a field.
    ProjectKind memberKind() const;
    // The path from the owner's class and the table's "Path" sequence.
    void buildPath(KelTypedSeq* sequence);
    KelTypedSeq* pathSequence() const;
    KelAtom dialogPrefixed(const KelAtom& name) const;
    // Each one tells the open dialog, the element and the entry's table.
    void setEffectiveType(const KelAtom& type);
    void setElementType(const KelAtom& type);
    void setDataType(const KelAtom& type);
    // Re-applies the table of the live view to it without rebuilding a
    // container's children.
    void reapply(KelTable& properties);

    bool fConnectionDeleting { false };
    KelTypedSeq* fChildList { nullptr };
    KelView* fView { nullptr };
    KelTable* fTable { nullptr };
    KelConnectionEl* fOwner { nullptr };
    long fChildIndex { -1 };
    KelAtom fFieldName;
    KelAtom fElementType;
    KelAtom fDataType;
    KelAtom fControlName;
    KelAtom fEffectiveType;
    KelPrimitiveArray<KelAtom> fPath;
    bool fEmbedsDialog { false };
    bool fRemovalInProgress { false };
};
