/*
 * Reads and checks the arguments of one JSON request. The typed readers fetch through Value, which
 * throws when the name is absent, then check type and range and report a mismatch through Fail. A
 * fallback is used only for an absent argument and is returned unchecked; a bad value that is
 * present still throws. The request is held by reference and must outlive this object.
 */
#include "platform/automation/AutomationArgs.h"

#include <fmt/format.h>

namespace zs {

bool AutomationArgs::Has(std::string_view name) const {
    // A request that is not an object counts as having no arguments.
    return request_.is_object() && request_.contains(name);
}

const nlohmann::json& AutomationArgs::Value(std::string_view name) const {
    if (!Has(name)) Fail(fmt::format("missing argument '{}'", name));
    return request_.find(name).value();
}

void AutomationArgs::Fail(std::string_view name, std::string_view what) const {
    std::string got = Has(name) ? request_.find(name)->dump() : "nothing";
    throw AutomationError{fmt::format("{}: argument '{}' must be {}, got {}", command_, name, what, got)};
}

void AutomationArgs::Fail(std::string_view message) const {
    throw AutomationError{fmt::format("{}: {}", command_, message)};
}

long long AutomationArgs::Int(std::string_view name, long long lo, long long hi) const {
    const nlohmann::json& v = Value(name);
    long long n = 0;
    // Floats without a fraction are accepted as integers: 3.0 reads as 3, while 3.5 fails because
    // it differs from its truncated value.
    if (v.is_number_integer()) {
        n = v.get<long long>();
    } else if (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>()))) {
        n = static_cast<long long>(v.get<double>());
    } else {
        Fail(name, fmt::format("an integer from {} to {}", lo, hi));
    }
    if (n < lo || n > hi) Fail(name, fmt::format("an integer from {} to {}", lo, hi));
    return n;
}

long long AutomationArgs::Int(std::string_view name, long long lo, long long hi, long long fallback) const {
    return Has(name) ? Int(name, lo, hi) : fallback;
}

double AutomationArgs::Number(std::string_view name, double lo, double hi) const {
    const nlohmann::json& v = Value(name);
    // The type test comes first, as get<double> would throw the JSON library's own error on a
    // string. Both limits are allowed values.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
        Fail(name, fmt::format("a number from {} to {}", lo, hi));
    return v.get<double>();
}

double AutomationArgs::Number(std::string_view name, double lo, double hi, double fallback) const {
    return Has(name) ? Number(name, lo, hi) : fallback;
}

std::string AutomationArgs::String(std::string_view name) const {
    const nlohmann::json& v = Value(name);
    // An empty string is refused like a wrong type, though the overload below may return an empty
    // fallback.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(name, "a non-empty string");
    return v.get<std::string>();
}

std::string AutomationArgs::String(std::string_view name, std::string_view fallback) const {
    return Has(name) ? String(name) : std::string(fallback);
}

bool AutomationArgs::Bool(std::string_view name) const {
    const nlohmann::json& v = Value(name);
    if (!v.is_boolean()) Fail(name, "true or false");
    return v.get<bool>();
}

bool AutomationArgs::Bool(std::string_view name, bool fallback) const {
    return Has(name) ? Bool(name) : fallback;
}

}  // namespace zs
