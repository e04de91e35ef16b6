/*
 * Turns the typed calls of game code into one kind of TweenSystem request. Values of every width
 * travel as Vec4 and are narrowed again for the step callback; poses carry only their goal, since
 * the system reads the starting pose itself when the delay is over. The From tweens change the
 * object at once and then run as ordinary tweens back to the pose they replaced. Nothing is kept
 * here: all state lives in the current engine's TweenSystem.
 */
#include "platform/tween/Tween.h"

#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace zs {
namespace {

using Kind = TweenSystem::Kind;

// Vec4 and float callbacks are stored directly in their own slots, which spares them a wrapper.
// Vec2 and Vec3 callbacks are wrapped in a lambda that drops the unused components.
template <class V>
TweenHandle StartValue(GameObject* target, Vec4 from, Vec4 to, const TweenDef& def,
                       Tween::Step<V> onStep, Tween::Done onComplete, Object* owner) {
    TweenSystem::Request q;
    q.kind = Kind::Value;
    q.target = target;
    q.owner = owner;
    q.from = from;
    q.to = to;
    q.def = def;
    if constexpr (std::is_same_v<V, Vec4>) q.onStep = std::move(onStep);
    else if constexpr (std::is_same_v<V, float>) q.onScalarStep = std::move(onStep);
    else if (onStep) q.onStep = [f = std::move(onStep)](Vec4 v) { f(V(v)); };
    q.onComplete = std::move(onComplete);
    return Tween::System().Start(std::move(q));
}

TweenHandle StartPose(Kind kind, GameObject* target, Vec3 to, const TweenDef& def,
                      Tween::Done onComplete, Object* owner) {
    TweenSystem::Request q;
    q.kind = kind;
    q.target = target;
    q.owner = owner;
    // `from` stays unset, because TweenSystem::Begin overwrites it with the current pose. For a
    // punch, `to` is the size of the swing, not a goal.
    q.to = Vec4(to, 0);
    q.def = def;
    q.onComplete = std::move(onComplete);
    return Tween::System().Start(std::move(q));
}

// For the From tweens: swaps the pose on def.axes for `from` and returns what it was.
Vec3 SwapPose(Kind kind, GameObject* target, Vec3 from, const TweenDef& def) {
    ZS_ASSERT(target != nullptr, "a tween needs a target object");
    Transform& t = target->transform();
    // Read in the same space the tween will write in; mixing local and world would send an object
    // with a moved parent back to the wrong place.
    const Vec3 was = kind == Kind::Move ? (def.local ? t.localPosition() : t.position())
                                        : t.localScale();
    // Only the chosen axes change: at (3, 4, 5) with axes = kAxisX and from (10, 0, 0), the object
    // goes to (10, 4, 5) and (3, 4, 5) is returned.
    Vec3 now = was;
    for (int i = 0; i < 3; ++i)
        if (def.axes & (1 << i)) now[i] = from[i];
    if (kind != Kind::Move) t.SetLocalScale(now);
    else if (def.local) t.SetLocalPosition(now);
    else t.SetPosition(now);
    return was;
}

}  // namespace

// Any call that gets here adds the system when it is absent, even a query such as IsAlive. An
// engine must be current.
TweenSystem& Tween::System() {
    Engine* engine = Engine::Current();
    ZS_ASSERT(engine != nullptr, "tweens need a running engine");
    if (auto* s = engine->GetSystem<TweenSystem>()) return *s;
    return *static_cast<TweenSystem*>(engine->AddSystem(std::make_unique<TweenSystem>()));
}

TweenHandle Tween::Value(GameObject* target, float from, float to, const TweenDef& def,
                         Step<float> onStep, Done onComplete, Object* owner) {
    // Vec4(from) fills all four components with the number; the system passes x to the scalar
    // callback.
    return StartValue<float>(target, Vec4(from), Vec4(to), def, std::move(onStep), std::move(onComplete), owner);
}
TweenHandle Tween::Value(GameObject* target, Vec2 from, Vec2 to, const TweenDef& def,
                         Step<Vec2> onStep, Done onComplete, Object* owner) {
    return StartValue<Vec2>(target, Vec4(from, 0, 0), Vec4(to, 0, 0), def, std::move(onStep),
                            std::move(onComplete), owner);
}
TweenHandle Tween::Value(GameObject* target, Vec3 from, Vec3 to, const TweenDef& def,
                         Step<Vec3> onStep, Done onComplete, Object* owner) {
    return StartValue<Vec3>(target, Vec4(from, 0), Vec4(to, 0), def, std::move(onStep),
                            std::move(onComplete), owner);
}
TweenHandle Tween::Value(GameObject* target, Vec4 from, Vec4 to, const TweenDef& def,
                         Step<Vec4> onStep, Done onComplete, Object* owner) {
    return StartValue<Vec4>(target, from, to, def, std::move(onStep), std::move(onComplete), owner);
}

TweenHandle Tween::MoveTo(GameObject* target, Vec3 to, const TweenDef& def, Done onComplete,
                          Object* owner) {
    return StartPose(Kind::Move, target, to, def, std::move(onComplete), owner);
}
TweenHandle Tween::MoveFrom(GameObject* target, Vec3 from, const TweenDef& def, Done onComplete,
                            Object* owner) {
    // The swap happens now, even when def.delay is set, so the object waits out the delay at
    // `from`. Home is wherever the object stands at this call, including partway through another
    // tween.
    const Vec3 home = SwapPose(Kind::Move, target, from, def);
    return StartPose(Kind::Move, target, home, def, std::move(onComplete), owner);
}
TweenHandle Tween::ScaleTo(GameObject* target, Vec3 to, const TweenDef& def, Done onComplete,
                           Object* owner) {
    return StartPose(Kind::Scale, target, to, def, std::move(onComplete), owner);
}
TweenHandle Tween::ScaleFrom(GameObject* target, Vec3 from, const TweenDef& def,
                             Done onComplete, Object* owner) {
    // As in MoveFrom, the scale jumps at once and the tween then leads back to the scale it had.
    const Vec3 home = SwapPose(Kind::Scale, target, from, def);
    return StartPose(Kind::Scale, target, home, def, std::move(onComplete), owner);
}
TweenHandle Tween::PunchScale(GameObject* target, Vec3 amount, const TweenDef& def,
                              Done onComplete, Object* owner) {
    // `amount` is added on top of the resting scale, so (0.2, 0.2, 0) on a scale of 1 swings x and
    // y around 1.
    return StartPose(Kind::PunchScale, target, amount, def, std::move(onComplete), owner);
}

// Stopping by object ends its tweens of every kind, value tweens included; stopping by handle ends
// just one.
void Tween::Stop(GameObject* target) { System().StopAll(target); }
void Tween::Stop(TweenHandle handle) { System().Stop(handle); }
bool Tween::IsAlive(TweenHandle handle) { return System().IsAlive(handle); }
bool Tween::IsRunning(GameObject* target) { return System().HasTween(target); }
bool Tween::RemoveRunning(GameObject* target) { return System().RemoveOldest(target); }

}  // namespace zs
