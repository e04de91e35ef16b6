#pragma once
// Calls what content binds to `onEnable` each time its object becomes active: a page that
// refreshes a panel whenever it opens (the store's consumable counts).

#include "platform/engine/Component.h"
#include "platform/ui/Listeners.h"

class EnableListeners : public zs::Component {
    ZS_COMPONENT(EnableListeners)
public:
    zs::Listeners<> onEnable;
    void OnEnable() override { onEnable.Invoke(); }
};
