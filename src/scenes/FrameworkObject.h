#pragma once
// The framework's object: the ad manager and the framework's pages ("FrameworkPages"), on
// one object that survives every scene load. The loading scene builds it at start; a scene
// opened first without it (a sample scene by `--scene`) builds it through Ensure.

namespace zs {

class Engine;
class GameObject;

class FrameworkObject {
public:
    static constexpr const char* kName = "Framework";
    static constexpr int kFirstSampleIndex = 20;  ///< the sample scenes: 20..24

    /// Builds the object unless an ad manager exists; returns it (null when it exists
    /// elsewhere already).
    static GameObject* Ensure(Engine& engine);
    /// The pages under `parent`, wired to the ad manager's item-display object.
    static GameObject* AddPages(Engine& engine, GameObject& parent);
};

}  // namespace zs
