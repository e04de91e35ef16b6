// The level outcome's coin credits saturate: a rich balance plus a reward (and the 2X
// video's credit on top) stops at the int32 maximum instead of wrapping negative.

#include <climits>

#include <gtest/gtest.h>

// Level recipes name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "LevelSceneKit.h"
#include "state/StaticVariables.h"

namespace levelkit {
namespace {

TEST(CoinCredit, LevelRewardAndItsDoubleSaturateAtTheIntMaximum) {
    LevelScene s({.number = 4, .waves = {{{0}}}, .ads = true});
    StaticVariables::_iUnlockedlevels = 4;  // a first clear: the reward is credited
    StaticVariables::_iTotalCoins = 2147483000;
    s.StartLevel();
    UIcontrol::Noofenemieskilled = 10;
    UIcontrol::Noofheadshots = 3;
    s.ui->ShowLevelComplete();
    s.Run(0.3f);
    EXPECT_EQ(s.Label(s.ui->Totalreward), "1200");
    EXPECT_EQ(StaticVariables::_iTotalCoins, INT_MAX);
    s.ui->Call_2XRew();
    s.Reward(true);
    EXPECT_EQ(StaticVariables::_iTotalCoins, INT_MAX);
    EXPECT_EQ(s.Label(s.ui->Totalcoinstext), "2147483647");
}

}  // namespace
}  // namespace levelkit
