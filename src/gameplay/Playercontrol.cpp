// Scaffold until the player branch lands: registers the instance and takes hits, so the
// level run and the screens can be exercised. Replaced by the full character.
#include "gameplay/Playercontrol.h"

#include "gameplay/UIcontrol.h"
#include "platform/engine/Reflect.h"

zs::Ref<Playercontrol> Playercontrol::Obj;

ZS_REFLECT(Playercontrol) {
    t.field("Health", &Playercontrol::Health);
    t.field("Isdead", &Playercontrol::Isdead);
    t.field("Nooftimesdead", &Playercontrol::Nooftimesdead);
    t.field("IsFireing", &Playercontrol::IsFireing);
    t.field("Currentplayerstate", &Playercontrol::Currentplayerstate);
    t.op("Checkhealth", &Playercontrol::Checkhealth);
}

void Playercontrol::OnEnable() { Obj = this; }

void Playercontrol::Idlenow() { Currentplayerstate = Playerstates::Normal; }
void Playercontrol::Crouchnow() { Currentplayerstate = Playerstates::Crouch; }
void Playercontrol::Pronenow() { Currentplayerstate = Playerstates::Prone; }
void Playercontrol::CheckCrouch() {}
void Playercontrol::CheckProne() {}
void Playercontrol::Firenow() { IsFireing = true; }
void Playercontrol::Stopfire() { IsFireing = false; }
void Playercontrol::Firebulletsnow() {}
void Playercontrol::Reloadnow() {}
void Playercontrol::Refillmagazine() {}
void Playercontrol::Zoombuttonclicked() { IsZoom = !IsZoom; }
void Playercontrol::Throwgrenade() {}
void Playercontrol::SetTimeBomb() {}
void Playercontrol::SetPlayeranim() {}
void Playercontrol::SetCamShootanimnow() {}
void Playercontrol::SetIdlecamanim() {}
void Playercontrol::Setweightnow() {}

void Playercontrol::Checkhealth(int damage) {
    if (Isdead) return;
    Health -= static_cast<float>(damage);
    if (Health <= 0) {
        Isdead = true;
        Nooftimesdead += 1;
        if (UIcontrol* ui = UIcontrol::Obj.get()) {
            if (Nooftimesdead > 2) {
                ui->ShowLevelFail();
            } else {
                if (auto* caption = ui->Resumetypetext.get()) caption->SetText("GET 50% HEALTH NOW!");
                ui->ShowResuemPage();
            }
        }
    }
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CheckHealth();
}
