/*
 * Looks up an effect template by name and either warms storage for a clone or places one that is
 * already due for removal.
 */
#include "gameplay/ExplosionEffect.h"

#include "platform/engine/Engine.h"

void ExplosionEffect::Reserve(zs::Engine& engine, std::string_view templateName) {
    if (templateName.empty()) return;
    // Counted from what is parked: with 2 clones ready it asks for 3, so successive callers add
    // up.
    if (const zs::Template* t = zs::Templates::Find(templateName)) engine.WarmClones(t, engine.ParkedClones(t) + 1);
}

zs::GameObject* ExplosionEffect::Show(zs::Engine& engine, std::string_view templateName, zs::Vec3 at) {
    if (templateName.empty()) return nullptr;
    const zs::Template* t = zs::Templates::Find(templateName);
    if (!t) {
        zs::Log::Warning("Explosion effect template '" + std::string(templateName) + "' not found");
        return nullptr;
    }
    zs::GameObject* clone = engine.Instantiate(t, at, zs::QuatIdentity());
    engine.Destroy(clone, kLifetime);
    return clone;
}
