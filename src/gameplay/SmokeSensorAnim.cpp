/*
 * Blinks the diode: Start finds the renderer and starts a repeating call that switches the
 * material's emission between 0 and EmissionIntensity.
 */
#include "gameplay/SmokeSensorAnim.h"

#include "platform/engine/Reflect.h"

ZS_REFLECT(SmokeSensorAnim) {
    t.field("EmissionIntensity", &SmokeSensorAnim::EmissionIntensity);
    t.field("FlashingInterval", &SmokeSensorAnim::FlashingInterval);
    t.op("SwitchDiode", &SmokeSensorAnim::SwitchDiode);
}

void SmokeSensorAnim::Start() {
    Diode = GetComponent<zs::MeshRenderer>();
    InvokeRepeating("SwitchDiode", FlashingInterval, FlashingInterval);
}

void SmokeSensorAnim::SwitchDiode() {
    zs::MeshRenderer* diode = Diode.get();
    if (!diode) return;
    zs::Material& m = diode->material();
    // The material itself holds the on/off state: by default 0 becomes 4, then 0.
    m.SetFloat("_EmissionIntensity", m.GetFloat("_EmissionIntensity") == 0 ? EmissionIntensity : 0);
}
