#pragma once
// One level of a map: its type, target, time limit and waves; runs the level once its
// object is activated.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class LevelInfo : public zs::Component {
    ZS_COMPONENT(LevelInfo)
public:
    enum class e_LevelType { TimeBased = 0, TargetBased = 1 };
    /// Zombies alive at once in a TimeBased level: a spawn is skipped while this many live.
    static constexpr std::size_t kMaxAlive = 5;

    struct Waves {
        std::string Name;
        zs::Ref<zs::GameObject> _gWaveObj;  // children: spawn points; parent: started by activation
        std::vector<zs::Ref<zs::GameObject>> mlsit_ZombiesinWave;
        int _iZombiesinWave = 0;
        int _tempCount = 0;
        zs::Ref<zs::GameObject> _gAttackObj;
    };
    struct LevelData {
        std::vector<Waves> m_Waves;
    };

    struct Bounds {
        zs::Vec3 min{0, 0, 0};
        zs::Vec3 max{0, 0, 0};
    };

    e_LevelType m_LevelType = e_LevelType::TargetBased;
    float _fLvlTime = 0;
    int _iTargetCount = 0;
    int _iTargetDoneCount = 0;
    LevelData m_LevelData;
    int _iCurrentWave = 0;
    std::vector<zs::Ref<zs::GameObject>> mlsit_ZombiesinLevel;
    std::vector<zs::Ref<zs::GameObject>> _gInsPos;  // spawn areas (their collider bounds)
    int _temp = 0;

    void OnEnable() override;

    void ActivateCurrentWave();
    void AssignPlayer();
    void Check_LC();
    void CheckHelp();
    void AlertAllZombies();
    void InstantiateZombies();
    static zs::Vec3 RandomPointInBounds(const Bounds& bounds);

    /// The wave running now, or null when the index is outside the waves.
    Waves* CurrentWave();

private:
    bool started_ = false;
    void WriteKillProgress();
    void WarmZombieStorage();
    Bounds SpawnAreaBounds(const zs::GameObject& area) const;
    // The area's triangles, kept between spawns so a spawn allocates nothing.
    mutable std::vector<zs::Vec3> areaVertices_;
    mutable std::vector<int> areaIndices_;
};
