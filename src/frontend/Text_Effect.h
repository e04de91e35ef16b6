#pragma once
// The floating damage number: a clone of the MainText template rises, grows and drifts
// left on the level's canvas, and is gone after 1 s. Given the world point that was hit it
// rises from there instead and fades out, so numbers stay with the zombie they belong to.

#include <cstddef>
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

    /// Makes the storage of the numbers `zombies` hit at once can show, besides a second of
    /// the fastest gun's shots (a number lives 1 s; a blast shows one per zombie in reach),
    /// so a fight's numbers allocate nothing. A level calls it with the most zombies it keeps.
    void WarmNumbers(std::size_t zombies);

    static constexpr float kRise = 90;  ///< canvas units the number rises
    static constexpr std::size_t kShotNumbers = 20;  ///< shots of the fastest gun in a second

private:
    zs::GameObject* Clone(int value);
};
