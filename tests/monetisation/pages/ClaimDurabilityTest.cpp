// A claim is in the store the moment it is paid: the process killed right after the
// claim press (SIGKILL, nothing flushed on the way out) still has the coins on restart.

#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "app/ChildProcess.h"

namespace zs::test {
namespace {

nlohmann::json Ask(ChildProcess& p, const nlohmann::json& request) {
    const nlohmann::json reply = nlohmann::json::parse(p.Ask(request.dump()), nullptr, false);
    EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
    return reply;
}

TEST(ClaimDurability, CoinsOfAClaimSurviveSigkill) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zs-claim-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string data = (dir / "data").string();
    {
        ChildProcess game(HeadlessPath(), {"--driver", "--scene", "MenuSample", "--data-dir", data, "--log-level", "off"});
        Ask(game, {{"cmd", "advance"}, {"seconds", 1.5}});
        Ask(game, {{"cmd", "clock"}, {"add", 3 * 3600}});  // three hours away
        // Back on the menu: it reports itself 1 s later and the offline earnings open.
        Ask(game, {{"cmd", "load"}, {"scene", "MenuSample"}});
        Ask(game, {{"cmd", "advance"}, {"seconds", 2.5}});
        Ask(game, {{"cmd", "press"}, {"object", "Framework/Canvas/PopUps/FrameworkPages/OfflineEarningsPage/PopUp/Btn_Claim"}});
        const nlohmann::json coins = Ask(game, {{"cmd", "prefs"}, {"key", "TotalCoins"}});
        ASSERT_EQ(coins.value("value", -1), 600) << coins.dump();
        game.Kill(SIGKILL);
    }
    ChildProcess again(HeadlessPath(), {"--driver", "--scene", "MenuSample", "--data-dir", data, "--log-level", "off"});
    EXPECT_EQ(Ask(again, {{"cmd", "prefs"}, {"key", "TotalCoins"}}).value("value", -1), 600);
    Ask(again, {{"cmd", "advance"}, {"seconds", 1.5}});
    const nlohmann::json shown = Ask(again, {{"cmd", "find"}, {"name", "OfflineEarningsPage"}, {"inactive", false}});
    EXPECT_EQ(shown.value("count", -1), 0) << "the stamp was renewed with the claim's opening: " << shown.dump();
    again.Wait();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zs::test
