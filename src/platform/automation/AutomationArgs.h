#pragma once
// Typed reading of one automation request's arguments. Every failure throws
// AutomationError with a message that names the command, the argument and the value, so a
// script author sees at once what to fix.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zs {

/// A request that cannot be carried out; the message becomes the reply's "error".
struct AutomationError {
    std::string message;
};

class AutomationArgs {
public:
    AutomationArgs(std::string_view command, const nlohmann::json& request)
        : command_(command), request_(request) {}

    bool Has(std::string_view name) const;
    /// The raw value; throws when absent.
    const nlohmann::json& Value(std::string_view name) const;

    long long Int(std::string_view name, long long lo, long long hi) const;
    long long Int(std::string_view name, long long lo, long long hi, long long fallback) const;
    double Number(std::string_view name, double lo, double hi) const;
    double Number(std::string_view name, double lo, double hi, double fallback) const;
    std::string String(std::string_view name) const;
    std::string String(std::string_view name, std::string_view fallback) const;
    bool Bool(std::string_view name) const;
    bool Bool(std::string_view name, bool fallback) const;

    /// "<command>: argument '<name>' must be <what>, got <value>".
    [[noreturn]] void Fail(std::string_view name, std::string_view what) const;
    /// "<command>: <message>".
    [[noreturn]] void Fail(std::string_view message) const;

    const std::string& command() const { return command_; }
    const nlohmann::json& request() const { return request_; }

private:
    std::string command_;
    const nlohmann::json& request_;
};

}  // namespace zs
