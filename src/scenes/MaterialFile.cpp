/*
 * Turns each entry of the material table into a Material and registers it. JsonFile::ReadTable
 * drives the work and calls the lambda once per object entry. The lambda checks every field,
 * collects the faults, and registers the material only if there were none.
 */
#include "scenes/MaterialFile.h"

#include "platform/render/Materials.h"
#include "scenes/JsonFile.h"

namespace zs {

int MaterialFile::Load(const std::filesystem::path& path, const std::string& shown, ContentErrors& errors) {
    return JsonFile::ReadTable(path, shown, "materials", errors, [&](const std::string& name, const nlohmann::json& entry) {
        auto m = std::make_shared<Material>(name);
        // Cleared by any fault below without leaving the lambda, so one run reports all the bad
        // fields of an entry.
        bool ok = true;
        const auto colour = [&](const char* field, Color& out) {
            // An absent colour keeps the Material's default. The test is also needed because
            // `entry` is const, where operator[] must not be given a missing key.
            if (!entry.contains(field)) return;
            try {
                out = JsonCodec<Color>::from(entry[field]);
            } catch (const ReflectError& e) {
                errors.Add(shown, name, field, e.message);
                ok = false;
            }
        };
        colour("color", m->color);
        colour("emissionColor", m->emissionColor);
        if (entry.contains("surface")) {
            const auto& v = entry["surface"];
            // get_ref throws on a value that is not a string, so the type is tested first and both
            // cases end in the same message.
            const auto kind = v.is_string() ? Surfaces::Parse(v.get_ref<const std::string&>()) : std::nullopt;
            if (!kind) {
                errors.Add(shown, name, "surface", "no surface " + v.dump() + " (" + Surfaces::NameList() + ")");
                ok = false;
            } else {
                m->surface = *kind;
            }
        }
        if (entry.contains("floats")) {
            if (!entry["floats"].is_object()) {
                errors.Add(shown, name, "floats", "expected an object of numbers by property name");
                ok = false;
            } else {
                for (const auto& [prop, v] : entry["floats"].items()) {
                    if (!v.is_number()) {
                        errors.Add(shown, name, "floats." + prop, "expected a number, got " + v.dump());
                        ok = false;
                    } else {
                        m->SetFloat(prop, v.get<float>());
                    }
                }
            }
        }
        for (const auto& [key, v] : entry.items())
            if (key != "color" && key != "emissionColor" && key != "floats" && key != "surface" &&
                key != "comment") {
                errors.Add(shown, name, key, "unknown field of a material");
                ok = false;
            }
        // Registration happens entry by entry, so good materials stay registered even when a later
        // one is at fault.
        if (ok) Materials::Register(std::move(m));
        return ok;
    });
}

}  // namespace zs
