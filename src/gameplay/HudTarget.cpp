/*
 * Shows the kill plate while a time-based level runs and hides it otherwise, by polling the
 * running level in Update and touching the plate only when its state differs.
 */
#include "gameplay/HudTarget.h"

#include <fmt/format.h>

#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(HudTarget) {
    t.field("Plate", &HudTarget::Plate);
    t.field("Label", &HudTarget::Label);
}

void HudTarget::Update() {
    const LevelInfo* level = GameManager::RunningLevel();
    const bool timed = level && level->m_LevelType == LevelInfo::e_LevelType::TimeBased;
    zs::GameObject* plate = Plate.get();
    if (plate && plate->activeSelf() != timed) plate->SetActive(timed);
    if (!timed) return;
    // Written when a figure changes, not every frame.
    if (level->_iTargetDoneCount == shownKills_ && level->_iTargetCount == shownTarget_) return;
    // Both remembered figures start at -1, so a first count of 0 still gets written.
    shownKills_ = level->_iTargetDoneCount;
    shownTarget_ = level->_iTargetCount;
    if (zs::Text* label = Label.get()) label->SetText(fmt::format("KILLS {} / {}", shownKills_, shownTarget_));
}
