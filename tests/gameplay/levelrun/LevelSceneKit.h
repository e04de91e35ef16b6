#pragma once
// A level scene built in code: manager, screens, timer, one character and a level whose
// waves are given per test. Kills are reported as dying zombies report them.

#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/TimerScript.h"
#include "gameplay/UIcontrol.h"
#include "platform/engine/Engine.h"

namespace levelkit {

struct SpawnSpec {
    float delay = 0;
    bool special = false;
};

struct LevelPlan {
    int number = 1;
    LevelInfo::e_LevelType type = LevelInfo::e_LevelType::TargetBased;
    std::vector<std::vector<SpawnSpec>> waves;  // TargetBased
    float time = 30;                            // TimeBased
    int target = 0;
    int spawnAreas = 1;
    int zombieTemplates = 2;
    bool ads = false;  // an ad manager in the scene; `LevelScene::Reward` answers its videos
};

class LevelScene {
public:
    explicit LevelScene(const LevelPlan& recipe);
    ~LevelScene();

    void Run(float seconds, float frame = 0.02f) { engine.RunFrames(static_cast<int>(seconds / frame + 0.5f), frame); }
    /// Plays up to the moment the level runs (the objective banner's 2 s).
    void StartLevel() { Run(2.1f); }
    std::string Label(const zs::Ref<zs::Text>& t) const { return t ? t->text() : "<none>"; }
    /// Answers the rewarded video last asked for (needs `ads`).
    void Reward(bool watched);
    /// Names of the events that passed the analytics gate.
    std::vector<std::string> events;

    zs::Engine engine;
    GameManager* gm = nullptr;
    UIcontrol* ui = nullptr;
    TimerScript* timer = nullptr;
    LevelInfo* level = nullptr;
    zs::GameObject* player = nullptr;
};

}  // namespace levelkit
