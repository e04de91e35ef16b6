/*
 * Turns a stream of raw events into one consistent frame of touches, keys, axes and mouse values.
 * Build first retires what the last frame left over, then applies carried events followed by new
 * ones, and finally moves the axes from the resulting key state. An apply step that returns false
 * puts its event off to the next Build, which keeps one finger or key from changing twice in a
 * frame. The getters only read the finished frame, apart from noting unknown names so each is
 * logged once.
 */
#include "platform/input/InputState.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace zs {
namespace {
// Keyboard axis feel: units per second toward the keys and back to rest.
constexpr float kSensitivity = 3;
constexpr float kGravity = 3;

// A touch in one of these phases stays listed until the next StartFrame removes it, so readers see
// the end for one frame.
bool Over(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

const Touch& InputState::GetTouch(int index) const {
    ZS_ASSERT(index >= 0 && index < touchCount(), "GetTouch: index out of range");
    return touches_[static_cast<std::size_t>(index)];
}

Touch* InputState::FindTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void InputState::StartFrame() {
    // Runs backwards so an erase does not shift entries still to be visited. touches_ and
    // touchChanged_ are parallel lists and must lose the same index together.
    for (std::size_t i = touches_.size(); i-- > 0;)
        if (Over(touches_[i])) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            touchChanged_.erase(touchChanged_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        t.deltaPosition = {0, 0};
        t.deltaTime = 0;
        // Index 0 is the finger that has been down longest, and it is the one that survives.
        if (!multiTouch_ && i > 0) {
            // Switched off while several fingers were down: the later ones go away.
            t.phase = TouchPhase::Canceled;
            t.deltaTime = static_cast<float>(now_ - touchChanged_[i]);
            // Its later moves and its lift are swallowed in ApplyPointer; the lift also takes the
            // id out again.
            ignored_.insert(t.fingerId);
        } else {
            t.phase = TouchPhase::Stationary;
        }
    }
    fingerEdges_.clear();
    scroll_ = {0, 0};
    mouseDelta_ = {0, 0};
    keyEdges_.reset();
    down_.reset();
    up_.reset();
}

void InputState::Build(std::vector<InputEvent>& events, float dt, double now) {
    // Set before StartFrame and Apply, which both read now_ for touch times.
    now_ = now;
    StartFrame();
    // Both lists keep their room from frame to frame.
    pending_.clear();
    // After the swap pending_ holds last frame's leftovers and carried_ is empty, ready for this
    // frame's. The new events go behind them, so order is kept.
    pending_.swap(carried_);
    pending_.insert(pending_.end(), std::make_move_iterator(events.begin()),
                    std::make_move_iterator(events.end()));
    events.clear();
    waitingFingers_.clear();
    waitingKeys_.reset();
    for (InputEvent& e : pending_) {
        // Relies on the four pointer types being declared first in InputEvent::Type, with
        // PointerCancel last among them.
        const bool pointer = e.type <= InputEvent::Type::PointerCancel;
        const bool key = e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp;
        const auto keyIndex = static_cast<std::size_t>(e.key);
        // Once one event of a finger or key waits, the later ones wait behind it.
        const bool waits = (pointer && waitingFingers_.count(e.finger)) ||
                           (key && keyIndex < kKeys && waitingKeys_.test(keyIndex)) || !Apply(e);
        if (!waits) continue;
        if (pointer) waitingFingers_.insert(e.finger);
        if (key && keyIndex < kKeys) waitingKeys_.set(keyIndex);
        // Down, up, down of one finger in a single poll takes three frames: the first down applies
        // now, the up is refused and waits, and the second down waits behind it without being
        // tried.
        carried_.push_back(std::move(e));
    }
    // Runs after all events, so several moves in one frame count as one change. A finger that last
    // changed at 2.0 s and moves at 2.5 s gets deltaTime 0.5; a stationary one keeps 0 and its old
    // time.
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].phase != TouchPhase::Stationary) {
            touches_[i].deltaTime = static_cast<float>(now - touchChanged_[i]);
            touchChanged_[i] = now;
        }
    UpdateAxes(dt);
}

bool InputState::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel: return ApplyPointer(e);
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: return ApplyKey(e);
        case InputEvent::Type::MouseMove: mouse_ = e.position; return true;
        // Scroll and mouse deltas add up over the frame, while for the hover position the last
        // event wins.
        case InputEvent::Type::Scroll: scroll_ += e.position; return true;
        case InputEvent::Type::MouseDelta:
            mouseDelta_ += e.position;
            lastDevice_ = InputDevice::MouseKeyboard;
            return true;
        case InputEvent::Type::Focus: focus_ = e.value != 0; return true;
        case InputEvent::Type::SetAxis:
        case InputEvent::Type::ClearAxis: {
            auto it = axes_.find(e.axis);
            if (it == axes_.end()) {
                if (reported_.insert("axis:" + e.axis).second)
                    Log::Errorf("Input: no axis named '{}' to set", e.axis);
                return true;
            }
            // While overridden, UpdateAxes leaves the axis alone. Clearing hands it back to the
            // keys, starting from the event's value, which is 0 by default.
            it->second.overridden = e.type == InputEvent::Type::SetAxis;
            it->second.raw = it->second.value = std::clamp(e.value, -1.0f, 1.0f);
            return true;
        }
    }
    return true;
}

bool InputState::ApplyPointer(const InputEvent& e) {
    const int f = e.finger;
    // Checked before anything else, so a hidden finger never reaches the touch list. Its lift ends
    // the hiding, and its next press is judged afresh.
    if (ignored_.count(f)) {
        if (e.type == InputEvent::Type::PointerUp || e.type == InputEvent::Type::PointerCancel)
            ignored_.erase(f);
        return true;
    }
    Touch* t = FindTouch(f);
    if (e.type == InputEvent::Type::PointerDown) {
        if (t && !Over(*t)) return true;  // already down: a duplicate report
        // The finger already lifted this frame, so the new press has to wait.
        if (fingerEdges_.count(f)) return false;
        if (!multiTouch_ && std::any_of(touches_.begin(), touches_.end(),
                                        [](const Touch& o) { return !Over(o); })) {
            ignored_.insert(f);
            return true;
        }
        // An ended touch of the same finger stays listed this frame; the new one waits.
        if (t) return false;
        Touch n;
        n.fingerId = f;
        n.phase = TouchPhase::Began;
        n.position = e.position;
        touches_.push_back(n);
        touchChanged_.push_back(now_);
        fingerEdges_.insert(f);
        lastDevice_ = e.fromMouse ? InputDevice::MouseKeyboard : InputDevice::Touch;
        return true;
    }
    if (!t || Over(*t)) return true;  // nothing down: stray move or up
    if (e.type == InputEvent::Type::PointerMove) {
        // A touch that began this frame keeps Began and a zero delta; only its position follows,
        // so readers cannot miss the start.
        if (t->phase != TouchPhase::Began) {
            // Deltas accumulate: moves from x 10 to 14 to 19 in one frame give 9.
            t->deltaPosition += e.position - t->position;
            if (e.position != t->position) t->phase = TouchPhase::Moved;
        }
        t->position = e.position;
        return true;
    }
    if (fingerEdges_.count(f)) return false;  // down this frame: up on the next
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->phase = e.type == InputEvent::Type::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    fingerEdges_.insert(f);
    return true;
}

bool InputState::ApplyKey(const InputEvent& e) {
    const std::size_t k = Index(e.key);
    // Slot 0 is Key::Unknown and also where Index sends out-of-range keys. It is never set, so
    // reading an unknown key gives false.
    if (k == 0) return true;
    const bool press = e.type == InputEvent::Type::KeyDown;
    if (held_[k] == press) return true;  // auto-repeat or a stray release
    // A second change in the same frame waits, so down_ and up_ are never both set for a key.
    if (keyEdges_[k]) return false;
    keyEdges_[k] = true;
    held_[k] = press;
    (press ? down_ : up_)[k] = true;
    if (press) lastDevice_ = InputDevice::MouseKeyboard;
    return true;
}

void InputState::UpdateAxes(float dt) {
    for (auto& [name, a] : axes_) {
        if (a.overridden) continue;
        // Opposite keys held together cancel to 0, and holding both keys of one direction still
        // counts as 1.
        a.raw = static_cast<float>((GetKey(a.plus1) || GetKey(a.plus2)) -
                                   (GetKey(a.minus1) || GetKey(a.minus2)));
        // With value 0.6 and the opposite key pressed, the axis drops to 0 and then moves on to
        // -0.05 in the same step at dt 1/60.
        if (a.raw != 0 && a.value != 0 && (a.raw > 0) != (a.value > 0)) a.value = 0;  // reversal
        const float rate = a.raw != 0 ? kSensitivity : kGravity;
        // The clamp limits the step but also stops exactly at the target: from 0.98 toward 1 the
        // step is 0.02, not 0.05.
        a.value += std::clamp(a.raw - a.value, -rate * dt, rate * dt);
    }
}

const InputState::Axis* InputState::FindAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it != axes_.end()) return &it->second;
    // Shares its "axis:" entries with Apply, so a name is logged once whether it was read or set
    // first.
    if (reported_.insert("axis:" + std::string(name)).second)
        Log::Errorf("Input: no axis named '{}' (axes: Horizontal, Vertical)", name);
    return nullptr;
}

float InputState::GetAxis(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->value : 0.0f;
}

float InputState::GetAxisRaw(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}

// An unknown name yields Key::Unknown, which reads as not pressed in all three button calls.
Key InputState::ButtonKey(std::string_view name, std::string_view call) const {
    if (name == "Jump") return Key::Space;
    if (reported_.insert("button:" + std::string(name)).second)
        Log::Errorf("Input: {}: no button named '{}' (buttons: Jump)", call, name);
    return Key::Unknown;
}

bool InputState::GetButton(std::string_view n) const { return GetKey(ButtonKey(n, "GetButton")); }
bool InputState::GetButtonDown(std::string_view n) const {
    return GetKeyDown(ButtonKey(n, "GetButtonDown"));
}
bool InputState::GetButtonUp(std::string_view n) const { return GetKeyUp(ButtonKey(n, "GetButtonUp")); }

}  // namespace zs
