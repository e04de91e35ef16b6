/*
 * Checks an expanded object tree against the reflected component types, adding faults to the
 * caller's ContentErrors and carrying on, so one run can report many. Check walks the nodes; a
 * component of a registered type has its fields tested one by one, and its references are resolved
 * against the same roots. List indexes come last, in two passes over the whole tree, because a
 * list and the field that picks from it may sit on different nodes. Nothing here changes the tree
 * or throws on a recorded fault; the caller decides whether to go on.
 */
#include "scenes/SceneValidator.h"

#include <fmt/format.h>

#include <functional>
#include <map>

#include "platform/engine/TypeInfo.h"
#include "scenes/CallBinding.h"
#include "scenes/NodePaths.h"

namespace zs {
namespace {

using nlohmann::json;

// Visits depth first, a node before its children, so faults come out in tree order.
void Walk(const SceneNodes& nodes, const std::function<void(const SceneNode&)>& f) {
    for (const auto& n : nodes) {
        f(*n);
        Walk(n->children, f);
    }
}

/// The one node at the path; null when there is none to check further (a fault, an empty
/// path, or an object built by code, checked when it is built).
const SceneNode* CheckPath(const SceneNodes& roots, const RefSpec& ref, const json& path,
                           const std::string& entry, const std::string& field, ContentErrors& errors) {
    if (path.is_null()) return nullptr;  // deliberately empty (a hole in a list by number)
    if (!path.is_string()) {
        errors.Add(ref.file, entry, field, "expected an object path or null, got " + path.dump());
        return nullptr;
    }
    const std::string p = path.get<std::string>();
    PathMatch m = NodePaths::Resolve(roots, ref.base, p);
    // The tree below such an object is unknown until it is built, so neither a missing nor an
    // ambiguous path can be judged here.
    if (m.codeNode) return nullptr;
    if (m.nodes.empty())
        errors.Add(ref.file, entry, field, "reference '" + p + "' does not resolve to an object");
    else if (m.nodes.size() > 1)
        errors.Add(ref.file, entry, field,
                   "reference '" + p + "' is ambiguous: " + std::to_string(m.nodes.size()) +
                       " objects have this path (give them different names)");
    else return m.nodes.front();
    return nullptr;
}

// An event's value is a list of calls, each checked on its own: a bad one is reported under its
// position, as "Type.field[1]" for the second, and the rest are still checked.
void CheckCalls(const SceneNodes& roots, const RefSpec& ref, const std::string& entry, const std::string& field,
                ContentErrors& errors) {
    if (!ref.value.is_array()) {
        errors.Add(ref.file, entry, field, "is an event: expected a list of calls, got " + ref.value.dump());
        return;
    }
    for (std::size_t i = 0; i < ref.value.size(); ++i) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        std::string why;
        auto call = CallBinding::Parse(ref.value[i], why);
        // `why` is filled by whichever step fails. A call that did not parse leaves `type` null,
        // so the test below stops before it dereferences `call`.
        const TypeInfo* type = call ? call->Type(why) : nullptr;
        if (!type || !call->FindOp(*type, why)) {
            errors.Add(ref.file, entry, at, why);
            continue;
        }
        const SceneNode* target = CheckPath(roots, ref, call->object, entry, at, errors);
        // A null target was either reported by CheckPath or cannot be checked yet. A node from a
        // code template may gain the component when built, so its absence from the content is no
        // fault.
        if (target && !target->FindComponent(call->component) && target->codeTemplate.empty())
            errors.Add(ref.file, entry, at,
                       fmt::format("'{}' has no {} component", call->object.get<std::string>(), call->component));
    }
}

// Needs a registered type: the lookup result is used without a null test, and Check skips unknown
// types before calling this. Values under "fields" and paths under "refs" are matched to the
// field's kind, and one written under the wrong key is reported.
void CheckComponent(const SceneNodes& roots, const SceneNode& node, const ComponentSpec& c,
                    ContentErrors& errors) {
    const std::string entry = node.Path();
    const TypeInfo* type = TypeRegistry::Find(c.type);
    for (const auto& [name, fv] : c.fields) {
        const std::string field = c.type + "." + name;
        const FieldInfo* f = type->FindField(name);
        if (!f) {
            errors.Add(fv.file, entry, field, "unknown field of " + c.type);
        } else if (f->kind == "ref" || f->kind == "reflist" || f->kind == "event") {
            errors.Add(fv.file, entry, field, "is a reference field: give its object path under \"refs\"");
        } else if (!f->set) {
            errors.Add(fv.file, entry, field, "is read-only");
        } else if (f->check) {
            // The field's own check signals a bad value by throwing; catching it here turns it
            // into one more issue, so the remaining fields are still checked.
            try {
                f->check(fv.value);
            } catch (const ReflectError& e) {
                errors.Add(fv.file, entry, field, e.message);
            }
        }
    }
    for (const auto& [name, ref] : c.refs) {
        const std::string field = c.type + "." + name;
        const FieldInfo* f = type->FindField(name);
        if (!f) {
            errors.Add(ref.file, entry, field, "unknown field of " + c.type);
        } else if (f->kind == "ref") {
            // The resolved node is not needed; the call is made for the faults it records.
            CheckPath(roots, ref, ref.value, entry, field, errors);
        } else if (f->kind == "reflist") {
            if (!ref.value.is_array()) {
                errors.Add(ref.file, entry, field, "is a list: expected a list of object paths, got " + ref.value.dump());
                continue;
            }
            for (std::size_t i = 0; i < ref.value.size(); ++i)
                CheckPath(roots, ref, ref.value[i], entry, field + "[" + std::to_string(i) + "]", errors);
        } else if (f->kind == "event") {
            CheckCalls(roots, ref, entry, field, errors);
        } else {
            errors.Add(ref.file, entry, field, "is not a reference field (a " + f->kind + "): give it under \"fields\"");
        }
    }
}

}  // namespace

void SceneValidator::CheckIndexes(const SceneNodes& roots, ContentErrors& errors) {
    // The shortest of each list content gives: an index must fit every copy.
    struct List {
        std::size_t size;
        std::string where;
    };
    // Keyed by component type and field name, not by node, so all copies of a list share one
    // entry.
    std::map<std::pair<std::string, std::string>, List> lists;
    Walk(roots, [&](const SceneNode& node) {
        for (const ComponentSpec& c : node.components)
            for (const auto& [name, fv] : c.fields) {
                if (!fv.value.is_array()) continue;
                // If one node gives a list 5 items and another gives it 3, the entry keeps 3 and
                // that node's place for the message. An index of 3 is then reported as outside 0
                // to 2, though it would fit the longer list.
                List here{fv.value.size(), fv.file + ": " + node.Path()};
                auto [it, fresh] = lists.try_emplace({c.type, name}, here);
                if (!fresh && here.size < it->second.size) it->second = std::move(here);
            }
    });
    if (lists.empty()) return;
    Walk(roots, [&](const SceneNode& node) {
        for (const ComponentSpec& c : node.components) {
            const TypeInfo* type = TypeRegistry::Find(c.type);
            // Unknown types are passed over silently, as Check reports them itself.
            if (!type) continue;
            for (const auto& [name, fv] : c.fields) {
                const FieldInfo* f = type->FindField(name);
                if (!f || !f->indexes || !fv.value.is_number()) continue;
                const auto it = lists.find(*f->indexes);
                if (it == lists.end()) continue;  // the list comes from code or another load
                const double v = fv.value.get<double>();
                const List& list = it->second;
                if (v >= 0 && v < static_cast<double>(list.size)) continue;
                const std::string target = f->indexes->first + "." + f->indexes->second;
                // An empty list needs its own message: size is unsigned, so size - 1 would wrap
                // round to a huge number.
                errors.Add(fv.file, node.Path(), c.type + "." + name,
                           list.size == 0
                               ? fmt::format("picks an item of {}, which is empty ({}), got {}", target, list.where,
                                             fv.value.dump())
                               : fmt::format("expected an item of {} from 0 to {} (it has {}, {}), got {}", target,
                                             list.size - 1, list.size, list.where, fv.value.dump()));
            }
        }
    });
}

std::set<std::string> SceneValidator::Check(const SceneNodes& roots, ContentErrors& errors) {
    std::set<std::string> missing;
    Walk(roots, [&](const SceneNode& node) {
        for (const ComponentSpec& c : node.components) {
            if (!TypeRegistry::Find(c.type)) {
                missing.insert(c.type);
                errors.Add(c.file, node.Path(), c.type, "unknown component type '" + c.type + "'");
                // Skipping is required, since CheckComponent would dereference the null type.
                continue;
            }
            CheckComponent(roots, node, c, errors);
        }
    });
    CheckIndexes(roots, errors);
    return missing;
}

std::set<std::string> SceneValidator::TypesUsed(const SceneNodes& roots) {
    std::set<std::string> used;
    Walk(roots, [&](const SceneNode& node) {
        for (const ComponentSpec& c : node.components) used.insert(c.type);
    });
    return used;
}

}  // namespace zs
