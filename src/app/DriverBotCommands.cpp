#include "app/DriverBotCommands.h"

#include "app/BotRun.h"
#include "app/Driver.h"
#include "app/GameApp.h"
#include "state/StaticVariables.h"

namespace zs {

void DriverBotCommands::Register(Driver& d) {
    d.Add({"bot", "the autoplay bot plays levels to their outcome screen, through touches only",
           {"level", "to", "character", "retries", "maxSeconds", "menu"}, [&d](const AutomationArgs& a) {
        if (!d.app().scriptedInput()) a.Fail("no scripted input in this build (a real input device is in use)");
        const int selected = StaticVariables::_iSelectedLevel;
        const int first = static_cast<int>(a.Int("level", 1, 20, selected));
        const int last = static_cast<int>(a.Int("to", first, 20, first));
        BotRunOptions o;
        o.retries = static_cast<int>(a.Int("retries", 0, 10, 0));
        o.maxLevelSeconds = a.Number("maxSeconds", 1, 36000, o.maxLevelSeconds);
        o.character = static_cast<int>(a.Int("character", 1, StaticVariables::kCharCount, 0));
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
        nlohmann::json reply = d.FrameReport();
        reply["results"] = list;
        reply["won"] = won;
        return reply;
    }});
}

}  // namespace zs
