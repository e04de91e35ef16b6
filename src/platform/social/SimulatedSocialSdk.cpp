/*
 * Plays the SDK's asynchronous behaviour from a frame tick: Init and Cover only note what is to
 * happen, and Pump makes the callbacks. Init must come before Cover has any effect, since it
 * brings the visibility callback.
 */
#include "platform/social/SimulatedSocialSdk.h"

#include "platform/automation/AutomationCommands.h"
#include "platform/engine/Log.h"

namespace zs {

SimulatedSocialSdk::SimulatedSocialSdk(Options options) : options_(options) {}

// Both handlers capture `this`, so they must be gone before the object is.
SimulatedSocialSdk::~SimulatedSocialSdk() {
    AutomationCommands::Unregister("social.cover");
    AutomationCommands::Unregister("social.state");
}

void SimulatedSocialSdk::Init(InitDelegate onInitComplete, HideDelegate onHideUnity) {
    onInit_ = std::move(onInitComplete);
    onHide_ = std::move(onHideUnity);
    framesToInit_ = options_.initFrames;
}

void SimulatedSocialSdk::ActivateApp() {
    if (!initialized_) {
        Log::Warning("SocialSdk: app activation before initialisation is ignored");
        return;
    }
    ++activations_;
}

// Covering and uncovering between two Pumps gives a single callback with the latest state, because
// only a flag is kept, not a queue.
bool SimulatedSocialSdk::Cover(bool covered) {
    if (!onHide_ || covered == covered_) return false;
    covered_ = covered;
    coverPending_ = true;
    return true;
}

void SimulatedSocialSdk::Pump() {
    // With initFrames 2, two Pumps count down to 0 and the third completes; the counter then rests
    // at -1, which means nothing is due.
    if (framesToInit_ >= 0 && framesToInit_-- == 0) {
        // Set before the callback runs, so the callback already sees the result in
        // IsInitialized().
        initialized_ = !options_.initFails;
        // Moved to a local, so a callback that calls Init again does not replace the function
        // being run.
        if (auto done = std::move(onInit_)) done();
    }
    if (coverPending_) {
        // Cleared before the call, so a Cover made inside the callback is kept for the next Pump.
        coverPending_ = false;
        // The callback's argument says whether the game is shown, the opposite of covered_.
        if (onHide_) onHide_(!covered_);
    }
}

void SimulatedSocialSdk::RegisterAutomation() {
    AutomationCommands::Register({"social.cover", "the social SDK's screen covers (true) or uncovers the game",
                                  {"covered"}, [this](const AutomationArgs& a) {
        const bool want = a.Bool("covered");
        if (!onHide_) a.Fail("the social SDK was not initialised with a visibility callback");
        Cover(want);
        // The reply has the new state at once, though the callback hears it only at the next Pump.
        return nlohmann::json{{"covered", covered_}};
    }});
    AutomationCommands::Register({"social.state", "the social SDK: initialised, covered, activation reports", {},
                                  [this](const AutomationArgs&) {
        return nlohmann::json{{"initialized", initialized_}, {"covered", covered_}, {"activations", activations_}};
    }});
}

}  // namespace zs
