#pragma once
// The camera rig: look drag, the camera arc around the character, wall avoidance.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Camfollow : public zs::Component {
    ZS_COMPONENT(Camfollow)
public:
    static zs::Ref<Camfollow> _instance;

    float roty = 0;  // wanted yaw of the character, degrees
    int Ignorevalue = -1;
    float RotateSpeed = 1;
    float Radius = 3;

    void Awake() override;
    void CheckHitforTimeBomb();
};
