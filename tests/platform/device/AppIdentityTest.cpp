// The app's identity: the shipped file is read whole; a broken one keeps what it can.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentDir.h"
#include "platform/device/AppIdentity.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

TEST(AppIdentity, ShippedFileIsReadWithoutComplaint) {
    Log::SetEcho(false);
    // Lines left by earlier tests in the same process would fail the emptiness check below, so
    // they are thrown away before loading.
    Log::Drain();
    const AppIdentity id = AppIdentity::Load(ContentPath("app.json"));
    EXPECT_TRUE(Log::Drain().empty());
    EXPECT_EQ(id.packageId, "com.zombiesiege.shooter");
    EXPECT_EQ(id.productName, "Zombie Siege");
    EXPECT_EQ(id.version, "1.0");
    Log::SetEcho(true);
}

TEST(AppIdentity, BrokenFieldsKeepTheBuiltInValueAndAreNamed) {
    Log::SetEcho(false);
    Log::Drain();
    // The process id keeps test runs going on at the same time from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() / fmt::format("zs_app_identity_test_{}.json", ::getpid());
    // One good field, one of the wrong type and one empty. The unnamed stream is destroyed at the
    // end of this statement, which flushes and closes the file before Load opens it.
    std::ofstream(path) << R"({"packageId": "com.example.other", "productName": 7, "version": ""})";
    const AppIdentity id = AppIdentity::Load(path.string());
    EXPECT_EQ(id.packageId, "com.example.other");
    EXPECT_EQ(id.productName, "Zombie Siege");
    EXPECT_EQ(id.version, "1.0");
    const auto lines = Log::Drain();
    // Fatal on a mismatch, because the next checks index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("'productName'"), std::string::npos);
    EXPECT_NE(lines[1].text.find("'version'"), std::string::npos);
    std::filesystem::remove(path);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace zs
