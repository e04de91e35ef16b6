/*
 * Publishes a light's settings to reflection and keeps the shared set of enabled lights, which
 * OnEnable and OnDisable maintain.
 */
#include "platform/render/Light.h"

#include "platform/engine/Reflect.h"
#include "platform/render/EnabledSet.h"

namespace zs {
namespace {
EnabledSet<Light>& lights() {
    static EnabledSet<Light> list;
    return list;
}
}  // namespace

ZS_REFLECT(Light) {
    t.field("type", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
    t.field("shadows", &Light::shadows);
}

const std::vector<Light*>& Light::AllEnabled() { return lights().items(); }
void Light::OnEnable() { lights().Add(this); }
void Light::OnDisable() { lights().Remove(this); }
// The set holds raw pointers, so a destroyed light must not stay in it.
Light::~Light() { lights().Remove(this); }

}  // namespace zs
