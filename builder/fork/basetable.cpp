// The base table of the builder library's fork, as data.
#include "basetable.hpp"

#include "forkdata.hpp"
#include "forkvalues.hpp"

#include <cstdlib>
#include <string>

namespace kel::builderfork {

namespace {

// Builds the fork's base table from literals and three arrays. describeBase creates the sections
// and passes the project, enumeration and resource tables to a helper each, which writes its keys
// straight into the table it is given. Bitmaps, fonts and image lists come from loops over
// kBitmaps, kFonts and kImageLists, so another resource of these kinds needs an array element and
// no new code here. baseOrder is separate from the filling and has to be kept in step with
// describeBase by hand.
const char* const kCompanyName = "Tarnwick Systems";
const char* const kCopyright = "Copyright (C) Tarnwick Systems. All rights reserved.";

// The value helper chosen for a key decides the type stored with it: the same text through
// atomValue and stringValue gives two different kinds of entry, which matters to whoever reads the
// key.
void describeProject(KelTable& project)
{
    project.set(KelAtom("Name"), atomValue("kel_builder"));
    project.set(KelAtom("isBuilder"), boolValue(true));
    project.set(KelAtom("twb"), boolValue(true));
    project.set(KelAtom("KelFramework"), atomValue("KelBuilderFramework"));
    project.set(KelAtom("Project Type"), intValue(1));
    project.set(KelAtom("Environment"), intValue(1));
    project.set(KelAtom("Company Name"), stringValue(kCompanyName));
    project.set(KelAtom("Product Version"), stringValue("3.0"));
    project.set(KelAtom("Product Name"), stringValue("Tarnwick Internet"));
    project.set(KelAtom("Copyright Message"), stringValue(kCopyright));
    project.set(KelAtom("Help Viewer"), atomValue("KelWinHelpViewer"));
    project.set(KelAtom("Default Help File"), stringValue("dialogs.hlp"));
    // The number is a position in the enumeration's text list. Here 1 is "Stretchable Layout", the
    // second text under "Default Layout" in describeEnumerations, so reordering that list would
    // change what this setting means.
    project.set(KelAtom("Default Layout"), enumValue("Default Layout", 1));
    project.set(KelAtom("Default Deployment"), enumValue("KelProjectGalleryType", 0));
    project.set(KelAtom("Project Element Count"), longValue(26323));
    // A null string enters the key in the table without giving it a text.
    project.set(KelAtom("Java Package Name"), nullString());
    project.set(KelAtom("Program Strings File"), stringValue("cfgmgr_strings.kpj"));
    project.set(KelAtom("Strings RC File"), stringValue("cfgmgr_strings.rc"));
    project.set(KelAtom("Strings CPP File"), stringValue("cfgmgr_strings.cpp"));
    project.set(KelAtom("Java Error Message Level"), enumValue("KelJavaErrorMsgLevel", 2));
    project.set(KelAtom("Using Legacy Database"), boolValue(false));
    project.set(KelAtom("App Object"), boolValue(true));
    project.set(KelAtom("Project Access"), boolValue(true));
    describeClientConnectionDefaults(project);
    project.set(KelAtom("Java Applet Main Dialog"), boolValue(true));
    project.set(KelAtom("Project Modified"), boolValue(true));
    project.set(KelAtom("Java Package Name Modified"), boolValue(true));
}

// Element i of each sequence is the text of value i, as the fork stores
// them: the dialog conversion's list names the two directions the other way
// round from its tags' pretty names.
void describeEnumerations(KelTable& enums)
{
    // This list holds atoms, where the others in this function hold strings. Values count from 0,
    // so a new text belongs at the end; one put in the middle would rename the values behind it.
    enums.set(KelAtom("Default Layout"), atomSequence({ "Pixel Layout", "Stretchable Layout" }));
    enums.set(KelAtom("KelConvertDialogType"), stringSequence({ "Convert to MFC Dialog", "Convert to Java Dialog" }));
    enums.set(KelAtom("KelDataFilter"), stringSequence({ "All", "Static", "Non-Static", "None" }));
    enums.set(KelAtom("KelDialogFilter"),
              stringSequence({ "All", "Connections", "Dialogs", "MFC Dialogs", "Java Dialogs", "None" }));
    enums.set(KelAtom("KelFunctionFilter"), stringSequence({ "All", "Virtual", "Static", "Non-Virtual", "Non-Static",
                                                             "Non-Virtual Non-Static", "None" }));
    enums.set(KelAtom("KelTypeFilter"), stringSequence({ "tag", "tag1" }));
    enums.set(KelAtom("kelValueTypes"), stringSequence({ "Enumeration Value Type", "Boolean Value Type",
                                                         "Integer Value Type", "Float Value Type" }));
    enums.set(KelAtom("KelPluginType"),
              stringSequence({ "Code Generators", "Vendor Code Generators", "Project Types", "Properties",
                               "Dependencies", "Mak File Generators", "Psuedo Objects" }));
}

// "F Arial 0 -16 F F": type name, style, size, underline, strikeout.
std::string fontKey(const Font& font)
{
    // Both flags are part of the key, so fonts that differ in nothing but strikeout get separate
    // entries, while two equal elements of kFonts would share one. The size keeps its minus sign.
    return std::string("F ") + font.typeName + " " + std::to_string(font.style) + " " + std::to_string(font.size)
        + (font.underline ? " T" : " F") + (font.strikeout ? " T" : " F");
}

// "Arial 12Pt.", "Times New Roman 16Pt. Bold": the size in points of a
// character height in pixels at 96 pixels an inch.
std::string fontName(const Font& font)
{
    static const char* const kStyles[] = { "", " Bold", " Italic", " Bold Italic" };
    // Adding 48, half the divisor, rounds to the nearest point. A size of -13 gives (13 * 72 + 48)
    // / 96 = 984 / 96 = 10, where 936 / 96 alone would be cut to 9.
    const int points = (std::abs(font.size) * 72 + 48) / 96;
    // The style indexes kStyles without a range check, so it has to lie between 0 and 3.
    return std::string(font.typeName) + " " + std::to_string(points) + "Pt." + kStyles[font.style];
}

void describeResources(KelTable& resources)
{
    KelTable* icons = resources.getOrCreate(KelAtom("Icon List"));
    icons->getOrCreate(KelAtom("mfcdialog"))->set(KelAtom("Source File"), stringValue("..\\RESOURCE\\mfcdialog.ico"));
    icons->getOrCreate(KelAtom("javadialog"))->set(KelAtom("Source File"), stringValue("..\\RESOURCE\\javadialog.ico"));

    KelTable* bitmaps = resources.getOrCreate(KelAtom("Bitmap List"));
    for (const Bitmap& bitmap : kBitmaps) {
        KelTable* entry = bitmaps->getOrCreate(KelAtom(bitmap.name));
        entry->set(KelAtom("Source File"), stringValue(bitmap.sourceFile));
        entry->set(KelAtom("Bitmap"), atomValue("Kel Owner"));
        // Left and top are fixed at 0, so right and bottom alone carry the extent from kBitmaps.
        entry->set(KelAtom("Left"), longValue(0));
        entry->set(KelAtom("Top"), longValue(0));
        entry->set(KelAtom("Right"), longValue(bitmap.right));
        entry->set(KelAtom("Bottom"), longValue(bitmap.bottom));
    }
    // Called for its effect: the cursor list exists, though nothing is put in it. The sound and
    // video lists below are made the same way.
    resources.getOrCreate(KelAtom("Cursor List"));

    KelTable* fonts = resources.getOrCreate(KelAtom("Font List"));
    for (const Font& font : kFonts) {
        KelTable* entry = fonts->getOrCreate(KelAtom(fontKey(font).c_str()));
        entry->set(KelAtom("Font Underline"), boolValue(font.underline));
        entry->set(KelAtom("Font Strikeout"), boolValue(font.strikeout));
        // The size goes in with its sign, while fontName turns the same number into points: -16 is
        // stored as -16 and named 12Pt.
        entry->set(KelAtom("Font Size"), intValue(font.size));
        entry->set(KelAtom("Character Set"), intValue(0));
        entry->set(KelAtom("Font Style"), intValue(font.style));
        entry->set(KelAtom("Font Typename"), stringValue(font.typeName));
        entry->set(KelAtom("Is TrueType"), boolValue(false));
        entry->set(KelAtom("Font Name"), stringValue(fontName(font).c_str()));
    }

    KelTable* lists = resources.getOrCreate(KelAtom("ImageList List"));
    for (const ImageList& list : kImageLists) {
        KelTable* entry = lists->getOrCreate(KelAtom(list.name));
        entry->set(KelAtom("Bitmap"), bitmapValue(list.bitmap));
        entry->set(KelAtom("Mask Bitmap"), bitmapValue(list.maskBitmap));
        entry->set(KelAtom("Bitmap Column Width"), longValue(list.columnWidth));
        // maskType serves twice, as the index of the colour and as the stored enumeration value,
        // so the two cannot drift apart. A new mask type needs a colour at its index in
        // kMaskColors, or this reads past the array.
        entry->set(KelAtom("Mask Color"), colorValue(kMaskColors[list.maskType]));
        entry->set(KelAtom("Mask Type"), enumValue("Mask Type Enum", list.maskType));
    }
    resources.getOrCreate(KelAtom("Sound List"));
    resources.getOrCreate(KelAtom("Video List"));

    KelTable* sequences = resources.getOrCreate(KelAtom("Resource Seqs"));
    sequences->set(KelAtom("Builder Type Kinds"),
                   stringSequence({ "Business Objects", "Primitives", "Controls", "Decorations" }));
    sequences->set(KelAtom("Factory Type"),
                   stringSequence({ "Primitives", "Project", "Runtime", "Extensions", "Candidates" }));
    sequences->set(KelAtom("Control Palette Methods"),
                   stringSequence({ "Default", "Specific", "Existing Member", "Unconnected" }));
    sequences->set(KelAtom("Field Dialog Wizard Component Types"),
                   stringSequence({ "Button Popup for Objects", "Button Popup for Function Arguement Object",
                                    "Embedded View for Object" }));
    // This order puts the texts at indexes 0 and 1, the numbers of false and true.
    sequences->set(KelAtom("Value Bool List"), stringSequence({ "False", "True" }));
}

} // namespace

void describeBase(KelTable& base)
{
    describeProject(*base.getOrCreate(KelAtom("Project")));
    describeEnumerations(*base.getOrCreate(KelAtom("Enum Table")));
    describeResources(*base.getOrCreate(KelAtom("Resources List")));
    // Every dialog names its controls by the classes' own views (those over
    // any object are the object class's), so no ready-made view is listed.
    KelTable* views = base.getOrCreate(KelAtom("View List"));
    views->getOrCreate(KelAtom("Decoration List"));
    views->getOrCreate(KelAtom("Container List"));
    views->getOrCreate(KelAtom("Composer List"));
    base.getOrCreate(KelAtom("Virarav Project Info"))->getOrCreate(KelAtom("Virarav Programs"));
}

// The vector is built on the first call and lives until the program ends, so the returned
// reference stays valid. The names must match the keys of describeBase letter for letter;
// "Version" and "Types List" stand here although describeBase does not create them.
const std::vector<std::string>& baseOrder()
{
    static const std::vector<std::string> order = { "Version",        "Project",   "Enum Table",
                                                    "Types List",     "Resources List", "View List",
                                                    "Virarav Project Info" };
    return order;
}

} // namespace kel::builderfork
