#pragma once
// Collects every problem of a content load, so one run reports all of them; the load then
// stops with a ContentError before anything is built.

#include <string>
#include <vector>

#include "scenes/ContentError.h"

namespace zs {

class ContentErrors {
public:
    void Add(std::string file, std::string entry, std::string field, std::string message);
    bool empty() const { return issues_.empty(); }
    const std::vector<ContentIssue>& issues() const { return issues_; }
    /// Throws ContentError when anything was added.
    void ThrowIfAny() const;

private:
    std::vector<ContentIssue> issues_;
};

}  // namespace zs
