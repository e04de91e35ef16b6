/*
 * Instantiates each name in `templates` at the origin, unrotated, unless SoundManager::Instance is
 * already set; that one reference decides for the whole list.
 */
#include "frontend/PersistentServices.h"

#include "frontend/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(PersistentServices) { t.field("templates", &PersistentServices::templates); }

void PersistentServices::Awake() {
    if (SoundManager::Instance) return;
    for (const std::string& name : templates)
        if (!gameObject().engine().Instantiate(name, zs::Vec3{0}, zs::Quat{1, 0, 0, 0}))
            zs::Log::Errorf("PersistentServices: no template '{}' to make", name);
}
