/*
 * Keeps one process-wide table from name to shared material.
 */
#include "platform/render/Materials.h"

#include <map>

namespace zs {
namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& table() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> t;
    return t;
}
}  // namespace

void Materials::Register(std::shared_ptr<Material> material) {
    // The key is the name at registration, so a later SetName does not move the entry. std::move
    // is only a cast, so name() is still readable here.
    if (material) table()[material->name()] = std::move(material);
}

std::shared_ptr<Material> Materials::Find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

std::vector<std::string> Materials::Names() {
    std::vector<std::string> out;
    for (const auto& [name, m] : table()) out.push_back(name);
    return out;
}

// Materials held elsewhere stay alive through their own pointers.
void Materials::Clear() { table().clear(); }

}  // namespace zs
