/*
 * Turns requests into finger, key and axis events on the scripted input source. Each command
 * checks its arguments, queues its events and ends in Finish, which by default steps frames until
 * the source has none pending and then merges the frame report into the reply. Game code therefore
 * runs only inside Finish, after the events are queued. With waiting switched off, events stay
 * queued for a later command that steps frames.
 */
#include "app/DriverInputCommands.h"

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/DriverTargets.h"
#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/input/Key.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace zs {
namespace {

constexpr int kMaxFrames = 100000;

// The pointer is dereferenced right after the check, so this relies on Fail not returning.
ScriptedInputSource& Source(Driver& d, const AutomationArgs& a) {
    ScriptedInputSource* s = d.app().scriptedInput();
    if (!s) a.Fail("no scripted input in this build (a real input device is in use)");
    return *s;
}

int Finger(const AutomationArgs& a) { return static_cast<int>(a.Int("finger", 0, 9, 0)); }

Vec2 Point(const AutomationArgs& a, const char* name) {
    const nlohmann::json& v = a.Value(name);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        a.Fail(name, "a screen point [x, y] in pixels");
    Vec2 p(v[0].get<float>(), v[1].get<float>());
    // The upper bounds are exclusive: on a screen 1080 pixels wide, x may be 0 or 1079.5 but not
    // 1080.
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) || p.y >= static_cast<float>(Screen::height()))
        a.Fail(name, fmt::format("a point on the {}x{} screen", Screen::width(), Screen::height()));
    return p;
}

Key ParseKey(const AutomationArgs& a) {
    std::string name = a.String("key");
    // The search begins at 1, so the key with value 0 cannot be asked for by name. Names must
    // match exactly, including case.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i)
        if (KeyName(static_cast<Key>(i)) == name) return static_cast<Key>(i);
    a.Fail("key", "a key name such as \"Space\", \"Escape\", \"W\", \"Alpha1\" or \"F1\"");
}

// Steps until the game has polled every queued input frame, unless told not to wait.
nlohmann::json Finish(Driver& d, const AutomationArgs& a, nlohmann::json reply = nlohmann::json::object()) {
    ScriptedInputSource& s = Source(d, a);
    long long n = 0;
    // Without waiting no frame is stepped, "frames" is 0 and "queued" shows what is still to be
    // polled. The frame limit keeps a queue that does not drain from blocking the session for
    // good.
    if (a.Bool("wait", true)) n = d.StepUntil([&] { return s.pendingFrames() == 0; }, kMaxFrames);
    nlohmann::json frame = d.FrameReport();  // items() must not outlive what it walks
    // Keys of the frame report replace equal keys already in the reply, and "frames" and "queued"
    // are written last, so they win over both.
    for (auto& [k, v] : frame.items()) reply[k] = v;
    reply["frames"] = n;
    reply["queued"] = s.pendingFrames();
    return reply;
}

}  // namespace

void DriverInputCommands::Register(Driver& d) {
    d.Add({"press", "tap a UI button at its rectangle's centre, as a finger would", {"object", "objectId", "finger", "wait"},
           [&d](const AutomationArgs& a) {
        GameObject& go = DriverTargets::Object(a, d.engine());
        const auto* rt = go.GetComponent<RectTransform>();
        if (!rt) a.Fail(fmt::format("object '{}' is not a UI control (no RectTransform)", go.path()));
        if (!go.activeInHierarchy()) a.Fail(fmt::format("object '{}' is inactive", go.path()));
        // The Button is optional: any object with a RectTransform can be pressed, and only a
        // Button that is present and not interactable is refused.
        if (const Button* b = go.GetComponent<Button>(); b && !b->IsInteractable())
            a.Fail(fmt::format("button '{}' is not interactable", go.path()));
        Vec2 c = rt->screenRect().center();
        // The raycast comes before the tap is queued, so a press that is refused here leaves no
        // input behind.
        GameObject* top = GraphicRaycaster::TopAt(c);
        if (!top) a.Fail(fmt::format("nothing hittable at '{}''s centre ({:.0f}, {:.0f})", go.path(), c.x, c.y));
        // A hit on a descendant is accepted, because a button's own label or icon may be the
        // topmost graphic at its centre.
        if (top != &go && !top->transform().IsChildOf(&go.transform()))
            a.Fail(fmt::format("'{}' is covered by '{}' at ({:.0f}, {:.0f})", go.path(), top->path(), c.x, c.y));
        Source(d, a).Tap(Finger(a), c);
        // The path of the hit object is read before Finish steps any frame; the tap may destroy
        // that object, after which the pointer could not be used.
        return Finish(d, a, {{"at", {c.x, c.y}}, {"hit", top->path()}});
    }});

    d.Add({"tap", "a finger down and up at a screen point", {"at", "finger", "wait"}, [&d](const AutomationArgs& a) {
        Vec2 p = Point(a, "at");
        Source(d, a).Tap(Finger(a), p);
        // The raycast runs before Finish steps frames, so "hit" names what lay under the point
        // before the tap took effect, or null if nothing did. Unlike "press", a tap on empty space
        // is not an error.
        GameObject* top = GraphicRaycaster::TopAt(p);
        return Finish(d, a, {{"hit", top ? nlohmann::json(top->path()) : nlohmann::json()}});
    }});

    d.Add({"drag", "a finger down at one point, moved to another over N frames, lifted",
           {"from", "to", "frames", "finger", "wait"}, [&d](const AutomationArgs& a) {
        // Both points are checked before anything is queued, so a bad "to" cannot leave a finger
        // down at "from".
        Vec2 from = Point(a, "from"), to = Point(a, "to");
        Source(d, a).Drag(Finger(a), from, to, static_cast<int>(a.Int("frames", 1, kMaxFrames, 10)));
        return Finish(d, a);
    }});

    d.Add({"hold", "a finger down at a point for N frames, then lifted", {"at", "frames", "finger", "wait"},
           [&d](const AutomationArgs& a) {
        Vec2 p = Point(a, "at");
        ScriptedInputSource& s = Source(d, a);
        int f = Finger(a);
        s.Press(f, p);
        // Moves the queue on by the given number of frames between the press and the release.
        // There is no default length, so "frames" must be given.
        s.NextFrame(static_cast<int>(a.Int("frames", 1, kMaxFrames)));
        s.Release(f);
        return Finish(d, a);
    }});

    d.Add({"touch", "one finger event: down, move, up or cancel", {"phase", "at", "finger", "wait"},
           [&d](const AutomationArgs& a) {
        std::string phase = a.String("phase");
        ScriptedInputSource& s = Source(d, a);
        int f = Finger(a);
        // "at" is read only for down and move; up and cancel need just the finger.
        if (phase == "down") s.Press(f, Point(a, "at"));
        else if (phase == "move") s.Move(f, Point(a, "at"));
        else if (phase == "up") s.Release(f);
        else if (phase == "cancel") s.Cancel(f);
        else a.Fail("phase", "\"down\", \"move\", \"up\" or \"cancel\"");
        s.NextFrame();
        return Finish(d, a);
    }});

    d.Add({"key", "a key: tapped (down, up next frame), held down, or released", {"key", "action", "wait"},
           [&d](const AutomationArgs& a) {
        Key key = ParseKey(a);
        std::string action = a.String("action", "tap");
        ScriptedInputSource& s = Source(d, a);
        if (action == "tap") s.TapKey(key);
        else if (action == "down") s.HoldKey(key);
        else if (action == "up") s.ReleaseKey(key);
        else a.Fail("action", "\"tap\", \"down\" or \"up\"");
        s.NextFrame();
        return Finish(d, a);
    }});

    d.Add({"axis", "hold an input axis (\"Horizontal\", \"Vertical\") at a value, or clear it", {"axis", "value", "clear", "wait"},
           [&d](const AutomationArgs& a) {
        std::string axis = a.String("axis");
        ScriptedInputSource& s = Source(d, a);
        // The two sides are equal when both arguments are given or neither is. A value with
        // "clear" true compares true with true, and an empty request compares false with false, so
        // both fail; "clear": false without a value fails as well.
        if (a.Has("value") == a.Bool("clear", false)) a.Fail("give 'value' or 'clear': true");
        if (a.Has("value")) s.SetAxis(axis, static_cast<float>(a.Number("value", -1, 1)));
        else s.ClearAxis(axis);
        s.NextFrame();
        return Finish(d, a);
    }});
}

}  // namespace zs
