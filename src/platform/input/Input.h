#pragma once
// What game code reads: this frame's touches, axes, buttons, keys and the pointer, as built
// by the InputSystem in the input phase. Without an input system everything reads as idle.

#include <string_view>

#include "platform/input/InputState.h"

namespace zs {

class Input {
public:
    /// Fingers down (or lifted) this frame; the mouse counts as finger 0 while pressed.
    static int touchCount() { return State().touchCount(); }
    /// 0 <= index < touchCount().
    static const Touch& GetTouch(int index) { return State().GetTouch(index); }
    /// Default on. Off: only the first finger down is reported.
    static bool multiTouchEnabled() { return State().multiTouchEnabled(); }
    static void SetMultiTouchEnabled(bool on) { State().SetMultiTouchEnabled(on); }

    /// "Horizontal" or "Vertical", in [-1, 1], smoothed over about 1/3 s.
    static float GetAxis(std::string_view name) { return State().GetAxis(name); }
    /// -1, 0 or 1 from the keys (or the value a script set).
    static float GetAxisRaw(std::string_view name) { return State().GetAxisRaw(name); }
    /// "Jump": held / went down this frame / went up this frame.
    static bool GetButton(std::string_view name) { return State().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return State().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return State().GetButtonUp(name); }
    /// Development keys and the back key (Key::Escape).
    static bool GetKey(Key key) { return State().GetKey(key); }
    static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return State().GetKeyUp(key); }
    /// Pixels from the bottom-left corner.
    static Vec2 mousePosition() { return State().mousePosition(); }
    static Vec2 mouseScrollDelta() { return State().mouseScrollDelta(); }
    /// Captured pointer movement this frame (mouse look), pixels, y up.
    static Vec2 mouseDelta() { return State().mouseDelta(); }
    /// Finger or mouse and keyboard, whichever was used last.
    static InputDevice lastDevice() { return State().lastDevice(); }
    static bool hasFocus() { return State().hasFocus(); }
    /// Ask for the pointer to be captured while playing; released without focus.
    static void SetPointerCaptured(bool on) { State().SetPointerCaptured(on); }
    static bool pointerCaptured() { return State().pointerCaptured(); }

    /// The input system installs its state (null: idle input).
    static void Use(InputState* state);
    static InputState& State();
};

}  // namespace zs
