/*
 * Turns a pose document into a list of clips, keeps one shared library per file name, and picks
 * the clip for a state by name prefix. Parsing reports a fault by throwing; Named() catches it,
 * logs it with the path and remembers null for that name.
 */
#include "platform/anim/PoseLibrary.h"

#include <fstream>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace zs {
namespace {

// A missing key means no motion, so it reads as zero. A key that is present must be an array of
// exactly three numbers, and `where` opens the error text.
Vec3 ReadVec3(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) return {0, 0, 0};
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw ReflectError{fmt::format("{}: field '{}': expected [x, y, z], got {}", where, key, v.dump())};
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

PoseLibrary PoseLibrary::FromJson(const nlohmann::json& doc) {
    PoseLibrary lib;
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
        throw ReflectError{"expected {\"clips\": [...]}"};
    for (const auto& c : doc["clips"]) {
        PoseClip clip;
        clip.match = c.value("match", std::string());
        const std::string where = fmt::format("clip '{}'", clip.match);
        // An empty match would be a prefix of every state name and so catch states meant to have
        // no pose.
        if (clip.match.empty()) throw ReflectError{"a clip without \"match\""};
        clip.cycles = c.value("cycles", 1.0f);
        if (!c.contains("bones") || !c["bones"].is_object()) throw ReflectError{where + ": expected \"bones\": {...}"};
        for (const auto& [bone, b] : c["bones"].items()) {
            const std::string at = where + ": bone '" + bone + "'";
            BoneMotion m;
            m.bone = bone;
            m.offset = ReadVec3(b, "offset", at);
            m.swing = ReadVec3(b, "swing", at);
            m.move = ReadVec3(b, "move", at);
            m.bob = ReadVec3(b, "bob", at);
            m.pivot = ReadVec3(b, "pivot", at);
            m.phase = b.value("phase", 0.0f);
            clip.bones.push_back(std::move(m));
        }
        lib.clips_.push_back(std::move(clip));
    }
    return lib;
}

std::shared_ptr<const PoseLibrary> PoseLibrary::Named(std::string_view file) {
    // The transparent comparator std::less<> lets find() take the string_view without building a
    // std::string.
    static std::map<std::string, std::shared_ptr<const PoseLibrary>, std::less<>> cache;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    const std::string path = ContentPath("anim/" + std::string(file) + ".json");
    std::shared_ptr<const PoseLibrary> lib;
    try {
        std::ifstream in(path);
        if (!in) throw ReflectError{"cannot read the file"};
        lib = std::make_shared<PoseLibrary>(FromJson(nlohmann::json::parse(in)));
    } catch (const ReflectError& e) {
        Log::Errorf("poses: {}: {}", path, e.message);
    } catch (const std::exception& e) {
        // Malformed JSON and values of the wrong type arrive here as nlohmann exceptions, not as
        // ReflectError.
        Log::Errorf("poses: {}: {}", path, e.what());
    }
    // Reached after a failure too, with lib still null, so the next call returns from the cache
    // without reading or logging again.
    cache.emplace(std::string(file), lib);
    return lib;
}

const PoseClip* PoseLibrary::Find(std::string_view stateName) const {
    const PoseClip* best = nullptr;
    // For "CrawlIdle_21", "Crawl" (5 characters) gives way to "CrawlIdle" (9) in either file
    // order. Between equal matches the first in the file stays, because the comparison is strict.
    for (const PoseClip& c : clips_)
        if (stateName.starts_with(c.match) && (!best || c.match.size() > best->match.size())) best = &c;
    // Points into clips_, so it is good only while this library lives.
    return best;
}

}  // namespace zs
