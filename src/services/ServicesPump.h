#pragma once
// Gives the platform services their main-thread tick each frame: the social SDK delivers
// its callbacks, the reminders that fell due are shown. Nothing is allocated when there is
// nothing to deliver.

#include "platform/engine/EngineSystem.h"

class ServicesPump : public zs::EngineSystem {
public:
    void OnUpdate(zs::Engine&, float) override;
};
