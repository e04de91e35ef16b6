#include "gameplay/PlayerLinks.h"

// The character's calls into the screens and the level manager; each is skipped when that
// instance is absent (a scene built for a test, or opened on its own).
#include "gameplay/GameManager.h"
#include "gameplay/UIcontrol.h"
#include "platform/ui/SpriteRegistry.h"

namespace {
PlayerLinks defaultLinks;
PlayerLinks* installed = nullptr;

void ShowImage(const zs::Ref<zs::Image>& image, bool on) {
    if (zs::Image* i = image.get()) i->SetEnabled(on);
}
}  // namespace

PlayerLinks& PlayerLinks::Get() { return installed ? *installed : defaultLinks; }
void PlayerLinks::Use(PlayerLinks* links) { installed = links; }

bool PlayerLinks::InGamePlay() {
    // Without a level manager (a bare test scene) the character is always in play.
    GameManager* gm = GameManager::_instance.get();
    return !gm || gm->m_GameState == GameManager::e_GameState::GamePlay;
}

bool PlayerLinks::JumpRequested() {
    return UIcontrol::CheckJump;
}

void PlayerLinks::LevelFail() {
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->ShowLevelFail();
}

void PlayerLinks::ResumeOffer([[maybe_unused]] std::string_view caption) {
    if (UIcontrol* ui = UIcontrol::Obj.get()) {
        if (zs::Text* t = ui->Resumetypetext.get()) t->SetText(caption);
        ui->ShowResuemPage();
    }
}

void PlayerLinks::HealthChanged() {
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CheckHealth();
}

void PlayerLinks::ShowCrosshair([[maybe_unused]] bool on) {
    if (UIcontrol* ui = UIcontrol::Obj.get()) ShowImage(ui->Crosshair, on);
}

void PlayerLinks::ShowSniperscope([[maybe_unused]] bool on) {
    if (UIcontrol* ui = UIcontrol::Obj.get()) ShowImage(ui->Sniperscope, on);
}

void PlayerLinks::SniperGunReady([[maybe_unused]] int scopeIndex) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    if (zs::GameObject* zoom = ui->Zoombutton.get()) zoom->SetActive(true);
    zs::Image* scope = ui->Sniperscope.get();
    if (scope && scopeIndex >= 0 && scopeIndex < static_cast<int>(ui->Allsniperscopes.size()))
        scope->SetSprite(zs::SpriteRegistry::Find(ui->Allsniperscopes[scopeIndex]));
}

void PlayerLinks::GrenadesChanged() {
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Showavailablegrenadesnow();
}
