/*
 * Registers the onEnable event by name, so content can bind to it.
 */
#include "frontend/EnableListeners.h"

#include "platform/engine/Reflect.h"

ZS_REFLECT(EnableListeners) { t.event("onEnable", &EnableListeners::onEnable); }
