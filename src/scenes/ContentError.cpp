/*
 * Words content issues, one by one for messages and summed up for the exception's what().
 */
#include "scenes/ContentError.h"

namespace zs {
namespace {

std::string Summary(const std::vector<ContentIssue>& issues) {
    if (issues.empty()) return "bad content";
    std::string out = issues.front().Describe();
    // Three issues give the first one's text and " (and 2 more)".
    if (issues.size() > 1) out += " (and " + std::to_string(issues.size() - 1) + " more)";
    return out;
}

}  // namespace

std::string ContentIssue::Describe() const {
    std::string out = file.empty() ? std::string("(content)") : file;
    if (!entry.empty()) out += ": " + entry;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

// The base class is initialised first, so Summary reads the list before it is moved into issues_.
ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(Summary(issues)), issues_(std::move(issues)) {}

}  // namespace zs
