// Events of the application's event queue, and the commands among them: a
// command carries out one user action and says whether it can be undone,
// redone, copied, pasted or cut. The view core's commands (view, mouse,
// drag and stretch commands) derive from KelCommand. Events are plain
// objects, not framework objects: they are freed with the global delete.
//
// A command posted to the application's main thread travels as thread
// message 2000 carrying its address. Only a command posted here and not yet
// taken is ever taken, and only from a message of this process, so an
// address from another process or a stale message is never followed.
#pragma once

struct MSG;

// The thread message of a posted command: wParam 0, lParam its address.
inline constexpr unsigned int kelCommandMessage = 2000;

class KelEvent {
public:
    // The mouse button that started an event, the first being 0.
    enum ButtonSelector : int {
        kelFirstButton = 0,
        kelSecondButton = 1,
        kelThirdButton = 2,
    };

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
    // Posts thread message 2000 to the application's main thread; false
    // without an application, when the post fails, or when the command is
    // waiting there already (it runs once). The command is not copied and
    // must live until the thread takes it.
    virtual bool postToEventQueue();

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

// The receiving side of thread message 2000. A thread message 2000 of this
// process naming a command posted and not yet taken: that command, which is
// the caller's to run; any other message: null.
KelCommand* kelTakePostedCommand(const MSG& message);
// Whether the command waits in the queue.
bool kelCommandIsPosted(const KelCommand* command);
// Drops the commands still waiting (at exit): those that ask to be freed on
// completion are freed, the others are left to their owners. Messages still
// queued for them are ignored afterwards.
void kelDropPostedCommands();
