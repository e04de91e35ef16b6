/*
 * Answers time queries from whichever Clock is installed, through one pointer that is never null:
 * passing null to Use selects the fallback.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace zs {
namespace {
Clock g_fallback;  // read before any engine exists: all zero, scale 1
Clock* g_clock = &g_fallback;
}  // namespace

void Time::Use(Clock* clock) { g_clock = clock ? clock : &g_fallback; }
float Time::deltaTime() { return g_clock->inFixedStep ? g_clock->fixedDeltaTime * (g_clock->timeScale > 0 ? 1.0f : 0.0f) : g_clock->deltaTime; }
float Time::unscaledDeltaTime() { return g_clock->unscaledDeltaTime; }
float Time::fixedDeltaTime() { return g_clock->fixedDeltaTime; }
double Time::time() { return g_clock->inFixedStep ? g_clock->fixedTime : g_clock->time; }
double Time::unscaledTime() { return g_clock->unscaledTime; }
double Time::realtimeSinceStartup() { return g_clock->realTime; }
float Time::timeScale() { return g_clock->timeScale; }
// Negative scales become 0.
void Time::SetTimeScale(float s) { g_clock->timeScale = std::max(0.0f, s); }
std::uint64_t Time::frameCount() { return g_clock->frameCount; }

}  // namespace zs
