/*
 * Leaves full screen in Awake and returns through a delayed ShowFullScreen, which alone stores the
 * preference, so a launch that ends before then repeats the step next time.
 */
#include "monetisation/FullScreenController.h"

#include "platform/device/Device.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

ZS_REFLECT(FullScreenController) { t.op("ShowFullScreen", &FullScreenController::ShowFullScreen); }

void FullScreenController::Awake() {
    if (zs::Prefs::GetInt("EnableFullScreen", 0) != 0) return;
    zs::Device::Services().SetFullScreen(false);
    Invoke("ShowFullScreen", 1);
}

void FullScreenController::ShowFullScreen() {
    zs::Device::Services().SetFullScreen(true);
    zs::Prefs::SetInt("EnableFullScreen", 1);
}
