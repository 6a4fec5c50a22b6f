// What the common controls and their users share, as far as the window
// system's other areas need it: the tool record of the tool-tip control
// ("tooltips_class32") and the messages the class library sends it. The
// controls themselves are the controls area's.
#pragma once

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/types.hpp>

inline constexpr char TOOLTIPS_CLASS[] = "tooltips_class32";

// The tool-tip control's style: tips show even when the window is inactive.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;

// A tool: a window (TTF_IDISHWND: uId is the tool's window) or a rectangle
// of one. cbSize is 44.
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
static_assert(sizeof(TOOLINFO) == 44, "the tool record is 44 bytes");
typedef TOOLINFO* LPTOOLINFO;

inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
// The class library's own flags of a tool that its hit test answers: the
// tip shows even when the window is not active, and the tool is no button.
inline constexpr UINT TTF_ALWAYSTIP = 0x40000000;
inline constexpr UINT TTF_NOTBUTTON = 0x80000000;

// The text is asked for when it is shown.
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))

inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_ADDTOOL = WM_USER + 4;
inline constexpr UINT TTM_DELTOOL = WM_USER + 5;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
inline constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
inline constexpr UINT TTM_POP = WM_USER + 28;
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
inline constexpr UINT TTM_GETTEXT = WM_USER + 11;
inline constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;

// The delays of TTM_SETDELAYTIME (milliseconds; -1 restores the default).
// TTDT_AUTOMATIC sets all three from one: the initial delay, five times it
// before the tip goes, a fifth of it between tools.
inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

// The longest text a tool shows, and the one a TTN_NEEDTEXT answer may
// put in szText.
inline constexpr int TW_TOOLTIP_TEXT_MAX = 80;

// Notifications, to the tool's window: the text of a LPSTR_TEXTCALLBACK
// tool is asked for (its id is the tool's uId); the tip shows and goes.
inline constexpr UINT TTN_FIRST = 0u - 520u;
inline constexpr UINT TTN_NEEDTEXT = TTN_FIRST - 0;
inline constexpr UINT TTN_SHOW = TTN_FIRST - 1;
inline constexpr UINT TTN_POP = TTN_FIRST - 2;

struct NMTTDISPINFO {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef NMTTDISPINFO TOOLTIPTEXT;

// --- Image lists -------------------------------------------------------------------------
// A list of equally sized images, each with a transparency mask when the list
// is masked. Images are kept as pixels; GetImageInfo hands out the strip and
// its mask as bitmaps that the list owns.
struct TwImageList;
typedef TwImageList* HIMAGELIST;

inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_MASK = 0x0010;
inline constexpr UINT ILD_BLEND25 = 0x0002;
inline constexpr UINT ILD_BLEND50 = 0x0004;
inline constexpr UINT ILD_OVERLAYMASK = 0x0F00;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }

inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

// cInitial images fit before the list grows, then it grows by cGrow at a time.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
// The bitmap is cut into as many images as its width holds; the mask (a
// monochrome bitmap, white where transparent) is used by a masked list only.
// The index of the first image added, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The pixels of the mask colour become transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
BOOL ImageList_Replace(HIMAGELIST list, int i, HBITMAP image, HBITMAP mask);
// -1 removes all.
BOOL ImageList_Remove(HIMAGELIST list, int i);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// Overlay n (1 to 15) is image i, drawn over another with INDEXTOOVERLAYMASK(n).
BOOL ImageList_SetOverlayImage(HIMAGELIST list, int i, int overlay);
// A masked list draws transparent with ILD_TRANSPARENT or when its background
// colour is CLR_NONE, else its transparent pixels take that colour. BLEND50
// (BLEND25) mixes half (a quarter) of the foreground colour in; CLR_DEFAULT
// is the highlight colour, CLR_NONE no blending. dx and dy of 0 are the
// image's size; smaller ones draw its top left part.
BOOL ImageList_Draw(HIMAGELIST list, int i, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int i, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int i, IMAGEINFO* info);
// For tests: how many images fit before the list grows again.
int twImageListCapacity(HIMAGELIST list);
