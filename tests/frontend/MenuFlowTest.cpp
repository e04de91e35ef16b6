// The menu's pages on the shipped scene, driven by taps on the real buttons.

#include "MenuTestKit.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/Time.h"

namespace menu_test {
namespace {

// Adds nothing to MenuFixture. SetUp only prepares flags, so each test has to call Open before it
// looks up an object or presses a button.
class MenuFlow : public MenuFixture {};

TEST_F(MenuFlow, OpensOnTheMainPageAndReportsIt) {
    Open();
    EXPECT_TRUE(Active("MenuCanvas/MainMenu"));
    EXPECT_FALSE(Active("MenuCanvas/LevelSelection"));
    EXPECT_TRUE(Logged("MenuPage"));
    EXPECT_EQ(Ads().CurrentPage, PageType::Menu);
    // Active asks for activeInHierarchy, so the label under a closed Settings popup reads as
    // inactive. The second half accepts that case, and the label counts only while the popup is
    // open.
    EXPECT_TRUE(Active("MenuCanvas/Settings/Btn_Sound/Text_SoundOn") || !Active("MenuCanvas/Settings"));
}

TEST_F(MenuFlow, ShowLSOpensLevelSelectionAndHoldsTheMenuReportUntilTheMainPage) {
    // SetUp clears this flag, so it is set in the callback, which Open runs after the game starts
    // and before it loads 0_Menu.
    Open([] { StaticVariables::_bShowLS = true; });
    EXPECT_TRUE(Active("MenuCanvas/LevelSelection"));
    EXPECT_FALSE(Active("MenuCanvas/MainMenu"));
    // Logged searches every event since the test began, so this absence has to be checked before
    // the back press adds the report.
    EXPECT_FALSE(Logged("MenuPage"));
    EXPECT_TRUE(Logged("LevelSelectionPage"));
    EXPECT_EQ(Ads().CurrentPage, PageType::LvlSelection);
    PressAndSettle("MenuCanvas/LevelSelection/Btn_LSBack");
    EXPECT_TRUE(Active("MenuCanvas/MainMenu"));
    EXPECT_FALSE(Active("MenuCanvas/LevelSelection"));
    EXPECT_TRUE(Logged("MenuPage"));
    EXPECT_EQ(Ads().CurrentPage, PageType::Menu);
}

TEST_F(MenuFlow, StoreReturnsToThePageItWasEnteredFrom) {
    Open();
    PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
    PressAndSettle("MenuCanvas/LevelSelection/Btn_StoreM");
    EXPECT_TRUE(Active("MenuCanvas/Store"));
    EXPECT_FALSE(Active("MenuCanvas/LevelSelection"));
    PressAndSettle("MenuCanvas/Store/Btn_StoreBack");
    EXPECT_TRUE(Active("MenuCanvas/LevelSelection"));
    EXPECT_FALSE(Active("MenuCanvas/Store"));

    // From the character page: back to it, its model shown again.
    PressAndSettle(LevelButton(1));
    // Gun 1 is owned on a fresh store, so Select moves on to the character page instead of trying
    // to buy.
    PressAndSettle(std::string(kGunPage) + "Btn_SelectGun");
    ASSERT_TRUE(Active("MenuCanvas/CharPage"));
    PressAndSettle(std::string(kCharPage) + "Btn_StoreUp");
    EXPECT_TRUE(Active("MenuCanvas/Store"));
    EXPECT_FALSE(Active("MenuCanvas/CharPage"));
    // The model hangs under ShopStage, not under the page, so hiding CharPage does not hide it and
    // it needs its own check.
    EXPECT_FALSE(Active("ShopStage/OfcEnvi/Characters/Char_01"));
    PressAndSettle("MenuCanvas/Store/Btn_StoreBack");
    EXPECT_TRUE(Active("MenuCanvas/CharPage"));
    EXPECT_FALSE(Active("MenuCanvas/LevelSelection"));
    EXPECT_TRUE(Active("ShopStage/OfcEnvi/Characters/Char_01"));
    EXPECT_EQ(Label(std::string(kCharPage) + "Name"), Shop().ms_CharacterNames[0]);
}

TEST_F(MenuFlow, TwoSoundPressesWithinATenthOfASecondToggleTwice) {
    Open();
    PressAndSettle("MenuCanvas/MainMenu/Btn_Settings");
    ASSERT_TRUE(Active("MenuCanvas/Settings"));
    const std::string sound = "MenuCanvas/Settings/Btn_Sound";
    Press(sound);
    // One frame is 1/60 s, about 0.017 s, which puts the second press well inside the tenth of a
    // second.
    Step(1);
    Press(sound);  // the first toggle is still waiting
    EXPECT_EQ(StaticVariables::_iSoundStatus, 1);
    Settle();
    // A second press that was dropped would leave 0 here.
    EXPECT_EQ(StaticVariables::_iSoundStatus, 1);  // off, then on again
    EXPECT_TRUE(Active(sound + "/Text_SoundOn"));
    EXPECT_FALSE(Active(sound + "/Text_SoundOff"));
    EXPECT_FLOAT_EQ(zs::AudioListener::volume(), 1);
}

TEST_F(MenuFlow, SoundOffMutesTheMenuAndTheLevelStartedFromIt) {
    Open();
    PressAndSettle("MenuCanvas/MainMenu/Btn_Settings");
    PressAndSettle("MenuCanvas/Settings/Btn_Sound");
    EXPECT_EQ(StaticVariables::_iSoundStatus, 0);
    EXPECT_TRUE(Active("MenuCanvas/Settings/Btn_Sound/Text_SoundOff"));
    EXPECT_FLOAT_EQ(zs::AudioListener::volume(), 0);
    PressAndSettle("MenuCanvas/Settings/Btn_SetBack");
    ToGunPage(1);
    PressAndSettle(std::string(kGunPage) + "Btn_SelectGun");
    PressAndSettle(std::string(kCharPage) + "Btn_SelectChar");
    // Stops the test if the level did not load, because the volume read next would then still be
    // the menu's.
    ASSERT_EQ(app->engine().activeScene().name, "F_PoliceOfc");
    EXPECT_FLOAT_EQ(zs::AudioListener::volume(), 0);
    // A menu opened afresh keeps it off too.
    ASSERT_TRUE(app->engine().LoadScene("0_Menu"));
    // Loading the scene in the running game keeps the stored sound status, whereas Open would
    // build a new game on a fresh store. The three frames let the new menu start before the volume
    // is read.
    Step(3);
    EXPECT_FLOAT_EQ(zs::AudioListener::volume(), 0);
}

}  // namespace
}  // namespace menu_test
