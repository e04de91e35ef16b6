/*
 * Walks a slash-separated path down the content tree one name at a time, keeping the set of nodes
 * that match so far, so duplicate names come out as several results. A step that matches nothing
 * ends the walk with an empty match.
 */
#include "scenes/NodePaths.h"

namespace zs {

PathMatch NodePaths::Resolve(const SceneNodes& roots, const SceneNode* base, std::string_view path) {
    PathMatch m;
    std::vector<const SceneNode*> at;
    if (base) at.push_back(base);
    if (path == "." || (base && path.empty())) {
        m.nodes = at;
        return m;
    }
    bool first = true;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        std::vector<const SceneNode*> next;
        if (first && !base) {
            for (const auto& r : roots)
                if (r->name == part) next.push_back(r.get());
        } else {
            for (const SceneNode* n : at) {
                bool found = false;
                for (const auto& c : n->children)
                    if (c->name == part) {
                        next.push_back(c.get());
                        found = true;
                    }
                // Only a single candidate with no content child of that name hands over to code.
                // `path` still holds the unmatched part: for "Rig/Gun/Tip" with a code-built Rig
                // and no Gun child, `rest` becomes "Gun/Tip".
                if (!found && !n->codeTemplate.empty() && at.size() == 1) {
                    m.codeNode = n;
                    m.rest = std::string(path);
                    return m;
                }
            }
        }
        at = std::move(next);
        if (at.empty()) return m;
        path = rest;
        first = false;
    }
    m.nodes = std::move(at);
    return m;
}

}  // namespace zs
