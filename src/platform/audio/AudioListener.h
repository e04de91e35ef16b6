#pragma once
// The master volume over every sound of the process (the game's sound switch sets it to
// 1 or 0). Lives beyond engines and scene loads, like the device.

namespace zs {

class AudioListener {
public:
    static float volume();
    /// Clamped to 0..1; takes effect at once on every playing sound.
    static void SetVolume(float volume);
};

}  // namespace zs
