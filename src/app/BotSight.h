#pragma once
// What the bot sees each frame, read from the game the way a player reads the screen:
// where the zombies, the character, the camera and the time bombs are, which screens are
// open and where their buttons sit. It never changes the game.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class UIcontrol;
class ZombieController;

namespace zs {

class Collider;
class Engine;
class GameObject;

struct SeenZombie {
    Vec3 body{0};      // the body collider's centre
    Vec3 head{0};      // the head collider's centre
    Vec3 feet{0};      // the zombie's position
    float distance = 0;  // from the character, on the ground
    bool visible = false;  // nothing but zombies between the camera and its head or body
    bool headVisible = false;
    bool special = false;  // slow and heavy: head shots pay
};

struct SeenButton {
    Vec2 centre{0};
    bool ready = false;  // active, interactable and the top control at its centre
};

class BotSight {
public:
    /// Reads the frame. False outside a level scene (nothing to play).
    bool Look();
    /// Free ground from `feet` along `way` (on the ground, unit length), up to `reach` m:
    /// where a character's width at knee height first meets something that is not a zombie,
    /// or the ground drops off an edge.
    static float Room(Vec3 feet, Vec3 way, float reach);
    /// The first turn of the walkable way from the character to `to` on the level's
    /// navigation mesh (the map as a player knows it), or `to` itself when it is in a
    /// straight line. False without a mesh or a way.
    bool NextCorner(Vec3 to, Vec3& corner) const;

    int gameState = 0;          // GameManager's m_GameState
    bool levelRunning = false;  // a level's content is active
    int character = 0;          // 1..14: the playing character's place in the scene's player list
    Vec3 player{0};
    Vec3 aimCentre{0};
    float health = 0;
    int deaths = 0;
    int stance = 0;            // Playercontrol's Currentplayerstate
    bool crouchFlag = false, proneFlag = false;
    bool cameraBlocked = false;  // a wall between the camera and the character
    std::vector<SeenZombie> zombies;  // alive, nearest first
    std::vector<Vec3> timeBombs;
    std::vector<Vec3> nextSpawns;  // spawn points of the running wave (the game's hint)
    int grenades = 0, timeBombsLeft = 0;

    // Controls (screen pixels).
    SeenButton look, fire, crouch, prone, grenade, timeBomb, stick;
    float stickRadius = 0;
    std::optional<SeenButton> popupOk;  // a help pop-up's button, when one is open
    /// The close (or "no thanks") button of a framework pop-up that shows over the game:
    /// rate, share, gift and unlock offers. A player closes them to play on.
    std::optional<SeenButton> frameworkClose;
    std::optional<SeenButton> reviveWatch;
    bool outcomeOpen = false;
    SeenButton outcomeMain;  // "NEXT" or "RETRY"
    std::string outcomeLabel, killsText, headshotsText;

private:
    enum class Control { Look, Fire, Crouch, Prone, Grenade, TimeBomb, Stick, HelpOk, TimeBombOk, BarrelOk,
                         TutorialOk, ReviveWatch, OutcomeMain, Count };
    void FindControls(const UIcontrol& ui);
    void LookAtControls();
    Ref<UIcontrol> controlsOf_;  // the screens the controls below were found in
    std::array<Ref<GameObject>, static_cast<int>(Control::Count)> controls_{};
    void LookAtZombies();

    struct BodyCache {
        Ref<ZombieController> zombie;
        Ref<Collider> body;
        bool visible = false, headVisible = false;
    };
    BodyCache& CacheOf(ZombieController& z);
    std::vector<BodyCache> bodies_;
    std::vector<GameObject*> levelZombies_;
    unsigned looks_ = 0;
    Engine* engine_ = nullptr;  // of the level scene last seen
};

}  // namespace zs
