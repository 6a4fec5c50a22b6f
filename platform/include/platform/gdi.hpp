// Drawing: device contexts, pens, brushes, fonts, bitmaps, regions, text,
// icons and cursors, PNG snapshots, and the display.
//
// Everything is drawn into 32-bit pixel surfaces held in memory. A device
// context draws on one surface through an origin and a clip: a memory context
// on the bitmap selected into it, a window's context on its top-level
// window's surface at the window's place, clipped to what of the window can be
// seen. Text is drawn through FreeType with the DejaVu faces whenever their
// files can be read, else with a built-in bitmap font whose pixels are the
// same on every machine (twSetFontRendering chooses). An X display, when
// there is one, shows the top-level windows' surfaces.
//
// Handles of GDI objects are 32-bit numbers from a table, never addresses: a
// deleted object's handle stays invalid (its slot comes back only under a new
// generation), so a second DeleteObject, or any use after it, fails instead of
// touching freed memory. Stock objects are never deleted.
#pragma once

#include <platform/types.hpp>

#include <string>
#include <vector>

struct HDC__;
typedef HDC__* HDC;
typedef void* HGDIOBJ;
struct HPEN__;
typedef HPEN__* HPEN;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HFONT__;
typedef HFONT__* HFONT;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HRGN__;
typedef HRGN__* HRGN;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
struct HPALETTE__;
typedef HPALETTE__* HPALETTE;
struct HENHMETAFILE__;
typedef HENHMETAFILE__* HENHMETAFILE;

typedef DWORD COLORREF;
typedef const RECT* LPCRECT;
typedef RECT* LPRECT;
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
#define GDI_ERROR (0xFFFFFFFFul)
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(0xFFFFFFFFul)))

// Error codes of this area, beside the kernel's (GetLastError).
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// --- Device contexts --------------------------------------------------------------------

// Each top-level window draws on a surface of its own, the size of its window
// rectangle (at most 4096 pixels along each side; what lies beyond is not
// drawn); a child draws on its top-level window's surface. A window's
// context is that surface seen through an origin (the window's client area,
// or with GetWindowDC the window) and a visible region: what of the window
// its ancestors' client areas leave, less what the flags or styles clip out.
// A window that cannot be seen (hidden, or its redrawing switched off) gets a
// context that draws nothing. A context kept while its window moves, changes
// size or is shown or hidden follows it; once the window is destroyed it
// draws nothing. Every context is made for the call and ends with ReleaseDC
// (class and own contexts are not kept). The screen's context (no window,
// or the desktop) draws across the process's top-level windows: device
// units are screen pixels, and each pixel goes to the topmost visible
// top-level window of the process there (nowhere where there is none).
//
// GetDC clips as the window's styles and class say: WS_CLIPCHILDREN leaves
// out its visible children, WS_CLIPSIBLINGS the siblings above it, and a
// child of a CS_PARENTDC class draws with its parent's visible region.
HDC GetDC(HWND window);
// The same for the whole window, frame included.
HDC GetWindowDC(HWND window);

inline constexpr DWORD DCX_WINDOW = 0x00000001;
inline constexpr DWORD DCX_CACHE = 0x00000002;
inline constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
inline constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
inline constexpr DWORD DCX_PARENTCLIP = 0x00000020;
inline constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
inline constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
// Only the flags decide, not the window's styles: DCX_WINDOW for the whole
// window, DCX_CLIPCHILDREN and DCX_CLIPSIBLINGS as above, DCX_PARENTCLIP for
// the parent's visible region (its children not left out) at the window's
// own origin; DCX_INTERSECTRGN or DCX_EXCLUDERGN cut the visible region by
// `clip`, given in the context's own device units (client coordinates, or
// window coordinates with DCX_WINDOW). The region is read, not kept: the
// caller still owns it. DCX_CACHE changes nothing (every context is made
// for the call).
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
// Answers 1 for a context from GetDC, GetWindowDC or GetDCEx of that window,
// and shows what was drawn on a display.
int ReleaseDC(HWND window, HDC dc);

// A memory context compatible with `dc` (null: the screen), holding a 1 x 1
// monochrome bitmap until another is selected.
HDC CreateCompatibleDC(HDC dc);
// Deletes a context made by CreateCompatibleDC; the objects selected into it
// are let go, not deleted.
BOOL DeleteDC(HDC dc);

inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_STRETCHBLT = 0x0800;
// Every context answers the screen's capabilities (a memory context is
// compatible with the screen): 1024 x 768 pixels at 96 pixels per inch, the
// colour depth twSetScreenBitsPerPixel set (32 by default). 0 for a
// capability not in the table or a handle that names no context.
int GetDeviceCaps(HDC dc, int index);

// SaveDC answers the new depth of the context's stack of saved states (from
// 1). RestoreDC takes a depth, or -1 for the last one; the states above it are
// dropped.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

// --- Attributes -------------------------------------------------------------------------

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
// The surfaces hold 24-bit colour: every colour is its own nearest.
COLORREF GetNearestColor(HDC dc, COLORREF color);

// Mix modes of pens and brushes: the sixteen functions of the pen P and the
// destination D.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;
// Answers the previous mode; 0 for a mode outside 1..16.
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
// Kept and answered; stretching always takes the nearest source pixel.
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// The brush origin is in device units; patterns and hatches repeat every
// 8 pixels from it.
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin);

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);

// --- Coordinates ------------------------------------------------------------------------

inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;
// Device = (logical - window origin) x viewport extent / window extent +
// viewport origin. The metric modes fix both extents (y grows upwards);
// MM_ISOTROPIC keeps one scale for both axes; only MM_ISOTROPIC and
// MM_ANISOTROPIC take extents.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL GetViewportExtEx(HDC dc, LPSIZE extent);
BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous);
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// --- Objects ----------------------------------------------------------------------------

inline constexpr int OBJ_PEN = 1;
inline constexpr int OBJ_BRUSH = 2;
inline constexpr int OBJ_DC = 3;
inline constexpr int OBJ_PAL = 5;
inline constexpr int OBJ_FONT = 6;
inline constexpr int OBJ_BITMAP = 7;
inline constexpr int OBJ_REGION = 8;
inline constexpr int OBJ_MEMDC = 10;
inline constexpr int OBJ_ENHMETADC = 12;
inline constexpr int OBJ_ENHMETAFILE = 13;
// 0 for a handle that names no live object.
DWORD GetObjectType(HGDIOBJ object);

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;
HGDIOBJ GetStockObject(int index);

// Selecting a pen, brush, font or bitmap answers the object it replaces;
// selecting a region selects a copy of it as the clip region and answers the
// region's kind (NULLREGION, ...). A bitmap goes only into a memory context,
// and into one at a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
inline constexpr UINT OBJ_CURRENT_PEN = OBJ_PEN;
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
// An object still selected into a context can be deleted: its handle ends at
// once and the context keeps drawing with it until it is replaced. A bitmap
// selected into a context is the exception and is refused. Deleting a stock
// object answers TRUE and changes nothing.
BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (LOGPEN, LOGBRUSH, LOGFONT or BITMAP) into
// `buffer` and answers the bytes written; with a null buffer, the size needed.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);

// --- Pens and brushes -------------------------------------------------------------------

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int PS_STYLE_MASK = 0x0F;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};
// A width of 0 draws one pixel wide. Dashes and dots are drawn only by pens
// one pixel wide; a wider one draws solid. Their gaps take the background
// colour when the background mode is OPAQUE.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);

inline constexpr int PS_USERSTYLE = 7;
inline constexpr int PS_ALTERNATE = 8;
inline constexpr DWORD PS_ENDCAP_ROUND = 0x00000000;
inline constexpr DWORD PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr DWORD PS_ENDCAP_FLAT = 0x00000200;
inline constexpr DWORD PS_ENDCAP_MASK = 0x00000F00;
inline constexpr DWORD PS_JOIN_ROUND = 0x00000000;
inline constexpr DWORD PS_JOIN_BEVEL = 0x00001000;
inline constexpr DWORD PS_JOIN_MITER = 0x00002000;
inline constexpr DWORD PS_JOIN_MASK = 0x0000F000;
inline constexpr DWORD PS_COSMETIC = 0x00000000;
inline constexpr DWORD PS_GEOMETRIC = 0x00010000;
inline constexpr DWORD PS_TYPE_MASK = 0x000F0000;

struct LOGBRUSH;
struct EXTLOGPEN {
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    DWORD elpStyleEntry[1];
};
// A cosmetic pen (width 1) or a geometric one of any width, of a solid
// brush's colour; GetObject answers its EXTLOGPEN. It draws as CreatePen's
// pen of that style and width: wide lines have flat ends and, where two
// orthogonal segments of a path meet, a bevelled outer corner, whatever
// caps and joins are asked for. Brushes other than BS_SOLID, user styles
// and PS_ALTERNATE are not supported (ERROR_NOT_SUPPORTED); a cosmetic pen
// of another width, caps or joins on a cosmetic pen, or unknown bits are
// refused (ERROR_INVALID_PARAMETER).
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
HBRUSH CreateSolidBrush(COLORREF color);
// The hatch lines take the colour; between them the background colour shows
// when the background mode is OPAQUE.
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The brush copies the top-left 8 x 8 pixels of the bitmap (fewer when it is
// smaller, repeated). A monochrome pattern draws its 0 pixels in the text
// colour and its 1 pixels in the background colour.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// --- Raster operations ------------------------------------------------------------------

// Ternary raster operations: bits 16-23 of the code are the result for each
// combination of pattern P (bit 2 of the index), source S (bit 1) and
// destination D (bit 0).
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// PatBlt refuses (ERROR_INVALID_PARAMETER) a code that reads the source.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// A monochrome source is drawn in the destination's text colour (0 pixels)
// and background colour (1 pixels); a colour source copied into a monochrome
// bitmap gives 1 where it has the source context's background colour, else 0.
// Pixels whose source lies outside the source's bitmap are left alone.
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
// Takes the nearest source pixel; negative extents mirror.
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);

// Answer the colour set, or CLR_INVALID outside the clip or the bitmap.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

inline constexpr UINT FLOODFILLBORDER = 0;
inline constexpr UINT FLOODFILLSURFACE = 1;
// Fills with the current brush the 4-connected area around the point that is
// bounded by `color` (FLOODFILLBORDER) or that has `color` (FLOODFILLSURFACE).
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
BOOL FloodFill(HDC dc, int x, int y, COLORREF color);

// --- Lines and shapes -------------------------------------------------------------------

// Lines are drawn with the current pen and mix mode; the end point is not
// drawn. Closed figures are outlined with the pen and filled with the brush;
// the rectangle's right and bottom edges are outside the figure, and with the
// null pen the filled area is one pixel smaller in width and height.
// PS_INSIDEFRAME keeps a wide pen inside the bounding rectangle.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// The arc runs counter-clockwise from where the line from the centre to the
// start point meets the ellipse, to where the line to the end point does.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
           int yEnd);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);

// The system colours (GetSysColor, window.hpp).
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;

// FillRect, FrameRect, FillRgn and FrameRgn take a brush handle or a system
// colour as COLOR_xxx + 1, as a window class's background may give it.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// The dotted frame of every other pixel, inverted: drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// --- Regions ----------------------------------------------------------------------------

inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_ERROR = ERROR;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// `result` becomes a op b (b is not read for RGN_COPY); `result` may be one of
// them. Answers the kind of the result, or ERROR.
int CombineRgn(HRGN result, HRGN a, HRGN b, int mode);
BOOL EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN region, LPRECT box);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
// Whether any part of the rectangle lies in the region.
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL InvertRgn(HDC dc, HRGN region);

// --- Clipping ---------------------------------------------------------------------------

// The clip region is in device units. SelectClipRgn copies the region (null
// removes the clip); ExtSelectClipRgn combines a copy with the current clip
// (no clip counts as everything). Both answer the new clip's kind.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
// The smallest rectangle, in logical units, around what can be drawn.
int GetClipBox(HDC dc, LPRECT box);
// Copies the clip into `region`: 1 when there is one, 0 when there is none,
// -1 on error.
int GetClipRgn(HDC dc, HRGN region);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// --- Fonts and text ---------------------------------------------------------------------

inline constexpr int LF_FACESIZE = 32;
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;

// A negative height asks for that character (em) height, a positive one for
// that cell height, 0 for the default (13-pixel cells). The escapement is kept
// (GetObject answers it); text is always drawn horizontally.
HFONT CreateFontIndirect(const LOGFONTA* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);

// Text: how fonts become pixels. FreeType draws the DejaVu faces ("MS Sans
// Serif", "System", "Arial" and unknown faces: DejaVu Sans; "Times New
// Roman": DejaVu Serif; "Courier New": DejaVu Sans Mono) and is chosen at the
// first use whenever their files can be read. The built-in bitmap font has
// the same metrics and pixels on every machine and serves every face: it is
// chosen when FreeType cannot be had, or when the environment variable
// TW_FONT_RENDERING is "builtin" ("freetype" is the default's name).
enum TwFontRendering { TW_FONTS_BUILTIN, TW_FONTS_FREETYPE };
// Answers FALSE (and keeps the built-in font) when FreeType or the DejaVu
// faces cannot be had.
BOOL twSetFontRendering(TwFontRendering rendering);
TwFontRendering twFontRendering();
// Makes the first use's choice again, from the environment as it is now.
TwFontRendering twChooseFontRendering();

BOOL GetTextMetrics(HDC dc, TEXTMETRICA* metrics);
// The face of the selected font as it was asked for; answers the length.
int GetTextFace(HDC dc, int size, LPSTR face);
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, LPSIZE size);
BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int length, LPSIZE size);

// Draws at the position the text alignment names, in the text colour; with
// the background mode OPAQUE the text's cell is filled with the background
// colour first. Text ignores the mix mode.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
// ETO_OPAQUE fills `rect` with the background colour, ETO_CLIPPED keeps the
// text inside it. `widths`, when given, are the advances of the characters.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                const INT* widths);

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
// Lines end at CR LF, CR or LF (unless DT_SINGLELINE) and, with
// DT_WORDBREAK, before a word that would cross the right edge. '&' underlines
// the next character and "&&" is one '&' (unless DT_NOPREFIX). DT_VCENTER and
// DT_BOTTOM place a single line. The ellipses shorten a line that is too wide:
// DT_END_ELLIPSIS at its end, DT_WORD_ELLIPSIS within its last word,
// DT_PATH_ELLIPSIS in the middle, keeping what follows the last '\' or '/'.
// DT_CALCRECT draws nothing: it sets the rectangle's right and bottom to fit
// the text (with DT_WORDBREAK, within the given width). Answers the height of
// the text, 0 on failure.
int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);

// --- Bitmaps ----------------------------------------------------------------------------

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the stored information header is 40 bytes");

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "the stored file header is 14 bytes");

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD CBM_INIT = 0x04;

// Bitmaps of 1 bit per pixel are monochrome; any other depth is held as 24-bit
// colour. `bits` are rows of the given depth, each padded to 16 bits, top row
// first (as the original platform lays out device-dependent bitmaps); 1, 16
// (5-5-5), 24 and 32 bits per pixel are read, other depths refused. Null bits
// give a black bitmap. A bitmap of more than 64 million pixels, or one whose
// memory is refused, is not made (null, ERROR_NOT_ENOUGH_MEMORY); so it is
// for the compatible, device-independent and copied bitmaps below.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits);
// The bitmap's pixels as CreateBitmap reads them, at the depth GetObject
// reports: rows padded to 16 bits, top row first. At most `count` bytes are
// written; the answer is the number written, 0 for a handle that names no
// bitmap or null bits.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// A bitmap of the context's kind: monochrome for a memory context that holds
// its first, monochrome bitmap, colour otherwise. A size of 0 gives a 1 x 1
// monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A colour bitmap of the header's size (negative height: rows stored top
// first), filled from `bits` when `init` holds CBM_INIT. Reads 1-, 4-, 8-, 24-
// and 32-bit images, uncompressed or, for 8 and 4 bits, run-length encoded,
// with their colour tables. A header or image that does not fit what it
// claims is refused (null, ERROR_INVALID_PARAMETER).
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, LPCVOID bits,
                       const BITMAPINFO* info, UINT usage);
// Like CreateDIBitmap for a packed image of `size` bytes: the information
// header, the colour table and the bits, as bitmap resources and bitmap files
// after their 14-byte header hold them. `size` bounds every read.
HBITMAP twCreateBitmapFromPackedDIB(const void* data, std::size_t size);
// The run-length decoder CreateDIBitmap uses, for readers of image files:
// expands the `size` bytes of BI_RLE8 (8-bit) or BI_RLE4 (4-bit) bits of the
// bottom-up image `header` describes into its uncompressed rows of the same
// depth, each padded to 32 bits, the bottom row first, in the `rowsSize`
// bytes at `rows` (at least the image's). Pixels the data skips are index 0;
// nothing past the image's rows is written. Reads only the bytes given. An
// image it does not take, or too little room, is refused with
// ERROR_INVALID_PARAMETER; damaged data (a run or a move that leaves the
// image, an escape whose bytes are not there, no end-of-bitmap mark) with
// ERROR_INVALID_DATA, the rows then undefined.
BOOL twExpandRunLengthBits(const BITMAPINFOHEADER* header, const void* bits, std::size_t size, void* rows,
                           std::size_t rowsSize);

// From the module's RT_BITMAP resources, or with a null module one of the
// system's bitmaps (OBM_xxx).
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);
inline constexpr int OBM_CLOSE = 32754;
inline constexpr int OBM_UPARROW = 32753;
inline constexpr int OBM_DNARROW = 32752;
inline constexpr int OBM_RGARROW = 32751;
inline constexpr int OBM_LFARROW = 32750;
inline constexpr int OBM_CHECK = 32760;
inline constexpr int OBM_COMBO = 32738;
inline constexpr int OBM_CHECKBOXES = 32759;

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_MONOCHROME = 0x0001;
inline constexpr UINT LR_COPYRETURNORG = 0x0004;
inline constexpr UINT LR_COPYDELETEORG = 0x0008;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
// A new image of the given size (0: the original's), stretched to it. With
// LR_COPYRETURNORG the original itself is answered when nothing would change;
// LR_COPYDELETEORG deletes the original once copied.
HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags);
// Bitmaps, icons and cursors from the module's resources, or with
// LR_LOADFROMFILE from a .bmp, .ico, .cur or .ani file named by `name`.
HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags);

// --- Icons and cursors ------------------------------------------------------------------

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
// Icons and cursors are images with an AND mask: where the mask is 1 the
// destination shows through (inverted where the colour image is white on a
// monochrome icon). An icon's hot spot is its centre.
HICON CreateIconIndirect(const ICONINFO* info);
// Makes two new bitmaps that the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

// From the module's group resources (RT_GROUP_ICON, RT_GROUP_CURSOR and their
// images), taking the image of the standard size (32 x 32) or the nearest
// one. With a null module, the system's icons (IDI_xxx) and cursors (IDC_xxx);
// these are shared and never destroyed.
HICON LoadIcon(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE module, LPCSTR name);
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
// A .cur file, or the first frame of an .ani file; null for anything else.
HCURSOR LoadCursorFromFile(LPCSTR file);
// Icon `index` of an .ico file; null when the file is missing or holds no
// such icon, (HICON)1 when it is no icon file.
HICON ExtractIcon(HINSTANCE instance, LPCSTR file, UINT index);

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// A size of 0 is the icon's own.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFree, UINT flags);

// The cursor shown over the program's windows (on a display, over each of
// its windows there); SetCursor answers the previous one. Null hides it.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// --- Enhanced metafiles ---------------------------------------------------------------

// A metafile records what is drawn on its context, as the GDI draws it, to
// be played back on any context later. It is held in memory; files are not
// supported (a file name fails with ERROR_NOT_SUPPORTED). Its stored form
// is the platform's own (docs/gdi.md): GetEnhMetaFileBits answers it and
// SetEnhMetaFileBits reads it back, refusing bytes that are not whole and
// sound.
//
// The context draws on a canvas of 4096 x 4096 device pixels from (0, 0)
// with the screen's capabilities (the reference context only has to be a
// live context or null); it reads nothing back (GetPixel answers
// CLR_INVALID, flood fills fail). `frame` is the picture's frame in
// hundredths of a millimetre at 96 pixels an inch; without one the frame is
// the bounds of what was drawn. The description is kept.
HDC CreateEnhMetaFile(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description);
// Ends the recording: the context goes and the metafile is answered.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, LPCSTR file);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The stored form: with a null buffer its size; 0 when `size` is too small.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer);
// Null (ERROR_INVALID_DATA) for bytes that are not a whole metafile.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes);
// Draws the picture with its frame mapped onto `rect` (logical units of
// `dc`), through the context's clip; each recorded pixel changes what lies
// under it as the call that drew it did. Played at the size it was recorded
// at, it gives the pixels drawing on `dc` directly gives; at another size
// each pixel takes the nearest recorded one.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);

// --- Display ----------------------------------------------------------------------------

// With an X display, each visible top-level window of the process is shown
// as a window of the display at its place and size with its title, showing
// what its surface holds; drawing shows when its context is released
// (ReleaseDC, EndPaint). Without one, windows are drawn headless all the
// same. The display that $DISPLAY names is opened when the first window is
// placed or shown, unless twUseDisplay chose before. Input does not come
// from the display.
//
// Opens the display `name` (null: none; the process is headless from then
// on). FALSE when it cannot be opened or does not show true colour.
BOOL twUseDisplay(const char* name);
BOOL twDisplayIsOpen();
// For tests: the pixels the display shows of a top-level window, read back
// from it; false when it shows the window nowhere. The cursor shown.
bool twDisplayedPixels(HWND window, int* width, int* height, std::vector<std::uint32_t>* pixels);
HCURSOR twDisplayedCursor();

// --- Snapshots and tests ----------------------------------------------------------------

// The screen's colour depth (32 unless set); tests set 8 to see a program on
// a palette screen.
void twSetScreenBitsPerPixel(int bits);

// Pixels of a bitmap as 0x00RRGGBB words, rows top first; false for a handle
// that names no bitmap.
bool twBitmapPixels(HBITMAP bitmap, int* width, int* height, std::vector<std::uint32_t>* pixels);
// Writes the bitmap, or the bitmap selected into a memory context (a window's
// context: its top-level window's surface), as an RGB PNG file. FALSE when
// it cannot be written (GetLastError says why).
BOOL twWriteBitmapPng(HBITMAP bitmap, const char* path);
BOOL twWriteDCPng(HDC dc, const char* path);
// The pixels of a window's rectangle, frame included, as its top-level
// window's surface holds them (what lies beyond that surface is white); false
// for a handle that names no window of this process.
bool twWindowPixels(HWND window, int* width, int* height, std::vector<std::uint32_t>* pixels);
BOOL twWriteWindowPng(HWND window, const char* path);
// Reads an RGB or RGBA PNG file into 0x00RRGGBB words; false when it cannot.
bool twReadPng(const char* path, int* width, int* height, std::vector<std::uint32_t>* pixels);

// Live GDI objects (stock objects not counted): tests check that what they
// made was deleted once.
int twLiveGdiObjectCount();
