#pragma once
// What the fuzz targets share: the shipped content, a headless game made once per process,
// and a scratch file for loaders that read from a path.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zs {
class ContentCatalog;
class ContentErrors;
class GameApp;
struct SceneDocument;
}  // namespace zs

namespace zs::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The shipped content folder, read once (templates, materials, sprites, the scene list);
/// its templates are registered with the engine's Templates as at a game's start.
const ContentCatalog& ShippedContent();
/// A shipped map as read, with its places (start points, spawns, areas): "F_PoliceOfc"...
const SceneDocument& ShippedMap(const std::string& scene);

/// A headless game on the Sandbox scene, made at the first call and kept for the process
/// (logging off, its own temporary data folder).
GameApp& SharedGame();

/// With ZS_FUZZ_VERBOSE set, prints what a target made of an input (to check that a seed
/// reaches the code it is meant for); otherwise nothing.
void Say(const std::string& what);
void Say(const ContentErrors& errors);

/// Drops the engine log's buffered lines, so a long run does not grow it.
void DrainLog();

/// A file of this process in the temporary folder, rewritten by each Write.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view name);
    ~ScratchFile();
    const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zs::fuzz
