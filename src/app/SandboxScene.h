#pragma once
// "Sandbox": a small built-in scene so the headless runner and the driver have something
// real to run before (and besides) the game's scenes. Not part of the game.

namespace zs {

class Engine;

class SandboxScene {
public:
    static constexpr const char* kName = "Sandbox";
    /// Far above the game's scenes, so it never becomes the first scene by accident.
    static constexpr int kBuildIndex = 1000;
    static void Build(Engine& engine);
};

}  // namespace zs
