/*
 * Registers two commands that advance the game through Driver::StepUntil() until a test passes or
 * the frame limit is reached. Both answer with the driver's frame report plus the number of frames
 * stepped, and both fail with what was still missing. The handlers keep a reference to the driver,
 * so it must outlive them.
 */
#include "app/DriverWaitCommands.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/DriverCondition.h"
#include "platform/engine/Engine.h"

namespace zs {
namespace {
constexpr long long kMaxFrames = 10'000'000;
constexpr long long kDefaultFrames = 600;  // 10 s at 60 frames a second
}  // namespace

void DriverWaitCommands::Register(Driver& d) {
    // "*": its arguments depend on the registered conditions, so it checks them itself.
    d.Add({"until", "step until a condition holds, at most maxFrames (default 600)", {"*"},
           [&d](const AutomationArgs& a) {
        // "id" and "cmd" belong to the request itself and pass; another key must be one the
        // conditions take.
        std::vector<std::string> allowed = DriverCondition::ArgNames();
        for (auto& [key, _] : a.request().items())
            if (key != "id" && key != "cmd" && std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                a.Fail(fmt::format("unknown argument '{}' (takes: {})", key, fmt::join(allowed, ", ")));
        DriverCondition cond = DriverCondition::Parse(a, d);
        long long maxFrames = a.Int("maxFrames", 0, kMaxFrames, kDefaultFrames);
        long long n = d.StepUntil([&] { return cond.Test(); }, maxFrames);
        // A negative count means the limit was reached first; 0 is a success without a step.
        if (n < 0) a.Fail(fmt::format("not met after {} frames: {}", maxFrames, cond.Describe()));
        nlohmann::json r = d.FrameReport();
        r["frames"] = n;
        return r;
    }});

    d.Add({"quiet", "step until nothing is moving and the target control is ready", {"target", "maxFrames"},
           [&d](const AutomationArgs& a) {
        std::string target = a.String("target", "");
        long long maxFrames = a.Int("maxFrames", 0, kMaxFrames, kDefaultFrames);
        // Looks the target up anew for each test, so one that appears or becomes active during the
        // wait is noticed. An empty text means quiet.
        auto reasons = [&] {
            const GameObject* go = nullptr;
            std::string out;
            if (!target.empty()) {
                go = d.engine().FindAny(target);
                if (!go) out = fmt::format("target '{}' not found", target);
                else if (!go->activeInHierarchy()) out = fmt::format("target '{}' inactive", target);
            }
            std::string more = d.QuietReasons(go);
            if (!more.empty()) out += (out.empty() ? "" : "; ") + more;
            return out;
        };
        long long n = d.StepUntil([&] { return reasons().empty(); }, maxFrames);
        // Evaluated again here, so the message gives the reasons that hold now.
        if (n < 0) a.Fail(fmt::format("not quiet after {} frames: {}", maxFrames, reasons()));
        nlohmann::json r = d.FrameReport();
        r["frames"] = n;
        return r;
    }});
}

}  // namespace zs
