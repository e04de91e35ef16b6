#pragma once
// The level scene's effect pools, shared by every gameplay component: 0 blood hit,
// 1 bullet impact, 15 grenade explosion.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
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
    /// GetPoolobject at `position` with `rotation`: the object is put there before it is
    /// switched on, so an effect that plays when enabled starts where it is shown. Null
    /// when none is free.
    zs::GameObject* GetPoolobjectAt(int indexvalue, zs::Vec3 position, zs::Quat rotation);

    /// Where a reused object goes before it is switched on.
    struct Placement {
        zs::Vec3 position{0};
        zs::Quat rotation{1, 0, 0, 0};
    };
    /// The pooling rule, also used for lists kept outside a pool (the gun's shells): while
    /// fewer than `maximum` were made, a new clone of `source`, remembered in `made`;
    /// then the first inactive one, activated; null when all are busy. With `at`, a new
    /// clone is made there and a reused one is moved there before it is activated.
    static zs::GameObject* Reuse(zs::Engine& engine, const zs::Template* source, int maximum,
                                 std::vector<zs::Ref<zs::GameObject>>& made,
                                 const Placement* at = nullptr);
};
