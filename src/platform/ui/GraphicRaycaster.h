#pragma once
// Pointer hit testing of the UI. On a canvas object it makes that canvas's graphics
// hittable; without one (or disabled) the canvas lets the pointer through.
//
// A graphic is hit when its object is active, it is enabled with raycastTarget set, its
// screen rectangle holds the point, no CanvasGroup above stops raycasts, and its root
// canvas and that canvas's raycaster are enabled. Hits come top first: higher canvas
// sortingOrder, then the later-created root canvas, then hierarchy order (children above
// their parents, later siblings above earlier ones).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zs {

class Canvas;
class Graphic;

struct UiHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    const std::string& name() const;
};

class GraphicRaycaster : public Component {
    ZS_COMPONENT(GraphicRaycaster)
public:
    /// Hits of this raycaster's canvas only, top first; `out` is cleared first.
    void Raycast(Vec2 screenPoint, std::vector<UiHit>& out) const;

    /// Hits of every canvas, top first; `out` is cleared first. No allocation once `out`
    /// has grown to the number of hits.
    static void RaycastAll(Vec2 screenPoint, std::vector<UiHit>& out);
    /// The topmost hit object, or null.
    static GameObject* TopAt(Vec2 screenPoint);

private:
    static void Collect(Vec2 screenPoint, const Canvas* only, std::vector<UiHit>& out);
};

}  // namespace zs
