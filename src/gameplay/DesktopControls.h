#pragma once
// A desktop player's controls next to the touch controls: while the level plays the pointer
// is captured and the mouse looks around; the left button fires, the right one zooms, and
// R, C, Z, G and B reload, crouch, lie prone, throw a grenade and set a time bomb. Each key
// calls the operation its on-screen button calls (UIcontrol), so the rules stay there.
// Pop-ups, pause, the revive page, the outcome screen and a lost focus free the pointer.
// While the mouse and keyboard are in use the on-screen circles fade out (a touch brings
// them back), and the first level start of an install shows a one-line hint of the keys.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zs {
class CanvasGroup;
}
class UIcontrol;

class DesktopControls : public zs::Component {
    ZS_COMPONENT(DesktopControls)
public:
    /// Preference flag: the keys' hint was shown on this install.
    static constexpr const char* kHintShownKey = "DesktopKeysHint";
    static constexpr float kHintSeconds = 8;

    /// The on-screen circles hidden while the mouse and keyboard are in use.
    std::vector<zs::Ref<zs::GameObject>> Circles;
    /// The hint line (hidden in the scene).
    zs::Ref<zs::GameObject> Hint;

    /// The level plays and nothing covers it: the pointer may be captured.
    bool Playing() const;
    bool circlesHidden() const { return hidden_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReadKeys(UIcontrol& ui);
    void Look();
    void Reload();
    void ShowCircles(bool on);

    std::vector<zs::CanvasGroup*> groups_;
    bool hidden_ = false;
    bool firing_ = false;  // the left button started the fire
    float hintLeft_ = 0;
};
