#include "scenes/JsonFile.h"

#include <fstream>
#include <sstream>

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
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        errors.Add(shown, "", "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace zs
