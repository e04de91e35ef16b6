#pragma once
// Draws a primitive mesh (unit size, scaled by the transform) or a shaped mesh from the
// MeshLibrary ("mesh": "<name>" in content; metres) with a material. All
// renderers start on one shared default material; material() gives this renderer its own
// copy on first use, so changing it (a diode's glow) changes this object only, while
// sharedMaterial() changes every renderer that shares it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/EnabledSet.h"
#include "platform/render/Material.h"

namespace zs {

class MeshRenderer : public Component, public EnabledSetMember {
    ZS_COMPONENT(MeshRenderer)
public:
    /// Box and cube: 1 m edges. Sphere: 1 m across. Capsule: 1 m across, 2 m tall (along
    /// y). Cylinder: 1 m across, 2 m tall. Plane: 10 × 10 m in x-z. Quad: 1 × 1 m in x-y,
    /// facing −z.
    enum class PrimitiveMesh { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    /// A MeshLibrary id; when set it is drawn instead of `mesh`.
    std::uint16_t meshAsset = 0;
    bool castShadows = true;

    MeshRenderer();

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Null puts the renderer back on the default material.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own material, copied from the shared one on first use.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    static const std::shared_ptr<Material>& DefaultMaterial();
    /// Enabled renderers on active objects.
    static const std::vector<MeshRenderer*>& AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    // Reflection goes through the renderer's own material.
    Color color() const { return material_->color; }
    void SetColor(Color c) { material().color = c; }
    Color emissionColor() const { return material_->emissionColor; }
    void SetEmissionColor(Color c) { material().emissionColor = c; }
    float emissionIntensity() const { return material_->GetFloat("_EmissionIntensity"); }
    void SetEmissionIntensity(float v) { material().SetFloat("_EmissionIntensity", v); }
    std::shared_ptr<Material> sharedMaterialCopy() const { return material_; }
    std::string surfaceName() const;
    /// An unknown name is a content error naming the surfaces there are.
    void SetSurfaceName(std::string name);

    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace zs
