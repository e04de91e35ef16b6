/*
 * Assembles the services' components on one object inside a single engine build step and marks it
 * to outlive scene changes.
 */
#include "services/ServicesObject.h"

#include "platform/engine/Engine.h"
#include "services/FacebookController.h"
#include "services/FirebaseAnalytics_HJ.h"
#include "services/FirebaseController.h"
#include "services/NativeShareHandler.h"
#include "services/NotificationHandler.h"
#include "services/ServicesContent.h"

namespace ServicesObject {

zs::GameObject* Build(zs::Engine& engine) {
    engine.BeginBuild();
    zs::GameObject* go = engine.CreateObject(kName);
    go->AddComponent<FirebaseController>();
    go->AddComponent<FirebaseAnalytics_HJ>();
    go->AddComponent<FacebookController>();
    // NotificationHandler::Awake reads this table, so it has to be filled before Awake runs; with
    // an empty table no reminder is scheduled.
    go->AddComponent<NotificationHandler>()->Allnotificaiontexts = ServicesContent::Get().reminderTexts;
    go->AddComponent<NativeShareHandler>();
    engine.DontDestroyOnLoad(go);
    engine.EndBuild();
    return go;
}

}  // namespace ServicesObject
