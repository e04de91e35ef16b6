#pragma once
// The entrances every framework page makes: the panel slides in from 1000 units off one
// axis, buttons grow in from nothing. All on the spring ease, as the pages were designed.

#include "platform/engine/GameObject.h"

namespace zs::PageTweens {

/// Puts `panel` at `home` (local) and slides it in from local x = fromX.
void SlideInFromX(GameObject* panel, float fromX, Vec3 home = {0, 0, 0});
/// Puts `panel` at `home` (local) and slides it in from local y = fromY.
void SlideInFromY(GameObject* panel, float fromY, Vec3 home = {0, 0, 0});
/// Scales `button` in from x = y = 0 over `time` after `delay`. With `reset`, its running
/// tweens stop and its scale is (1, 1, 1) first.
void GrowIn(GameObject* button, float delay, float time = 0.5f, bool reset = true);
/// As GrowIn, from (0, 0, 0) to (1, 1, 1) on every axis.
void GrowFromZero(GameObject* button, float delay, float time = 0.5f);

}  // namespace zs::PageTweens
