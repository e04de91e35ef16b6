#pragma once
// The share pop-up: opens the system share sheet with the game's store link. Refuses to
// open (an error line) when the configuration says the game has no share design.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class SharePage : public zs::Component {
    ZS_COMPONENT(SharePage)
public:
    static inline zs::Ref<SharePage> instance;

    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> CloseBtn;
    zs::Ref<zs::Text> Desc;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void ShareClick();
};
