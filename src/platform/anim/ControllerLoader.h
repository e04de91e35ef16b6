#pragma once
// Reads an animator controller from JSON (format in docs/animation.md) and validates it.
// A bad document gives one error line naming the file, the entry and the field; nothing
// half-loaded is returned.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorController.h"

namespace zs {

struct ControllerLoad {
    std::shared_ptr<const AnimatorController> controller;  // null on error
    std::string error;  // "<file>: <entry>: field '<field>': <what>", empty on success
    explicit operator bool() const { return controller != nullptr; }
};

class ControllerLoader {
public:
    /// Reads and validates a controller file; the error is also logged.
    static ControllerLoad LoadFile(const std::string& path);
    /// Parses a JSON text; `source` names it in errors.
    static ControllerLoad Parse(std::string_view text, std::string_view source);
    /// Validates a parsed document.
    static ControllerLoad FromJson(const nlohmann::json& doc, std::string_view source);
    /// content/anim/<file>.json, read once and shared by every animator that names it
    /// (a failed read is remembered too, so a bad file logs once).
    static ControllerLoad Named(std::string_view file);
};

}  // namespace zs
