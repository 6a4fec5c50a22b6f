// KelMouseCommand: a view command that tracks the mouse from a button press
// to its release. Tracking begins when it is processed (it becomes the
// current mouse command and its view takes the mouse capture); each move
// passes a constraint step and, past the hysteresis, counts as moved; the
// feedback drawn at each step is erased before the next; the release ends
// it and hands the command that tracking yields to its view. A command may
// yield another in its place (trackMouse), which then becomes the current
// mouse command before the first is freed.
//
// Losing the capture ends tracking whatever the command reads: its feedback
// is erased, it is no longer the current mouse command, and it is freed
// when it asks to be (once its own step returns, when the capture went
// during one).
#pragma once

#include <color.hpp>
#include <inputinfo.hpp>
#include <viewcommand.hpp>

class KelMouseCommand : public KelViewCommand {
public:
    enum TrackPhase : int {
        kelTrackBegin = 0,
        kelTrackContinue = 1,
        kelTrackEnd = 2,
    };

    // Starts with the press point as anchor, previous point and start
    // point, and the standard hysteresis.
    KelMouseCommand(long identifier, KelView* view, const KelPoint& point, ButtonSelector button, bool canBeUndone,
                    bool constrain, bool constrainToView, bool constrainEarly);
    ~KelMouseCommand() override;

    // Becomes the current mouse command and begins tracking at the anchor.
    void process() override;

    // --- the hooks of derived commands
    virtual bool isDoneTracking() { return false; }
    // May move `next`; nothing here.
    virtual void trackConstrain(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool moved);
    // Draws (show) or erases the feedback: here the rectangle from the anchor
    // to the next point, drawn inverting, so erasing draws it again.
    virtual void trackFeedback(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool changed,
                               bool show);
    // The command that goes on tracking: this one here.
    virtual KelMouseCommand* trackMouse(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next,
                                        bool moved);

    // --- the steps the handlers are made of
    // Shows the feedback at the current points (remembering them when
    // `changed`), or erases what was shown last.
    virtual void feedbackOnce(bool changed, bool show);
    // Clamps the next point into the view's extent when so constrained,
    // then trackConstrain when constrained.
    virtual void constrainOnce(bool moved);
    // trackMouse; another command answered takes this one's place (and
    // becomes the current mouse command) and this one is freed. Null when
    // tracking ended meanwhile (the capture went).
    virtual KelMouseCommand* trackOnce(bool moved);
    virtual void autoScroll(KelPoint) { }
    virtual void doFocus() { }

    // --- events from the window procedures while the mouse is tracked
    // A move continues and a release ends tracking; true when that answered
    // a command. Other kinds are not this command's.
    virtual bool handleMouseEvent(const KelMouseInfo& info);
    virtual bool handleKeyEvent(const KelKeyInfo&) { return false; }
    virtual KelMouseCommand* handleTrackBegin(KelPoint point, KelPoint hysteresis);
    virtual KelMouseCommand* handleTrackContinue(KelPoint point);
    // A release without movement ends at the anchor.
    virtual KelMouseCommand* handleTrackEnd(KelPoint point, bool);

    static KelPoint getStandardHysteresis() { return fStandardHysteresis; }
    // For the commands made afterwards.
    static void setStandardHysteresis(KelPoint hysteresis) { fStandardHysteresis = hysteresis; }
    static KelMouseCommand* getCurrentMouseCommand() { return fCurrentMouseCommand; }
    // Answers the previous one.
    static KelMouseCommand* setCurrentMouseCommand(KelMouseCommand* command);
    // A current mouse command that is not done: the window procedures send
    // it the mouse events instead of the views.
    static bool mouseIsBeingTracked();
    // The view capture went (KelView::mouseCaptureChanged): ends the
    // current mouse command's tracking, if it is tracking.
    static void captureLost();

    TrackPhase getPhase() const { return fPhase; }
    bool hasMoved() const { return fMoved; }
    const KelPoint& getStartPoint() const { return fStartPoint; }
    const KelPoint& getAnchor() const { return fAnchor; }
    const KelPoint& getPrevious() const { return fPrevious; }
    const KelPoint& getNext() const { return fNext; }
    const KelPoint& getHysteresis() const { return fHysteresis; }
    ButtonSelector getButton() const { return fButton; }

protected:
    bool fConstrain;
    bool fConstrainToView;
    bool fConstrainEarly;
    bool fMoved { false };
    KelPoint fStartPoint;
    KelPoint fAnchor;
    KelPoint fPrevious;
    KelPoint fNext;
    KelPoint fLastAnchor;
    KelPoint fLastPrevious;
    KelPoint fLastNext;
    KelPoint fHysteresis;
    ButtonSelector fButton;
    TrackPhase fPhase { kelTrackBegin };

    static KelPoint fStandardHysteresis;
    static KelMouseCommand* fCurrentMouseCommand;

private:
    // Tracking ended by the capture going: freed when it asks to be, unless
    // one of its steps is still running, which then answers null.
    KelMouseCommand* endLostTracking();

    // How many of the command's own steps are running, and whether the
    // capture went during one: the command is then freed as the step ends.
    int fBusy { 0 };
    bool fTrackingLost { false };
    // Whether feedback drawn is on the screen, so that ending never draws
    // an inverting rectangle that was not there.
    bool fFeedbackShown { false };
};
