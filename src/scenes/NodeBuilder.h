#pragma once
// Makes engine objects from a validated content tree, inside one build: objects and
// transforms, components and their field values, then reference fields once every object
// exists. A fault found only now (a reference target without the referenced component, a
// path below a code template that is not there) throws ContentError after removing what
// was made, so nothing half-built is left or wakes.

#include <memory>
#include <vector>

#include "scenes/SceneNode.h"

namespace zs {

class Engine;
class GameObject;
class Transform;

class NodeBuilder {
public:
    /// What a build works out from the content tree alone: the order of its objects and
    /// where each reference points. Kept with a template's tree, it spares every later
    /// clone that work, and its lists keep their room, so a clone allocates nothing here.
    class Plan {
    public:
        Plan();
        ~Plan();
        Plan(const Plan&) = delete;
        Plan& operator=(const Plan&) = delete;
        struct State;  // the builder's own

    private:
        friend class NodeBuilder;
        std::unique_ptr<State> state_;
    };

    /// Builds `roots` under `parent` (null: scene roots); returns the objects made for them.
    static std::vector<GameObject*> Build(Engine& engine, const SceneNodes& roots, Transform* parent = nullptr);
    /// Builds the one root of `roots` as a scene root, with what `plan` holds for this tree
    /// (worked out at its first use). `roots` must not change while the plan is kept.
    static GameObject* BuildRoot(Engine& engine, const SceneNodes& roots, Plan& plan);

private:
    static std::vector<GameObject*>& BuildWith(Engine& engine, const SceneNodes& roots, Transform* parent, Plan::State& plan);
};

}  // namespace zs
