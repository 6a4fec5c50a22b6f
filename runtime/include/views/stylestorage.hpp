// The attribute record a style computes once and every drawing context copies
// as one block, and KelHandle, the owner of one GDI object. A style's record
// points at its own line pen and at pens and brushes of the process-wide
// caches; the created-flags mark what a holder of a copy made itself and
// must delete, so a context never deletes a style's or a cache's object.
#pragma once

#include <platform/gdi.hpp>

class KelStyleStorage {
public:
    KelStyleStorage();
    ~KelStyleStorage();
    // The whole record, flags and handles included: the copy shares the
    // objects, so a holder clears the flags of what it does not own.
    KelStyleStorage(const KelStyleStorage&) = default;
    KelStyleStorage& operator=(const KelStyleStorage&) = default;

    short lineSize() const;
    short filledSize() const;

    // Deletes each object whose created-flag is set, and clears the flag.
    void purgeChangedObjects();
    // Every pen and brush but the control background brush, flags or not.
    void deleteObjects();

    static HPEN getNullPen() { return nullPen; }
    static void setNullPen(HPEN pen) { nullPen = pen; }
    static HBRUSH getNullBrush() { return nullBrush; }
    static void setNullBrush(HBRUSH brush) { nullBrush = brush; }

    static HPEN nullPen;
    static HBRUSH nullBrush;

    long fLineThickness;
    long fLineHeight;
    long fFilledHeight;
    long fTextHeight;
    long fBorderThickness;
    long fLineType;
    bool fComputeShading;
    bool fLinePenCreated;
    bool fLineHilightPenCreated;
    bool fLineShadowPenCreated;
    bool fFilledBrushCreated;
    bool fFilledHilightCreated;
    bool fFilledShadowCreated;
    bool fDisplayFilled;
    bool fFilledIsPattern;
    HPEN fLinePen;
    HPEN fLineHilightPen;
    HPEN fLineShadowPen;
    HPEN fFilledHilightPen;
    HPEN fFilledShadowPen;
    HBRUSH fFilledHilightBrush;
    HBRUSH fFilledShadowBrush;
    HBRUSH fFilledBrush;
    HBRUSH fCtrlFilledBrush;
    COLORREF fTextColorRef;
    COLORREF fTextHilightColorRef;
    COLORREF fTextShadowColorRef;
};
static_assert(sizeof(KelStyleStorage) == 84, "contexts copy the record as one fixed block");

// Owns one GDI object. Assignment hands the value over without clearing the
// source, so whoever hands ownership over clears the source afterwards.
class KelHandle {
public:
    KelHandle() = default;
    explicit KelHandle(void* handle) : fHandle(handle) { }
    KelHandle(const KelHandle&) = delete;
    ~KelHandle();
    KelHandle& operator=(const KelHandle& other);

    void* get() const { return fHandle; }
    // Gives the object up without deleting it.
    void release() { fHandle = nullptr; }

    void* fHandle { nullptr };
};
