/*
 * Gathers the events of the main source and then the extra ones, and has state_ build the frame
 * that Input reads.
 */
#include "platform/input/InputSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace zs {

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
    Input::Use(&state_);
}

InputSystem::~InputSystem() {
    // A state installed by a later system is left in place.
    if (&Input::State() == &state_) Input::Use(nullptr);
}

void InputSystem::OnInput(Engine& engine) {
    events_.clear();
    if (source_) source_->Poll(events_);
    for (auto& extra : extra_) extra->Poll(events_);
    // Unscaled: the pause screen still needs touches and keys.
    state_.Build(events_, engine.clock().unscaledDeltaTime, engine.clock().unscaledTime);
}

}  // namespace zs
