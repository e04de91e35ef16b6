#include "gameplay/LandMineManager.h"

#include "gameplay/BlastDamage.h"
#include "gameplay/DevSettings.h"
#include "gameplay/ExplosionEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/Rigidbody.h"

ZS_REFLECT(LandMineManager) {
    t.field("LandMineExp_Radius", &LandMineManager::LandMineExp_Radius);
    t.field("LandMineExp_Effect", &LandMineManager::LandMineExp_Effect);
    t.field("LandMineExp_Lift", &LandMineManager::LandMineExp_Lift);
    t.field("LandMineExpParticle", &LandMineManager::LandMineExpParticle);
    t.field("DistanceFromPlayer", &LandMineManager::DistanceFromPlayer);
    t.op("Explosion_Call", &LandMineManager::Explosion_Call);
    t.op("Explosion", &LandMineManager::Explosion);
}

void LandMineManager::Awake() { ExplosionEffect::Reserve(gameObject().engine(), LandMineExpParticle); }

void LandMineManager::Update() {
    // On the development key the mine jumps at once, and the normal arming follows 1 s later, so
    // the blast comes 1.5 s after the key.
    if (!DevSettings::KeyDown('L')) return;
    Jump(kDevJump);
    Invoke("Explosion_Call", kDevDelay);
}

void LandMineManager::OnCollisionEnter(const zs::CollisionEvent& e) {
    if (e.gameObject && e.gameObject->CompareTag("Player")) Explosion_Call();
}

void LandMineManager::Explosion_Call() {
    Jump(kJump);
    Invoke("Explosion", kFuse);
}

void LandMineManager::Jump(float strength) {
    if (auto* rb = GetComponent<zs::Rigidbody>()) {
        // An armed mine rests kinematic (a zombie's step does not kick it away); set off,
        // it jumps. It no longer collides then: jumping into the feet of the character who
        // stepped on it, the solver threw it metres up, out of reach of its own blast.
        for (zs::Collider* c : rb->colliders()) c->SetTrigger(true);
        rb->SetKinematic(false);
        rb->AddForce(zs::kUp * strength, zs::ForceMode::Impulse);
        rb->AddTorque(zs::kRight * strength, zs::ForceMode::Impulse);
    }
}

void LandMineManager::Explosion() {
    // Triggered twice before going off (two neighbours in one blast, or two shots), a mine
    // still explodes once: after the first blast it is tagged "None".
    if (gameObject().CompareTag("None")) return;
    gameObject().SetTag("None");
    const zs::Vec3 at = transform().position();
    for (zs::Collider* c : BlastDamage::Overlap(at, LandMineExp_Radius)) {
        zs::GameObject& other = c->gameObject();
        if (auto* rb = other.GetComponent<zs::Rigidbody>()) {
            rb->AddExplosionForce(LandMineExp_Effect, at, LandMineExp_Radius, LandMineExp_Lift);
            gameObject().engine().Destroy(&gameObject());
        }
        if (other.CompareTag("Player")) {
            DistanceFromPlayer = glm::distance(at, other.transform().position());
            zs::Log::Debug("Player Got Effect");
        }
        BlastDamage::HitBody(other);
        if (BlastDamage::TagContains(other, "LandMine_Exp"))
            if (auto* mine = other.GetComponentInParent<LandMineManager>()) mine->Explosion_Call();
    }
    ExplosionEffect::Show(gameObject().engine(), LandMineExpParticle, at);
}
