#pragma once
// The level scene's manager: scene-wide lists, the game state and the smoke puffs.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"

class LevelInfo;
class Playercontrol;

class GameManager : public zs::Component {
    ZS_COMPONENT(GameManager)
public:
    enum class e_GameState { None = 0, GamePlay = 1, Pause = 2, LC = 3, LF = 4, Revive = 5 };

    static zs::Ref<GameManager> _instance;

    e_GameState m_GameState = e_GameState::None;
    std::vector<zs::Ref<LevelInfo>> mlist_Levels;           // index = level - 1
    std::vector<zs::Ref<zs::GameObject>> mlist_Players;     // index = character id - 1
    std::vector<const zs::Template*> mlist_Zombies;         // clones of TimeBased levels
    std::vector<zs::Ref<zs::GameObject>> mlist_LevelPos;    // start pose, index = level - 1
    zs::Ref<Playercontrol> scr_CurrentPlayer;
    zs::Ref<LevelInfo> scr_levelInfo;
    zs::Ref<zs::GameObject> _gPlayerObj;
    std::vector<zs::Ref<zs::GameObject>> _gSmokeEffect;
    zs::Ref<zs::GameObject> _gEnvi;
    int _id = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetInitialProperties();
    void Call_SmokeEffect(zs::Vec3 _pos);

    /// True when a level scene is running and in play: most gameplay acts only then.
    static bool InGamePlay();
    /// The running level, or null before SetInitialProperties and outside level scenes.
    static LevelInfo* RunningLevel();
};
