#pragma once
// Calls a physics notification on every component of an active object (internal). A hook
// that throws is logged and the others still run; components added by a hook are reached.

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeInfo.h"

namespace zs {

template <class F>
void DeliverToComponents(GameObject& go, const char* hook, F&& call) {
    for (std::size_t i = 0; i < go.components().size() && go.activeInHierarchy(); ++i) {
        Component* c = go.components()[i].get();
        try {
            call(c);
        } catch (const std::exception& e) {
            Log::Errorf("{} of {} on '{}' threw: {}", hook, c->Type().name(), go.path(), e.what());
        }
    }
}

}  // namespace zs
