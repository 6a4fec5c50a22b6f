// The named resources of the builder library's fork, as tables: the bitmaps
// of its "Bitmap List", the image lists cut from them, its fonts and string
// sequences. The base table (basetable.cpp) is written from them, and so
// are the pictures themselves (pictures.cpp), at the sizes the tables give.
#pragma once

namespace kel::builderfork {

// A bitmap: its entry name (the resource is the upper-cased name), the
// source file the builder's project stores, and its size.
struct Bitmap {
    const char* name;
    const char* sourceFile;
    long right;
    long bottom;
};

inline constexpr Bitmap kBitmaps[] = {
    { "ballign", "RESOURCE\\ballign.bmp", 216, 16 },
    { "bcntrs", "RESOURCE\\bcntrs.bmp", 1725, 23 },
    { "bhandles", "RESOURCE\\bhandles.bmp", 72, 9 },
    { "bldtools", "resource\\bldtools.bmp", 228, 17 },
    { "bmain", "RESOURCE\\bmain.bmp", 2034, 16 },
    { "bmapper", "RESOURCE\\bmapper.bmp", 136, 17 },
    { "btreepic", "RESOURCE\\btreepic.bmp", 1712, 16 },
    { "company1", "RESOURCE\\company.bmp", 96, 32 },
    { "Connect", "RESOURCE\\connect1.bmp", 54, 16 },
    { "ControlPalette", "resource\\cntlpal.bmp", 945, 21 },
    { "fwtools1", "..\\RUNTIME\\RESOURCE\\fwtools.bmp", 288, 16 },
    { "galtools", "RESOURCE\\galtools.bmp", 90, 10 },
    { "Handles", "RESOURCE\\handles1.bmp", 72, 9 },
    { "layout", "resource\\layout.bmp", 665, 17 },
    { "lrgcntrls", "RESOURCE\\lrgcntrls.bmp", 1440, 32 },
    { "newproj", "RESOURCE\\newproj.bmp", 1440, 32 },
    { "placehold1", "RESOURCE\\placehold1.bmp", 15, 9 },
    { "placehold2", "RESOURCE\\placehold2.bmp", 30, 9 },
    { "placehold3", "RESOURCE\\placehold3.bmp", 45, 9 },
    { "placehold4", "RESOURCE\\placehold4.bmp", 60, 9 },
    { "placehold5", "RESOURCE\\placehold5.bmp", 75, 9 },
    { "placehold6", "RESOURCE\\placehold6.bmp", 90, 9 },
    { "placehold7", "RESOURCE\\placehold7.bmp", 105, 9 },
    { "placehold8", "RESOURCE\\placehold8.bmp", 120, 9 },
    { "placehold9", "RESOURCE\\placehold9.bmp", 135, 9 },
    { "placehold10", "RESOURCE\\placehold10.bmp", 150, 9 },
    { "placehold11", "RESOURCE\\placehold11.bmp", 165, 9 },
    { "placehold12", "RESOURCE\\placehold12.bmp", 180, 9 },
    { "placehold13", "RESOURCE\\placehold13.bmp", 195, 9 },
    { "placehold14", "RESOURCE\\placehold14.bmp", 210, 9 },
    { "placehold15", "RESOURCE\\placehold15.bmp", 135, 9 },
    { "projobjs", "resource\\projobjs.bmp", 128, 17 },
    { "reorder", "RESOURCE\\reorder.bmp", 120, 18 },
    { "selectarrow", "RESOURCE\\SelectArrow.bmp", 40, 20 },
    { "style", "resource\\style.bmp", 323, 17 },
    { "tabbutt", "RESOURCE\\tabbutt.bmp", 36, 24 },
    { "tempsize", "RESOURCE\\tempsize.bmp", 144, 16 },
    { "Transform", "resource\\trans1.bmp", 160, 18 },
    { "default", "resource\\default.bmp", 23, 23 },
};

// An image list: the bitmap it is cut from, its mask bitmap (null: none),
// the width of one image and its mask type (0: black is transparent, 1:
// the colour 0x808000 is).
struct ImageList {
    const char* name;
    const char* bitmap;
    const char* maskBitmap;
    long columnWidth;
    int maskType;
};

inline constexpr ImageList kImageLists[] = {
    { "Layout List", "layout", nullptr, 19, 0 },
    { "Builder List", "bldtools", nullptr, 19, 0 },
    { "Object List", "projobjs", nullptr, 16, 0 },
    { "Palette List", "ControlPalette", nullptr, 21, 0 },
    { "Style List", "style", nullptr, 19, 0 },
    { "Connect List", "Connect", nullptr, 18, 1 },
    { "Transformer List", "Transform", nullptr, 16, 1 },
    { "Handle List", "Handles", nullptr, 9, 1 },
    { "Control List", "bcntrs", nullptr, 23, 1 },
    { "Handles", "bhandles", nullptr, 9, 1 },
    { "Main List", "bmain", nullptr, 18, 1 },
    { "Mapper List", "bmapper", nullptr, 17, 1 },
    { "Tree Icons", "btreepic", nullptr, 16, 1 },
    { "Allign List", "ballign", nullptr, 18, 1 },
    { "Select Arrow List", "selectarrow", nullptr, 20, 1 },
    { "Gallery Image List", "lrgcntrls", nullptr, 32, 1 },
    { "New Dialog Images", "newproj", nullptr, 32, 1 },
    { "Gallery Tools", "galtools", "galtools", 10, 1 },
    { "Tab Buttons", "tabbutt", nullptr, 9, 1 },
    { "Reorder Arrows", "reorder", nullptr, 20, 1 },
    { "Company List", "company1", nullptr, 32, 1 },
    { "Template Sizing List", "tempsize", nullptr, 18, 1 },
    { "Framework List", "fwtools1", nullptr, 18, 1 },
};

// The transparent colour of each mask type, as a COLORREF.
inline constexpr unsigned long kMaskColors[] = { 0x000000, 0x808000 };

// A font: its type name, style (0 to 3), size (negative: character
// height), underline and strikeout.
struct Font {
    const char* typeName;
    int style;
    int size;
    bool underline;
    bool strikeout;
};

inline constexpr Font kFonts[] = {
    { "Arial", 0, -16, false, false },
    { "Arial", 1, -16, false, false },
    { "Arial", 0, -13, false, false },
    { "Arial", 2, -21, false, false },
    { "Arial", 3, -32, false, false },
    { "Times New Roman", 0, -16, false, false },
    { "Times New Roman", 1, -21, false, false },
    { "Times New Roman", 2, -13, true, false },
    { "Times New Roman", 0, -27, false, true },
    { "System", 0, -16, false, false },
    { "System", 1, -13, false, false },
    { "Wide Latin", 0, -21, false, false },
    { "Wide Latin", 1, -32, false, false },
    { "Zurich BdEx BT", 0, -16, false, false },
    { "Zurich BdEx BT", 1, -27, false, false },
    { "Arial Rounded MT Bold", 0, -16, false, false },
    { "Arial Rounded MT Bold", 0, -24, true, false },
    { "Algerian", 0, -21, false, false },
    { "Algerian", 2, -27, true, true },
    { "Matura MT Script Capitals", 0, -27, false, false },
    { "Matura MT Script Capitals", 2, -21, false, false },
    { "Impact", 0, -21, false, false },
    { "Impact", 0, -32, false, false },
    { "Footlight MT Light", 0, -16, false, false },
    { "Colonna MT", 0, -27, false, false },
};

} // namespace kel::builderfork
