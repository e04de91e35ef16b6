// Level selection on the shipped menu: locks, the marker, the scrollbar rule and choosing.

#include "MenuTestKit.h"

#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Scrollbar.h"

namespace menu_test {
namespace {

// Walks the level selection page by pressing its real buttons and reads the result from scene
// objects, stored values and the log. Tests open the menu, some with a prepared number of unlocked
// levels, and go in through Btn_Play. PressAndSettle is for checks on the page at rest, while a
// bare Press catches it still moving. The strip's position is read from its scrollbar, which the
// parameterised cases and the scrolling test share.
class LevelSelection : public MenuFixture {
protected:
    // Without a part this is the button itself; with one, a child of it: Level(2, "Lock") is
    // LevelButton(2) plus "/Lock".
    std::string Level(int n, const char* part = "") {
        return LevelButton(n) + (*part ? std::string("/") + part : std::string());
    }
    float Bar() {
        return Obj("MenuCanvas/LevelSelection/Strip/Scrollbar")->GetComponent<zs::Scrollbar>()->value();
    }
};

struct LockCase {
    int unlocked;
    float bar;  // expected scrollbar value; < 0: untouched (0 as the scene gives it)
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LevelLocks : public LevelSelection, public ::testing::WithParamInterface<LockCase> {};

// With 5 unlocked, levels 1 to 5 show no lock, 6 to 20 do, and only level 5 carries the marker.
TEST_P(LevelLocks, UnlockedLevelsShowOpenWithTheMarkerOnTheNewest) {
    const LockCase c = GetParam();
    Open([&] { StaticVariables::_iUnlockedlevels = c.unlocked; });
    PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
    ASSERT_TRUE(Active("MenuCanvas/LevelSelection"));
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Active(Level(n, "Lock")), n > c.unlocked);
        EXPECT_EQ(Active(Level(n, "Target")), n == c.unlocked);
        EXPECT_EQ(Label(Level(n, "Label")), "LEVEL - " + std::to_string(n));
        const zs::Color tint = Obj(Level(n))->GetComponent<zs::Image>()->color;
        // Untinted means all three channels at exactly 1, so a locked level passes with any one of
        // them changed.
        EXPECT_EQ(tint.r == 1 && tint.g == 1 && tint.b == 1, n <= c.unlocked);
        EXPECT_FLOAT_EQ(Obj(Level(n))->transform().localScale().x, 1);  // the scale-in ended
    }
    if (c.bar < 0) EXPECT_FLOAT_EQ(Bar(), 0);
    else EXPECT_NEAR(Bar(), c.bar, 1e-5);
}

// 1 and 2 unlocked must leave the bar alone, while 5 and 20 must move it, to 0.17 and 0.92.
INSTANTIATE_TEST_SUITE_P(Menu, LevelLocks,
                         ::testing::Values(LockCase{1, -1}, LockCase{2, -1}, LockCase{5, 0.17f}, LockCase{20, 0.92f}),
                         [](const auto& i) { return "Unlocked" + std::to_string(i.param.unlocked); });

TEST_F(LevelSelection, EveryOpeningScalesTheButtonsInFromNothing) {
    Open();
    PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
    PressAndSettle("MenuCanvas/LevelSelection/Btn_LSBack");
    // No settling here: the scale must be caught on its way up. This is the second opening, so
    // buttons left at full size by the first would fail the check below.
    Press("MenuCanvas/MainMenu/Btn_Play");
    EXPECT_LT(Obj(Level(1))->transform().localScale().x, 0.5f);
    Settle();
    EXPECT_FLOAT_EQ(Obj(Level(1))->transform().localScale().x, 1);
}

TEST_F(LevelSelection, ALockedLevelOnlyClicks) {
    Open();
    PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
    // The reply is dropped on purpose: it takes the sounds made so far, the Play press among them,
    // so that the next one can be held to the locked level's single click.
    driver->Handle(R"({"cmd":"sounds"})");
    PressAndSettle(Level(2));
    const auto sounds = nlohmann::json::parse(driver->Handle(R"({"cmd":"sounds"})"));
    EXPECT_EQ(sounds["sounds"].size(), 1u) << sounds.dump();
    EXPECT_TRUE(Active("MenuCanvas/LevelSelection"));
    EXPECT_FALSE(Active("MenuCanvas/GunPage"));
    // Still level 1: the press on level 2 must not reach the stored choice, even though the page
    // looks unchanged.
    EXPECT_EQ(StaticVariables::_iSelectedLevel, 1);
    EXPECT_FALSE(Logged("LevelSelectionPage_Play"));
}

TEST_F(LevelSelection, ChoosingALevelSelectsItBeforeTheGunPageFills) {
    Open([] { StaticVariables::_iUnlockedlevels = 3; });
    PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
    Press(Level(3));
    // The gun page is open but its display waits 0.1 s; the level is chosen already.
    EXPECT_EQ(StaticVariables::_iSelectedLevel, 3);
    EXPECT_TRUE(Active("MenuCanvas/GunPage"));
    EXPECT_FALSE(Active("MenuCanvas/LevelSelection"));
    EXPECT_TRUE(Logged("LevelSelectionPage_Play"));
    EXPECT_EQ(Ads().CurrentAction, Actiontype::LvlSelection_Play);
    EXPECT_EQ(Ads().CurrentPage, PageType::Upgrade);
    // Lets the display's wait run out; the name label is only checked after it.
    Settle();
    EXPECT_EQ(Label(std::string(kGunPage) + "Name"), Shop().ms_GunNames[0]);
}

TEST_F(LevelSelection, TheStripScrollsByFingerAndByWheelOverIt) {
    Open();
    PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
    zs::ScriptedInputSource& in = *app->scriptedInput();
    const float mid = static_cast<float>(zs::Screen::height()) * 0.5f;
    // A finger dragged left shows the levels to the right.
    in.Drag(0, {900, mid}, {300, mid}, 10);
    Step(14);
    // Kept as the baseline for the wheel, which has to move the strip beyond where the finger left
    // it.
    const float dragged = Bar();
    EXPECT_GT(dragged, 0.05f);
    EXPECT_FALSE(Active("MenuCanvas/GunPage"));  // a drag is no click
    // Wheel towards the user over the strip: further right; over the title: nothing.
    in.MoveMouse({640, mid});
    in.Scroll({0, -1});
    Step(2);
    const float wheeled = Bar();
    EXPECT_GT(wheeled, dragged);
    // y counts up from the bottom edge, so this is 20 pixels under the top, clear of the strip.
    in.MoveMouse({640, static_cast<float>(zs::Screen::height()) - 20});
    in.Scroll({0, -1});
    Step(2);
    // The same wheel turn as before, so only the pointer's place can explain that the bar stays
    // put.
    EXPECT_FLOAT_EQ(Bar(), wheeled);
}

// Taken literally, 0 would lock level 1 as well (1 > 0) and put the marker on no level. The page
// must show the same as for 1 unlocked: level 1 open and marked, level 2 locked.
TEST_F(LevelSelection, AStoredLevelOutOfRangeShowsLevelOne) {
    Open([] { StaticVariables::_iUnlockedlevels = 0; });
    PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
    EXPECT_FALSE(Active(Level(1, "Lock")));
    EXPECT_TRUE(Active(Level(1, "Target")));
    EXPECT_TRUE(Active(Level(2, "Lock")));
}

}  // namespace
}  // namespace menu_test
