/*
 * Reads the services' settings so that a bad file costs only the data it spoils. Load starts from
 * the built-in store and an empty text list, then replaces each part that passes its check. Get
 * loads the content file once and shares the result with the reminders and the share link.
 */
#include "services/ServicesContent.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kBuiltInStore = "https://play.google.com";

// Only a scheme and a host: the link's path and query are ours to add.
bool IsStoreAddress(const std::string& s) {
    // Holds the length of the scheme found, with 0 meaning neither matched. An address that ends
    // right after the scheme has no host and is refused below.
    std::size_t hostStart = s.rfind("https://", 0) == 0 ? 8 : s.rfind("http://", 0) == 0 ? 7 : 0;
    if (hostStart == 0 || hostStart == s.size()) return false;
    for (std::size_t i = hostStart; i < s.size(); ++i) {
        const char c = s[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

ServicesContent ServicesContent::Load(const std::string& path) {
    ServicesContent out{kBuiltInStore, {}};
    std::ifstream in(path);
    if (!in) {
        zs::Log::Errorf("{}: cannot be read; no reminder texts, the built-in store address", path);
        return out;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the check below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        zs::Log::Errorf("{}: not a JSON object; no reminder texts, the built-in store address", path);
        return out;
    }
    const auto store = doc.find("storeWebAddress");
    // The type is tested first because get would throw on a value that is not a string.
    if (store != doc.end() && store->is_string() && IsStoreAddress(store->get<std::string>()))
        out.storeWebAddress = store->get<std::string>();
    else
        zs::Log::Errorf("{}: 'storeWebAddress' must be a scheme and a host such as \"{}\"; that one is used", path,
                        kBuiltInStore);
    const auto texts = doc.find("reminderTexts");
    if (texts == doc.end() || !texts->is_array()) {
        zs::Log::Errorf("{}: 'reminderTexts' is missing or not a list; no reminders are scheduled", path);
        return out;
    }
    // Leaving an entry out moves the later ones up. The reminders pair texts with delays by index,
    // so if entry 0 is bad, the text of entry 1 takes the first delay.
    for (std::size_t i = 0; i < texts->size(); ++i) {
        const nlohmann::json& t = (*texts)[i];
        if (t.is_string() && !t.get_ref<const std::string&>().empty())
            out.reminderTexts.push_back(t.get<std::string>());
        else
            zs::Log::Errorf("{}: 'reminderTexts' entry {} is not a non-empty string; it is left out", path, i);
    }
    return out;
}

const ServicesContent& ServicesContent::Get() {
    // Loaded on the first call and kept for the process, so later edits to the file are not picked
    // up.
    static const ServicesContent content = Load(zs::ContentPath("services/services.json"));
    return content;
}
