/*
 * Turns a JSON entry into a named operation on a component type and later runs it. Parse checks
 * only the entry's shape; Type and FindOp then resolve the names against the reflection data and
 * check the arguments. Call takes the OpInfo that FindOp returned. The steps before Call report
 * failure through an empty result and a reason in why, while Call logs it.
 */
#include "scenes/CallBinding.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeInfo.h"

namespace zs {

std::optional<CallBinding> CallBinding::Parse(const nlohmann::json& entry, std::string& why) {
    auto text = [&](const char* key) -> const nlohmann::json* {
        auto it = entry.find(key);
        return it != entry.end() && it->is_string() ? &*it : nullptr;
    };
    // is_object is tested first, since the text lookups only make sense on an object. A key with a
    // non-string value counts as missing.
    if (!entry.is_object() || !text("object") || !text("component") || !text("op")) {
        why =
            "expected {\"object\": path, \"component\": type, \"op\": operation[, \"args\": "
            "list]}, got " +
            entry.dump();
        return std::nullopt;
    }
    // Unknown keys are refused so that a misspelling such as "arg" is reported instead of the
    // arguments being silently dropped.
    for (const auto& [key, _] : entry.items())
        if (key != "object" && key != "component" && key != "op" && key != "args") {
            why = "unknown key '" + key + "' (an entry has object, component, op and args)";
            return std::nullopt;
        }
    CallBinding b{entry["object"], entry["component"].get<std::string>(),
                  entry["op"].get<std::string>()};
    if (entry.contains("args")) {
        if (!entry["args"].is_array()) {
            why = "args: expected a list of arguments, got " + entry["args"].dump();
            return std::nullopt;
        }
        b.args = entry["args"];
    }
    return b;
}

const TypeInfo* CallBinding::Type(std::string& why) const {
    const TypeInfo* type = TypeRegistry::Find(component);
    if (!type) why = "unknown component type '" + component + "'";
    return type;
}

const OpInfo* CallBinding::FindOp(const TypeInfo& type, std::string& why) const {
    const OpInfo* info = type.FindOp(op);
    if (!info) {
        why = component + " has no operation '" + op + "'";
        return nullptr;
    }
    try {
        // check is optional and reports bad arguments by throwing. The exception is turned into
        // why here, so callers handle it like an unknown name.
        if (info->check) info->check(args);
    } catch (const ReflectError& e) {
        why = component + "." + e.message;
        return nullptr;
    }
    return info;
}

void CallBinding::Call(const OpInfo& info, Component& target) const {
    // With no arguments the direct call0 is preferred when the operation has one; otherwise call
    // receives the empty args.
    if (args.empty() && info.call0) {
        info.call0(&target);
        return;
    }
    try {
        info.call(&target, args);
    } catch (const ReflectError& e) {
        Log::Errorf("{}.{}: {}", component, op,
                    e.message);  // checked at load; only a changed type gets here
    }
}

}  // namespace zs
