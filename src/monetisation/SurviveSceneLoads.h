#pragma once
// Marks its object's root to survive every later scene load (the loading scene's
// framework object: the ad manager, the adapter, the configuration reader and the
// framework's pop-ups live as long as the process).

#include "platform/engine/Component.h"

class SurviveSceneLoads : public zs::Component {
    ZS_COMPONENT(SurviveSceneLoads)
public:
    void Awake() override;
};
