#pragma once
// The game's clips by name, synthesised from content/audio/clips.json. Load() validates
// every entry (a bad one is logged with file, entry and field and left out; the rest load);
// a clip is rendered on first use and cached, or all at once by Preload() at start-up.
// Rendered clips are also kept on disk (ClipDiskCache), so later runs read them instead.

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDiskCache.h"
#include "platform/audio/ClipRecipe.h"

namespace zs {

class AudioClipLibrary {
public:
    /// The process's library; loads ContentPath("audio/clips.json") on first use.
    static AudioClipLibrary& Shared();

    /// Replaces the entries with those of the file. False when the file cannot be read
    /// as JSON; individual bad entries only add to errors().
    bool Load(const std::string& path);
    /// The same from a JSON text; `file` names it in errors.
    bool LoadText(const std::string& text, const std::string& file);

    /// The clip, rendered on first use; null (and an error line naming it) when unknown.
    ClipPtr Get(const std::string& name);
    bool Has(const std::string& name);
    std::vector<std::string> Names();
    void Preload();
    /// Renders the clips named now, so a first play in the middle of a fight does not stall
    /// the frame synthesising it (an unknown name is reported as Get() does).
    void Warm(const std::vector<std::string>& names);

    /// Where rendered clips are kept between runs; empty keeps them in memory only.
    /// Defaults to ClipDiskCache::DefaultDir().
    void SetDiskCacheDir(std::string dir) { disk_ = ClipDiskCache(std::move(dir)); }
    const std::string& diskCacheDir() const { return disk_.dir(); }

    /// Problems found by the last load, "file: entry: field: what".
    const std::vector<std::string>& errors() const { return errors_; }
    bool loaded() const { return loaded_; }

private:
    void EnsureLoaded();

    struct Entry {
        ClipRecipe recipe;
        std::uint64_t key;  ///< of the entry's text, for the disk cache
    };
    std::map<std::string, Entry> specs_;
    ClipDiskCache disk_{ClipDiskCache::DefaultDir()};
    std::map<std::string, ClipPtr> cache_;
    std::vector<std::string> errors_;
    bool loaded_ = false;
};

}  // namespace zs
