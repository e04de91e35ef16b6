#pragma once
// The floating damage number: a clone of the MainText template rises, grows and drifts
// left on the level's canvas, and is gone after 1 s.

#include <string>

#include "platform/engine/Component.h"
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
};
