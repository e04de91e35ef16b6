#pragma once
// One level as its content file describes it, with the map's named places resolved.

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace zs {

struct LevelPlan {
    enum Type { kTimeBased = 0, kTargetBased = 1 };  // the values of LevelInfo/e_LevelType

    struct Spawn {
        Vec3 position{0, 0, 0};
        float delay = 0;  // seconds after the wave starts
        std::string zombie;
        bool special = false;
    };
    struct Wave {
        std::vector<Spawn> spawns;
    };
    struct Area {
        Vec3 center{0, 0, 0};
        Vec3 size{1, 1, 1};
    };

    int number = 0;
    std::string map;
    std::string file;
    Type type = kTargetBased;
    float time = 0;   // seconds (TimeBased)
    int target = 0;   // kills (TimeBased); extra kills on top of the spawns (TargetBased)
    int reward = 0;   // base coins of the level
    std::string objective;
    Vec3 start{0, 0, 0};
    float startYaw = 0;  // degrees about +Y; 0 faces +Z
    std::vector<Wave> waves;
    std::vector<Area> areas;

    int SpawnCount() const {
        int n = 0;
        for (const Wave& w : waves) n += static_cast<int>(w.spawns.size());
        return n;
    }
};

}  // namespace zs
