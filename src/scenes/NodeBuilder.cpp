#include "scenes/NodeBuilder.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"
#include "scenes/CallBinding.h"
#include "scenes/ContentError.h"
#include "scenes/NodePaths.h"

namespace zs {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& entry, const std::string& field,
                       const std::string& message) {
    throw ContentError({ContentIssue{file, entry, field, message}});
}

class Run {
public:
    Run(Engine& engine, const SceneNodes& roots, Transform* top) : engine_(engine), roots_(roots), top_(top) {}

    /// The objects made directly under the build's parent, so far.
    const std::vector<GameObject*>& tops() const { return tops_; }

    GameObject* Make(const SceneNode& node, Transform* parent) {
        GameObject* go = nullptr;
        if (!node.codeTemplate.empty()) {
            go = engine_.Instantiate(Templates::Find(node.codeTemplate), parent);
            if (!go) Fail(node.file, node.Path(), "template", "template '" + node.codeTemplate + "' built nothing");
        } else {
            go = engine_.CreateObject(node.name, parent);
        }
        made_[&node] = go;
        if (parent == top_) tops_.push_back(go);
        // A code template keeps what it built unless content says otherwise.
        const bool all = node.codeTemplate.empty();
        auto given = [&](SceneNode::Given g) { return all || (node.given & g); };
        if (given(SceneNode::kName)) go->SetName(node.name);
        if (given(SceneNode::kTag)) go->SetTag(node.tag);
        if (given(SceneNode::kLayer)) go->SetLayer(node.layer);
        Transform& t = go->transform();
        if (given(SceneNode::kPosition)) t.SetLocalPosition(node.position);
        if (given(SceneNode::kRotation)) t.SetLocalEulerAngles(node.rotation);
        if (given(SceneNode::kScale)) t.SetLocalScale(node.scale);
        for (const ComponentSpec& c : node.components) AddComponent(node, *go, c);
        for (const auto& child : node.children) Make(*child, &t);
        if (given(SceneNode::kActive)) go->SetActive(node.active);
        return go;
    }

    void LinkAll(const SceneNodes& nodes) {
        for (const auto& n : nodes) {
            GameObject* go = made_.at(n.get());
            for (const ComponentSpec& c : n->components) {
                if (c.refs.empty()) continue;
                Component* comp = go->GetComponentByType(c.type);
                const TypeInfo* type = TypeRegistry::Find(c.type);
                for (const auto& [name, ref] : c.refs) Link(*n, c.type, comp, *type->FindField(name), ref);
            }
            LinkAll(n->children);
        }
    }

private:
    void AddComponent(const SceneNode& node, GameObject& go, const ComponentSpec& c) {
        const TypeInfo* type = TypeRegistry::Find(c.type);
        if (!type || !type->create) Fail(c.file, node.Path(), c.type, "component type cannot be created");
        Component* comp = node.codeTemplate.empty() ? nullptr : go.GetComponentByType(c.type);
        if (!comp) comp = type->create(go);
        for (const auto& [name, fv] : c.fields) {
            try {
                type->FindField(name)->set(comp, fv.value);
            } catch (const ReflectError& e) {
                Fail(fv.file, node.Path(), c.type + "." + name, e.message);
            }
        }
    }

    GameObject* Target(const SceneNode& node, const RefSpec& ref, const json& path, const std::string& field) {
        if (path.is_null()) return nullptr;
        const std::string p = path.get<std::string>();
        PathMatch m = NodePaths::Resolve(roots_, ref.base, p);
        if (m.codeNode) {
            Transform* below = made_.at(m.codeNode)->transform().Find(m.rest);
            if (!below) Fail(ref.file, node.Path(), field, "reference '" + p + "' does not resolve to an object");
            return &below->gameObject();
        }
        return made_.at(m.nodes.front());
    }

    void Link(const SceneNode& node, const std::string& type, Component* comp, const FieldInfo& f,
              const RefSpec& ref) {
        const std::string field = type + "." + f.name;
        if (f.kind == "event") {
            for (std::size_t i = 0; i < ref.value.size(); ++i) Bind(node, comp, f, ref, i, field);
            return;
        }
        auto one = [&](const json& path, const std::string& at) {
            GameObject* target = Target(node, ref, path, at);
            if (!f.link(comp, target))
                Fail(ref.file, node.Path(), at,
                     "'" + path.get<std::string>() + "' has no component of the type this field refers to");
        };
        if (f.kind == "reflist") {
            if (f.clear) f.clear(comp);  // content gives the whole list
            for (std::size_t i = 0; i < ref.value.size(); ++i)
                one(ref.value[i], field + "[" + std::to_string(i) + "]");
        } else {
            one(ref.value, field);
        }
    }

    // The validator checked the entry; only what needs the built objects can fail here.
    void Bind(const SceneNode& node, Component* comp, const FieldInfo& f, const RefSpec& ref, std::size_t i,
              const std::string& field) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        std::string why;
        auto call = CallBinding::Parse(ref.value[i], why);
        const TypeInfo* type = call ? call->Type(why) : nullptr;
        const OpInfo* op = type ? call->FindOp(*type, why) : nullptr;
        if (!op) Fail(ref.file, node.Path(), at, why);
        GameObject* go = Target(node, ref, call->object, at);
        Component* target = go ? go->GetComponentByType(call->component) : nullptr;
        if (!target)
            Fail(ref.file, node.Path(), at,
                 "'" + call->object.get<std::string>() + "' has no " + call->component + " component");
        f.bind(comp, [target = Ref<Component>(target), op, binding = *call] {
            if (Component* t = target.get()) binding.Call(*op, *t);
        });
    }

    Engine& engine_;
    const SceneNodes& roots_;
    Transform* top_;
    std::vector<GameObject*> tops_;
    std::map<const SceneNode*, GameObject*> made_;
};

}  // namespace

std::vector<GameObject*> NodeBuilder::Build(Engine& engine, const SceneNodes& roots, Transform* parent) {
    Run run(engine, roots, parent);
    engine.BeginBuild();
    try {
        for (const auto& r : roots) run.Make(*r, parent);
        run.LinkAll(roots);
    } catch (...) {
        for (GameObject* go : run.tops()) engine.DestroyImmediate(go);
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
    return run.tops();
}

}  // namespace zs
