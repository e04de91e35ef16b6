/*
 * Starts Disableit's timed switch-off as a coroutine of its own at each enabling.
 */
#include "gameplay/DestroyAfter.h"

#include "gameplay/Disableit.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(DestroyAfter) { t.field("destroyAfter", &DestroyAfter::destroyAfter); }

void DestroyAfter::OnEnable() { StartCoroutine(Disableit::SwitchOffAfter(gameObject(), destroyAfter)); }
