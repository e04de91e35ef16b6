#pragma once
// Runs the installed ad network's events on the main loop at the start of each frame, and
// holds the game still while a full-screen advert covers it, as a phone pauses the app
// under one: the time scale goes to 0 and comes back as it was when the advert closes.

#include "platform/engine/EngineSystem.h"

namespace zs::ads {

class AdsSystem : public EngineSystem {
public:
    void OnInput(Engine& engine) override;

private:
    bool holding_ = false;
    float heldScale_ = 1;
};

}  // namespace zs::ads
