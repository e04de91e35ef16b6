#pragma once
// The object that holds the services' components (analytics gate, level funnel, social
// SDK start-up, reminders, sharing) for the whole run: it survives every scene load. The
// app builds it once at start, before the first scene; its reminder texts come from
// content/services/services.json.

namespace zs {
class Engine;
class GameObject;
}  // namespace zs

namespace ServicesObject {
constexpr const char* kName = "Services";
zs::GameObject* Build(zs::Engine& engine);
}  // namespace ServicesObject
