#pragma once
// Plays levels with the AutoplayBot from start to outcome screen and keeps the score of
// each: won or lost, game time, kills, head shots, deaths. When playing on, it presses the
// outcome screen's main button as a player does: "RETRY" plays the level again in place;
// "NEXT" leads to the menu, and where there is no menu scene to pick the next level from,
// the run opens the next level's map itself, as the level selection would.
//
//   BotRun run(app, [&] { app.engine().Step(1 / 60.f); });
//   BotLevelResult r = run.PlayLevel(3);

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"

namespace zs {

class GameApp;

struct BotLevelResult {
    int level = 0;
    int character = 0;      // the character that played (1..14)
    bool won = false;
    bool finished = false;  // the outcome screen came up (false: stopped by the time cap)
    std::string stopped = "";  // why the run stopped before the outcome: "until", "popup"; empty else
    double gameTime = 0;    // seconds from the scene's start to the outcome
    int kills = 0, headShots = 0, deaths = 0;
    long long frames = 0;
    std::string Line() const;  // "level 3, Char_04: won in 71.2 s, kills 8, head shots 5, deaths 0"
    /// {"level":3,"character":4,"result":"won","time":71.2,"kills":8,"headShots":5,"deaths":0,"frames":4272}
    nlohmann::json Json() const;
};

struct BotRunOptions {
    double maxLevelSeconds = 900;  // game seconds before a level counts as lost
    int retries = 0;               // RETRY presses after a loss before going on
    int character = 0;             // 1..14: chosen before each level opens; 0: the selected one
    /// Checked after every frame: when it holds, the run stops there (stopped "until").
    std::function<bool()> until = {};
    /// Pop-ups (help, hints) are the script's: the run stops when one opens (stopped "popup").
    bool leavePopups = false;
    bool throughMenu = false;      // each level is reached through the menu's pages (BotMenuRoad)
};

class BotRun {
public:
    /// `step`: one engine frame (the driver's, so its log collection goes on).
    BotRun(GameApp& app, std::function<void()> step, BotRunOptions options = {});

    /// Plays `level` from its map's start (the map is loaded unless it is the active scene
    /// at its first frame with that level and the run's character selected).
    BotLevelResult PlayLevel(int level);
    /// Plays the level of the scene that is open, from where it stands.
    BotLevelResult PlayCurrentLevel(int level);
    /// Levels `first` to `last` in turn, each result reported to `report` as it ends.
    std::vector<BotLevelResult> PlayLevels(int first, int last,
                                           const std::function<void(const BotLevelResult&)>& report = {});

private:
    bool OpenLevel(int level);
    bool OpenThroughMenu(int level);
    void PressOutcomeAndSettle();

    GameApp& app_;
    std::function<void()> step_;
    BotRunOptions options_;
    AutoplayBot bot_;
};

}  // namespace zs
