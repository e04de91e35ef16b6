/*
 * Turns the "sprites" table of a JSON file into drawn sprites and registers them. Load gives
 * JsonFile::ReadTable a callback that wraps an entry in its own Reader, whose `ok` flag drops to
 * false at the first fault and stays there. Make and Caption keep reading past many faults so that
 * one pass can report several, but they return no sprite once `ok` is false, so a faulty entry
 * does not reach SpriteRegistry.
 */
#include "scenes/SpriteFile.h"

#include <set>

#include <fmt/format.h>

#include "platform/engine/Reflect.h"
#include "platform/ui/SpriteCaption.h"
#include "platform/ui/SpriteRegistry.h"
#include "scenes/JsonFile.h"

namespace zs {
namespace {

using nlohmann::json;

// One list for all shapes: a "radius" on a circle is accepted but not read.
const std::set<std::string> kKeys{"shape", "size", "radius", "thickness", "color", "text", "textSize", "textColor", "comment"};

// Holds references to the callback's arguments, so it must not outlive the call that made it.
struct Reader {
    const std::string& file;
    const std::string& name;
    const json& entry;
    ContentErrors& errors;
    bool ok = true;

    void Error(const std::string& field, const std::string& message) {
        errors.Add(file, name, field, message);
        ok = false;
    }
    // The limit is inclusive: with `min` 4, a value of 4 passes and 3.9 is a fault. After a fault
    // `min` is returned so the caller can carry on, with `ok` recording that the result must be
    // dropped.
    float Number(const char* field, float min) {
        if (!entry.contains(field)) {
            Error(field, "missing required key");
            return min;
        }
        if (!entry[field].is_number() || entry[field].get<float>() < min) {
            Error(field,
                  fmt::format("expected a number, {} or more, got ", min) + entry[field].dump());
            return min;
        }
        return entry[field].get<float>();
    }
    Color ColorOf(const char* field) {  // white unless given
        if (!entry.contains(field)) return {1, 1, 1, 1};
        try {
            return JsonCodec<Color>::from(entry[field]);
        } catch (const ReflectError& e) {
            Error(field, e.message);
            return {1, 1, 1, 1};
        }
    }
};

// The words a banner carries: "text" across the middle, "textSize" pixels tall (half the
// height unless given), in "textColor" (white unless given).
std::shared_ptr<const Sprite> Caption(Reader& r, const Sprite& base) {
    const json& text = r.entry["text"];
    if (!text.is_string() || text.get<std::string>().empty()) {
        r.Error("text", "expected a line of text, got " + text.dump());
        return nullptr;
    }
    // The default is cut to whole pixels when drawn: a base 111 high gives 55.5, passed on as 55.
    const float size = r.entry.contains("textSize") ? r.Number("textSize", 4) : base.height() * 0.5f;
    const Color color = r.ColorOf("textColor");
    // After a fault, size and colour are only fallback values, so nothing is drawn with them.
    if (!r.ok) return nullptr;
    std::string error;
    auto drawn = SpriteCaption::Draw(base, text.get<std::string>(), static_cast<int>(size), color, error);
    if (!drawn) r.Error("text", error);
    return drawn;
}

std::shared_ptr<const Sprite> Make(Reader& r) {
    for (const auto& [key, _] : r.entry.items())
        if (!kKeys.count(key)) r.Error(key, "unknown field of a sprite");
    // Keeps 1 by 1 if the conversion throws; that passes the range test below, so a malformed size
    // is reported once, not twice.
    Vec2 size{1, 1};
    try {
        size = JsonCodec<Vec2>::from(r.entry.value("size", json()));
    } catch (const ReflectError& e) {
        r.Error("size", e.message);
    }
    if (size.x < 1 || size.y < 1 || size.x > 2048 || size.y > 2048)
        r.Error("size", "expected 1 to 2048 pixels a side");
    const Color color = r.ColorOf("color");
    const std::string shape = r.entry.value("shape", "");
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::shared_ptr<const Sprite> s;
    if (shape == "solid")
        s = Sprite::Solid(r.name, w, h, color);
    else if (shape == "rounded")
        s = Sprite::RoundedRect(r.name, w, h, r.Number("radius", 0), color);
    else if (shape == "circle")
        s = Sprite::Circle(r.name, w, color);
    else if (shape == "ring")
        s = Sprite::Ring(r.name, w, r.Number("thickness", 1), color);
    else
        r.Error("shape", "expected solid, rounded, circle or ring, got " +
                             r.entry.value("shape", json()).dump());
    // `ok` is tested as well as `s`, because a bad radius or thickness still yields a sprite,
    // drawn with the fallback number.
    if (s && r.ok && r.entry.contains("text")) s = Caption(r, *s);
    return r.ok ? s : nullptr;
}

}  // namespace

int SpriteFile::Load(const std::filesystem::path& path, const std::string& shown,
                     ContentErrors& errors) {
    return JsonFile::ReadTable(path, shown, "sprites", errors,
                               [&](const std::string& name, const json& entry) {
                                   Reader r{shown, name, entry, errors};
                                   auto sprite = Make(r);
                                   // False marks the entry as not registered; Make has already
                                   // reported the reason.
                                   if (!sprite) return false;
                                   SpriteRegistry::Add(std::move(sprite));
                                   return true;
                               });
}

}  // namespace zs
