#include <gtest/gtest.h>

#include "platform/net/Network.h"

namespace zs {
namespace {

using R = NetworkReachability;

// Who decides reachability: the command line over the app's default; the driver over both.
TEST(NetworkTest, CommandLineThenDefaultThenDriver) {
    struct Case {
        std::optional<bool> commandLine;
        bool headless;
        bool detects;  // the answer follows the device's interfaces
        R forced;
    };
    const Case cases[] = {
        {std::nullopt, true, false, R::ReachableViaLocalAreaNetwork},
        {std::nullopt, false, true, R::NotReachable},
        {false, true, false, R::NotReachable},
        {false, false, false, R::NotReachable},
        {true, false, false, R::ReachableViaLocalAreaNetwork},
    };
    const bool interfaceUp = Network::DetectInterfaceUp();
    for (const Case& c : cases) {
        Network::SetCommandLine(c.commandLine);
        Network::UseDefault(c.headless);
        if (c.detects) EXPECT_EQ(Network::IsReachable(), interfaceUp);
        else EXPECT_EQ(Network::reachability(), c.forced);
        Network::SetReachability(R::NotReachable);  // the driver's switch wins until the next start
        EXPECT_FALSE(Network::IsReachable());
    }
    Network::SetCommandLine(std::nullopt);
    Network::UseDefault(true);
}

}  // namespace
}  // namespace zs
