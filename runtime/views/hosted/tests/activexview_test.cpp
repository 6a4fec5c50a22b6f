// The ActiveX view: the sizes of its description on each axis, a fixed axis,
// the rectangle it keeps, its answers to tabbing, and its container's window
// made a control container when it maps.
#include "ranges/tests/parentwindow.hpp"

#include <activexview.hpp>
#include <sizeprop.hpp>
#include <style.hpp>

#include <table.hpp>

#include <gtest/gtest.h>

namespace {

KelTable table(std::vector<std::pair<const char*, KelData>> entries)
{
    KelTable t;
    for (auto& [key, value] : entries)
        t.set(KelAtom(key), value);
    return t;
}

} // namespace

TEST(ActiveXView, SizesRunFromZeroThroughFiveHundredToAThousandByDefault)
{
    KelActiveXView fresh;
    KelActiveXView described;
    KelTable none;
    KelTable local;
    described.setProperties(none, local, false);
    for (KelActiveXView* view : { &fresh, &described }) {
        EXPECT_EQ(view->minDrawableWidth(), 0);
        EXPECT_EQ(view->desiredDrawableWidth(), 500);
        EXPECT_EQ(view->maxDrawableWidth(), 1000);
        EXPECT_EQ(view->minDrawableHeight(), 0);
        EXPECT_EQ(view->desiredDrawableHeight(), 500);
        EXPECT_EQ(view->maxDrawableHeight(), 1000);
        EXPECT_TRUE(view->canBeBiggerThanMax(kelXAxis));
        EXPECT_TRUE(view->canBeBiggerThanMax(kelYAxis));
    }
}

TEST(ActiveXView, AFixedHeightIsTheDesiredHeightAndTheSizesAreStored)
{
    KelActiveXView view;
    KelTable stored = table({ { "Stretchable In Y", KelData(false) }, { "Min Width", KelData(20L) },
                              { "Max Width", KelData(300L) }, { "Min Height", KelData(5L) },
                              { "Desired Height", KelData(80L) } });
    KelTable local;
    view.setProperties(stored, local, false);
    EXPECT_EQ(view.minDrawableHeight(), 80);
    EXPECT_EQ(view.desiredDrawableHeight(), 80);
    EXPECT_EQ(view.maxDrawableHeight(), 80);
    EXPECT_FALSE(view.canBeBiggerThanMax(kelYAxis));
    EXPECT_TRUE(view.canBeBiggerThanMax(kelXAxis));
    EXPECT_EQ(view.minDrawableWidth(), 20);
    EXPECT_EQ(view.maxDrawableWidth(), 300);

    KelTable& written = view.getProperties(false);
    EXPECT_FALSE(static_cast<bool>(written.get(KelAtom("Stretchable In Y"))));
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("Desired Height"))), 80);
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("Max Width"))), 300);
    KelActiveXView copy(view);
    EXPECT_EQ(copy.maxDrawableWidth(), 300);
    EXPECT_FALSE(copy.canBeBiggerThanMax(kelYAxis));
    delete &written;
}

TEST(ActiveXView, SetBoundsStoresExactlyTheRectangle)
{
    const KelRect rects[] = { KelRect(0, 0, 0, 0), KelRect(-20, -10, 5, 5), KelRect(10, 20, 30, 40),
                              KelRect(0, 0, 32767, 32767) };
    KelActiveXView view;
    for (const KelRect& r : rects) {
        view.setBounds(r, true, true, false);
        EXPECT_EQ(view.getBounds().left, r.left);
        EXPECT_EQ(view.getBounds().top, r.top);
        EXPECT_EQ(view.getBounds().right, r.right);
        EXPECT_EQ(view.getBounds().bottom, r.bottom);
    }
}

TEST(ActiveXView, TabbingInAnswersFalseAndOutTrue)
{
    KelActiveXView view;
    EXPECT_FALSE(view.handleTabIn());
    EXPECT_TRUE(view.handleTabOut());
    EXPECT_TRUE(view.canReceiveFocus());
}

TEST(ActiveXView, MappingMakesTheContainersWindowAControlContainer)
{
    twResetWindows();
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    RangeParentWindow parent;
    parent.open(200, 100);
    auto* view = new KelActiveXView;
    EXPECT_EQ(parent.fWnd.m_pCtrlCont, nullptr);
    parent.insert(view, KelRect(5, 5, 50, 50));
    EXPECT_NE(parent.fWnd.m_pCtrlCont, nullptr);
    KelTable& sheet = view->getProperties(true);
    EXPECT_NE(view->getSizeProperty(), nullptr) << "the sheet edits the sizes through the size property object";
    delete &sheet;
    parent.close(view);
    KelStyle::deleteStyleList();
    twResetWindows();
}
