#pragma once
// Turning the view onto a point with the look drag. The rig turns the character toward
// its wanted yaw and places the camera on an arc behind the aim centre, looking at it, so
// the shot (the camera's forward, through the screen centre) hits a point when the yaw
// from the aim centre to it is the wanted yaw and the arc angle matches its elevation.
// The drag is how many pixels move the wanted yaw and the arc angle there.

#include "platform/engine/Math.h"

class Camfollow;

namespace zs {

class Camera;

class BotAim {
public:
    /// Pixels to drag the look finger this frame so the shot line goes through `point`.
    static Vec2 DragToward(const Camfollow& rig, Vec3 point);
    /// The arc's pitch range can bring the shot line onto `point` (a tall zombie's head up
    /// close is above it).
    static bool InPitchReach(const Camfollow& rig, Vec3 point);
    /// The point's screen position lies within `radius` (metres at the point) of the screen
    /// centre and in front of the camera: the crosshair is on it.
    static bool OnCrosshair(const Camera& camera, Vec3 point, float radius);
    /// Horizontal angle, degrees, between the camera's view and the point (0 dead ahead).
    static float OffAxis(const Camera& camera, Vec3 point);
};

}  // namespace zs
