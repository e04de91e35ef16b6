/*
 * Keeps one process-wide table of condition factories and their extra argument names, created on
 * first use. Find and ArgsOf read the two halves of the same entry.
 */
#include "platform/automation/AutomationConditions.h"

#include <map>

namespace zs {
namespace {
struct Entry {
    AutomationConditionFactory factory;
    std::vector<std::string> args;
};
std::map<std::string, Entry, std::less<>>& Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}
}  // namespace

void AutomationConditions::Register(std::string name, AutomationConditionFactory factory,
                                    std::vector<std::string> args) {
    Table()[std::move(name)] = Entry{std::move(factory), std::move(args)};
}

void AutomationConditions::Unregister(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

const AutomationConditionFactory* AutomationConditions::Find(std::string_view name) {
    auto it = Table().find(name);
    // Points into the map's own node, so it holds until the name is unregistered; registering the
    // name again changes the factory behind it.
    return it == Table().end() ? nullptr : &it->second.factory;
}

const std::vector<std::string>* AutomationConditions::ArgsOf(std::string_view name) {
    auto it = Table().find(name);
    // Null means an unknown condition, while an empty list means one with no further arguments.
    return it == Table().end() ? nullptr : &it->second.args;
}

std::vector<std::string> AutomationConditions::Names() {
    std::vector<std::string> out;
    for (const auto& [n, _] : Table()) out.push_back(n);
    return out;
}

}  // namespace zs
