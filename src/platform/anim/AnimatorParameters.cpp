/*
 * Keeps one animator's parameter values in a list parallel to its controller's params, so one
 * index serves both. Reset sizes and fills the list; the named setters and getters then go through
 * Find, which checks name and type and returns -1 for a call to ignore. Pass and Consume skip that
 * lookup and use the indices stored in the conditions, so they need transitions of the same
 * controller.
 */
#include "platform/anim/AnimatorParameters.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace zs {

void AnimatorParameters::Reset(const AnimatorController* c, std::string owner) {
    controller_ = c;
    owner_ = std::move(owner);
    // Value{} also zeroes velocity, so no damped motion survives a reset. A null controller leaves
    // the list empty, and Find turns every named call away.
    values_.assign(c ? c->params.size() : 0, Value{});
    if (!c) return;
    for (std::size_t i = 0; i < c->params.size(); ++i) {
        const ParamDef& p = c->params[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        values_[i].b = p.defaultBool;
    }
}

int AnimatorParameters::Find(std::string_view name, std::string_view call, ParamType a,
                             ParamType b) const {
    if (!controller_) {
        if (!reportedNoController_)
            Log::Errorf("Animator on '{}': {}(\"{}\"): the animator has no controller", owner_,
                        call, name);
        reportedNoController_ = true;
        return -1;
    }
    const int i = controller_->FindParam(name);
    if (i >= 0 && (controller_->params[i].type == a || controller_->params[i].type == b)) return i;
    // The set of reports lives in the controller, so of several animators sharing it only the
    // first to make a given bad call is named in the log.
    if (controller_->FirstReport(call, name)) {
        if (i < 0)
            Log::Errorf("Animator on '{}' (controller '{}'): {}: no parameter named '{}'", owner_,
                        controller_->name, call, name);
        else
            Log::Errorf("Animator on '{}' (controller '{}'): {}: parameter '{}' is a {}", owner_,
                        controller_->name, call, name,
                        ParamTypeName(controller_->params[i].type));
    }
    return -1;
}

void AnimatorParameters::SetTrigger(std::string_view name) {
    if (int i = Find(name, "SetTrigger", ParamType::Trigger); i >= 0) values_[i].b = true;
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
    if (int i = Find(name, "ResetTrigger", ParamType::Trigger); i >= 0) values_[i].b = false;
}

void AnimatorParameters::SetBool(std::string_view name, bool v) {
    if (int i = Find(name, "SetBool", ParamType::Bool); i >= 0) values_[i].b = v;
}

void AnimatorParameters::SetInteger(std::string_view name, int v) {
    if (int i = Find(name, "SetInteger", ParamType::Int); i >= 0) values_[i].i = v;
}

void AnimatorParameters::SetFloat(std::string_view name, float v) {
    if (int i = Find(name, "SetFloat", ParamType::Float); i >= 0) {
        values_[i].f = v;
        // Drops speed left by damped calls, so a later one starts from rest.
        values_[i].velocity = 0;
    }
}

void AnimatorParameters::SetFloat(std::string_view name, float target, float dampTime, float dt) {
    const int i = Find(name, "SetFloat", ParamType::Float);
    if (i < 0) return;
    Value& v = values_[i];
    if (dampTime <= 0) {
        v.f = target;
        v.velocity = 0;
        return;
    }
    // A zero, negative or NaN step keeps both value and velocity, so smoothing resumes where it
    // stopped.
    if (!(dt > 0)) return;
    // Critically damped spring (Game Programming Gems 4, 1.10), with the exponential
    // approximated; clamped so a long frame cannot carry the value past the target.
    const float omega = 2.0f / dampTime;
    // From rest at 0 toward 1 with dampTime 0.2 and dt 0.02, omega is 10, x is 0.2 and decay about
    // 0.819; temp is -0.2, so the value becomes 1 - 1.2 * 0.819, about 0.017, and velocity about
    // 1.64.
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = v.f - target;
    const float temp = (v.velocity + omega * change) * dt;
    v.velocity = (v.velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Compares the starting side with the ending side: going up from 0 to 1, an out of 1.05 makes
    // both tests false, so they match and the value stops at 1.
    if ((change > 0) == (out < target) && out != target) {
        out = target;
        v.velocity = 0;
    }
    v.f = out;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    const int i = Find(name, "GetBool", ParamType::Bool, ParamType::Trigger);
    return i >= 0 && values_[i].b;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    const int i = Find(name, "GetInteger", ParamType::Int);
    return i >= 0 ? values_[i].i : 0;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
    const int i = Find(name, "GetFloat", ParamType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}

bool AnimatorParameters::Pass(const Transition& t) const {
    // An empty list passes; the loader allows one only together with an exitTime.
    for (const Condition& c : t.when) {
        const Value& v = values_[c.param];
        const ParamType type = controller_->params[c.param].type;
        const double x = type == ParamType::Int ? static_cast<double>(v.i) : v.f;
        bool ok = false;
        switch (c.op) {
            case Condition::Op::IsSet: ok = v.b == c.flag; break;
            case Condition::Op::Equals: ok = x == c.value; break;
            case Condition::Op::Greater: ok = x > c.value; break;
            case Condition::Op::Less: ok = x < c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorParameters::Consume(const Transition& t) {
    // Clears just the triggers this transition tests; others stay set for later transitions.
    for (const Condition& c : t.when)
        if (controller_->params[c.param].type == ParamType::Trigger) values_[c.param].b = false;
}

}  // namespace zs
