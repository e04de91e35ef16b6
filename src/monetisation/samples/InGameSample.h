#pragma once
// The sample level: reports the level page with the level chosen, and after 3 s lets the
// tester end it as won or lost.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class InGameSample : public zs::Component {
    ZS_COMPONENT(InGameSample)
public:
    zs::Ref<zs::Text> LvlNo;
    static inline int CurrentLvl = 0;
    zs::Ref<zs::GameObject> LCBtn;
    zs::Ref<zs::GameObject> LFBtn;

    void Awake() override;
    void Start() override;
    void EnableButtons();
    void LCClick();
    void LFClick();
};
