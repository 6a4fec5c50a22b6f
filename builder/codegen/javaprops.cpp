// The property-name tables and the property-name lookup of the Java writer.
#include "codegen/javaprops.hpp"

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

// A null constant is made from the name: "kel" and each word of the name
// begun with a capital, everything but letters and digits dropped.
struct RawEntry {
    // Serves as the lookup key and, where the constant is null, also as the text the constant is
    // made from.
    const char* name;
    // Given where the rule would yield another name: "Caption" would become "kelCaption" but
    // stands for "kelTitle", and "kelPositionType" would become "kelKelPositionType".
    const char* constant;
};

// The order of the rows is the order of the public array kelJavaPropertyNames, since the table's
// constructor adds one entry for each row.
constexpr RawEntry kRawNames[] = {
    { "Allow Sorting", nullptr },
    { "Background Bitmap Display", nullptr },
    { "Background Bitmap Layout", nullptr },
    { "Bar Color", nullptr },
    { "Bar Width", nullptr },
    { "Bitmap Type", nullptr },
    { "Image Height", nullptr },
    { "Image Width", nullptr },
    { "Image URL", nullptr },
    { "Image List URL", nullptr },
    { "Bulletin Board Size", nullptr },
    { "Cancel Key Cancels Window", nullptr },
    { "Can Delete Elements", nullptr },
    { "Caption Field Name", nullptr },
    { "Card Number", nullptr },
    { "Character Style", nullptr },
    { "Child List Member", nullptr },
    { "Client Bounds List", nullptr },
    { "Close Window Means", nullptr },
    { "Close Window On Execute", nullptr },
    { "Condition", nullptr },
    { "Desired Bar Length", nullptr },
    { "Desired Bar Width", nullptr },
    { "Desired Chars", nullptr },
    { "Desired Height", nullptr },
    { "Desired Lines", nullptr },
    { "Desired Width", nullptr },
    { "Dialog Caption", nullptr },
    { "Element Type", nullptr },
    { "Flyby Style", nullptr },
    { "Grid Margin Height", nullptr },
    { "Grid Margin Width", nullptr },
    { "Grid Lines", nullptr },
    { "Hide With No Range", nullptr },
    { "Headers", nullptr },
    { "Is Default Button", nullptr },
    { "Is Tied To Data", nullptr },
    { "Justification", nullptr },
    { "Label Member", nullptr },
    { "Margin Height", nullptr },
    { "Margin Width", nullptr },
    { "Margin Size", nullptr },
    { "Max Bar Length", nullptr },
    { "Max Chars", nullptr },
    { "Max Height", nullptr },
    { "Max Lines", nullptr },
    { "Max Spacer Size", nullptr },
    { "Max Value", nullptr },
    { "Max Width", nullptr },
    { "Min Bar Length", nullptr },
    { "Min Chars", nullptr },
    { "Min Container Height", nullptr },
    { "Min Container Width", nullptr },
    { "Min Height", nullptr },
    { "Min Lines", nullptr },
    { "Min Spacer Size", nullptr },
    { "Min Value", nullptr },
    { "Min Width", nullptr },
    { "Multi-Line", nullptr },
    { "Modality State", nullptr },
    { "Number Of Cards", nullptr },
    { "Number Of Columns", nullptr },
    { "Number Of Rows", nullptr },
    { "OK Cancel Neither", nullptr },
    { "Page Size", nullptr },
    { "Popup View Name", nullptr },
    { "Process Prefix Chars", nullptr },
    { "Read Only", nullptr },
    { "Retain Space on Hide", nullptr },
    { "Reverse Scroll", nullptr },
    { "Scroll Page Size", nullptr },
    { "Scroll Step Size", nullptr },
    { "Selection Type", nullptr },
    { "Select On Remove", nullptr },
    { "Send Super Select", nullptr },
    { "Set On Every Key", nullptr },
    { "Show Grid Lines", nullptr },
    { "Show Root", nullptr },
    { "Show Separator", nullptr },
    { "Size Is In Pixels", nullptr },
    { "Step Size", nullptr },
    { "Stretchable", nullptr },
    { "String List", nullptr },
    { "String Field Name", nullptr },
    { "Super Selected Function", nullptr },
    { "Super Select Shows Popup", nullptr },
    { "Super Select Popup Name", nullptr },
    { "Text Data Type", nullptr },
    { "Track Thumb", nullptr },
    { "Type Index Member", nullptr },
    { "Use Proportional Font", nullptr },
    { "Uses Password Style", nullptr },
    { "Use Current Size", nullptr },
    { "Use Default Modality", nullptr },
    { "Value", nullptr },
    { "View Style", nullptr },
    { "View", nullptr },
    { "Virtual Page Size", nullptr },
    { "Height", nullptr },
    { "Width", nullptr },
    { "X", nullptr },
    { "Y", nullptr },
    { "Zone Type", nullptr },
    { "URL Target Location", nullptr },
    { "Refresh On Cancel", nullptr },
    { "Update On OK", nullptr },
    { "KelValueBtnType", "kelButtonType" },
    { "Close Window on Double-Click", "kelCloseWindowOnSuperSelect" },
    { "Justification (Column)", "kelColumnJustification" },
    { "Current Size", "kelDesiredSpacerSize" },
    { "Image URL (disabled)", "kelDisabledImageURL" },
    { "Image URL (down)", "kelDownImageURL" },
    { "Focus Hint Is Visible", "kelFocusHintVisible" },
    { "Image URL (down focus)", "kelFocusedDownImageURL" },
    { "Image URL (focus)", "kelFocusedUpImageURL" },
    { "Image URL (flyby)", "kelFlybyImageURL" },
    { "Uses Default Key", "kelHandleDefaultKey" },
    { "Uses Default Button", "kelHandleDefaultButton" },
    { "Layout Style", "kelOrientation" },
    { "PopUp Dialog Name", "kelPopupName" },
    { "kelPositionType", "kelPositionType" },
    { "Caption Position", "kelPushButtonStyle" },
    { "Justification (Row)", "kelRowJustification" },
    { "Selected Function", "kelScrollStepSize" },
    { "Selection ID", "kelSelectionId" },
    { "Border", "kelShowBorder" },
    { "Border Height", "kelShowBorderHeight" },
    { "Show Column Separators", "kelShowColumnLines" },
    { "Show Alternate Expanded Image", "kelShowExpandedImage" },
    { "Background Height", "kelShowFilledHeight" },
    { "Margin (Internal)", "kelShowInternalMargin" },
    { "Margin", "kelShowMargin" },
    { "Show Row Separators", "kelShowRowLines" },
    { "Caption Is Visible", "kelShowTitle" },
    { "Size Is In Pixels When NULL", "kelSizeIsInPixelsWhenNull" },
    { "Size To Horizontal Data", "kelSizeToHorizontal" },
    { "Size To Vertical Data", "kelSizeToVertical" },
    { "Size To Text", "kelSizeToData" },
    { "Number Of Static Columns", "kelStaticCount" },
    { "Tabs", "kelTabNameList" },
    { "Tab Position", "kelTabStyle" },
    { "Rounded Tabs", "kelDrawRoundedTabs" },
    { "Caption", "kelTitle" },
    { "KLUDGE", "kelTitleOverride" },
    { "Use Wait Cursor On Execution", "kelUseWaitCursor" },
    { "Use Condition Of Child", "kelUseChildCondition" },
    { "Wrap", "kelWrapAround" },
    { "KelString", "kelStringName" },
    { "URL Member Name", "kelURLMember" },
    { "Button Pressed Member Name", "kelButtonPressedMember" },
};
// Adding or dropping a row stops the build until the number here is changed too, so a row lost in
// an edit is noticed.
static_assert(sizeof kRawNames / sizeof kRawNames[0] == 150);

// Other spellings of names in the main table, differing in capitals or a hyphen, each with the
// constant of its main entry. "Close Window on Double Click" and "Close Window on Double-Click"
// both give "kelCloseWindowOnSuperSelect".
constexpr RawEntry kRawAliases[] = {
    { "Close Window on Double Click", "kelCloseWindowOnSuperSelect" },
    { "Close Window on Execute", "kelCloseWindowOnExecute" },
    { "Focus Hint is Visible", "kelFocusHintVisible" },
    { "Number of Cards", "kelNumberOfCards" },
    { "Number of Columns", "kelNumberOfColumns" },
    { "Number of Rows", "kelNumberOfRows" },
    { "Select on Remove", "kelSelectOnRemove" },
    { "Set on Every Key", "kelSetOnEveryKey" },
    { "Caption is Visible", "kelShowTitle" },
    { "Size is in Pixels", "kelSizeIsInPixels" },
    { "Size is in Pixels When NULL", "kelSizeIsInPixelsWhenNull" },
    { "Size to Horizontal Data", "kelSizeToHorizontal" },
    { "Size to Vertical Data", "kelSizeToVertical" },
    { "Size to Text", "kelSizeToData" },
    { "Use Wait Cursor on Execution", "kelUseWaitCursor" },
};
static_assert(sizeof kRawAliases / sizeof kRawAliases[0] == 15);

// Walks the name once and remembers whether the next letter or digit begins a word. "Multi-Line"
// gives "kelMultiLine", and "Retain Space on Hide" gives "kelRetainSpaceOnHide", with the small
// "on" raised.
std::string ruleConstant(const char* name)
{
    std::string constant = "kel";
    bool wordStart = true;
    for (const char* c = name; *c; ++c) {
        // The character functions are undefined for negative values, which a plain char can hold,
        // hence the unsigned type.
        const auto ch = static_cast<unsigned char>(*c);
        if (!std::isalnum(ch)) {
            // Several separators in a row only set the flag again, and one at the end of a name
            // adds nothing.
            wordStart = true;
            continue;
        }
        // Only the first character of a word is changed; the rest keeps its case, so "Image URL"
        // gives "kelImageURL" and not "kelImageUrl".
        constant += wordStart ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
        wordStart = false;
    }
    return constant;
}

// One table and its map; a key met twice keeps its first constant.
struct PropertyTable {
    // Taking the array by reference lets the compiler work out N, so one constructor serves both
    // tables whatever their length.
    template <std::size_t N>
    explicit PropertyTable(const RawEntry (&raw)[N])
    {
        fEntries.reserve(N);
        for (const RawEntry& entry : raw) {
            const std::string constant = entry.constant ? entry.constant : ruleConstant(entry.name);
            fEntries.push_back({ KelAtom(entry.name), KelString(constant.c_str()) });
        }
        // A second loop, run after the last push_back, because the map keeps addresses of
        // constants inside fEntries and a growing vector would move them.
        for (const KelJavaPropertyEntry& entry : fEntries)
            fMap.emplace(static_cast<_KelAtomRecord*>(entry.fName), &entry.fConstant);
    }

    // Returns a pointer into fEntries, valid as long as the table lives, or null for an unknown
    // name; the caller does not own it.
    const KelString* find(const KelAtom& name) const
    {
        auto found = fMap.find(static_cast<_KelAtomRecord*>(name));
        return found == fMap.end() ? nullptr : found->second;
    }

    // Must not change after construction, since both the map and the public arrays point into it.
    std::vector<KelJavaPropertyEntry> fEntries;
    // Keyed by the atom's record, so a lookup compares addresses and not texts; it relies on equal
    // names sharing one record. The values point into this object's own fEntries, so a copied
    // table would still refer to the original.
    std::map<_KelAtomRecord*, const KelString*> fMap;
};

// Filled while the program starts. Static initialisers in other source files may run earlier and
// cannot count on finding anything here.
const PropertyTable gNames(kRawNames);
const PropertyTable gAliases(kRawAliases);

} // namespace

// Has to stand after the two tables: within one source file such objects are initialised in the
// order written, and data() needs the filled vector.
const KelJavaPropertyEntry* const kelJavaPropertyNames = gNames.fEntries.data();
// Taken from the raw array, which has exactly one row per entry, so the count is a compile-time
// constant and is right even before the table is filled.
const long kelJavaPropertyNameCount = static_cast<long>(sizeof kRawNames / sizeof kRawNames[0]);
const KelJavaPropertyEntry* const kelJavaPropertyAliases = gAliases.fEntries.data();
const long kelJavaPropertyAliasCount = static_cast<long>(sizeof kRawAliases / sizeof kRawAliases[0]);

// Empty texts until kelFillJavaHolderNames runs; the index is a type tag.
KelString kelJavaHolderNames[kelJavaHolderNameCount];

// Sets the slots 2 to 11 and leaves the others alone. A repeated call writes the same names again
// and does no harm.
void kelFillJavaHolderNames()
{
    static const char* const kNumeric[] = {
        "kelCharHolder", "kelUCharHolder", "kelShortHolder", "kelUShortHolder", "kelIntHolder",
        "kelUIntHolder", "kelLongHolder",  "kelULongHolder", "kelFloatHolder",  "kelDoubleHolder",
    };
    // The first name belongs to tag 2, hence the offset: tag 2 takes kNumeric[0], "kelCharHolder",
    // and tag 11 takes kNumeric[9], "kelDoubleHolder". The order of the list must therefore follow
    // the tags.
    for (int tag = 2; tag <= 11; ++tag)
        kelJavaHolderNames[tag] = kNumeric[tag - 2];
}

const KelString* kelFindJavaProperty(const KelAtom& name)
{
    // The aliases are asked only when the main table has no such name, so a main entry wins over
    // an alias with the same key. "Number of Rows" gives "kelNumberOfRows", just as "Number Of
    // Rows" does; a name in neither table gives null, which callers must expect.
    const KelString* constant = gNames.find(name);
    return constant ? constant : gAliases.find(name);
}
