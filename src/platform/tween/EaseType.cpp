/*
 * Maps ease and loop types to curves and names. Ease handles the ends of the range itself and
 * looks up the curve for what lies between in a table indexed by the enum's value. The same table
 * serves the name lookups in both directions, so its order and the enum's must change together.
 * Most curves come from tweeny; linear, spring and punch are worked out here.
 */
#include "platform/tween/EaseType.h"

#include <array>
#include <cmath>
#include <numbers>

#include <tweeny/easing.h>

#include "platform/engine/Log.h"

namespace zs {
namespace {

using tweeny::easing;
constexpr float kPi = std::numbers::pi_v<float>;

// A wobble that settles on 1, overshooting by about 5 % around the middle.
float Spring(float t) {
    // At t = 0 the sine and t are both 0; at t = 1 the power is 0 and the last factor 1, so the
    // ends are exact. At t = 0.5 the first bracket is about 0.72 × 0.22 + 0.5 = 0.66, and times
    // 1.6 that gives about 1.05.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
           (1.0f + 1.2f * (1.0f - t));
}

// A decaying swing around 0: out to the full amount within the first tenth, back past 0,
// and settled at 0 by t = 1. Normalised so the first peak is exactly 1.
float PunchRaw(float t) { return std::exp(-5.0f * t) * std::sin(t * 2.0f * kPi * 2.5f) * (1.0f - t); }
float Punch(float t) {
    // Searched once, on the first call, in steps of a thousandth. The raw curve peaks at about
    // 0.59 near t = 0.08. Later swings are smaller because both the exponential and 1 - t shrink,
    // so the largest sample is the first peak.
    static const float peak = [] {
        float best = 0;
        for (int i = 1; i < 1000; ++i) best = std::fmax(best, PunchRaw(i / 1000.0f));
        return best;
    }();
    return PunchRaw(t) / peak;
}

// tweeny's easings take a position and the start and end values; 0 and 1 give the normalised
// curve. The template is needed because each easing is a type of its own.
template <class E>
float Run(const E& e, float t) { return e.run(t, 0.0f, 1.0f); }

// A plain function pointer is enough because none of the lambdas captures anything.
struct Entry {
    const char* name;
    float (*fn)(float);
};

// Order matches EaseType.
const std::array<Entry, kEaseTypeCount> kEases{{
    {"easeInQuad", [](float t) { return Run(easing::quadraticIn, t); }},
    {"easeOutQuad", [](float t) { return Run(easing::quadraticOut, t); }},
    {"easeInOutQuad", [](float t) { return Run(easing::quadraticInOut, t); }},
    {"easeInCubic", [](float t) { return Run(easing::cubicIn, t); }},
    {"easeOutCubic", [](float t) { return Run(easing::cubicOut, t); }},
    {"easeInOutCubic", [](float t) { return Run(easing::cubicInOut, t); }},
    {"easeInQuart", [](float t) { return Run(easing::quarticIn, t); }},
    {"easeOutQuart", [](float t) { return Run(easing::quarticOut, t); }},
    {"easeInOutQuart", [](float t) { return Run(easing::quarticInOut, t); }},
    {"easeInQuint", [](float t) { return Run(easing::quinticIn, t); }},
    {"easeOutQuint", [](float t) { return Run(easing::quinticOut, t); }},
    {"easeInOutQuint", [](float t) { return Run(easing::quinticInOut, t); }},
    {"easeInSine", [](float t) { return Run(easing::sinusoidalIn, t); }},
    {"easeOutSine", [](float t) { return Run(easing::sinusoidalOut, t); }},
    {"easeInOutSine", [](float t) { return Run(easing::sinusoidalInOut, t); }},
    {"easeInExpo", [](float t) { return Run(easing::exponentialIn, t); }},
    {"easeOutExpo", [](float t) { return Run(easing::exponentialOut, t); }},
    {"easeInOutExpo", [](float t) { return Run(easing::exponentialInOut, t); }},
    {"easeInCirc", [](float t) { return Run(easing::circularIn, t); }},
    {"easeOutCirc", [](float t) { return Run(easing::circularOut, t); }},
    {"easeInOutCirc", [](float t) { return Run(easing::circularInOut, t); }},
    {"linear", [](float t) { return t; }},
    {"spring", Spring},
    {"easeInBounce", [](float t) { return Run(easing::bounceIn, t); }},
    {"easeOutBounce", [](float t) { return Run(easing::bounceOut, t); }},
    {"easeInOutBounce", [](float t) { return Run(easing::bounceInOut, t); }},
    {"easeInBack", [](float t) { return Run(easing::backIn, t); }},
    {"easeOutBack", [](float t) { return Run(easing::backOut, t); }},
    {"easeInOutBack", [](float t) { return Run(easing::backInOut, t); }},
    {"easeInElastic", [](float t) { return Run(easing::elasticIn, t); }},
    {"easeOutElastic", [](float t) { return Run(easing::elasticOut, t); }},
    {"easeInOutElastic", [](float t) { return Run(easing::elasticInOut, t); }},
    {"punch", Punch},
}};

// Order matches LoopType, whose values are used as indices.
constexpr std::array<const char*, 3> kLoops{"none", "loop", "pingPong"};

}  // namespace

float Ease(EaseType type, float t) {
    // Pinned ends: some equations (expo) only come close to 0 and 1.
    if (type == EaseType::punch) return t <= 0 || t >= 1 ? 0.0f : Punch(t);
    // Progress outside the range is held at the ends: -0.2 gives 0 and 1.3 gives 1. The curves
    // below only see values strictly between.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The type is used as an index unchecked here, so it must be one of the enumerators.
    return kEases[static_cast<int>(type)].fn(t);
}

// Accepts any value, even one cast from a bad number: outside the table it gives "?", never null,
// so the result can go straight into a log line.
const char* EaseName(EaseType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kEaseTypeCount ? kEases[i].name : "?";
}

// Compares the whole name, case included, so "easeoutquad" finds nothing. The position found is
// cast back to the enum.
std::optional<EaseType> FindEase(std::string_view name) {
    for (int i = 0; i < kEaseTypeCount; ++i)
        if (name == kEases[i].name) return static_cast<EaseType>(i);
    return std::nullopt;
}

// For `where` "a.json: hit" and the name "bouncy" the log reads "a.json: hit: unknown ease type
// 'bouncy' (using linear)". An empty `where` drops the separator too.
EaseType EaseByName(std::string_view name, std::string_view where, EaseType fallback) {
    if (auto e = FindEase(name)) return *e;
    Log::Errorf("{}{}unknown ease type '{}' (using {})", where, where.empty() ? "" : ": ", name,
                EaseName(fallback));
    return fallback;
}

const char* LoopName(LoopType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 3 ? kLoops[i] : "?";
}

// Same exact match as FindEase; an unknown name gives nullopt and no log line, so the caller
// decides what to do.
std::optional<LoopType> FindLoop(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (name == kLoops[i]) return static_cast<LoopType>(i);
    return std::nullopt;
}

}  // namespace zs
