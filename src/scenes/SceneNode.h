#pragma once
// One object of a scene as content describes it, after templates are expanded: what the
// validator checks and the builder makes. Children are owned through pointers so that
// references (RefSpec::base) stay valid while the tree grows.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace zs {

struct SceneNode;

struct FieldValue {
    nlohmann::json value;
    std::string file;  // where the value was written (a template or the scene)
};

struct RefSpec {
    nlohmann::json value;            // path, null, or a list of them (list fields)
    const SceneNode* base = nullptr; // paths start here; null: at the scene's roots
    std::string file;
};

struct ComponentSpec {
    std::string type;
    std::string file;  // where the component was first written
    std::map<std::string, FieldValue> fields;
    std::map<std::string, RefSpec> refs;
};

struct SceneNode {
    /// Which keys content gave; a node built by a code template keeps the rest as built.
    enum Given : std::uint8_t {
        kName = 1, kTag = 2, kLayer = 4, kActive = 8, kPosition = 16, kRotation = 32, kScale = 64
    };

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    Vec3 scale{1, 1, 1};
    std::uint8_t given = 0;
    std::vector<ComponentSpec> components;
    std::vector<std::unique_ptr<SceneNode>> children;
    SceneNode* parent = nullptr;
    /// Built by a template registered in code (its tree is known only once built).
    std::string codeTemplate;
    std::string file;

    /// "Root/Child/Node".
    std::string Path() const;
    SceneNode* Child(std::string_view childName) const;
    /// Finds "A/B" below this node (first match per step); null when absent.
    SceneNode* Descendant(std::string_view relPath) const;
    ComponentSpec* FindComponent(std::string_view type);
    const ComponentSpec* FindComponent(std::string_view type) const;
    SceneNode& AddChild(std::string childName);
};

using SceneNodes = std::vector<std::unique_ptr<SceneNode>>;

}  // namespace zs
