#pragma once
// Conditions the driver's "until" can wait for beyond its own (object active, field value,
// label text, log line). Game code registers the ones only it can answer, such as the game
// state of a level run:
//
//   AutomationConditions::Register("gameState", [](const AutomationArgs& a) {
//       int want = static_cast<int>(a.Int("gameState", 0, 5));
//       return [want] { return GameManager::State() == want; };
//   });
//
// The factory reads its arguments once (throwing AutomationError when they are bad) and
// returns the test, which the driver calls after every frame. The request selects the
// condition by carrying an argument of the condition's name. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/AutomationArgs.h"

namespace zs {

using AutomationTest = std::function<bool()>;
using AutomationConditionFactory = std::function<AutomationTest(const AutomationArgs&)>;

class AutomationConditions {
public:
    /// `args` lists the condition's arguments besides its own name.
    static void Register(std::string name, AutomationConditionFactory factory,
                         std::vector<std::string> args = {});
    static void Unregister(std::string_view name);
    static const AutomationConditionFactory* Find(std::string_view name);
    static const std::vector<std::string>* ArgsOf(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace zs
