/*
 * Calls the engine's DontDestroyOnLoad on its own object as it wakes.
 */
#include "monetisation/SurviveSceneLoads.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(SurviveSceneLoads) {}

void SurviveSceneLoads::Awake() { gameObject().engine().DontDestroyOnLoad(&gameObject()); }
