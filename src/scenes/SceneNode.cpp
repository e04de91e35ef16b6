/*
 * Searches and grows the content tree: lookups go down through the owned children, while Path
 * climbs the `parent` pointers that AddChild sets.
 */
#include "scenes/SceneNode.h"

namespace zs {

std::string SceneNode::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

SceneNode* SceneNode::Child(std::string_view childName) const {
    for (const auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// An empty path gives this node itself. There is no backtracking: if two children are named A and
// only the second has a B, "A/B" gives null.
SceneNode* SceneNode::Descendant(std::string_view relPath) const {
    const SceneNode* at = this;
    while (at && !relPath.empty()) {
        std::size_t slash = relPath.find('/');
        at = at->Child(relPath.substr(0, slash));
        relPath = slash == std::string_view::npos ? std::string_view{} : relPath.substr(slash + 1);
    }
    return const_cast<SceneNode*>(at);
}

ComponentSpec* SceneNode::FindComponent(std::string_view type) {
    for (auto& c : components)
        if (c.type == type) return &c;
    return nullptr;
}

const ComponentSpec* SceneNode::FindComponent(std::string_view type) const {
    return const_cast<SceneNode*>(this)->FindComponent(type);
}

SceneNode& SceneNode::AddChild(std::string childName) {
    auto node = std::make_unique<SceneNode>();
    node->name = std::move(childName);
    node->parent = this;
    node->file = file;
    // Only the name counts as given, so the other keys are not marked as coming from content.
    node->given = kName;
    children.push_back(std::move(node));
    // The node lives on the heap, so this reference survives later growth of `children`.
    return *children.back();
}

}  // namespace zs
