#pragma once
// Where a point lies along a control's track (sliders, scrollbars).

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace zs {

/// 0 at the track's start, 1 at its end on `axis` (0 x, 1 y), clamped.
inline float TrackFraction(const Rect& track, Vec2 point, int axis) {
    const float len = track.size[axis];
    if (len <= 0) return 0;
    return std::clamp((point[axis] - track.min[axis]) / len, 0.0f, 1.0f);
}

/// The RectTransform of `r`'s parent object, or null (a control's track is the parent of
/// its fill or handle).
inline const RectTransform* ParentRectOf(const RectTransform* r) {
    const Transform* p = r ? r->transform().parent() : nullptr;
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace zs
