/*
 * Runs the gun and character shop: browsing, unlocking with coins or rewarded videos, buying
 * consumables and starting the level. Both sides share Check, Buy and Rewarded, which work on a
 * Kind that Guns or Chars binds to one side's data. OnBtnClick starts ShowGun or ShowCharacter,
 * which wait, show the model and its texts and end in Check to set up the buy button. Ids count
 * from 1 and the vectors from 0, so lookups use id - 1. Awake has to fill the key lists before
 * Check, Buy or Rewarded index them.
 */
#include "frontend/UpgradeManager.h"

#include <algorithm>
#include <cstdio>

#include "frontend/FadeInOut.h"
#include "frontend/MenuCalls.h"
#include "frontend/MenuHandler.h"
#include "frontend/PageAnimHandler.h"
#include "frontend/Sounds.h"
#include "monetisation/AdManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "state/StaticVariables.h"

zs::Ref<UpgradeManager> UpgradeManager::_instance;

ZS_REFLECT(UpgradeManager) {
    t.field("mi_GunID", &UpgradeManager::mi_GunID);
    t.field("mi_CharID", &UpgradeManager::mi_CharID);
    t.field("canMove", &UpgradeManager::canMove);
    t.field("mg_Guns", &UpgradeManager::mg_Guns);
    t.field("mg_Characters", &UpgradeManager::mg_Characters);
    t.field("ms_GunNames", &UpgradeManager::ms_GunNames);
    t.field("ms_CharacterNames", &UpgradeManager::ms_CharacterNames);
    // The first entry spells out std::pair so that the type of the whole list can be deduced; a
    // field of another type therefore cannot join this list and needs its own.
    for (auto [name, member] : {std::pair{"mi_GunCost", &UpgradeManager::mi_GunCost},
                                {"mi_CharacterCost", &UpgradeManager::mi_CharacterCost},
                                {"WatchVideoCount_Gun", &UpgradeManager::WatchVideoCount_Gun},
                                {"WatchVideoCount_Char", &UpgradeManager::WatchVideoCount_Char},
                                {"AccuracyValues", &UpgradeManager::AccuracyValues},
                                {"DamageValues", &UpgradeManager::DamageValues},
                                {"ReloadSpeedValue", &UpgradeManager::ReloadSpeedValue}})
        t.field(name, member);
    t.field("CamPos", &UpgradeManager::CamPos);
    for (auto [name, member] : {std::pair{"Text_GunName", &UpgradeManager::Text_GunName},
                                {"Text_CharacterName", &UpgradeManager::Text_CharacterName},
                                {"Text_GunCost", &UpgradeManager::Text_GunCost},
                                {"Text_CharacterCost", &UpgradeManager::Text_CharacterCost},
                                {"AccuracyTxt", &UpgradeManager::AccuracyTxt},
                                {"DamageTxt", &UpgradeManager::DamageTxt},
                                {"ReloadSpeedTxt", &UpgradeManager::ReloadSpeedTxt},
                                {"Text_GrenadeCount", &UpgradeManager::Text_GrenadeCount},
                                {"Text_TimeBombCount", &UpgradeManager::Text_TimeBombCount}})
        t.field(name, member);
    for (auto [name, member] : {std::pair{"mg_BtnBuyGun", &UpgradeManager::mg_BtnBuyGun},
                                {"mg_BtnBuyCharacter", &UpgradeManager::mg_BtnBuyCharacter},
                                {"_gCoinGun", &UpgradeManager::_gCoinGun},
                                {"_gVideoGun", &UpgradeManager::_gVideoGun},
                                {"_gCoinChar", &UpgradeManager::_gCoinChar},
                                {"_gVideoChar", &UpgradeManager::_gVideoChar},
                                {"mg_BtnNextGun", &UpgradeManager::mg_BtnNextGun},
                                {"mg_BtnPrevGun", &UpgradeManager::mg_BtnPrevGun},
                                {"mg_BtnNextChar", &UpgradeManager::mg_BtnNextChar},
                                {"mg_BtnPrevChar", &UpgradeManager::mg_BtnPrevChar},
                                {"_gUpgradeCam", &UpgradeManager::_gUpgradeCam},
                                {"_gGunReflection", &UpgradeManager::_gGunReflection},
                                {"_gOfcEnvi", &UpgradeManager::_gOfcEnvi},
                                {"Loading", &UpgradeManager::Loading},
                                {"_gConumables", &UpgradeManager::_gConumables}})
        t.field(name, member);
    t.op("Enable_GunUpgrade", &UpgradeManager::Enable_GunUpgrade);
    t.op("Enable_CharacterUpgrade", &UpgradeManager::Enable_CharacterUpgrade);
    t.op("OnBtnClick", &UpgradeManager::OnBtnClick);
    t.op("SelectGun", &UpgradeManager::SelectGun);
    t.op("SelectCharacter", &UpgradeManager::SelectCharacter);
    t.op("Call_Consumables", &UpgradeManager::Call_Consumables);
    t.op("LoadLevel", &UpgradeManager::LoadLevel);
    t.op("OnGunVideo", &UpgradeManager::OnGunVideo);
    t.op("OnCharVideo", &UpgradeManager::OnCharVideo);
}

namespace {

void Show(const zs::Ref<zs::GameObject>& go, bool on) {
    if (zs::GameObject* o = go.get()) o->SetActive(on);
}

void SetLabel(const zs::Ref<zs::Text>& t, std::string_view s) {
    if (zs::Text* text = t.get()) text->SetText(s);
}

// An index outside the table reads as 0. An item without a video count thus needs no videos, and
// its buy button goes straight to the coin price.
int ValueAt(const std::vector<int>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0;
}

// The view points into the vector's own string, so it is meant for immediate use while the vector
// stays unchanged. An index outside the list gives an empty name.
std::string_view NameAt(const std::vector<std::string>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? std::string_view(v[static_cast<std::size_t>(i)]) : std::string_view();
}

}  // namespace

// The gun and character sides of the availability check, unlock and video reward.
struct UpgradeManager::Kind {
    // The 1-based id on display, copied when Guns or Chars is called; a Kind built earlier does
    // not follow later browsing.
    int id;
    // The references here and below bind to members of the manager, so a Kind must not outlive it.
    // Each use builds a fresh one.
    const std::vector<zs::Ref<zs::GameObject>>& models;
    const std::vector<int>& cost;
    const std::vector<int>& videos;
    const std::vector<std::string>& keys;
    // Both ownership functions take the 1-based id, not the vector index.
    bool (*owned)(int);
    void (*setOwned)(int);
    const zs::Ref<zs::Text>& label;
    const zs::Ref<zs::GameObject>& buy;
    const zs::Ref<zs::GameObject>& coin;
    const zs::Ref<zs::GameObject>& video;
    const char* eventPrefix;  // + item + "_Call" / "_Finish"
    const char* toast;
    // Buy notes here which item a video is being watched for, so the reward reaches that item even
    // if the player has browsed on meanwhile.
    int* pending;
    void (UpgradeManager::*callback)(bool);
};

UpgradeManager::Kind UpgradeManager::Guns() {
    // The values must follow the field order of Kind. Cost and videos share a type, as do buy,
    // coin and video, so swapping two of them would still compile.
    return Kind{mi_GunID, mg_Guns, mi_GunCost, WatchVideoCount_Gun, gunKeys_, &StaticVariables::IsGunOwned,
                &StaticVariables::SetGunOwned, Text_GunCost, mg_BtnBuyGun, _gCoinGun, _gVideoGun,
                "RewardVideo_Upgrade_Gun_", "Gun Unlocked Successfully!", &videoGun_, &UpgradeManager::OnGunVideo};
}

UpgradeManager::Kind UpgradeManager::Chars() {
    return Kind{mi_CharID, mg_Characters, mi_CharacterCost, WatchVideoCount_Char, charKeys_,
                &StaticVariables::IsCharOwned, &StaticVariables::SetCharOwned, Text_CharacterCost,
                mg_BtnBuyCharacter, _gCoinChar, _gVideoChar, "RewardVideo_Upgrade_Char_",
                "Character Unlocked Successfully!", &videoChar_, &UpgradeManager::OnCharVideo};
}

void UpgradeManager::Awake() {
    _instance = this;
    Sounds::ApplySoundStatus();
    // The counters' keys once: a display reads them every time it shows an item.
    auto keys = [](std::vector<std::string>& out, const char* prefix, std::size_t count) {
        // Starting from an empty list keeps one key per model even if Awake's work is repeated.
        out.clear();
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(prefix + std::to_string(i));
            // Only a missing counter is set to 0, so videos watched in earlier runs still count.
            // The suffix is the index, not the id: gun 1 uses "WatchVideo_Gun0".
            if (!zs::Prefs::HasKey(out.back())) zs::Prefs::SetInt(out.back(), 0);
        }
    };
    keys(gunKeys_, "WatchVideo_Gun", mg_Guns.size());
    keys(charKeys_, "WatchVideo_Char", mg_Characters.size());
    charRest_.clear();
    // Rest positions are taken before ShowCharacter first moves a model; read during a slide, they
    // would be wrong. An empty slot still adds an entry, which keeps the indices in step with
    // mg_Characters.
    for (auto& c : mg_Characters) charRest_.push_back(c ? c->transform().localPosition() : zs::Vec3{0});
}

void UpgradeManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

int UpgradeManager::ValidId(int id, int count, const char* what) {
    // With 5 guns, a stored 7 becomes 1. With none at all the result is still 1, so ShowGun and
    // ShowCharacter check the range again before indexing.
    if (id >= 1 && id <= count) return id;
    zs::Log::Errorf("UpgradeManager: stored {} {} is outside 1..{}; showing {} 1", what, id, count, what);
    return 1;
}

void UpgradeManager::OnEnable() {
    mi_GunID = ValidId(StaticVariables::_iSelectedGun, GunCount(), "gun");
    mi_CharID = ValidId(StaticVariables::_iSelectedChar, CharCount(), "character");
}

int UpgradeManager::GunVideos(int id) const {
    // An id without a key counts as no videos watched.
    return id >= 1 && id <= static_cast<int>(gunKeys_.size()) ? zs::Prefs::GetInt(gunKeys_[id - 1], 0) : 0;
}

int UpgradeManager::CharVideos(int id) const {
    return id >= 1 && id <= static_cast<int>(charKeys_.size()) ? zs::Prefs::GetInt(charKeys_[id - 1], 0) : 0;
}

zs::GameObject* UpgradeManager::CamSpot(int index) {
    if (CamPos.empty()) return nullptr;
    const int last = static_cast<int>(CamPos.size()) - 1;
    if (index > last || index < 0) {
        // Update asks for a spot every frame, so the error is logged once per manager to keep the
        // log from flooding.
        if (!camClampLogged_) {
            camClampLogged_ = true;
            zs::Log::Errorf("UpgradeManager: CamPos has {} spots, spot {} asked for; using spot {}", CamPos.size(),
                            index, index < 0 ? 0 : last);
        }
        // With 3 spots, index 5 gives spot 2 and index -1 gives spot 0. The chosen slot may itself
        // be empty, so callers still check for null.
        index = std::clamp(index, 0, last);
    }
    return CamPos[static_cast<std::size_t>(index)].get();
}

void UpgradeManager::Update() {
    if (!canMove) return;
    zs::GameObject* cam = _gUpgradeCam.get();
    zs::GameObject* spot = CamSpot(mi_GunID - 1);
    if (!cam || !spot) return;
    const float dt = zs::Time::deltaTime();
    // Each frame covers a share of the distance left: at dt = 0.02 that is a tenth. The clamp
    // matters on long frames, where dt = 0.3 would give 1.5 and carry the position past the spot.
    const float f = std::clamp(dt * 5, 0.0f, 1.0f);
    zs::Transform& c = cam->transform();
    const zs::Transform& s = spot->transform();
    c.SetLocalPosition(c.localPosition() + (s.localPosition() - c.localPosition()) * f);
    // A linear quaternion blend, as the glide always was; normalised so the view stays a rotation.
    zs::Quat from = c.rotation(), to = s.rotation();
    // A quaternion and its negative describe the same rotation; flipping the sign when the dot
    // product is negative makes the blend take the shorter way round.
    if (glm::dot(from, to) < 0) to = -to;
    const float k = dt * 5;
    c.SetRotation(glm::normalize(from * (1 - k) + to * k));
}

void UpgradeManager::HideAllModels() {
    for (auto& g : mg_Guns) Show(g, false);
    for (auto& c : mg_Characters) Show(c, false);
}

// ---- pages ---------------------------------------------------------------------------------

void UpgradeManager::Enable_GunUpgrade() {
    MenuCalls::LogEvent("Gun_UpgradePage");
    // Opening the page drops any browsing and starts again from the stored selection.
    mi_GunID = ValidId(StaticVariables::_iSelectedGun, GunCount(), "gun");
    canMove = true;
    Show(_gOfcEnvi, false);
    Show(_gGunReflection, true);
    if (zs::GameObject* cam = _gUpgradeCam.get())
        if (zs::GameObject* spot = CamSpot(mi_GunID)) cam->transform().SetPosition(spot->transform().position());
    // Tells the store's back button to return to the gun page.
    if (MenuHandler* menu = MenuHandler::_instance.get()) menu->_iPackID = 0;
    StartCoroutine(ShowGun(0.1f));
}

void UpgradeManager::Enable_CharacterUpgrade() {
    MenuCalls::LogEvent("Character_UpgradePage");
    Show(_gOfcEnvi, true);
    Show(_gGunReflection, false);
    mi_CharID = ValidId(StaticVariables::_iSelectedChar, CharCount(), "character");
    // From here on the store's back button returns to the character page.
    if (MenuHandler* menu = MenuHandler::_instance.get()) menu->_iPackID = 1;
    StartCoroutine(ShowCharacter(0.1f));
}

zs::Sequence UpgradeManager::ShowGun(float delay) {
    co_await zs::seconds(delay);
    const int count = GunCount();
    // The id is read after the wait, not passed in, so quick presses that start several of these
    // sequences all show the latest gun. This check also guards the indexing below, since
    // SelectGun stores its argument unchecked.
    if (mi_GunID < 1 || mi_GunID > count) co_return;
    const int i = mi_GunID - 1;
    for (auto& g : mg_Guns) Show(g, false);
    Show(mg_Guns[static_cast<std::size_t>(i)], true);
    // The arrows disappear at the ends of the list: with 5 guns, gun 5 has no next and gun 1 no
    // previous.
    Show(mg_BtnNextGun, mi_GunID < count);
    Show(mg_BtnPrevGun, mi_GunID > 1);
    for (auto [label, values] : {std::pair{&AccuracyTxt, &AccuracyValues}, {&DamageTxt, &DamageValues},
                                 {&ReloadSpeedTxt, &ReloadSpeedValue}}) {
        // The doubled percent sign prints one, so 75 shows as "75%"; a gun missing from a table
        // shows "0%".
        std::snprintf(label_, sizeof label_, "%d%%", ValueAt(*values, i));
        SetLabel(*label, label_);
    }
    SetLabel(Text_GunName, NameAt(ms_GunNames, i));
    CheckGun();
}

zs::Sequence UpgradeManager::ShowCharacter(float delay) {
    if (mi_CharID == 0) mi_CharID = 1;
    co_await zs::seconds(delay);
    const int count = CharCount();
    if (mi_CharID < 1 || mi_CharID > count) co_return;
    const std::size_t i = static_cast<std::size_t>(mi_CharID - 1);
    for (auto& c : mg_Characters) Show(c, false);
    if (zs::GameObject* model = mg_Characters[i].get()) {
        model->SetActive(true);
        // The recorded rest position is preferred, because the model may still be part of the way
        // through an earlier slide.
        const zs::Vec3 rest = i < charRest_.size() ? charRest_[i] : model->transform().localPosition();
        // An earlier slide has to stop before the model is placed, or it would go on moving the
        // model against the new one. The new slide then runs from z = 5 back to rest in 1.15 s.
        zs::Tween::Stop(model);
        model->transform().SetLocalPosition({rest.x, rest.y, 5});
        zs::TweenDef d;
        d.time = 1.15f;
        d.ease = zs::EaseType::linear;
        d.local = true;
        zs::Tween::MoveTo(model, rest, d);
    }
    Show(mg_BtnNextChar, mi_CharID < count);
    Show(mg_BtnPrevChar, mi_CharID > 1);
    SetLabel(Text_CharacterName, NameAt(ms_CharacterNames, static_cast<int>(i)));
    CheckChar();
}

// ---- availability and unlocks --------------------------------------------------------------

void UpgradeManager::CheckGun() { Check(Guns()); }
void UpgradeManager::CheckChar() { Check(Chars()); }

void UpgradeManager::Check(const Kind& k) {
    // The keys were built from the same model lists in Awake, so an id that passes this check has
    // a key as well.
    if (k.id <= 0 || k.id > static_cast<int>(k.models.size())) return;
    const int i = k.id - 1;
    // An owned item needs no button at all; the coin and video parts are left as they are.
    if (k.owned(k.id)) {
        Show(k.buy, false);
        return;
    }
    const int watched = zs::Prefs::GetInt(k.keys[static_cast<std::size_t>(i)], 0);
    const int needed = ValueAt(k.videos, i);
    Show(k.buy, true);
    // With 1 of 3 videos watched the label reads "1/3". Once none are outstanding, or none were
    // asked for, it shows the coin price instead.
    if (watched < needed) {
        Show(k.video, true);
        Show(k.coin, false);
        std::snprintf(label_, sizeof label_, "%d/%d", watched, needed);
    } else {
        Show(k.coin, true);
        Show(k.video, false);
        std::snprintf(label_, sizeof label_, "%d", ValueAt(k.cost, i));
    }
    SetLabel(k.label, label_);
}

void UpgradeManager::Buy(const Kind& k) {
    // Checking ownership first means that pressing again after a purchase neither spends coins nor
    // starts another video.
    if (k.id <= 0 || k.id > static_cast<int>(k.models.size()) || k.owned(k.id)) return;
    const int i = k.id - 1;
    // Outstanding videos take precedence: as long as some are left, this button does not spend
    // coins.
    if (zs::Prefs::GetInt(k.keys[static_cast<std::size_t>(i)], 0) < ValueAt(k.videos, i)) {
        MenuCalls::LogEvent(k.eventPrefix + std::to_string(k.id) + "_Call");
        *k.pending = k.id;
        if (AdManager* ads = MenuCalls::Ads()) {
            // The result may arrive after the shop is gone, so the callback keeps a Ref and drops
            // the result when that yields null. Capturing the plain pointer would leave it
            // dangling.
            zs::Ref<UpgradeManager> self(this);
            auto cb = k.callback;
            ads->ShowRewardVideoWithCallback([self, cb](bool rewarded) {
                if (UpgradeManager* shop = self.get()) (shop->*cb)(rewarded);
            });
        }
        return;
    }
    // Ownership depends on SpendCoins reporting success; when it returns false, nothing further
    // changes here.
    if (!StaticVariables::SpendCoins(ValueAt(k.cost, i))) return;
    k.setOwned(k.id);
    Check(k);
}

void UpgradeManager::Rewarded(const Kind& k, int id) {
    if (id < 1 || id > static_cast<int>(k.keys.size())) return;
    const std::size_t i = static_cast<std::size_t>(id - 1);
    MenuCalls::LogEvent(k.eventPrefix + std::to_string(id) + "_Finish");
    // Example with 3 videos needed and 2 stored: the count becomes 3 and is saved, the label reads
    // "3/3" if the item is on display, and the item becomes owned.
    const int watched = zs::Prefs::GetInt(k.keys[i], 0) + 1;
    zs::Prefs::SetInt(k.keys[i], watched);
    const int needed = ValueAt(k.videos, static_cast<int>(i));
    std::snprintf(label_, sizeof label_, "%d/%d", watched, needed);
    // The label belongs to the item on display; a reward for another item only counts.
    if (id == k.id) SetLabel(k.label, label_);
    // Equality lets the unlock and its toast happen on the one video that completes the count, not
    // on any beyond it.
    if (watched == needed) {
        k.setOwned(id);
        if (id == k.id) Check(k);
        if (AdManager* ads = MenuCalls::Ads()) ads->ShowToast(k.toast);
    }
}

void UpgradeManager::OnGunVideo(bool rewarded) {
    // An unrewarded video leaves the counter alone; the next Buy sets the pending id anew.
    if (rewarded) Rewarded(Guns(), videoGun_);
}

void UpgradeManager::OnCharVideo(bool rewarded) {
    if (rewarded) Rewarded(Chars(), videoChar_);
}

// ---- buttons -------------------------------------------------------------------------------

void UpgradeManager::SelectGun(int ID) {
    // Only the displayed gun changes here; the stored selection waits for Btn_SelectGun.
    mi_GunID = ID;
    StartCoroutine(ShowGun(0.15f));
}

void UpgradeManager::SelectCharacter(int ID) {
    mi_CharID = ID;
    // The fade is requested before the wait, so the model swap follows 0.4 s after it.
    if (FadeInOut* fade = FadeInOut::_instance.get()) fade->Call_Fade(0.01f);
    StartCoroutine(ShowCharacter(0.4f));
}

void UpgradeManager::RefreshCounts() {
    // label_ is one shared buffer, so each text is handed to its label before the next is
    // formatted.
    std::snprintf(label_, sizeof label_, " %d", static_cast<int>(StaticVariables::_iGrenadeCount));
    SetLabel(Text_GrenadeCount, label_);
    std::snprintf(label_, sizeof label_, " %d", static_cast<int>(StaticVariables::_iTimeBombCount));
    SetLabel(Text_TimeBombCount, label_);
}

void UpgradeManager::Call_Consumables(bool show) {
    Show(_gConumables, show);
    RefreshCounts();
}

void UpgradeManager::LoadLevel() {
    // Stored here as well as in Btn_SelectChar, because LoadLevel is also registered as an
    // operation of its own and may run without that button.
    StaticVariables::_iSelectedChar = mi_CharID;
    for (auto& c : mg_Characters) Show(c, false);
    Show(Loading, true);
    const int level = StaticVariables::_iSelectedLevel;
    const std::string_view scene = StaticVariables::SceneOfLevel(level);
    // On success the Loading overlay stays up on purpose while the scene changes.
    if (!scene.empty() && zs::SceneManager::LoadScene(scene)) return;
    // Nothing will load: the overlay must not stay up for good.
    if (scene.empty()) zs::Log::Errorf("UpgradeManager: level {} is in no map's level list; nothing to load", level);
    else zs::Log::Errorf("UpgradeManager: the scene '{}' of level {} did not load", scene, level);
    Show(Loading, false);
    // The models were hidden above, so the character on display has to be brought back, here
    // without a delay.
    StartCoroutine(ShowCharacter(0));
}

void UpgradeManager::OnBtnClick(std::string name) {
    MenuCalls::PlaySound(0);
    MenuHandler* menu = MenuHandler::_instance.get();
    if (name == "Btn_NextGun") {
        // At the last gun the press still clicks but selects nothing, so the id stays within the
        // list.
        if (mi_GunID < GunCount()) SelectGun(mi_GunID + 1);
    } else if (name == "Btn_PrevGun") {
        if (mi_GunID > 1) SelectGun(mi_GunID - 1);
    } else if (name == "Btn_NextChar") {
        if (mi_CharID < CharCount()) SelectCharacter(mi_CharID + 1);
    } else if (name == "Btn_PrevChar") {
        if (mi_CharID > 1) SelectCharacter(mi_CharID - 1);
    } else if (name == "Btn_CloseGunSel") {
        if (menu) {
            menu->Call_Upgrade(0, false);
            menu->Call_LvlSel(true);
        }
    } else if (name == "Btn_CloseCharSel") {
        if (menu) {
            menu->Call_Upgrade(0, true);
            // Closing page 1 hides every model of both kinds, which is why Enable_GunUpgrade has
            // to follow and show the gun again.
            menu->Call_Upgrade(1, false);
        }
        Enable_GunUpgrade();
    } else if (name == "Btn_StoreUp") {
        if (menu) {
            // Both pages are closed without finding out which was open. _iPackID keeps that, so
            // the store's back button can reopen the right one.
            menu->Call_Upgrade(0, false);
            menu->Call_Upgrade(1, false);
            if (zs::GameObject* store = menu->UIObj(2)) {
                store->SetActive(true);
                if (auto* anim = store->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
            }
        }
    } else if (name == "Btn_BackStore") {
        StartCoroutine(ShowGun(0.2f));
    } else if (name == "Btn_BuyGrenades") {
        // Grenades and time bombs are added, and the counts redrawn, only after SpendCoins has
        // returned true.
        if (StaticVariables::SpendCoins(kGrenadePrice)) {
            StaticVariables::AddGrenade();
            RefreshCounts();
        }
    } else if (name == "Btn_BuyTimeBomb") {
        if (StaticVariables::SpendCoins(kTimeBombPrice)) {
            StaticVariables::AddTimeBomb();
            RefreshCounts();
        }
    } else if (name == "Btn_BuyGun") {
        Buy(Guns());
    } else if (name == "Btn_BuyChar") {
        Buy(Chars());
    } else if (name == "Btn_SelectGun") {
        if (!StaticVariables::IsGunOwned(mi_GunID)) {
            // Selecting a gun that is not owned acts as pressing Buy and leaves the stored
            // selection and the page as they are.
            OnBtnClick("Btn_BuyGun");
            return;
        }
        MenuCalls::LogEvent("Gun_UpgradePage_Play");
        if (menu) {
            // Page 0 closes before page 1 opens: the closing call hides _gOfcEnvi and the opening
            // call shows it again for the characters.
            menu->Call_Upgrade(0, false);
            menu->Call_Upgrade(1, true);
        }
        // Enable_GunUpgrade reads this value back, so returning from the character page shows the
        // gun chosen here.
        StaticVariables::_iSelectedGun = mi_GunID;
        Enable_CharacterUpgrade();
    } else if (name == "Btn_SelectChar") {
        // As with guns, an item that is not owned goes to Buy and the level does not start.
        if (!StaticVariables::IsCharOwned(mi_CharID)) {
            OnBtnClick("Btn_BuyChar");
            return;
        }
        MenuCalls::LogEvent("Character_UpgradePage_Play");
        MenuCalls::RunActions(Actiontype::Upgrade_Play);
        StaticVariables::_iSelectedChar = mi_CharID;
        LoadLevel();
    }
}
