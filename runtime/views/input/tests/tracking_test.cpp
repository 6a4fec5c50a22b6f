// The window procedure and a real mouse command together: a view that
// starts a command at its press hands the moves and the release to it
// through the views' own-window procedure, and the window's loss of the
// capture ends the command there too. The fixture's links to the mouse
// command are put back to the library's own.
#include "input/tests/inputboard.hpp"

#include <mousecommand.hpp>

namespace {

struct Tracked {
    std::vector<KelPoint> nexts;
    bool ended { false };
    int freed { 0 };
};

class RecordingCommand : public KelMouseCommand {
public:
    RecordingCommand(KelView* view, const KelPoint& point, Tracked& tracked)
        : KelMouseCommand(1, view, point, kelFirstButton, false, false, false, false), fTracked(tracked)
    {
    }
    ~RecordingCommand() override { ++fTracked.freed; }
    KelMouseCommand* trackMouse(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next,
                                bool moved) override
    {
        fTracked.nexts.push_back(next);
        if (phase == kelTrackEnd)
            fTracked.ended = true;
        // The release yields no command: the tracking is all there is.
        return phase == kelTrackEnd ? nullptr : this;
    }
    Tracked& fTracked;
};

// Starts a command at each press, as a view that drags does.
class Dragging : public LogView {
public:
    Dragging(InputLog& log, Tracked& tracked) : LogView("dragging", log), fTracked(tracked) { }
    bool mouse(KelMouseInfo& info) override
    {
        if (info.fKind != kelMouseDown)
            return LogView::mouse(info);
        (new RecordingCommand(this, info.fPoint, fTracked))->process();
        return true;
    }
    Tracked& fTracked;
};

class TrackingThroughTheProcedure : public InputBoard {
public:
    void SetUp() override
    {
        InputBoard::SetUp();
        KelInputLinks& links = kelInputLinks();
        links.mouseIsBeingTracked = fSavedLinks.mouseIsBeingTracked;
        links.trackMouseEvent = fSavedLinks.trackMouseEvent;
        links.trackKeyEvent = fSavedLinks.trackKeyEvent;
        links.endTrackingOnCaptureLoss = fSavedLinks.endTrackingOnCaptureLoss;
        KelMouseCommand::setStandardHysteresis(KelPoint(11, 11));
        fDragging = new Dragging(fLog, fTracked);
        fDragging->setBoundsValue(KelRect(10, 70, 190, 95));
        fBoard->insertChild(fDragging);
        fDragging->showView();
        pump();
        fLog.take();
    }
    void TearDown() override
    {
        delete KelMouseCommand::getCurrentMouseCommand();
        KelMouseCommand::setCurrentMouseCommand(nullptr);
        InputBoard::TearDown();
    }

    Tracked fTracked;
    Dragging* fDragging { nullptr };
};

} // namespace

TEST_F(TrackingThroughTheProcedure, MovesAndTheReleaseReachTheCommandAndItIsFreedOnce)
{
    twInjectMouseMove(20, 80);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    pump();
    ASSERT_TRUE(KelMouseCommand::mouseIsBeingTracked());
    EXPECT_EQ(GetCapture(), window());
    // Out of the view and over A: the capture keeps the mouse with the command.
    moveTo(40, 80);
    moveTo(30, 20);
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();

    ASSERT_FALSE(fTracked.nexts.empty());
    EXPECT_TRUE(fTracked.ended);
    EXPECT_EQ(fTracked.nexts.back(), KelPoint(20, -50)) << "the release where the mouse is, in the view's coordinates";
    EXPECT_EQ(fTracked.freed, 1);
    EXPECT_FALSE(KelMouseCommand::mouseIsBeingTracked());
    EXPECT_FALSE(KelView::mouseIsCaptured());
    EXPECT_EQ(GetCapture(), nullptr);
    for (const std::string& line : fLog.take())
        EXPECT_EQ(line.find("A mouse"), std::string::npos) << "A saw the tracked mouse: " << line;
}

TEST_F(TrackingThroughTheProcedure, TheWindowLosingTheCaptureEndsTheCommandAndTheNextCaptureWorks)
{
    twInjectMouseMove(20, 80);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    pump();
    moveTo(40, 80);
    ASSERT_TRUE(KelMouseCommand::mouseIsBeingTracked());

    ReleaseCapture();
    pump();
    EXPECT_EQ(KelMouseCommand::getCurrentMouseCommand(), nullptr);
    EXPECT_EQ(fTracked.freed, 1);
    EXPECT_FALSE(KelView::mouseIsCaptured());
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    EXPECT_EQ(fTracked.freed, 1) << "a release after the loss finds no command";

    fB->captureMouse();
    EXPECT_EQ(GetCapture(), window());
    fB->releaseMouse();
}
