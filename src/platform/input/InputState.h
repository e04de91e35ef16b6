#pragma once
// One frame of input built from a source's events: touches with phases and deltas, held
// keys with their down/up edges, the axes and buttons, the mouse position.
//
// A finger or key changes edge at most once a frame (down, or up): a press and release
// that arrive in the same poll show as down on this frame and up on the next, so no tap is
// lost. Events after such a second edge wait for the next frame too, in order.

#include <algorithm>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace zs {

/// What the player last used: a finger, or the mouse and keyboard.
enum class InputDevice { None, Touch, MouseKeyboard };

class InputState {
public:
    /// Starts the next frame from `events` (consumed); dt and now are unscaled seconds.
    void Build(std::vector<InputEvent>& events, float dt, double now);

    /// Touches this frame, in the order the fingers went down.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// 0 <= index < touchCount(); asserts otherwise.
    const Touch& GetTouch(int index) const;

    /// When off, only the first finger down is reported; the others are reported canceled
    /// once and then ignored until they lift.
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    /// "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up) in [-1, 1], smoothed:
    /// moves toward the keys at 3 units/s, back to 0 at 3 units/s, snaps to 0 on reversal.
    float GetAxis(std::string_view name) const;
    /// The same without smoothing: -1, 0 or 1 (or a set axis value).
    float GetAxisRaw(std::string_view name) const;
    /// "Jump" (Space).
    bool GetButton(std::string_view name) const;
    /// Went down / up this frame.
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// Held; went down this frame; went up this frame.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    /// Last pointer position, pixels from the bottom-left corner.
    Vec2 mousePosition() const { return mouse_; }
    /// Wheel turn this frame, in notches (y > 0 away from the user); zero without a wheel.
    Vec2 mouseScrollDelta() const { return scroll_; }
    /// How far the captured pointer moved this frame, pixels, y up (0 when not captured).
    Vec2 mouseDelta() const { return mouseDelta_; }
    /// Touch after a finger went down; MouseKeyboard after a key, a mouse button or a
    /// captured mouse move.
    InputDevice lastDevice() const { return lastDevice_; }
    /// The window has the keyboard focus (true until a source says otherwise).
    bool hasFocus() const { return focus_; }
    /// The game asks for the pointer to be captured (mouse look); the device source applies
    /// it and lets it go without focus.
    bool pointerCaptured() const { return captured_ && focus_; }
    void SetPointerCaptured(bool on) { captured_ = on; }

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k) < kKeys ? static_cast<std::size_t>(k) : 0; }
    struct Axis {
        Key minus1, minus2, plus1, plus2;
        float value = 0;
        float raw = 0;
        bool overridden = false;
    };
    /// False: the event belongs to the next frame.
    bool Apply(const InputEvent& e);
    bool ApplyPointer(const InputEvent& e);
    bool ApplyKey(const InputEvent& e);
    void StartFrame();
    void UpdateAxes(float dt);
    Touch* FindTouch(int finger);
    const Axis* FindAxis(std::string_view name) const;
    Key ButtonKey(std::string_view name, std::string_view call) const;

    Vec2 scroll_{0, 0};
    // A handful of finger ids: a list kept across frames, so a frame allocates nothing.
    class FingerSet {
    public:
        FingerSet() { ids_.reserve(16); }
        std::size_t count(int f) const { return std::find(ids_.begin(), ids_.end(), f) != ids_.end() ? 1 : 0; }
        void insert(int f) {
            if (!count(f)) ids_.push_back(f);
        }
        void erase(int f) { std::erase(ids_, f); }
        void clear() { ids_.clear(); }

    private:
        std::vector<int> ids_;
    };

    std::vector<Touch> touches_;
    std::vector<double> touchChanged_;  // per touch: time of its last change
    FingerSet ignored_;                 // fingers hidden while multi-touch is off
    FingerSet fingerEdges_;             // fingers that went down or up this frame
    FingerSet waitingFingers_;          // Build: fingers whose events wait for the next frame
    std::bitset<kKeys> waitingKeys_;    // Build: keys whose events wait
    std::vector<InputEvent> pending_;   // Build: this frame's events, carried ones first
    std::bitset<kKeys> held_, down_, up_, keyEdges_;
    std::vector<InputEvent> carried_;  // for the next frame
    std::map<std::string, Axis, std::less<>> axes_{
        {"Horizontal", Axis{Key::A, Key::Left, Key::D, Key::Right}},
        {"Vertical", Axis{Key::S, Key::Down, Key::W, Key::Up}}};
    Vec2 mouse_{0, 0};
    Vec2 mouseDelta_{0, 0};
    InputDevice lastDevice_ = InputDevice::None;
    bool focus_ = true;
    bool captured_ = false;
    bool multiTouch_ = true;
    double now_ = 0;
    mutable std::set<std::string, std::less<>> reported_;  // unknown names, logged once
};

}  // namespace zs
