/*
 * Keeps one table of commands for the whole process, created on first use and sorted by name,
 * which is also the order All returns.
 */
#include "platform/automation/AutomationCommands.h"

#include <map>
#include <memory>

namespace zs {
namespace {
// Pointers stay valid across later registrations of other names.
std::map<std::string, std::unique_ptr<AutomationCommand>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<AutomationCommand>, std::less<>> table;
    return table;
}
}  // namespace

void AutomationCommands::Register(AutomationCommand command) {
    // Copied before the command is moved from, since the name is also the key. Registering a name
    // again destroys its old command, so pointers to that one must not be kept.
    std::string name = command.name;
    Table()[name] = std::make_unique<AutomationCommand>(std::move(command));
}

void AutomationCommands::Unregister(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

const AutomationCommand* AutomationCommands::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

std::vector<const AutomationCommand*> AutomationCommands::All() {
    std::vector<const AutomationCommand*> out;
    for (const auto& [_, c] : Table()) out.push_back(c.get());
    return out;
}

}  // namespace zs
