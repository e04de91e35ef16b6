#pragma once
// A spawn point: one zombie of a wave, spawned after a delay once the wave starts.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"

class CreateZombie : public zs::Component {
    ZS_COMPONENT(CreateZombie)
public:
    const zs::Template* _gZombietoCreate = nullptr;
    float _fDelaytoCreate = 0;
    bool Is_SplZmb = false;
    bool _bRespondinStart = false;
    bool _bCrawl = false;
    int _rnd = 0;
    zs::Ref<zs::GameObject> GO;

    void OnEnable() override;
    void Ins_Zombie();
};
