#pragma once
// A player for the level scenes that acts only through touches on the screen: it drags the
// look area to bring the nearest zombie's head or body under the crosshair, holds the fire
// button while it is there, backs away with the joystick from zombies that come close (where
// there is room), walks along the map's ways to zombies that stay out of sight, crouches
// for far shots, throws its grenade at a crowd, plants its time bomb in a crowd's
// path and shoots it, closes the help pop-ups and presses the outcome screen's main button.
// It reads the game (BotSight) as a player reads the screen; it changes nothing directly.
//
//   AutoplayBot bot(*app.scriptedInput());
//   for (;;) { bot.Think(); app.engine().Step(1 / 60.f); }

#include <cstdint>
#include <string>

#include "app/BotFingers.h"
#include "app/BotSight.h"

namespace zs {

class ScriptedInputSource;

class AutoplayBot {
public:
    explicit AutoplayBot(ScriptedInputSource& input) : fingers_(input) {}

    /// Looks at this frame and writes the next frame's touches. Call once before every step.
    void Think();
    /// Forget the level: a new scene is starting.
    void Reset();

    const BotSight& sight() const { return sight_; }
    /// The outcome screen has been seen long enough to read; `PressOutcome` then plays on.
    bool outcomeReadable() const { return outcomeFrames_ >= kOutcomeSettle; }
    /// Presses the outcome screen's main button ("NEXT" or "RETRY") on the next frames.
    void PressOutcome() { pressOutcome_ = true; }
    /// Leaves help pop-ups open for whoever drives the bot (it fights on only when closed).
    void SetLeavePopups(bool leave) { leavePopups_ = leave; }

private:
    static constexpr int kOutcomeSettle = 30;  // frames the screen's tween is given

    void Fight();
    void Move(const SeenZombie* nearest);
    Vec2 StickToward(Vec3 world) const;
    bool ReachesUs(const SeenZombie& z) const;
    Vec3 AwayFromZombies() const;
    Vec3 BestWay(Vec3 pull) const;
    void WalkWay(Vec3 pull);
    void ChooseStance(const SeenZombie* nearest);
    bool UseExplosives(const SeenZombie* target);
    void AimAndFire(Vec3 point, float radius, bool mayFire);
    void Scout();
    void Press(const SeenButton& b);

    BotSight sight_;
    BotFingers fingers_;
    int outcomeFrames_ = 0;
    bool pressOutcome_ = false;
    bool leavePopups_ = false;
    bool revivePressed_ = false;
    // Where the revive button was last frame: the page grows in, and a tap on a button
    // still moving lands on it but lifts off beside it, which is no click.
    Vec2 reviveSeenAt_{-1, -1};
    int idleFrames_ = 0;       // frames with no zombie in sight
    int stanceCooldown_ = 0;   // frames before the next stance press
    int explosiveCooldown_ = 0;
    Vec3 way_{0, 0, -1};          // the way last chosen to walk, on the ground
    std::uint64_t wayUntil_ = 0;  // frame to choose it again
    Vec3 corner_{0};              // the next turn on the way to a zombie out of sight
    bool hasCorner_ = false;
    std::uint64_t cornerUntil_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace zs
