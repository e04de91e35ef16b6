#pragma once
// Class-wide fields (statics) the driver's "get" and "set" reach with "class" instead of an
// object: the level run's counters and flags on UIcontrol, the player state on
// StaticVariables. A test reads and sets them as it does a component's fields, with the
// same kinds, ranges and errors.
//
//   {"cmd":"get","class":"UIcontrol","field":"CheckJump"}   -> {"ok":true,"value":false,"kind":"bool"}
//   {"cmd":"set","class":"StaticVariables","field":"_iTotalCoins","value":500}

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zs {

class DriverClassFields {
public:
    struct Field {
        std::string cls;
        std::string name;
        std::string kind;
        std::optional<std::pair<double, double>> range;
        nlohmann::json (*get)();
        void (*set)(const nlohmann::json&);  // throws ReflectError
    };
    static const std::vector<Field>& All();
    static const Field* Find(std::string_view cls, std::string_view name);
    /// The classes that have fields here, for messages.
    static std::vector<std::string> Classes();
};

}  // namespace zs
