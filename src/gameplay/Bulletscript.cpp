/*
 * Advances the projectile, then casts a ray from its new position and handles the first thing hit,
 * switching itself off even when no player or pool instance exists to react.
 */
#include "gameplay/Bulletscript.h"

#include "gameplay/Playercontrol.h"
#include "gameplay/Poolmanager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Physics.h"

ZS_REFLECT(Bulletscript) {}

void Bulletscript::FixedUpdate() {
    zs::Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * kStep);
    // Each ray is 5 m and each step 2 m, so successive rays overlap by 3 m.
    if (!zs::Physics::Raycast(t.position(), t.forward(), hit, kAhead)) return;
    zs::GameObject* target = hit.gameObject();
    if (target && target->CompareTag("Player")) {
        if (Playercontrol* pc = Playercontrol::Obj.get()) pc->Checkhealth(1);
    } else if (Poolmanager* pool = Poolmanager::Obj.get()) {
        pool->GetPoolobjectAt(kImpactPool, hit.point, zs::LookRotation(hit.normal));
    }
    gameObject().SetActive(false);
}
