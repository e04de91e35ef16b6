#include "platform/render/Material.h"

#include <vector>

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
    // GetFloat returns 0 for a missing property, which would turn the emission off, so absence is
    // tested first.
    const float k = HasFloat("_EmissionIntensity") ? GetFloat("_EmissionIntensity") : 1.0f;
    return {emissionColor.r * k, emissionColor.g * k, emissionColor.b * k, emissionColor.a};
}

namespace {
// Enough for a level's worth of clones: a crowd's storage made at once (hundreds of
// zombies, eight renderers each) comes back here, and what is dropped is made again later,
// in the middle of a fight.
constexpr std::size_t kMaxSpare = 8192;

std::vector<std::shared_ptr<Material>>& spares() {
    static std::vector<std::shared_ptr<Material>> list = [] {
        std::vector<std::shared_ptr<Material>> l;
        l.reserve(kMaxSpare);  // a wave's clones coming back must not grow it mid-frame
        return l;
    }();
    return list;
}
}  // namespace

std::shared_ptr<Material> Material::Clone(bool fresh) const {
    std::shared_ptr<Material> m;
    if (auto& list = spares(); !fresh && !list.empty()) {
        m = std::move(list.back());
        list.pop_back();
        *m = *this;  // assigning keeps the name's and the table's storage
    } else {
        m = std::make_shared<Material>(*this);
    }
    m->name_ += " (Instance)";
    return m;
}

std::size_t Material::SpareCount() { return spares().size(); }

void Material::Recycle(std::shared_ptr<Material> instance) {
    // The parameter counts as one holder, so callers must move their pointer in; a copy makes the
    // count 2 and nothing is recycled.
    if (!instance || instance.use_count() != 1) return;
    auto& list = spares();
    if (list.size() < kMaxSpare) list.push_back(std::move(instance));
}

}  // namespace zs
