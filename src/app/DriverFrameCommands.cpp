/*
 * Registers the commands that inspect the session and move it forward: they list commands and
 * scenes, load a scene, run frames by count or by game time, set the time scale, hash the state
 * and ask for the end. The handlers keep no state of their own; they capture the driver by
 * reference, so it must outlive its registered commands. Those that run frames go through the
 * driver's StepFrame or StepUntil and answer with its frame report.
 */
#include "app/DriverFrameCommands.h"

#include <cmath>

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "app/StateHash.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"

namespace zs {
namespace {
// The most frames one step or advance request may ask for, and the cap on the budget that advance
// works out for itself.
constexpr long long kMaxFrames = 10'000'000;

// Scene names joined as "A, B" for an error message; empty when no scene is registered.
std::string SceneList(const GameApp& app) {
    std::string out;
    for (const SceneInfo& s : app.scenes()) out += (out.empty() ? "" : ", ") + s.name;
    return out;
}
}  // namespace

void DriverFrameCommands::Register(Driver& d) {
    d.Add({"help", "every command with its arguments", {}, [&d](const AutomationArgs&) {
        nlohmann::json list = nlohmann::json::array();
        // The commands are collected when help is called, so those registered after this one are
        // listed too.
        for (const AutomationCommand* c : d.Commands())
            list.push_back({{"cmd", c->name}, {"args", c->args}, {"summary", c->summary}});
        return nlohmann::json{{"commands", list}};
    }});

    d.Add({"status", "scene, frame, clocks, seed and object count", {}, [&d](const AutomationArgs&) {
        const Clock& c = d.engine().clock();
        return nlohmann::json{{"scene", d.engine().activeScene().name},
                              {"buildIndex", d.engine().activeScene().buildIndex},
                              {"frame", c.frameCount},
                              {"time", c.time},
                              {"unscaledTime", c.unscaledTime},
                              {"realTime", c.realTime},
                              {"timeScale", c.timeScale},
                              {"frameTime", d.frameSeconds()},
                              {"seed", d.app().seed()},
                              {"objects", d.engine().objectCount()},
                              {"deviceTime", DeviceClock::Now()}};
    }});

    d.Add({"scenes", "the registered scenes by build index", {}, [&d](const AutomationArgs&) {
        nlohmann::json list = nlohmann::json::array();
        for (const SceneInfo& s : d.app().scenes()) list.push_back({{"name", s.name}, {"buildIndex", s.buildIndex}});
        return nlohmann::json{{"scenes", list}};
    }});

    d.Add({"load", "load a scene by name, at once", {"scene"}, [&d](const AutomationArgs& a) {
        std::string name = a.String("scene");
        // An unknown name is refused before LoadScene is called, and the message lists the names
        // that would work.
        if (!d.engine().HasScene(name)) a.Fail(fmt::format("no scene '{}' (scenes: {})", name, SceneList(d.app())));
        // Either a false return or a recorded error text counts as a failed load, so both are
        // looked at.
        if (!d.engine().LoadScene(name) || !d.engine().lastLoadError().empty())
            a.Fail(fmt::format("scene '{}' failed to load: {}", name, d.engine().lastLoadError()));
        nlohmann::json r = d.FrameReport();
        r["scene"] = d.engine().activeScene().name;
        r["buildIndex"] = d.engine().activeScene().buildIndex;
        return r;
    }});

    d.Add({"step", "run N frames of the fixed frame time", {"frames"}, [&d](const AutomationArgs& a) {
        long long n = a.Int("frames", 1, kMaxFrames);
        // A quit requested on one of the frames ends the loop early, so fewer than n frames may
        // have run.
        for (long long i = 0; i < n && !d.quitRequested(); ++i) d.StepFrame();
        return d.FrameReport();
    }});

    d.Add({"advance", "run frames until T more seconds of game time have passed", {"seconds", "maxFrames"},
           [&d](const AutomationArgs& a) {
        double seconds = a.Number("seconds", 0, 1e7);
        const Clock& c = d.engine().clock();
        // The estimate below divides by the time scale, so zero has to be turned away first.
        if (c.timeScale <= 0) a.Fail("the time scale is 0, so the game clock does not move (use step)");
        // In double, capped before the cast: at a tiny time scale the guess is beyond any integer.
        double guess = std::ceil(seconds / (static_cast<double>(d.frameSeconds()) * c.timeScale));
        // Twice the estimate plus 10 leaves slack, for instance if the time scale drops on the
        // way. For 2 seconds with frames of 0.25 s at scale 0.5 the estimate is 2 / 0.125 = 16
        // frames, and the budget 42.
        long long fallback = static_cast<long long>(std::min(static_cast<double>(kMaxFrames), guess * 2 + 10));
        long long maxFrames = a.Int("maxFrames", 0, kMaxFrames, fallback);
        // The clock is a sum of frame times and may land a hair below the exact target; the 1e-9
        // keeps that rounding from costing one more frame. With 0 seconds the target is already
        // met.
        const double start = c.time, target = start + seconds - 1e-9;
        // c is a reference, so the test sees the clock move. A negative count means the target was
        // not reached within maxFrames.
        long long n = d.StepUntil([&] { return c.time >= target; }, maxFrames);
        if (n < 0)
            a.Fail(fmt::format("the game clock moved only {:.4f} of {} s in {} frames (time scale {})",
                               c.time - start, seconds, maxFrames, c.timeScale));
        nlohmann::json r = d.FrameReport();
        r["frames"] = n;
        return r;
    }});

    d.Add({"timescale", "set the time scale (0 pauses the game clock)", {"scale"}, [&d](const AutomationArgs& a) {
        // The reply reads the scale back from the engine's clock instead of echoing the argument.
        Time::SetTimeScale(static_cast<float>(a.Number("scale", 0, 100)));
        return nlohmann::json{{"timeScale", d.engine().clock().timeScale}};
    }});

    d.Add({"hash", "the state hash of every object", {}, [&d](const AutomationArgs&) {
        // The frame number goes with the hash because hashes of two runs are only comparable at
        // the same frame.
        return nlohmann::json{{"hash", StateHash::Hex(StateHash::Of(d.engine()))},
                              {"frame", d.engine().clock().frameCount}};
    }});

    d.Add({"quit", "end the session", {}, [&d](const AutomationArgs&) {
        // This only raises the request; the command still replies, with an empty object.
        d.RequestQuit();
        return nlohmann::json::object();
    }});
}

}  // namespace zs
