/*
 * Turns JSON requests into commands on the running game and turns every outcome, failures
 * included, into a JSON reply. Handle parses the text, HandleRequest builds the reply and catches
 * exceptions, and Run checks the request before calling the command. Commands move game time
 * through StepFrame, which also enforces the frame limit for one request. Log lines and headless
 * sounds are drained into bounded lists after each step and each request, and wait there until a
 * command takes them.
 */
#include "app/Driver.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <fmt/format.h>

#include "app/DriverBotCommands.h"
#include "app/DriverFrameCommands.h"
#include "app/DriverGameConditions.h"
#include "app/DriverInputCommands.h"
#include "app/DriverObjectCommands.h"
#include "app/DriverAdsCommands.h"
#include "app/DriverPlatformCommands.h"
#include "app/DriverUi.h"
#include "app/DriverWaitCommands.h"
#include "app/GameApp.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/TypeInfo.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"

namespace zs {

// The groups add their commands through Add, so sorting waits until all have registered. The quiet
// probes capture `this`, which is sound because a Driver can be neither copied nor moved.
Driver::Driver(GameApp& app, float frameSeconds, std::function<void(const LogLine&)> sink)
    : app_(app), frameSeconds_(frameSeconds), sink_(std::move(sink)) {
    DriverFrameCommands::Register(*this);
    DriverObjectCommands::Register(*this);
    DriverWaitCommands::Register(*this);
    DriverPlatformCommands::Register(*this);
    DriverAdsCommands::Register(*this);
    DriverUi::Register(*this);
    DriverInputCommands::Register(*this);
    DriverBotCommands::Register(*this);
    DriverGameConditions::Register();
    AddStandardQuietProbes();
    std::sort(own_.begin(), own_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    CollectLogs();  // start-up lines: the first "logs" reports them like any other
}

Driver::~Driver() = default;

Engine& Driver::engine() { return app_.engine(); }

void Driver::Add(AutomationCommand command) { own_.push_back(std::move(command)); }

// Own commands are searched first, so one of them hides a registered command of the same name. The
// result may point into `own_`; a later Add can move the elements and leave it dangling.
const AutomationCommand* Driver::FindCommand(std::string_view name) const {
    for (const auto& c : own_)
        if (c.name == name) return &c;
    return AutomationCommands::Find(name);
}

std::vector<const AutomationCommand*> Driver::Commands() const {
    std::vector<const AutomationCommand*> out;
    for (const auto& c : own_) out.push_back(&c);
    // A registered command whose name the driver also has is left out, so the list agrees with
    // what FindCommand would pick.
    for (const AutomationCommand* c : AutomationCommands::All())
        if (std::none_of(own_.begin(), own_.end(), [&](const auto& o) { return o.name == c->name; }))
            out.push_back(c);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

// ---- requests ------------------------------------------------------------------------------

std::string Driver::Handle(std::string_view line) {
    std::string error;
    std::optional<nlohmann::json> request = JsonText::Parse(line, error);
    if (!request)
        return nlohmann::json{{"ok", false}, {"error", "malformed JSON: " + error}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Indent -1 keeps the reply on one line, and the replace handler substitutes invalid UTF-8,
    // which dump would otherwise throw on.
    return HandleRequest(*request).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json Driver::HandleRequest(const nlohmann::json& request) {
    nlohmann::json reply = nlohmann::json::object();
    // The id is echoed as it came, whatever its JSON type, so a client can match replies to
    // requests even when the command fails.
    if (request.is_object() && request.contains("id")) reply["id"] = request["id"];
    // The frame limit counts per request, so the count restarts here; a loop of several StepFrame
    // calls within one command shares it.
    requestFrames_ = 0;
    try {
        nlohmann::json extra = Run(request);
        reply["ok"] = true;
        // The command's fields are merged into the reply after "ok", so a field named "ok" or "id"
        // would replace the one set here. A result that is not an object adds nothing.
        if (extra.is_object())
            for (auto& [k, v] : extra.items()) reply[k] = std::move(v);
    } catch (const AutomationError& e) {
        reply["ok"] = false;
        reply["error"] = e.message;
    } catch (const ReflectError& e) {
        reply["ok"] = false;
        reply["error"] = e.message;
    } catch (const std::exception& e) {
        reply["ok"] = false;
        // These exceptions carry no command name, so it is put in front; a request without a
        // string "cmd" is called "request".
        std::string cmd = request.is_object() && request.value("cmd", nlohmann::json()).is_string()
                              ? request["cmd"].get<std::string>() : "request";
        reply["error"] = JsonText::Quote(cmd, JsonText::kQuoteChars) + ": failed: " + e.what();
    }
    // Messages quote names and values from the request; a long one is cut.
    if (auto error = reply.find("error"); error != reply.end() && error->is_string())
        *error = JsonText::Quote(error->get_ref<const std::string&>(), kMaxErrorChars);
    // Runs on failure too, so lines logged by a command that threw are there for the next read.
    CollectLogs();
    return reply;
}

nlohmann::json Driver::Run(const nlohmann::json& request) {
    if (!request.is_object()) throw AutomationError{"a request must be a JSON object, got " + JsonText::QuoteValue(request)};
    auto cmd = request.find("cmd");
    if (cmd == request.end()) throw AutomationError{"missing 'cmd'"};
    if (!cmd->is_string()) throw AutomationError{"'cmd' must be a string, got " + JsonText::QuoteValue(*cmd)};
    const std::string& name = cmd->get_ref<const std::string&>();
    const AutomationCommand* c = FindCommand(name);
    if (!c) throw AutomationError{fmt::format("unknown command '{}' (\"help\" lists them)", name)};
    // Arguments are checked before the command runs, so a misspelt one changes nothing in the
    // game.
    CheckArgs(*c, request);
    return c->run(AutomationArgs(name, request));
}

// Throws on the first key the command does not list; "id" and "cmd" belong to the request itself.
// For "ads", a key "fil" gives "ads: unknown argument 'fil' (takes: format, fill, ...)".
void Driver::CheckArgs(const AutomationCommand& c, const nlohmann::json& request) const {
    if (std::find(c.args.begin(), c.args.end(), "*") != c.args.end()) return;  // checks its own
    for (auto& [key, _] : request.items()) {
        if (key == "id" || key == "cmd") continue;
        if (std::find(c.args.begin(), c.args.end(), key) == c.args.end())
            throw AutomationError{fmt::format("{}: unknown argument '{}' (takes: {})", c.name, key,
                                              c.args.empty() ? "none" : fmt::format("{}", fmt::join(c.args, ", ")))};
    }
}

// ---- the frame -----------------------------------------------------------------------------

void Driver::StepFrame() {
    // The count rises before the step: with a limit of 10, ten frames run and the eleventh call
    // throws without moving time. A limit of 0 skips the count.
    if (frameLimit_ > 0 && ++requestFrames_ > frameLimit_)
        throw AutomationError{fmt::format("the frame limit of {} a request is reached", frameLimit_)};
    engine().Step(frameSeconds_);
    CollectLogs();
}

// With maxFrames = 3 the test runs at n = 0, 1, 2 and 3, with three steps between, before -1 is
// returned. The test comes before the quit check, so a condition met on the quitting frame still
// counts. A requested quit also gives -1.
long long Driver::StepUntil(const std::function<bool()>& test, long long maxFrames) {
    for (long long n = 0;; ++n) {
        if (test()) return n;
        if (n >= maxFrames || quit_) return -1;
        StepFrame();
    }
}

nlohmann::json Driver::FrameReport() {
    const Clock& c = engine().clock();
    return {{"frame", c.frameCount}, {"time", c.time}};
}

// ---- log lines -----------------------------------------------------------------------------

void Driver::CollectLogs() {
    // Just the headless backend records sounds; with a real audio device this list stays empty.
    if (auto* audio = engine().GetSystem<AudioSystem>(); audio && audio->headless()) {
        for (PlayRecord& r : audio->headless()->Drain()) {
            sounds_.push_back(std::move(r));
            if (sounds_.size() > kMaxUnreadLines) {
                sounds_.pop_front();
                ++droppedSounds_;
            }
        }
    }
    for (LogLine& l : Log::Drain()) {
        // The sink gets the line before it is moved into the list, so it also sees lines that are
        // later dropped as unread.
        if (sink_) sink_(l);
        unread_.push_back(Line{++serial_, std::move(l)});
        // At the cap the oldest line goes and is counted. Serials keep rising, so the remaining
        // ones stay in ascending order.
        if (unread_.size() > kMaxUnreadLines) {
            unread_.pop_front();
            ++dropped_;
        }
    }
}

// Collects first, so lines written since the last step are included. The dropped count restarts at
// zero even when the caller passes null and never sees it.
std::vector<LogLine> Driver::TakeLogs(std::uint64_t* dropped) {
    CollectLogs();
    std::vector<LogLine> out;
    out.reserve(unread_.size());
    for (Line& l : unread_) out.push_back(std::move(l.line));
    unread_.clear();
    if (dropped) *dropped = dropped_;
    dropped_ = 0;
    return out;
}

std::vector<PlayRecord> Driver::TakeSounds(std::uint64_t* dropped) {
    CollectLogs();
    std::vector<PlayRecord> out(std::make_move_iterator(sounds_.begin()), std::make_move_iterator(sounds_.end()));
    sounds_.clear();
    if (dropped) *dropped = droppedSounds_;
    droppedSounds_ = 0;
    return out;
}

// Serials ascend, so the walk from the back can stop at the first old one: with serials 4 to 9 and
// after = 7 it meets 9 and 8, then reverses them. It does not collect first. The pointers refer to
// `unread_` and die when TakeLogs clears it.
std::vector<const Driver::Line*> Driver::LinesAfter(std::uint64_t after) const {
    std::vector<const Line*> out;
    for (auto it = unread_.rbegin(); it != unread_.rend() && it->serial > after; ++it) out.push_back(&*it);
    std::reverse(out.begin(), out.end());
    return out;
}

void Driver::AddStandardQuietProbes() {
    AddQuietProbe([this](const GameObject*) -> std::string {
        auto* tweens = engine().GetSystem<TweenSystem>();
        std::vector<const GameObject*> on;
        std::size_t n = tweens ? tweens->MovingCount(engine().clock().timeScale, &on) : 0;
        if (!n) return "";
        std::string names;
        for (const GameObject* go : on) names += (names.empty() ? "" : ", ") + go->path();
        // The count can exceed the objects listed: 5 tweens with 3 paths ends in ", ..." to show
        // that the list is not one path per tween.
        return fmt::format("{} tween(s) running (on {}{})", n, names, n > on.size() ? ", ..." : "");
    });
    AddQuietProbe([this](const GameObject*) -> std::string {
        const ScriptedInputSource* s = app_.scriptedInput();
        std::size_t n = s ? s->pendingFrames() : 0;
        return n ? fmt::format("{} input frame(s) queued", n) : "";
    });
    AddQuietProbe([](const GameObject* target) -> std::string {
        // With no target, or a target without a Button, this probe has no objection.
        const Button* b = target ? target->GetComponent<Button>() : nullptr;
        return b && !b->IsInteractable() ? fmt::format("target '{}' not interactable", target->path()) : "";
    });
}

// Runs every probe rather than stopping at the first reason, so a failed wait can report all that
// is still busy, joined with "; ".
std::string Driver::QuietReasons(const GameObject* target) const {
    std::string out;
    for (const QuietProbe& p : quietProbes_) {
        std::string r = p(target);
        if (!r.empty()) out += (out.empty() ? "" : "; ") + r;
    }
    return out;
}

}  // namespace zs
