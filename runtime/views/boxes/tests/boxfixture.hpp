// What the layout tests share: a view with sizes of its own in both axes
// and no outline, the six sizes of a view, a parent that counts
// layout requests, a frame switched off, and a
// fresh style list.
#pragma once

#include <style.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <ostream>

class SizedView : public KelView {
public:
    SizedView(long minimum, long desired, long maximum) : fWidth { minimum, maximum, desired }
    {
        fBorderHeightIsShowing = false;
        fHeight = KelGeometry(minimum, maximum, desired);
    }
    SizedView(KelGeometry width, KelGeometry height) : fWidth(width), fHeight(height)
    {
        fBorderHeightIsShowing = false;
    }
    long minDrawableWidth() override { return fWidth.fMinimum; }
    long desiredDrawableWidth() override { return fWidth.fDesired; }
    long maxDrawableWidth() override { return fWidth.fMaximum; }
    long minDrawableHeight() override { return fHeight.fMinimum; }
    long desiredDrawableHeight() override { return fHeight.fDesired; }
    long maxDrawableHeight() override { return fHeight.fMaximum; }
    KelGeometry fWidth;
    KelGeometry fHeight;
};

// A view's six drawable sizes.
struct Sizes {
    long minW, desW, maxW, minH, desH, maxH;
    bool operator==(const Sizes&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sizes& s)
{
    return out << s.minW << "/" << s.desW << "/" << s.maxW << " x " << s.minH << "/" << s.desH << "/" << s.maxH;
}

inline Sizes sizesOf(KelView& view)
{
    return { view.minDrawableWidth(),  view.desiredDrawableWidth(),  view.maxDrawableWidth(),
             view.minDrawableHeight(), view.desiredDrawableHeight(), view.maxDrawableHeight() };
}

// Counts the layout requests that reach it.
class Counting : public KelContainer {
public:
    void requestNewBounds(KelView* requester, bool fromParent) override
    {
        ++fRequests;
        KelContainer::requestNewBounds(requester, fromParent);
    }
    int fRequests { 0 };
};

inline void noFrame(KelView& view)
{
    view.borderIsShowing(false);
    view.borderHeightIsShowing(false);
    view.marginIsShowing(false);
}

class StyledTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
    }
    void TearDown() override { KelStyle::deleteStyleList(); }
};
