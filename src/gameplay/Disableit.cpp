/*
 * Each enabling starts a coroutine that waits, then deactivates the object. It holds a reference,
 * so the object must outlive it.
 */
#include "gameplay/Disableit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(Disableit) { t.field("Timedelay", &Disableit::Timedelay); }

void Disableit::OnEnable() { StartCoroutine(SwitchOffAfter(gameObject(), Timedelay)); }

zs::Sequence Disableit::SwitchOffAfter(zs::GameObject& object, float seconds) {
    co_await zs::seconds(seconds);
    object.SetActive(false);
}
