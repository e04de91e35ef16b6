#include "gameplay/PlayerLinks.h"


// The screens and the level manager are built by other parts of the game; until they are
// in the build, every call here is skipped.
#if __has_include("gameplay/GameManager.h")
#include "gameplay/GameManager.h"
#define ZS_HAVE_GAMEMANAGER 1
#endif
#if __has_include("gameplay/UIcontrol.h")
#include "gameplay/UIcontrol.h"
#define ZS_HAVE_UICONTROL 1
#endif

namespace {
PlayerLinks defaultLinks;
PlayerLinks* installed = nullptr;

#ifdef ZS_HAVE_UICONTROL
void ShowImage(const zs::Ref<zs::Image>& image, bool on) {
    if (zs::Image* i = image.get()) i->SetEnabled(on);
}
#endif
}  // namespace

PlayerLinks& PlayerLinks::Get() { return installed ? *installed : defaultLinks; }
void PlayerLinks::Use(PlayerLinks* links) { installed = links; }

bool PlayerLinks::InGamePlay() {
#ifdef ZS_HAVE_GAMEMANAGER
    return GameManager::InGamePlay();
#else
    return true;
#endif
}

bool PlayerLinks::JumpRequested() {
#ifdef ZS_HAVE_UICONTROL
    return UIcontrol::CheckJump;
#else
    return false;
#endif
}

void PlayerLinks::LevelFail() {
#ifdef ZS_HAVE_UICONTROL
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->ShowLevelFail();
#endif
}

void PlayerLinks::ResumeOffer([[maybe_unused]] std::string_view caption) {
#ifdef ZS_HAVE_UICONTROL
    if (UIcontrol* ui = UIcontrol::Obj.get()) {
        if (zs::Text* t = ui->Resumetypetext.get()) t->SetText(caption);
        ui->ShowResuemPage();
    }
#endif
}

void PlayerLinks::HealthChanged() {
#ifdef ZS_HAVE_UICONTROL
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CheckHealth();
#endif
}

void PlayerLinks::ShowCrosshair([[maybe_unused]] bool on) {
#ifdef ZS_HAVE_UICONTROL
    if (UIcontrol* ui = UIcontrol::Obj.get()) ShowImage(ui->Crosshair, on);
#endif
}

void PlayerLinks::ShowSniperscope([[maybe_unused]] bool on) {
#ifdef ZS_HAVE_UICONTROL
    if (UIcontrol* ui = UIcontrol::Obj.get()) ShowImage(ui->Sniperscope, on);
#endif
}

void PlayerLinks::GrenadesChanged() {
#ifdef ZS_HAVE_UICONTROL
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Showavailablegrenadesnow();
#endif
}
