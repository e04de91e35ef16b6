#pragma once
// One raw input happening, as a source reports it. Positions are screen pixels with the
// origin at the bottom-left corner.

#include <string>

#include "platform/engine/Math.h"
#include "platform/input/Key.h"

namespace zs {

struct InputEvent {
    enum class Type {
        PointerDown,    // finger (or mouse button) down at position
        PointerMove,    // finger moved to position
        PointerUp,      // finger lifted at position
        PointerCancel,  // the system took the finger away (a call, a gesture)
        KeyDown,
        KeyUp,
        MouseMove,  // pointer hovers at position, pressed or not
        SetAxis,    // axis `axis` reads `value` until cleared (bots, the driver)
        ClearAxis,
        Scroll,     // mouse wheel: `position` is the turn (x right, y away from the user), in notches
        MouseDelta,  // captured pointer moved by position (pixels, y up)
        Focus,       // the window gained (value 1) or lost (value 0) the keyboard focus
    };
    Type type = Type::PointerDown;
    int finger = 0;
    Vec2 position{0, 0};
    Key key = Key::Unknown;
    std::string axis{};
    float value = 0;
    bool fromMouse = false;  // a pointer event made by the mouse, not a finger
};

}  // namespace zs
