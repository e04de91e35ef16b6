/*
 * Turns one JSON entry into a ClipRecipe, checking types, names and ranges on the way.
 * ParseClipRecipe walks the entry's keys and hands numbers and layers to a Reader, which fills the
 * specs and gathers messages. A bad field does not end the walk, so one run can report several
 * problems. The Reader's single ok flag decides the result for the whole entry.
 */
#include "platform/audio/ClipRecipe.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

namespace zs {
namespace {

// Ties a JSON key to the LayerSpec member it fills and the inclusive range it may take.
struct FloatField {
    const char* name;
    float LayerSpec::*member;
    float min, max;
};

// The ranges bind written values only. Defaults such as duration -1 or freqEnd 0 lie outside them
// on purpose: they mean "not given", and leaving the key out is the way to get them.
const FloatField kFloats[] = {
    {"start", &LayerSpec::start, 0, 600},          {"duration", &LayerSpec::duration, 0, 600},
    {"gain", &LayerSpec::gain, 0, 4},              {"attack", &LayerSpec::attack, 0, 60},
    {"decay", &LayerSpec::decay, 0, 60},           {"release", &LayerSpec::release, 0, 60},
    {"freq", &LayerSpec::freq, 1, 20000},          {"freqEnd", &LayerSpec::freqEnd, 1, 20000},
    {"duty", &LayerSpec::duty, 0.01f, 0.99f},      {"vibratoHz", &LayerSpec::vibratoHz, 0, 100},
    {"vibratoDepth", &LayerSpec::vibratoDepth, 0, 24}, {"tremoloHz", &LayerSpec::tremoloHz, 0, 100},
    {"tremoloDepth", &LayerSpec::tremoloDepth, 0, 1}, {"lowpass", &LayerSpec::lowpass, 1, 20000},
    {"lowpassEnd", &LayerSpec::lowpassEnd, 1, 20000}, {"highpass", &LayerSpec::highpass, 1, 20000},
    {"bpm", &LayerSpec::bpm, 20, 400},             {"step", &LayerSpec::step, 0.03125f, 16},
    {"gate", &LayerSpec::gate, 0.05f, 1},          {"noteDecay", &LayerSpec::noteDecay, 0, 60},
    {"rate", &LayerSpec::rate, 0, 100},            {"freqMin", &LayerSpec::freqMin, 1, 20000},
    {"freqMax", &LayerSpec::freqMax, 1, 20000},
};

// The index of the match becomes the enum value, so each name table must list its names in the
// order of its enum. On no match out keeps its value.
template <class E, std::size_t N>
bool Pick(const std::string& s, const char* const (&names)[N], E& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (s == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

const char* const kTypes[] = {"tone", "noise", "notes", "drums", "drips"};
const char* const kWaves[] = {"sine", "square", "triangle", "saw"};
const char* const kColours[] = {"white", "pink", "brown"};

// Carries the message prefix and the ok flag through one entry. The flag only goes from true to
// false, and errors belongs to the caller and must outlive the reader.
class Reader {
public:
    Reader(const std::string& file, const std::string& entry, std::vector<std::string>& errors)
        : prefix_(file + ": " + entry + ": "), errors_(errors) {}
    void Fail(const std::string& field, const std::string& what) {
        errors_.push_back(prefix_ + field + ": " + what);
        ok_ = false;
    }
    bool ok() const { return ok_; }

    void Number(const nlohmann::json& j, const std::string& field, float& out, float lo, float hi) {
        if (!j.is_number()) return Fail(field, "expected a number, got " + j.dump());
        const float v = j.get<float>();
        // Written as a negated "inside" test so that a NaN fails too. On failure out keeps its
        // default.
        if (!(v >= lo && v <= hi))
            return Fail(field, j.dump() + " is outside " + Str(lo) + ".." + Str(hi));
        out = v;
    }

    // Returns the flag of the whole entry, not of this layer alone: after an earlier failure a
    // good layer is still checked but not added.
    bool Layer(const nlohmann::json& j, const std::string& where, LayerSpec& l) {
        if (!j.is_object()) {
            Fail(where, "expected an object");
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const std::string field = where + "." + key;
            const nlohmann::json& v = it.value();
            if (key == "type" || key == "wave" || key == "colour" || key == "pattern" || key == "notes") {
                if (!v.is_string()) {
                    Fail(field, "expected a string, got " + v.dump());
                    continue;
                }
                const std::string s = v.get<std::string>();
                if (key == "type" && !Pick(s, kTypes, l.type)) Fail(field, "unknown layer type '" + s + "'");
                if (key == "wave" && !Pick(s, kWaves, l.wave)) Fail(field, "unknown wave '" + s + "'");
                if (key == "colour" && !Pick(s, kColours, l.colour)) Fail(field, "unknown colour '" + s + "'");
                if (key == "pattern") Pattern(s, field, l);
                if (key == "notes") Notes(s, field, l);
                continue;
            }
            if (key == "seed") {
                // Negative numbers and numbers with a fraction part, even 3.0, are refused here.
                if (!v.is_number_unsigned()) Fail(field, "expected a whole number, got " + v.dump());
                else l.seed = v.get<std::uint32_t>();
                continue;
            }
            bool known = false;
            for (const FloatField& f : kFloats)
                if (key == f.name) {
                    Number(v, field, l.*f.member, f.min, f.max);
                    known = true;
                }
            if (!known) Fail(field, "unknown field");
        }
        if (!j.contains("type")) Fail(where + ".type", "missing");
        // The synthesiser takes its note and drum index modulo the size of these lists, so an
        // empty one must not get through.
        if (l.type == LayerType::notes && l.notes.empty()) Fail(where + ".notes", "missing");
        if (l.type == LayerType::drums && l.pattern.empty()) Fail(where + ".pattern", "missing");
        return ok_;
    }

private:
    static std::string Str(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    void Pattern(const std::string& s, const std::string& field, LayerSpec& l) {
        for (char c : s)
            if (c != 'k' && c != 's' && c != 'h' && c != 'c' && c != '.' && c != ' ')
                return Fail(field, std::string("unknown drum '") + c + "'");
        l.pattern = s;
    }
    // Tokens are split at white space, each a pitch with an optional "/beats": "A4/2 r/0.5 C5" is
    // two beats of A4, half a beat of rest and one beat of C5.
    void Notes(const std::string& s, const std::string& field, LayerSpec& l) {
        std::istringstream in(s);
        std::string token;
        while (in >> token) {
            const auto slash = token.find('/');
            Note n{0, 1};
            const std::string pitch = token.substr(0, slash);
            char* end = nullptr;
            if (slash != std::string::npos) {
                const std::string beats = token.substr(slash + 1);
                n.beats = std::strtof(beats.c_str(), &end);
                // The empty check is needed for "A4/": strtof reads nothing there and leaves end
                // on the terminator, which would look like a full match.
                if (beats.empty() || *end != '\0' || !(n.beats > 0 && n.beats <= 64))
                    return Fail(field, "bad note length in '" + token + "'");
            }
            if (!ParseNoteName(pitch, n.freq)) return Fail(field, "bad note '" + token + "'");
            l.notes.push_back(n);
        }
    }

    std::string prefix_;
    std::vector<std::string>& errors_;
    bool ok_ = true;
};

}  // namespace

// Accepts a capital letter A to G, at most one # or b, and one octave digit 0 to 8. On failure
// freq is left as it was.
bool ParseNoteName(const std::string& t, float& freq) {
    if (t == "r") {
        freq = 0;
        return true;
    }
    // Semitones above C, because octave numbers step up at C, not at A.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (t.size() < 2 || t[0] < 'A' || t[0] > 'G') return false;
    int semi = kSemis[t[0] - 'A'];
    std::size_t i = 1;
    if (t[i] == '#') semi += 1, ++i;
    else if (t[i] == 'b') semi -= 1, ++i;
    // Exactly one character, the octave digit, must be left after the accidental.
    if (i + 1 != t.size() || t[i] < '0' || t[i] > '8') return false;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. C#5 gives 12 * 6 + 1 = 73, four semitones higher,
    // about 554 Hz. Cb4 gives 59, the same as B3.
    const int midi = 12 * (t[i] - '0' + 1) + semi;
    freq = 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
    return true;
}

bool ParseClipRecipe(const nlohmann::json& j, const std::string& file, const std::string& entry,
                   ClipRecipe& out, std::vector<std::string>& errors) {
    Reader r(file, entry, errors);
    // Reset first, so nothing from an earlier entry survives. On a false return out may be partly
    // filled.
    out = ClipRecipe{};
    out.name = entry;
    if (!j.is_object()) {
        r.Fail("(entry)", "expected an object");
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "length") r.Number(v, key, out.length, 0.001f, 600);
        else if (key == "peak") r.Number(v, key, out.peak, 0.01f, 1);
        else if (key == "loop") {
            if (!v.is_boolean()) r.Fail(key, "expected true or false, got " + v.dump());
            else out.loop = v.get<bool>();
        } else if (key == "layers") {
            if (!v.is_array() || v.empty()) {
                r.Fail(key, "expected a non-empty list");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                // A fresh spec for each layer, so fields left out take the defaults and not the
                // previous layer's values.
                LayerSpec l;
                if (r.Layer(v[i], "layers[" + std::to_string(i) + "]", l)) out.layers.push_back(std::move(l));
            }
        } else if (key != "comment") {
            // A "comment" key is let through unread; other unknown keys fail, which catches
            // misspelt fields.
            r.Fail(key, "unknown field");
        }
    }
    // Only these two are required; peak and loop fall back to the ClipRecipe defaults.
    if (!j.contains("length")) r.Fail("length", "missing");
    if (!j.contains("layers")) r.Fail("layers", "missing");
    return r.ok();
}

}  // namespace zs
