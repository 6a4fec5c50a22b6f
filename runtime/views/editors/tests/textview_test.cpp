// The label and the bound label: sizes in characters and lines or to the
// label, their pictures (the prefix character underlining or drawn), what
// the bound label shows with and without an editor, and the stored form.
#include <drawcontext.hpp>
#include <style.hpp>
#include <textview.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"

#include <edit.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

const KelAtom kMultiLine("Multi-Line");
const KelAtom kSizeToText("Size To Text");

// Needs no window: a label takes its sizes from its style and is drawn into a bitmap in memory.
// The helpers are static and keep nothing between tests.
class Labels : public HeadlessTest {
public:
    // Sets the label up the way a stored one is read, from a table of entries, with an empty
    // second table.
    static void configure(KelTextView& label, std::vector<std::pair<KelAtom, KelData>> entries)
    {
        KelTable instance;
        for (auto& [key, value] : entries)
            instance.set(key, value);
        KelTable local;
        label.setProperties(instance, local, false);
    }

    // The label (with its frame when `whole`) drawn on white at 80 x 20.
    static void paintOnWhite(KelTextView& label, KelDC& memory, bool whole)
    {
        const KelRect bounds(0, 0, 80, 20);
        label.setBoundsValue(bounds);
        HDC dc = memory.getSystemContext();
        RECT all { 0, 0, 80, 20 };
        // The bitmap is filled first so that pixels the label does not draw have a known colour.
        // The brush is a stock object and is not deleted.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        label.setHDC(dc);
        // drawView adds the frame and its fill around the contents; draw gives the contents alone.
        if (whole)
            label.drawView(bounds);
        else
            label.draw(bounds);
        // The device context belongs to the caller's bitmap, which may end before the label does,
        // so the label must not keep it.
        label.setHDC(nullptr);
    }
    static void expectPicture(KelTextView& label, const std::string& golden)
    {
        // The same size as the rectangle paintOnWhite fills and draws in, so the picture compared
        // with the stored one has no unpainted edge.
        KelDC memory(KelPoint(80, 20));
        paintOnWhite(label, memory, false);
        expectViewsGolden(memory.getBitmap(), golden);
    }
};

} // namespace

TEST_F(Labels, SizesInCharactersAndLinesOrToTheLabel)
{
    struct Case {
        const char* name;
        bool multiLine;
        bool sizeToText;
        const char* label;
        long minChars, desiredChars, maxChars;
        long minLines, desiredLines, maxLines;
    };
    // Line counts matter only in the second row, where the heights run from 2 to 6 lines; the
    // others are one line high. The last two rows push a label past each width bound.
    const Case cases[] = {
        { "one line", false, false, "Name", 5, 10, 20, 1, 1, 1 },
        { "many lines", true, false, "Name", 5, 10, 20, 2, 3, 6 },
        { "one line to its label", false, true, "&Name", 2, 10, 20, 1, 1, 1 },
        { "a label below the minimum", false, true, "N", 5, 10, 20, 1, 1, 1 },
        { "a label wider than the maximum", false, true, "abcdefghijklmnopqrstuvwxyz", 2, 3, 5, 1, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTextView label;
        configure(label, { { KelAtom("Caption"), KelData(KelString(c.label)) }, { kMultiLine, KelData(c.multiLine) },
                           { kSizeToText, KelData(c.sizeToText) },
                           { KelAtom("Min Chars"), KelData(c.minChars) },
                           { KelAtom("Desired Chars"), KelData(c.desiredChars) },
                           { KelAtom("Max Chars"), KelData(c.maxChars) }, { KelAtom("Min Lines"), KelData(c.minLines) },
                           { KelAtom("Desired Lines"), KelData(c.desiredLines) },
                           { KelAtom("Max Lines"), KelData(c.maxLines) } });
        ASSERT_STREQ(label.getLabel(), c.label);
        const long w = label.getStyle()->averageCharWidth();
        const long h = label.getStyle()->textHeight();
        if (c.sizeToText) {
            const long text = label.getTextWidth(KelString(c.label), -1, true);
            // The label's width held between the bounds, without the 2 pixels the edit control
            // adds. With an average width of 6, "N" is widened to 5 * 6 = 30, and the 26 letters
            // are cut to 5 * 6 = 30 as well.
            const long expected = std::min(std::max(c.minChars * w, text), c.maxChars * w);
            EXPECT_EQ(label.minDrawableWidth(), expected);
            EXPECT_EQ(label.desiredDrawableWidth(), expected);
            EXPECT_EQ(label.maxDrawableWidth(), expected);
        } else {
            EXPECT_EQ(label.minDrawableWidth(), c.minChars * w);
            EXPECT_EQ(label.desiredDrawableWidth(), c.desiredChars * w);
            EXPECT_EQ(label.maxDrawableWidth(), c.maxChars * w);
        }
        EXPECT_EQ(label.minDrawableHeight(), (c.multiLine ? c.minLines : 1) * h);
        EXPECT_EQ(label.maxDrawableHeight(), (c.multiLine ? c.maxLines : 1) * h);
        EXPECT_EQ(label.canBeBiggerThanMax(kelYAxis), c.multiLine);
    }
}

TEST_F(Labels, ComputeDesiredTakesThePresentSizeAndKeepsOneLineAsItIs)
{
    KelTextView label;
    configure(label, { { KelAtom("Max Chars"), KelData(4L) }, { KelAtom("Max Lines"), KelData(1L) } });
    const long w = label.getStyle()->averageCharWidth();
    // Seven and a half average characters wide, to show the rounding: with a width of 6 that is 45
    // pixels, and 45 / 6 counts as 7 whole characters.
    label.setBoundsValue(KelRect(0, 0, 7 * w + w / 2, 60));
    label.computeDesired();
    EXPECT_EQ(label.chars(1), 7);
    // The maximum was 4 and would now lie below the desired 7, so it is raised with it.
    EXPECT_EQ(label.chars(2), 7) << "the maximum follows";
    EXPECT_EQ(label.chars(0), 7);
    EXPECT_EQ(label.lines(0), 1);
    // The height of 60 changes no line count in a label of one line, and the desired count may
    // stay above the maximum of 1.
    EXPECT_EQ(label.lines(1), 4) << "the stored count; one line keeps its counts";
    EXPECT_EQ(label.lines(2), 1);
}

TEST_F(Labels, APrefixCharacterUnderlinesTheNextOneAndTheBoundLabelDrawsIt)
{
    KelTextView label;
    label.setTitle(KelString("&Name"));
    expectPicture(label, "label-prefix");

    KelTextEditorView bound;
    // The bound label shows data, not a caption, so an ampersand in it is an ordinary character to
    // be drawn.
    EXPECT_FALSE(bound.processesPrefix());
    // Without an editor the bound label would show its title instead of the text set below.
    KelRef<KelEditor> editor(new KelEditor);
    bound.setEditor(editor);
    bound.setText(KelString("&Name"));
    EXPECT_STREQ(bound.getLabel(), "&Name");
    expectPicture(bound, "label-bound-ampersand");
    // The editor reference was declared after the label and so ends first; the label lets go of it
    // before that.
    bound.setEditor(nullptr);
}

TEST_F(Labels, TheBoundLabelShowsItsTitleUntilItHasAnEditor)
{
    KelTextEditorView bound;
    bound.setTitle(KelString("Title"));
    // Kept although it is not shown yet: getLabel and getText give the title, while getData
    // already gives this value.
    bound.setText(KelString("value"));
    EXPECT_STREQ(bound.getLabel(), "Title") << "no editor: the title";
    EXPECT_STREQ(static_cast<const char*>(bound.getText()), "Title");
    EXPECT_STREQ(static_cast<const char*>(KelString(bound.getData())), "value") << "the value label";

    KelRef<KelEditor> editor(new KelEditor);
    bound.setEditor(editor);
    // Attaching the editor is enough to switch to the value set earlier; it is not set again.
    EXPECT_STREQ(bound.getLabel(), "value");
    bound.rearrangeView();
    // The editor is still attached here, so rearranging takes precedence over it, and the value
    // returns when rearranging ends.
    EXPECT_STREQ(bound.getLabel(), "Title") << "while rearranged";
    bound.noRearrangeView();
    bound.setText(KelString("next"));
    EXPECT_STREQ(static_cast<const char*>(bound.fText), "next");
    EXPECT_STREQ(static_cast<const char*>(KelString(bound.getTitle())), "Title") << "the title is untouched";
    bound.setEditor(nullptr);

    EXPECT_FALSE(bound.canReceiveFocus());
    EXPECT_FALSE(bound.canBeTabTarget());
    EXPECT_FALSE(bound.state(kelSubEnableState)) << "no input";
}

TEST_F(Labels, TheStoredFormNamesTheStringTypeAndLeavesDefaultsOut)
{
    KelTextView label;
    // The table comes back by reference and belongs to the caller; the pointer takes it over and
    // deletes it.
    std::unique_ptr<KelTable> stored(&label.getProperties(false));
    // This entry is written even for an untouched label, unlike the keys below, which are left out
    // while they hold their defaults.
    EXPECT_EQ(KelAtom(stored->get(KelAtom("Data Type"))), KelAtom("KelString"));
    for (const char* key : { "Justification", "Size To Text", "Process Prefix Chars", "Border Height", "Multi-Line",
                             "Min Lines", "Caption is Visible" })
        EXPECT_FALSE(stored->entryExists(KelAtom(key))) << key;

    KelTable older;
    older.set(KelAtom("Size to Text"), KelData(true));
    older.set(KelAtom("Show Border Height"), KelData(true));
    older.set(KelAtom("Justification"), KelData(2L));
    older.set(KelAtom("Process Prefix Chars"), KelData(false));
    KelTable local;
    KelTextView read;
    read.setProperties(older, local, false);
    EXPECT_TRUE(read.sizeToText());
    EXPECT_TRUE(read.borderHeightIsShowing());
    EXPECT_EQ(read.getJustification(), 2);
    EXPECT_FALSE(read.processesPrefix());

    // A copy takes the settings, not the line mode.
    KelTextView multi;
    configure(multi, { { kMultiLine, KelData(true) }, { kSizeToText, KelData(true) } });
    KelTextView copy(multi);
    EXPECT_TRUE(copy.sizeToText());
    // The source has many lines, so the copy's single line is not just a setting that was never
    // made.
    EXPECT_FALSE(copy.isMultiLine());
}

// In a dialog being rearranged a selected label is drawn in the style's
// select text colour over the select fill its frame paints; not selected,
// in its own text colour.
TEST_F(Labels, ASelectedLabelWhileRearrangedDrawsInTheSelectTextColour)
{
    KelTextView label;
    label.setTitle(KelString("Name", 0));
    label.selectHintIsShowing(true);
    label.filledIsShowing(true);
    label.rearrangeView();
    ASSERT_TRUE(label.viewIsRearranging());
    KelStyle& style = *label.getStyle();
    const COLORREF plain = static_cast<unsigned long>(style.getTextColor());
    const COLORREF selectedText = static_cast<unsigned long>(style.getSelectTextColor());
    // The test tells the two states apart by colour alone, so equal colours would make the counts
    // below meaningless.
    ASSERT_NE(plain, selectedText);
    for (bool selected : { false, true }) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        label.state(kelSelectState, selected);
        KelDC memory(KelPoint(80, 20));
        // Drawn with its frame, because it is the frame that paints the select fill behind the
        // text.
        paintOnWhite(label, memory, true);
        HDC dc = memory.getSystemContext();
        int plainPixels = 0;
        int selectPixels = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) {
                const COLORREF p = GetPixel(dc, x, y);
                // Each comparison adds 0 or 1. Only exact matches count, so pixels blended at the
                // edges of letters are left out, and the check asks for just more than 10.
                plainPixels += p == plain;
                selectPixels += p == selectedText;
            }
        EXPECT_GT(selected ? selectPixels : plainPixels, 10) << "the text";
        // Checked one way only: if the select text colour were the white of the surface, an
        // unselected picture would be full of it.
        if (selected) {
            EXPECT_EQ(plainPixels, 0);
        }
    }
    label.noRearrangeView();
}

// A string field's output-only control, named in a dialog's description, is
// the bound label its class describes; a name the string does not describe
// is refused and said so.
TEST_F(Labels, AStringsOutputOnlyControlIsABoundLabel)
{
    struct Case {
        const char* interactor;
        bool built;
    } cases[] = { { "Output Only", true }, { "No Such Control", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interactor);
        // Cleared for each case, so the count below is of the boxes this one call put up.
        twResetMessageBoxes();
        KelTable description;
        description.set(KelAtom("KelViewType"), KelData(2L));
        description.set(KelAtom("Interactor Name"), KelData(KelAtom(c.interactor)));
        description.set(KelAtom("Data Type"), KelData(KelAtom("KelString")));
        description.set(KelAtom("Field Name"), KelData(KelAtom("fName")));
        // Starts null, so when the name is refused and nothing is built, the casts below also give
        // null.
        KelProbeObject* made = nullptr;
        EXPECT_EQ(KelMetaObject::createViewFromParentProperty(made, description, kelMFCDialogType,
                                                              kelViewInteractorType),
                  c.built);
        // Holds the new view until the end of the round.
        KelRef<KelView> held(dynamic_cast<KelView*>(made));
        EXPECT_EQ(dynamic_cast<KelTextEditorView*>(made) != nullptr, c.built);
        // A refused name must be reported exactly once, and a good one without any message.
        EXPECT_EQ(twLastMessageBoxes().size(), c.built ? 0u : 1u);
        if (!c.built)
            continue;
        KelTable* connection = KelMetaObject::getControlTableFromName(KelAtom("KelString"), KelAtom("Output Only"));
        ASSERT_NE(connection, nullptr);
        // The descriptor is a table nested in the connection found for the type and control name,
        // and it names the editor class that goes with the control.
        KelTable* parent = static_cast<KelTable*>(connection->get(KelAtom("Parent Descriptor")));
        EXPECT_EQ(std::string(KelAtom(parent->get(KelAtom("Editor Name"))).str()), "KelOVMapEditor");
    }
}
