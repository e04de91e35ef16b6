#pragma once
// A land mine: set off by a shot, by the player stepping on it or by a neighbouring mine
// (Explosion_Call), it jumps and spins and explodes 0.5 s later. The blast pushes loose
// bodies, kills zombies and triggers mines in range (each 0.5 s behind the previous one);
// it never hurts the player.

#include <string>

#include "platform/engine/Component.h"

class LandMineManager : public zs::Component {
    ZS_COMPONENT(LandMineManager)
public:
    static constexpr float kFuse = 0.5f;
    static constexpr float kJump = 5;
    static constexpr float kDevJump = 10;
    static constexpr float kDevDelay = 1;

    float LandMineExp_Radius = 5;    ///< damage and blast radius, m
    float LandMineExp_Effect = 700;  ///< blast force
    float LandMineExp_Lift = 1;      ///< upward modifier of the blast, m
    std::string LandMineExpParticle; ///< template of the explosion effect
    float DistanceFromPlayer = 0;    ///< at the last explosion; only recorded

    /// Arms the mine: it jumps and explodes 0.5 s later.
    void Explosion_Call();
    /// The blast itself (due 0.5 s after Explosion_Call).
    void Explosion();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const zs::CollisionEvent& e) override;

private:
    void Jump(float strength);
};
