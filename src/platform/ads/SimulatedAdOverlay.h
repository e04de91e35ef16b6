#pragma once
// The simulated network's adverts as the player sees them: a full-screen test creative
// (interstitial and app-open: a close button after a few seconds; rewarded video: its
// countdown, then its reward and a close button, closing early earns nothing) and the
// banner strip at the bottom at the network's standard size. Each is marked as a test
// advert. Built on its own canvas above every screen; headless the same objects exist,
// so the driver can look at them and press their buttons.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zs {
class GameObject;
class Text;
}

namespace zs::ads {

class SimulatedAdOverlay : public Component {
    ZS_COMPONENT(SimulatedAdOverlay)
public:
    void Awake() override;
    void Update() override;

    /// Buttons' actions.
    void OnClose();
    void OnTap();

private:
    Ref<GameObject> fullScreen_;
    Ref<GameObject> banner_;
    Ref<GameObject> close_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    int shownId_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace zs::ads
