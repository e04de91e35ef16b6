/*
 * Plays levels from scene start to outcome in a LevelScene built from a short plan. StartLevel
 * runs past the objective banner; after that the tests report kills with Check_LC, advance time
 * with Run, and read the manager, level, timer and screens. Wave levels end when the last wave is
 * cleared, while timed levels run their countdown out and then compare kills with the target.
 * Delays are checked by stopping shortly before and after the expected moment. Log lines serve as
 * evidence too, so tests drain the log before the action they watch.
 */
#include <gtest/gtest.h>

#include "gameplay/CreateZombie.h"
#include "gameplay/Playercontrol.h"

// Level recipes name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "LevelSceneKit.h"
#include "gameplay/Camfollow.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Random.h"
#include "state/StaticVariables.h"

namespace levelkit {
namespace {

using Type = LevelInfo::e_LevelType;
using State = GameManager::e_GameState;

// Draining empties the log, so lines returned here are gone for a later call; keep the result to
// look for more than one text.
std::vector<std::string> LogTexts() {
    std::vector<std::string> out;
    for (auto& l : zs::Log::Drain()) out.push_back(l.text);
    return out;
}
// The whole line must be equal; a part of it does not match.
bool Logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST(LevelRun, SceneStartPlacesTheCharacterAndStartsPlayAfterTheBanner) {
    LevelScene s({.number = 4, .waves = {{{0}, {0}}}});
    EXPECT_TRUE(s.player->activeSelf());
    EXPECT_EQ(s.gm->scr_CurrentPlayer.get(), s.player->GetComponent<Playercontrol>());
    s.Run(0.1f);
    EXPECT_EQ(s.gm->m_GameState, State::GamePlay);
    // The rig is what moves to the kit's start point at (3, 0, 4); the character is its child.
    EXPECT_NEAR(glm::distance(s.gm->_gPlayerObj->transform().position(), zs::Vec3(3, 0, 4)), 0, 1e-4);
    EXPECT_FALSE(s.level->gameObject().activeSelf());  // no running level before the banner hides
    EXPECT_EQ(GameManager::RunningLevel(), nullptr);
    s.Run(2.0f);
    EXPECT_TRUE(s.level->gameObject().activeSelf());
    EXPECT_EQ(GameManager::RunningLevel(), s.level);
}

TEST(LevelRun, TargetIsEditorValuePlusEverySpawnPointAndTheLabelShowsIt) {
    // The target is 1 + 3 + 2 = 6, counting spawn points of waves that have not begun.
    LevelScene s({.number = 4, .waves = {{{0}, {0}, {0}}, {{0}, {0}}}, .target = 1});
    s.StartLevel();
    EXPECT_EQ(s.level->_iTargetCount, 6);
    EXPECT_EQ(s.Label(s.timer->Text_Timer), "0 / 6");
    // The kit leaves Name unset, so the level has to fill it in.
    EXPECT_EQ(s.level->m_LevelData.m_Waves[1].Name, "Wave1");
    EXPECT_TRUE(s.engine.FindAny("WaveRoot0")->activeSelf());
    EXPECT_FALSE(s.engine.FindAny("WaveRoot1")->activeSelf());
}

TEST(LevelRun, WaveClearsWhenEverySpawnedZombieIsDeadEvenWithSpawnsStillWaiting) {
    zs::Random::Seed(1);
    // Two zombies spawn at once and the third waits 20 s. The wave's counter holds only spawned
    // zombies, so two kills bring it to 0 and the level moves on.
    LevelScene s({.number = 4, .waves = {{{0}, {0}, {20}}, {{0}}}});
    s.StartLevel();
    s.Run(0.1f);
    auto& wave0 = s.level->m_LevelData.m_Waves[0];
    ASSERT_EQ(wave0._iZombiesinWave, 2);
    s.level->Check_LC();
    s.level->Check_LC();
    EXPECT_EQ(s.level->_iCurrentWave, 1);  // cleared with the third spawn still waiting
    EXPECT_EQ(s.Label(s.timer->Text_Timer), "2 / 4");
    s.level->Check_LC();  // the wave counter is 0 now: ignored
    EXPECT_EQ(s.level->_iTargetDoneCount, 2);
    // The next wave is due 1.5 + 2 = 3.5 s after the clearing kill: 1.4 s is too early, and 1.4 +
    // 2.2 = 3.6 s is just past it.
    s.Run(1.4f);
    EXPECT_FALSE(s.engine.FindAny("WaveRoot1")->activeSelf());
    s.Run(2.2f);  // 1.5 s to the hint check, 2 s more to the wave
    EXPECT_TRUE(s.engine.FindAny("WaveRoot1")->activeSelf());
    s.Run(20);    // the late spawn of wave 0 counts toward the wave running now
    // Wave 1 has one spawn point of its own; the second zombie is the late one from wave 0.
    EXPECT_EQ(s.level->m_LevelData.m_Waves[1]._iZombiesinWave, 2);
}

TEST(LevelRun, LastWaveClearedCompletesTheLevelThreeSecondsLater) {
    LevelScene s({.number = 4, .waves = {{{0}}}});
    s.StartLevel();
    s.Run(0.1f);
    zs::Log::Drain();
    s.level->Check_LC();
    EXPECT_TRUE(Logged(LogTexts(), "----  Level Tareget Done :::: LC"));
    EXPECT_EQ(s.gm->m_GameState, State::LC);
    // The outcome screen is due 3 + 0.25 s after the kill, so it is still hidden at 3.1 s and open
    // at 3.4 s.
    s.Run(3.1f);
    EXPECT_FALSE(s.ui->Levelcompleteset->activeSelf());  // 0.25 s more to the screen
    s.Run(0.3f);
    EXPECT_TRUE(s.ui->Levelcompleteset->activeSelf());
    EXPECT_EQ(s.Label(s.ui->Nextbuttontext), "NEXT");
}

TEST(LevelRun, HintsBeforeWaves) {
    {  // level 1, second wave: the alert hint, and the wave starts anyway 2 s later
        LevelScene s({.number = 1, .waves = {{{0}}, {{0}}}});
        s.StartLevel();
        s.Run(0.1f);
        zs::Log::Drain();
        s.level->Check_LC();
        // Just past the 1.5 s at which the hint is decided, and before the wave starts at 3.5 s.
        s.Run(1.6f);
        EXPECT_TRUE(Logged(LogTexts(), "---- Show Help For Alert"));
        EXPECT_TRUE(s.ui->_gHelpPopup->activeSelf());
        EXPECT_EQ(s.Label(s.ui->Text_Help), "Be alert! \n More unending hordes of zombies ahead");
        s.Run(2.1f);
        EXPECT_TRUE(s.engine.FindAny("WaveRoot1")->activeSelf());
    }
    {  // level 3, last wave: gated by the caution hint until it is closed
        LevelScene s({.number = 3, .waves = {{{0}}, {{0}, {0, true}}}});
        s.StartLevel();
        s.Run(0.1f);
        zs::Log::Drain();
        s.level->Check_LC();
        // Far longer than the 3.5 s an ungated wave takes, so a wave still off here is really
        // waiting for the hint.
        s.Run(10);
        EXPECT_TRUE(Logged(LogTexts(), "---- Show Help For Spl Zombie"));
        EXPECT_EQ(s.Label(s.ui->Text_Help), "Caution!! \n Dangerous and powerful zombies ahead");
        EXPECT_FALSE(s.engine.FindAny("WaveRoot1")->activeSelf());
        // Closing the hint starts the wave within the call; no frame runs before the checks.
        s.ui->Close_Help();
        EXPECT_FALSE(s.ui->_gHelpPopup->activeSelf());
        EXPECT_TRUE(s.engine.FindAny("WaveRoot1")->activeSelf());
    }
}

TEST(LevelRun, SpawnDrawsSetTheZombie) {
    zs::Random::Seed(7);
    LevelScene s({.number = 4, .waves = {{{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0, true}}}});
    s.StartLevel();
    s.Run(0.1f);
    auto& wave = s.level->m_LevelData.m_Waves[0];
    // All eight delays are 0, so the zombies exist 0.1 s after the level starts and the loop can
    // rely on GO being set.
    ASSERT_EQ(wave.mlsit_ZombiesinWave.size(), 8u);
    for (zs::Transform* t : s.engine.FindAny("Wave0")->transform().children()) {
        auto* point = t->gameObject().GetComponent<CreateZombie>();
        ASSERT_TRUE(point->GO);
        auto* zc = point->GO->GetComponent<ZombieController>();
        // One draw decides both traits: below 5 the zombie responds from the start, above 4 it
        // crawls. A special zombie responds whatever the draw, so with a draw above 4 it does
        // both.
        EXPECT_EQ(zc->mb_CanRespondinStart, point->Is_SplZmb || point->_rnd < 5);
        EXPECT_EQ(zc->Is_Crawl, point->_rnd > 4);
        EXPECT_EQ(point->GO->transform().parent(), &point->transform());
    }
}

TEST(LevelRun, TimeBasedSpawnsCappedAtFiveInTemplateOrder) {
    for (int templates : {1, 2, 3}) {
        LevelScene s({.number = 4, .type = Type::TimeBased, .time = 100, .target = 3,
                      .spawnAreas = 2, .zombieTemplates = templates});
        s.StartLevel();
        s.Run(0.3f);
        ASSERT_EQ(s.level->mlsit_ZombiesinLevel.size(), 1u);
        // The index moves on before a template is picked: with two or three templates the first
        // spawn uses 1, and with a single one it wraps back to 0.
        EXPECT_EQ(s.level->_temp, templates > 1 ? 1 : 0) << templates;  // advanced before use
        // No kills are reported, so the five stay alive and later attempts add nothing. 40 s is
        // well inside the 100 s level, hence the timer still runs.
        s.Run(40);
        EXPECT_EQ(s.level->mlsit_ZombiesinLevel.size(), 5u);  // attempts skipped at five alive
        EXPECT_TRUE(s.timer->Is_RunTimer);
    }
}

// At level start the zombies' storage is made for as many as can be alive or dying at once,
// so spawns in the fight take it instead of building anew.
TEST(LevelRun, LevelStartWarmsStorageForItsZombiesAndSpawnsTakeIt) {
    struct Case {
        const char* name;
        LevelPlan plan;
        std::size_t warmed;  // zombie storage parked once the level runs
    };
    // Wave levels count their spawn points, 3 + 2 = 5. Timed levels count 5 + 1 = 6 for each
    // template, so two templates give 12. The first wave delay is 0.5 s so that nothing has
    // spawned yet when the full number is read.
    const Case cases[] = {
        {"every spawn point of every wave", {.number = 2, .waves = {{{0.5f}, {30}, {31}}, {{1}, {1}}}}, 5},
        {"five alive and one dying, per template",
         {.number = 4, .type = Type::TimeBased, .time = 100, .target = 3, .zombieTemplates = 2}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene s(c.plan);
        EXPECT_EQ(s.engine.parkedObjectCount(), 0u);
        s.StartLevel();
        EXPECT_EQ(s.engine.parkedObjectCount(), c.warmed);
        s.Run(1);  // the first spawn of either kind
        // Within this second one zombie appears and takes one parked object; the other spawns of
        // the wave plan wait 30 s or more.
        EXPECT_EQ(s.engine.parkedObjectCount(), c.warmed - 1);
    }
}

TEST(LevelRun, CountdownLabelColourAndOutcome) {
    struct Case {
        int kills, target;
        State outcome;
        const char* line;
    };
    for (const Case& c : {Case{2, 3, State::LF, "---- You have Survived :::: Show LF"},
                          Case{3, 3, State::LC, "---- You have Survived :::: Show LC"},
                          Case{5, 3, State::LC, "---- You have Survived :::: Show LC"}}) {
        // The odd 0.05 s keeps the readings off whole seconds. About 0.1 s of play passes within
        // StartLevel, leaving 64.95 s, which shows as 01:05; after 59 s more, 5.95 s shows as
        // 00:06.
        LevelScene s({.number = 4, .type = Type::TimeBased, .time = 65.05f, .target = c.target});
        s.StartLevel();
        EXPECT_EQ(s.Label(s.timer->Text_Timer), "01:05");
        EXPECT_EQ(s.timer->Text_Timer->color, zs::kWhite);
        // Kills are reported at the start of the countdown, so cases that meet or pass the target
        // show that the level still runs to its end. Five kills for a target of 3 count as a win,
        // like three.
        for (int k = 0; k < c.kills; ++k) s.level->Check_LC();
        s.Run(59.0f);  // 5.95 s left
        EXPECT_EQ(s.Label(s.timer->Text_Timer), "00:06");
        EXPECT_EQ(s.timer->Text_Timer->color, zs::kWhite);
        s.Run(1.0f);   // 4.95 s left: green for the last 5 s
        EXPECT_EQ(s.Label(s.timer->Text_Timer), "00:05");
        EXPECT_EQ(s.timer->Text_Timer->color, zs::Color(0, 1, 0, 1));
        EXPECT_EQ(s.gm->m_GameState, State::GamePlay);  // reaching the target early ends nothing
        zs::Log::Drain();
        s.Run(6);
        EXPECT_EQ(s.gm->m_GameState, c.outcome) << "left " << s.timer->TimerTimeInSec;
        EXPECT_TRUE(Logged(LogTexts(), c.line));
    }
}

TEST(LevelRun, CountdownFreezesOutsidePlay) {
    LevelScene s({.number = 4, .type = Type::TimeBased, .time = 30, .target = 1});
    s.StartLevel();
    const float left = s.timer->TimerTimeInSec;
    // The state alone stops the countdown; time scale stays at 1 and frames go on running.
    s.gm->m_GameState = State::Revive;
    s.Run(5);
    EXPECT_FLOAT_EQ(s.timer->TimerTimeInSec, left);
}

TEST(LevelRun, SmokePuffsAreUsedInTurn) {
    LevelScene s({.number = 4, .waves = {{{0}}}});
    std::vector<zs::GameObject*> puffs;
    for (int i = 0; i < 3; ++i) {
        puffs.push_back(s.engine.CreateObject("Puff" + std::to_string(i)));
        s.gm->_gSmokeEffect.emplace_back(puffs.back());
    }
    std::vector<int> used;
    for (int i = 0; i < 5; ++i) {
        s.gm->Call_SmokeEffect({1.0f * i, 0, 0});
        // A call must leave exactly one puff active, since another active one would add an extra
        // entry to used.
        for (int p = 0; p < 3; ++p)
            if (puffs[p]->activeSelf()) used.push_back(p);
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0, 1}));
    // Puff 1 is used again by the fifth call, i = 4, and has to move to the new place.
    EXPECT_NEAR(puffs[1]->transform().position().x, 4, 1e-5);
}

TEST(LevelRun, CallsBeforeTheLevelRunsAreSafe) {
    LevelScene s({.number = 4, .waves = {{{0}}}});
    // Half a second is still within the banner: the level object exists but does not run, so the
    // two calls below go to it directly.
    s.Run(0.5f);
    ASSERT_EQ(GameManager::RunningLevel(), nullptr);
    s.level->AlertAllZombies();
    s.level->Check_LC();  // a kill before the level runs: no wave counted yet
    EXPECT_EQ(s.level->_iTargetDoneCount, 0);
}

}  // namespace
}  // namespace levelkit
