#pragma once
// Which addresses the game may open: http and https as they are, and the store's
// "market://details?id=<package>" form mapped to the store's web page for the package.
// Everything else is refused with the reason.

#include <string>
#include <string_view>

namespace zs {

struct UrlDecision {
    bool allowed = false;
    std::string target;  // what to hand the desktop's opener
    std::string reason;  // why refused
};

class UrlPolicy {
public:
    static constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";
    static UrlDecision Decide(std::string_view url);
};

}  // namespace zs
