/*
 * Start schedules the removal once, so switching the object off and on does not restart the
 * countdown.
 */
#include "gameplay/DestroyExplosion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(DestroyExplosion) { t.field("lifetime", &DestroyExplosion::lifetime); }

void DestroyExplosion::Start() {
    gameObject().engine().Destroy(&gameObject(), static_cast<float>(lifetime));
}
