/*
 * Turns one JSON request into a BotRunOptions, lets a BotRun play the levels, and adds each
 * level's result and the number of wins to the driver's frame report. The bot advances the app
 * through the driver's own StepFrame, so the handler replies only once the run has ended. The
 * arguments are read and checked before the BotRun is built.
 */
#include "app/DriverBotCommands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "app/BotRun.h"
#include "app/DriverCondition.h"
#include "app/Driver.h"
#include "app/GameApp.h"
#include "state/StaticVariables.h"

namespace zs {

void DriverBotCommands::Register(Driver& d) {
    d.Add({"bot", "the autoplay bot plays levels to their outcome screen, through touches only",
           {"level", "to", "character", "retries", "maxSeconds", "menu", "until", "leavePopups"},
           [&d](const AutomationArgs& a) {
        if (!d.app().scriptedInput()) a.Fail("no scripted input in this build (a real input device is in use)");
        const int selected = StaticVariables::_iSelectedLevel;
        // "level" falls back to the selected level and "to" to "level": {"level":3} plays level 3
        // alone, {"level":3,"to":5} plays 3 to 5, and "to":2 with "level":3 is outside the allowed
        // 3 to 20.
        const int first = static_cast<int>(a.Int("level", 1, 20, selected));
        const int last = static_cast<int>(a.Int("to", first, 20, first));
        BotRunOptions o;
        o.retries = static_cast<int>(a.Int("retries", 0, 10, 0));
        o.maxLevelSeconds = a.Number("maxSeconds", 1, 36000, o.maxLevelSeconds);
        // 0 lies outside the accepted range, so it can only mean that no character was asked for.
        o.character = static_cast<int>(a.Int("character", 1, StaticVariables::kCharCount, 0));
        o.leavePopups = a.Bool("leavePopups", false);
        // "until": a condition as "until" takes it, {"gameState":"Revive"}: the run stops
        // on the frame it holds.
        std::optional<DriverCondition> until;
        // The nested object's keys are checked by hand here. "maxFrames" is refused whether or not
        // ArgNames lists it.
        if (a.Has("until")) {
            const nlohmann::json& u = a.Value("until");
            if (!u.is_object() || u.empty()) a.Fail("until", "a condition object, as the until command takes");
            const std::vector<std::string> names = DriverCondition::ArgNames();
            for (auto& [key, _] : u.items())
                if (key == "maxFrames" || std::find(names.begin(), names.end(), key) == names.end())
                    a.Fail(fmt::format("unknown condition argument '{}' in 'until'", key));
            until = DriverCondition::Parse(AutomationArgs("bot: until", u), d);
            // The lambda refers to the local above, which must therefore outlive the run; both
            // live until this handler returns.
            o.until = [&until] { return until->Test(); };
        }
        // From the menu, levels are reached through its pages unless told to skip them.
        const bool onMenu = d.engine().activeScene().name == "0_Menu";
        o.throughMenu = a.Bool("menu", onMenu);
        BotRun run(d.app(), [&d] { d.StepFrame(); }, o);
        std::vector<BotLevelResult> results;
        // Another character needs the level from its start: the scene activates it at load.
        if (!a.Has("level") && !a.Has("to") && !a.Has("character") && !onMenu) results.push_back(run.PlayCurrentLevel(first));
        else results = run.PlayLevels(first, last);
        nlohmann::json list = nlohmann::json::array();
        int won = 0;
        for (const BotLevelResult& r : results) {
            list.push_back(r.Json());
            won += r.won ? 1 : 0;
        }
        // Taken after the run, so it reports the frame the bot stopped on.
        nlohmann::json reply = d.FrameReport();
        reply["results"] = list;
        reply["won"] = won;
        return reply;
    }});
}

}  // namespace zs
