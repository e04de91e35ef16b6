#pragma once
// Makes the services that outlive scenes (the sound service and the toast, templates
// "SoundService" and "Toast") when no earlier scene has: a scene opened first, or on its own, still
// has its click and its messages. Where a loading scene made them before, it does nothing.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class PersistentServices : public zs::Component {
    ZS_COMPONENT(PersistentServices)
public:
    std::vector<std::string> templates{"SoundService", "Toast"};
    void Awake() override;
};
