// KelPaneHandle, the splitter bar between two panes of a box: a fixed-size
// spacer that draws a raised bar, shows a resize cursor under the mouse and,
// pressed, starts the drag that moves it and resizes the panes on both
// sides. KelPaneHandleState is the same handle shown or hidden by a boolean
// field.
#pragma once

#include <glue.hpp>
#include <viewsglue.hpp>

#include <cursor.hpp>
#include <interact.hpp>
#include <kelnum.hpp>
#include <signal.hpp>

class KelPaneHandle : public KelGlueView {
public:
    KelPaneHandle();
    KelPaneHandle(const KelPaneHandle& other);
    // Under a compressor; the signal stays this handle's.
    KelPaneHandle& operator=(const KelPaneHandle& other);
    ~KelPaneHandle() override;

    KEL_GET_SDO(KelPaneHandle)
    KEL_SET_EQUALTO(KelPaneHandle)

    // The thickness along the drag axis: the margins and six lines.
    long getSize() const { return 2 * marginSize + 6; }

    // A sheet sees only the three handle keys; the stored form the
    // decoration's too.
    KelTable& getProperties(bool forSheet) override;
    using KelGlueView::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelString getPrettyName() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override
    {
        KelView::setBounds(bounds, move, resize, noInvalidate);
    }
    long minDrawableWidth() override { return KelGlueView::minDrawableWidth(); }
    long maxDrawableWidth() override { return KelGlueView::maxDrawableWidth(); }
    long minDrawableHeight() override { return KelGlueView::minDrawableHeight(); }
    long maxDrawableHeight() override { return KelGlueView::maxDrawableHeight(); }
    long desiredDrawableWidth() override { return KelGlueView::desiredDrawableWidth(); }
    long desiredDrawableHeight() override { return KelGlueView::desiredDrawableHeight(); }
    bool canBeBiggerThanMax(KelAxis) override { return false; }
    void computeDesired() override { KelGlueView::computeDesired(); }
    void draw(KelRect area) override;
    // Entering the handle sets its cursor at once.
    bool notify(KelNotifyInfo& info) override;
    // A move sets the cursor (or disables dragging); a left press in the
    // grip zone starts the drag.
    bool mouse(KelMouseInfo& info) override;
    bool canPreemptInput() override { return false; }

    // Whether the next press may start a drag: the last move over any
    // handle decides.
    static bool dragDisabled() { return fDragDisabled; }

    long handleIndex { -1 };
    // Fires after every drag that resized panes.
    KelSignal paneSignal { -1 };
    long marginSize { 1 };
    KelRef<KelCursor> verticalCursor;
    KelRef<KelCursor> horizontalCursor;

protected:
    void drawLine(KelDC& dc, KelColor& colour, KelPoint& from, KelPoint& to);

private:
    void copySettings(const KelPaneHandle& other);
    bool parentVertical() const;

    static bool fDragDisabled;
};

class KelPaneHandleState : public KelPaneHandle, public KelBridge {
public:
    KelPaneHandleState() = default;
    KelPaneHandleState(const KelPaneHandleState& other);
    KelPaneHandleState& operator=(const KelPaneHandleState& other);
    ~KelPaneHandleState() override;

    KEL_GET_SDO(KelPaneHandleState)
    KEL_SET_EQUALTO(KelPaneHandleState)

    KelTable& getProperties(bool forSheet) override;
    using KelView::state;
    // A show request while the field says hidden is refused.
    bool state(KelInteractorState which, bool on) override;
    using KelPaneHandle::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelString getPrettyName() override;
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }

    // The bound field's value: shows or hides the handle.
    void setState(KelNum<bool>& state);

    bool shown { true };
};
