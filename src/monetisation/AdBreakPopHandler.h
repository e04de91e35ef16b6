#pragma once
// The ad-break pop-up: covers the screen while a rewarded video loads on demand. Closed
// when created; only the rewarded-video flow opens and closes it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class AdBreakPopHandler : public zs::Component {
    ZS_COMPONENT(AdBreakPopHandler)
public:
    static zs::Ref<AdBreakPopHandler> Instance;

    bool IsOpened = false;
    /// The pop-up's screen; this object when the scene names none.
    zs::Ref<zs::GameObject> PopUp;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void Close();

private:
    zs::GameObject* Screen();
};
