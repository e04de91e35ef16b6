#pragma once
// The main-menu advert: the downloaded promotion picture, full screen, once per launch.
// It shows menuAdDelay seconds after Open and fades in on real time; closing it reports
// the menu page again, so the timed rewards get their turn.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class MenuAdPage : public zs::Component {
    ZS_COMPONENT(MenuAdPage)
public:
    zs::Ref<zs::Image> MenuAdImg;
    zs::Ref<zs::GameObject> CloseBtn;
    static inline zs::Ref<MenuAdPage> instance;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void MenuAdClick();
    /// The delayed half of Open.
    void ShowPage();
};
