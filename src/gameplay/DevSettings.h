#pragma once
// Developer switches. The development keys (zombie P/A/H/L, SpecialZombie W/A/H, barrels T,
// mines L) are read only while devKeys is on. Off in the shipped game: A and W are also
// movement keys, and a player pressing A would set every zombie attacking.

class DevSettings {
public:
    /// Set by the command line or the driver; default off.
    static bool devKeys;
    /// True when devKeys is on and the letter key ('A'..'Z') went down this frame.
    static bool KeyDown(char letter);
};
