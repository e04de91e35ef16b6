#pragma once
// Renders a ClipRecipe into mono samples: oscillators, noise, drum hits and drips, each with
// an envelope and one- or two-pole filters, mixed and scaled to the clip's peak.

#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace zs {

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    /// Exactly round(length × rate) samples, every one within ±peak.
    static std::vector<float> Render(const ClipRecipe& recipe, int rate = kSampleRate);
    /// Changes with every build of the synthesiser, so clips cached by another build are
    /// rendered again rather than trusted.
    static const char* BuildStamp();
};

}  // namespace zs
