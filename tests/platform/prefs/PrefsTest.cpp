/*
 * Checks typed reads and writes against an in-memory backend, the swapping of backends, and the
 * choice of folder for the default file. Calls on Prefs go to one shared store that Prefs::Use
 * replaces, so a store left installed would carry its keys into the next test. The folder tests
 * change the process environment as well; their fixture saves the three variables beforehand and
 * puts them back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "PrefsTestSupport.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"

namespace zs::test {
namespace {

class PrefsTest : public ::testing::Test {
  protected:
    // A null store makes Prefs install a new, empty memory store, so no key survives from an
    // earlier test.
    void SetUp() override { Prefs::Use(nullptr); }
    void TearDown() override { Prefs::Use(nullptr); }
};

enum class Kind { Int, Float, String };

// Stores 7, 2.5 or "seven", none of which equals a default the test reads with, so a default can't
// pass for a stored value.
void Write(Kind kind, std::string_view key) {
    switch (kind) {
        case Kind::Int:
            Prefs::SetInt(key, 7);
            break;
        case Kind::Float:
            Prefs::SetFloat(key, 2.5f);
            break;
        case Kind::String:
            Prefs::SetString(key, "seven");
            break;
    }
}

TEST_F(PrefsTest, ReadsAreTypedAndOtherTypesYieldTheDefault) {
    for (Kind written : {Kind::Int, Kind::Float, Kind::String}) {
        SCOPED_TRACE(static_cast<int>(written));
        Write(Kind::String, "key");  // a value of another type first: Set replaces it
        Write(written, "key");
        EXPECT_TRUE(Prefs::HasKey("key"));
        EXPECT_EQ(Prefs::GetInt("key", -1), written == Kind::Int ? 7 : -1);
        EXPECT_EQ(Prefs::GetFloat("key", -1), written == Kind::Float ? 2.5f : -1);
        EXPECT_EQ(Prefs::GetString("key", "def"), written == Kind::String ? "seven" : "def");
        EXPECT_EQ(Prefs::FindString("key") != nullptr, written == Kind::String);

        Prefs::DeleteKey("key");
        EXPECT_FALSE(Prefs::HasKey("key"));
        EXPECT_EQ(Prefs::GetInt("key", -1), -1);
        EXPECT_EQ(Prefs::GetString("key"), "");
    }
}

TEST_F(PrefsTest, UseSwitchesTheBackendAndNullGivesAFreshMemoryStore) {
    Prefs::SetInt("TotalCoins", 1);
    auto mine = std::make_shared<MemoryPrefsStore>();
    Prefs::Use(mine);
    EXPECT_EQ(Prefs::Store(), mine);
    EXPECT_FALSE(Prefs::HasKey("TotalCoins"));
    Prefs::SetInt("TotalCoins", 2);
    // One entry means the second write reached this store and the key set before the switch was
    // not copied over.
    EXPECT_EQ(mine->Size(), 1u);

    Prefs::Use(nullptr);
    ASSERT_NE(Prefs::Store(), nullptr);
    EXPECT_NE(Prefs::Store(), mine);
    EXPECT_FALSE(Prefs::HasKey("TotalCoins"));
}

// Sets or clears the variables the data folder depends on, and restores them afterwards.
class DataDirectoryTest : public ::testing::Test {
  protected:
    static constexpr const char* kNames[] = {"ZS_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Saved in the order of kNames, since TearDown pairs the two by index; nullopt records
            // a variable that was not set.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            Put(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // Null and the empty string both unset the variable, so "" in the table below means that
    // source is absent.
    static void Put(const char* name, const char* value) {
        if (value && *value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataDirectoryTest, CommandLineThenVariableThenXdgThenHome) {
    struct Case {
        const char* commandLine;
        const char* zsDataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // Each row drops the strongest source left. The command line and ZS_DATA_DIR are taken as they
    // are, while "/xdg" becomes "/xdg/ZombieSiege".
    const Case cases[] = {
        {"/cli", "/zs", "/xdg", "/home/p", "/cli"},
        {"", "/zs", "/xdg", "/home/p", "/zs"},
        {"", "", "/xdg", "/home/p", "/xdg/ZombieSiege"},
        {"", "", "relative/xdg", "/home/p", "/home/p/.local/share/ZombieSiege"},  // XDG ignores it
        {"", "", "", "/home/p", "/home/p/.local/share/ZombieSiege"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Put("ZS_DATA_DIR", c.zsDataDir);
        Put("XDG_DATA_HOME", c.xdgDataHome);
        Put("HOME", c.home);
        EXPECT_EQ(Prefs::DataDirectory(c.commandLine), std::filesystem::path(c.expected));
    }
}

TEST_F(DataDirectoryTest, OpenDefaultCreatesTheFolderAndInstallsTheFile) {
    Log::SetEcho(false);
    TempDir dir;
    const std::filesystem::path data = dir.Path() / "nested" / "data";
    Put("ZS_DATA_DIR", data.c_str());
    {
        auto store = Prefs::OpenDefault();
        EXPECT_EQ(store->File(), data / "prefs.sqlite3");
        EXPECT_EQ(Prefs::Store(), store);
        Prefs::SetInt("TotalCoins", 9);
        // Prefs lets go of the store here and the local pointer at the closing brace, so the 9
        // read later comes from the file.
        Prefs::Use(nullptr);
    }
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 0);
    Prefs::OpenDefault();
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 9);
    Prefs::Use(nullptr);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace zs::test
