/*
 * Turns the arguments of a driver request into engine objects, step by step: an object, then one
 * of its components, then a field or operation found through the component's type info. A lookup
 * that finds nothing ends in a.Fail(), which throws, so the functions returning references never
 * return without a target. The messages list the names that would have worked. Nothing is cached:
 * each call searches the engine's current objects.
 */
#include "app/DriverTargets.h"

#include <limits>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"

namespace zs {
namespace {

// Takes a list of pointers to anything with a name; an empty list reads "none", so a message never
// ends in a blank.
template <class List>
std::string Names(const List& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ", ") + i->name;
    return out.empty() ? "none" : out;
}

std::string ComponentNames(const GameObject& go) {
    std::string out;
    for (const auto& c : go.components()) out += (out.empty() ? "" : ", ") + c->Type().name();
    return out.empty() ? "none" : out;
}

nlohmann::json Vec(Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

// "objectId" wins when both arguments are given, and an id that matches nothing fails without
// trying "object". Null means only that neither was given; a name that is not found is an error.
GameObject* DriverTargets::OptionalObject(const AutomationArgs& a, const Engine& engine) {
    if (a.Has("objectId")) {
        // The lower bound of 1 keeps negative numbers out of the cast to unsigned, where -1 would
        // become a huge id.
        auto id = static_cast<std::uint64_t>(a.Int("objectId", 1, std::numeric_limits<long long>::max()));
        for (const auto& o : engine.objects())
            if (o && o->instanceId() == id) return o.get();
        a.Fail(fmt::format("no object with id {}", id));
    }
    if (!a.Has("object")) return nullptr;
    std::string name = a.String("object");
    GameObject* go = engine.FindAny(name);
    if (!go) a.Fail(fmt::format("no object '{}'", name));
    return go;
}

GameObject& DriverTargets::Object(const AutomationArgs& a, const Engine& engine) {
    GameObject* go = OptionalObject(a, engine);
    // Fail() throws, so the dereference below is reached only with an object.
    if (!go) a.Fail("missing argument 'object' (a name or path) or 'objectId'");
    return *go;
}

// The object's component names are part of both errors, so the sender can correct the request
// without another query.
Component& DriverTargets::ComponentOf(const AutomationArgs& a, GameObject& go) {
    if (!a.Has("component"))
        a.Fail(fmt::format("missing argument 'component' ('{}' has: {})", go.path(), ComponentNames(go)));
    std::string type = a.String("component");
    Component* c = go.GetComponentByType(type);
    if (!c) a.Fail(fmt::format("object '{}' has no component '{}' (has: {})", go.path(), type, ComponentNames(go)));
    return *c;
}

const FieldInfo& DriverTargets::Field(const AutomationArgs& a, const Component& c) {
    std::string name = a.String("field");
    const FieldInfo* f = c.Type().FindField(name);
    if (!f) a.Fail(fmt::format("component '{}' has no field '{}' (fields: {})", c.Type().name(), name, Names(c.Type().fields())));
    return *f;
}

const OpInfo& DriverTargets::Op(const AutomationArgs& a, const Component& c) {
    std::string name = a.String("op");
    const OpInfo* op = c.Type().FindOp(name);
    if (!op) a.Fail(fmt::format("component '{}' has no operation '{}' (operations: {})", c.Type().name(), name, Names(c.Type().ops())));
    return *op;
}

// Goes through the components in the object's own order; with two that have the field, the earlier
// one is returned.
Component* DriverTargets::WithField(GameObject& go, const std::string& field) {
    for (const auto& c : go.components())
        if (c->Type().FindField(field)) return c.get();
    return nullptr;
}

nlohmann::json DriverTargets::Describe(const GameObject& go) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : go.components())
        components.push_back({{"type", c->Type().name()}, {"enabled", c->enabled()}});
    return {{"objectId", go.instanceId()},
            {"name", go.name()},
            {"path", go.path()},
            {"tag", go.tag()},
            {"layer", go.layer()},
            {"activeSelf", go.activeSelf()},
            {"activeInHierarchy", go.activeInHierarchy()},
            {"position", Vec(go.transform().position())},
            {"rotation", Vec(go.transform().eulerAngles())},
            {"components", components}};
}

std::string DriverTargets::Label(const Component& c, const std::string& member) {
    return fmt::format("{}:{}.{}", c.gameObject().path(), c.Type().name(), member);
}

}  // namespace zs
