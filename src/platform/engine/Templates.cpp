/*
 * Holds the process-wide table of templates by name; Find hands out raw pointers into it, so
 * entries are updated in place and not erased.
 */
#include "platform/engine/Templates.h"

#include <map>
#include <memory>

namespace zs {
namespace {
// Stable addresses: components keep `const Template*` fields.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& All() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> all;
    return all;
}
}  // namespace

void Templates::Register(std::string name, std::function<GameObject*(Engine&)> build) {
    auto& slot = All()[name];
    // Registering a name again keeps the same Template, so pointers already held see the new build
    // function.
    if (!slot) slot = std::make_unique<Template>();
    slot->name = std::move(name);
    slot->build = std::move(build);
}

const Template* Templates::Find(std::string_view name) {
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second.get();
}

void Templates::Clear() {
    // Drops only the build functions and what they captured; the Template objects stay.
    for (auto& [_, t] : All()) t->build = nullptr;
}

}  // namespace zs
