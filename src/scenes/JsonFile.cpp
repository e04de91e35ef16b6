/*
 * Turns content files into parsed JSON and walks the name tables inside them. ReadTable starts
 * from Read, which loads the whole file and hands its text to Parse. A failure at any stage adds
 * an issue to the caller's ContentErrors and comes back as nullopt or 0, so nothing here throws
 * for a missing file.
 */
#include "scenes/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/engine/JsonText.h"

namespace zs {

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path, const std::string& shown,
                                             ContentErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Add(shown, "", "", "cannot open " + path.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), shown, errors);
}

std::optional<nlohmann::json> JsonFile::Parse(const std::string& text, const std::string& shown,
                                              ContentErrors& errors) {
    std::string error;
    auto doc = JsonText::Parse(text, error);
    if (!doc) errors.Add(shown, "", "", "not valid JSON: " + error);
    return doc;
}

int JsonFile::ReadTable(const std::filesystem::path& path, const std::string& shown, const char* key,
                        ContentErrors& errors,
                        const std::function<bool(const std::string&, const nlohmann::json&)>& each) {
    auto doc = Read(path, shown, errors);
    if (!doc) return 0;
    // The contains test has to precede the indexing: operator[] on this non-const document would
    // insert a null under an absent key.
    if (!doc->is_object() || !doc->contains(key) || !(*doc)[key].is_object()) {
        errors.Add(shown, "", key, std::string("missing required key (an object of ") + key + " by name)");
        return 0;
    }
    int count = 0;
    for (const auto& [name, entry] : (*doc)[key].items()) {
        if (!entry.is_object()) errors.Add(shown, name, "", "expected an object");
        else count += each(name, entry) ? 1 : 0;
    }
    // An empty table also gives 0, so only `errors` tells it from a failed read.
    return count;
}

}  // namespace zs
