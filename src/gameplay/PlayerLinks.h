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
    /// The grenade count label.
    virtual void GrenadesChanged();
    /// A shot hit something: every zombie of the running wave is alerted. Skipped before
    /// the level runs (the first seconds of a scene) and outside level scenes.
    virtual void AlertWave();
    /// A sniper gun became active: the zoom button shows and the scope picture is number
    /// `scopeIndex` of the in-game screens' scopes.
    virtual void ShowSniperControls(int scopeIndex);

    /// The links in use: the installed ones, else the default.
    static PlayerLinks& Get();
    /// Installs `links` (not owned); null goes back to the default.
    static void Use(PlayerLinks* links);
};
