/*
 * Defines the shared sensitivity number, initially 5, and registers the slider field.
 */
#include "gameplay/Checkslidervalue.h"

#include "platform/engine/Reflect.h"

int Checkslidervalue::Sensitivityvalue = 5;

ZS_REFLECT(Checkslidervalue) { t.field("_Slidervalue", &Checkslidervalue::_Slidervalue); }
