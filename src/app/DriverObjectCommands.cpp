/*
 * Finds objects and reads, writes or calls their reflected members, and gives the statics listed
 * in DriverClassFields the same get and set. For an object, a request is resolved in steps, from
 * object to component to field or operation, before the member is touched. A "class" argument
 * takes the other path, through ClassField. Errors of the member itself are reported with its
 * label in front, and a write is also checked against the preference store's failure count, so a
 * value that did not reach the file is not reported as done.
 */
#include "app/DriverObjectCommands.h"

#include <exception>

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/DriverClassFields.h"
#include "app/DriverTargets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/TypeInfo.h"
#include "platform/prefs/Prefs.h"

namespace zs {
namespace {

// A field as "get" reports it: value and kind, and the declared range where there is one.
nlohmann::json Describe(const FieldInfo& f, const Component& c) {
    // The "range" key is present only for a field that declares one, as a two-element list of
    // lowest and highest.
    nlohmann::json out{{"value", f.get(&c)}, {"kind", f.kind}};
    if (f.range) out["range"] = {f.range->first, f.range->second};
    return out;
}

// Whether `path` is `prefix` or below it ("Canvas/Pages" takes "Canvas/Pages/Shop", not
// "Canvas/PagesOld").
bool Under(const std::string& path, const std::string& prefix) {
    // The prefix must not be empty, since back() on an empty string is undefined; find tests for
    // that before calling. With a trailing slash only what lies below matches: "Canvas/Pages/"
    // takes "Canvas/Pages/Shop" but not "Canvas/Pages" itself.
    if (prefix.back() == '/') return path.starts_with(prefix);
    // The equal-size test comes before the index: past it, the path is longer than the prefix, so
    // the character read exists.
    return path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/');
}

// The reply to a get without "field": the component's type and enabled flag, its fields with their
// current values, and its operations with the number of arguments they take.
nlohmann::json AllMembers(const Component& c) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& f : c.Type().fields()) {
        nlohmann::json one = Describe(*f, c);
        one["name"] = f->name;
        // Tells whether a setter exists, the same test by which set refuses a read-only field.
        one["writable"] = bool(f->set);
        fields.push_back(std::move(one));
    }
    nlohmann::json ops = nlohmann::json::array();
    for (const auto& op : c.Type().ops()) ops.push_back({{"name", op->name}, {"arity", op->arity}});
    return {{"type", c.Type().name()}, {"enabled", c.enabled()}, {"fields", fields}, {"ops", ops}};
}

// Errors of the reflected member itself (a bad value, a throwing operation) with the
// command and the member in front.
template <class F>
nlohmann::json Guarded(const AutomationArgs& a, const std::string& label, F&& f) {
    // The two handlers differ because a ReflectError carries a message written for the caller,
    // while another exception is reported as thrown by the member. Fail is called from the
    // handlers, outside the try block, so what it raises is not caught again here.
    try {
        return f();
    } catch (const ReflectError& e) {
        a.Fail(fmt::format("{}: {}", label, e.message));
    } catch (const std::exception& e) {
        a.Fail(fmt::format("{} threw: {}", label, e.what()));
    }
}

// Resolves "class" and "field" to a table entry. A miss ends in Fail and never in a null result,
// so callers dereference it directly.
const DriverClassFields::Field* ClassField(const AutomationArgs& a) {
    std::string cls = a.String("class");
    if (a.Has("object") || a.Has("objectId") || a.Has("component"))
        a.Fail("give 'class' or an object and component, not both");
    std::string name = a.String("field");
    if (const DriverClassFields::Field* f = DriverClassFields::Find(cls, name)) return f;
    // Gathers the class's field names to tell two mistakes apart: no names means the class is
    // unknown, otherwise only the field is, and the message lists the names that exist.
    std::vector<std::string> names;
    for (const auto& f : DriverClassFields::All())
        if (f.cls == cls) names.push_back(f.name);
    if (names.empty())
        a.Fail(fmt::format("no class '{}' with class-wide fields (classes: {})", cls,
                           fmt::join(DriverClassFields::Classes(), ", ")));
    a.Fail(fmt::format("class '{}' has no class-wide field '{}' (fields: {})", cls, name, fmt::join(names, ", ")));
}

// Same reply shape as Describe gives for a component's field, so a test can read both alike.
nlohmann::json DescribeClassField(const DriverClassFields::Field& f) {
    nlohmann::json out{{"value", f.get()}, {"kind", f.kind}};
    if (f.range) out["range"] = {f.range->first, f.range->second};
    return out;
}

}  // namespace

void DriverObjectCommands::Register(Driver& d) {
    d.Add({"find", "objects by name, path, path prefix, tag or component type (filters combine)",
           {"name", "path", "prefix", "tag", "component", "inactive"}, [&d](const AutomationArgs& a) {
        std::string name = a.String("name", ""), path = a.String("path", ""), tag = a.String("tag", "");
        std::string prefix = a.String("prefix", "");
        std::string type = a.String("component", "");
        // Inactive objects are listed by default; "inactive": false leaves them out.
        bool inactive = a.Bool("inactive", true);
        nlohmann::json list = nlohmann::json::array();
        for (const auto& o : d.engine().objects()) {
            // The engine's list can hold empty slots and objects already queued for destruction;
            // neither is reported.
            if (!o || o->destroyQueued()) continue;
            if (!inactive && !o->activeInHierarchy()) continue;
            // An empty filter counts as not given, and an object must pass every filter that is
            // given.
            if (!name.empty() && o->name() != name) continue;
            if (!tag.empty() && o->tag() != tag) continue;
            if (!type.empty() && !o->GetComponentByType(type)) continue;
            if (!path.empty() && o->path() != path) continue;
            if (!prefix.empty() && !Under(o->path(), prefix)) continue;
            list.push_back(DriverTargets::Describe(*o));
        }
        return nlohmann::json{{"count", list.size()}, {"objects", list}};
    }});

    d.Add({"get", "a reflected field's value, or every field and operation of a component; or a class-wide field",
           {"object", "objectId", "component", "field", "class"}, [&d](const AutomationArgs& a) {
        // A class without a field lists all its entries, each with its name added. This has to
        // come before the ClassField call below, which requires "field".
        if (a.Has("class") && !a.Has("field")) {
            nlohmann::json fields = nlohmann::json::array();
            for (const auto& f : DriverClassFields::All())
                if (f.cls == a.String("class")) {
                    nlohmann::json one = DescribeClassField(f);
                    one["name"] = f.name;
                    fields.push_back(std::move(one));
                }
            // Nothing was collected, so no table entry carries this class name.
            if (fields.empty())
                a.Fail(fmt::format("no class '{}' with class-wide fields (classes: {})", a.String("class"),
                                   fmt::join(DriverClassFields::Classes(), ", ")));
            return nlohmann::json{{"class", a.String("class")}, {"fields", fields}};
        }
        if (a.Has("class")) return DescribeClassField(*ClassField(a));
        Component& c = DriverTargets::ComponentOf(a, DriverTargets::Object(a, d.engine()));
        if (!a.Has("field")) return AllMembers(c);
        const FieldInfo& f = DriverTargets::Field(a, c);
        return Describe(f, c);
    }});

    d.Add({"set", "write a reflected or class-wide field; replies with the value read back",
           {"object", "objectId", "component", "field", "value", "class"}, [&d](const AutomationArgs& a) {
        if (a.Has("class")) {
            const DriverClassFields::Field& f = *ClassField(a);
            const nlohmann::json& value = a.Value("value");
            const std::string label = f.cls + "." + f.name;
            // Remembers the count from before the write, so that only failures since then are
            // reported.
            const std::uint64_t failedBefore = Prefs::WriteFailures();
            try {
                // Both ends are allowed: with a range of 1 to 20, 20 passes and 21 is refused.
                // Written as "not inside", the test refuses a NaN as well, because comparisons
                // with NaN are false. A value that is not a number skips the test and is left to
                // the setter's conversion.
                if (f.range && value.is_number() &&
                    !(value.get<double>() >= f.range->first && value.get<double>() <= f.range->second))
                    throw ReflectError{fmt::format("expected a value from {} to {}, got {}", f.range->first,
                                                   f.range->second, JsonText::QuoteValue(value))};
                f.set(value);
            } catch (const ReflectError& e) {
                a.Fail(fmt::format("{}: {}", label, e.message));
            }
            // The error does not undo the write: the new value stays in memory although the file
            // did not take it.
            if (std::string failed = Prefs::FailedWritesSince(failedBefore); !failed.empty())
                a.Fail(fmt::format("{}: set in memory, but {}", label, failed));
            return nlohmann::json{{"value", f.get()}};
        }
        Component& c = DriverTargets::ComponentOf(a, DriverTargets::Object(a, d.engine()));
        const FieldInfo& f = DriverTargets::Field(a, c);
        // Tested before "value" is read, so a read-only field is reported as such even when the
        // value is missing.
        if (!f.set) a.Fail(fmt::format("field '{}' of '{}' is read-only", f.name, c.Type().name()));
        const nlohmann::json& value = a.Value("value");
        const std::uint64_t failedBefore = Prefs::WriteFailures();
        // The read-back runs inside the guard too, so a getter that throws is reported with the
        // same label.
        nlohmann::json reply = Guarded(a, DriverTargets::Label(c, f.name), [&] {
            f.set(&c, value);
            return nlohmann::json{{"value", f.get(&c)}};
        });
        // A field that stores itself (player state) and whose write the file did not take.
        if (std::string failed = Prefs::FailedWritesSince(failedBefore); !failed.empty())
            a.Fail(fmt::format("{}: set in memory, but {}", DriverTargets::Label(c, f.name), failed));
        return reply;
    }});

    d.Add({"call", "call a reflected operation with a list of arguments",
           {"object", "objectId", "component", "op", "args"}, [&d](const AutomationArgs& a) {
        Component& c = DriverTargets::ComponentOf(a, DriverTargets::Object(a, d.engine()));
        const OpInfo& op = DriverTargets::Op(a, c);
        // Without "args" the operation is called with an empty list, so one that takes no
        // arguments needs none in the request.
        nlohmann::json args = a.Has("args") ? a.Value("args") : nlohmann::json::array();
        if (!args.is_array()) a.Fail("args", "a list");
        return Guarded(a, DriverTargets::Label(c, op.name), [&] {
            return nlohmann::json{{"result", op.call(&c, args)}};
        });
    }});

    d.Add({"activate", "switch an object on or off", {"object", "objectId", "active"}, [&d](const AutomationArgs& a) {
        GameObject& go = DriverTargets::Object(a, d.engine());
        go.SetActive(a.Bool("active"));
        // The object's own switch and its state in the hierarchy can differ: an object switched on
        // under an inactive parent is still not active in the hierarchy.
        return nlohmann::json{{"activeSelf", go.activeSelf()}, {"activeInHierarchy", go.activeInHierarchy()}};
    }});
}

}  // namespace zs
