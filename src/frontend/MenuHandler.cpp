/*
 * Switches the menu scene between pages by activating and deactivating their objects. Button names
 * arrive at OnBtnClick, which either starts PageSwitch for the pages of mg_UIObjs or flips level
 * selection and the upgrade pages at once through Call_LvlSel and Call_Upgrade. PageSwitch spans
 * several frames, so its effects land after whatever the same click did directly. Call_LvlSel and
 * Call_Upgrade also keep _isLS, from which the store's back button learns where to return.
 */
#include "frontend/MenuHandler.h"

#include "frontend/LevelSelectionHandler.h"
#include "frontend/MenuCalls.h"
#include "frontend/PageAnimHandler.h"
#include "frontend/SoundManager.h"
#include "frontend/Sounds.h"
#include "frontend/UpgradeManager.h"
#include "monetisation/AdManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "state/StaticVariables.h"

zs::Ref<MenuHandler> MenuHandler::_instance;

ZS_REFLECT(MenuHandler) {
    t.field("mg_UIObjs", &MenuHandler::mg_UIObjs);
    t.field("mg_LvlSel", &MenuHandler::mg_LvlSel);
    t.field("mg_Upgrade", &MenuHandler::mg_Upgrade);
    t.field("Text_SoundOn", &MenuHandler::Text_SoundOn);
    t.field("Text_SoundOff", &MenuHandler::Text_SoundOff);
    t.field("_isLS", &MenuHandler::_isLS);
    t.field("_iPackID", &MenuHandler::_iPackID);
    t.op("OnBtnClick", &MenuHandler::OnBtnClick);
    t.op("Call_LvlSel", &MenuHandler::Call_LvlSel);
    t.op("Call_Upgrade", &MenuHandler::Call_Upgrade);
    t.op("Enable_UIObj", &MenuHandler::Enable_UIObj);
    t.op("checkForSoundButtonsVisibility", &MenuHandler::checkForSoundButtonsVisibility);
    t.op("checkForSoundButtons", &MenuHandler::checkForSoundButtons);
}

namespace {

void Show(const zs::Ref<zs::GameObject>& go, bool on) {
    if (zs::GameObject* o = go.get()) o->SetActive(on);
}

void TweenIn(zs::GameObject* page) {
    if (auto* anim = page ? page->GetComponent<PageAnimHandler>() : nullptr) anim->Call_TweenIn();
}

}  // namespace

void MenuHandler::Awake() { _instance = this; }

void MenuHandler::OnDestroy() {
    // Another menu may have taken _instance in its own Awake by now, so only the current holder
    // clears it.
    if (_instance.get() == this) _instance.reset();
}

zs::GameObject* MenuHandler::UIObj(int i) const {
    if (i < 0 || i >= static_cast<int>(mg_UIObjs.size()) || !mg_UIObjs[static_cast<std::size_t>(i)]) {
        zs::Log::Errorf("MenuHandler: the scene gives no page {} in mg_UIObjs (it has {})", i, mg_UIObjs.size());
        return nullptr;
    }
    return mg_UIObjs[static_cast<std::size_t>(i)].get();
}

void MenuHandler::Start() {
    // The volume is set before the music starts, so a player who switched sound off hears none of
    // it.
    Sounds::ApplySoundStatus();
    if (SoundManager* s = SoundManager::Instance.get(); s && s->m_SoundManager)
        s->m_SoundManager->PlayBG(Sounds::e_PageType::Menu, true);
    checkForSoundButtonsVisibility();
    if (StaticVariables::_bShowLS) Call_LvlSel(true);
    else Enable_UIObj(0);
}

void MenuHandler::Enable_UIObj(int ID) { StartCoroutine(PageSwitch(ID)); }

zs::Sequence MenuHandler::PageSwitch(int ID) {
    // Nothing changes before the next frame, so a caller may still hide or show pages directly
    // after starting the switch.
    co_await zs::next_frame();
    for (auto& page : mg_UIObjs) {
        zs::GameObject* p = page.get();
        if (!p) continue;
        if (auto* anim = p->GetComponent<PageAnimHandler>()) anim->Call_TweenOut();
        p->SetActive(false);
    }
    co_await zs::seconds(0.1f);
    // The lookup comes after the wait: an ID without an object is logged only once the other pages
    // are already hidden, and no page comes up.
    zs::GameObject* page = UIObj(ID);
    if (!page) co_return;
    page->SetActive(true);
    TweenIn(page);
    if (ID == 0) {
        MenuCalls::LogEvent("MenuPage");
        MenuCalls::RunActions(PageType::Menu);
    }
}

void MenuHandler::Call_LvlSel(bool show) {
    // The main page is hidden whether level selection opens or closes; to bring it back a caller
    // also needs Enable_UIObj(0).
    if (zs::GameObject* main = UIObj(0)) main->SetActive(false);
    Show(mg_LvlSel, show);
    if (!show) return;
    _isLS = true;
    if (LevelSelectionHandler* ls = LevelSelectionHandler::_instance.get()) ls->Set_ScrollOnPosition();
    MenuCalls::LogEvent("LevelSelectionPage");
    MenuCalls::RunActions(PageType::LvlSelection);
}

void MenuHandler::Call_Upgrade(int page, bool show) {
    if (page < 0 || page >= static_cast<int>(mg_Upgrade.size()) || !mg_Upgrade[static_cast<std::size_t>(page)]) {
        zs::Log::Errorf("MenuHandler: the scene gives no upgrade page {} (it has {})", page, mg_Upgrade.size());
        return;
    }
    zs::GameObject* p = mg_Upgrade[static_cast<std::size_t>(page)].get();
    p->SetActive(show);
    UpgradeManager* shop = UpgradeManager::_instance.get();
    if (shop) Show(shop->_gOfcEnvi, show);
    if (show) {
        _isLS = false;
        TweenIn(p);
        MenuCalls::RunActions(PageType::Upgrade);
    } else if (shop) {
        shop->HideAllModels();
    }
}

void MenuHandler::OnBtnClick(std::string name) {
    MenuCalls::PlaySound(0);
    if (name == "Btn_Play") {
        MenuCalls::LogEvent("MenuPage_Play");
        MenuCalls::RunActions(Actiontype::Menu_Play);
        Call_LvlSel(true);
    } else if (name == "Btn_Settings") {
        Enable_UIObj(1);
    } else if (name == "Btn_SetBack") {
        Enable_UIObj(0);
    } else if (name == "Btn_Sound") {
        // With sound on, the delay leaves the click played above audible for 0.1 s before the
        // toggle sets the volume to 0.
        Invoke("checkForSoundButtons", 0.1f);
    } else if (name == "Btn_Privacy") {
        if (AdManager* ads = MenuCalls::Ads()) ads->PrivayPolicyClick();
    } else if (name == "Btn_MG") {
        if (AdManager* ads = MenuCalls::Ads()) ads->ShowMoreGames();
    } else if (name == "Btn_LSBack") {
        // The order looks reversed but works: Call_LvlSel(false) hides the main page now, and the
        // switch shows it again about 0.1 s later.
        Enable_UIObj(0);
        Call_LvlSel(false);
    } else if (name == "Btn_StoreM") {
        // Closing leaves _isLS as it was, so the store's back button still finds its way to level
        // selection.
        Call_LvlSel(false);
        Enable_UIObj(2);
    } else if (name == "Btn_StoreBack") {
        if (zs::GameObject* store = UIObj(2)) {
            if (auto* anim = store->GetComponent<PageAnimHandler>()) anim->Call_TweenOut();
            store->SetActive(false);
        }
        if (_isLS) {
            Call_LvlSel(true);
        } else {
            // Call_Upgrade turns _gOfcEnvi on for either page and Enable_GunUpgrade turns it off
            // again, so the Enable call has to come second.
            Call_Upgrade(_iPackID, true);
            if (UpgradeManager* shop = UpgradeManager::_instance.get()) {
                if (_iPackID != 0) shop->Enable_CharacterUpgrade();
                else shop->Enable_GunUpgrade();
            }
        }
    }
}

void MenuHandler::checkForSoundButtonsVisibility() {
    const bool on = StaticVariables::_iSoundStatus == 1;
    Show(Text_SoundOn, on);
    Show(Text_SoundOff, !on);
}

void MenuHandler::checkForSoundButtons() {
    // Status 1 becomes 0 and any other value becomes 1. The result serves directly as the listener
    // volume, 0.0 or 1.0.
    const int now = StaticVariables::_iSoundStatus == 1 ? 0 : 1;
    Show(Text_SoundOff, now == 0);
    Show(Text_SoundOn, now == 1);
    StaticVariables::_iSoundStatus = now;
    zs::AudioListener::SetVolume(static_cast<float>(now));
}
