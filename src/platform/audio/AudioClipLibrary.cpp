/*
 * Holds validated recipes in specs_ and finished clips in cache_, both keyed by clip name. Get()
 * looks in memory, then on disk, and only then synthesises, storing the result in both places. A
 * load replaces the recipes and empties the memory cache, while clips already handed out live on
 * through their shared pointers.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/ClipSynth.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"

namespace zs {

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary library;
    return library;
}

bool AudioClipLibrary::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        // Set even though the read failed, so EnsureLoaded() does not try the file again on every
        // lookup.
        loaded_ = true;
        specs_.clear();
        cache_.clear();
        errors_ = {path + ": cannot be read"};
        Log::Error(errors_.back());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool AudioClipLibrary::LoadText(const std::string& text, const std::string& file) {
    loaded_ = true;
    specs_.clear();
    cache_.clear();
    errors_.clear();
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // turns into an error line.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
        errors_.push_back(file + ": not a JSON object with a \"clips\" object");
        Log::Error(errors_.back());
        return false;
    }
    for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
        ClipRecipe recipe;
        // Marks where this entry's errors begin, so that the loop below logs only those and not
        // the earlier entries' again.
        const std::size_t before = errors_.size();
        // The key comes from the re-serialised entry, so whitespace in the file does not affect
        // it, while a changed recipe value changes the text it is made from.
        if (ParseClipRecipe(it.value(), file, it.key(), recipe, errors_))
            specs_.emplace(it.key(), Entry{std::move(recipe), ClipDiskCache::Key(it.value().dump())});
        for (std::size_t i = before; i < errors_.size(); ++i) Log::Error(errors_[i]);
    }
    return true;
}

void AudioClipLibrary::EnsureLoaded() {
    if (!loaded_) Load(ContentPath("audio/clips.json"));
}

ClipPtr AudioClipLibrary::Get(const std::string& name) {
    EnsureLoaded();
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto recipe = specs_.find(name);
    if (recipe == specs_.end()) {
        Log::Errorf("audio: no clip named '{}'", name);
        return nullptr;
    }
    const Entry& entry = recipe->second;
    std::vector<float> samples;
    if (!disk_.Read(name, entry.key, ClipSynth::kSampleRate, samples)) {
        samples = ClipSynth::Render(entry.recipe);
        disk_.Write(name, entry.key, ClipSynth::kSampleRate, samples);
    }
    auto clip = std::make_shared<const AudioClip>(name, ClipSynth::kSampleRate, std::move(samples));
    cache_.emplace(name, clip);
    return clip;
}

// Asks whether a valid recipe exists, without rendering it; an entry rejected at load counts as
// absent.
bool AudioClipLibrary::Has(const std::string& name) {
    EnsureLoaded();
    return specs_.count(name) != 0;
}

std::vector<std::string> AudioClipLibrary::Names() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [name, recipe] : specs_) out.push_back(name);
    return out;
}

void AudioClipLibrary::Warm(const std::vector<std::string>& names) {
    for (const std::string& name : names) Get(name);
}

void AudioClipLibrary::Preload() {
    EnsureLoaded();
    // Get() adds to cache_ and leaves specs_ alone once loaded, so this iteration stays valid.
    for (const auto& [name, recipe] : specs_) Get(name);
}

}  // namespace zs
