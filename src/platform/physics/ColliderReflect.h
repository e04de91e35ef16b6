#pragma once
// Reflection of the fields every collider shares; include after Reflect.h in a collider's
// source file.

#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"

namespace zs {

template <class C>
void Collider::ReflectCommon(TypeBuilder<C>& t) {
    t.property("isTrigger", static_cast<bool (C::*)() const>(&Collider::isTrigger),
               static_cast<void (C::*)(bool)>(&Collider::SetTrigger));
    t.property("center", static_cast<Vec3 (C::*)() const>(&Collider::center),
               static_cast<void (C::*)(Vec3)>(&Collider::SetCenter));
}

}  // namespace zs
