// The signal views: every press fires the view's own signal once and does
// nothing else; a copy gets a signal of its own and an assignment leaves
// the target's signal, with its listeners, where it was.
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"

#include <KelSignalBitmapButton.hpp>
#include <KelSignalButton.hpp>

#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SignalButtons : public HeadlessTest { };

void clickPicture(KelSignalBitmapButton& button)
{
    KelMouseInfo press;
    press.fPoint = KelPoint(5, 5);
    press.fKind = kelMouseDown;
    press.fButton = kelLeftButton;
    button.mouse(press);
    KelMouseInfo release = press;
    release.fKind = kelMouseUp;
    button.mouse(release);
}

} // namespace

TEST_F(SignalButtons, EachPressOfTheNativeButtonFiresItsSignalOnce)
{
    struct Case {
        const char* what;
        std::function<void(KelSignalButton&)> press;
    };
    const Case cases[] = {
        { "reflected BN_CLICKED",
          [](KelSignalButton& b) {
              LRESULT result = 1;
              b.handleEvent(result, nullptr, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0, true);
          } },
        { "Enter", [](KelSignalButton& b) {
              KelKeyInfo key;
              key.fMessage = WM_CHAR;
              key.fKey = 13;
              b.key(key);
          } },
        { "accelerator", [](KelSignalButton& b) {
              KelAccSymbol symbol {};
              b.handleAccelerator(symbol, KelAccDirection {});
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelSignalButton button;
        ViewsChangeCounter heard;
        heard.listenTo(button.fSignal);
        c.press(button);
        EXPECT_EQ(heard.fHeard, 1);
        c.press(button);
        EXPECT_EQ(heard.fHeard, 2);
        heard.forget(button.fSignal);
    }
}

TEST_F(SignalButtons, TheNativeButtonIsABridgeNamedButton)
{
    KelSignalButton button;
    EXPECT_TRUE(button.isBridge());
    EXPECT_EQ(button.getBridge(), static_cast<KelBridge*>(&button));
    EXPECT_EQ(button.getInteractor(), static_cast<KelInteractor*>(&button));
    EXPECT_STREQ(static_cast<const char*>(button.getPrettyName()), "Button");
}

TEST_F(SignalButtons, APictureButtonPressFiresOnlyItsSignal)
{
    KelSignalBitmapButton button;
    button.setBoundsValue(KelRect(0, 0, 30, 30));
    ViewsChangeCounter signal;
    ViewsChangeCounter pushed;
    signal.listenTo(button.fSignal);
    pushed.listenTo(button.sButtonPushed);
    clickPicture(button);
    clickPicture(button);
    EXPECT_EQ(signal.fHeard, 2);
    EXPECT_EQ(pushed.fHeard, 0) << "the push button's own signal stays quiet";
    signal.forget(button.fSignal);
    pushed.forget(button.sButtonPushed);
}

TEST_F(SignalButtons, CopiesAndAssignmentsLeaveEachButtonItsOwnSignal)
{
    KelSignalButton source;
    KelSignalButton target;
    ViewsChangeCounter onSource;
    ViewsChangeCounter onTarget;
    onSource.listenTo(source.fSignal);
    onTarget.listenTo(target.fSignal);
    target = source;
    target.buttonPressed();
    EXPECT_EQ(onTarget.fHeard, 1) << "the target's listener still hears its signal";
    EXPECT_EQ(onSource.fHeard, 0);

    KelSignalButton copy(source);
    copy.buttonPressed();
    EXPECT_EQ(onSource.fHeard, 0) << "the copy fires a signal of its own";

    KelSignalBitmapButton picture;
    KelSignalBitmapButton other;
    ViewsChangeCounter onPicture;
    onPicture.listenTo(picture.fSignal);
    picture = other;
    picture.pushButtonPressed();
    EXPECT_EQ(onPicture.fHeard, 1);
    onPicture.forget(picture.fSignal);
    onSource.forget(source.fSignal);
    onTarget.forget(target.fSignal);
}
