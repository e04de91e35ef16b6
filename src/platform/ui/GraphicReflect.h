#pragma once
// Reflection of the Graphic fields, shared by every graphic type's ZS_REFLECT. Source
// files only (pulls in Reflect.h).

#include "platform/engine/Reflect.h"
#include "platform/ui/Graphic.h"

namespace zs {

template <class C>
void ReflectGraphicFields(TypeBuilder<C>& t) {
    t.field("color", static_cast<Color C::*>(&Graphic::color));
    t.field("raycastTarget", static_cast<bool C::*>(&Graphic::raycastTarget));
    // A graphic can start hidden on an active object (the scope overlay until zoom).
    t.property("enabled", static_cast<bool (C::*)() const>(&Component::enabled),
               static_cast<void (C::*)(bool)>(&Component::SetEnabled));
}

}  // namespace zs
