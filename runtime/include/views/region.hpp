// KelRegion, a region of the platform with its set operations. Each region
// owns its handle; a copy makes a handle of its own with the same content.
#pragma once

#include <color.hpp>

#include <polygon.hpp>

#include <platform/gdi.hpp>

class KelRegion {
public:
    enum Type : int { kelErrorRegion = 0, kelNullRegion = 1, kelSimpleRegion = 2, kelComplexRegion = 3 };
    enum OperatorType : int { kelAnd = 1, kelOr = 2, kelXor = 3, kelDiff = 4, kelCopy = 5 };

    KelRegion() = default;
    explicit KelRegion(HRGN handle) : fHandle(handle) { }
    explicit KelRegion(const KelRect& rect);
    // A rounded rectangle; `corner` is the corner ellipse's width and height.
    KelRegion(const KelRect& rect, const KelPoint& corner);
    explicit KelRegion(const KelEllipse& ellipse);
    KelRegion(const KelPolygon& polygon, KelPolyFillMode mode);
    KelRegion(const KelRegion& other);
    ~KelRegion();
    KelRegion& operator=(const KelRegion& other);

    void create();
    void create(const KelRect& rect);
    void create(const KelRect& rect, const KelPoint& corner);
    void create(const KelEllipse& ellipse);
    void create(const KelPolygon& polygon, KelPolyFillMode mode);
    Type create(const KelRegion& other);

    Type combine(const KelRegion& a, const KelRegion& b, OperatorType op);
    Type combine(const KelRegion& other, OperatorType op);
    // `result` becomes this op other, in a new handle.
    void opCreate(KelRegion& result, const KelRegion& other, OperatorType op) const;

    KelRegion operator&(const KelRegion& other) const { return binary(other, kelAnd); }
    KelRegion operator-(const KelRegion& other) const { return binary(other, kelDiff); }
    KelRegion operator|(const KelRegion& other) const { return binary(other, kelOr); }
    KelRegion operator^(const KelRegion& other) const { return binary(other, kelXor); }
    KelRegion& operator&=(const KelRegion& other);
    KelRegion& operator-=(const KelRegion& other);
    KelRegion& operator|=(const KelRegion& other);
    KelRegion& operator^=(const KelRegion& other);
    bool operator==(const KelRegion& other) const;
    bool operator!=(const KelRegion& other) const { return !(*this == other); }

    Type offset(const KelPoint& by);
    bool pointIn(const KelPoint& point) const;
    // Whether any part of the rectangle lies inside.
    bool rectIn(const KelRect& rect) const;
    void setRect(const KelRect& rect);
    Type getRect(KelRect& box) const;
    Type getType() const;
    HRGN getHandle() const { return fHandle; }
    bool isLegal() const { return fHandle != nullptr; }

private:
    KelRegion binary(const KelRegion& other, OperatorType op) const;
    void reset(HRGN handle);
    bool legal() const;

    HRGN fHandle { nullptr };
};
