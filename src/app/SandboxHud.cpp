/*
 * LateUpdate copies the spinner's turns and progress into a label and a fill image, and a button
 * press goes back to the spinner. The references may be empty, so each is checked before use.
 */
#include "app/SandboxHud.h"

#include <cmath>

#include "app/SandboxSpinner.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zs {

ZS_REFLECT(SandboxHud) {
    t.field("m_Spinner", &SandboxHud::m_Spinner);
    t.field("m_TurnsLabel", &SandboxHud::m_TurnsLabel);
    t.field("m_TurnFill", &SandboxHud::m_TurnFill);
    t.field("m_Presses", &SandboxHud::m_Presses);
    t.op("OnReversePressed", &SandboxHud::OnReversePressed);
}

void SandboxHud::LateUpdate() {
    SandboxSpinner* s = m_Spinner.get();
    if (!s) return;
    if (Text* label = m_TurnsLabel.get()) {
        std::string text = "Turns: " + std::to_string(s->m_Turns);
        // Skips SetText while the count is unchanged.
        if (label->text() != text) label->SetText(text);
    }
    if (Image* fill = m_TurnFill.get()) fill->SetFillAmount(s->turnProgress());
}

void SandboxHud::OnReversePressed() {
    // A press is counted and logged even without a spinner or an audio source.
    ++m_Presses;
    if (SandboxSpinner* s = m_Spinner.get()) s->Reverse();
    if (AudioSource* click = GetComponent<AudioSource>()) click->Play();
    Log::Infof("Sandbox: reverse pressed ({})", m_Presses);
}

}  // namespace zs
