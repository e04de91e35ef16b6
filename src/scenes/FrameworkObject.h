#pragma once
// The framework's object is the loading scene's: the ad manager, adapter, configuration
// reader and the framework's pages, on one root that survives every scene load. A sample
// scene opened first (`--scene MenuSample`) has no loading scene before it, so it builds
// the loading scene's objects itself, with the menu's opening switched off: the framework
// then runs as it would after the loading scene, and the tester stays on the samples.

namespace zs {

class Engine;

class FrameworkObject {
public:
    static constexpr int kFirstSampleIndex = 20;  ///< the sample scenes: 20..24
    /// Where the framework's pages sit below the scene roots.
    static constexpr const char* kPagesPath = "Framework/Canvas/PopUps/FrameworkPages";

    /// Builds the loading scene's objects unless an ad manager exists.
    static void Ensure(Engine& engine);
};

}  // namespace zs
