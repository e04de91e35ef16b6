#pragma once
// The menu scene's page switcher: main menu, settings and store (mg_UIObjs 0, 1, 2), level
// selection and the two upgrade pages. Every button of the main menu, settings, store and
// level selection pages calls OnBtnClick with its own name; the click plays first.
// Reports each page and play step to analytics and the ad manager, each skipped while
// that instance is absent.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

class MenuHandler : public zs::Component {
    ZS_COMPONENT(MenuHandler)
public:
    static zs::Ref<MenuHandler> _instance;

    /// 0 main menu, 1 settings, 2 store; each carries a PageAnimHandler.
    std::vector<zs::Ref<zs::GameObject>> mg_UIObjs;
    zs::Ref<zs::GameObject> mg_LvlSel;
    /// 0 the gun page, 1 the character page.
    std::vector<zs::Ref<zs::GameObject>> mg_Upgrade;
    zs::Ref<zs::GameObject> Text_SoundOn;
    zs::Ref<zs::GameObject> Text_SoundOff;
    /// Level selection opened after the last upgrade page: where the store's back returns.
    bool _isLS = false;
    /// The upgrade page the store returns to otherwise: 0 guns, 1 characters.
    int _iPackID = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnBtnClick(std::string name);
    void Call_LvlSel(bool show);
    void Call_Upgrade(int page, bool show);
    /// The timed page switch: every page of mg_UIObjs out, page ID in 0.1 s later.
    void Enable_UIObj(int ID);
    void checkForSoundButtonsVisibility();
    void checkForSoundButtons();

    /// Page `i` of mg_UIObjs, or null (logged) when the scene gives none there.
    zs::GameObject* UIObj(int i) const;

private:
    zs::Sequence PageSwitch(int ID);
};
