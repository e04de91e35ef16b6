#pragma once
// The game's clip tables (content/audio/sounds.json) and the calls every scene makes on the
// sound service. Reached as SoundManager::Instance->m_SoundManager; it plays on that
// manager's two sources.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

class SoundManager;

class Sounds {
public:
    enum class e_PageType : std::int32_t { Menu = 0, ThemeSel = 1, LvlSel = 2, Upgrade = 3, LC = 4, LF = 5 };

    /// Indexed by e_PageType.
    std::vector<zs::ClipPtr> BGClips;
    /// Level music; index 0 is played by the level scenes.
    std::vector<zs::ClipPtr> ThemeBGClips;
    /// Short sounds: 0 the button click, 1 the zombie death.
    std::vector<zs::ClipPtr> AudioClips;

    /// The tables of a sounds file, clips from the shared clip library. A missing or bad
    /// file, or an unknown clip name, is logged with the file, table and index; that slot
    /// stays empty and plays nothing.
    static std::shared_ptr<Sounds> Load(const std::string& path);
    /// content/audio/sounds.json.
    static std::shared_ptr<Sounds> LoadDefault();

    /// AudioClips[index] on the short-sound source; cuts off the sound before it.
    void PlaySound(int index);
    void PlayBG(e_PageType page, bool loop);
    void PlayThemeBG(int index, bool loop);
    /// Short sounds first, then the background source.
    void StopAllSounds();

    /// The listener volume from the sound switch (1 on, 0 off).
    static void ApplySoundStatus();

    /// The manager whose sources these tables play on.
    zs::Ref<SoundManager> owner;

private:
    void PlayOn(bool background, const std::vector<zs::ClipPtr>& table, const char* tableName,
                int index, bool loop);
};
