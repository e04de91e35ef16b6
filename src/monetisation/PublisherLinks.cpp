/*
 * Loads the publishers' addresses and the social pages from JSON, reporting problems through
 * ContentErrors instead of stopping. Get loads once and logs what was collected; the page lookups
 * then index the tables by publisher.
 */
#include "monetisation/PublisherLinks.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"
#include "scenes/ContentErrors.h"
#include "scenes/JsonFile.h"

namespace {

constexpr const char* kFile = "monetisation/publisher_links.json";
// Name i fills slot i and the lookups use the numeric value of e_publisher, so this order must
// match the enum.
constexpr const char* kPublishers[4] = {"Orchardine", "Pellucor", "Marrowind", "Vestibar"};

// A missing, non-string or empty entry is reported and leaves out as it was, which is empty for a
// fresh PublisherLinks.
void Read(const nlohmann::json& obj, const char* entry, const char* key, std::string& out, zs::ContentErrors& errors) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
        errors.Add(kFile, entry, key, "expected an address");
    else out = it->get<std::string>();
}

const std::string& At(const std::array<std::string, 4>& a, e_publisher p) {
    // Static, because At returns a reference that must outlive the call when the publisher is out
    // of range.
    static const std::string none;
    const int i = static_cast<int>(p);
    return i >= 0 && i < 4 ? a[static_cast<std::size_t>(i)] : none;
}

}  // namespace

const std::string& PublisherLinks::DeveloperPage(e_publisher p) const { return At(developerPage, p); }
const std::string& PublisherLinks::PrivacyPage(e_publisher p) const { return At(privacyPolicy, p); }

PublisherLinks PublisherLinks::Load(const std::string& path, zs::ContentErrors& errors) {
    PublisherLinks l;
    auto doc = zs::JsonFile::Read(path, kFile, errors);
    if (!doc) return l;
    if (!doc->is_object()) {
        errors.Add(kFile, "", "", "expected an object");
        return l;
    }
    // The pairs hold pointers into l, so the addresses read land in the result itself. A missing
    // table is reported once, and the loop goes on to the next.
    for (auto [key, table] : {std::pair{"developerPage", &l.developerPage}, std::pair{"privacyPolicy", &l.privacyPolicy}}) {
        const auto it = doc->find(key);
        if (it == doc->end() || !it->is_object()) {
            errors.Add(kFile, "", key, "expected an object of the four publishers' addresses");
            continue;
        }
        for (int i = 0; i < 4; ++i) Read(*it, key, kPublishers[i], (*table)[static_cast<std::size_t>(i)], errors);
    }
    Read(*doc, "", "youtube", l.youtube, errors);
    Read(*doc, "", "twitter", l.twitter, errors);
    Read(*doc, "", "facebook", l.facebook, errors);
    Read(*doc, "", "instagram", l.instagram, errors);
    return l;
}

const PublisherLinks& PublisherLinks::Get() {
    // Initialised on the first call only; later edits to the file are not seen until the next run.
    static const PublisherLinks links = [] {
        zs::ContentErrors errors;
        PublisherLinks l = Load(zs::ContentPath(kFile), errors);
        for (const auto& issue : errors.issues()) zs::Log::Errorf("Content: {}", issue.Describe());
        return l;
    }();
    return links;
}
