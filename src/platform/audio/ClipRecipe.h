#pragma once
// A synthesised clip as written in content/audio/clips.json: a length and layers mixed
// together, each a generator with an envelope and filters. docs/audio.md lists the fields.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zs {

enum class LayerType : std::uint8_t { tone, noise, notes, drums, drips };
enum class Wave : std::uint8_t { sine, square, triangle, saw };
enum class NoiseColour : std::uint8_t { white, pink, brown };

struct Note {
    float freq;   // Hz; 0 is a rest
    float beats;
};

struct LayerSpec {
    LayerType type = LayerType::tone;
    Wave wave = Wave::sine;
    NoiseColour colour = NoiseColour::white;
    float start = 0, duration = -1;       // s; -1: to the clip's end
    float gain = 1;
    float attack = 0.005f, decay = 0, release = 0.01f;  // s; decay: exponential time constant
    float freq = 440, freqEnd = 0;        // Hz; freqEnd 0: no sweep
    float duty = 0.5f;                    // square waves
    float vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    float tremoloHz = 0, tremoloDepth = 0;  // depth 0..1
    float lowpass = 0, lowpassEnd = 0, highpass = 0;  // Hz; 0: off
    float bpm = 120, step = 0.25f;        // notes and drums; step in beats per pattern cell
    float gate = 0.9f, noteDecay = 0;     // notes: sounding part of each note, its decay
    float rate = 1, freqMin = 800, freqMax = 2000;  // drips: per second, pitch range
    std::uint32_t seed = 1;
    std::vector<Note> notes;              // notes: played in order, repeated to fill
    std::string pattern;                  // drums: k kick, s snare, h hat, c clack, . rest
};

struct ClipRecipe {
    std::string name;
    float length = 1;   // s
    float peak = 0.9f;  // the mix is scaled so its largest sample is this (0..1)
    bool loop = false;  // seamless: the tail is cross-faded into the head
    std::vector<LayerSpec> layers;
};

/// Reads one entry. Problems are appended to `errors` as "file: entry: field: what";
/// returns false when the entry cannot be used.
bool ParseClipRecipe(const nlohmann::json& j, const std::string& file, const std::string& entry,
                   ClipRecipe& out, std::vector<std::string>& errors);

/// "A4" → 440 Hz, "C#5", "Eb3"; "r" → 0 (rest). False for anything else.
bool ParseNoteName(const std::string& token, float& freq);

}  // namespace zs
