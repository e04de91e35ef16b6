/*
 * Offers one locked gun in exchange for a rewarded video and then congratulates the player. Open
 * serves both states: with IsShowUnlockedPop false it picks the next locked entry, with it true it
 * shows the entry already selected. A granted reward writes the unlock, sets that flag and calls
 * Open again. SelectedUpgradeIndex is a position shared by UnlockUpgradeIndexs and AllUpgrades, so
 * the two lists must keep the same order.
 */
#include "monetisation/WatchToUnlockPopUp.h"

#include "monetisation/FrameworkPopUps.h"

#include <string>

#include "monetisation/AdManager.h"
#include "monetisation/PageParts.h"
#include "monetisation/PageTweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "state/StaticVariables.h"

using namespace zs;

ZS_REFLECT(WatchToUnlockPopUp) {
    t.field("PopUp", &WatchToUnlockPopUp::PopUp);
    t.field("NoThanksBtn", &WatchToUnlockPopUp::NoThanksBtn);
    t.field("WatchTounlockPop", &WatchToUnlockPopUp::WatchTounlockPop);
    t.field("CongratulationsPop", &WatchToUnlockPopUp::CongratulationsPop);
    t.field("IsShowUnlockedPop", &WatchToUnlockPopUp::IsShowUnlockedPop);
    t.field("AllUpgrades", &WatchToUnlockPopUp::AllUpgrades);
    t.field("SelectedUpgradeIndex", &WatchToUnlockPopUp::SelectedUpgradeIndex);
    t.field("UnlockUpgradeIndexs", &WatchToUnlockPopUp::UnlockUpgradeIndexs);
    t.op("Open", &WatchToUnlockPopUp::Open);
    t.op("WatchToUnlockBtnClick", &WatchToUnlockPopUp::WatchToUnlockBtnClick);
    t.op("ContinueBtnClick", &WatchToUnlockPopUp::ContinueBtnClick);
    t.op("Close", &WatchToUnlockPopUp::Close);
}

namespace {
// The key is built from the gun id, not the list position, so reordering the list keeps earlier
// unlocks.
std::string FlagKey(int id) { return "Velocane_" + std::to_string(id); }
}  // namespace

void WatchToUnlockPopUp::Awake() {
    instance = this;
    FrameworkPopUps::Get().WatchToUnlockPopUpOpen = [] { if (auto* p = WatchToUnlockPopUp::instance.get()) p->Open(); };
    gameObject().SetActive(false);
}

void WatchToUnlockPopUp::OnDestroy() {
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().WatchToUnlockPopUpOpen = nullptr;
}

// An empty list counts as all unlocked, which is why Open tests for emptiness separately.
bool WatchToUnlockPopUp::IsAllUpgradesUnLocked() const {
    for (int id : UnlockUpgradeIndexs)
        if (Prefs::GetInt(FlagKey(id), 0) == 0) return false;
    return true;
}

// A loop, not the recursion it reads as: Open has checked that a locked id exists, and one
// pass over the list finds it.
int WatchToUnlockPopUp::GetLockedUpgradeIndex() {
    const int n = static_cast<int>(UnlockUpgradeIndexs.size());
    if (n == 0) return 0;
    int p = Prefs::GetInt("CurrentUpgradeIndex", -1);
    // Example with three ids, a stored cursor of 2 and the first id unlocked: 2 becomes 3 and
    // wraps to 0, which is skipped, then 1 is stored and returned. The result is a position, not a
    // gun id. Storing the cursor makes the next opening start after this entry.
    for (int tries = 0; tries <= n; ++tries) {
        p = p + 1;
        if (p >= n || p < 0) p = 0;
        Prefs::SetInt("CurrentUpgradeIndex", p);
        if (Prefs::GetInt(FlagKey(UnlockUpgradeIndexs[static_cast<std::size_t>(p)]), 0) == 0) return p;
    }
    return p;
}

void WatchToUnlockPopUp::ShowUpgrade() {
    Log::Debugf("--- SelectedGunIndex={}", SelectedUpgradeIndex);
    if (auto* ad = AdManager::instance.get())
        if (auto* cam = ad->Upgrades_N_Camera.get()) cam->SetActive(true);
    // AllUpgrades may be shorter than the id list; a position beyond it shows no object.
    if (SelectedUpgradeIndex >= 0 && SelectedUpgradeIndex < static_cast<int>(AllUpgrades.size()))
        if (auto* o = AllUpgrades[static_cast<std::size_t>(SelectedUpgradeIndex)].get()) o->SetActive(true);
}

void WatchToUnlockPopUp::Open() {
    // The congratulation must open even when the gun just won was the last locked one, so the
    // all-unlocked test applies only to the offer.
    if (UnlockUpgradeIndexs.empty() || (IsAllUpgradesUnLocked() && !IsShowUnlockedPop)) return;
    // Numbers this opening, so that a video callback can tell whether it still belongs to the
    // offer on screen.
    ++opening_;
    gameObject().SetActive(true);
    PageParts::Show(WatchTounlockPop, false);
    PageParts::Show(CongratulationsPop, false);
    // Close leaves the display objects as they are, so the previous gun has to be hidden here.
    for (auto& o : AllUpgrades) PageParts::Show(o, false);
    if (IsShowUnlockedPop) {
        Log::Debugf("-- watch to unlock success selectedgun={}", SelectedUpgradeIndex);
        Prefs::SetInt("UpgradeSingleItemWatch", 1);
        PageParts::Show(CongratulationsPop, true);
        ShowUpgrade();
    } else {
        PageParts::Show(WatchTounlockPop, true);
        SelectedUpgradeIndex = GetLockedUpgradeIndex();
        ShowUpgrade();
        PageTweens::GrowIn(NoThanksBtn.get(), 0.5f);
    }
    PageTweens::SlideInFromY(PopUp.get(), 1000);
    // The "no thanks" text appears late, so the offer is read first.
    if (auto* btn = NoThanksBtn.get()) {
        Transform& tr = btn->transform();
        if (tr.childCount() > 0) {
            GameObject* label = &tr.GetChild(0)->gameObject();
            if (auto* text = label->GetComponent<Text>()) {
                text->SetAlpha(0);
                TweenDef d;
                d.time = 2;
                d.delay = 2;
                d.ease = EaseType::linear;
                // The fade ends four seconds after opening (delay 2, time 2), and the label may be
                // gone by then, so the setter checks a Ref.
                Ref<Text> t(text);
                Tween::Value(label, 0.0f, 1.0f, d, [t](float a) { if (auto* x = t.get()) x->SetAlpha(a); }, {}, this);
            }
        }
    }
}

void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
    Log::Debug("---- MenuWatchVideo Click");
    auto* ad = AdManager::instance.get();
    if (!ad || IsShowUnlockedPop) return;
    const int opening = opening_;
    Ref<WatchToUnlockPopUp> self(this);
    ad->ShowRewardVideoWithCallback([self, opening](bool rewarded) {
        WatchToUnlockPopUp* p = self.get();
        // If the pop-up was reopened during the video, SelectedUpgradeIndex may name another gun,
        // so a reward from an older opening is dropped. Closing alone does not change opening_: a
        // reward that arrives then still unlocks the gun and brings the pop-up back.
        if (!p || !rewarded || p->IsShowUnlockedPop || opening != p->opening_) return;
        const int pos = p->SelectedUpgradeIndex;
        if (pos < 0 || pos >= static_cast<int>(p->UnlockUpgradeIndexs.size())) return;
        const int id = p->UnlockUpgradeIndexs[static_cast<std::size_t>(pos)];
        Prefs::SetInt(FlagKey(id), 1);
        StaticVariables::SetGunOwned(id);
        // Must be set before Open, which would otherwise advance the cursor and offer another gun.
        p->IsShowUnlockedPop = true;
        p->Open();
    });
}

void WatchToUnlockPopUp::ContinueBtnClick() { Close(); }

void WatchToUnlockPopUp::Close() {
    if (auto* ad = AdManager::instance.get())
        if (auto* cam = ad->Upgrades_N_Camera.get()) cam->SetActive(false);
    gameObject().SetActive(false);
}
