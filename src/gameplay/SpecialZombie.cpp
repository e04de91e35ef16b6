/*
 * Each key press goes through SetAnimState, which stores the state and sends its number to the
 * animator that Start looked up.
 */
#include "gameplay/SpecialZombie.h"

#include "gameplay/DevSettings.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(SpecialZombie) {
    t.field("m_AnimState", &SpecialZombie::m_AnimState);
    t.field("m_Animator", &SpecialZombie::m_Animator);
    t.op("SetAnimState", &SpecialZombie::SetAnimState);
}

// Attack and Dead are swapped against the enum's own values, so a plain cast would send the wrong
// number.
int SpecialZombie::AnimNumber(e_AnimState s) {
    switch (s) {
    case e_AnimState::Idle: return 0;
    case e_AnimState::Walk: return 1;
    case e_AnimState::Hit: return 2;
    case e_AnimState::Attack: return 4;
    case e_AnimState::Dead: return 3;
    }
    return 0;
}

void SpecialZombie::SetAnimState(e_AnimState s) {
    m_AnimState = s;
    if (auto* animator = m_Animator.get()) animator->SetInteger("AnimCount", AnimNumber(s));
}

void SpecialZombie::Start() {
    if (auto* animator = GetComponent<zs::Animator>()) m_Animator = animator;
}

void SpecialZombie::Update() {
    // Keys pressed in the same frame apply in turn: H wins over A, and A over W.
    if (DevSettings::KeyDown('W')) SetAnimState(e_AnimState::Walk);
    if (DevSettings::KeyDown('A')) SetAnimState(e_AnimState::Attack);
    if (DevSettings::KeyDown('H')) SetAnimState(e_AnimState::Hit);
}
