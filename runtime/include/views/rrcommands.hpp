// The commands of drag and drop and of rearrange mode: dragging data from
// a source view to a target view (KelDragDropCommand), the keyboard of
// rearrange mode (KelRRKeyCommand: arrows select, shifted arrows move the
// view in the view tree, Delete removes the selection, Space selects the
// dialog, Return activates), and the rubber frames of a stretched or
// dragged rectangle (KelStretchRectCommand, KelStretchViewCommand for a
// view in its initiator's coordinates, KelDragRectCommand).
#pragma once

#include <ddrop.hpp>
#include <inputinfo.hpp>
#include <mousecommand.hpp>
#include <view.hpp>

class KelCursor;

class KelDragDropCommand : public KelMouseCommand {
public:
    static constexpr long kIdentifier = 12001;
    // -999: no function, no position.
    static constexpr long kNone = -999;

    KelDragDropCommand(KelView* source, const KelPoint& point, ButtonSelector button, bool flag);
    ~KelDragDropCommand() override;

    void doIt() override;
    void redoIt() override;
    void undoIt() override;
    void trackConstrain(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool) override { }
    void trackFeedback(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool, bool) override { }
    KelMouseCommand* trackMouse(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool) override { return this; }
    bool handleMouseEvent(const KelMouseInfo& info) override;
    bool handleKeyEvent(const KelKeyInfo& info) override;
    KelMouseCommand* handleTrackBegin(KelPoint point, KelPoint size) override;
    KelMouseCommand* handleTrackContinue(KelPoint point) override;
    KelMouseCommand* handleTrackEnd(KelPoint point, bool cancel) override;

    KelDragDropData& getData() { return fData; }
    KelView* getTarget() const { return fTarget; }
    bool leftStartRect() const { return fLeftStart; }
    bool dropAccepted() const { return fAccepted; }

private:
    bool askIsDragSource();
    bool askMightAccept();
    bool askAccept();
    bool askUndo();
    // The target's parent object and indexes at the point.
    void targetPosition(const KelPoint& point);
    void showHint();
    void removeHint();
    void fillData(const KelPoint& point);
    // The object function named by the data on the object under the point,
    // -999 when there is none; its answer in `result`.
    bool invokeNamed(KelObject* object, const KelAtomString& name, bool& result);

    KelView* fSource { nullptr };
    KelObject* fSourceParent { nullptr };
    long fSourceRow { -1 };
    long fSourceColumn { -1 };
    KelObject* fSourceObject { nullptr };
    KelDragDropData fData;
    KelDragDropList fList;
    KelView* fTarget { nullptr };
    KelObject* fTargetParent { nullptr };
    long fTargetRow { kNone };
    long fTargetColumn { kNone };
    KelDragState fTargetState { kelAllowNone };
    KelRef<KelCursor> fDragCursor;
    KelRef<KelCursor> fDragMoveCursor;
    KelRef<KelCursor> fIllegalCursor;
    KelRect fStartRect;
    bool fDragging { false };
    bool fLeftStart { false };
    bool fMove { true };
    bool fHintShowing { false };
    bool fAccepted { false };
    long fShownIndex { kNone };
    // Members of the drag's published layout that no step of it reads.
    [[maybe_unused]] long fIsDragSourceIndex { kNone };
    [[maybe_unused]] long fMightAcceptIndex { kNone };
    [[maybe_unused]] long fAcceptIndex { kNone };
    [[maybe_unused]] long fUndoIndex { kNone };
};

class KelRRKeyCommand : public KelViewCommand {
public:
    static constexpr long kIdentifier = 12002;
    // 0 undo; 1 and 2 act (2 from doIt and redoIt); 999 acts on the
    // command's own view only.
    enum Reason : int {
        kelRRUndo = 0,
        kelRRAct = 1,
        kelRRDo = 2,
        kelRRThisViewOnly = 999,
    };

    KelRRKeyCommand(KelKeyInfo& info, KelView* view);
    ~KelRRKeyCommand() override;

    void doIt() override;
    void redoIt() override;
    void undoIt() override;
    virtual void handleDeleteAndBackspace(Reason reason);
    virtual void handleSpaceBar(Reason reason);
    virtual void handleReturn(Reason reason);
    virtual void handleLeftArrow(Reason reason);
    virtual void handleUpArrow(Reason reason);
    virtual void handleRightArrow(Reason reason);
    virtual void handleDownArrow(Reason reason);
    virtual void handleShiftLeftArrow(Reason reason);
    virtual void handleShiftUpArrow(Reason reason);
    virtual void handleShiftRightArrow(Reason reason);
    virtual void handleShiftDownArrow(Reason reason);

    const KelKeyInfo& getKey() const { return fKey; }
    bool shiftHeld() const { return fShift; }

private:
    // Plain arrows: the next shown sibling one step away, wrapping.
    void selectSibling(int step);
    // Shifted Left and Right: one shown position earlier or later.
    void moveAmongSiblings(int step);
    // Selects the view alone in the initiator.
    void selectAlone(KelView* view);
    // The view the command acts on now (it may have moved).
    KelView* current() const { return fView; }

    KelKeyInfo fKey;
    bool fShift { false };
    KelDragDropList fDeleted;
    // For a shifted arrow, the key its undo runs.
    [[maybe_unused]] unsigned short fUndoKey { 0 };
};

class KelStretchRectCommand : public KelMouseCommand {
public:
    static constexpr long kIdentifier = 1040;

    KelStretchRectCommand(const KelRect& rect, KelRectPos position, KelView* view, const KelPoint& point,
                          ButtonSelector button, bool canBeUndone, bool constrain, bool constrainToView);
    KelStretchRectCommand(const KelStretchRectCommand& other) = default;
    ~KelStretchRectCommand() override;

    void trackFeedback(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool changed,
                       bool show) override;
    KelMouseCommand* trackMouse(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next,
                                bool moved) override;

    const KelRect& getRect() const { return fRect; }
    KelRectPos getPosition() const { return fPosition; }
    const KelPoint& getAnchorPoint() const { return fAnchorPoint; }
    // The point across from the grabbed position (none for the centre).
    static KelPoint anchorOf(const KelRect& rect, KelRectPos position);

protected:
    // The frame, dotted and exclusive-or, so drawing it again erases it.
    void drawFrame(KelDC& context);

    KelRect fRect;
    KelRect fSecondRect;
    KelRectPos fPosition;
    KelPoint fAnchorPoint;
};

class KelStretchViewCommand : public KelStretchRectCommand {
public:
    KelStretchViewCommand(KelRectPos position, KelView* view, const KelPoint& point, ButtonSelector button,
                          bool canBeUndone, bool constrain, bool constrainToView);
    KelStretchViewCommand(const KelStretchViewCommand& other) = default;
    ~KelStretchViewCommand() override;

    void doIt() override { }
    void redoIt() override;
    void undoIt() override { }
    void trackConstrain(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool) override { }
    void trackFeedback(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool changed,
                       bool show) override;

    KelView* getStretchedView() const { return fStretched; }

private:
    KelView* fStretched;
};

class KelDragRectCommand : public KelMouseCommand {
public:
    static constexpr long kIdentifier = 1060;

    KelDragRectCommand(const KelRect& rect, KelView* view, const KelPoint& point, ButtonSelector button,
                       bool canBeUndone, bool constrain, bool constrainToView);
    KelDragRectCommand(const KelDragRectCommand& other) = default;
    ~KelDragRectCommand() override;

    void trackFeedback(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool changed,
                       bool show) override;
    KelMouseCommand* trackMouse(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next,
                                bool moved) override;

    const KelRect& getRect() const { return fRect; }

private:
    KelRect fRect;
    KelRect fSecondRect;
};

// Plain allocations of the commands above: one command, or an array of two
// made from the same arguments, for callers that keep commands in arrays.
// Free them with delete and delete[].
template <class Command, class... Arguments>
Command* kelNewCommand(Arguments&&... arguments)
{
    return new Command(arguments...);
}

template <class Command, class... Arguments>
Command* kelNewCommandPair(Arguments&&... arguments)
{
    return new Command[2] { { arguments... }, { arguments... } };
}
