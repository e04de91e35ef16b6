// Every shipped level played by a killer faster than any player: each zombie dies one second
// after it appears. A wave counts as cleared once every zombie spawned so far for it is dead,
// so a wave whose spawn points fire over more time than that collapses: its late zombies
// count for the next wave and the level is won with kills to spare. The level must end
// exactly when the kills reach the target its counter label shows.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ShippedLevelKit.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/TimerScript.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Random.h"
#include "state/StaticVariables.h"

namespace shipped {
namespace {

using State = GameManager::e_GameState;

constexpr float kKillAfter = 1.0f;  // seconds from a zombie's first frame to its death

/// "12 / 29" -> {12, 29}; {-1, -1} for anything else.
std::pair<int, int> Progress(const std::string& label) {
    int done = -1, target = -1;
    if (std::sscanf(label.c_str(), "%d / %d", &done, &target) != 2) return {-1, -1};
    return {done, target};
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, EndsWhenTheKillsReachTheLabelsTargetWithEachZombieKilledASecondAfterItAppears) {
    const int number = GetParam();
    zs::Random::Seed(static_cast<std::uint64_t>(number));
    ShippedLevel s(number);
    ASSERT_TRUE(s.ok()) << s.error;
    s.StartLevel();
    GameManager* gm = GameManager::_instance.get();
    ASSERT_NE(gm, nullptr);
    LevelInfo* level = GameManager::RunningLevel();
    ASSERT_NE(level, nullptr);
    UIcontrol* ui = UIcontrol::Obj.get();
    const zs::Text* label = TimerScript::_instance ? TimerScript::_instance->Text_Timer.get() : nullptr;
    ASSERT_NE(label, nullptr);
    const bool timed = level->m_LevelType == LevelInfo::e_LevelType::TimeBased;

    std::map<ZombieController*, float> appeared;  // living zombies and when each was first seen
    float t = 0;
    const float cap = timed ? level->_fLvlTime + 10 : 900;
    int frames = 0;
    for (; t < cap && gm->m_GameState == State::GamePlay; t += ShippedLevel::kFrame, ++frames) {
        for (ZombieController* z : s.engine.FindObjectsOfType<ZombieController>()) {
            if (z->mb_isDead) continue;
            auto [it, fresh] = appeared.try_emplace(z, t);
            if (!fresh && t - it->second >= kKillAfter) {
                z->ApplyDamege(1000, 0);
                z->ApplyDamege(1000, 0);  // the second hit kills one already at no health
                appeared.erase(it);
            }
        }
        // The caution hint holds back level 3's last wave until the player closes it.
        if (ui && ui->_gHelpPopup && ui->_gHelpPopup->activeInHierarchy() && frames % 50 == 0) ui->Close_Help();
        if (gm->m_GameState != State::GamePlay) break;
        if (!timed) {
            const auto [done, target] = Progress(label->text());
            ASSERT_GE(done, 0) << "label '" << label->text() << "' at " << t << " s";
            EXPECT_LT(done, target) << "the kills reached the target at " << t << " s and the level goes on";
        }
        s.Run(ShippedLevel::kFrame);
    }
    ASSERT_EQ(gm->m_GameState, State::LC) << "not complete after " << t << " s with " << UIcontrol::Noofenemieskilled
                                          << " kills; label '" << label->text() << "'";
    if (timed) {
        // Against the clock: won when the time ran out with the target met, never before.
        EXPECT_LE(TimerScript::_instance->TimerTimeInSec, 0) << "won with time left";
        EXPECT_GE(level->_iTargetDoneCount, level->_iTargetCount);
        return;
    }
    const auto [done, target] = Progress(label->text());
    EXPECT_EQ(done, target) << "won at " << t << " s on '" << label->text() << "'";
    EXPECT_EQ(UIcontrol::Noofenemieskilled, target) << "won at " << t << " s on '" << label->text() << "'";
    EXPECT_TRUE(appeared.empty()) << appeared.size() << " zombies still up at the win";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace shipped
