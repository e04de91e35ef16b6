#pragma once
// An animator controller: parameters and per-layer state machines, described in data
// (docs/animation.md) and shared, read-only, by every animator that plays it. Clips carry
// timing only (length, looping, speed); posing is the renderer's job.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zs {

enum class ParamType { Trigger, Bool, Int, Float };

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// One test of a transition. Triggers and bools test "set"/"equals"; ints equals, greater,
/// less; floats greater, less.
struct Condition {
    enum class Op { IsSet, Equals, Greater, Less };
    int param = -1;
    Op op = Op::IsSet;
    double value = 0;  // threshold; holds every int exactly
    bool flag = true;  // bools: the value that passes
};

struct Transition {
    int to = -1;
    std::vector<Condition> when;  // all must hold
    /// Normalised time the state must reach first; none: may fire at any frame.
    std::optional<float> exitTime;
    /// Any-state transitions only: may restart the state it comes from.
    bool toSelf = false;
};

/// A reflected operation called by name on the animator's object at a normalised time.
struct AnimEvent {
    float time = 0;  // 0..1 of the clip
    std::string call;
    std::variant<std::monostate, int, float, std::string> arg;
};

struct StateDef {
    std::string name;
    float length = 1;  // clip length in s at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<AnimEvent> events;  // sorted by time
    std::vector<Transition> transitions;
};

struct LayerDef {
    std::string name;
    float weight = 1;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<StateDef> states;
    std::vector<Transition> anyState;

    /// State index, or -1.
    int FindState(std::string_view name) const;
};

class AnimatorController {
public:
    std::string name;
    std::string source;  // file it was read from, for diagnostics
    std::vector<ParamDef> params;
    std::vector<LayerDef> layers;

    /// Parameter index, or -1.
    int FindParam(std::string_view name) const;
    /// Layer index, or -1.
    int FindLayer(std::string_view name) const;

    /// True the first time a (kind, name) pair is reported for this controller, so a bad
    /// name used every frame logs one line, not one per frame.
    bool FirstReport(std::string_view kind, std::string_view name) const;

private:
    mutable std::set<std::string, std::less<>> reported_;
};

/// "trigger", "bool", "int", "float".
const char* ParamTypeName(ParamType t);

}  // namespace zs
