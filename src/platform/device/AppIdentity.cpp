/*
 * Lays the fields of a JSON file over built-in values, so each field ends up non-empty whatever
 * the file holds. Get reads the content file on first use and keeps the result for the process, so
 * a later change to the file is not seen.
 */
#include "platform/device/AppIdentity.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

AppIdentity BuiltIn() { return {"com.zombiesiege.shooter", "Zombie Siege", "1.0"}; }

}  // namespace

AppIdentity AppIdentity::Load(const std::string& path) {
    AppIdentity identity = BuiltIn();
    std::ifstream in(path);
    if (!in) {
        Log::Errorf("{}: cannot be read; the app's built-in identity is used", path);
        return identity;
    }
    // With exceptions off, a syntax error gives a discarded value, which is_object() rejects, so
    // broken JSON and a top-level array take the same way out.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        Log::Errorf("{}: not a JSON object; the app's built-in identity is used", path);
        return identity;
    }
    for (auto [field, value] : {std::pair{"packageId", &identity.packageId},
                                std::pair{"productName", &identity.productName},
                                std::pair{"version", &identity.version}}) {
        const auto it = doc.find(field);
        if (it != doc.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            *value = it->get<std::string>();
        else
            Log::Errorf("{}: '{}' is missing or not a non-empty string; '{}' is used", path,
                        field, *value);
    }
    return identity;
}

const AppIdentity& AppIdentity::Get() {
    static const AppIdentity identity = Load(ContentPath("app.json"));
    return identity;
}

}  // namespace zs
