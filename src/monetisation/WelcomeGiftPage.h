#pragma once
// The welcome gift: WelcomeGiftReward coins once per install. It opens in the loading
// scene at a launch where it has not been answered yet ("WelcomeGiftDone" is not "true"),
// and the start-up waits for it: claiming or closing it continues to the menu. So a
// player who quits or is killed before answering meets it again at the next launch, and
// never after answering.

#include <string_view>

#include "monetisation/PageParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class WelcomeGiftPage : public zs::Component {
    ZS_COMPONENT(WelcomeGiftPage)
public:
    static inline zs::Ref<WelcomeGiftPage> instance;
    static constexpr std::string_view kDoneKey = "WelcomeGiftDone";

    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> ClaimBtn;
    zs::Ref<zs::Text> Desc;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void claimBtnClick();
    void Close();

    /// The gift has not been answered on this install.
    static bool IsDue();
    /// Opens the page when due; true when it opened (the start-up then waits for Close).
    bool OpenIfDue();

private:
    PayOnce pay_;
};
