#pragma once
// The addresses the ad manager opens: each publisher's developer page and privacy policy,
// and the maker's pages on YouTube, Twitter, Facebook and Instagram. A setting, in
// content/monetisation/publisher_links.json; a missing or bad entry is logged (file,
// entry) and reads as empty, which the URL policy refuses.

#include <array>
#include <string>

#include "monetisation/AdPlacement.h"

namespace zs {
class ContentErrors;
}

struct PublisherLinks {
    std::array<std::string, 4> developerPage;  ///< per e_publisher
    std::array<std::string, 4> privacyPolicy;
    std::string youtube, twitter, facebook, instagram;

    const std::string& DeveloperPage(e_publisher p) const;
    const std::string& PrivacyPage(e_publisher p) const;

    static const PublisherLinks& Get();
    static PublisherLinks Load(const std::string& path, zs::ContentErrors& errors);
};
