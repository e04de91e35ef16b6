#pragma once
// A sound in memory: mono float samples in [-1, 1] at one sample rate, and its name.
// Clips are shared, immutable assets (std::shared_ptr<const AudioClip>).

#include <memory>
#include <string>
#include <vector>

namespace zs {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    /// Seconds.
    float length() const {
        return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.0f;
    }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zs
