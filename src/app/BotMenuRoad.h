#pragma once
// The bot's road through the menu scene to a level, by taps on the real buttons as a player
// makes them: Play on the main page, the level's button on the strip (dragged into view),
// the best gun it owns or can buy on the gun page (bought when it can afford it), the same
// for the character (or the one it was told to play), and SELECT, which loads the level.
// It reads the pages as a player reads the screen; it sets nothing directly.
//
//   BotMenuRoad road(app, [&] { app.engine().Step(1 / 60.f); });
//   if (road.PlayTo(3)) ...   // level 3's map is the active scene

#include <functional>
#include <string>

#include "app/BotFingers.h"
#include "platform/engine/Math.h"

namespace zs {

class GameApp;
class GameObject;

class BotMenuRoad {
public:
    /// `step`: one engine frame. `character` 1..14: play that one (it must be owned or
    /// selectable); 0: the best the bot owns or can buy.
    BotMenuRoad(GameApp& app, std::function<void()> step, int character = 0);

    /// From wherever the menu stands to `level`'s scene. False, with the reason logged,
    /// when a step cannot be made (a locked level, a button that never shows).
    bool PlayTo(int level);

private:
    bool OnPage(const char* path) const;
    /// Waits for the control to be shown, still and on top, then taps it.
    bool Tap(const std::string& path);
    bool Ready(const GameObject& go, Vec2& centre) const;
    void Frame();
    void Frames(int n);
    bool BringIntoView(const std::string& path);
    bool ChooseItem(bool gun);

    GameApp& app_;
    std::function<void()> step_;
    int character_;
    BotFingers fingers_;
};

}  // namespace zs
