/*
 * Holds a process-wide map from name to shared sprite, created on first use and keyed by the name
 * each sprite carries.
 */
#include "platform/ui/SpriteRegistry.h"

#include <map>

namespace zs {
namespace {
// std::less<> lets Find look up a string_view without building a string.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& table() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> t;
    return t;
}
}  // namespace

void SpriteRegistry::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    std::string name = sprite->name();
    table()[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

std::vector<std::string> SpriteRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, s] : table()) out.push_back(name);
    return out;
}

// Drops only the registry's shares; sprites still held elsewhere live on.
void SpriteRegistry::Clear() { table().clear(); }

}  // namespace zs
