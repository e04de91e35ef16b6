#pragma once
// The condition of an "until" request, chosen by which of these arguments it carries:
//   "active": object      the object exists and is active in the hierarchy
//   "inactive": object    it is not (or no longer exists)
//   "field": name         with "object"/"objectId", "component" and a comparison
//   "text": object        a label's text, with "equals" or "contains"
//   "log": text           a log line containing the text is written while waiting
//   any name registered with AutomationConditions (such as "gameState")
// Comparisons: "equals", "notEquals", "atLeast", "atMost" (numbers), "contains" (text).

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/AutomationArgs.h"

namespace zs {

class Driver;

class DriverCondition {
public:
    static DriverCondition Parse(const AutomationArgs& a, Driver& driver);
    /// Every argument a condition may carry, registered ones included.
    static std::vector<std::string> ArgNames();

    bool Test() const { return test_(); }
    /// What is waited for and how things stand, for a timeout message.
    std::string Describe() const { return describe_(); }

private:
    std::function<bool()> test_;
    std::function<std::string()> describe_;
};

}  // namespace zs
