/*
 * Each activation restores the resting local position, works out a start point `defaultValue` away
 * on the axis chosen by `_moveMode`, and tweens in from there. The restore has to come before the
 * world position is read, because the start point is derived from that reading.
 */
#include "frontend/MoveTweenAnim.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

ZS_REFLECT(MoveTweenAnim) {
    t.field("_moveMode", &MoveTweenAnim::_moveMode);
    t.field("moveTime", &MoveTweenAnim::moveTime);
    t.field("moveDelay", &MoveTweenAnim::moveDelay);
    t.field("defaultValue", &MoveTweenAnim::defaultValue);
    t.field("tweenType", &MoveTweenAnim::tweenType);
    t.field("_InitialPosition", &MoveTweenAnim::_InitialPosition);
}

void MoveTweenAnim::OnEnable() {
    zs::Transform& tr = transform();
    // Zero means "not recorded yet", so a nonzero value already in the field wins over the current
    // position.
    if (_InitialPosition == zs::Vec3(0, 0, 0)) _InitialPosition = tr.localPosition();
    zs::Tween::RemoveRunning(&gameObject());
    tr.SetLocalPosition(_InitialPosition);

    // The start is read from the world position; UI objects then move in local space.
    const zs::Vec3 world = tr.position();
    // With Left, world.x 300 and defaultValue 1000, from.x becomes -700. d.axes names just the
    // computed axis, so the zeros left in the other components are not used as positions.
    zs::Vec3 from{0, 0, 0};
    zs::TweenDef d;
    d.time = moveTime;
    d.delay = moveDelay;
    d.ease = tweenType;
    d.local = GetComponent<zs::RectTransform>() != nullptr;
    switch (_moveMode) {
    case e_MoveMode::Up: from.y = world.y + defaultValue, d.axes = zs::kAxisY; break;
    case e_MoveMode::Down: from.y = world.y - defaultValue, d.axes = zs::kAxisY; break;
    case e_MoveMode::Left: from.x = world.x - defaultValue, d.axes = zs::kAxisX; break;
    case e_MoveMode::Right: from.x = world.x + defaultValue, d.axes = zs::kAxisX; break;
    }
    zs::Tween::MoveFrom(&gameObject(), from, d);
}
