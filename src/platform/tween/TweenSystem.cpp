/*
 * Runs tweens from a pool of records. Start fills a record and appends its index to active_,
 * OnUpdate walks that list once a frame, and Advance takes each tween through its delay, Begin and
 * Apply to its end. Ending a tween only marks the record dead; Compact later drops it from the
 * list and frees its slot, and never during a walk, because callbacks may start and stop tweens
 * while the walk is using both. Handles pair an index with a generation, so an old handle does not
 * match a reused slot.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace zs {
namespace {

// Bit i of `axes` picks component i: current (1, 2, 3), wanted (9, 9, 9) and axes 5 (x and z) give
// (9, 2, 9).
Vec3 Masked(Vec3 current, Vec3 wanted, std::uint8_t axes) {
    for (int i = 0; i < 3; ++i)
        if (axes & (1 << i)) current[i] = wanted[i];
    return current;
}

Vec3 ReadPose(TweenSystem::Kind kind, const TweenDef& def, const Transform& t) {
    if (kind == TweenSystem::Kind::Move) return def.local ? t.localPosition() : t.position();
    return t.localScale();
}

// The pose is read afresh on each write, so axes outside the mask keep whatever other code has set
// since the last frame.
void WritePose(TweenSystem::Kind kind, const TweenDef& def, Transform& t, Vec3 v) {
    v = Masked(ReadPose(kind, def, t), v, def.axes);
    if (kind != TweenSystem::Kind::Move) t.SetLocalScale(v);
    else if (def.local) t.SetLocalPosition(v);
    else t.SetPosition(v);
}

}  // namespace

TweenSystem::TweenSystem() {
    // A blast's damage numbers start two tweens each, all in one frame.
    records_.reserve(1024);
    active_.reserve(1024);
    free_.reserve(1024);
}

// Reuses a freed slot before growing the pool. Growing can move the records, so no Record
// reference may be held across a call that can reach Start.
TweenHandle TweenSystem::Start(Request q) {
    ZS_ASSERT(q.target != nullptr, "a tween needs a target object");
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    r.alive = true;
    r.begun = false;
    r.forward = true;
    r.kind = q.kind;
    r.bornFrame = Time::frameCount();
    r.target = q.target;
    // A dead owner and no owner both read as null later; this flag tells them apart, so a tween
    // started without an owner is not ended for lacking one.
    r.hasOwner = q.owner != nullptr;
    r.owner = q.owner;
    r.from = q.from;
    r.to = q.to;
    r.def = q.def;
    r.delay = std::max(0.0f, q.def.delay);
    r.elapsed = 0;
    r.onStep = std::move(q.onStep);
    r.onScalarStep = std::move(q.onScalarStep);
    r.onComplete = std::move(q.onComplete);
    active_.push_back(index);
    return {index, r.generation};
}

void TweenSystem::Kill(Record& r) {
    if (!r.alive) return;
    r.alive = false;
    // The new generation makes existing handles to this record read as dead at once. Zero is
    // skipped on wrap-around because a handle with generation 0 means no tween.
    if (++r.generation == 0) r.generation = 1;
    needsCompact_ = true;
}

void TweenSystem::Stop(TweenHandle h) {
    if (IsAlive(h)) Kill(records_[h.index]);
    if (!walking_) Compact();
}

bool TweenSystem::IsAlive(TweenHandle h) const {
    return h.index < records_.size() && records_[h.index].alive &&
           records_[h.index].generation == h.generation;
}

// Kills only mark records, so active_ keeps its shape during the loop; the list is tidied
// afterwards, or by OnUpdate when called from a callback.
int TweenSystem::StopAll(const GameObject* target) {
    int n = 0;
    for (std::uint32_t i : active_) {
        Record& r = records_[i];
        if (r.alive && r.target.get() == target) {
            Kill(r);
            ++n;
        }
    }
    if (!walking_) Compact();
    return n;
}

bool TweenSystem::HasTween(const GameObject* target) const {
    for (std::uint32_t i : active_)
        if (records_[i].alive && records_[i].target.get() == target) return true;
    return false;
}

// Start appends and Compact keeps the order, so the first live match is the one started earliest.
bool TweenSystem::RemoveOldest(const GameObject* target) {
    for (std::uint32_t i : active_) {
        Record& r = records_[i];
        if (r.alive && r.target.get() == target) {
            Kill(r);
            if (!walking_) Compact();
            return true;
        }
    }
    return false;
}

std::size_t TweenSystem::activeCount() const {
    std::size_t n = 0;
    for (std::uint32_t i : active_) n += records_[i].alive ? 1 : 0;
    return n;
}

// Counts live tweens, those in their delay included; at time scale 0 only real-time ones count.
// `maxNamed` limits the list, not the count, and an object with two tweens can be listed twice.
std::size_t TweenSystem::MovingCount(float timeScale, std::vector<const GameObject*>* targets,
                                     std::size_t maxNamed) const {
    std::size_t n = 0;
    for (std::uint32_t i : active_) {
        const Record& r = records_[i];
        if (!r.alive || (timeScale <= 0 && !r.def.realTime)) continue;
        if (targets && targets->size() < maxNamed && r.target) targets->push_back(r.target.get());
        ++n;
    }
    return n;
}

void TweenSystem::OnUpdate(Engine& engine, float dt) {
    const float realDt = engine.clock().unscaledDeltaTime;
    const std::uint64_t frame = engine.clock().frameCount;
    ++walking_;
    // Tweens started by callbacks join the list behind `n` and wait for the next frame.
    const std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = active_[k];
        const Record& r = records_[i];
        // A tween started earlier in this same frame also waits, so its first step does not
        // include time from before it existed.
        if (!r.alive || r.bornFrame == frame) continue;
        Advance(i, r.def.realTime ? realDt : dt);
    }
    --walking_;
    Compact();
}

void TweenSystem::Advance(std::uint32_t i, float dt) {
    Record* r = &records_[i];
    GameObject* target = r->target.get();
    // Checked before anything else, so no callback runs for a lost target or owner. An inactive
    // target ends the tween for good; it does not pause.
    if (!target || !target->activeInHierarchy() || (r->hasOwner && !r->owner)) {
        Kill(*r);
        return;
    }
    if (r->delay > 0) {
        r->delay -= dt;
        if (r->delay > 0) return;
        // With 0.01 s of delay left and a 0.03 s frame, delay becomes -0.02 and the tween starts
        // with 0.02 s already run.
        dt = -r->delay;  // the part of this frame after the delay
        r->delay = 0;
    }
    if (!r->begun) Begin(i, *target);
    r->elapsed += dt;
    const float time = r->def.time;
    // A time of 0 or less comes here even for looping tweens, which keeps the divisions by `time`
    // below from seeing zero; such a tween jumps to its end and finishes.
    if (r->def.loop == LoopType::none || time <= 0) {
        if (r->elapsed < time) {
            Apply(*r, *target, r->elapsed / time);
            return;
        }
        Apply(*r, *target, 1.0f);
        // Apply may have started tweens and grown the pool: re-read the record.
        r = &records_[i];
        // The last step may have stopped this tween, in which case its completion must not run.
        if (!r->alive) return;
        // Taken out and the tween killed before the call, so the callback sees it as ended and may
        // start others, even if the pool grows.
        DoneFn done = std::move(r->onComplete);
        Kill(*r);
        if (done) done();
        return;
    }
    if (r->elapsed >= time) {
        // A long frame can span several passes: with time 1 and elapsed 3.25, passes is 3 and 0.25
        // is kept. An odd number of passes turns a pingPong round; an even number leaves its
        // direction as it was.
        const float passes = std::floor(r->elapsed / time);
        r->elapsed -= passes * time;
        if (r->def.loop == LoopType::pingPong && std::fmod(passes, 2.0f) == 1.0f)
            r->forward = !r->forward;
    }
    const float t = r->elapsed / time;
    Apply(*r, *target, r->forward ? t : 1.0f - t);
}

// Runs once, when the delay is over, so a pose tween starts from where the object is then. It also
// replaces any begun tween of the same kind on the object, as two would overwrite each other every
// frame; tweens still in their delay are left alone.
void TweenSystem::Begin(std::uint32_t i, GameObject& target) {
    Record& r = records_[i];
    r.begun = true;
    if (r.kind == Kind::Value) return;
    const Vec3 now = ReadPose(r.kind, r.def, target.transform());
    r.from = Vec4(now, 0);
    r.base = Vec4(now, 0);
    for (std::uint32_t j : active_) {
        Record& o = records_[j];
        if (j == i || !o.alive || !o.begun || o.kind != r.kind || o.target.get() != &target) continue;
        // A punch over a punch swings around the same rest, so repeated presses cannot
        // leave the object shrunk or grown.
        if (r.kind == Kind::PunchScale) r.base = o.base;
        Kill(o);
    }
}

void TweenSystem::Apply(Record& r, GameObject& target, float p) {
    const float e = Ease(r.def.ease, p);
    // The ends are exact: a fade to 0 ends at 0, not at a rounding error off it.
    const Vec4 v = e == 1 ? r.to : e == 0 ? r.from : r.from + (r.to - r.from) * e;
    switch (r.kind) {
    case Kind::Value:
        if (r.onStep) r.onStep(v);
        else if (r.onScalarStep) r.onScalarStep(v.x);
        break;
    case Kind::Move:
    case Kind::Scale:
        WritePose(r.kind, r.def, target.transform(), Vec3(v));
        break;
    case Kind::PunchScale:
        // The punch curve starts and ends at 0, so the scale finishes on `base`.
        WritePose(r.kind, r.def, target.transform(), Vec3(r.base + r.to * Ease(EaseType::punch, p)));
        break;
    }
}

// Live indices are shifted forward in order. Dead records drop their callbacks here, not in Kill,
// since a callback may stop its own tween while it is still running.
void TweenSystem::Compact() {
    if (!needsCompact_ || walking_) return;
    needsCompact_ = false;
    std::size_t w = 0;
    for (std::uint32_t i : active_) {
        Record& r = records_[i];
        if (r.alive) {
            active_[w++] = i;
        } else {
            r.onStep = nullptr;
            r.onScalarStep = nullptr;
            r.onComplete = nullptr;
            free_.push_back(i);
        }
    }
    active_.resize(w);
}

}  // namespace zs
