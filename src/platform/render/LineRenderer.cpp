/*
 * Publishes a line's settings to reflection, converts its points to world space and keeps the
 * shared set of enabled lines that AllEnabled returns.
 */
#include "platform/render/LineRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/render/EnabledSet.h"

namespace zs {
namespace {
EnabledSet<LineRenderer>& lines() {
    static EnabledSet<LineRenderer> list;
    return list;
}
}  // namespace

ZS_REFLECT(LineRenderer) {
    t.field("positions", &LineRenderer::positions);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth);
    t.field("startColor", &LineRenderer::startColor);
    t.field("endColor", &LineRenderer::endColor);
}

Vec3 LineRenderer::WorldPosition(std::size_t i) const {
    // at() throws std::out_of_range when i is not below positions.size().
    const Vec3 p = positions.at(i);
    // Local points go through the transform on each call, so they follow the object as it moves.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

const std::vector<LineRenderer*>& LineRenderer::AllEnabled() { return lines().items(); }
void LineRenderer::OnEnable() { lines().Add(this); }
void LineRenderer::OnDisable() { lines().Remove(this); }
// Takes the raw pointer out before the object's memory goes away.
LineRenderer::~LineRenderer() { lines().Remove(this); }

}  // namespace zs
