#pragma once
// Rendered clips kept on disk between runs, so a level's sounds are read, not synthesised,
// on every start after the first. One file a clip, named after it and stamped with a key
// (the recipe's text and the synthesiser's build): a file whose key, header or size does
// not match is ignored and written anew. Samples are stored as the float bits rendered, so
// a cached clip is identical to a fresh one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

class ClipDiskCache {
public:
    /// ZS_CACHE_DIR, else $XDG_CACHE_HOME/zombie-siege, else $HOME/.cache/zombie-siege, each
    /// with "/clips"; empty (no disk cache) when none is set.
    static std::string DefaultDir();
    /// The key of a clip rendered from `recipeText` by this build of the synthesiser.
    static std::uint64_t Key(std::string_view recipeText);

    explicit ClipDiskCache(std::string dir) : dir_(std::move(dir)) {}
    const std::string& dir() const { return dir_; }

    /// The cached samples for `name` under `key`; false when absent, stale or unreadable.
    bool Read(const std::string& name, std::uint64_t key, int sampleRate, std::vector<float>& out) const;
    /// Writes through a temporary file and a rename, so a reader never sees half a file; a
    /// failure (read-only disk, no room) is logged once and the clip stays in memory only.
    void Write(const std::string& name, std::uint64_t key, int sampleRate, const std::vector<float>& samples) const;

private:
    std::string PathOf(const std::string& name) const;

    std::string dir_;
    mutable bool warned_ = false;
};

}  // namespace zs
