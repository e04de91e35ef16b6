/*
 * Checks a level's JSON and gives either a LevelPlan or issues and no plan. Parse reads the common
 * keys, then takes one of two branches: timed levels need areas, the others need waves, and each
 * branch rejects the other's key. Keys ties one JSON object to its position in the file, so a
 * failed read reports itself there and yields a fallback, which lets parsing go on and find more
 * faults. Place names are looked up in the map's places, so the map has to be read first.
 */
#include "scenes/LevelFile.h"

#include <cmath>
#include <numbers>
#include <set>

namespace zs {
namespace {

using nlohmann::json;

// Keep equal to LevelNodes::kLevelCount. LevelNodes::Add passes over higher numbers without a
// word, relying on the range check made here.
constexpr int kLevels = 20;

/// Typed reads of one JSON object that report into the level's errors.
class Keys {
public:
    // Keeps references to the JSON, the file name and the error list, so all three must outlive
    // this object; only the entry text is its own.
    Keys(const json& j, const std::string& file, std::string entry, ContentErrors& errors)
        : j_(j), file_(file), entry_(std::move(entry)), errors_(errors) {}

    void Allow(std::initializer_list<const char*> keys) const {
        std::set<std::string> ok(keys.begin(), keys.end());
        // Any checked object may carry a "comment" key, for notes in the content.
        ok.insert("comment");
        for (const auto& [k, _] : j_.items())
            if (!ok.count(k)) Bad(k, "unknown key");
    }
    bool Has(const char* k) const { return j_.contains(k); }
    void Bad(const std::string& field, const std::string& message) const {
        errors_.Add(file_, entry_, field, message);
    }
    // The limits are inclusive and apply to a value that is present. The fallback is not checked,
    // so it may lie outside them, as 0 does for a missing level number.
    double Number(const char* k, double fallback, double min, double max, bool required = false) const {
        if (!j_.contains(k)) {
            if (required) Bad(k, "missing required key");
            return fallback;
        }
        // A const json must not be indexed with an absent key, which is why contains is asked
        // first here and in the other reads.
        const json& v = j_[k];
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
            Bad(k, "expected a number from " + Fmt(min) + " to " + Fmt(max) + ", got " + v.dump());
            return fallback;
        }
        return v.get<double>();
    }
    int Int(const char* k, int fallback, int min, int max, bool required = false) const {
        // Tests the JSON type, not the value, so 3.0 is refused where 3 is accepted. An absent key
        // falls through to Number, which reports it if required.
        if (j_.contains(k) && !j_[k].is_number_integer()) {
            Bad(k, "expected a whole number, got " + j_[k].dump());
            return fallback;
        }
        return static_cast<int>(Number(k, fallback, min, max, required));
    }
    std::string String(const char* k, bool required) const {
        if (!j_.contains(k)) {
            if (required) Bad(k, "missing required key");
            return {};
        }
        if (!j_[k].is_string()) {
            Bad(k, "expected a string, got " + j_[k].dump());
            return {};
        }
        return j_[k].get<std::string>();
    }
    bool Bool(const char* k) const {
        if (!j_.contains(k)) return false;
        if (!j_[k].is_boolean()) Bad(k, "expected true or false");
        return j_[k].is_boolean() && j_[k].get<bool>();
    }
    /// [x,y,z] under `k`, or of a place named by the string under `k` in places[group].
    std::optional<json> Place(const char* k, const json& places, const char* group) const {
        if (!j_.contains(k)) {
            Bad(k, "missing required key");
            return std::nullopt;
        }
        const json& v = j_[k];
        // Anything but a string is taken as coordinates and returned unchecked; the callers test
        // its shape and word the message.
        if (!v.is_string()) return v;
        const std::string name = v.get<std::string>();
        // Each group has its own names, so a start and a spawn place may share one.
        if (places.contains(group) && places[group].contains(name)) return places[group][name];
        Bad(k, "the map has no " + std::string(group) + " place named '" + name + "'");
        return std::nullopt;
    }
    // May leave out half written when it fails. The callers then add an issue, and the plan is
    // dropped.
    static bool ToVec(const json& v, Vec3& out) {
        if (!v.is_array() || v.size() != 3) return false;
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }
    const json& j() const { return j_; }
    const std::string& entry() const { return entry_; }

private:
    // to_string writes six decimals, so 600 comes as "600.000000". Cutting the zeros stops at the
    // point, which goes next, leaving "600"; 1.5 ends as "1.5".
    static std::string Fmt(double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const json& j_;
    const std::string& file_;
    std::string entry_;
    ContentErrors& errors_;
};

void ReadStart(const Keys& k, const json& places, LevelPlan& level) {
    auto start = k.Place("start", places, "starts");
    if (!start) return;
    const json& s = *start;
    // Unlike a spawn place, a start is an object, as it can carry a yaw beside the position.
    if (s.is_object() && s.contains("position") && Keys::ToVec(s["position"], level.start)) {
        if (s.contains("yaw") && s["yaw"].is_number()) level.startYaw = s["yaw"].get<float>();
        return;
    }
    k.Bad("start", "expected {\"position\": [x,y,z], \"yaw\": degrees}, got " + s.dump());
}

// Expands each entry into `count` separate spawns, so the plan holds single zombies and knows
// nothing of groups.
void ReadSpawns(const json& list, const std::string& file, const std::string& where, const json& places,
                const std::function<bool(const std::string&)>& templateExists, ContentErrors& errors,
                LevelPlan::Wave& wave) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Keys s(list[i], file, where + ".spawns[" + std::to_string(i) + "]", errors);
        if (!list[i].is_object()) {
            s.Bad("", "expected a spawn object");
            continue;
        }
        s.Allow({"at", "zombie", "delay", "count", "interval", "spread", "special"});
        LevelPlan::Spawn base;
        // Place reports a missing key or unknown name itself, so this message is only for a value
        // of the wrong shape.
        if (auto at = s.Place("at", places, "spawns"); at && !Keys::ToVec(*at, base.position))
            s.Bad("at", "expected a spawn place name or [x,y,z], got " + at->dump());
        base.zombie = s.String("zombie", true);
        if (!base.zombie.empty() && !templateExists(base.zombie))
            s.Bad("zombie", "no template named '" + base.zombie + "'");
        base.delay = static_cast<float>(s.Number("delay", 0, 0, 600));
        base.special = s.Bool("special");
        const int count = s.Int("count", 1, 1, 50);
        const float interval = static_cast<float>(s.Number("interval", 0, 0, 120));
        const float spread = static_cast<float>(s.Number("spread", 1.2, 0, 20));
        // A group stands on a small ring around its place, so no two zombies share a spot.
        for (int n = 0; n < count; ++n) {
            LevelPlan::Spawn one = base;
            // A lone zombie stands exactly on its place. Four with spread 1.2 stand 1.2 away from
            // it at quarter turns: +x, +z, -x, -z.
            if (count > 1) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(count);
                one.position += Vec3{std::cos(a), 0, std::sin(a)} * spread;
            }
            // With delay 2, interval 1.5 and count 3 the zombies get delays 2, 3.5 and 5.
            one.delay += interval * static_cast<float>(n);
            wave.spawns.push_back(one);
        }
    }
}

}  // namespace

std::optional<LevelPlan> LevelFile::Parse(const json& doc, const std::string& file, const json& places,
                                          const std::function<bool(const std::string&)>& templateExists,
                                          ContentErrors& errors) {
    // The list may already hold issues from the map or other levels, so the test at the end
    // compares counts instead of asking whether it is empty.
    const std::size_t before = errors.issues().size();
    Keys k(doc, file, "", errors);
    if (!doc.is_object()) {
        k.Bad("", "expected a level object");
        return std::nullopt;
    }
    k.Allow({"level", "map", "type", "time", "target", "reward", "objective", "start", "waves", "areas"});
    LevelPlan level;
    level.file = file;
    level.number = k.Int("level", 0, 1, kLevels, true);
    level.map = k.String("map", true);
    const std::string type = k.String("type", true);
    if (type == "TimeBased") level.type = LevelPlan::kTimeBased;
    else if (type == "TargetBased") level.type = LevelPlan::kTargetBased;
    else if (!type.empty()) k.Bad("type", "expected \"TimeBased\" or \"TargetBased\", got \"" + type + "\"");
    const bool timed = level.type == LevelPlan::kTimeBased;
    // A timed level must give time and target, each at least 1. For the others both are optional
    // and may be 0.
    level.time = static_cast<float>(k.Number("time", 0, timed ? 1 : 0, 3600, timed));
    level.target = k.Int("target", 0, timed ? 1 : 0, 1000, timed);
    level.reward = k.Int("reward", 0, 0, 100000);
    level.objective = k.String("objective", false);
    ReadStart(k, places, level);

    if (timed) {
        if (k.Has("waves")) k.Bad("waves", "a TimeBased level spawns in its areas and has no waves");
        if (!k.Has("areas") || !doc["areas"].is_array() || doc["areas"].empty())
            k.Bad("areas", "a TimeBased level needs at least one spawn area");
        else
            for (std::size_t i = 0; i < doc["areas"].size(); ++i) {
                // Serves only to report: doc["areas"] is an array, so the typed reads by key do
                // not apply to it.
                Keys a(doc["areas"], file, "areas", errors);
                // A copy, so that a name can be replaced by the area it stands for; both forms
                // then pass the same shape check.
                json one = doc["areas"][i];
                if (one.is_string()) {
                    const std::string name = one.get<std::string>();
                    if (!places.contains("areas") || !places["areas"].contains(name)) {
                        a.Bad("areas[" + std::to_string(i) + "]", "the map has no areas place named '" + name + "'");
                        continue;
                    }
                    one = places["areas"][name];
                }
                LevelPlan::Area area;
                if (!one.is_object() || !one.contains("center") || !one.contains("size") ||
                    !Keys::ToVec(one["center"], area.center) || !Keys::ToVec(one["size"], area.size))
                    a.Bad("areas[" + std::to_string(i) + "]", "expected {\"center\": [x,y,z], \"size\": [x,y,z]}");
                else level.areas.push_back(area);
            }
    } else {
        if (k.Has("areas")) k.Bad("areas", "a TargetBased level spawns from its waves and has no areas");
        if (!k.Has("waves") || !doc["waves"].is_array() || doc["waves"].empty()) {
            k.Bad("waves", "a TargetBased level needs at least one wave");
        } else {
            for (std::size_t w = 0; w < doc["waves"].size(); ++w) {
                const json& wj = doc["waves"][w];
                const std::string where = "waves[" + std::to_string(w) + "]";
                Keys wk(wj, file, where, errors);
                if (!wj.is_object() || !wj.contains("spawns") || !wj["spawns"].is_array() || wj["spawns"].empty()) {
                    wk.Bad("spawns", "a wave needs a list of at least one spawn");
                    // Skipping a wave shifts the ones after it, which does no harm because the
                    // issue just added already rules out the plan.
                    continue;
                }
                wk.Allow({"spawns"});
                LevelPlan::Wave wave;
                ReadSpawns(wj["spawns"], file, where, places, templateExists, errors, wave);
                level.waves.push_back(std::move(wave));
            }
        }
    }
    // A single issue added since the start rejects the whole level, so callers never see a plan
    // with fallbacks in place of bad values.
    if (errors.issues().size() != before) return std::nullopt;
    return level;
}

}  // namespace zs
