// Scaffold until the player branch lands: the rig's instance and yaw only.
#include "gameplay/Camfollow.h"

#include "platform/engine/Reflect.h"

zs::Ref<Camfollow> Camfollow::_instance;

ZS_REFLECT(Camfollow) { t.field("roty", &Camfollow::roty); }

void Camfollow::Awake() { _instance = this; }
void Camfollow::CheckHitforTimeBomb() {}
