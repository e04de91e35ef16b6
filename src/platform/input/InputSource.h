#pragma once
// Where a frame's input comes from: SDL events (SdlInputSource) or a script
// (ScriptedInputSource). The input system polls its source once a frame.

#include <vector>

#include "platform/input/InputEvent.h"

namespace zs {

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends what happened since the last poll, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace zs
