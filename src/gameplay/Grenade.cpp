#include "gameplay/Grenade.h"

#include "gameplay/BlastDamage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

#include "platform/physics/Rigidbody.h"
#include "gameplay/Poolmanager.h"

ZS_REFLECT(Grenade) {
    t.field("delay", &Grenade::delay);
    t.field("radius", &Grenade::radius);
    t.field("force", &Grenade::force);
    t.field("countdown", &Grenade::countdown);
    t.field("hasExploded", &Grenade::hasExploded);
    t.field("Expolsionobj", &Grenade::Expolsionobj);
    t.op("Explode", &Grenade::Explode);
}

void Grenade::OnEnable() { countdown = delay; }

void Grenade::Update() {
    countdown -= zs::Time::deltaTime();
    if (countdown <= 0 && !hasExploded) {
        Explode();
        hasExploded = true;
    }
}

void Grenade::Explode() {
    const zs::Vec3 at = transform().position();
    ShowEffect();
    BlastDamage::PushAndDamage(at, radius, force);
    Stop();
    gameObject().SetActive(false);
    // Spent for good: removed at the end of the frame, so a throw made later is built in its
    // storage instead of adding one more switched-off grenade for every throw of the level.
    gameObject().engine().Destroy(&gameObject());
}

void Grenade::ShowEffect() {
    Poolmanager* pool = Poolmanager::Obj;
    if (!pool) return;
    // Placed before it is switched on: its flames start at the grenade.
    Expolsionobj = pool->GetPoolobjectAt(kEffectPool, transform().position(), zs::Quat(1, 0, 0, 0));
}

void Grenade::Stop() {
    if (auto* rb = GetComponent<zs::Rigidbody>()) {
        rb->SetVelocity(zs::Vec3(0));
        rb->SetAngularVelocity(zs::Vec3(0));
    }
}
