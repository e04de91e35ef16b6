#pragma once
// Surface settings of a mesh: base colour, emission colour and a table of named float
// properties ("_EmissionIntensity", "_Metallic", ...). The renderer draws emission as
// emissionColor × "_EmissionIntensity" (1 when the property is absent). Materials are
// shared between renderers until one asks for its own instance (MeshRenderer::material).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/render/Surface.h"

namespace zs {

class Material {
public:
    explicit Material(std::string name = "Default") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color color{1, 1, 1, 1};
    Color emissionColor{0, 0, 0, 1};
    /// The procedural texture it wears over its colour (content: "surface": "concrete").
    SurfaceKind surface = SurfaceKind::None;

    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    /// 0 when the property was never set.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    /// Emission the renderer adds: emissionColor × "_EmissionIntensity" (1 if unset).
    Color emission() const;

    /// A copy named "<name> (Instance)", made in the storage of a recycled instance when
    /// there is one (renderers of clones come and go; their own materials need not).
    /// `fresh`: never from a recycled one (a warm-up making storage for later clones).
    std::shared_ptr<Material> Clone(bool fresh = false) const;
    /// Hands back an instance for a later Clone; ignored while anyone else holds it.
    static void Recycle(std::shared_ptr<Material> instance);
    /// Recycled instances waiting for a Clone.
    static std::size_t SpareCount();

private:
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace zs
