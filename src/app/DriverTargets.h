#pragma once
// What a driver request points at: an object ("object": name or path, or "objectId": the
// instance id "find" reports), one of its components ("component": type name), a field or
// an operation of that component. Each lookup that fails throws AutomationError naming
// what was asked for and what there is.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/AutomationArgs.h"

namespace zs {

class Component;
class Engine;
class GameObject;
struct FieldInfo;
struct OpInfo;

class DriverTargets {
public:
    /// Inactive objects count: the driver must be able to reach them.
    static GameObject& Object(const AutomationArgs& a, const Engine& engine);
    /// Null when the request names no object (neither "object" nor "objectId").
    static GameObject* OptionalObject(const AutomationArgs& a, const Engine& engine);
    static Component& ComponentOf(const AutomationArgs& a, GameObject& go);
    static const FieldInfo& Field(const AutomationArgs& a, const Component& c);
    static const OpInfo& Op(const AutomationArgs& a, const Component& c);

    /// First component of `go` whose type has a field named `field`, or null.
    static Component* WithField(GameObject& go, const std::string& field);

    /// The object as "find" reports it.
    static nlohmann::json Describe(const GameObject& go);
    /// "path:Type.field", for messages.
    static std::string Label(const Component& c, const std::string& member);
};

}  // namespace zs
