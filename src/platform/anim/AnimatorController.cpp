/*
 * Finds parameters, states and layers by name through one linear scan, and keeps the set of name
 * errors already reported for a controller.
 */
#include "platform/anim/AnimatorController.h"

namespace zs {
namespace {
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    // The lowest index wins, which lets the loader spot a duplicate: looking up the later entry's
    // name yields the earlier index.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int LayerDef::FindState(std::string_view n) const { return IndexByName(states, n); }
int AnimatorController::FindParam(std::string_view n) const { return IndexByName(params, n); }
int AnimatorController::FindLayer(std::string_view n) const { return IndexByName(layers, n); }

bool AnimatorController::FirstReport(std::string_view kind, std::string_view n) const {
    std::string key;
    key.reserve(kind.size() + 1 + n.size());
    key.append(kind).append(":").append(n);
    // SetFloat:speed and GetFloat:speed are separate keys, so each is reported once.
    return reported_.insert(std::move(key)).second;
}

const char* ParamTypeName(ParamType t) {
    switch (t) {
        case ParamType::Trigger: return "trigger";
        case ParamType::Bool: return "bool";
        case ParamType::Int: return "int";
        case ParamType::Float: return "float";
    }
    return "?";
}

}  // namespace zs
