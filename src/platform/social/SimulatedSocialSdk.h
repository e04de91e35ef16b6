#pragma once
// The social SDK where there is none (the desktop): initialisation completes a few frames
// after it is asked (or fails, when told to), the activation reports are counted, and the
// driver can make the SDK cover the game (a login or share screen) and uncover it, which
// the visibility callback reports as the real SDK does.

#include "platform/social/SocialSdk.h"

namespace zs {

class SimulatedSocialSdk final : public SocialSdk {
public:
    struct Options {
        int initFrames = 2;       // Pump calls until the completion callback
        bool initFails = false;   // completion comes, but the SDK is not initialised
    };
    explicit SimulatedSocialSdk(Options options);
    SimulatedSocialSdk() : SimulatedSocialSdk(Options{}) {}
    ~SimulatedSocialSdk() override;

    bool IsInitialized() const override { return initialized_; }
    void Init(InitDelegate onInitComplete, HideDelegate onHideUnity) override;
    void ActivateApp() override;
    void Pump() override;

    /// The SDK's screen covers (true) or leaves (false) the game: the visibility callback
    /// hears it at the next Pump. False when there is no callback yet, or nothing changes.
    bool Cover(bool covered);
    bool covered() const { return covered_; }
    int activations() const { return activations_; }

    /// Installs the driver's social.* commands for this SDK.
    void RegisterAutomation();

private:
    Options options_;
    InitDelegate onInit_;
    HideDelegate onHide_;
    int framesToInit_ = -1;
    bool initialized_ = false;
    bool covered_ = false;
    bool coverPending_ = false;
    int activations_ = 0;
};

}  // namespace zs
