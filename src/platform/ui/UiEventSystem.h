#pragma once
// Routes touches to the UI, in the input phase of the frame.
//
// Per finger: on Began the topmost hit (GraphicRaycaster::RaycastAll) is found and the
// event bubbles up from it to the first object with a handler of that kind; every enabled
// handler component of that object gets the call. Down goes to the first PointerDown
// handler; that object also gets the Up (wherever the finger is then). Drag goes to the
// first Drag handler above the pressed point once the finger has moved past the drag
// threshold; a started drag cancels the click. Click goes, on Ended, to the first Click
// handler above the hit under the finger, only if it is the one found at Began. Canceled
// touches get Up and no click.
//
// Touches come from zs::Input (add the InputSystem before this system), from a source
// set with SetTouchSource, or straight through ProcessTouch (the driver).

#include <functional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"
#include "platform/input/Touch.h"
#include "platform/ui/GraphicRaycaster.h"

namespace zs {

class UiEventSystem : public EngineSystem {
public:
    /// Fills the frame's touches into the vector (cleared before the call). Replaces
    /// zs::Input as the source while set.
    using TouchSource = std::function<void(std::vector<Touch>&)>;

    void SetTouchSource(TouchSource source) { source_ = std::move(source); }
    void OnInput(Engine&) override;
    void OnSceneUnloaded(Engine&) override { pointers_.clear(); }

    void ProcessTouch(const Touch& touch);

    /// True while the finger went down on a UI object (gameplay touch controls skip it).
    bool IsPointerOverUi(int fingerId) const;
    /// True when a UI object lies under the point.
    static bool IsOverUi(Vec2 screenPoint);
    /// Object that took the finger's down, or null.
    GameObject* pressedObject(int fingerId) const;

    /// Pixels a finger must move before a drag starts: 10 at 160 dpi, scaled with dpi.
    static float DragThreshold();

private:
    struct Pointer {
        int id = 0;
        PointerEventData data;
        Ref<GameObject> downTarget;   // got OnPointerDown (and will get Up)
        Ref<GameObject> clickTarget;  // first click handler above the hit at Began
        Ref<GameObject> dragTarget;
        bool overUi = false;
        bool dragging = false;
    };
    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    void Begin(const Touch& t);
    void Move(Pointer& p, const Touch& t);
    void End(Pointer& p, const Touch& t, bool canceled);

    TouchSource source_;
    std::vector<Touch> frameTouches_;
    std::vector<Pointer> pointers_;
    std::vector<UiHit> hits_;
};

}  // namespace zs
