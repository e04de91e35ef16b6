/*
 * Renders a recipe in three stages. Source generates a layer's raw samples, AddLayer filters and
 * shapes them and adds them into the shared mix, and Render folds loops and scales the result.
 * Oscillator phases, filter memories and random generators are local to a layer or a hit, so
 * layers do not affect each other before the final scaling. Randomness comes only from the layer's
 * seed, so the same build gives the same samples for a recipe each time.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zs {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Rng {
    std::uint32_t s;
    // Xorshift never leaves a state of zero, so seed 0 is replaced by 1.
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 1) {}
    float Next01() {  // xorshift32
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The result can
        // be 0 but never 1, which the logarithm for the drips relies on.
        return (s >> 8) * (1.0f / 16777216.0f);
    }
    float Bipolar() { return Next01() * 2.0f - 1.0f; }
};

float Osc(Wave w, float phase, float duty) {  // phase in [0, 1)
    switch (w) {
    case Wave::sine: return std::sin(kTwoPi * phase);
    case Wave::square: return phase < duty ? 1.0f : -1.0f;
    // Starts at +1 for phase 0, falls to -1 at 0.5 and climbs back.
    case Wave::triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::saw: return 2.0f * phase - 1.0f;
    }
    return 0;
}

// Pink and brown noise are filtered white noise, so the fields carry over from sample to sample
// and one object must serve one stream.
struct Noise {
    Rng rng;
    NoiseColour colour;
    float b0 = 0, b1 = 0, b2 = 0, brown = 0;
    float Next() {
        const float w = rng.Bipolar();
        switch (colour) {
        case NoiseColour::white: return w;
        case NoiseColour::pink:  // three-pole approximation of a -3 dB/octave slope
            b0 = 0.99765f * b0 + w * 0.0990460f;
            b1 = 0.96300f * b1 + w * 0.2965164f;
            b2 = 0.57000f * b2 + w * 1.0526913f;
            return (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
        case NoiseColour::brown:
            // A leaky running sum: the division pulls it back towards zero, so it cannot drift
            // away.
            brown = (brown + 0.02f * w) / 1.02f;
            return brown * 3.5f;
        }
        return w;
    }
};

// Two one-pole sections in series: a gentle 12 dB/octave slope that cannot ring or blow up.
struct Filter {
    // Memory of the sections; a Filter must see one signal only, in order, from its first sample.
    float lp1 = 0, lp2 = 0, hp1 = 0, hp2 = 0;
    // The share of the remaining distance a section covers per sample, between 0 and 1 for a
    // positive cutoff: 1000 Hz at 44100 gives about 0.13.
    static float Coef(float hz, int rate) { return 1.0f - std::exp(-kTwoPi * hz / rate); }
    float Lowpass(float x, float a) {
        lp1 += a * (x - lp1);
        lp2 += a * (lp1 - lp2);
        return lp2;
    }
    // Each section subtracts its own low-passed copy, which leaves the highs.
    float Highpass(float x, float a) {
        hp1 += a * (x - hp1);
        const float y = x - hp1;
        hp2 += a * (y - hp2);
        return y - hp2;
    }
};

// Moves by equal ratios in equal times, as pitch is heard: 150 to 45 is about 82 halfway, not
// 97.5. A target of 0 means no sweep.
float Sweep(float from, float to, float t01) {
    return to > 0 ? from * std::pow(to / from, t01) : from;
}

// Percussion, added into buf from sample `at`.
void Hit(char kind, std::vector<float>& buf, std::size_t at, int rate, Rng& rng) {
    const float len = kind == 'k' ? 0.3f : kind == 's' ? 0.2f : kind == 'h' ? 0.06f : 0.08f;
    const std::size_t n = static_cast<std::size_t>(len * rate);
    Filter f;
    float phase = 0, phase2 = 0;
    // A hit that starts near the end of the buffer is cut off there.
    for (std::size_t i = 0; i < n && at + i < buf.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = 0;
        if (kind == 'k') {  // falling sine thump
            // Adding up frequency / rate keeps the wave continuous while the pitch moves; sin(f *
            // t) with a changing f would not.
            phase += Sweep(150, 45, std::min(t / 0.12f, 1.0f)) / rate;
            v = std::sin(kTwoPi * phase) * std::exp(-t / 0.12f);
        } else if (kind == 's') {  // noise crack over a short body tone
            phase += 190.0f / rate;
            v = f.Highpass(rng.Bipolar(), Filter::Coef(1200, rate)) * std::exp(-t / 0.07f) * 0.8f +
                std::sin(kTwoPi * phase) * std::exp(-t / 0.04f) * 0.5f;
        } else if (kind == 'h') {
            v = f.Highpass(rng.Bipolar(), Filter::Coef(7000, rate)) * std::exp(-t / 0.018f) * 0.6f;
        } else {  // 'c': metal on metal, two inharmonic partials and a noise tick
            phase += 910.0f / rate;
            phase2 += 1470.0f / rate;
            v = (std::sin(kTwoPi * phase) + 0.7f * std::sin(kTwoPi * phase2)) * std::exp(-t / 0.03f) * 0.5f +
                f.Highpass(rng.Bipolar(), Filter::Coef(2000, rate)) * std::exp(-t / 0.008f);
        }
        buf[at + i] += v;
    }
}

void Drip(std::vector<float>& buf, std::size_t at, int rate, float freq, float gain) {
    const std::size_t n = static_cast<std::size_t>(0.15f * rate);
    float phase = 0;
    for (std::size_t i = 0; i < n && at + i < buf.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        phase += Sweep(freq, freq * 1.7f, std::min(t / 0.025f, 1.0f)) / rate;  // the rising "plink"
        buf[at + i] += gain * std::sin(kTwoPi * phase) * std::exp(-t / 0.03f);
    }
}

// The raw generator output of one layer, n samples.
std::vector<float> Source(const LayerSpec& l, std::size_t n, int rate) {
    std::vector<float> out(n, 0.0f);
    const float dur = static_cast<float>(n) / rate;
    Rng rng(l.seed);
    switch (l.type) {
    case LayerType::tone: {
        float phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / rate;
            float f = Sweep(l.freq, l.freqEnd, t / dur);
            if (l.vibratoDepth > 0)
                f *= std::pow(2.0f, l.vibratoDepth / 12.0f * std::sin(kTwoPi * l.vibratoHz * t));
            out[i] = Osc(l.wave, phase, l.duty);
            phase += f / rate;
            // Osc expects a phase in [0, 1), and wrapping also keeps float precision on long
            // clips.
            phase -= std::floor(phase);
        }
        break;
    }
    case LayerType::noise: {
        Noise noise{rng, l.colour};
        for (float& v : out) v = noise.Next();
        break;
    }
    case LayerType::notes: {
        const float beat = 60.0f / l.bpm;
        std::size_t i = 0, k = 0;
        float phase = 0;
        while (i < n) {
            const Note& note = l.notes[k++ % l.notes.size()];
            // One beat at 120 bpm is 0.5 s, or 22050 samples at 44100. The minimum of 1 makes sure
            // that even the shortest note moves i on, so the loop ends.
            const std::size_t len = std::max<std::size_t>(1, static_cast<std::size_t>(note.beats * beat * rate));
            const float sounding = note.beats * beat * l.gate;
            for (std::size_t j = 0; j < len && i < n; ++j, ++i) {
                // A rest leaves its samples at zero while i still advances.
                if (note.freq <= 0) continue;
                const float t = static_cast<float>(j) / rate;
                float env = std::min(1.0f, t / std::max(l.attack, 1e-4f));
                if (l.noteDecay > 0) env *= std::exp(-t / l.noteDecay);
                // Past the gate the note fades over 20 ms rather than stopping with a click. With
                // gate 0.9 and a 0.5 s note, the fade begins at 0.45 s.
                if (t > sounding) env *= std::max(0.0f, 1.0f - (t - sounding) / 0.02f);
                float f = note.freq;
                if (l.vibratoDepth > 0)
                    f *= std::pow(2.0f, l.vibratoDepth / 12.0f * std::sin(kTwoPi * l.vibratoHz * t));
                out[i] = env * Osc(l.wave, phase, l.duty);
                phase += f / rate;
                phase -= std::floor(phase);
            }
        }
        break;
    }
    case LayerType::drums: {
        // Step 0.25 at 120 bpm is 0.125 s per pattern character; the pattern repeats until the
        // layer is full.
        const float cell = l.step * 60.0f / l.bpm;
        std::size_t k = 0;
        for (float t = 0; t < dur; t += cell, ++k) {
            const char c = l.pattern[k % l.pattern.size()];
            if (c != '.' && c != ' ') Hit(c, out, static_cast<std::size_t>(t * rate), rate, rng);
        }
        break;
    }
    case LayerType::drips: {
        if (l.rate <= 0) break;
        // Gaps are drawn from an exponential distribution with mean 1 / rate, so drips fall
        // irregularly but average rate per second.
        for (float t = -std::log(1.0f - rng.Next01()) / l.rate; t < dur;
             t += -std::log(1.0f - rng.Next01()) / l.rate) {
            const float f = l.freqMin + (l.freqMax - l.freqMin) * rng.Next01();
            Drip(out, static_cast<std::size_t>(t * rate), rate, f, 0.4f + 0.6f * rng.Next01());
        }
        break;
    }
    }
    return out;
}

void AddLayer(const LayerSpec& l, std::vector<float>& mix, int rate) {
    const std::size_t begin = static_cast<std::size_t>(l.start * rate);
    if (begin >= mix.size()) return;
    std::size_t n = mix.size() - begin;
    // A negative duration runs to the end of the mix, which for a loop includes the overhang that
    // Render folds back.
    if (l.duration >= 0) n = std::min(n, static_cast<std::size_t>(l.duration * rate));
    if (n == 0) return;
    std::vector<float> src = Source(l, n, rate);
    const float dur = static_cast<float>(n) / rate;
    Filter filter;
    const float hp = l.highpass > 0 ? Filter::Coef(l.highpass, rate) : 0;
    const float lp = l.lowpass > 0 ? Filter::Coef(l.lowpass, rate) : 0;
    const bool lpSweep = l.lowpass > 0 && l.lowpassEnd > 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = src[i];
        if (lpSweep) v = filter.Lowpass(v, Filter::Coef(Sweep(l.lowpass, l.lowpassEnd, t / dur), rate));
        else if (lp > 0) v = filter.Lowpass(v, lp);
        if (hp > 0) v = filter.Highpass(v, hp);
        float env = l.attack > 0 ? std::min(1.0f, t / l.attack) : 1.0f;
        if (l.decay > 0) env *= std::exp(-t / l.decay);
        // Linear fade to the layer's end: with a release of 0.01 s, a sample 0.005 s before the
        // end is halved. It multiplies with attack and decay, so they may overlap.
        if (l.release > 0 && dur - t < l.release) env *= (dur - t) / l.release;
        if (l.tremoloDepth > 0)
            env *= 1.0f - l.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * l.tremoloHz * t));
        mix[begin + i] += v * env * l.gain;
    }
}

}  // namespace

std::vector<float> ClipSynth::Render(const ClipRecipe& recipe, int rate) {
    const std::size_t n = static_cast<std::size_t>(std::lround(recipe.length * rate));
    // A loop renders past its end and folds the overhang into the head, so the last sample
    // runs on into the first.
    const std::size_t fade = recipe.loop ? std::min<std::size_t>(n / 4, static_cast<std::size_t>(0.3f * rate)) : 0;
    std::vector<float> mix(n + fade, 0.0f);
    for (const LayerSpec& l : recipe.layers) AddLayer(l, mix, rate);
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / fade;
        // At i = 0 the head is wholly mix[n], the sample that followed mix[n - 1] in the render.
        // The square roots keep the summed power level for unrelated signals.
        mix[i] = mix[i] * std::sqrt(w) + mix[n + i] * std::sqrt(1.0f - w);
    }
    mix.resize(n);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // A silent mix stays silent instead of being divided by zero.
    if (peak > 0) {
        const float k = recipe.peak / peak;
        for (float& v : mix) v *= k;
    }
    return mix;
}

const char* ClipSynth::BuildStamp() { return __DATE__ " " __TIME__; }

}  // namespace zs
