#pragma once
// The floating damage number: a clone of the MainText template rises, grows and drifts
// left on the level's canvas, and is gone after 1 s. Given the world point that was hit it
// rises from there instead and fades out, so numbers stay with the zombie they belong to.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Text_Effect : public zs::Component {
    ZS_COMPONENT(Text_Effect)
public:
    static zs::Ref<Text_Effect> _instance;
    zs::Ref<zs::GameObject> GameCanvas;
    /// Template of the label (an object with a Text).
    std::string MainText;
    /// The last clone.
    zs::Ref<zs::GameObject> ClonedText;

    void Awake() override;
    void Instantaite_Text(int value);
    /// The number where `worldPoint` shows on the screen (nothing when it is behind the
    /// main camera; the old place without a main camera).
    void Instantaite_Text(int value, zs::Vec3 worldPoint);

    static constexpr float kRise = 90;  ///< canvas units the number rises

private:
    zs::GameObject* Clone(int value);
};
