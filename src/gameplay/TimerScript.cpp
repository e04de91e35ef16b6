/*
 * Counts the level's seconds down while the game state is GamePlay and Is_RunTimer is set, then
 * picks the outcome. Moving the state to LF or LC stops Update at its first check, so the outcome
 * is chosen once. UIcontrol opens the matching screen 3 seconds later through Invoke.
 */
#include "gameplay/TimerScript.h"

#include <cmath>

#include <fmt/format.h>

#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/UIcontrol.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

zs::Ref<TimerScript> TimerScript::_instance;

ZS_REFLECT(TimerScript) {
    t.field("TimerTimeInSec", &TimerScript::TimerTimeInSec);
    t.field("min", &TimerScript::min);
    t.field("sec", &TimerScript::sec);
    t.field("Text_Timer", &TimerScript::Text_Timer);
    t.field("Is_RunTimer", &TimerScript::Is_RunTimer);
    t.op("ResetTimerFromVideo", &TimerScript::ResetTimerFromVideo);
}

void TimerScript::Awake() { _instance = this; }

void TimerScript::Update() {
    GameManager* gm = GameManager::_instance.get();
    if (!gm || gm->m_GameState != GameManager::e_GameState::GamePlay || !Is_RunTimer) return;
    if (TimerTimeInSec > 0) {
        TimerTimeInSec -= zs::Time::deltaTime();
        // Rounds up, so 59.2 seconds left reads 01:00 and 00:00 first appears when the time is
        // used up. The outcome waits for the next Update.
        const int c = static_cast<int>(std::ceil(TimerTimeInSec));
        min = c / 60;
        sec = c % 60;
        if (auto* label = Text_Timer.get()) {
            label->SetText(fmt::format("{:02}:{:02}", min, sec));
            label->color = TimerTimeInSec < 5 ? zs::Color{0, 1, 0, 1} : zs::Color{1, 1, 1, 1};
        }
        return;
    }
    LevelInfo* level = gm->scr_levelInfo.get();
    // Without level info nothing counts as missed, and the level is won.
    const bool missed = level && level->_iTargetDoneCount < level->_iTargetCount;
    if (missed) {
        zs::Log::Debug("---- You have Survived :::: Show LF");
        gm->m_GameState = GameManager::e_GameState::LF;
        if (auto* ui = UIcontrol::Obj.get()) ui->Invoke("ShowLevelFail", 3.0f);
    } else {
        zs::Log::Debug("---- You have Survived :::: Show LC");
        gm->m_GameState = GameManager::e_GameState::LC;
        if (auto* ui = UIcontrol::Obj.get()) ui->Invoke("ShowLevelComplete", 3.0f);
    }
}

void TimerScript::ResetTimerFromVideo() { TimerTimeInSec += 30; }
