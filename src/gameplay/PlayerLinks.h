#pragma once
// What the player's character, its movement, its gun and the camera rig need from the
// level scene's other managers (the in-game screens and the level manager), in one place.
// The default implementation calls them when they exist and skips each call otherwise;
// tests install their own to watch the calls.

#include <string_view>

class PlayerLinks {
public:
    virtual ~PlayerLinks() = default;

    /// The level is in play (game state GamePlay). True when no level manager is built in.
    virtual bool InGamePlay();
    /// The jump button's flag of the in-game controls.
    virtual bool JumpRequested();
    /// Third death: the level is lost.
    virtual void LevelFail();
    /// First and second death: the continue offer with its caption.
    virtual void ResumeOffer(std::string_view caption);
    /// Health bar and hit flash.
    virtual void HealthChanged();
    virtual void ShowCrosshair(bool on);
    virtual void ShowSniperscope(bool on);
    /// A sniper gun is in hand: the zoom button shows, the scope picture is number `scopeIndex`.
    virtual void SniperGunReady(int scopeIndex);
    /// The grenade count label.
    virtual void GrenadesChanged();

    /// The links in use: the installed ones, else the default.
    static PlayerLinks& Get();
    /// Installs `links` (not owned); null goes back to the default.
    static void Use(PlayerLinks* links);
};
