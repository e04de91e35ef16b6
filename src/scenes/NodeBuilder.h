#pragma once
// Makes engine objects from a validated content tree, inside one build: objects and
// transforms, components and their field values, then reference fields once every object
// exists. A fault found only now (a reference target without the referenced component, a
// path below a code template that is not there) throws ContentError after removing what
// was made, so nothing half-built is left or wakes.

#include <vector>

#include "scenes/SceneNode.h"

namespace zs {

class Engine;
class GameObject;
class Transform;

class NodeBuilder {
public:
    /// Builds `roots` under `parent` (null: scene roots); returns the objects made for them.
    static std::vector<GameObject*> Build(Engine& engine, const SceneNodes& roots, Transform* parent = nullptr);
};

}  // namespace zs
