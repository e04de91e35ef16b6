/*
 * Limits a gun's rate of fire, counts its magazine and drives the character's shot and reload.
 * Call_Fire checks the clock and passes on to Firenow, which counts the attempt and starts the
 * reload once the magazine is used up. Isreloading then blocks further shots until MagazineFill
 * clears it and the count. LateUpdate sets the muzzle flashes from the reload state and the
 * character's firing flag.
 */
#include "gameplay/WeaponManger.h"

#include "gameplay/PlayerLinks.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/Playermovement.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

zs::Ref<WeaponManger> WeaponManger::myScript;

ZS_REFLECT(WeaponManger) {
    t.field("MagazineSize", &WeaponManger::MagazineSize);
    t.field("FiredBullets", &WeaponManger::FiredBullets);
    t.field("Isreloading", &WeaponManger::Isreloading);
    t.field("sendRate", &WeaponManger::sendRate);
    t.field("nextTime", &WeaponManger::nextTime);
    t.field("Is_Sniper", &WeaponManger::Is_Sniper);
    t.field("Fieldofviewvalue", &WeaponManger::Fieldofviewvalue);
    t.field("Scopeindexvalue", &WeaponManger::Scopeindexvalue);
    t.field("Camerobj", &WeaponManger::Camerobj);
    t.field("_layermask", &WeaponManger::_layermask);
    t.field("Muzzleflareobj", &WeaponManger::Muzzleflareobj);
    t.field("Muzzleflareobjwhenzoom", &WeaponManger::Muzzleflareobjwhenzoom);
    t.field("shell", &WeaponManger::shell);
    t.field("shellPos", &WeaponManger::shellPos);
    t.field("Bulletshells", &WeaponManger::Bulletshells);
    t.field("fireSound", &WeaponManger::fireSound);
    t.field("fireAudioSource", &WeaponManger::fireAudioSource);
    t.field("_Playermovementref", &WeaponManger::_Playermovementref);
    t.op("Call_Fire", &WeaponManger::Call_Fire);
    t.op("Stopfire", &WeaponManger::Stopfire);
    t.op("MagazineFill", &WeaponManger::MagazineFill);
}

void WeaponManger::OnEnable() { myScript = this; }

void WeaponManger::OnDestroy() {
    // Another gun may have taken over myScript in its OnEnable; clearing it without this test
    // would drop the active gun.
    if (myScript.get() == this) myScript.reset();
}

void WeaponManger::Start() {
    if (Playercontrol* pc = Playercontrol::Obj.get()) {
        pc->Issnipergun = Is_Sniper;
        pc->SetPlayeranim();
    }
    if (Is_Sniper) PlayerLinks::Get().SniperGunReady(Scopeindexvalue);
    ShowFlashes(false);
    _Playermovementref = Playermovement::Obj;
    _layermask = zs::Physics::AllLayersExcept(8);
}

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
    ++FiredBullets;
    if (Isreloading || !PlayerLinks::Get().InGamePlay()) return;
    Playercontrol* pc = Playercontrol::Obj.get();
    if (pc) pc->SetCamShootanimnow();
    // With a magazine of 30, the 30th counted attempt still plays its shot and then starts the
    // reload. The test is >= because dropped attempts also count and can carry the number past 30.
    if (FiredBullets >= MagazineSize) {
        if (pc) pc->Reloadnow();
        Stopfire();
        Isreloading = true;
    }
}

void WeaponManger::Stopfire() { ShowFlashes(false); }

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
