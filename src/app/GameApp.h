#pragma once
// The game as both executables start it: the engine and its systems, the preference store
// in the data folder, the seeded generator, the scenes, and the first scene loaded.
//
//   GameApp app(GameAppOptions{.headless = true, .seed = 7});
//   if (!app.Start(error)) ...;
//   app.engine().RunFrames(60, 1 / 60.f);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace zs {

class ScriptedInputSource;
class PlatformServices;

struct GameAppOptions {
    /// No window, no sound device; a fixed device clock (see deviceTime).
    bool headless = true;
    /// Folder of the preference store. Empty: a fresh temporary folder when headless (so
    /// runs repeat), the platform's data folder otherwise.
    std::string dataDir;
    /// Seed of zs::Random; none: from the clock (desktop) or 1 (headless).
    std::optional<std::uint64_t> seed;
    /// Scene to open first; empty: the start scene (StartScene.h).
    std::string firstScene;
    /// 1..20: play this level first. It becomes the selected level of the player state (and
    /// is unlocked if it was not), and its map is the first scene. 0: no level chosen.
    int level = 0;
    /// 1..14: the character the level scenes activate (see ChooseCharacter). 0: the stored
    /// selection.
    int character = 0;
    /// Headless: the device clock's "now" at start, seconds since the epoch (2026-01-01 by
    /// default, so runs repeat).
    double deviceTime = 1767225600;
    /// Headless: the screen the UI lays out for, in pixels (the window sets it otherwise).
    int screenWidth = 1280;
    int screenHeight = 720;
    /// The simulated analytics dependency check: "now", "late:S", "hold", "fail[:STATUS]".
    std::string analyticsCheck = "now";
    /// Write crash reports to the data folder (the executables; tests keep the sanitizers').
    bool crashReports = false;
};

class GameApp {
public:
    explicit GameApp(GameAppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Registers the scenes and loads the first one. False, with the reason, when the
    /// first scene is unknown or fails to build.
    bool Start(std::string& error);

    /// What the character page leaves behind when the player picks character `id` (1..14):
    /// it is owned (a locked one is unlocked, as buying it would) and is the selected one,
    /// which the next level scene activates as Char_NN. False for an id out of range.
    static bool ChooseCharacter(int id);

    Engine& engine() { return *engine_; }
    const GameAppOptions& options() const { return options_; }
    std::uint64_t seed() const { return seed_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// Headless: the input source the driver scripts; null with a real device.
    ScriptedInputSource* scriptedInput() const { return scriptedInput_; }
    /// Crash reports, analytics, reminders, share sheet and social SDK of this run.
    PlatformServices& services() { return *services_; }
    /// Every registered scene, by build index.
    const std::vector<SceneInfo>& scenes() const { return scenes_; }

private:
    void InstallPrefs();
    void InstallAdNetwork();
    void AddSystems();
    void RegisterScenes();

    GameAppOptions options_;
    std::unique_ptr<PlatformServices> services_;  // outlives the engine: its objects use them
    std::unique_ptr<Engine> engine_;
    std::uint64_t seed_ = 1;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::vector<SceneInfo> scenes_;
    ScriptedInputSource* scriptedInput_ = nullptr;
    int focusListener_ = 0;  // commits deferred preference writes when the app loses focus
};

}  // namespace zs
