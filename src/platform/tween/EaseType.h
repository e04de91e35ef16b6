#pragma once
// Ease curves and loop types of the tween engine, by the names game code and content use
// ("easeOutBounce", "spring", "pingPong"). Curves are normalised: f(0) = 0, f(1) = 1;
// spring, back and elastic overshoot in between. `punch` is the exception: it starts and
// ends at 0 and swings around it (a punch adds f(t) × amount to a resting value).

#include <cstdint>
#include <optional>
#include <string_view>

namespace zs {

enum class EaseType : std::uint8_t {
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    linear, spring,
    easeInBounce, easeOutBounce, easeInOutBounce,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    punch,
};
inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::punch) + 1;

/// none: play once; loop: restart from the start; pingPong: run back and forth.
enum class LoopType : std::uint8_t { none, loop, pingPong };

/// The curve at progress t (clamped to [0, 1]).
float Ease(EaseType type, float t);

const char* EaseName(EaseType type);
std::optional<EaseType> FindEase(std::string_view name);
/// Content-facing lookup: an unknown name logs an error naming it (and `where`, e.g.
/// "file.json: entry") and gives `fallback`.
EaseType EaseByName(std::string_view name, std::string_view where = {},
                    EaseType fallback = EaseType::linear);

const char* LoopName(LoopType type);
std::optional<LoopType> FindLoop(std::string_view name);

}  // namespace zs
