#pragma once
// Resolving the object paths that reference fields use ("PlayerRig/Camera"), on the content
// tree before anything exists. Paths are relative to a base node (a template's own root) or,
// without one, start at the scene's roots; "." is the base itself.

#include <string>
#include <string_view>
#include <vector>

#include "scenes/SceneNode.h"

namespace zs {

struct PathMatch {
    std::vector<const SceneNode*> nodes;  // every object at the path; more than one: ambiguous
    /// The path runs into an object built by a code template: `rest` is looked up below it
    /// once it is built.
    const SceneNode* codeNode = nullptr;
    std::string rest;
};

class NodePaths {
public:
    static PathMatch Resolve(const SceneNodes& roots, const SceneNode* base, std::string_view path);
};

}  // namespace zs
