/*
 * Steps each layer's state machine through a frame, fires the events passed on the way and then
 * collects IK goals. Advance calls StepLayer per layer, which picks transitions, moves through
 * them with Enter and leaves the events of each stretch of time to FireEvents and CallEvent. State
 * time is normalised, so 1 is one pass of the clip. Events and IK callbacks run foreign code that
 * may disable the animator or swap its controller, so OnDisable and Rebind bump epoch_, and the
 * stepping code compares it after such calls before touching layer data again.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace zs {
namespace {
// Enough for a chain of exit-time hops in one long frame; stops a loop of zero-time hops.
constexpr int kMaxHopsPerFrame = 8;

std::size_t Idx(IKGoal g) { return static_cast<std::size_t>(g); }

/// The shallowest descendant of that name (a rig nests bones at any depth).
Transform* FindDescendant(const Transform& root, std::string_view name) {
    // Searches level by level. The root itself is not tested, and among equals on one level the
    // first one reached wins.
    std::vector<const Transform*> level{&root};
    while (!level.empty()) {
        std::vector<const Transform*> next;
        for (const Transform* t : level)
            for (Transform* c : t->children()) {
                if (c->gameObject().name() == name) return c;
                next.push_back(c);
            }
        level.swap(next);
    }
    return nullptr;
}
}  // namespace

ZS_REFLECT(Animator) {
    t.field("keepStateOnDisable", &Animator::keepStateOnDisable);
    // Content names the file under anim/ ("player"); it reads back as the controller's name.
    t.property<std::string>("controller", &Animator::controllerName, &Animator::SetControllerNamed);
}

// The length is compared first, so indexing the dot stays in range: "Base.Run" has 8 characters,
// which is 4 + 1 + 3. An empty state name, as reported without a controller, matches nothing.
bool AnimatorStateInfo::IsName(std::string_view n) const {
    if (name.empty()) return false;
    if (n == name) return true;
    return n.size() == layer.size() + 1 + name.size() && n.substr(0, layer.size()) == layer &&
           n[layer.size()] == '.' && n.substr(layer.size() + 1) == name;
}

Animator::~Animator() {
    if (system_) system_->Remove(this);
}

void Animator::SetControllerNamed(std::string file) {
    ControllerLoad load = ControllerLoader::Named(file);
    // Throwing before SetController leaves the current controller and its state untouched when the
    // file is bad.
    if (!load) throw ReflectError{load.error};
    SetController(load.controller);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    Rebind();
}

// Clears layers_, to which a running step holds references; the new epoch tells that step to
// return without using them. With no controller the layer list stays empty, which makes every
// layer index invalid.
void Animator::Rebind() {
    ++epoch_;
    params_.Reset(controller_.get(), gameObject().path());
    layers_.clear();
    if (!controller_) return;
    for (const LayerDef& l : controller_->layers) {
        LayerRun run;
        run.state = l.defaultState;
        run.weight = l.weight;
        layers_.push_back(run);
    }
}

void Animator::TradeBuffers(SpareBuffers& spares) {
    if (spares.sizing() && controller_) {  // room for the most exits a step can weigh
        std::size_t most = 0;
        for (const LayerDef& l : controller_->layers)
            for (const StateDef& st : l.states)
                most = std::max<std::size_t>(most, std::count_if(st.transitions.begin(), st.transitions.end(),
                                                                 [](const Transition& t) { return t.exitTime.has_value(); }));
        exitPoints_.reserve(most);
    }
    params_.TradeBuffers(spares);
    spares.Trade(layers_);
    spares.Trade(exitPoints_);
}

void Animator::OnEnable() {
    // The reset postponed by OnDisable happens here, before the animator joins the system, so its
    // first step starts from the default states.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        Rebind();
    }
    if (!system_) {
        if (auto* s = gameObject().engine().GetSystem<AnimationSystem>()) s->Add(this);
        else Log::Warningf("Animator on '{}': the engine has no AnimationSystem; it will not play",
                           gameObject().path());
    }
}

// Leaving the system stops future steps, while the new epoch ends one already under way, for
// instance when an event handler disables this object.
void Animator::OnDisable() {
    ++epoch_;
    if (system_) system_->Remove(this);
    // Still enabled here means the object went inactive, not the component.
    if (enabled() && !keepStateOnDisable) resetOnEnable_ = true;
}

// ---- layers --------------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view n) const {
    return controller_ ? controller_->FindLayer(n) : -1;
}

void Animator::SetLayerWeight(int layer, float w) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Errorf("Animator on '{}' (controller '{}'): SetLayerWeight: no layer {}",
                    gameObject().path(), controllerName(), layer);
        return;
    }
    layers_[layer].weight = std::clamp(w, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // A valid index also proves that controller_ is set, since layers_ is empty without one.
    if (layer < 0 || layer >= layerCount()) return info;
    const LayerDef& l = controller_->layers[layer];
    const StateDef& s = l.states[layers_[layer].state];
    info.layer = l.name;
    info.name = s.name;
    info.normalizedTime = layers_[layer].time;
    info.speed = s.speed;
    // A 2 s clip at speed 2 reports 1 s. At speed 0 the unscaled length is given, which avoids a
    // division by zero.
    info.length = s.speed > 0 ? s.length / s.speed : s.length;
    info.loop = s.loop;
    return info;
}

// ---- stepping -------------------------------------------------------------------------------

bool Animator::Stopped(unsigned epoch) const { return epoch != epoch_ || !isActiveAndEnabled(); }

void Animator::Advance(float dt) {
    if (!controller_ || !(dt > 0)) return;
    // An event may swap the controller: the one being stepped lives until the step ends.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const unsigned epoch = epoch_;
    for (int i = 0; i < layerCount(); ++i) {
        StepLayer(i, dt);
        if (Stopped(epoch)) return;
    }
}

// Uses up what the transition waited for, then starts the target at time 0. The entering flag
// makes the next FireEvents include events at exactly that time.
void Animator::Enter(int layer, const Transition& t) {
    params_.Consume(t);
    LayerRun& run = layers_[layer];
    run.state = t.to;
    run.time = 0;
    run.entering = true;
}

// Takes at most one transition on conditions alone, then spends dt in the current state, carrying
// what is left of it over each exit-time hop.
void Animator::StepLayer(int li, float dt) {
    const unsigned epoch = epoch_;
    const LayerDef& layer = controller_->layers[li];
    // This reference points into layers_, so it must not be used after an event call until Stopped
    // has been checked.
    LayerRun& run = layers_[li];

    // 1. Transitions on conditions alone, at the frame's start: any-state ones first.
    {
        const Transition* pick = nullptr;
        for (const Transition& t : layer.anyState)
            if ((t.toSelf || t.to != run.state) && params_.Pass(t)) {
                pick = &t;
                break;
            }
        if (!pick)
            for (const Transition& t : layer.states[run.state].transitions)
                if (!t.exitTime && params_.Pass(t)) {
                    pick = &t;
                    break;
                }
        if (pick) Enter(li, *pick);
    }

    // 2. Play the frame's time, hopping at exit-time transitions that pass when reached.
    double remaining = dt;
    for (int hops = 0; remaining > 0; ++hops) {
        const StateDef& s = layer.states[run.state];
        const double rate = s.speed / s.length;  // normalised units per second
        const double from = run.time;
        // A state that does not advance can reach no exit point, but events at its entry time are
        // still due once.
        if (rate <= 0) {
            if (run.entering) FireEvents(li, from, from);
            return;
        }
        // With a 2 s clip at speed 1 the rate is 0.5, so 0.1 s moves the time from 0.80 to 0.85.
        const double to = from + remaining * rate;
        // Exit points in [from, to], earliest first; each is tested once the events before
        // it have run, so an event may set what the transition waits for.
        std::vector<ExitPoint>& points = exitPoints_;
        points.clear();
        for (const Transition& t : s.transitions) {
            if (!t.exitTime) continue;
            const double e = *t.exitTime;
            double p;
            if (s.loop && e < 1)  // once a loop, at k + e
                p = run.entering && from == 0 && e == 0 ? 0 : std::floor(from - e) + 1 + e;
            else  // from e on
                p = std::max(from, e);
            if (p <= to) points.push_back({p, &t});
        }
        // Insertion sort: stable like the list order of equal points, and no scratch buffer
        // (a state has a handful of exits).
        for (std::size_t i = 1; i < points.size(); ++i)
            for (std::size_t j = i; j > 0 && points[j].at < points[j - 1].at; --j) std::swap(points[j], points[j - 1]);
        const Transition* pick = nullptr;
        double at = from;
        for (const ExitPoint& p : points) {
            // Each call covers the stretch since the previous point. Its start is excluded after
            // the first call, so no event on a boundary fires twice.
            if (!FireEvents(li, at, p.at) || Stopped(epoch)) return;
            at = p.at;
            // Past the hop limit exits no longer pass, and the rest of the frame plays out in the
            // current state.
            if (hops < kMaxHopsPerFrame && params_.Pass(*p.t)) {
                pick = p.t;
                break;
            }
        }
        if (pick) {
            // Turns the normalised distance back into seconds: at rate 0.5, going from 0.8 to 0.9
            // uses 0.2 s, so a 0.3 s frame leaves 0.1 s for the next state. If nothing is left,
            // the new state's events at 0 wait for the next frame.
            remaining -= (at - from) / rate;
            Enter(li, *pick);
            continue;
        }
        FireEvents(li, at, to);
        return;
    }
}

bool Animator::FireEvents(int li, double from, double to) {
    LayerRun& run = layers_[li];
    const bool inclusive = run.entering;
    run.entering = false;
    const unsigned epoch = epoch_;
    const LayerDef& layer = controller_->layers[li];
    const StateDef& s = layer.states[run.state];
    run.time = from;
    // A layer without weight still advances, and its skipped events are not made up for later.
    if (s.events.empty() || run.weight <= 0) {
        run.time = to;
        return true;
    }
    auto due = [&](double p) { return (p > from || (inclusive && p == from)) && p <= to; };
    // Starting one loop early catches an event at time 1, which lands on the start of the
    // following loop. From 1.9 to 2.1 the loops tried are 0 to 2, and an event at 0.05 fires once,
    // at 2.05.
    const double firstLoop = s.loop ? std::floor(from) - 1 : 0;
    const double lastLoop = s.loop ? std::floor(to) : 0;
    for (double k = firstLoop; k <= lastLoop; ++k) {
        for (const AnimEvent& e : s.events) {
            const double p = k + e.time;
            if (!due(p)) continue;
            // The handler sees the time of the event, not the frame's end. If it disables the
            // animator, the state also freezes there, and this event is not due again on resuming.
            run.time = p;
            CallEvent(e);
            if (Stopped(epoch)) return false;
        }
    }
    run.time = to;
    return true;
}

// Calls the named operation on every component that has it, enabled or not. Exceptions are logged
// per component, so one failing handler does not keep the event from the others.
void Animator::CallEvent(const AnimEvent& e) {
    GameObject& go = gameObject();
    int receivers = 0;
    // By index: a call may add components.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        const OpInfo* op = c->Type().FindOp(e.call);
        if (!op) continue;
        ++receivers;
        try {
            // An operation without parameters ignores the event's argument; otherwise the
            // argument, if there is one, is passed as a one-element array.
            if (op->arity == 0) {
                op->call0(c);
            } else {
                nlohmann::json args = nlohmann::json::array();
                std::visit(
                    [&](const auto& v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (!std::is_same_v<V, std::monostate>) args.push_back(v);
                    },
                    e.arg);
                op->call(c, args);
            }
        } catch (const ReflectError& err) {
            Log::Errorf("Animator on '{}' (controller '{}'): event '{}' on {}: {}", go.path(),
                        controllerName(), e.call, c->Type().name(), err.message);
        } catch (const std::exception& err) {
            Log::Errorf("Animator on '{}' (controller '{}'): event '{}' on {} threw: {}",
                        go.path(), controllerName(), e.call, c->Type().name(), err.what());
        }
        // The handler may have removed the controller, which the report below would dereference.
        if (!controller_) return;
    }
    if (!receivers && controller_->FirstReport("event", e.call))
        Log::Errorf("Animator on '{}' (controller '{}'): event '{}' has no receiver on the object",
                    go.path(), controllerName(), e.call);
}

// ---- bones and IK -------------------------------------------------------------------------

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    const auto i = static_cast<std::size_t>(bone);
    if (i >= bones_.size()) return nullptr;
    if (GameObject* go = bones_[i].get()) return &go->transform();
    if (boneSet_[i]) return nullptr;  // set explicitly, and since destroyed
    Transform* found = FindDescendant(transform(), HumanBoneName(bone));
    if (found) bones_[i] = &found->gameObject();
    return found;
}

void Animator::SetBone(HumanBone bone, Transform* t) {
    const auto i = static_cast<std::size_t>(bone);
    if (i >= bones_.size()) return;
    // Null clears both the mapping and its flag, so the next lookup goes by name again.
    bones_[i] = t ? &t->gameObject() : nullptr;
    boneSet_[i] = t != nullptr;
}

bool Animator::hasIKPass() const {
    if (!controller_) return false;
    for (const LayerDef& l : controller_->layers)
        if (l.ikPass) return true;
    return false;
}

void Animator::SetIKPosition(IKGoal g, Vec3 p) {
    if (Idx(g) < ik_.size()) ik_[Idx(g)].position = p;
}
void Animator::SetIKRotation(IKGoal g, Quat q) {
    if (Idx(g) < ik_.size()) ik_[Idx(g)].rotation = q;
}
void Animator::SetIKPositionWeight(IKGoal g, float w) {
    if (Idx(g) < ik_.size()) ik_[Idx(g)].positionWeight = std::clamp(w, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(IKGoal g, float w) {
    if (Idx(g) < ik_.size()) ik_[Idx(g)].rotationWeight = std::clamp(w, 0.0f, 1.0f);
}
void Animator::SetLookAtWeight(float w) { lookAtWeight_ = std::clamp(w, 0.0f, 1.0f); }

const IKGoalState& Animator::GetIKGoal(IKGoal g) const {
    // A static default lets an invalid goal return a reference too, with both weights 0.
    static const IKGoalState none;
    return Idx(g) < ik_.size() ? ik_[Idx(g)] : none;
}

// The look-at position is kept, but with weight 0 until a component sets the weight again.
void Animator::ClearIK() {
    ik_.fill(IKGoalState{});
    lookAtWeight_ = 0;
}

// Calls the enabled components that have the IK hook, once per layer with an IK pass. Without such
// a layer it returns before clearing, so goals set by hand stay.
void Animator::RunIK() {
    if (!hasIKPass()) return;
    // Goals last one frame: a component that stops setting them lets go of the bone.
    ClearIK();
    const unsigned epoch = epoch_;
    GameObject& go = gameObject();
    for (int li = 0; li < layerCount(); ++li) {
        if (!controller_->layers[li].ikPass) continue;
        for (std::size_t i = 0; i < go.components().size(); ++i) {
            Component* c = go.components()[i].get();
            if (!(c->hooks() & kHookAnimatorIK) || !c->isActiveAndEnabled()) continue;
            try {
                c->OnAnimatorIK(li);
            } catch (const std::exception& err) {
                Log::Errorf("OnAnimatorIK of {} on '{}' threw: {}", c->Type().name(), go.path(),
                            err.what());
            }
            // After a rebind the layers being walked may be gone, so the pass ends at once.
            if (Stopped(epoch)) return;
        }
    }
}

}  // namespace zs
