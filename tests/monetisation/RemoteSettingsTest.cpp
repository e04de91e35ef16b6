/*
 * Checks how the remote settings are loaded from JSON and how the promotion document's address is
 * put together from them. The shipped file must load without an issue. Patched copies of it,
 * written to a temporary file, must each yield exactly one issue that names the field, while the
 * values checked afterwards stay usable.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "monetisation/RemoteSettings.h"
#include "platform/content/ContentDir.h"
#include "scenes/ContentErrors.h"

namespace {

TEST(RemoteSettingsTest, TheShippedFileNamesThisGamesDocuments) {
    zs::ContentErrors errors;
    const RemoteSettings s = RemoteSettings::Load(zs::ContentPath("monetisation/remote.json"), errors);
    // The message is evaluated when the assertion fails, which means the list has an entry, so
    // front() is not called on an empty one.
    ASSERT_TRUE(errors.empty()) << errors.issues().front().Describe();
    EXPECT_TRUE(s.AllCommonUrl.ends_with("/allcomman.xml"));
    EXPECT_EQ(s.Game_Category, GameCategory::Action);
    EXPECT_TRUE(s.b_IslandScape);
    EXPECT_EQ(s.http.connectTimeoutSeconds, 5);
    EXPECT_EQ(s.http.requestTimeoutSeconds, 15);
    EXPECT_EQ(s.http.documentMaxBytes, 1u << 20);
    EXPECT_EQ(s.http.pictureMaxBytes, 4u << 20);
    EXPECT_EQ(s.http.maxRedirects, 3);
    const std::string url = RemoteSettings::MenuAdUrlFor(s, s.m_publisher, s.Game_Category);
    // The address is plain concatenation with no separator added, so a storage entry has to end
    // with its own slash.
    EXPECT_EQ(url, s.storage[static_cast<int>(s.m_publisher)] + "PromotionXmls/Action.xml");
    // Walks 4 publishers by 8 categories, 32 addresses. The bounds are literals: a new enumerator
    // stays untested until they are raised.
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 8; ++c)
            EXPECT_TRUE(RemoteSettings::MenuAdUrlFor(s, static_cast<e_publisher>(p), static_cast<GameCategory>(c))
                            .ends_with(std::string("PromotionXmls/") + RemoteSettings::CategoryName(static_cast<GameCategory>(c)) + ".xml"));
    // Values outside the enums, above and below, must give an empty address instead of indexing
    // past the tables.
    EXPECT_EQ(RemoteSettings::MenuAdUrlFor(s, static_cast<e_publisher>(9), GameCategory::Action), "");
    EXPECT_EQ(RemoteSettings::MenuAdUrlFor(s, e_publisher::Pellucor, static_cast<GameCategory>(-1)), "");
}

TEST(RemoteSettingsTest, ABadEntryIsNamedAndKeepsItsBuiltInValue) {
    struct Case {
        const char* patch;
        const char* field;
    };
    const Case cases[] = {
        {R"({"AllCommonUrl": "file:///etc/passwd"})", "AllCommonUrl"},
        {R"({"Game_Category": "Puzzle"})", "Game_Category"},
        {R"({"orientation": "sideways"})", "orientation"},
        {R"({"http": {"maxRedirects": 100}})", "maxRedirects"},
        {R"({"storage": {"Vestibar": "ftp://x/"}})", "Vestibar"},
    };
    std::ifstream in(zs::ContentPath("monetisation/remote.json"));
    const nlohmann::json shipped = nlohmann::json::parse(in);
    const auto path = std::filesystem::temp_directory_path() / fmt::format("zs_remote_bad_{}.json", ::getpid());
    for (const Case& c : cases) {
        nlohmann::json doc = shipped;
        // A merge patch goes into nested objects key by key, so {"http": {"maxRedirects": 100}}
        // changes that one limit and leaves the other http entries as shipped.
        doc.merge_patch(nlohmann::json::parse(c.patch));
        std::ofstream(path) << doc.dump();
        zs::ContentErrors errors;
        const RemoteSettings s = RemoteSettings::Load(path.string(), errors);
        ASSERT_EQ(errors.issues().size(), 1u) << c.patch;
        EXPECT_EQ(errors.issues().front().field, c.field) << errors.issues().front().Describe();
        EXPECT_TRUE(s.AllCommonUrl.starts_with("https://"));
        // For the maxRedirects case this shows that the rejected 100 was not stored; for the
        // others, that an unrelated error leaves the limit alone.
        EXPECT_EQ(s.http.maxRedirects, 3);
    }
    std::filesystem::remove(path);
}

}  // namespace
