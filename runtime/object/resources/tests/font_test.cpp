// Fonts: the reserved name is the default font, a description's style picks
// weight and slant, the text form of a description, and a font that cannot
// be found is reported once and drawn with the default font.
#include <font.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The structure is zeroed first, so a handle that GetObject rejects yields zeros and an empty face
// name, not stray values.
LOGFONT described(void* handle)
{
    LOGFONT font {};
    GetObject(static_cast<HGDIOBJ>(handle), sizeof font, &font);
    return font;
}

// Answers for one name and returns null for others. The description is static so that the returned
// pointer stays valid after the call; each matching call fills in the same object again.
KelFontInfo* builderInfo(const KelAtom& name)
{
    static KelFontInfo info;
    if (std::string(name.str()) != "Builder Heading")
        return nullptr;
    info.name = KelString("Arial");
    info.size = -13;
    info.style = 3;
    info.underline = true;
    return &info;
}

} // namespace

TEST(Font, AMissingFontIsReportedOnceAndDrawsWithTheDefault)
{
    // The record of message boxes is shared by the tests, so it is emptied before anything is
    // counted.
    twResetMessageBoxes();
    KelFont* system = KelFont::getResource(KelAtom("System Font"));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getResourceHandle(), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_TRUE(twLastMessageBoxes().empty());

    // This name must not be looked up earlier in the same program: the repeat finds the first
    // object and reports nothing, so the one expected box would already have gone.
    KelFont* missing = KelFont::getResource(KelAtom("No Such Font Anywhere"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getResourceHandle(), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(KelFont::getResource(KelAtom("No Such Font Anywhere")), missing) << "the repeat finds the first";
    KelFont::getResource(KelAtom("No Such Font Anywhere"));
    // Three look-ups of the missing name have been made by now, and they leave one box.
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "reported once, not on every repeat";
    EXPECT_EQ(boxes[0].text, "Font 'No Such Font Anywhere' could not be loaded. Resource information was not found.");
    EXPECT_EQ(boxes[0].caption, "Import Resource Error");
}

TEST(Font, DescriptionsMakeTheFont)
{
    // The hook is a static member seen by every font, so it is set just for this constructor and
    // cleared before other fonts are made.
    KelFont::getFontInfoFunc = builderInfo;
    KelFont heading(KelAtom("Builder Heading"));
    KelFont::getFontInfoFunc = nullptr;
    ASSERT_NE(heading.getResourceHandle(), nullptr);
    // The size reaches lfHeight with its sign, where GDI reads a negative value as character
    // height, not cell height. Style 3 gives both bold and italic.
    const LOGFONT made = described(heading.getResourceHandle());
    EXPECT_EQ(made.lfHeight, -13);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_TRUE(made.lfItalic);
    EXPECT_TRUE(made.lfUnderline);
    EXPECT_STREQ(made.lfFaceName, "Arial");

    struct Case {
        int style;
        long weight;
        bool italic;
    };
    // Style is a choice between values, not a set of bits: 5 has the same low bit as 1 but comes
    // out upright. Styles 1 and 5 leave the weight to the system with FW_DONTCARE.
    const Case cases[] = { { 0, FW_NORMAL, false }, { 1, FW_DONTCARE, true }, { 2, FW_BOLD, false },
                           { 3, FW_BOLD, true }, { 5, FW_DONTCARE, false } };
    for (const Case& c : cases) {
        KelFontInfo info;
        info.style = c.style;
        KelFont font;
        font.loadFromFontInfo(&info);
        const LOGFONT styled = described(font.getResourceHandle());
        EXPECT_EQ(styled.lfWeight, c.weight) << c.style;
        EXPECT_EQ(styled.lfItalic != 0, c.italic) << c.style;
    }

    // Kept outside the block so the holders can still be counted once the copy is gone: heading
    // and copy make 2, heading alone 1.
    void* handle = nullptr;
    {
        KelFont copy(heading);
        handle = copy.getResourceHandle();
        EXPECT_EQ(KelResource::handleHolders(handle), 2);
    }
    EXPECT_EQ(KelResource::handleHolders(handle), 1) << "the copy's share went, the font is still held";
}

TEST(Font, TextFormAndFileInput)
{
    KelFontInfo info;
    KelFont font;
    // An untouched description already names "System Font". The text runs from the TrueType flag
    // through name, style and size to two more flags, and underline is the last: setting it turns
    // the final F into T.
    font.buildName(&info);
    EXPECT_STREQ(font.getName().str(), "F System Font 0 0 F F");
    info.isTrueType = true;
    info.name = KelString("Arial");
    info.style = 2;
    info.size = -13;
    info.underline = true;
    font.buildName(&info);
    EXPECT_STREQ(font.getName().str(), "T Arial 2 -13 F T");

    twResetMessageBoxes();
    font.create(nullptr, KelAtom("from file"), 0);
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "the base's three-argument create does nothing";
    // The cast selects the overload that takes file information; unlike the call above, this one
    // reports an error, and the name stays as buildName left it.
    font.create(static_cast<KelFileInfo*>(nullptr), KelAtom("from file"));
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Font Error");
    EXPECT_EQ(boxes[0].text, "Fonts not implemented for file input");
    EXPECT_STREQ(font.getName().str(), "T Arial 2 -13 F T") << "nothing changed";
}

TEST(ResourceValue, ValuesCountTheirObjectAndABooleanDoesNotLoad)
{
    KelFont* system = KelFont::getResource(KelAtom("System Font"));
    // Incrementing returns the new count, so one less is the count before the call; the decrement
    // that follows puts it back. The same pair is used for each later reading.
    const unsigned long before = system->incrementRefCount() - 1;
    system->decrementRefCount();
    {
        KelData held;
        system->getKelData(held);
        EXPECT_EQ(held.getType(), kelFontType);
        EXPECT_EQ(static_cast<KelProbeObject*>(held), system);
        KelData copy(held);
        EXPECT_EQ(system->incrementRefCount() - 1, before + 2) << "each value holds one count";
        system->decrementRefCount();
    }
    EXPECT_EQ(system->incrementRefCount() - 1, before) << "and gives it back";
    system->decrementRefCount();

    twResetMessageBoxes();
    const KelData name(KelAtom("Font Only Named By A Value"));
    // Built by hand from the name's first word and a zero second word, the state of a value that
    // names a font without having loaded it.
    KelData named(KelResourceData { name.words().fWord0, 0 }, kelFontType);
    KelData flag;
    // The name alone makes the flag true, though no such font exists; loading here would set the
    // second word and raise a message box.
    KelFont::convertKelFont(named, kelBooleanType, flag);
    EXPECT_TRUE(static_cast<bool>(flag));
    EXPECT_EQ(named.words().fWord1, 0u) << "not loaded for a boolean";
    EXPECT_TRUE(twLastMessageBoxes().empty());

    // Converting to an object pointer is what loads the font, and it gives the same object that
    // getResource finds by name.
    KelProbeObject* loaded = named;
    EXPECT_EQ(loaded, KelFont::getResource(KelAtom("Font Only Named By A Value")));
    EXPECT_EQ(twLastMessageBoxes().size(), 1u) << "loading it reported the missing font, once";
}
