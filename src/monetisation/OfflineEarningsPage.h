#pragma once
// Offline earnings: OfflineBonus_Hour per whole hour since the page last opened, at most
// five hours' worth. Opening restarts the count. Claim and double as on the daily gift,
// with the same one payment per opening. The page has no close button: it closes 1.5 s
// after a claim, so a double press that finds no video leaves both buttons usable.

#include "monetisation/PageParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class OfflineEarningsPage : public zs::Component {
    ZS_COMPONENT(OfflineEarningsPage)
public:
    static inline zs::Ref<OfflineEarningsPage> Instance;

    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> ClaimDouble;
    zs::Ref<zs::GameObject> Claim;
    zs::Ref<zs::Text> CoinsTxt;
    int offlineEarningcount = 0;
    zs::Ref<zs::GameObject> CoinsBlastEffect;

    void Awake() override;
    void OnDestroy() override;

    void Open(double Hours);
    void ClaimBtnClick();
    void Claim_DoubleClick();
    void Close();

    /// What `hours` pay at `perHour`: whole hours, at most five, never below 0.
    static int Earnings(double hours, int perHour);

private:
    void Pay(int coins);
    PayOnce pay_;
};
