#pragma once
// Builds each frame's input in the engine's input phase: polls its source and installs the
// result as what Input (Input.h) reads.
//
// Systems run in the order they were added to the engine, so add this one before the UI
// event system: the UI reads this frame's touches in its own OnInput, after this one.

#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"

namespace zs {

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);
    ~InputSystem() override;

    /// Replaces the source; returns it for the caller to drive.
    template <class T>
    T* SetSource(std::unique_ptr<T> source) {
        T* raw = source.get();
        source_ = std::move(source);
        return raw;
    }
    InputSource* source() const { return source_.get(); }
    /// A second source polled after the first each frame: the device's input next to the
    /// driver's script on the desktop.
    template <class T>
    T* AddSource(std::unique_ptr<T> source) {
        T* raw = source.get();
        extra_.push_back(std::move(source));
        return raw;
    }
    /// This frame's input (what Input reads).
    InputState& state() { return state_; }

    /// Polls the source and builds the frame.
    void OnInput(Engine& engine) override;

private:
    std::unique_ptr<InputSource> source_;
    std::vector<std::unique_ptr<InputSource>> extra_;
    InputState state_;
    std::vector<InputEvent> events_;
};

}  // namespace zs
