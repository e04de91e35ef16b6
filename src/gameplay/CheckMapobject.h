#pragma once
// Keeps a zombie's mini-map marker in place: a zombie within 10 units of the player shows
// at its own ground position, a farther one on a circle of radius 10 around the player, in
// its direction. The marker is detached at start so it does not turn or scale with the body.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Playercontrol;

class CheckMapobject : public zs::Component {
    ZS_COMPONENT(CheckMapobject)
public:
    static constexpr float kRange = 10;

    zs::Ref<zs::GameObject> Iconobj;
    zs::Ref<zs::GameObject> Playerobj;
    zs::Ref<Playercontrol> _playerref;
    zs::Vec3 playerpos{0};
    zs::Vec3 newpos{0};
    zs::Vec3 currentpos{0};

    void Start() override;
    void LateUpdate() override;
    /// The detached marker would outlive its zombie; it goes with it.
    void OnDestroy() override;
};
