/*
 * Turns a stream of touches into down, drag, up and click calls on UI components. OnInput gathers
 * the frame's touches and ProcessTouch sends each by phase to Begin, Move or End, which keep one
 * Pointer record per finger in pointers_. Targets are chosen once, at Began, and later phases
 * reuse them. Handlers can re-enter ProcessTouch and change pointers_ and hits_, so event data is
 * copied and records are updated before handlers are called.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"

namespace zs {
namespace {

/// First object at or above `start` with an enabled component implementing H.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        // An object whose matching components are all disabled is passed over, and the search goes
        // on to its parent.
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->gameObject();
    }
    return nullptr;
}

/// Calls `call` on every enabled H of `target`. Handlers may deactivate or destroy
/// objects: the component list is walked by index and re-checked.
template <class H, class F>
void Send(GameObject* target, F&& call) {
    if (!target) return;
    const auto& comps = target->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) call(*h);
    }
}

}  // namespace

// 320 dpi gives 20 pixels. Below 160 dpi the factor stays at 1, so the threshold does not drop
// under 10.
float UiEventSystem::DragThreshold() { return 10.0f * std::max(1.0f, Screen::dpi() / 160.0f); }

void UiEventSystem::OnInput(Engine&) {
    frameTouches_.clear();
    if (source_) {
        source_(frameTouches_);
    } else {
        for (int i = 0; i < Input::touchCount(); ++i) frameTouches_.push_back(Input::GetTouch(i));
    }
    // A copy: handlers may start or end touches through ProcessTouch.
    for (const Touch& t : frameTouches_) ProcessTouch(t);
}

// The result points into pointers_, so it must not be used after a record is added or erased.
UiEventSystem::Pointer* UiEventSystem::Find(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}
const UiEventSystem::Pointer* UiEventSystem::Find(int id) const {
    return const_cast<UiEventSystem*>(this)->Find(id);
}

void UiEventSystem::ProcessTouch(const Touch& t) {
    Pointer* p = Find(t.fingerId);
    switch (t.phase) {
        case TouchPhase::Began:
            // A Began without the previous touch's end: close that one first.
            if (p) End(*p, t, true);
            Begin(t);
            break;
        case TouchPhase::Moved:
            // Fingers without a record are ignored, such as one still down when a scene unload
            // cleared pointers_.
            if (p) Move(*p, t);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (p) End(*p, t, t.phase == TouchPhase::Canceled);
            break;
    }
}

void UiEventSystem::Begin(const Touch& t) {
    GraphicRaycaster::RaycastAll(t.position, hits_);
    GameObject* hit = hits_.empty() ? nullptr : hits_.front().gameObject;

    Pointer p;
    p.id = t.fingerId;
    p.overUi = hit != nullptr;
    p.data.pointerId = t.fingerId;
    p.data.position = p.data.pressPosition = t.position;
    p.data.delta = {0, 0};
    // The three searches start from the same hit but may stop at different objects, for example a
    // button inside a scrolling panel that handles drags.
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    p.downTarget = down;
    p.clickTarget = FindHandler<PointerClickHandler>(hit);
    p.dragTarget = FindHandler<DragHandler>(hit);
    p.data.pressed = down;
    // Stored even when nothing was hit, and before the handler runs, so queries made from
    // OnPointerDown already know this finger.
    pointers_.push_back(p);
    const PointerEventData data = p.data;  // the handler may start another touch
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiEventSystem::Move(Pointer& p, const Touch& t) {
    p.data.delta = t.position - p.data.position;
    p.data.position = t.position;
    p.data.pressed = p.downTarget.get();
    GameObject* drag = p.dragTarget.get();
    // Without a drag target, dragging is never set, so a finger that wanders and returns can still
    // click.
    if (!drag) return;
    if (!p.dragging) {
        const Vec2 moved = t.position - p.data.pressPosition;
        // Compares squared lengths. At a threshold of 10, two moves of 6 pixels along x give 36,
        // below 100, then 144: the first drag event carries 12, not 6.
        if (glm::dot(moved, moved) < DragThreshold() * DragThreshold()) return;
        p.dragging = true;
        // The first drag event carries the whole move since the press.
        p.data.delta = moved;
    }
    // p may be invalid once a handler has started or ended a touch, so handlers get a copy and p
    // is not used afterwards.
    const PointerEventData data = p.data;
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
}

void UiEventSystem::End(Pointer& p, const Touch& t, bool canceled) {
    p.data.delta = t.position - p.data.position;
    p.data.position = t.position;
    const PointerEventData data = [&] {
        PointerEventData d = p.data;
        d.pressed = p.downTarget.get();
        return d;
    }();
    // Everything needed later is read out here, because the erase below destroys the record p
    // refers to.
    GameObject* down = p.downTarget.get();
    GameObject* click = p.clickTarget.get();
    const bool dragged = p.dragging;
    // Forget the pointer before the handlers run: they may start new touches.
    const int id = p.id;
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });

    Send<PointerUpHandler>(down, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Up has been delivered by now in all cases; only the click is dropped.
    if (canceled || dragged || !click) return;
    // Cast again after the Up handlers, so the click is judged on the UI as they left it. A finger
    // released just off the button gives no click, even if it moved less than the drag threshold.
    GraphicRaycaster::RaycastAll(t.position, hits_);
    GameObject* hit = hits_.empty() ? nullptr : hits_.front().gameObject;
    if (FindHandler<PointerClickHandler>(hit) != click) return;
    Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

bool UiEventSystem::IsPointerOverUi(int fingerId) const {
    const Pointer* p = Find(fingerId);
    // Fixed at Began: a finger that went down elsewhere and slid onto the UI still gives false, as
    // does an unknown finger.
    return p && p->overUi;
}

bool UiEventSystem::IsOverUi(Vec2 point) { return GraphicRaycaster::TopAt(point) != nullptr; }

GameObject* UiEventSystem::pressedObject(int fingerId) const {
    const Pointer* p = Find(fingerId);
    return p ? p->downTarget.get() : nullptr;
}

}  // namespace zs
