/*
 * Gathers issues in the order they are added and throws a copy of them all as one ContentError.
 */
#include "scenes/ContentErrors.h"

namespace zs {

void ContentErrors::Add(std::string file, std::string entry, std::string field, std::string message) {
    issues_.push_back(ContentIssue{std::move(file), std::move(entry), std::move(field), std::move(message)});
}

void ContentErrors::ThrowIfAny() const {
    if (!issues_.empty()) throw ContentError(issues_);
}

}  // namespace zs
