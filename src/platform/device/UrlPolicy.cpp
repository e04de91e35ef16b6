/*
 * Decides whether an address may be opened and in what form. Decide tries the web schemes, then
 * the store form, and refuses whatever is left with a reason.
 */
#include "platform/device/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace zs {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // The size test comes first, so the comparison cannot run past the end of s.
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Android package names: dot-separated segments of letters, digits and underscores.
bool IsPackageName(std::string_view p) {
    if (p.empty() || p.front() == '.' || p.back() == '.') return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == '.') {
            // Reading p[i + 1] stays in range because the last character was already found not to
            // be a dot.
            if (p[i + 1] == '.') return false;
        } else if (!std::isalnum(c) && c != '_') {
            return false;
        }
    }
    return true;
}

UrlDecision Refuse(std::string reason) { return {false, {}, std::move(reason)}; }

}  // namespace

UrlDecision UrlPolicy::Decide(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!StartsWithNoCase(url, scheme)) continue;
        if (url.size() == scheme.size() || url[scheme.size()] == '/')
            return Refuse("no host after " + std::string(scheme));
        return {true, std::string(url), {}};
    }
    constexpr std::string_view kMarket = "market://details?id=";
    if (StartsWithNoCase(url, kMarket)) {
        const std::string_view package = url.substr(kMarket.size());
        // Extra parameters are refused too: in "com.a.b&x=1" the '&' is not allowed in a package
        // name.
        if (!IsPackageName(package)) return Refuse("not a package name after market://details?id=");
        return {true, std::string(kStorePage) + std::string(package), {}};
    }
    if (StartsWithNoCase(url, "market://")) return Refuse("only market://details?id=<package> is opened");
    return Refuse("only http, https and market://details?id= addresses are opened");
}

}  // namespace zs
