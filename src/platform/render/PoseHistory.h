#pragma once
// Interpolated drawing of things that move in fixed steps (rigid bodies, fixed-update
// movers): after each fixed step the renderer captures the world pose of every tracked
// transform; drawing blends the last two captures by the clock's fixedStepFraction. A
// transform changed since its last capture (moved in an update, teleported) is drawn
// where it is. Children follow their tracked ancestor through their local offset.

#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zs {

class PoseHistory {
public:
    void Track(GameObject* object);
    void Untrack(GameObject* object);
    bool Tracks(const Transform& t) const { return entries_.count(&t) != 0; }
    std::size_t size() const { return entries_.size(); }

    /// After a fixed step: last = current, current = now. Drops destroyed objects.
    void Capture();

    /// World pose to draw for `t`, whose nearest tracked ancestor (or itself) is blended.
    Mat4 Pose(const Transform& t, float fraction) const;

private:
    struct Entry {
        Ref<GameObject> object;
        Mat4 last{1.0f};
        Mat4 current{1.0f};
        std::uint64_t version = 0;
        bool hasLast = false;
    };
    Mat4 Blend(const Entry& e, float fraction) const;

    std::unordered_map<const Transform*, Entry> entries_;
};

}  // namespace zs
