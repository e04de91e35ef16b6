/*
 * Each Update shifts the object by random X and Z offsets of up to m_Step and counts a move;
 * Teleport sets the position without counting one.
 */
#include "app/SandboxWanderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace zs {

ZS_REFLECT(SandboxWanderer) {
    t.field("m_Step", &SandboxWanderer::m_Step);
    t.field("m_Moves", &SandboxWanderer::m_Moves);
    t.op("Teleport", &SandboxWanderer::Teleport);
}

void SandboxWanderer::Update() {
    transform().Translate(Vec3(Random::Real(-m_Step, m_Step), 0, Random::Real(-m_Step, m_Step)), true);
    ++m_Moves;
}

void SandboxWanderer::Teleport(Vec3 position) { transform().SetPosition(position); }

}  // namespace zs
