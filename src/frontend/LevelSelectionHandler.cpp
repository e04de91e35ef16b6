/*
 * Labels the level buttons, shows which are unlocked and starts the level picked. The first
 * activation writes the labels and refreshes the locks; later refreshes come through
 * Set_ScrollOnPosition or a direct Check_Locks. The page's lists run in parallel, with level n at
 * index n - 1. Progress and the selection live in StaticVariables, which other code shares.
 */
#include "frontend/LevelSelectionHandler.h"

#include <algorithm>
#include <cstdio>

#include "frontend/MenuCalls.h"
#include "frontend/MenuHandler.h"
#include "frontend/UpgradeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "state/StaticVariables.h"

zs::Ref<LevelSelectionHandler> LevelSelectionHandler::_instance;

ZS_REFLECT(LevelSelectionHandler) {
    t.field("mlist_Levels", &LevelSelectionHandler::mlist_Levels);
    t.field("mlist_LvlImages", &LevelSelectionHandler::mlist_LvlImages);
    t.field("_gLocks", &LevelSelectionHandler::_gLocks);
    t.field("_gLvlTargets", &LevelSelectionHandler::_gLvlTargets);
    t.field("mlist_LevelNum", &LevelSelectionHandler::mlist_LevelNum);
    t.field("_content", &LevelSelectionHandler::_content);
    t.field("_horzBar", &LevelSelectionHandler::_horzBar);
    t.op("Set_ScrollOnPosition", &LevelSelectionHandler::Set_ScrollOnPosition);
    t.op("Check_Locks", &LevelSelectionHandler::Check_Locks);
    t.op("Select_Level", &LevelSelectionHandler::Select_Level);
}

namespace {
// Null for an index outside the list or an empty reference, so lists of different lengths can be
// walked with one index.
template <class T>
T* At(const std::vector<zs::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
}  // namespace

void LevelSelectionHandler::OnEnable() {
    if (!_instance) _instance = this;
    // Labels depend only on position, so they are written once per component.
    if (labelled_) return;
    labelled_ = true;
    const zs::GameObject* content = _content.get();
    const int children = content ? static_cast<int>(content->transform().childCount()) : 0;
    char label[24];
    for (int i = 0; i < children; ++i) {
        std::snprintf(label, sizeof label, "LEVEL - %d", i + 1);
        if (zs::Text* t = At(mlist_LevelNum, i)) t->SetText(label);
    }
    Check_Locks();
}

void LevelSelectionHandler::OnDisable() {
    // Another instance may hold the slot; only the holder clears it.
    if (_instance.get() == this) _instance.reset();
}

int LevelSelectionHandler::UnlockedLevels() const {
    const int stored = StaticVariables::_iUnlockedlevels;
    // At least 1, because std::clamp needs its lower bound not to exceed the upper one, even with
    // no locks. With 20 locks, a stored 25 gives 20 and a stored 0 gives 1.
    const int count = std::max<int>(1, static_cast<int>(_gLocks.size()));
    const int n = std::clamp(stored, 1, count);
    if (n != stored && !warned_) {
        warned_ = true;
        zs::Log::Errorf("LevelSelectionHandler: stored unlocked level {} is outside 1..{}; showing {}", stored, count, n);
    }
    return n;
}

void LevelSelectionHandler::Set_ScrollOnPosition() {
    zs::TweenDef d;
    d.time = 0.5f;
    d.ease = zs::EaseType::spring;
    for (auto& b : mlist_Levels) {
        zs::GameObject* go = b.get();
        if (!go) continue;
        go->transform().SetLocalScale({0, 0, 0});
        zs::Tween::ScaleTo(go, {1, 1, 1}, d);
    }
    const int unlocked = StaticVariables::_iUnlockedlevels;
    // The bar stays put for the first two levels. With 20 levels, 10 unlocked gives 10/20 - 0.08 =
    // 0.42, slightly before the level's share of the strip.
    if (unlocked > 2)
        if (zs::Scrollbar* bar = _horzBar.get())
            bar->SetValue(static_cast<float>(unlocked) / static_cast<float>(StaticVariables::_iTotalLevels) - 0.08f);
    Check_Locks();
}

void LevelSelectionHandler::Check_Locks() {
    const int unlocked = UnlockedLevels();
    // Clears the marker of each unlocked level, so the one from an earlier refresh goes too. With
    // 3 unlocked, indices 0 to 2 are opened and only marker 2 is lit again below. Locks are only
    // ever hidden here, never shown again.
    for (int i = 0; i < unlocked; ++i) {
        if (zs::GameObject* lock = At(_gLocks, i)) lock->SetActive(false);
        if (zs::GameObject* marker = At(_gLvlTargets, i)) marker->SetActive(false);
        if (zs::Image* img = At(mlist_LvlImages, i)) img->color = zs::Color{1, 1, 1, 1};
    }
    if (zs::GameObject* marker = At(_gLvlTargets, unlocked - 1)) marker->SetActive(true);
}

void LevelSelectionHandler::Select_Level(int n) {
    MenuCalls::PlaySound(0);
    // Tested before the range check, so a locked level returns silently after the click sound.
    if (n > StaticVariables::_iUnlockedlevels) return;
    if (n < 1 || n > StaticVariables::_iTotalLevels) {
        zs::Log::Errorf("LevelSelectionHandler: no level {}; a button must give 1..{}", n, StaticVariables::_iTotalLevels);
        return;
    }
    // Stored before the actions and page changes below, so whatever they trigger already sees the
    // new level.
    StaticVariables::_iSelectedLevel = n;
    MenuCalls::LogEvent("LevelSelectionPage_Play");
    MenuCalls::RunActions(Actiontype::LvlSelection_Play);
    MenuHandler* menu = MenuHandler::_instance.get();
    if (menu) menu->Call_Upgrade(0, true);
    if (UpgradeManager* shop = UpgradeManager::_instance.get()) shop->Enable_GunUpgrade();
    if (menu) menu->Call_LvlSel(false);
}
