#include "scenes/ContentErrors.h"

namespace zs {

void ContentErrors::Add(std::string file, std::string entry, std::string field, std::string message) {
    ContentIssue issue{std::move(file), std::move(entry), std::move(field), std::move(message)};
    // A template checked on its own and again inside another reports a fault once.
    for (const ContentIssue& seen : issues_)
        if (seen.file == issue.file && seen.entry == issue.entry && seen.field == issue.field &&
            seen.message == issue.message)
            return;
    issues_.push_back(std::move(issue));
}

void ContentErrors::ThrowIfAny() const {
    if (!issues_.empty()) throw ContentError(issues_);
}

}  // namespace zs
