#pragma once
// One entry of an event field's list in content ("onClick" of a Button): the operation to
// call, named by object path, component type and operation name, with fixed arguments
// for an operation that takes some:
//
//   "refs": {"onClick": [{"object": ".", "component": "UIcontrol", "op": "Showpauseset"},
//                        {"object": ".", "component": "UIcontrol", "op": "Show_BarrelHelp",
//                         "args": [false]}]}
//
// The validator checks the entries against the content tree, the builder resolves them
// on the built objects; both read an entry through Parse and an operation through FindOp.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zs {

class Component;
class TypeInfo;
struct OpInfo;

struct CallBinding {
    nlohmann::json object;  // the object path
    std::string component;
    std::string op;
    nlohmann::json args = nlohmann::json::array();

    /// Null and `why` set when the entry is not {object, component, op[, args]}.
    static std::optional<CallBinding> Parse(const nlohmann::json& entry, std::string& why);
    /// The component type, or null and `why` set.
    const TypeInfo* Type(std::string& why) const;
    /// The operation of `type`, taking `args`, or null and `why` set.
    const OpInfo* FindOp(const TypeInfo& type, std::string& why) const;
    /// Calls the operation found by FindOp on `target`.
    void Call(const OpInfo& info, Component& target) const;
};

}  // namespace zs
