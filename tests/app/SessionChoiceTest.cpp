// `--level N` and `--character N` are conveniences for testing: they play in memory and
// leave the player's stored progress as it was (`scripts/play.sh 20` used to unlock every
// level for good).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameApp.h"
#include "platform/engine/Log.h"
#include "state/StaticVariables.h"

namespace zs::test {
namespace {

TEST(SessionChoice, ALevelAndCharacterFromTheCommandLineLeaveTheStoredProgressAsItWas) {
    Log::SetEcho(false);
    std::string dir = (std::filesystem::temp_directory_path() / "zs-session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    {
        GameAppOptions o;
        o.dataDir = dir;
        o.level = 20;
        o.character = 5;
        GameApp app(o);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        EXPECT_EQ(app.engine().activeScene().name, "F_Parking");
        EXPECT_EQ(StaticVariables::_iSelectedLevel, 20);
        EXPECT_EQ(StaticVariables::_iUnlockedlevels, 20);
        EXPECT_EQ(StaticVariables::_iSelectedChar, 5);
        StaticVariables::AddCoins(40);  // what the play earns is the player's
    }
    {
        GameAppOptions o;
        o.dataDir = dir;
        GameApp app(o);  // the same store, opened again
        EXPECT_EQ(StaticVariables::_iUnlockedlevels, 1);
        EXPECT_EQ(StaticVariables::_iSelectedLevel, 1);
        EXPECT_EQ(StaticVariables::_iSelectedChar, 1);
        EXPECT_FALSE(StaticVariables::IsCharOwned(5));
        EXPECT_EQ(StaticVariables::_iTotalCoins, 40);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zs::test
