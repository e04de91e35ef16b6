#pragma once
// The front end's calls out to the services it does not own, each skipped while that
// service's instance does not exist: the click and other sounds, analytics events and the
// ad manager's page and action reports.

#include <string_view>

#include "monetisation/AdPlacement.h"

class AdManager;

namespace MenuCalls {

/// AudioClips[index] of the sound service.
void PlaySound(int index);
/// FirebaseController::LogFirebaseEvent(name, "", "").
void LogEvent(std::string_view name);
/// RunActions(page, 1, 0): the front end always passes level 1.
void RunActions(PageType page);
void RunActions(Actiontype action);
/// The ad manager, or null.
AdManager* Ads();

}  // namespace MenuCalls
