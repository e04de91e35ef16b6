#pragma once
// Sandbox: a label showing the spinner's turns, a fill image showing its current turn, and
// a button that reverses it, so the driver's UI commands have real controls to work on.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zs {

class SandboxSpinner;
class Text;
class Image;

class SandboxHud : public Component {
    ZS_COMPONENT(SandboxHud)
public:
    Ref<SandboxSpinner> m_Spinner;
    Ref<Text> m_TurnsLabel;
    Ref<Image> m_TurnFill;
    int m_Presses = 0;

    void LateUpdate() override;
    void OnReversePressed();
};

}  // namespace zs
