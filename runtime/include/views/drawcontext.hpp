// KelDC, the drawing context every view draws through: one device context
// and, beside it, the attributes its style prescribes (line pen, fill brush,
// text colour, font, shading heights). Pens and brushes come from the
// style's record, so a context makes no GDI object of its own until a setter
// asks for one, and deletes only what it made.
//
// A copy borrows: it draws on the same device context with the same
// attributes, releases no device context, deletes no bitmap and only the
// pens and brushes it made itself, and when it goes puts back the objects
// that were selected when it was made. A copy must not outlive its source.
#pragma once

#include <color.hpp>
#include <kelref.hpp>
#include <polygon.hpp>
#include <region.hpp>
#include <stylestorage.hpp>

#include <platform/gdi.hpp>

class KelBitmap;
class KelFont;
class KelIcon;
class KelStyle;
class KelString;
class KelView;

enum KelLineType : int {
    kelSolidLine = 0,
    kelDashLine = 1,
    kelDotLine = 2,
    kelDashDotLine = 3,
    kelDashDotDotLine = 4,
    kelNullLine = 5,
};

enum KelFilledPattern : int {
    kelHorizontalPattern = 0,
    kelVerticalPattern = 1,
    kelForwardDiagonalPattern = 2,
    kelBackwardDiagonalPattern = 3,
    kelCrossPattern = 4,
    kelDiagonalCrossPattern = 5,
};

// The mix modes (R2_ codes), of which the views use these.
enum KelLineMode : int {
    kelBlackLine = 1,
    kelXorLine = 7,
    kelNotLine = 6,
    kelCopyLine = 13,
    kelWhiteLine = 16,
};

class KelDC {
public:
    enum TriangleDirectionType : int { kelApexUp = 0, kelApexDown = 1, kelApexRight = 2, kelApexLeft = 3 };
    enum FillType : int { kelFillBorder = 0, kelFillSurface = 1 };
    // The system's mapping modes, by their numbers.
    enum MapMode : int {
        kelText = 1,
        kelLowMetric = 2,
        kelHighMetric = 3,
        kelLowEnglish = 4,
        kelHighEnglish = 5,
        kelTwips = 6,
        kelIsotropic = 7,
        kelAnisotropic = 8,
    };

    // Over a view: its paint context when it has one, else one taken from
    // its window and released at the end. With `drawable` the clip and the
    // origin are the drawable area's; else the view's bounds (0, 0 for an
    // own window).
    KelDC(KelView& view, bool drawable);
    KelDC(KelView& view, const KelRect& clip, bool drawable);
    KelDC(KelView& view, const KelRect& clip, bool drawable, long flags, KelRegion* region);
    // Memory contexts: a new bitmap of `size` (x by y), the screen's or
    // `other`'s kind; or a given bitmap, which stays its owner's.
    explicit KelDC(const KelPoint& size);
    KelDC(KelDC& other, const KelPoint& size);
    KelDC(KelDC& other, KelRef<KelBitmap>& bitmap);
    explicit KelDC(KelRef<KelBitmap>& bitmap);
    KelDC(const KelDC& other);
    KelDC& operator=(const KelDC&) = delete;
    virtual ~KelDC();

    HDC getSystemContext() const { return fContext; }
    HBITMAP getBitmap() const { return fBitmap; }
    KelStyle& getStyle() const { return *fStyle; }
    const KelStyleStorage& getStorage() const { return fStorage; }
    KelView* getView() const { return fView; }
    KelPoint getCurrentPosition() const;
    KelColor getPoint(const KelPoint& point) const;
    KelLineType getLineType() const { return static_cast<KelLineType>(fStorage.fLineType); }
    long getLineThickness() const { return fStorage.fLineThickness; }
    KelColor getLineColor() const;
    KelColor getFilledColor() const;
    KelColor getTextColor() const { return KelColor(fStorage.fTextColorRef); }
    bool getBackgroundMode() const;
    bool getDisplayFilled() const { return fStorage.fDisplayFilled; }
    void getClip(KelRect& clip) const;
    MapMode getMapMode() const;
    KelPoint getViewportOrigin() const;
    KelPoint getViewportExtent() const;
    KelPoint getWindowOrigin() const;
    KelPoint getWindowExtent() const;
    // Device to logical coordinates and back, in place; a rectangle by its
    // two corners.
    void viewportToWindow(KelPoint& point) const;
    void viewportToWindow(KelRect& rect) const;
    void windowToViewport(KelPoint& point) const;
    void windowToViewport(KelRect& rect) const;

    // --- the virtual operations, in the order of the table that other
    // libraries call them through (the destructor comes first)
    virtual void setStyle(KelStyle& style);
    virtual void drawLineTo(const KelPoint& point);
    virtual void drawLine(const KelPoint& from, const KelPoint& to);
    virtual void moveTo(const KelPoint& point);
    virtual void drawPoint(const KelPoint& point, const KelColor& color);
    virtual void drawRect(const KelRect& rect);
    virtual void drawFocusRect(const KelRect& rect);
    virtual void drawRoundRect(const KelRect& rect, const KelPoint& corner);
    virtual void drawEllipse(const KelRect& rect);
    // Angles in degrees, counter-clockwise from three o'clock; a negative
    // sweep runs clockwise, one of 360 or more is the whole circle. Drawn
    // through the rectangle form, so a shaded context shades it.
    virtual void drawArc(const KelPoint& centre, long radius, float start, float sweep);
    virtual void drawArc(const KelRect& rect, const KelPoint& start, const KelPoint& end);
    virtual void drawChord(const KelRect& rect, const KelPoint& start, const KelPoint& end);
    virtual void drawPie(const KelRect& rect, const KelPoint& start, const KelPoint& end);
    // At least three points (the debug flavour says so of fewer).
    virtual void drawPolygon(const KelPolygon& polygon);
    // At the icon's own size; nothing for an icon without a handle.
    virtual void drawIcon(const KelPoint& point, const KelRef<KelIcon>& icon);
    virtual void drawBitmap(const KelRect& rect, KelRef<KelBitmap>& bitmap, const KelPoint& source, DWORD rop);
    virtual void drawBitmap(const KelPoint& point, KelRef<KelBitmap>& bitmap, DWORD rop);
    virtual void drawDC(const KelRect& rect, const KelDC& source, const KelPoint& from, DWORD rop);
    virtual void drawPattern(const KelRect& rect, DWORD rop);
    virtual void drawStretchedBitmap(const KelRect& rect, KelRef<KelBitmap>& bitmap, DWORD rop);
    virtual void drawStretchedBitmap(const KelRect& rect, KelRef<KelBitmap>& bitmap, const KelRect& source, DWORD rop);
    // Lightens what is drawn to a checkerboard; leaves the brush the pattern.
    virtual void drawDisablePattern(const KelRect& rect);
    // A negative length is the whole string.
    virtual void drawText(const KelString& text, const KelPoint& point, long length = -1);
    virtual void drawTextOnAngle(const KelString& text, const KelPoint& point, short angle, long length = -1);
    virtual void drawBoundedText(const KelString& text, const KelRect& rect, unsigned long format, long length = -1);
    virtual void drawBoundedTextOnAngle(const KelString& text, const KelRect& rect, unsigned long format, short angle,
                                        long length = -1);
    virtual void fillRegion(const KelRegion& region);
    virtual void fillRect(const KelRect& rect);
    virtual void floodFill(const KelPoint& point, FillType type, const KelColor& color);
    // A triangle of lines, `percent` of the extent along its axis left free
    // at each end.
    virtual void drawPropTriangle(const KelRect& rect, TriangleDirectionType direction, long percent);
    virtual void frameRect(const KelRect& rect);
    // The viewport's and the window's top-left corners and sizes.
    virtual void setMapping(MapMode mode, const KelRect& viewport, const KelRect& window);
    // The mode, then the viewport's origin and extent, then the window's.
    virtual void setMapping(MapMode mode, const KelPoint& viewportOrigin, const KelPoint& viewportExtent,
                            const KelPoint& windowOrigin, const KelPoint& windowExtent);
    virtual void setMapMode(MapMode mode);
    virtual void setViewportOrigin(const KelPoint& origin);
    virtual void offsetViewportOrigin(const KelPoint& offset);
    virtual void setViewportExtent(const KelPoint& extent);
    virtual void scaleViewportExtent(long xNumerator, long xDenominator, long yNumerator, long yDenominator);
    virtual void setWindowOrigin(const KelPoint& origin);
    virtual void offsetWindowOrigin(const KelPoint& offset);
    virtual void setWindowExtent(const KelPoint& extent);
    virtual void scaleWindowExtent(long xNumerator, long xDenominator, long yNumerator, long yDenominator);
    virtual void setLineType(KelLineType type);
    virtual void setLineThickness(long thickness);
    virtual void setLineColor(const KelColor& color);
    virtual void setFilledColor(const KelColor& color);
    virtual void setFilledBitmap(const KelRef<KelBitmap>& bitmap);
    virtual void setFilledPattern(KelFilledPattern pattern);
    virtual void setFilledOrigin(const KelPoint& origin);
    virtual void setTextColor(const KelColor& color);
    virtual void setFont(const KelRef<KelFont>& font);
    virtual void setBackgroundMode(bool opaque);
    virtual void setLineMode(KelLineMode mode);
    virtual void setClip(const KelRegion& region);
    virtual void setClip(const KelRect& rect);
    // Combines the region with the clip; where the system cannot, the
    // region becomes the clip.
    virtual void setClipOp(const KelRegion& region, KelRegion::OperatorType op);
    virtual void setOrigin(const KelPoint& origin);
    virtual KelPoint getOrigin() const;
    virtual void setup();
    virtual void destroyAttributes();
    virtual void addAttributes();

    void setDisplayFilled(bool filled);
    void setPolyFillMode(KelPolyFillMode mode);
    long getTextHeight();
    long getTextWidth(const KelString& text, long length = -1, bool prefix = false);
    const KelRef<KelFont>& getFont() const;

    // The 8 x 8 checkerboard, made at its first use.
    static KelRef<KelBitmap>& getDisablePattern();
    static const KelColor& getDisabledTextColor();

protected:
    void setupDC();
    void shutdownDC();
    // Selects the new line pen or fill brush, deletes the one it replaces
    // when this context made that, and marks the new one as its own.
    void replaceLinePen(HPEN pen);
    void replaceBrush(HBRUSH brush, bool pattern);
    // The colour text is drawn in: grey for a disabled view.
    COLORREF textColorRef() const;
    void initMemory(HDC compatible, HBITMAP bitmap, bool ownsBitmap, KelStyle* style);
    void initView(const KelRect* clip, bool drawable);

    HDC fContext { nullptr };
    KelStyleStorage fStorage;
    KelView* fView { nullptr };
    KelStyle* fStyle { nullptr };
    bool fReleaseContext { false };
    long fContextFlags { 0 };
    KelRegion* fClipRegion { nullptr };
    KelRef<KelFont> fFont;
    HGDIOBJ fSavedPen { nullptr };
    HGDIOBJ fSavedBrush { nullptr };
    HGDIOBJ fSavedFont { nullptr };
    HBITMAP fBitmap { nullptr };
    HGDIOBJ fSavedBitmap { nullptr };
    bool fOwnsBitmap { false };
    bool fOwnsContext { false };
    HWND fWindow { nullptr };
};
