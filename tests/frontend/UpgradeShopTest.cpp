// The upgrade shop on the shipped menu: availability, coin and video unlocks, selection,
// the store's consumables, the scene choice and stored selections out of range.

#include "MenuTestKit.h"

#include "frontend/ToastHandler.h"
#include "gameplay/GunRack.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/WeaponManger.h"
#include "platform/engine/Templates.h"
#include "platform/prefs/Prefs.h"

namespace menu_test {
namespace {

// Looks up items in the shipped shop's own lists instead of fixing their numbers, so the tests
// survive a reordering of guns or prices. The lists are indexed from 0 while item ids start at 1,
// hence the + 1 in both searches.
class ShopFixture : public MenuFixture {
protected:
    std::string Gun(const char* part) { return std::string(kGunPage) + part; }
    std::string Char(const char* part) { return std::string(kCharPage) + part; }
    /// The first shipped item needing `videos` videos (1-based), or 0.
    static int WithVideos(const std::vector<int>& counts, int videos) {
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (counts[i] == videos) return static_cast<int>(i) + 1;
        return 0;
    }
    // Finds the first item sold for coins: no videos and a price above 0. The search begins at
    // index 1, so item 1 is never returned. With videos {0, 3, 0} and costs {0, 0, 500} it gives
    // 3, and 0 means there is none. Both lists are read at the same index, so cost must be at
    // least as long as videos.
    static int CoinItem(const std::vector<int>& videos, const std::vector<int>& cost) {
        for (std::size_t i = 1; i < videos.size(); ++i)
            if (videos[i] == 0 && cost[i] > 0) return static_cast<int>(i) + 1;
        return 0;
    }
    // Counts the button_click entries in the driver's reply. SelectOnALockedGun relies on a reply
    // holding only what was played since the one before.
    int Clicks() {
        auto s = nlohmann::json::parse(driver->Handle(R"({"cmd":"sounds"})"));
        int n = 0;
        for (auto& r : s["sounds"]) n += r["clip"] == "button_click" ? 1 : 0;
        return n;
    }
    std::string Toast() {
        ToastHandler* t = ToastHandler::Instance.get();
        // A missing, hidden or unlabelled toast gives an empty string, so comparing with a message
        // also proves that the toast is on screen.
        return t && t->gameObject().activeInHierarchy() && t->ToastTxt ? t->ToastTxt->text() : "";
    }
};

class UpgradeShop : public ShopFixture {};

TEST_F(UpgradeShop, AFreshInstallOpensOnGunOneOwnedWithNoPreviousButton) {
    Open();
    ToGunPage();
    EXPECT_TRUE(Active("ShopStage/Guns/Gun_01"));
    EXPECT_FALSE(Active("ShopStage/Guns/Gun_02"));
    // Gun 1 is the first, so there is nothing to step back to.
    EXPECT_FALSE(Active(Gun("Btn_PrevGun")));
    EXPECT_TRUE(Active(Gun("Btn_NextGun")));
    EXPECT_FALSE(Active(Gun("Btn_BuyGun")));
    EXPECT_TRUE(Active("ShopStage/GunReflection"));
    EXPECT_FALSE(Active("ShopStage/OfcEnvi"));
    EXPECT_EQ(Label(Gun("Stats/Accuracy/Value")), std::to_string(Shop().AccuracyValues[0]) + "%");
    EXPECT_EQ(Label(Gun("Stats/Damage/Value")), std::to_string(Shop().DamageValues[0]) + "%");
    EXPECT_EQ(Label(Gun("Stats/Reload/Value")), std::to_string(Shop().ReloadSpeedValue[0]) + "%");
    EXPECT_TRUE(Logged("Gun_UpgradePage"));
    // The default of -1 tells a key that was never written from a stored 0, so this proves that
    // the counters exist. Their keys count from 0, unlike the item ids.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(zs::Prefs::GetInt("WatchVideo_Gun" + std::to_string(i), -1), 0);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(zs::Prefs::GetInt("WatchVideo_Char" + std::to_string(i), -1), 0);
}

TEST_F(UpgradeShop, EachCompletedVideoCountsAndTheLastUnlocksTheGun) {
    Open();
    const int gun = WithVideos(Shop().WatchVideoCount_Gun, 3);
    ASSERT_GT(gun, 0) << "the shipped shop has no gun for 3 videos";
    // Set after Open but before the gun page is entered, because that page shows the selected gun
    // when it is filled.
    StaticVariables::_iSelectedGun = gun;
    ToGunPage();
    ASSERT_TRUE(Active(Gun("Btn_BuyGun/VideoIcon")));
    EXPECT_FALSE(Active(Gun("Btn_BuyGun/CoinIcon")));
    EXPECT_EQ(Label(Gun("Btn_BuyGun/Text_GunCost")), "0/3");
    const std::string id = std::to_string(gun);
    for (int watched = 1; watched <= 3; ++watched) {
        // The press only asks for the video and logs the call. The count stays put until the test
        // gives the ad's answer through OnGunVideo.
        PressAndSettle(Gun("Btn_BuyGun"));
        EXPECT_TRUE(Logged("RewardVideo_Upgrade_Gun_" + id + "_Call"));
        Shop().OnGunVideo(false);  // a video not watched to the end changes nothing
        EXPECT_EQ(Shop().GunVideos(gun), watched - 1);
        Shop().OnGunVideo(true);
        EXPECT_TRUE(Logged("RewardVideo_Upgrade_Gun_" + id + "_Finish"));
        EXPECT_EQ(Shop().GunVideos(gun), watched);
        // After the third video the buy button is gone, so its label and the locked state are
        // checked for the first two only.
        if (watched < 3) {
            EXPECT_EQ(Label(Gun("Btn_BuyGun/Text_GunCost")), std::to_string(watched) + "/3");
            EXPECT_FALSE(StaticVariables::IsGunOwned(gun));
        }
    }
    EXPECT_TRUE(StaticVariables::IsGunOwned(gun));
    EXPECT_FALSE(Active(Gun("Btn_BuyGun")));
    EXPECT_EQ(Toast(), "Gun Unlocked Successfully!");
}

TEST_F(UpgradeShop, TheLastVideoForACharacterUnlocksItWithItsToast) {
    Open();
    const int ch = WithVideos(Shop().WatchVideoCount_Char, 1);
    ASSERT_GT(ch, 0);
    StaticVariables::_iSelectedChar = ch;
    ToGunPage();
    // The selected gun is still gun 1, which is owned, so this goes straight to the character
    // page.
    PressAndSettle(Gun("Btn_SelectGun"));
    EXPECT_EQ(Label(Char("Btn_BuyChar/Text_CharCost")), "0/1");
    PressAndSettle(Char("Btn_BuyChar"));
    Shop().OnCharVideo(true);
    EXPECT_TRUE(StaticVariables::IsCharOwned(ch));
    EXPECT_EQ(Toast(), "Character Unlocked Successfully!");
}

struct CoinCase {
    int extra;  // coins beyond the price (negative: short)
    bool unlocks;
};

// Runs the same purchase with different balances, each given as a distance from the gun's price so
// that no price is written down here.
class CoinUnlock : public ShopFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinUnlock, ACoinGunTakesItsPriceOrNothing) {
    Open();
    const int gun = CoinItem(Shop().WatchVideoCount_Gun, Shop().mi_GunCost);
    ASSERT_GT(gun, 0);
    const int price = Shop().mi_GunCost[gun - 1];
    StaticVariables::_iSelectedGun = gun;
    StaticVariables::_iTotalCoins = price + GetParam().extra;
    ToGunPage();
    EXPECT_TRUE(Active(Gun("Btn_BuyGun/CoinIcon")));
    EXPECT_EQ(Label(Gun("Btn_BuyGun/Text_GunCost")), std::to_string(price));
    PressAndSettle(Gun("Btn_BuyGun"));
    EXPECT_EQ(StaticVariables::IsGunOwned(gun), GetParam().unlocks);
    // A purchase leaves only the extra, and a refusal leaves the balance whole. At a price of
    // 1000, 1005 coins become 5, while 999 stay 999.
    EXPECT_EQ(StaticVariables::_iTotalCoins, GetParam().unlocks ? GetParam().extra : price + GetParam().extra);
    EXPECT_EQ(Active(Gun("Btn_BuyGun")), !GetParam().unlocks);
    // A gun with a coin price must never ask for a video, even when the coins are short.
    EXPECT_FALSE(Logged("RewardVideo_Upgrade_Gun_" + std::to_string(gun) + "_Call"));
}

INSTANTIATE_TEST_SUITE_P(Menu, CoinUnlock, ::testing::Values(CoinCase{0, true}, CoinCase{5, true}, CoinCase{-1, false}),
                         [](const auto& i) {
                             // Test names may hold only letters, digits and underscores, so -1
                             // could not be used as it is.
                             return i.param.extra == 0 ? std::string("ExactlyThePrice")
                                    : i.param.extra > 0 ? std::string("MoreThanThePrice")
                                                        : std::string("OneShort");
                         });

TEST_F(UpgradeShop, SelectOnALockedGunBuysItWithASecondClick) {
    Open();
    const int gun = CoinItem(Shop().WatchVideoCount_Gun, Shop().mi_GunCost);
    StaticVariables::_iSelectedGun = gun;
    // Exactly the price, so the first press on Select can buy the gun.
    StaticVariables::_iTotalCoins = Shop().mi_GunCost[gun - 1];
    ToGunPage();
    // The result is dropped on purpose: the call clears away the clicks made on the way to the gun
    // page.
    Clicks();
    PressAndSettle(Gun("Btn_SelectGun"));
    // One click for the press on Select and one for the purchase it sets off.
    EXPECT_EQ(Clicks(), 2);
    EXPECT_TRUE(StaticVariables::IsGunOwned(gun));
    EXPECT_TRUE(Active("MenuCanvas/GunPage"));  // bought, not yet chosen
    EXPECT_FALSE(Active("MenuCanvas/CharPage"));
    PressAndSettle(Gun("Btn_SelectGun"));
    EXPECT_TRUE(Active("MenuCanvas/CharPage"));
    EXPECT_EQ(StaticVariables::_iSelectedGun, gun);
    EXPECT_TRUE(Active("ShopStage/OfcEnvi"));
    EXPECT_FALSE(Active("ShopStage/GunReflection"));
    EXPECT_TRUE(Logged("Gun_UpgradePage_Play"));
    EXPECT_TRUE(Logged("Character_UpgradePage"));
}

TEST_F(UpgradeShop, BrowsingShowsOneModelAndHidesTheEndButtons) {
    // One character per gun, with '1' for owned, so all 20 are unlocked.
    Open([] { StaticVariables::_sUnlockedGuns = std::string(20, '1'); });
    ToGunPage();
    // From gun 1, 19 steps reach gun 20, the last one.
    for (int i = 0; i < 19; ++i) PressAndSettle(Gun("Btn_NextGun"));
    EXPECT_EQ(Shop().mi_GunID, 20);
    EXPECT_TRUE(Active("ShopStage/Guns/Gun_20"));
    EXPECT_FALSE(Active("ShopStage/Guns/Gun_19"));
    EXPECT_FALSE(Active(Gun("Btn_NextGun")));
    EXPECT_TRUE(Active(Gun("Btn_PrevGun")));
    EXPECT_EQ(Label(Gun("Name")), Shop().ms_GunNames[19]);
    // The camera has glided onto gun 20's spot.
    const zs::Vec3 cam = Obj("ShopStage/UpgradeCam")->transform().position();
    const zs::Vec3 spot = Obj("ShopStage/CamPos/CamPos_20")->transform().position();
    // The camera glides towards its spot, so it is held to a small distance, not to equality.
    EXPECT_LT(glm::length(cam - spot), 0.05f);
}

TEST_F(UpgradeShop, TheCharacterSlidesInFromBehind) {
    Open();
    ToGunPage();
    PressAndSettle(Gun("Btn_SelectGun"));
    PressAndSettle(Char("Btn_NextChar"));
    zs::GameObject* model = Obj("ShopStage/OfcEnvi/Characters/Char_02");
    ASSERT_TRUE(model->activeInHierarchy());
    EXPECT_FALSE(Active("ShopStage/OfcEnvi/Characters/Char_01"));
    // The slide outlasts the 70 frames of PressAndSettle. The 80 frames below bring it to 150, or
    // 2.5 s, by which time z is at 0.
    EXPECT_GT(model->transform().localPosition().z, 1.0f);  // still on its way in
    Step(80);
    EXPECT_NEAR(model->transform().localPosition().z, 0, 1e-3);
    EXPECT_EQ(Label(Char("Name")), Shop().ms_CharacterNames[1]);
}

TEST_F(UpgradeShop, ExactlyThePriceBuysOneConsumableAndLeavesNothing) {
    for (auto [button, price, countLabel] :
         {std::tuple{"Btn_BuyGrenades", 750, "Grenades/Text_GrenadeCount"},
          std::tuple{"Btn_BuyTimeBomb", 1050, "TimeBombs/Text_TimeBombCount"}}) {
        SCOPED_TRACE(button);
        // The balance goes in before the menu loads. Each round opens a new game, so the first
        // purchase cannot affect the second.
        Open([price = price] { StaticVariables::_iTotalCoins = price; });
        PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
        PressAndSettle("MenuCanvas/LevelSelection/Btn_StoreM");
        const std::string panel = "MenuCanvas/Store/Consumables/";
        // A fresh store holds one of each consumable, and the label puts a space before the
        // number.
        EXPECT_EQ(Label(panel + countLabel), " 1");
        // The panel's name is the part of countLabel before the slash.
        // "Grenades/Text_GrenadeCount" gives "Grenades", and the button is then
        // Consumables/Grenades/Btn_BuyGrenades.
        const std::string buy = panel + std::string(countLabel).substr(0, std::string(countLabel).find('/')) + "/" + button;
        PressAndSettle(buy);
        EXPECT_EQ(StaticVariables::_iTotalCoins, 0);
        EXPECT_EQ(Label(panel + countLabel), " 2");
        // The price tells which of the two counters this round is about.
        EXPECT_EQ(price == 750 ? StaticVariables::_iGrenadeCount : StaticVariables::_iTimeBombCount, 2);
        PressAndSettle(buy);
        EXPECT_EQ(Label(panel + countLabel), " 2");  // no coins left: nothing
    }
}

TEST_F(UpgradeShop, TheSelectedLevelLoadsTheMapThatListsIt) {
    for (auto [level, scene] : {std::pair{5, "F_Parking"}, {3, "F_Railway"}, {4, "F_PoliceOfc"}}) {
        SCOPED_TRACE(level);
        // Levels 3 to 5 have to be unlocked before the menu loads for their buttons to lead on to
        // the gun page.
        Open([] { StaticVariables::_iUnlockedlevels = 5; });
        PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
        PressAndSettle(LevelButton(level));
        PressAndSettle(Gun("Btn_SelectGun"));
        PressAndSettle(Char("Btn_SelectChar"));
        EXPECT_EQ(app->engine().activeScene().name, scene);
        EXPECT_EQ(StaticVariables::_iSelectedLevel, level);
        EXPECT_EQ(Ads().CurrentAction, Actiontype::Upgrade_Play);
        EXPECT_TRUE(Logged("Character_UpgradePage_Play"));
    }
}

TEST_F(UpgradeShop, ALevelInNoListStaysOnTheCharacterPageWithoutTheOverlay) {
    Open();
    ToGunPage();
    PressAndSettle(Gun("Btn_SelectGun"));
    // Picking a level writes this value, so the unlisted 21 is put in only after the level button
    // has been pressed.
    StaticVariables::_iSelectedLevel = 21;
    PressAndSettle(Char("Btn_SelectChar"));
    EXPECT_EQ(app->engine().activeScene().name, "0_Menu");
    // The loading overlay must not stay up when no scene follows, or it would cover the page the
    // player is still on.
    EXPECT_FALSE(Active("MenuCanvas/Loading"));
    EXPECT_TRUE(Active("MenuCanvas/CharPage"));
    EXPECT_TRUE(Active("ShopStage/OfcEnvi/Characters/Char_01"));
}

struct BadSelection {
    int gun, character;
};

class StoredSelection : public ShopFixture, public ::testing::WithParamInterface<BadSelection> {};

TEST_P(StoredSelection, OutOfRangeShowsItemOne) {
    const BadSelection c = GetParam();
    // The values are in place before the menu loads, as they would be when read from an earlier
    // session.
    Open([&] {
        StaticVariables::_iSelectedGun = c.gun;
        StaticVariables::_iSelectedChar = c.character;
    });
    ToGunPage();
    EXPECT_EQ(Shop().mi_GunID, 1);
    EXPECT_TRUE(Active("ShopStage/Guns/Gun_01"));
    PressAndSettle(Gun("Btn_SelectGun"));
    EXPECT_EQ(Shop().mi_CharID, 1);
    EXPECT_TRUE(Active("ShopStage/OfcEnvi/Characters/Char_01"));
}

// With 20 guns and 14 characters, the pairs cover zero, a negative number, one past the last
// character and values far beyond the end.
INSTANTIATE_TEST_SUITE_P(Menu, StoredSelection,
                         ::testing::Values(BadSelection{0, 15}, BadSelection{25, 0}, BadSelection{-3, 99}),
                         [](const auto& i) {
                             // Spells out the minus sign, which a test name cannot hold: {-3, 99}
                             // becomes GunMinus3Char99.
                             auto n = [](int v) { return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v); };
                             return "Gun" + n(i.param.gun) + "Char" + n(i.param.character);
                         });

TEST_F(UpgradeShop, FewerCameraSpotsThanGunsNeverReadPastTheLast) {
    Open([] { StaticVariables::_iSelectedGun = 20; });
    // Leaves spots for guns 1 to 4 only, before the gun page is entered. Gun 20 would need index
    // 19, so the camera has to settle on the last spot, CamPos_04.
    Shop().CamPos.resize(4);
    StaticVariables::_sUnlockedGuns = std::string(20, '1');
    ToGunPage();
    const zs::Vec3 cam = Obj("ShopStage/UpgradeCam")->transform().position();
    const zs::Vec3 spot = Obj("ShopStage/CamPos/CamPos_04")->transform().position();
    EXPECT_LT(glm::length(cam - spot), 0.05f);
}

// The gun browsed to and selected in the shop is the gun the level puts in the character's
// hands, whoever the character: its magazine, fire rate, scope and sound, and its damage.
struct GunCase {
    // The level has to be unlocked for its button to work, and it decides which map the gun is
    // checked in.
    int gun, character, level;
};

class ShopGunInTheLevel : public ShopFixture, public ::testing::WithParamInterface<GunCase> {};

// What gun `id`'s shipped template makes, built where it never comes on.
const WeaponManger* ShippedGun(zs::Engine& e, int id) {
    zs::GameObject* shelf = e.CreateObject("Shelf");
    // The shelf is switched off before the gun is made under it, so the copy never becomes active
    // and cannot take the place of the held weapon while the two are compared.
    shelf->SetActive(false);
    zs::GameObject* made = e.Instantiate(zs::Templates::Find(GunRack::TemplateName(id)), &shelf->transform());
    // Null when the template yields nothing; callers check for it before reading the values.
    return made ? made->GetComponent<WeaponManger>() : nullptr;
}

TEST_P(ShopGunInTheLevel, IsTheActiveWeapon) {
    const auto [gun, character, level] = GetParam();
    Open([&, gun = gun, character = character, level = level] {  // clang 14 captures no bindings
        // Gun and character are made owned here, so both Select buttons lead on instead of trying
        // to buy. The gun itself is not preselected, because the test browses to it.
        StaticVariables::_iUnlockedlevels = level;
        StaticVariables::SetGunOwned(gun);
        StaticVariables::SetCharOwned(character);
        StaticVariables::_iSelectedChar = character;
    });
    ToGunPage(level);
    // Gun 20 is at most 19 presses away. The bound of 25 ends the loop if browsing gets stuck, and
    // the check after it then fails.
    for (int i = 0; i < 25 && Shop().mi_GunID != gun; ++i) {
        Press(Gun("Btn_NextGun"));
        // 12 frames, 0.2 s, are enough between presses. The full wait for the page to come to rest
        // follows once the gun is found.
        Step(12);
    }
    ASSERT_EQ(Shop().mi_GunID, gun);
    Settle();
    PressAndSettle(Gun("Btn_SelectGun"));
    PressAndSettle(Char("Btn_SelectChar"));
    ASSERT_EQ(app->engine().activeScene().name, StaticVariables::SceneOfLevel(level));
    // Gives the level a few frames to start its character and weapon before they are read.
    Step(5);

    const WeaponManger* shipped = ShippedGun(app->engine(), gun);
    ASSERT_NE(shipped, nullptr);
    const WeaponManger& want = *shipped;

    const Playercontrol* pc = Playercontrol::Obj.get();
    const WeaponManger* held = WeaponManger::myScript.get();
    ASSERT_TRUE(pc && held);
    // The number is padded to two digits, so character 7 is Char_07.
    EXPECT_EQ(pc->gameObject().name(), fmt::format("Char_{:02}", character));
    EXPECT_TRUE(held->transform().IsChildOf(&pc->transform()));
    EXPECT_EQ(pc->Allguns.size(), 1u);
    EXPECT_EQ(pc->Allguns[0].get(), &held->gameObject());
    EXPECT_EQ(held->MagazineSize, want.MagazineSize);
    EXPECT_FLOAT_EQ(held->sendRate, want.sendRate);
    EXPECT_EQ(held->Is_Sniper, want.Is_Sniper);
    EXPECT_EQ(pc->Issnipergun, want.Is_Sniper);
    EXPECT_EQ(held->Fieldofviewvalue, want.Fieldofviewvalue);
    EXPECT_EQ(held->fireSound, want.fireSound);
    // The character holds a single gun, so its damage is the entry at index 0.
    EXPECT_EQ(pc->Weapondamagevalues.at(0), want.Damage);
    EXPECT_TRUE(held->Camerobj) << "its shots need the rig's camera";
    // Only the one gun: the character's own never came on.
    int guns = 0;
    // Counts only direct children of the character that carry a WeaponManger, whether or not they
    // are the held one.
    for (const zs::Transform* t : pc->transform().children()) guns += t->gameObject().GetComponent<WeaponManger>() != nullptr;
    EXPECT_EQ(guns, 1);
}

// Takes the first and last gun, the first and last character and some in between, over three
// levels.
INSTANTIATE_TEST_SUITE_P(Guns, ShopGunInTheLevel,
                         ::testing::Values(GunCase{1, 1, 1}, GunCase{5, 1, 2}, GunCase{18, 7, 3}, GunCase{20, 14, 1}),
                         [](const auto& info) {
                             return "Gun" + std::to_string(info.param.gun) + "Char" + std::to_string(info.param.character);
                         });

// A stored gun outside the shop's range (an old or edited store) arms gun 1 and says so.
TEST_F(UpgradeShop, AStoredGunOutOfRangeGivesGunOneInTheLevel) {
    // One value on each side of the valid range of 1 to 20.
    for (int stored : {0, 25}) {
        SCOPED_TRACE(stored);
        Open([&] { StaticVariables::_iSelectedGun = stored; });
        // Empties the log first, so that the message found below can only come from loading the
        // level.
        zs::Log::Drain();
        // Loads the level directly, because going through the shop would replace the stored gun
        // with gun 1 before the level could see it.
        ASSERT_TRUE(app->engine().LoadScene("F_PoliceOfc"));
        Step(3);
        const WeaponManger* held = WeaponManger::myScript.get();
        ASSERT_NE(held, nullptr);
        const WeaponManger* first = ShippedGun(app->engine(), 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(held->MagazineSize, first->MagazineSize);
        EXPECT_EQ(Playercontrol::Obj->Weapondamagevalues.at(0), first->Damage);
        bool told = false;
        // Looks through all the lines logged since the drain for text such as "selected gun 25",
        // so the message has to name the stored number.
        for (const zs::LogLine& l : zs::Log::Drain()) told |= l.text.find("selected gun " + std::to_string(stored)) != std::string::npos;
        EXPECT_TRUE(told);
    }
}

}  // namespace
}  // namespace menu_test
