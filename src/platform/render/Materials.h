#pragma once
// Shared materials by name, as content defines them (content/materials.json). Renderers
// and components that pick a material set (a zombie's skins) hold the shared instance, so
// one edit to the table recolours every user.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Reflect.h"
#include "platform/render/Material.h"

namespace zs {

class Materials {
public:
    /// Replaces any material of the same name.
    static void Register(std::shared_ptr<Material> material);
    /// Null when no material has that name.
    static std::shared_ptr<Material> Find(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

/// Materials read and write as their name; an unknown name is a content error.
template <>
struct JsonCodec<std::shared_ptr<Material>> {
    static const char* kind() { return "material"; }
    static nlohmann::json to(const std::shared_ptr<Material>& m) {
        return m ? nlohmann::json(m->name()) : nlohmann::json(nullptr);
    }
    static std::shared_ptr<Material> from(const nlohmann::json& j) {
        if (j.is_null()) return nullptr;
        if (!j.is_string()) throw ReflectError{"expected a material name, got " + j.dump()};
        auto m = Materials::Find(j.get_ref<const std::string&>());
        if (!m) throw ReflectError{"no material named '" + j.get<std::string>() + "'"};
        return m;
    }
};

}  // namespace zs
