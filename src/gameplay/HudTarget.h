#pragma once
// The kill target on levels played against the clock: the timer line shows the time left,
// so the kills and the target ("KILLS 4 / 15") go on a plate of their own under it. Wave
// levels show their kills on the timer line and keep the plate hidden.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class HudTarget : public zs::Component {
    ZS_COMPONENT(HudTarget)
public:
    zs::Ref<zs::GameObject> Plate;
    zs::Ref<zs::Text> Label;

    void Update() override;

private:
    int shownKills_ = -1, shownTarget_ = -1;
};
