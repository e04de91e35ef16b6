#pragma once
// Clocks of the running engine. Game time is scaled by the time scale (0 freezes it and
// runs no fixed step); unscaled and real time go on regardless. Inside a fixed step,
// deltaTime() is the fixed step length.

#include <cstdint>

namespace zs {

struct Clock {
    double time = 0;          // game clock, seconds
    double unscaledTime = 0;
    double realTime = 0;      // real-time clock; the headless runner advances it by frame time
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this (game clock)
    int maxFixedStepsPerFrame = 8;
    /// Game time accumulated since the last fixed step, as a share of a fixed step, in
    /// [0, 1): drawing blends poses of the last two fixed steps by it.
    float fixedStepFraction = 0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();

    static void Use(Clock* clock);  // the engine installs its clock
};

}  // namespace zs
