#pragma once
// Starts the social network's SDK when its object is created and reports the app's
// activation. While the SDK's own screens cover the game, the game is paused (time
// scale 0); it resumes when they leave.

#include "platform/engine/Component.h"

class FacebookController : public zs::Component {
    ZS_COMPONENT(FacebookController)
public:
    void Awake() override;

    void InitCallback();
    void OnHideUnity(bool isGameShown);
};
