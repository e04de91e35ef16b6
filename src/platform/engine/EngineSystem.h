#pragma once
// A module that takes part in the frame (physics, navigation, animation, input, audio,
// rendering). Systems run in the order they were added, at the phases of Engine.h.

#include <string>

namespace zs {

class Engine;
struct SceneInfo;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput(Engine&) {}
    /// After the fixed updates of one fixed step: step the simulation, deliver contacts.
    virtual void OnFixedStep(Engine&, float /*dt*/) {}
    /// After the updates (navigation agents move here).
    virtual void OnUpdate(Engine&, float /*dt*/) {}
    virtual void OnAnimate(Engine&, float /*dt*/) {}
    virtual void OnIK(Engine&) {}
    virtual void OnRender(Engine&) {}
    virtual void OnEndOfFrame(Engine&) {}
    /// The old scene's objects are gone; the new scene is about to be built.
    virtual void OnSceneUnloaded(Engine&) {}
    /// The new scene is built and awake, before the scene-loaded notification. A non-empty
    /// result fails the load with that reason.
    virtual std::string OnSceneBuilt(Engine&, const SceneInfo&) { return {}; }
};

}  // namespace zs
