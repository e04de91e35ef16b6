/*
 * Starts the social SDK when the component awakes, and freezes game time while the SDK reports the
 * game hidden. Without an SDK nothing happens; one already initialised is only activated,
 * otherwise activation waits for the init callback.
 */
#include "services/FacebookController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/social/SocialSdk.h"

ZS_REFLECT(FacebookController) {
    t.op("InitCallback", &FacebookController::InitCallback);
}

void FacebookController::Awake() {
    zs::SocialSdk* sdk = zs::SocialSdk::Get();
    if (!sdk) return;
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    // The SDK may answer after this object is gone (a scene load): it reaches us by a Ref.
    zs::Ref<FacebookController> self(this);
    sdk->Init([self] { if (auto* c = self.get()) c->InitCallback(); },
              [self](bool shown) { if (auto* c = self.get()) c->OnHideUnity(shown); });
    zs::Log::Debug("----- FB Init Call");
}

void FacebookController::InitCallback() {
    zs::SocialSdk* sdk = zs::SocialSdk::Get();
    // The callback arriving does not prove success, so the state is asked again before activating.
    if (sdk && sdk->IsInitialized()) {
        zs::Log::Debug("----- FB Initialized");
        sdk->ActivateApp();
    } else {
        zs::Log::Debug("Failed to Initialize the Facebook SDK");
    }
}

// Hidden gives a time scale of 0, shown gives 1.
void FacebookController::OnHideUnity(bool isGameShown) { zs::Time::SetTimeScale(isGameShown ? 1 : 0); }
