#pragma once
// A level as it ships: the map's scene built from content with its screens, on the game's
// own systems, the level chosen in the player state as the level selection leaves it, and
// fingers on the screen through the UI event system.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Touch.h"
#include "platform/ui/UiEventSystem.h"

namespace shipped {

class ShippedLevel {
public:
    static constexpr float kFrame = 0.02f;

    struct Options {
        int unlocked = 0;   // levels unlocked; 0: up to the level played
        int character = 1;  // the selected character, 1..14
        int gun = 1;        // the gun selected in the shop, 1..20
        bool menu = true;  // the shipped "0_Menu"; false: none, so a load of it is refused
        bool ads = false;   // an ad manager, as the loading scene leaves one behind
    };
    /// Selects `level` as the level selection leaves it and loads its map.
    explicit ShippedLevel(int level) : ShippedLevel(level, Options{}) {}
    ShippedLevel(int level, Options options);

    /// Whether the scene loaded without a fault (the reason in `error`).
    bool ok() const { return error.empty(); }
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    /// Plays until the level runs (the objective banner's 2 s) and a little more.
    void StartLevel() { Run(2.2f); }

    /// The middle of the showing object at `path` on the screen; (-1, -1) when not showing.
    zs::Vec2 CentreOf(const std::string& path) const;
    /// One frame in which the UI event system takes this touch, as it takes a device's.
    void Touch(zs::TouchPhase phase, zs::Vec2 at);
    /// A finger down and, a frame later, up on the middle of the object at `path`.
    void Tap(const std::string& path);
    /// A finger down on the object at `path`, held for `seconds`, then lifted.
    void Hold(const std::string& path, float seconds);
    /// Answers the rewarded video last asked for (needs `ads`); false when none was asked.
    bool Reward(bool watched);

    zs::Engine engine;
    std::string error;

private:
    std::vector<zs::Touch> touches_;
};

}  // namespace shipped
