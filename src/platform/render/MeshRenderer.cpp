/*
 * Connects the mesh renderer to reflected content, to the list of enabled renderers and to its
 * material. A renderer starts on a material it shares with others, and the first write through
 * material() swaps in a clone that it owns. ownsMaterial_ records which of the two it holds, and
 * so decides whether the material is recycled when it is replaced or the renderer dies.
 */
#include "platform/render/MeshRenderer.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/render/EnabledSet.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshLibrary.h"

namespace zs {
namespace {
EnabledSet<MeshRenderer>& renderers() {
    static EnabledSet<MeshRenderer> list;
    return list;
}

// "mesh": a primitive's number, or a MeshLibrary name; an unknown name is a content error.
std::unique_ptr<FieldInfo> MeshField() {
    // One JSON field covers two members: a string sets meshAsset, anything else goes to the
    // primitive's codec and resets meshAsset to 0.
    auto f = std::make_unique<FieldInfo>();
    f->name = "mesh";
    f->kind = "mesh";
    f->get = [](const Component* c) {
        const auto* r = static_cast<const MeshRenderer*>(c);
        return r->meshAsset ? nlohmann::json(MeshLibrary::Name(r->meshAsset)) : JsonCodec<MeshRenderer::PrimitiveMesh>::to(r->mesh);
    };
    // For a name, `kind` is left as it came in, so the renderer keeps its previous primitive
    // beside the asset id.
    auto parse = [](const nlohmann::json& j, MeshRenderer::PrimitiveMesh& kind) -> std::uint16_t {
        if (!j.is_string()) {
            kind = JsonCodec<MeshRenderer::PrimitiveMesh>::from(j);
            return 0;
        }
        const std::uint16_t id = MeshLibrary::Find(j.get_ref<const std::string&>());
        if (!id) throw ReflectError{"no mesh named '" + j.get<std::string>() + "' (content/meshes)"};
        return id;
    };
    f->set = [parse](Component* c, const nlohmann::json& j) {
        auto* r = static_cast<MeshRenderer*>(c);
        MeshRenderer::PrimitiveMesh kind = r->mesh;
        // parse throws before either member is written, so a bad value leaves the renderer as it
        // was.
        r->meshAsset = parse(j, kind);
        r->mesh = kind;
    };
    // Runs the same parse into a throwaway kind, so a value is rejected here exactly when set
    // would reject it.
    f->check = [parse](const nlohmann::json& j) {
        MeshRenderer::PrimitiveMesh kind{};
        (void)parse(j, kind);
    };
    return f;
}
}  // namespace

ZS_REFLECT(MeshRenderer) {
    t.custom(MeshField());
    t.field("castShadows", &MeshRenderer::castShadows);
    t.property("color", &MeshRenderer::color, &MeshRenderer::SetColor);
    t.property("emissionColor", &MeshRenderer::emissionColor, &MeshRenderer::SetEmissionColor);
    t.property("_EmissionIntensity", &MeshRenderer::emissionIntensity, &MeshRenderer::SetEmissionIntensity);
    t.property("surface", &MeshRenderer::surfaceName, &MeshRenderer::SetSurfaceName);
    // A shared material from the table by name (set it before any colour field, which
    // makes the renderer's own copy).
    t.property("material", &MeshRenderer::sharedMaterialCopy, &MeshRenderer::SetSharedMaterial);
}

MeshRenderer::MeshRenderer() : material_(DefaultMaterial()) {}

const std::shared_ptr<Material>& MeshRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>("Default");
    return m;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    std::shared_ptr<Material> old = std::exchange(material_, m ? std::move(m) : DefaultMaterial());
    // Only an own copy goes back for reuse; a shared material may still be drawn by other
    // renderers.
    if (ownsMaterial_) Material::Recycle(std::move(old));
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        // A warm-up of clones adds instances to the recycled ones instead of passing the same
        // ones from template to template: a level's crowds of every kind then find theirs.
        const Engine* engine = Engine::Current();
        // Without a current engine this passes false, as it does outside a warm-up.
        material_ = material_->Clone(engine && engine->warming());
        ownsMaterial_ = true;
    }
    return *material_;
}

std::string MeshRenderer::surfaceName() const { return std::string(Surfaces::Info(material_->surface).name); }

void MeshRenderer::SetSurfaceName(std::string name) {
    const auto kind = Surfaces::Parse(name);
    if (!kind) throw ReflectError{"no surface '" + name + "' (" + Surfaces::NameList() + ")"};
    // Compares before calling material(), so setting the surface it already has makes no copy and
    // leaves the renderer sharing.
    if (material_->surface != *kind) material().surface = *kind;
}

const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() { return renderers().items(); }
void MeshRenderer::OnEnable() { renderers().Add(this); }
void MeshRenderer::OnDisable() { renderers().Remove(this); }
MeshRenderer::~MeshRenderer() {
    // Takes the pointer out of the list here too, so that AllEnabled() cannot hold a destroyed
    // renderer.
    renderers().Remove(this);
    if (ownsMaterial_) Material::Recycle(std::move(material_));
}

}  // namespace zs
