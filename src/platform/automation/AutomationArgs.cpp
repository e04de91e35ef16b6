/*
 * Looks up named values in one JSON request and converts them after checking type and range. The
 * typed getters go through Value, which throws when the name is absent, and hand a bad value to
 * Fail, which builds the message and throws AutomationError. The overloads with a fallback use it
 * only for an absent name: a value that is present but wrong still throws. The request is held by
 * reference and must outlive this object.
 */
#include "platform/automation/AutomationArgs.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/JsonText.h"

namespace zs {

bool AutomationArgs::Has(std::string_view name) const {
    // A request that is not an object counts as having no arguments. A name whose value is null
    // counts as present, so the typed getters reject it instead of using the fallback.
    return request_.is_object() && request_.contains(name);
}

const nlohmann::json& AutomationArgs::Value(std::string_view name) const {
    if (!Has(name)) Fail(fmt::format("missing argument '{}'", name));
    return request_.find(name).value();
}

void AutomationArgs::Fail(std::string_view name, std::string_view what) const {
    std::string got = Has(name) ? JsonText::QuoteValue(*request_.find(name)) : "nothing";
    throw AutomationError{fmt::format("{}: argument '{}' must be {}, got {}", command_, name, what, got)};
}

void AutomationArgs::Fail(std::string_view message) const {
    throw AutomationError{fmt::format("{}: {}", command_, message)};
}

long long AutomationArgs::Int(std::string_view name, long long lo, long long hi) const {
    const nlohmann::json& v = Value(name);
    auto bad = [&] { Fail(name, fmt::format("an integer from {} to {}", lo, hi)); };
    // Range first, in the value's own type: a cast of a value the target cannot hold is
    // undefined (a double of 1e20, or an unsigned above the signed maximum).
    if (v.is_number_unsigned()) {
        // lo is compared only when positive: cast to unsigned, a lo of -5 would become a huge
        // number and reject a valid 3.
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(hi) || (lo > 0 && v.get<unsigned long long>() < static_cast<unsigned long long>(lo)))
            bad();
        return static_cast<long long>(v.get<unsigned long long>());
    }
    if (v.is_number_integer()) {
        long long n = v.get<long long>();
        if (n < lo || n > hi) bad();
        return n;
    }
    if (v.is_number_float()) {
        constexpr double kTwo63 = 9223372036854775808.0;
        double d = v.get<double>();
        // Whole doubles pass, so 3.0 reads as 3 while 3.5 fails. The upper bound is exclusive
        // because 2^63 itself does not fit a long long, while -2^63 does.
        if (!(d >= -kTwo63 && d < kTwo63) || d != std::floor(d)) bad();  // NaN fails too
        long long n = static_cast<long long>(d);
        if (n < lo || n > hi) bad();
        return n;
    }
    // Strings, booleans, null, arrays and objects end here. bad() throws, so the return is never
    // reached.
    bad();
    return 0;
}

long long AutomationArgs::Int(std::string_view name, long long lo, long long hi, long long fallback) const {
    return Has(name) ? Int(name, lo, hi) : fallback;
}

double AutomationArgs::Number(std::string_view name, double lo, double hi) const {
    const nlohmann::json& v = Value(name);
    if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi))  // NaN fails too
        Fail(name, fmt::format("a number from {} to {}", lo, hi));
    return v.get<double>();
}

double AutomationArgs::Number(std::string_view name, double lo, double hi, double fallback) const {
    return Has(name) ? Number(name, lo, hi) : fallback;
}

std::string AutomationArgs::String(std::string_view name) const {
    const nlohmann::json& v = Value(name);
    // An empty string is an error even in the overload with a fallback, since the name is present.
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
