#pragma once
// The social network's SDK: initialise (with a completion callback and a visibility
// callback, called when the SDK's own screens cover or uncover the game), the initialised
// query and the app-activation report. Callbacks come on the main thread, from Pump().

#include <functional>
#include <memory>

namespace zs {

class SocialSdk {
public:
    using InitDelegate = std::function<void()>;
    using HideDelegate = std::function<void(bool isGameShown)>;

    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(InitDelegate onInitComplete, HideDelegate onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    /// Main-thread tick: delivers what the SDK has to say (the engine calls it every frame).
    virtual void Pump() {}

    static SocialSdk* Get();
    static void Install(std::shared_ptr<SocialSdk> sdk);
};

}  // namespace zs
