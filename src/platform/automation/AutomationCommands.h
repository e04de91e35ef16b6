#pragma once
// Commands of the automation driver that live outside the driver itself: the simulated
// platform pieces (ads, analytics, notifications, share) register theirs here when they are
// installed, and the driver serves them like its own.
//
//   AutomationCommands::Register({"ads.fill", "whether the next ad request fills",
//                                 {"fill"}, [](const AutomationArgs& a) {
//       g_fill = a.Bool("fill");
//       return nlohmann::json::object();
//   }});
//
// A handler returns the reply's extra fields as a JSON object and reports a bad request by
// throwing AutomationError (AutomationArgs does that for bad arguments). Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/AutomationArgs.h"

namespace zs {

struct AutomationCommand {
    std::string name;
    std::string summary;  // one line, for "help"
    std::vector<std::string> args;  // every argument it takes; others are rejected
    std::function<nlohmann::json(const AutomationArgs&)> run;
};

class AutomationCommands {
public:
    /// Adds a command, replacing one of the same name.
    static void Register(AutomationCommand command);
    static void Unregister(std::string_view name);
    static const AutomationCommand* Find(std::string_view name);
    static std::vector<const AutomationCommand*> All();
};

}  // namespace zs
