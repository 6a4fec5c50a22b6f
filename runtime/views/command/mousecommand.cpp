// Mouse commands: the begin, continue and end of tracking with the
// hysteresis, the constraint and feedback steps, a command taking another's
// place, and the end of tracking when the capture goes.
#include <mousecommand.hpp>

#include <drawcontext.hpp>
#include <shadeddc.hpp>
#include <view.hpp>

#include <algorithm>
#include <cstdlib>

KelPoint KelMouseCommand::fStandardHysteresis { 11, 11 };
KelMouseCommand* KelMouseCommand::fCurrentMouseCommand = nullptr;

KelMouseCommand::KelMouseCommand(long identifier, KelView* view, const KelPoint& point, ButtonSelector button,
                                 bool canBeUndone, bool constrain, bool constrainToView, bool constrainEarly)
    : KelViewCommand(identifier, view, canBeUndone), fConstrain(constrain), fConstrainToView(constrainToView),
      fConstrainEarly(constrainEarly), fStartPoint(point), fAnchor(point), fPrevious(point),
      fHysteresis(fStandardHysteresis), fButton(button)
{
}

// A command freed while it is the current one is no longer tracked.
KelMouseCommand::~KelMouseCommand()
{
    if (fCurrentMouseCommand == this)
        fCurrentMouseCommand = nullptr;
}

KelMouseCommand* KelMouseCommand::setCurrentMouseCommand(KelMouseCommand* command)
{
    KelMouseCommand* previous = fCurrentMouseCommand;
    fCurrentMouseCommand = command;
    return previous;
}

bool KelMouseCommand::mouseIsBeingTracked()
{
    return fCurrentMouseCommand && !fCurrentMouseCommand->isDoneTracking();
}

void KelMouseCommand::process()
{
    fCurrentMouseCommand = this;
    handleTrackBegin(fAnchor, fHysteresis);
}

void KelMouseCommand::trackConstrain(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool) { }

void KelMouseCommand::trackFeedback(TrackPhase, KelPoint& anchor, KelPoint&, KelPoint& next, bool, bool)
{
    if (!fView || !fView->getHWND())
        return;
    KelShadedDC context(*fView, false);
    // A white solid line one pixel wide inverts what it crosses, whatever
    // the style draws lines with (a style may draw none).
    context.setLineMode(kelXorLine);
    context.setLineType(kelSolidLine);
    context.setLineThickness(1);
    context.setLineColor(KelColor(255, 255, 255));
    context.setDisplayFilled(false);
    const KelRect rect(std::min(anchor.x, next.x), std::min(anchor.y, next.y), std::max(anchor.x, next.x) + 1,
                       std::max(anchor.y, next.y) + 1);
    // The plain outline: a shaded one inverts some pixels twice.
    context.KelDC::drawRect(rect);
}

KelMouseCommand* KelMouseCommand::trackMouse(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool)
{
    return this;
}

void KelMouseCommand::feedbackOnce(bool changed, bool show)
{
    if (show) {
        trackFeedback(fPhase, fAnchor, fPrevious, fNext, changed, true);
        fFeedbackShown = true;
        if (changed) {
            fLastAnchor = fAnchor;
            fLastPrevious = fPrevious;
            fLastNext = fNext;
        }
        return;
    }
    trackFeedback(fPhase, fLastAnchor, fLastPrevious, fLastNext, changed, false);
    fFeedbackShown = false;
}

void KelMouseCommand::constrainOnce(bool moved)
{
    if (fConstrainToView && fView) {
        const KelRect extent(0, 0, fView->getBounds().width(), fView->getBounds().height());
        extent.constrain(fNext);
    }
    if (fConstrain)
        trackConstrain(fPhase, fAnchor, fPrevious, fNext, moved);
}

KelMouseCommand* KelMouseCommand::endLostTracking()
{
    if (fBusy == 0 && freeOnCompletion())
        delete this;
    return nullptr;
}

KelMouseCommand* KelMouseCommand::trackOnce(bool moved)
{
    ++fBusy;
    KelMouseCommand* result = trackMouse(fPhase, fAnchor, fPrevious, fNext, moved);
    --fBusy;
    if (fTrackingLost) {
        // Tracking ended while trackMouse ran: nothing goes on.
        if (result && result != this && result->freeOnCompletion())
            delete result;
        return endLostTracking();
    }
    if (!result || result == this)
        return result;
    if (fCurrentMouseCommand == this)
        fCurrentMouseCommand = result;
    delete this;
    return result;
}

KelMouseCommand* KelMouseCommand::handleTrackBegin(KelPoint point, KelPoint hysteresis)
{
    fPhase = kelTrackBegin;
    fMoved = false;
    fAnchor = fPrevious = fNext = point;
    fHysteresis = hysteresis;
    ++fBusy;
    if (fView)
        fView->captureMouse();
    constrainOnce(true);
    fAnchor = fPrevious = fNext;
    --fBusy;
    if (fTrackingLost)
        return endLostTracking();
    // From here on this command may have been replaced and freed.
    KelMouseCommand* result = trackOnce(true);
    if (result) {
        result->fAnchor = result->fPrevious = result->fNext;
        result->feedbackOnce(true, true);
    }
    return result;
}

KelMouseCommand* KelMouseCommand::handleTrackContinue(KelPoint point)
{
    fNext = point;
    ++fBusy;
    if (!fMoved) {
        constrainOnce(fPrevious != fNext);
        if (std::labs(fNext.x - fAnchor.x) >= fHysteresis.x || std::labs(fNext.y - fAnchor.y) >= fHysteresis.y)
            fMoved = true;
    }
    if (fMoved || fConstrainEarly)
        constrainOnce(fPrevious != fNext);
    const bool changed = fPrevious != fNext;
    feedbackOnce(changed, false);
    --fBusy;
    if (fTrackingLost)
        return endLostTracking();
    KelMouseCommand* result = trackOnce(changed);
    if (result) {
        result->feedbackOnce(changed, true);
        result->fPrevious = result->fNext;
    }
    return result;
}

KelMouseCommand* KelMouseCommand::handleTrackEnd(KelPoint point, bool)
{
    fPhase = kelTrackEnd;
    ++fBusy;
    if (fView)
        fView->releaseMouse();
    doFocus();
    if (fMoved) {
        fNext = point;
        constrainOnce(true);
    } else {
        fNext = fAnchor;
    }
    feedbackOnce(true, false);
    --fBusy;
    KelMouseCommand* result = trackOnce(true);
    fCurrentMouseCommand = nullptr;
    if (!result) {
        // trackMouse answered none: nobody else holds this command.
        if (freeOnCompletion())
            delete this;
        return nullptr;
    }
    if (KelView* view = result->getView())
        view->handleViewCommand(result);
    else if (result->freeOnCompletion())
        delete result;
    return result;
}

bool KelMouseCommand::handleMouseEvent(const KelMouseInfo& info)
{
    switch (info.fKind) {
    case kelMouseMove:
        return handleTrackContinue(info.fPoint) != nullptr;
    case kelMouseUp:
        return handleTrackEnd(info.fPoint, false) != nullptr;
    default:
        return false;
    }
}

void KelMouseCommand::captureLost()
{
    KelMouseCommand* command = fCurrentMouseCommand;
    if (!command || command->fPhase == kelTrackEnd)
        return;
    fCurrentMouseCommand = nullptr;
    command->fPhase = kelTrackEnd;
    command->fTrackingLost = true;
    if (command->fFeedbackShown)
        command->feedbackOnce(true, false);
    command->endLostTracking();
}
