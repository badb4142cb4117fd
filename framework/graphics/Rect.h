// An integer rectangle; an empty one has width or height 0 or less.
#pragma once

#include <algorithm>

namespace Vel {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr Rect() = default;
    constexpr Rect(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    constexpr Rect Intersection(const Rect& o) const
    {
        const int left = std::max(x, o.x);
        const int top = std::max(y, o.y);
        const int right = std::min(x + width, o.x + o.width);
        const int bottom = std::min(y + height, o.y + o.height);
        return Rect(left, top, right - left, bottom - top);
    }
    constexpr bool Intersects(const Rect& o) const { return !Intersection(o).IsEmpty(); }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect Union(const Rect& o) const
    {
        if (o.IsEmpty())
            return IsEmpty() ? Rect() : *this;
        if (IsEmpty())
            return o;
        const int left = std::min(x, o.x);
        const int top = std::min(y, o.y);
        const int right = std::max(x + width, o.x + o.width);
        const int bottom = std::max(y + height, o.y + o.height);
        return Rect(left, top, right - left, bottom - top);
    }
    // Every pixel of `o` lies inside; true for an empty `o`.
    constexpr bool ContainsRect(const Rect& o) const
    {
        return o.IsEmpty() || (o.x >= x && o.y >= y && o.x + o.width <= x + width && o.y + o.height <= y + height);
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Vel
