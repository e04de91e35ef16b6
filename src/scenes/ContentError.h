#pragma once
// Bad content: what was wrong, and where (file, entry, field). A scene with any of these is
// not built at all.

#include <stdexcept>
#include <string>
#include <vector>

namespace zs {

struct ContentIssue {
    std::string file;     // relative to the content folder where possible
    std::string entry;    // object path, template name, or "waves[1].spawns[0]"
    std::string field;    // key or "Type.field"; empty when the entry itself is wrong
    std::string message;

    /// "maps/office.json: Environment/Lobby/Desk_2: BoxCollider.size: expected 3 numbers"
    std::string Describe() const;
};

class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentIssue> issues);
    const std::vector<ContentIssue>& issues() const { return issues_; }

private:
    std::vector<ContentIssue> issues_;
};

}  // namespace zs
