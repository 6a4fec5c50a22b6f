// KelActiveXView: the place of an ActiveX control in a view tree. It has no
// window, keeps the rectangle its container gives it and answers the sizes of
// its description; mapping it makes its container's window a control
// container.
#pragma once

#include <geometry.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>

class KelActiveXView : public KelView, public KelBridge {
public:
    KelActiveXView() = default;
    KelActiveXView(const KelActiveXView& other);
    KelActiveXView& operator=(const KelActiveXView& other);
    ~KelActiveXView() override;

    KEL_GET_SDO(KelActiveXView)
    KEL_SET_EQUALTO(KelActiveXView)

    using KelView::getProperties;
    KelTable& getProperties(bool forSheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& table, KelTable& parent, bool forSheet) override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void requestNewBounds(KelView* requester, bool fromParent) override { KelView::requestNewBounds(requester, fromParent); }
    long minDrawableWidth() override { return fStretchX ? fWidth.fMinimum : getFixedSize(true); }
    long desiredDrawableWidth() override { return fStretchX ? fWidth.fDesired : getFixedSize(true); }
    long maxDrawableWidth() override { return fStretchX ? fWidth.fMaximum : getFixedSize(true); }
    long minDrawableHeight() override { return fStretchY ? fHeight.fMinimum : getFixedSize(false); }
    long desiredDrawableHeight() override { return fStretchY ? fHeight.fDesired : getFixedSize(false); }
    long maxDrawableHeight() override { return fStretchY ? fHeight.fMaximum : getFixedSize(false); }
    bool canBeBiggerThanMax(KelAxis axis) override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* first, KelTypedSeq* second) override;
    using KelView::unmapParent;
    void unmapParent() override { setCWnd(nullptr); }
    bool canReceiveFocus() override { return true; }
    bool handleTabIn() override;
    bool handleTabOut() override { return true; }

    long getFixedSize(bool horizontal) const { return horizontal ? fWidth.fDesired : fHeight.fDesired; }

    KelInteractor* getInteractor() override { return this; }

private:
    KelGeometry fWidth { 0, 1000, 500 };
    KelGeometry fHeight { 0, 1000, 500 };
    bool fStretchX { true };
    bool fStretchY { true };
};
