#pragma once
// The level scene's effect pools, shared by every gameplay component: 0 blood hit,
// 1 bullet impact, 15 grenade explosion.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"

class Poolmanager : public zs::Component {
    ZS_COMPONENT(Poolmanager)
public:
    struct TypeofBullets {
        const zs::Template* Objecttoinstantiate = nullptr;
        int Maximumvalue = 10;
        std::vector<zs::Ref<zs::GameObject>> Objectpool;
    };

    static zs::Ref<Poolmanager> Obj;

    std::vector<TypeofBullets> Allbulletobjects;

    void Awake() override;
    /// An active object of pool `indexvalue`, or null when every one is busy.
    zs::GameObject* GetPoolobject(int indexvalue);
};
