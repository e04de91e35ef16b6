#pragma once
// Axis-aligned rectangle in screen pixels (origin bottom-left, y up).

#include "platform/engine/Math.h"

namespace zs {

struct Rect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    /// Edges included on the lower-left, excluded on the upper-right, so two touching
    /// rects never both contain a point on their shared edge.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

}  // namespace zs
