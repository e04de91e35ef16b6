#include "gameplay/BlastDamage.h"

#include "gameplay/ZombieController.h"
#include "platform/engine/GameObject.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

bool BlastDamage::TagContains(const zs::GameObject& object, std::string_view part) {
    return std::string_view(object.tag()).find(part) != std::string_view::npos;
}

void BlastDamage::HitBody(zs::GameObject& object) {
    if (!TagContains(object, "Body")) return;
    if (auto* zombie = object.GetComponentInParent<ZombieController>()) zombie->ApplyDamege(kDamage, 0);
}

const std::vector<zs::Collider*>& BlastDamage::Overlap(zs::Vec3 centre,
                                                        float radius) {
    // One explosion's damage can set off another explosion only through delayed calls, so
    // the list is never in use twice at once.
    static std::vector<zs::Collider*> found = [] {
        std::vector<zs::Collider*> l;
        l.reserve(512);  // a crowd's body parts: no blast grows it mid-frame
        return l;
    }();
    zs::Physics::OverlapSphere(centre, radius, found);
    return found;
}

namespace {

void Hit(const std::vector<zs::Collider*>& found) {
    // Damage can destroy nothing before the end of the frame, so the pointers stay valid.
    for (zs::Collider* c : found) BlastDamage::HitBody(c->gameObject());
}

void Push(const std::vector<zs::Collider*>& found, zs::Vec3 centre, float radius, float force, float lift) {
    for (zs::Collider* c : found)
        if (auto* rb = c->gameObject().GetComponent<zs::Rigidbody>())
            rb->AddExplosionForce(force, centre, radius, lift);
}

}  // namespace

void BlastDamage::InRadius(zs::Vec3 centre, float radius) { Hit(Overlap(centre, radius)); }

void BlastDamage::PushInRadius(zs::Vec3 centre, float radius,
                               float force, float lift) {
    Push(Overlap(centre, radius), centre, radius, force, lift);
}

void BlastDamage::PushAndDamage(zs::Vec3 centre, float radius, float force) {
    const std::vector<zs::Collider*>& found = Overlap(centre, radius);
    Push(found, centre, radius, force, 0);
    Hit(found);
}
