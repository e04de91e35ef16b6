#pragma once
// A preview rig for the special zombie's animations: drives only its object's animator,
// from the development keys W (walk), A (attack) and H (hit).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zs {
class Animator;
}

class SpecialZombie : public zs::Component {
    ZS_COMPONENT(SpecialZombie)
public:
    enum class e_AnimState : int { Idle = 0, Walk = 1, Hit = 2, Attack = 3, Dead = 4 };

    e_AnimState m_AnimState = e_AnimState::Idle;
    zs::Ref<zs::Animator> m_Animator;

    /// "AnimCount": Idle 0, Walk 1, Hit 2, Attack 4, Dead 3.
    static int AnimNumber(e_AnimState s);
    void SetAnimState(e_AnimState s);

    void Start() override;
    void Update() override;
};
