#pragma once

#include <algorithm>

namespace vantry {

/// Pixels; x grows to the right and y downwards.
struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator-() const { return {-x, -y}; }
};

struct Size {
    int width = 0;
    int height = 0;
};

/// Holds (x1, y1) and stops just short of column x2 and row y2.
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool operator==(const Rect&) const = default;
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    bool empty() const { return x2 <= x1 || y2 <= y1; }
    Size size() const { return {width(), height()}; }
    Point topLeft() const { return {x1, y1}; }
    Point center() const { return {x1 + width() / 2, y1 + height() / 2}; }
    Rect moved(Point by) const { return {x1 + by.x, y1 + by.y, x2 + by.x, y2 + by.y}; }
    Rect inset(int by) const { return {x1 + by, y1 + by, x2 - by, y2 - by}; }
};

inline Rect makeRect(Point corner, Size size) {
    return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
}

/// The rectangle between two opposite corners, whichever they are.
inline Rect orderRect(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

inline bool pointInRect(Point p, const Rect& r) {
    return p.x >= r.x1 && p.x < r.x2 && p.y >= r.y1 && p.y < r.y2;
}

inline Rect intersection(const Rect& a, const Rect& b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

inline Rect enclosing(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

/// The rectangle pushed inside the limits, and cut down where it is too large for them.
inline Rect keptInside(const Rect& r, const Rect& limits) {
    const Size size{std::clamp(r.width(), 1, limits.width()),
                    std::clamp(r.height(), 1, limits.height())};
    return makeRect({std::clamp(r.x1, limits.x1, limits.x2 - size.width),
                     std::clamp(r.y1, limits.y1, limits.y2 - size.height)},
                    size);
}

} // namespace vantry
