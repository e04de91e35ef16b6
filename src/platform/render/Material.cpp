#include "platform/render/Material.h"

namespace zs {

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) floats_.emplace(std::string(property), value);
    else it->second = value;
}

Color Material::emission() const {
    const float k = HasFloat("_EmissionIntensity") ? GetFloat("_EmissionIntensity") : 1.0f;
    return {emissionColor.r * k, emissionColor.g * k, emissionColor.b * k, emissionColor.a};
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name_ = name_ + " (Instance)";
    return m;
}

}  // namespace zs
