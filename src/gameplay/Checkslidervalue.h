#pragma once
// The look-sensitivity slider of the settings page. Its value is only logged (by the
// in-game screens); the look speed does not use it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Slider.h"

class Checkslidervalue : public zs::Component {
    ZS_COMPONENT(Checkslidervalue)
public:
    static int Sensitivityvalue;

    zs::Ref<zs::Slider> _Slidervalue;
};
