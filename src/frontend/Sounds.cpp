/*
 * Loads three lists of clip names from JSON and plays their entries on the owner's two audio
 * sources. PlaySound, PlayBG and PlayThemeBG all go through PlayOn, which picks the source and
 * checks the index. Until `owner` is set, these calls and StopAllSounds do nothing. Page music and
 * level music share the background source, so starting one replaces the other's clip.
 */
#include "frontend/Sounds.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "frontend/SoundManager.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"
#include "state/StaticVariables.h"

namespace {

// Every list entry gets a slot, even a bad one, because callers use fixed indices: in ["a", 5,
// "b"] the 5 becomes an empty clip and "b" keeps index 2.
std::vector<zs::ClipPtr> ReadTable(const nlohmann::json& doc, const std::string& file, const char* table) {
    std::vector<zs::ClipPtr> out;
    if (!doc.contains(table) || !doc[table].is_array()) {
        zs::Log::Errorf("{}: {}: missing or not a list", file, table);
        return out;
    }
    const auto& list = doc[table];
    for (std::size_t i = 0; i < list.size(); ++i) {
        zs::ClipPtr clip;
        if (!list[i].is_string())
            zs::Log::Errorf("{}: {}[{}]: expected a clip name, got {}", file, table, i, list[i].dump());
        else if (!zs::AudioClipLibrary::Shared().Has(list[i].get<std::string>()))
            zs::Log::Errorf("{}: {}[{}]: no clip named '{}'", file, table, i, list[i].get<std::string>());
        else
            clip = zs::AudioClipLibrary::Shared().Get(list[i].get<std::string>());
        out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace

std::shared_ptr<Sounds> Sounds::Load(const std::string& path) {
    auto sounds = std::make_shared<Sounds>();
    std::ifstream in(path);
    // With exceptions off, bad JSON yields a discarded value instead of throwing. The caller then
    // gets an object with empty tables, not a null pointer.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || doc.is_discarded() || !doc.is_object()) {
        zs::Log::Errorf("{}: cannot be read as a JSON object; no sounds", path);
        return sounds;
    }
    sounds->BGClips = ReadTable(doc, path, "BGClips");
    sounds->ThemeBGClips = ReadTable(doc, path, "ThemeBGClips");
    sounds->AudioClips = ReadTable(doc, path, "AudioClips");
    return sounds;
}

std::shared_ptr<Sounds> Sounds::LoadDefault() { return Load(zs::ContentPath("audio/sounds.json")); }

void Sounds::PlayOn(bool background, const std::vector<zs::ClipPtr>& table, const char* tableName,
                    int index, bool loop) {
    SoundManager* m = owner.get();
    if (!m) return;
    zs::AudioSource* source = background ? m->m_BGAudioSource.get() : m->m_AudioSource.get();
    if (!source) return;
    // A bad index leaves the source untouched, so what it was playing goes on. With 2 clips, index
    // 2 is already out of range.
    if (index < 0 || index >= static_cast<int>(table.size())) {
        zs::Log::Errorf("Sounds: {} has no clip {} (it has {})", tableName, index, table.size());
        return;
    }
    source->clip = table[static_cast<std::size_t>(index)];
    // The short-sound source keeps its own loop setting; the false that PlaySound passes is not
    // used.
    if (background) source->loop = loop;
    source->Play();
}

void Sounds::PlaySound(int index) { PlayOn(false, AudioClips, "AudioClips", index, false); }

void Sounds::PlayBG(e_PageType page, bool loop) {
    PlayOn(true, BGClips, "BGClips", static_cast<int>(page), loop);
}

void Sounds::PlayThemeBG(int index, bool loop) { PlayOn(true, ThemeBGClips, "ThemeBGClips", index, loop); }

void Sounds::StopAllSounds() {
    SoundManager* m = owner.get();
    if (!m) return;
    if (auto* s = m->m_AudioSource.get()) s->Stop();
    if (auto* s = m->m_BGAudioSource.get()) s->Stop();
}

void Sounds::ApplySoundStatus() {
    zs::AudioListener::SetVolume(zs::StaticVariables::MasterVolume());
}
