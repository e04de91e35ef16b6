/*
 * Decides where the game fetches its remote configuration and promotions, and within what network
 * limits. Load starts from built-in values and replaces each one only with a valid entry from the
 * JSON file, collecting errors on the way. Get does this once, lays the command-line addresses on
 * top and configures the shared HTTP client. SetCommandLine therefore has to run before the first
 * Get.
 */
#include "monetisation/RemoteSettings.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"
#include "scenes/ContentErrors.h"
#include "scenes/JsonFile.h"

namespace {

constexpr const char* kFile = "monetisation/remote.json";
// The position of a name is its enum value, both when the file is read and when a name is looked
// up. Reordering this list or the categories without the enums would select the wrong entry.
constexpr const char* kPublishers[4] = {"Orchardine", "Pellucor", "Marrowind", "Vestibar"};
constexpr const char* kCategories[8] = {"Driving", "Simulation", "Action", "Racing", "Casual", "Tapping", "Match3", "Other"};

// Empty optionals mean no override, leaving the loaded value in place.
std::optional<std::string> g_configUrl, g_promoUrl;

bool IsHttpAddress(const std::string& s) { return s.starts_with("http://") || s.starts_with("https://"); }

template <std::size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

using nlohmann::json;

// On a bad or missing entry out is not touched, so the caller's default survives.
void Address(const json& doc, const char* key, std::string& out, zs::ContentErrors& errors) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string() || !IsHttpAddress(it->get<std::string>()))
        errors.Add(kFile, "", key, "expected an http:// or https:// address" + (it == doc.end() ? "" : ", got " + it->dump()));
    else out = it->get<std::string>();
}

// Both limits are inclusive. An absent key is silent, while a wrong type or an out-of-range value
// is reported and the built-in bound kept. The range is tested before the cast, and an integer
// field drops the fraction, so 2.9 becomes 2.
void Number(const json& http, const char* key, double lo, double hi, auto& out, zs::ContentErrors& errors) {
    const auto it = http.find(key);
    if (it == http.end()) return;  // the built-in bound
    if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi)
        errors.Add(kFile, "http", key, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + it->dump());
    else out = static_cast<std::remove_reference_t<decltype(out)>>(it->get<double>());
}

}  // namespace

// Returns null outside the table, which MenuAdUrlFor relies on to reject a bad value before
// indexing storage.
const char* RemoteSettings::CategoryName(GameCategory c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < 8 ? kCategories[i] : nullptr;
}

const char* RemoteSettings::PublisherName(e_publisher p) {
    const int i = static_cast<int>(p);
    return i >= 0 && i < 4 ? kPublishers[i] : nullptr;
}

// Category 3 gives the publisher's storage address followed by "PromotionXmls/Racing.xml". The
// pieces are simply joined, so the storage address must already end in a slash; Load and Get both
// see to that. An unknown publisher or category gives an empty string.
std::string RemoteSettings::MenuAdUrlFor(const RemoteSettings& s, e_publisher publisher, GameCategory category) {
    if (!PublisherName(publisher) || !CategoryName(category)) return {};
    return s.storage[static_cast<int>(publisher)] + "PromotionXmls/" + CategoryName(category) + ".xml";
}

RemoteSettings RemoteSettings::Load(const std::string& path, zs::ContentErrors& errors) {
    RemoteSettings s;
    // Defaults come first, so a missing or malformed file still returns a usable set of addresses.
    s.AllCommonUrl = "https://config.zombiesiege.example/allcomman.xml";
    for (int i = 0; i < 4; ++i) s.storage[i] = "https://" + std::string(kPublishers[i]) + ".zombiesiege.example/";
    auto doc = zs::JsonFile::Read(path, kFile, errors);
    if (!doc) return s;
    if (!doc->is_object()) {
        errors.Add(kFile, "", "", "expected an object");
        return s;
    }
    Address(*doc, "AllCommonUrl", s.AllCommonUrl, errors);
    const auto storage = doc->find("storage");
    for (int i = 0; i < 4; ++i) {
        if (storage == doc->end() || !storage->is_object()) {
            errors.Add(kFile, "", "storage", "expected an object of the four publishers' storage locations");
            // One report is enough when the whole object is missing; carrying on would repeat it
            // for each publisher.
            break;
        }
        Address(*storage, kPublishers[i], s.storage[i], errors);
        if (!s.storage[i].ends_with("/")) s.storage[i] += "/";
    }
    // Both enum settings share one loop that writes the index found through an int pointer, so the
    // two enums must have int as their underlying type. An absent, non-string or unknown value
    // leaves index at -1, which is reported and keeps the default.
    for (auto [key, names, count, out] :
         {std::tuple{"m_publisher", kPublishers, 4, reinterpret_cast<int*>(&s.m_publisher)},
          std::tuple{"Game_Category", kCategories, 8, reinterpret_cast<int*>(&s.Game_Category)}}) {
        const auto it = doc->find(key);
        int index = -1;
        for (int i = 0; it != doc->end() && it->is_string() && i < count; ++i)
            if (it->get<std::string>() == names[i]) index = i;
        if (index < 0) errors.Add(kFile, "", key, "unknown value" + (it == doc->end() ? std::string() : " " + it->dump()));
        else *out = index;
    }
    const auto orientation = doc->find("orientation");
    if (orientation == doc->end() || !orientation->is_string() ||
        (*orientation != "landscape" && *orientation != "portrait"))
        errors.Add(kFile, "", "orientation", "expected \"landscape\" or \"portrait\"");
    else s.b_IslandScape = *orientation == "landscape";
    // The whole section is optional, and leaving it out is not an error.
    if (const auto http = doc->find("http"); http != doc->end() && http->is_object()) {
        Number(*http, "connectTimeoutSeconds", 0.1, 120, s.http.connectTimeoutSeconds, errors);
        Number(*http, "requestTimeoutSeconds", 0.1, 600, s.http.requestTimeoutSeconds, errors);
        // 64 << 20 is 67,108,864 bytes, the most either size limit accepts.
        Number(*http, "documentMaxBytes", 1, 64 << 20, s.http.documentMaxBytes, errors);
        Number(*http, "pictureMaxBytes", 1, 64 << 20, s.http.pictureMaxBytes, errors);
        Number(*http, "maxRedirects", 0, 20, s.http.maxRedirects, errors);
        Number(*http, "pictureMaxWidth", 1, 16384, s.http.picture.maxWidth, errors);
        Number(*http, "pictureMaxHeight", 1, 16384, s.http.picture.maxHeight, errors);
    }
    return s;
}

void RemoteSettings::SetCommandLine(std::optional<std::string> configUrl, std::optional<std::string> promoUrl) {
    g_configUrl = std::move(configUrl);
    g_promoUrl = std::move(promoUrl);
}

const RemoteSettings& RemoteSettings::Get() {
    static const RemoteSettings settings = [] {
        zs::ContentErrors errors;
        RemoteSettings s = Load(zs::ContentPath(kFile), errors);
        for (const auto& issue : errors.issues()) zs::Log::Errorf("Content: {}", issue.Describe());
        if (g_configUrl) s.AllCommonUrl = *g_configUrl;
        // Replaces the storage of the selected publisher only, so it has to follow Load, which
        // settles m_publisher.
        if (g_promoUrl) {
            s.storage[static_cast<int>(s.m_publisher)] = *g_promoUrl;
            if (!g_promoUrl->ends_with("/")) s.storage[static_cast<int>(s.m_publisher)] += "/";
        }
        // Done inside the one-time initialiser, so the shared client is configured once, with the
        // limits just loaded.
        zs::HttpClient::ConfigureShared(s.http);
        return s;
    }();
    return settings;
}
