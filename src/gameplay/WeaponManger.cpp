#include "gameplay/WeaponManger.h"

#include <string_view>

#include <glm/gtx/quaternion.hpp>

#include "gameplay/BarrelManager.h"
#include "gameplay/LandMineManager.h"
#include "gameplay/PlayerLinks.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/Playermovement.h"
#include "gameplay/Poolmanager.h"
#include "gameplay/ZombieController.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Decals.h"
#include "platform/render/LightFlashes.h"

zs::Ref<WeaponManger> WeaponManger::myScript;

ZS_REFLECT(WeaponManger) {
    t.field("Damage", &WeaponManger::Damage).range(0, 100000);
    t.field("MagazineSize", &WeaponManger::MagazineSize).range(1, 10000);  // -1 or 0: never fires
    t.field("FiredBullets", &WeaponManger::FiredBullets);
    t.field("Isreloading", &WeaponManger::Isreloading);
    t.field("sendRate", &WeaponManger::sendRate);
    t.field("nextTime", &WeaponManger::nextTime);
    t.field("Is_Sniper", &WeaponManger::Is_Sniper);
    t.field("Fieldofviewvalue", &WeaponManger::Fieldofviewvalue);
    t.field("Scopeindexvalue", &WeaponManger::Scopeindexvalue).indexes("UIcontrol", "Allsniperscopes");
    t.field("Camerobj", &WeaponManger::Camerobj);
    t.field("_layermask", &WeaponManger::_layermask);
    t.field("Muzzleflareobj", &WeaponManger::Muzzleflareobj);
    t.field("Muzzleflareobjwhenzoom", &WeaponManger::Muzzleflareobjwhenzoom);
    t.field("shell", &WeaponManger::shell);
    t.field("shellPos", &WeaponManger::shellPos);
    t.field("Bulletshells", &WeaponManger::Bulletshells);
    t.field("fireSound", &WeaponManger::fireSound);
    t.field("fireAudioSource", &WeaponManger::fireAudioSource);
    t.field("_Poolmanagerobj", &WeaponManger::_Poolmanagerobj);
    t.field("_Playermovementref", &WeaponManger::_Playermovementref);
    t.op("Call_Fire", &WeaponManger::Call_Fire);
    t.op("Stopfire", &WeaponManger::Stopfire);
    t.op("MagazineFill", &WeaponManger::MagazineFill);
    t.op("Firenow", &WeaponManger::Firenow);
}

// What a shot does, by the tag of the object it hits. Only the first matching row acts.
struct WeaponManger::HitRow {
    std::string_view tag;
    bool whole;  // the tag equals `tag`; otherwise it contains it
    void (WeaponManger::*act)(zs::GameObject&);
};

const WeaponManger::HitRow WeaponManger::kHitTable[] = {
    {"Body", true, &WeaponManger::HitBody},
    {"Head", true, &WeaponManger::HitHead},
    {"LandMine_Exp", false, &WeaponManger::SetOffMine},
    {"Barrel_Exp", false, &WeaponManger::ExplodeBarrel},
    {"TimeBomb", false, &WeaponManger::ExplodeBarrel},
};

// ---- set-up ------------------------------------------------------------------------------

// The gun's shells are made as it fires: their storage is made now, with the level, so the
// first bursts allocate nothing.
void WeaponManger::Awake() {
    Bulletshells.reserve(kMaxShells);
    gameObject().engine().WarmClones(shell, kMaxShells);
}

void WeaponManger::OnEnable() {
    myScript = this;
    // Characters switch guns by activating them, so every activation sets the gun up again.
    setUpDue_ = true;
}

void WeaponManger::OnDestroy() {
    // Another gun may have taken over myScript in its OnEnable; clearing it without this test
    // would drop the active gun.
    if (myScript.get() == this) myScript.reset();
}

void WeaponManger::Update() { SetUpIfDue(); }

void WeaponManger::SetUpIfDue() {
    if (!setUpDue_) return;
    setUpDue_ = false;
    SetUp();
}

void WeaponManger::SetUp() {
    _Poolmanagerobj = Poolmanager::Obj;
    // The character reads the zoom field of view from its gun (Fieldofviewvalue).
    if (Playercontrol* pc = Playercontrol::Obj.get()) {
        pc->Issnipergun = Is_Sniper;
        pc->SetPlayeranim();
    }
    if (Is_Sniper) PlayerLinks::Get().ShowSniperControls(Scopeindexvalue);
    ShowFlashes(false);
    _Playermovementref = Playermovement::Obj;
    _layermask = zs::Physics::AllLayersExcept(8);
    fireClip_ = fireSound.empty() ? nullptr : zs::AudioClipLibrary::Shared().Get(fireSound);
}

// ---- firing ------------------------------------------------------------------------------

void WeaponManger::Call_Fire() {
    const float now = static_cast<float>(zs::Time::time());
    if (now < nextTime) return;
    Firenow();
    nextTime += sendRate;
    // With sendRate 0.1 and nextTime 1.0, a call at 1.03 moves nextTime to 1.1, so small delays do
    // not lower the average rate. A call at 5.0 would also get 1.1, which is already past, so it
    // becomes 5.1.
    if (now >= nextTime) nextTime = now + sendRate;  // fell behind: no burst to catch up
}

void WeaponManger::Firenow() {
    // The character may fire before this gun's first update after its activation.
    SetUpIfDue();
    ++FiredBullets;
    PlayerLinks& links = PlayerLinks::Get();
    if (Isreloading || !links.InGamePlay()) return;
    if (zs::GameObject* cam = Camerobj.get()) {
        const zs::Transform& t = cam->transform();
        if (zs::Physics::Raycast(t.position(), t.forward(), hit, kRange, _layermask)) {
            links.AlertWave();
            if (zs::GameObject* target = hit.gameObject()) ApplyHit(*target);
        }
    }
    PlayFireSound();
    FlashLight();
    Playercontrol* pc = Playercontrol::Obj.get();
    if (pc) pc->SetCamShootanimnow();
    if (FiredBullets >= MagazineSize) StartReload();
    StartCoroutine(Ejectshell());
}

void WeaponManger::ApplyHit(zs::GameObject& target) {
    const std::string_view tag = target.tag();
    for (const HitRow& row : kHitTable) {
        if (row.whole ? tag != row.tag : tag.find(row.tag) == std::string_view::npos) continue;
        (this->*row.act)(target);
        break;
    }
    // Tested after the table: a barrel or time bomb re-tags itself "Untagged" as it
    // explodes, so the shot that sets it off leaves an impact too.
    if (target.CompareTag("Untagged"))
        PlaceEffect(kImpactPool, glm::rotation(zs::kUp, glm::normalize(hit.normal)));
    // A hole in what stays put (walls, floors, fixed props); a body or a loose thing moves
    // on and would leave its hole in the air.
    if ((target.CompareTag("Wall") || target.CompareTag("Untagged")) && !target.GetComponentInParent<zs::Rigidbody>())
        zs::Decals::Add(zs::DecalKind::BulletHole, hit.point, hit.normal, 0.12f, zs::Time::time());
}

void WeaponManger::HitBody(zs::GameObject& target) {
    const Playercontrol* pc = Playercontrol::Obj.get();
    // Every body collider belongs to a zombie; a stray one takes the blood but no damage.
    if (auto* zombie = target.GetComponentInParent<ZombieController>())
        if (pc && !pc->Weapondamagevalues.empty())
            zombie->ApplyDamege(static_cast<float>(pc->Weapondamagevalues[0]), 0);
    PlaceEffect(kBloodPool, zs::QuatIdentity());
}

void WeaponManger::HitHead(zs::GameObject& target) {
    if (auto* zombie = target.GetComponentInParent<ZombieController>()) zombie->ApplyDamege(kHeadDamage, 1);
}

void WeaponManger::SetOffMine(zs::GameObject& target) {
    if (auto* mine = target.GetComponentInParent<LandMineManager>()) mine->Explosion_Call();
}

void WeaponManger::ExplodeBarrel(zs::GameObject& target) {
    if (auto* barrel = target.GetComponentInParent<BarrelManager>()) barrel->Call_Explosion();
}

void WeaponManger::PlaceEffect(int pool, zs::Quat rotation) {
    if (Poolmanager* pm = _Poolmanagerobj.get()) pm->GetPoolobjectAt(pool, hit.point, rotation);
    if (pool == kBloodPool) LayBlood();
}

// Blood on the floor under a zombie hit: the body moves on, the floor keeps it.
void WeaponManger::LayBlood() {
    const zs::GameObject* target = hit.gameObject();
    const auto* zombie = target ? target->GetComponentInParent<ZombieController>() : nullptr;
    const float floor = zombie ? zombie->transform().position().y : hit.point.y;
    zs::Decals::Add(zs::DecalKind::Blood, {hit.point.x, floor, hit.point.z}, zs::kUp,
                    0.5f + 0.4f * zs::Random::Value(), zs::Time::time());
}

// The shot lights the room for a frame, from the muzzle.
void WeaponManger::FlashLight() {
    const zs::GameObject* flare = Muzzleflareobj.get();
    const zs::GameObject* cam = Camerobj.get();
    if (!flare && !cam) return;
    const zs::Vec3 at = flare ? flare->transform().position() : cam->transform().position() + cam->transform().forward();
    zs::LightFlashes::Add(at, {1.0f, 0.78f, 0.45f}, 3.0f, 7.0f, 0.05f, zs::Time::time());
}

void WeaponManger::PlayFireSound() {
    zs::AudioSource* source = fireAudioSource.get();
    if (!source) return;
    if (fireClip_) source->clip = fireClip_;
    source->SetPitch(0.98f + 0.1f * zs::Random::Value());
    source->Play();
}

// ---- shells ------------------------------------------------------------------------------

zs::Sequence WeaponManger::Ejectshell() {
    co_await zs::seconds(kShellDelay);
    Ejectnow();
}

void WeaponManger::Ejectnow() {
    zs::GameObject* port = shellPos.get();
    if (!port) return;
    const zs::Transform& at = port->transform();
    float speed = 0;
    if (Playermovement* m = _Playermovementref.get())
        if (zs::CharacterController* cc = m->controller.get()) speed = glm::length(cc->velocity());
    // Standing still the shell flies out sideways; walking, faster and also backwards.
    zs::Vec3 push = at.right() * kShellPush;
    if (speed != 0) push = at.right() * kShellPush * speed + at.forward() * kShellPush * speed;

    // Placed at the port before it is switched on: a reused shell would otherwise come on
    // where it last fell (its body, contacts and clink there) and jump to the port after.
    const Poolmanager::Placement place{at.position(), at.rotation()};
    zs::GameObject* s = Poolmanager::Reuse(gameObject().engine(), shell, kMaxShells, Bulletshells, &place);
    if (!s) return;  // all ten still flying
    zs::Rigidbody* rb = s->GetComponent<zs::Rigidbody>();
    if (rb) {
        rb->SetVelocity(zs::Vec3(0));
        rb->SetAngularVelocity(zs::Vec3(0));
        rb->AddForce(push, zs::ForceMode::Force);
    }
}

// ---- magazine and flashes ----------------------------------------------------------------

void WeaponManger::Stopfire() { ShowFlashes(false); }

void WeaponManger::StartReload() {
    if (Playercontrol* pc = Playercontrol::Obj.get()) pc->Reloadnow();
    Stopfire();
    Isreloading = true;
}

void WeaponManger::MagazineFill() {
    FiredBullets = 0;
    Isreloading = false;
}

void WeaponManger::LateUpdate() {
    const Playercontrol* pc = Playercontrol::Obj.get();
    if (!pc) return;
    // Decides the flashes anew on each call, overriding what Stopfire left while the character is
    // still firing.
    ShowFlashes(!Isreloading && pc->IsFireing);
}

void WeaponManger::ShowFlashes(bool on) {
    for (const auto* flash : {&Muzzleflareobj, &Muzzleflareobjwhenzoom})
        if (zs::GameObject* f = flash->get()) f->SetActive(on);
}
