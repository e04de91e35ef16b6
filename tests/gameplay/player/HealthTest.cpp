// Health, deaths and the continue offer.

#include "PlayerScene.h"

namespace player_test {
namespace {

TEST_F(PlayerScene, TwoDeathsOpenTheOfferAndTheThirdFailsAtOnce) {
    using Calls = std::vector<std::string>;
    // Sets the two fields directly and leaves Nooftimesdead alone, so deaths keep adding up from
    // one life to the next.
    auto revive = [&] {  // what the screens do when the video paid out
        pc->Health = 50;
        pc->Isdead = false;
    };

    pc->Checkhealth(60);
    EXPECT_EQ(pc->Health, 40);
    EXPECT_FALSE(pc->Isdead);
    EXPECT_EQ(links.calls, Calls{"HealthChanged"});

    links.calls.clear();
    // 40 - 60 gives -20 with no clamp. The expected list also fixes the order: the offer is made
    // before the health change is reported.
    pc->Checkhealth(60);
    EXPECT_EQ(pc->Health, -20) << "health may go below 0";
    EXPECT_TRUE(pc->Isdead);
    EXPECT_EQ(pc->Nooftimesdead, 1);
    EXPECT_EQ(links.calls, (Calls{"ResumeOffer:GET 50% HEALTH NOW!", "HealthChanged"}));

    links.calls.clear();
    pc->Checkhealth(30);
    EXPECT_EQ(pc->Health, -20) << "hits are refused while dead";
    EXPECT_TRUE(links.calls.empty());

    revive();
    pc->Checkhealth(200);
    EXPECT_EQ(pc->Nooftimesdead, 2);
    EXPECT_EQ(links.calls, (Calls{"ResumeOffer:GET 50% HEALTH NOW!", "HealthChanged"}));

    links.calls.clear();
    revive();
    // 50 - 50 is exactly 0, which already counts as a death. This is the third, so the level fails
    // in place of another offer.
    pc->Checkhealth(50);
    EXPECT_EQ(pc->Nooftimesdead, 3);
    EXPECT_EQ(links.calls, (Calls{"LevelFail", "HealthChanged"})) << "no offer the third time";
}

// A plain TEST, so no scene is built and no fake links are installed. The scene's destructor
// resets the links to null, so Get() gives the default here even after scene tests have run in the
// same process.
TEST(PlayerLinksDefault, SkipsEveryCallWhenTheScreensAreAbsent) {
    PlayerLinks& links = PlayerLinks::Get();
    links.LevelFail();
    links.ResumeOffer("GET 50% HEALTH NOW!");
    links.HealthChanged();
    links.ShowCrosshair(true);
    links.ShowSniperscope(true);
    links.GrenadesChanged();
    EXPECT_FALSE(links.JumpRequested());
}

}  // namespace
}  // namespace player_test
