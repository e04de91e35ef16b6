/*
 * Sets off a barrel's blast in one call: zombies in range are damaged, the effect is shown where
 * the barrel stands, and the barrel itself is thrown before its delayed removal.
 */
#include "gameplay/BarrelManager.h"

#include "gameplay/BlastDamage.h"
#include "gameplay/DevSettings.h"
#include "gameplay/ExplosionEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

#include "platform/physics/Rigidbody.h"

ZS_REFLECT(BarrelManager) {
    t.field("BarrelExp_Radius", &BarrelManager::BarrelExp_Radius);
    t.field("BarrelExp_Effect", &BarrelManager::BarrelExp_Effect);
    t.field("BarrelExp_Lift", &BarrelManager::BarrelExp_Lift);
    t.field("BarrelExpParticle", &BarrelManager::BarrelExpParticle);
    t.op("Call_Explosion", &BarrelManager::Call_Explosion);
}

void BarrelManager::Awake() { ExplosionEffect::Reserve(gameObject().engine(), BarrelExpParticle); }

void BarrelManager::Update() {
    if (DevSettings::KeyDown('T')) Call_Explosion();
}

void BarrelManager::Call_Explosion() {
    const zs::Vec3 at = transform().position();
    gameObject().SetTag("Untagged");
    // Damages without pushing: the only body this blast moves is the barrel's own, in Fly.
    BlastDamage::InRadius(at, BarrelExp_Radius);
    ExplosionEffect::Show(gameObject().engine(), BarrelExpParticle, at);
    Fly(at);
    gameObject().engine().Destroy(&gameObject(), kRemoveAfter);
}

void BarrelManager::Fly(zs::Vec3 at) {
    auto* rb = GetComponent<zs::Rigidbody>();
    // Without a rigid body the barrel stays where it is until its removal; damage and effect have
    // already happened.
    if (!rb) return;
    // Must come before the forces, since a kinematic body ignores them.
    rb->SetKinematic(false);
    rb->AddExplosionForce(BarrelExp_Effect, at, BarrelExp_Radius, BarrelExp_Lift);
    const float back = static_cast<float>(zs::Random::IntInclusive(500, 999));
    const float up = static_cast<float>(zs::Random::IntInclusive(500, 999));
    // Along the world's axes, so the barrel's own rotation doesn't change the direction.
    rb->AddForce(-zs::kForward * back);
    rb->AddForce(zs::kUp * up);
}
