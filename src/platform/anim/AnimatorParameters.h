#pragma once
// The parameter values of one animator, typed by its controller. A name that the
// controller lacks, or a call of the wrong type, logs one line per controller and name
// (naming both) and leaves the values alone; reads of such names return the type's zero.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/SpareBuffers.h"

namespace zs {

class AnimatorParameters {
public:
    /// Back to the controller's defaults. `owner` names the animator in log lines.
    void Reset(const AnimatorController* controller, std::string owner);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// Moves toward `value` with critically damped smoothing: about `dampTime` s to settle
    /// (0 sets at once), stepped by `deltaTime` s; no overshoot.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    /// Bools and triggers (a trigger reads true while set and not consumed).
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// All conditions of a transition hold.
    bool Pass(const Transition& t) const;
    /// A transition fired: its triggers are used up.
    void Consume(const Transition& t);
    /// Recycling: the value list's buffer (Component::TradeBuffers).
    void TradeBuffers(SpareBuffers& spares) { spares.Trade(values_); }

private:
    struct Value {
        float f = 0;
        float velocity = 0;  // of damped floats
        int i = 0;
        bool b = false;
    };
    /// Index of `name` if it exists with one of the accepted types; else logs and -1.
    int Find(std::string_view name, std::string_view call, ParamType a, ParamType b) const;
    int Find(std::string_view name, std::string_view call, ParamType a) const {
        return Find(name, call, a, a);
    }

    const AnimatorController* controller_ = nullptr;
    std::string owner_;
    std::vector<Value> values_;
    mutable bool reportedNoController_ = false;
};

}  // namespace zs
