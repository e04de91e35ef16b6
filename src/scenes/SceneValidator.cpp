#include "scenes/SceneValidator.h"

#include <functional>

#include "platform/engine/TypeInfo.h"
#include "scenes/NodePaths.h"

namespace zs {
namespace {

using nlohmann::json;

void Walk(const SceneNodes& nodes, const std::function<void(const SceneNode&)>& f) {
    for (const auto& n : nodes) {
        f(*n);
        Walk(n->children, f);
    }
}

void CheckPath(const SceneNodes& roots, const RefSpec& ref, const json& path, const std::string& entry,
               const std::string& field, ContentErrors& errors) {
    if (path.is_null()) return;  // deliberately empty (a hole in a list by number)
    if (!path.is_string()) {
        errors.Add(ref.file, entry, field, "expected an object path or null, got " + path.dump());
        return;
    }
    const std::string p = path.get<std::string>();
    PathMatch m = NodePaths::Resolve(roots, ref.base, p);
    if (m.codeNode) return;  // below an object built by code: checked when it is built
    if (m.nodes.empty())
        errors.Add(ref.file, entry, field, "reference '" + p + "' does not resolve to an object");
    else if (m.nodes.size() > 1)
        errors.Add(ref.file, entry, field,
                   "reference '" + p + "' is ambiguous: " + std::to_string(m.nodes.size()) +
                       " objects have this path (give them different names)");
}

void CheckComponent(const SceneNodes& roots, const SceneNode& node, const ComponentSpec& c,
                    ContentErrors& errors) {
    const std::string entry = node.Path();
    const TypeInfo* type = TypeRegistry::Find(c.type);
    for (const auto& [name, fv] : c.fields) {
        const std::string field = c.type + "." + name;
        const FieldInfo* f = type->FindField(name);
        if (!f) {
            errors.Add(fv.file, entry, field, "unknown field of " + c.type);
        } else if (f->kind == "ref" || f->kind == "reflist") {
            errors.Add(fv.file, entry, field, "is a reference field: give its object path under \"refs\"");
        } else if (!f->set) {
            errors.Add(fv.file, entry, field, "is read-only");
        } else if (f->check) {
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
            CheckPath(roots, ref, ref.value, entry, field, errors);
        } else if (f->kind == "reflist") {
            if (!ref.value.is_array()) {
                errors.Add(ref.file, entry, field, "is a list: expected a list of object paths, got " + ref.value.dump());
                continue;
            }
            for (std::size_t i = 0; i < ref.value.size(); ++i)
                CheckPath(roots, ref, ref.value[i], entry, field + "[" + std::to_string(i) + "]", errors);
        } else {
            errors.Add(ref.file, entry, field, "is not a reference field (a " + f->kind + "): give it under \"fields\"");
        }
    }
}

}  // namespace

std::set<std::string> SceneValidator::Check(const SceneNodes& roots, ContentErrors& errors) {
    std::set<std::string> missing;
    Walk(roots, [&](const SceneNode& node) {
        for (const ComponentSpec& c : node.components) {
            if (!TypeRegistry::Find(c.type)) {
                missing.insert(c.type);
                errors.Add(c.file, node.Path(), c.type, "unknown component type '" + c.type + "'");
                continue;
            }
            CheckComponent(roots, node, c, errors);
        }
    });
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
