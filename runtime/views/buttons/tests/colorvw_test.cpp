// The colour swatch and its editor: a change of one component of the bound
// colour object repaints the swatch at once, the editor's probes stay on
// the object it placed them on and follow its value to another one, a copy
// places and removes nothing of the original's, and the swatch's stored
// sizes.
#include <colored.hpp>
#include <colorvw.hpp>
#include <style.hpp>

#include "ranges/tests/parentwindow.hpp"
#include "tests/fixtures/changecounter.hpp"

#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The editor as its bridge would start it: bound to the swatch.
class SwatchEditor : public KelColorEditor {
public:
    // Sets the inherited view directly. Passing null unbinds the editor, which the tests do before
    // the swatch or the editor goes away.
    void attachTo(KelBridge* bridge) { view = bridge; }
};

// A window with one swatch and an editor bound to it. The editor is a member and outlives
// TearDown, so it must not keep pointing at the swatch.
class ColorSwatch : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fParent.open(200, 120);
        fSwatch = new KelColorView;
        fParent.insert(fSwatch, KelRect(20, 20, 60, 60));
        // Painted once here, so that shown() starts from a drawn window and later differences come
        // from the colour changes.
        fParent.fTop->invalidateView(true);
        UpdateWindow(fParent.fWindow);
        fEditor.attachTo(fSwatch);
    }
    void TearDown() override
    {
        // Unbound first, while the swatch still exists. The pointer is cleared after the close for
        // the same reason.
        fEditor.attachTo(nullptr);
        fParent.close(fSwatch);
        fSwatch = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    // The middle of the swatch, as the window shows it now.
    std::uint32_t shown()
    {
        int w = 0;
        int h = 0;
        std::vector<std::uint32_t> pixels;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The empty check below covers the failure.
        EXPECT_TRUE(twWindowPixels(fParent.fWindow, &w, &h, &pixels));
        // The pixels lie row by row. The swatch spans 20 to 60 both ways, so its middle is (40,
        // 40); in a window 200 wide that is index 8040. The mask drops the top byte.
        return pixels.empty() ? 0 : pixels[40 * w + 40] & 0xFFFFFF;
    }
    static KelRef<KelColorObject> color(unsigned char r, unsigned char g, unsigned char b)
    {
        return KelRef<KelColorObject>(new KelColorObject(KelColor(r, g, b)));
    }
    // True as soon as one component has a probe, whoever placed it, so it also sees listeners
    // other than the editor.
    static bool probed(KelColorObject& c) { return c.red.hasProbes() || c.green.hasProbes() || c.blue.hasProbes(); }

    RangeParentWindow fParent;
    KelColorView* fSwatch { nullptr };
    SwatchEditor fEditor;
};

} // namespace

TEST_F(ColorSwatch, OnlyGreenChangingRepaintsTheSwatchAtOnce)
{
    KelRef<KelColorObject> bound = color(10, 10, 10);
    // The value is sent before the probes are inserted, since they go onto the colour object the
    // editor holds at that moment.
    fEditor.sendToInteractor(KelData(static_cast<KelColorObject*>(bound)));
    fEditor.insertProbe(false);
    EXPECT_EQ(shown(), 0x0A0A0Au);
    // 200 is 0xC8, so the middle goes from 0x0A0A0A to 0x0AC80A, with red and blue kept from the
    // object.
    bound->green = 200;
    EXPECT_EQ(fSwatch->getColor(), KelColor(10, 200, 10));
    EXPECT_EQ(shown(), 0x0AC80Au) << "repainted without waiting for a paint message";
    // Both components already hold 10, so the picture must stay the same.
    bound->blue = 10;
    bound->red = 10;
    EXPECT_EQ(shown(), 0x0AC80Au);
    fEditor.removeProbe(false);
    EXPECT_FALSE(probed(*bound));
    bound->green = 0;
    EXPECT_EQ(fSwatch->getColor(), KelColor(10, 200, 10)) << "without probes the swatch hears nothing";
}

TEST_F(ColorSwatch, ValuesThatAreNoColourLeaveTheSwatchBlack)
{
    // A plain number is not a colour object, so there is nothing to place probes on. A probe
    // number of -1 stands for none.
    fEditor.sendToInteractor(KelData(5L));
    fEditor.insertProbe(false);
    EXPECT_EQ(fSwatch->getColor(), KelColor(0, 0, 0));
    EXPECT_EQ(fEditor.fRedProbe, -1);
    EXPECT_EQ(shown(), 0u);
}

TEST_F(ColorSwatch, TheProbesFollowTheValueToAnotherColour)
{
    KelRef<KelColorObject> first = color(10, 10, 10);
    KelRef<KelColorObject> second = color(50, 50, 50);
    fEditor.sendToInteractor(KelData(static_cast<KelColorObject*>(first)));
    fEditor.insertProbe(false);
    // Sent while the probes are in place. They must move to the second colour without another
    // insertProbe.
    fEditor.sendToInteractor(KelData(static_cast<KelColorObject*>(second)));
    EXPECT_EQ(fEditor.probedColor(), static_cast<KelColorObject*>(second));
    EXPECT_FALSE(probed(*first)) << "the old colour is let go";
    first->green = 200;
    EXPECT_EQ(fSwatch->getColor(), KelColor(50, 50, 50));
    second->green = 100;
    EXPECT_EQ(fSwatch->getColor(), KelColor(50, 100, 50));
}

TEST_F(ColorSwatch, ProbesComeOffTheObjectTheyWerePlacedOn)
{
    KelRef<KelColorObject> placed = color(10, 10, 10);
    KelRef<KelColorObject> other = color(50, 50, 50);
    ViewsChangeCounter othersListener;
    // This gives the other colour a probe of its own, so taking the editor's probes off the wrong
    // object would be noticed.
    othersListener.listenTo(other->red);
    fEditor.sendToInteractor(KelData(static_cast<KelColorObject*>(placed)));
    fEditor.insertProbe(false);
    // The value changes under the editor without telling it.
    fEditor.setEditedValue(KelData(static_cast<KelColorObject*>(other)));
    fEditor.removeProbe(false);
    // The edited value is already the other colour here, so the removal must go by the object the
    // editor remembers having probed.
    EXPECT_FALSE(probed(*placed));
    EXPECT_EQ(fEditor.fRedProbe, -1);
    other->red = 60;
    EXPECT_EQ(othersListener.fHeard, 1) << "another listener's probe stays";
    othersListener.forget(other->red);

    // An editor that goes takes its probes with it.
    {
        SwatchEditor going;
        going.attachTo(fSwatch);
        going.sendToInteractor(KelData(static_cast<KelColorObject*>(placed)));
        going.insertProbe(false);
        EXPECT_TRUE(probed(*placed));
        // removeProbe is not called here, so the probes have to come off when the editor is
        // destroyed at the end of the block.
        going.attachTo(nullptr);
    }
    EXPECT_FALSE(probed(*placed));
    // A probe left behind would now call an editor that no longer exists.
    placed->green = 1;
}

TEST_F(ColorSwatch, ACopiedEditorStartsWithoutProbes)
{
    KelRef<KelColorObject> bound = color(10, 10, 10);
    fEditor.sendToInteractor(KelData(static_cast<KelColorObject*>(bound)));
    fEditor.insertProbe(false);
    // The original must really hold a probe, or the -1 in the copy would prove nothing.
    ASSERT_GE(fEditor.fRedProbe, 0);
    {
        KelColorEditor copy(fEditor);
        EXPECT_EQ(copy.fRedProbe, -1);
        EXPECT_EQ(copy.fGreenProbe, -1);
        EXPECT_EQ(copy.fBlueProbe, -1);
        EXPECT_EQ(copy.probedColor(), nullptr);
        // The indexes are copied with the editor, unlike the probe numbers, which belong to the
        // one that placed them.
        EXPECT_GE(copy.fRedIndex, 0);
        EXPECT_EQ(copy.fRedIndex, fEditor.fRedIndex);
        EXPECT_EQ(copy.fBlueIndex, fEditor.fBlueIndex);
        // With no probes of its own, the copy has nothing to remove and must leave the original's
        // in place.
        copy.removeProbe(false);
        KelColorEditor assigned;
        assigned = fEditor;
        EXPECT_EQ(assigned.fRedProbe, -1);
    }
    // The copy and the assigned editor have been destroyed by now, so this also shows that their
    // going took no probe from the original.
    bound->green = 200;
    EXPECT_EQ(fSwatch->getColor(), KelColor(10, 200, 10)) << "the original still hears its colour";
    fEditor.removeProbe(false);
}

TEST(ColorViewTables, StoredSizesAndTheBorder)
{
    using Entries = std::vector<std::pair<KelAtom, KelData>>;
    // Missing entries fall back to 40 for the sizes, 1600 for the maximums and a visible border.
    // If both border keys are present, "Show Border" decides.
    struct Case {
        const char* name;
        Entries entries;
        long width, maxWidth, height, maxHeight;
        bool border;
    } cases[] = {
        { "defaults", {}, 40, 1600, 40, 1600, true },
        { "a smaller maximum", { { KelAtom("Max Color Width"), KelData(static_cast<short>(200)) } }, 40, 200, 40, 1600, true },
        { "sizes", { { KelAtom("Color Width"), KelData(static_cast<short>(12)) }, { KelAtom("Color Height"), KelData(static_cast<short>(30)) },
                     { KelAtom("Max Color Height"), KelData(static_cast<short>(90)) } },
          12, 1600, 30, 90, true },
        { "no border", { { KelAtom("Border"), KelData(false) } }, 40, 1600, 40, 1600, false },
        { "Show Border wins", { { KelAtom("Border"), KelData(false) }, { KelAtom("Show Border"), KelData(true) } },
          40, 1600, 40, 1600, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable instance;
        for (const auto& [key, value] : c.entries)
            instance.set(key, value);
        KelTable local;
        // The swatch has no parent or window; its sizes and border come from the tables alone.
        KelColorView swatch;
        swatch.setProperties(instance, local, false);
        EXPECT_EQ(swatch.desiredDrawableWidth(), c.width);
        EXPECT_EQ(swatch.maxDrawableWidth(), c.maxWidth);
        EXPECT_EQ(swatch.desiredDrawableHeight(), c.height);
        EXPECT_EQ(swatch.maxDrawableHeight(), c.maxHeight);
        EXPECT_EQ(swatch.borderIsShowing(), c.border);

        // The caller owns the returned table. A maximum equal to the default 1600 is left out,
        // while 200 or 90 is written.
        const std::unique_ptr<KelTable> stored(&swatch.getProperties(false));
        EXPECT_EQ(stored->entryExists(KelAtom("Max Color Width")), c.maxWidth != 1600);
        EXPECT_EQ(stored->entryExists(KelAtom("Max Color Height")), c.maxHeight != 1600);
        // A second swatch reads the stored table, so a maximum that was left out must come back as
        // 1600 from the defaults.
        KelColorView again;
        again.setProperties(*stored, local, false);
        EXPECT_EQ(again.maxDrawableWidth(), c.maxWidth);
        EXPECT_EQ(again.desiredDrawableWidth(), c.width);
        EXPECT_EQ(again.maxDrawableHeight(), c.maxHeight);
        EXPECT_EQ(again.borderIsShowing(), c.border);
    }
}
