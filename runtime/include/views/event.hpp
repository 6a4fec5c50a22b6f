// Events of the application's event queue, and the commands among them: a
// command carries out one user action and says whether it can be undone,
// redone, copied, pasted or cut. The view core's commands (view, mouse,
// drag and stretch commands) derive from KelCommand. Events are plain
// objects, not framework objects: they are freed with the global delete.
#pragma once

class KelEvent {
public:
    KelEvent(long identifier, unsigned char priority) : fIdentifier(identifier), fPriority(priority) { }
    KelEvent(const KelEvent&) = default;
    KelEvent& operator=(const KelEvent&) = default;

    // Subclasses keep this order and add their own operations after it.
    virtual ~KelEvent();
    virtual long getIdentifier() const { return fIdentifier; }
    virtual void setIdentifier(long identifier) { fIdentifier = identifier; }
    virtual unsigned char getPriority() const { return fPriority; }
    virtual bool isRecurring() const { return false; }
    // Nothing: an event that is only a notice.
    virtual void process() { }

protected:
    // For the commands that set themselves up field by field.
    KelEvent() = default;

private:
    long fIdentifier { 0 };
    unsigned char fPriority { 0 };
};

class KelCommand : public KelEvent {
public:
    // Priority 128; only the three flags given are set.
    KelCommand(long identifier, bool canBeUndone, bool willCauseChange, bool freeOnCompletion)
        : KelEvent(identifier, kCommandPriority), fUndoable(canBeUndone), fCausesChange(willCauseChange),
          fFreeOnCompletion(freeOnCompletion)
    {
    }
    // Every flag, with the event's identifier and priority.
    KelCommand(const KelCommand&) = default;
    KelCommand& operator=(const KelCommand&) = default;
    ~KelCommand() override;

    long getIdentifier() const override { return KelEvent::getIdentifier(); }
    bool isRecurring() const override { return fRecurring; }
    // doIt, then completed.
    void process() override;
    virtual void commit() { }
    virtual void doIt() { fDone = true; }
    virtual void redoIt()
    {
        fDone = true;
        fRedoable = false;
    }
    virtual void undoIt() { fDone = false; }
    virtual void completed() { }
    virtual void copyIt() { fDone = true; }
    virtual void pasteIt() { fDone = true; }
    virtual void cutIt() { fDone = true; }
    virtual bool canCopy() const { return fCanCopy; }
    virtual bool canPaste() const { return fCanPaste; }
    virtual bool canCut() const { return fCanCut; }
    virtual bool canBeUndone() const { return fUndoable; }
    virtual bool canRedo() const { return fRedoable; }
    virtual bool redoHasContents() const { return false; }
    virtual bool isCommandDone() const { return fDone; }
    virtual bool willCauseChange() const { return fCausesChange; }
    virtual bool willChangeClipboard() const { return fChangesClipboard; }
    virtual bool isReadyToExecute() const { return fReadyToExecute; }
    virtual bool freeOnCompletion() const { return fFreeOnCompletion; }

    void setDone(bool done) { fDone = done; }

protected:
    // For derived commands' own no-argument constructors.
    KelCommand() = default;

    static constexpr unsigned char kCommandPriority = 128;

    bool fDone { false };
    bool fUndoable { false };
    bool fRedoable { false };
    bool fCausesChange { false };
    bool fChangesClipboard { false };
    // Nothing sets it yet: no command is ready before it says so.
    bool fReadyToExecute { false };
    bool fRecurring { false };
    bool fFreeOnCompletion { false };
    bool fCanCopy { false };
    bool fCanPaste { false };
    bool fCanCut { false };
};
