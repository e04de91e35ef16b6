#pragma once
// Tweens for game code, on the current engine's TweenSystem (added on first use when the
// app has not added one). TweenSystem.h states the rules; in short: a tween belongs to its
// target object and dies with it (or when it goes inactive), callbacks die with `owner`.
//
//   zs::TweenDef d;  d.time = 0.5f;  d.ease = zs::EaseType::spring;
//   zs::Tween::ScaleTo(button, {1.1f, 1.1f, 1}, d);
//   zs::Tween::Value(label, 0.0f, 1.0f, d, [this](float a) { SetAlpha(a); }, {}, this);

#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/TweenDef.h"

namespace zs {

class GameObject;
class Object;
class TweenSystem;

class Tween {
public:
    template <class V>
    using Step = std::function<void(V)>;
    using Done = std::function<void()>;

    /// Value tweens: onStep gets the eased value every frame, onComplete runs at the end.
    static TweenHandle Value(GameObject* target, float from, float to, const TweenDef& def,
                             Step<float> onStep, Done onComplete = {}, Object* owner = nullptr);
    static TweenHandle Value(GameObject* target, Vec2 from, Vec2 to, const TweenDef& def,
                             Step<Vec2> onStep, Done onComplete = {}, Object* owner = nullptr);
    static TweenHandle Value(GameObject* target, Vec3 from, Vec3 to, const TweenDef& def,
                             Step<Vec3> onStep, Done onComplete = {}, Object* owner = nullptr);
    /// Colour (r, g, b, a).
    static TweenHandle Value(GameObject* target, Vec4 from, Vec4 to, const TweenDef& def,
                             Step<Vec4> onStep, Done onComplete = {}, Object* owner = nullptr);

    /// Position (def.local: local, else world) from where it is when the delay ends to `to`.
    static TweenHandle MoveTo(GameObject* target, Vec3 to, const TweenDef& def,
                              Done onComplete = {}, Object* owner = nullptr);
    /// Puts the object at `from` now (on def.axes) and moves it back to where it was.
    static TweenHandle MoveFrom(GameObject* target, Vec3 from, const TweenDef& def,
                                Done onComplete = {}, Object* owner = nullptr);
    /// Local scale to `to` (on def.axes).
    static TweenHandle ScaleTo(GameObject* target, Vec3 to, const TweenDef& def,
                               Done onComplete = {}, Object* owner = nullptr);
    /// Sets the local scale to `from` now (on def.axes) and scales back to what it was.
    static TweenHandle ScaleFrom(GameObject* target, Vec3 from, const TweenDef& def,
                                 Done onComplete = {}, Object* owner = nullptr);
    /// Swings the local scale by up to `amount` around its value when the delay ends, and
    /// settles back on it. def.ease is not used.
    static TweenHandle PunchScale(GameObject* target, Vec3 amount, const TweenDef& def,
                                  Done onComplete = {}, Object* owner = nullptr);

    /// Ends every tween of the object (no completions run).
    static void Stop(GameObject* target);
    static void Stop(TweenHandle handle);
    static bool IsAlive(TweenHandle handle);
    /// The object has a tween running or waiting for its delay.
    static bool IsRunning(GameObject* target);
    /// If the object has a tween running, ends it (the oldest one).
    static bool RemoveRunning(GameObject* target);

    static TweenSystem& System();
};

}  // namespace zs
