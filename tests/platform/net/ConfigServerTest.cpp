#include <gtest/gtest.h>

#include "app/ConfigServer.h"
#include "platform/content/ContentDir.h"

namespace zs {
namespace {

// A test that never talks to its server stops it right after starting it: the stop must
// not depend on the serving thread having started (under load it often has not).
TEST(ConfigServerTest, AServerStoppedAtOnceStops) {
    for (int round = 0; round < 100; ++round) {
        ConfigServer server(ContentPath("remote"));
        std::string error;
        ASSERT_TRUE(server.Start(0, error)) << error;
        server.Stop();
    }
}

}  // namespace
}  // namespace zs
