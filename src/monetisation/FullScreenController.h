#pragma once
// First launch only ("EnableFullScreen" 0): leaves full screen and enters it again 1 s
// later, then stores "EnableFullScreen" = 1.

#include "platform/engine/Component.h"

class FullScreenController : public zs::Component {
    ZS_COMPONENT(FullScreenController)
public:
    void Awake() override;
    void ShowFullScreen();
};
