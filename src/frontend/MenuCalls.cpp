/*
 * Forwards sounds, analytics events and ad actions to the service instance that exists at the
 * moment of the call. Without one the call is dropped, so callers need a null check only on what
 * Ads returns.
 */
#include "frontend/MenuCalls.h"

#include <string>

#include "frontend/SoundManager.h"
#include "monetisation/AdManager.h"
#include "services/FirebaseController.h"

namespace MenuCalls {

void PlaySound(int index) {
    if (SoundManager* s = SoundManager::Instance.get(); s && s->m_SoundManager) s->m_SoundManager->PlaySound(index);
}

void LogEvent(std::string_view name) {
    if (FirebaseController* f = FirebaseController::Instance.get()) f->LogFirebaseEvent(std::string(name), "", "");
}

void RunActions(PageType page) {
    if (AdManager* a = AdManager::instance.get()) a->RunActions(page, 1, 0);
}

void RunActions(Actiontype action) {
    if (AdManager* a = AdManager::instance.get()) a->RunActions(action, 1, 0);
}

AdManager* Ads() { return AdManager::instance.get(); }

}  // namespace MenuCalls
