/*
 * Drives the menu's pages with scripted touches until the wanted level's scene is active. PlayTo
 * runs the steps in page order, and they find their controls by path and act through Tap or a drag
 * of the strip. Time passes only in Frame, so every wait here is a loop of frames that also
 * delivers the touches requested so far. The first step that fails returns false and ends the road
 * there; pages already opened and items already bought stay as they are.
 */
#include "app/BotMenuRoad.h"

#include <cstdio>

#include "app/GameApp.h"
#include "frontend/UpgradeManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "state/StaticVariables.h"

namespace zs {
namespace {

constexpr int kWaitFrames = 600;   // for a control to show
constexpr int kSettleFrames = 20;  // after a tap, for the page's switch and tweens
constexpr const char* kGun = "MenuCanvas/GunPage/";
constexpr const char* kChar = "MenuCanvas/CharPage/";

// The number is padded to two digits, so level 3 gives "Level_03".
std::string LevelPath(int n) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "MenuCanvas/LevelSelection/Strip/Viewport/Content/Level_%02d", n);
    return buf;
}

}  // namespace

// The app is held by reference and its scripted input is dereferenced here, so both must exist
// already and outlive this object.
BotMenuRoad::BotMenuRoad(GameApp& app, std::function<void()> step, int character)
    : app_(app), step_(std::move(step)), character_(character), fingers_(*app.scriptedInput()) {}

// Touches are flushed before the step so that the engine polls them in this same frame.
void BotMenuRoad::Frame() {
    fingers_.Flush();
    step_();
}

void BotMenuRoad::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

bool BotMenuRoad::OnPage(const char* path) const {
    const GameObject* go = app_.engine().FindAny(path);
    return go && go->activeInHierarchy();
}

// `centre` is meaningful only when this returns true: it is written before the last checks.
bool BotMenuRoad::Ready(const GameObject& go, Vec2& centre) const {
    if (!go.activeInHierarchy()) return false;
    const auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return false;
    // An object without a Button passes; only a disabled Button is refused.
    if (const auto* b = go.GetComponent<Button>(); b && !b->IsInteractable()) return false;
    // Still: a button scaling or sliding in is not where it will be.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (Tween::IsRunning(&t->gameObject())) return false;
    centre = rt->screenRect().center();
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(Screen::width()) ||
        centre.y >= static_cast<float>(Screen::height()))
        return false;
    // Whatever is drawn over the centre would take the tap, so the topmost hit must be the control
    // itself or a child such as its label.
    const GameObject* top = GraphicRaycaster::TopAt(centre);
    return top && (top == &go || top->transform().IsChildOf(&go.transform()));
}

bool BotMenuRoad::Tap(const std::string& path) {
    for (int i = 0; i < kWaitFrames; ++i) {
        const GameObject* go = app_.engine().FindAny(path);
        Vec2 at;
        // Tap on the fingers only records the wish and refuses while an earlier tap is unfinished.
        // The settle frames that follow put the finger down and lift it again.
        if (go && Ready(*go, at) && fingers_.Tap(at)) {
            Frames(kSettleFrames);
            return true;
        }
        Frame();
    }
    Log::Errorf("bot: menu: '{}' never came up to be tapped", path);
    return false;
}

// Unlike Tap, this does not wait for a missing control: the strip's page must be open already.
// Only the horizontal extent is checked, and the whole button has to fit, not just its centre.
bool BotMenuRoad::BringIntoView(const std::string& path) {
    const float width = static_cast<float>(Screen::width());
    for (int tries = 0; tries < 30; ++tries) {
        const GameObject* go = app_.engine().FindAny(path);
        const auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        if (!rt) return false;
        Frames(kSettleFrames);  // the scale-in and scrollbar settle first
        const Rect r = rt->screenRect();
        const float x = r.center().x;
        // On a 1000 px wide screen a button centred at x = 1300 gives 500 - 1300 = -800, clamped
        // to -400: the finger goes from 500 to 100 and the next try measures again.
        if (r.min.x >= 0 && r.max().x <= width) return true;
        // Drag the strip the other way from where the button is, by up to 40% of the screen.
        const float by = std::clamp(width * 0.5f - x, -width * 0.4f, width * 0.4f);
        const Vec2 from{width * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
        const int steps = 12;
        // Step 0 puts the finger down at the start point; the other twelve move it evenly, so the
        // strip sees a drag and not a jump.
        for (int s = 0; s <= steps; ++s) {
            fingers_.Hold(Finger::Look, from + Vec2{by * static_cast<float>(s) / steps, 0}, true);
            Frame();
        }
        // Lifted before anything else: a finger left down would hold the next page, or the
        // level. (The tap finger cannot drag: a tap lifts itself on the next frame.)
        fingers_.Hold(Finger::Look, from + Vec2{by, 0}, false);
        Frames(2);
    }
    Log::Errorf("bot: menu: could not scroll '{}' into view", path);
    return false;
}

// The highest-numbered item it owns or can buy for coins now; a video item is left for a
// player who watches videos.
bool BotMenuRoad::ChooseItem(bool gun) {
    const UpgradeManager* shop = UpgradeManager::_instance.get();
    if (!shop) return false;
    const std::string page = gun ? kGun : kChar;
    const int count = gun ? shop->GunCount() : shop->CharCount();
    int want = 1;
    if (!gun && character_ != 0) {
        want = character_;
    } else {
        const int coins = StaticVariables::_iTotalCoins;
        // Ids start at 1 and the tables at 0. Going down from the top, the first match is the
        // highest: with 500 coins, gun 5 at 800 is passed over and gun 4 at 400 is taken, if
        // neither is owned or needs videos. An id beyond the tables can still be chosen when
        // owned. With no match, item 1 stays.
        for (int id = count; id >= 1; --id) {
            const bool owned = gun ? StaticVariables::IsGunOwned(id) : StaticVariables::IsCharOwned(id);
            const auto& cost = gun ? shop->mi_GunCost : shop->mi_CharacterCost;
            const auto& videos = gun ? shop->WatchVideoCount_Gun : shop->WatchVideoCount_Char;
            const std::size_t i = static_cast<std::size_t>(id - 1);
            const bool buyable = i < cost.size() && i < videos.size() && videos[i] == 0 && cost[i] <= coins;
            if (owned || buyable) {
                want = id;
                break;
            }
        }
    }
    const std::string next = page + (gun ? "Btn_NextGun" : "Btn_NextChar");
    const std::string prev = page + (gun ? "Btn_PrevGun" : "Btn_PrevChar");
    // The shown id is read again after each press, and the guard ends the loop if the page never
    // arrives at the wanted item.
    for (int guard = 0; guard < 2 * count; ++guard) {
        const int shown = gun ? UpgradeManager::_instance->mi_GunID : UpgradeManager::_instance->mi_CharID;
        if (shown == want) break;
        if (!Tap(shown < want ? next : prev)) return false;
        Frames(gun ? 10 : 30);  // the model's swap (a character's comes after the fade)
    }
    const bool owned = gun ? StaticVariables::IsGunOwned(want) : StaticVariables::IsCharOwned(want);
    // Buying comes before selecting, and an owned item skips it. A character asked for by number
    // did not pass the price test above, so its purchase may fail here.
    if (!owned && !Tap(page + (gun ? "Btn_BuyGun" : "Btn_BuyChar"))) return false;
    return Tap(page + (gun ? "Btn_SelectGun" : "Btn_SelectChar"));
}

bool BotMenuRoad::PlayTo(int level) {
    Engine& e = app_.engine();
    if (e.activeScene().name != "0_Menu") {
        Log::Errorf("bot: menu: the menu is not open (the scene is '{}')", e.activeScene().name);
        return false;
    }
    if (level > StaticVariables::_iUnlockedlevels) {
        Log::Errorf("bot: menu: level {} is locked ({} unlocked)", level, static_cast<int>(StaticVariables::_iUnlockedlevels));
        return false;
    }
    if (character_ != 0 && !GameApp::ChooseCharacter(character_)) return false;
    Frames(kSettleFrames);
    // The level selection may be open already, as after an outcome screen's "NEXT"; Play is tapped
    // only when it is not.
    if (!OnPage("MenuCanvas/LevelSelection") && !Tap("MenuCanvas/MainMenu/Btn_Play")) return false;
    const std::string button = LevelPath(level);
    if (!BringIntoView(button) || !Tap(button)) return false;
    if (!OnPage("MenuCanvas/GunPage")) {
        Log::Errorf("bot: menu: level {}'s button did not open the gun page", level);
        return false;
    }
    Frames(kSettleFrames);
    // The gun comes first: its SELECT leads on to the character page, whose SELECT loads the
    // level. Coins spent on the gun are gone when the character is chosen.
    if (!ChooseItem(true)) return false;
    Frames(kSettleFrames);
    if (!ChooseItem(false)) return false;
    const std::string_view scene = StaticVariables::SceneOfLevel(level);
    for (int i = 0; i < kWaitFrames && e.activeScene().name != scene; ++i) Frame();
    if (e.activeScene().name != scene) {
        Log::Errorf("bot: menu: SELECT did not open '{}' for level {}", scene, level);
        return false;
    }
    Log::Infof("bot: menu: level {} with gun {} and character {}, {} coins left", level,
               static_cast<int>(StaticVariables::_iSelectedGun), static_cast<int>(StaticVariables::_iSelectedChar),
               static_cast<int>(StaticVariables::_iTotalCoins));
    return true;
}

}  // namespace zs
