/*
 * Builds a content tree in two passes. Make creates the objects parent first and sets their plain
 * fields, then LinkAll fills the reference and event fields, so a reference may point at an object
 * that is made later. Both work from Plan::State: WorkOut numbers the nodes and resolves paths to
 * those numbers, and `made` holds the built object under the same number. Make must therefore
 * visit nodes in exactly the order Number does. BuildWith brackets both passes with BeginBuild and
 * EndBuild and destroys the new top objects if anything throws.
 */
#include "scenes/NodeBuilder.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"
#include "scenes/CallBinding.h"
#include "scenes/ContentError.h"
#include "scenes/NodePaths.h"

namespace zs {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& entry, const std::string& field,
                       const std::string& message) {
    throw ContentError({ContentIssue{file, entry, field, message}});
}

/// Where one object path of a reference leads, as far as the content tree tells.
struct PlannedTarget {
    const json* path = nullptr;  // as written (a string or null)
    bool resolves = false;       // false: no object at the path (null paths resolve to none)
    std::size_t node = 0;        // the object at the path, or the code template's node below which
    std::string below;           // ... `below` is looked up once it is built
};

/// One reference field of one component, in the order links are made.
struct PlannedLink {
    // Index into the plan's `order` and, during a build, into `made`. The pointers below lead into
    // the content tree itself, so the tree has to stay in place as long as the plan.
    std::size_t node;
    const ComponentSpec* component;
    const FieldInfo* field;
    const RefSpec* ref;
    // The link's slice of `targets`; it stays empty for an event field.
    std::size_t firstTarget = 0, targetCount = 0;
};

}  // namespace

struct NodeBuilder::Plan::State {
    const SceneNodes* tree = nullptr;  // the tree this is worked out for
    bool ready = false;                 // false until worked out whole
    std::vector<const SceneNode*> order;  // pre-order, as Make visits them
    std::unordered_map<const SceneNode*, std::size_t> index;
    std::vector<PlannedLink> links;
    std::vector<PlannedTarget> targets;
    // Per build: the objects made for `order`, and those made directly under the parent.
    std::vector<GameObject*> made, tops;
    // Set while a build is using `made` and `tops`. A nested build with the same plan would clear
    // those lists under the outer one, so BuildRoot checks this first.
    bool busy = false;

    void WorkOut(const SceneNodes& roots) {
        *this = State{};
        tree = &roots;
        Number(roots);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const SceneNode& n = *order[i];
            for (const ComponentSpec& c : n.components) {
                if (c.refs.empty()) continue;
                // The type and the field are used without a check, which relies on the tree having
                // passed validation.
                const TypeInfo* type = TypeRegistry::Find(c.type);
                for (const auto& [name, ref] : c.refs) {
                    PlannedLink l{i, &c, type->FindField(name), &ref};
                    // Event entries get no targets here, because their object path is inside the
                    // call text that Bind parses.
                    if (l.field->kind != "event") {
                        l.firstTarget = targets.size();
                        if (l.field->kind == "reflist")
                            for (const json& p : ref.value) targets.push_back(Resolve(ref, p));
                        else
                            targets.push_back(Resolve(ref, ref.value));
                        // If `targets` held 5 entries before a reflist of three paths, firstTarget
                        // is 5 and targetCount is 3.
                        l.targetCount = targets.size() - l.firstTarget;
                    }
                    links.push_back(l);
                }
            }
        }
        ready = true;  // a throw above leaves it to be worked out again
    }

    // A path that matches nothing is not reported here: `resolves` stays false and Target throws
    // when the link is made. When several nodes match, the first one wins.
    PlannedTarget Resolve(const RefSpec& ref, const json& path) const {
        PlannedTarget t;
        t.path = &path;
        if (path.is_null()) return t;
        PathMatch m = NodePaths::Resolve(*tree, ref.base, path.get_ref<const std::string&>());
        if (m.codeNode) {
            t.node = index.at(m.codeNode);
            t.below = std::move(m.rest);
            t.resolves = true;
        } else if (!m.nodes.empty()) {
            t.node = index.at(m.nodes.front());
            t.resolves = true;
        }
        return t;
    }

private:
    // Numbers a node before its children and those before its next sibling: A with children B and
    // D, where B has a child C, gives A 0, B 1, C 2, D 3.
    void Number(const SceneNodes& nodes) {
        for (const auto& n : nodes) {
            index.emplace(n.get(), order.size());
            order.push_back(n.get());
            Number(n->children);
        }
    }
};

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
NodeBuilder::Plan::Plan() = default;
NodeBuilder::Plan::~Plan() = default;

namespace {

// Names for messages, made only when something fails.
std::string FieldName(const ComponentSpec& c, const FieldInfo& f) { return c.type + "." + f.name; }
std::string ItemName(const ComponentSpec& c, const FieldInfo& f, std::size_t i) {
    return FieldName(c, f) + "[" + std::to_string(i) + "]";
}
/// "'<path>'" and `rest`.
std::string Quoted(const json& path, std::string_view rest) {
    std::string s = "'";
    s += path.get<std::string>();
    s += "'";
    s += rest;
    return s;
}

class Run {
public:
    Run(Engine& engine, Transform* top, NodeBuilder::Plan::State& plan) : engine_(engine), top_(top), plan_(plan) {}

    GameObject* Make(const SceneNode& node, Transform* parent) {
        GameObject* go = nullptr;
        if (!node.codeTemplate.empty()) {
            go = engine_.Instantiate(Templates::Find(node.codeTemplate), parent);
            if (!go) Fail(node.file, node.Path(), "template", "template '" + node.codeTemplate + "' built nothing");
        } else {
            go = engine_.CreateObject(node.name, parent);
        }
        plan_.made.push_back(go);  // in the plan's order: this one, then its children
        // Deeper calls pass the transform of an object made in this run, so only the roots match.
        // A root is listed before its components are added, so one that fails half-way is still
        // cleaned up.
        if (parent == top_) plan_.tops.push_back(go);
        // A code template keeps what it built unless content says otherwise.
        const bool all = node.codeTemplate.empty();
        // A plain object takes all values, defaults included; a code template takes only those
        // whose bit is set in `given`.
        auto given = [&](SceneNode::Given g) { return all || (node.given & g); };
        if (given(SceneNode::kName)) go->SetName(node.name);
        if (given(SceneNode::kTag)) go->SetTag(node.tag);
        if (given(SceneNode::kLayer)) go->SetLayer(node.layer);
        Transform& t = go->transform();
        if (given(SceneNode::kPosition)) t.SetLocalPosition(node.position);
        if (given(SceneNode::kRotation)) t.SetLocalEulerAngles(node.rotation);
        if (given(SceneNode::kScale)) t.SetLocalScale(node.scale);
        go->Reserve(node.components.size(), node.children.size());
        for (const ComponentSpec& c : node.components) AddComponent(node, *go, c);
        for (const auto& child : node.children) Make(*child, &t);
        if (given(SceneNode::kActive)) go->SetActive(node.active);
        return go;
    }

    void LinkAll() {
        for (const PlannedLink& l : plan_.links) {
            const SceneNode& node = *plan_.order[l.node];
            Component* comp = plan_.made[l.node]->GetComponentByType(l.component->type);
            const FieldInfo& f = *l.field;
            if (f.kind == "event") {
                for (std::size_t i = 0; i < l.ref->value.size(); ++i) Bind(node, *l.component, comp, f, *l.ref, i);
                continue;
            }
            const bool list = f.kind == "reflist";
            if (list && f.clear) f.clear(comp);  // content gives the whole list
            if (list && f.reserve) f.reserve(comp, l.targetCount);
            for (std::size_t i = 0; i < l.targetCount; ++i) {
                const PlannedTarget& target = plan_.targets[l.firstTarget + i];
                auto at = [&] { return list ? ItemName(*l.component, f, i) : FieldName(*l.component, f); };
                // A null path is not skipped: it reaches link as a null object.
                if (!f.link(comp, Target(node, *l.ref, target, at)))
                    Fail(l.ref->file, node.Path(), at(),
                         Quoted(*target.path, " has no component of the type this field refers to"));
            }
        }
    }

private:
    void AddComponent(const SceneNode& node, GameObject& go, const ComponentSpec& c) {
        const TypeInfo* type = TypeRegistry::Find(c.type);
        if (!type || !type->create) Fail(c.file, node.Path(), c.type, "component type cannot be created");
        // A code template may have made this component already; the content's fields are then laid
        // over it instead of adding a second one.
        Component* comp = node.codeTemplate.empty() ? nullptr : go.GetComponentByType(c.type);
        if (!comp) comp = type->create(go);
        for (const auto& [name, fv] : c.fields) {
            try {
                type->FindField(name)->set(comp, fv.value);
            } catch (const ReflectError& e) {
                // Names the file of the value, not of the component, since an override can come
                // from another file than the template.
                Fail(fv.file, node.Path(), c.type + "." + name, e.message);
            }
        }
    }

    template <class At>
    GameObject* Target(const SceneNode& node, const RefSpec& ref, const PlannedTarget& t, const At& at) {
        if (t.path->is_null()) return nullptr;
        Transform* found = nullptr;
        if (t.resolves) {
            found = &plan_.made[t.node]->transform();
            // The content tree knows nothing below a code template, so the rest of the path is
            // searched in the built objects. For "Gun/Barrel" with Gun made by code, `node` is
            // Gun's number and `below` is "Barrel".
            if (!t.below.empty()) found = found->Find(t.below);
        }
        if (!found) Fail(ref.file, node.Path(), at(), "reference " + Quoted(*t.path, " does not resolve to an object"));
        return &found->gameObject();
    }

    // The validator checked the entry; only what needs the built objects can fail here.
    void Bind(const SceneNode& node, const ComponentSpec& entry, Component* comp, const FieldInfo& f,
              const RefSpec& ref, std::size_t i) {
        const std::string at = ItemName(entry, f, i);
        std::string why;
        auto call = CallBinding::Parse(ref.value[i], why);
        // Each step runs only if the one before succeeded, so `why` tells of the step that failed.
        const TypeInfo* type = call ? call->Type(why) : nullptr;
        const OpInfo* op = type ? call->FindOp(*type, why) : nullptr;
        if (!op) Fail(ref.file, node.Path(), at, why);
        // The planned target keeps a pointer to call->object, which is valid because `call` lives
        // until the end of this function.
        GameObject* go = Target(node, ref, plan_.Resolve(ref, call->object), [&] { return at; });
        Component* target = go ? go->GetComponentByType(call->component) : nullptr;
        if (!target)
            Fail(ref.file, node.Path(), at, Quoted(call->object, " has no " + call->component + " component"));
        // The call may fire long after the build, so it holds a Ref, which is tested each time,
        // and its own copy of the binding. Once the target is gone the call does nothing.
        f.bind(comp, [target = Ref<Component>(target), op, binding = *call] {
            if (Component* t = target.get()) binding.Call(*op, *t);
        });
    }

    Engine& engine_;
    Transform* top_;
    NodeBuilder::Plan::State& plan_;
};

}  // namespace

std::vector<GameObject*>& NodeBuilder::BuildWith(Engine& engine, const SceneNodes& roots, Transform* parent,
                                          Plan::State& plan) {
    // The tree is compared by address, so a change inside the same tree goes unnoticed. WorkOut
    // has to run before `busy` is set, since it resets the whole state.
    if (!plan.ready || plan.tree != &roots) plan.WorkOut(roots);
    plan.made.clear();
    plan.tops.clear();
    plan.busy = true;
    // Clears `busy` on every way out, including a throw; otherwise later builds could no longer
    // use the kept plan.
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{plan.busy};
    Run run(engine, parent, plan);
    engine.BeginBuild();
    try {
        for (const auto& r : roots) run.Make(*r, parent);
        run.LinkAll();
    } catch (...) {
        // The objects go before EndBuild, so that closing the build finds nothing half-made to
        // wake.
        for (GameObject* go : plan.tops) engine.DestroyImmediate(go);
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
    return plan.tops;
}

std::vector<GameObject*> NodeBuilder::Build(Engine& engine, const SceneNodes& roots, Transform* parent) {
    Plan::State plan;
    // BuildWith returns a reference into the local plan; returning by value copies the list before
    // the plan is destroyed.
    return BuildWith(engine, roots, parent, plan);
}

// `roots` must not be empty, as the result is the first object made.
GameObject* NodeBuilder::BuildRoot(Engine& engine, const SceneNodes& roots, Plan& plan) {
    if (!plan.state_) plan.state_ = std::make_unique<Plan::State>();
    if (plan.state_->busy) {  // the same tree again from inside its own build: a plan of its own
        Plan::State own;
        return BuildWith(engine, roots, nullptr, own).front();
    }
    return BuildWith(engine, roots, nullptr, *plan.state_).front();
}

}  // namespace zs
