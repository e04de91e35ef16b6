/*
 * Turns its object about z each frame, using a sign worked out on enabling.
 */
#include "gameplay/Rotateobject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

ZS_REFLECT(Rotateobject) {
    t.field("speed", &Rotateobject::speed);
    t.field("direction", &Rotateobject::direction);
    t.field("directionmodifier", &Rotateobject::directionmodifier);
}

// The sign is taken only here, so a changed direction needs a new enable.
void Rotateobject::OnEnable() { directionmodifier = direction == Direction::anticlockwise ? -1 : 1; }

void Rotateobject::Update() {
    transform().Rotate({0, 0, speed * static_cast<float>(directionmodifier) * zs::Time::deltaTime()});
}
