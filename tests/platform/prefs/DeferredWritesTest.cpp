// Deferred (counter) writes: read back at once, committed off the calling thread, never
// landing over a later plain write, committed by Flush, the window's end and the store's end.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "PrefsTestSupport.h"
#include "platform/prefs/OverlayPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace zs::test {
namespace {

// The int on disk under `key`, read through a connection of our own (what a killed
// process would leave); nothing when the row is absent.
std::optional<int> OnDisk(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class DeferredWritesTest : public PrefsFileTest {};

TEST_F(DeferredWritesTest, ReadAtOnceCommittedLaterByFlushOrWindowOrClose) {
    struct Case {
        const char* name;
        std::function<void(SqlitePrefsStore&)> commit;  // null: the store's end commits
    };
    const Case cases[] = {
        {"flush", [](SqlitePrefsStore& s) { s.Flush(); }},
        {"window", [](SqlitePrefsStore& s) {
             // The writer's own commit; generous, so a loaded machine does not fail it.
             for (int i = 0; i < 400 && s.PendingDeferred() > 0; ++i)
                 std::this_thread::sleep_for(std::chrono::milliseconds(25));
         }},
        {"close", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir_.File());
        {
            SqlitePrefsStore store(dir_.File());
            ASSERT_TRUE(store.IsPersistent());
            store.Set("TotalCoins", 10);
            store.SetDeferred("LevelsPageNavigationCount", 2);
            store.SetDeferred("LevelsPageNavigationCount", 3);  // coalesced with the first
            EXPECT_TRUE(SameValue(store.Find("LevelsPageNavigationCount"), 3));
            if (c.commit) {
                c.commit(store);
                EXPECT_EQ(store.PendingDeferred(), 0u);
                EXPECT_EQ(OnDisk(dir_.File(), "LevelsPageNavigationCount"), 3);
            }
        }
        EXPECT_EQ(OnDisk(dir_.File(), "LevelsPageNavigationCount"), 3);
        EXPECT_EQ(OnDisk(dir_.File(), "TotalCoins"), 10);
        EXPECT_EQ(IntegrityCheck(dir_.File()), "ok");
    }
    EXPECT_TRUE(DrainErrors().empty());
}

// Left alone, the writer stops looking and sleeps; the next deferred write wakes it.
TEST_F(DeferredWritesTest, ASleepingWriterIsWokenByTheNextWrite) {
    SqlitePrefsStore store(dir_.File(), {.deferredIdleLooks = 1});
    auto committed = [&](int value) {
        for (int i = 0; i < 400 && OnDisk(dir_.File(), "visits") != value; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return OnDisk(dir_.File(), "visits") == value;
    };
    store.SetDeferred("visits", 1);
    EXPECT_TRUE(committed(1));
    std::this_thread::sleep_for(3 * SqlitePrefsStore::kDeferredWindow);  // an empty look: asleep
    store.SetDeferred("visits", 2);
    EXPECT_TRUE(committed(2)) << "the write did not wake the writer";
}

// A deferred value still waiting must never land over a later plain write of its key.
TEST_F(DeferredWritesTest, PlainWriteAfterDeferredWins) {
    {
        SqlitePrefsStore store(dir_.File());
        store.SetDeferred("a", 1);
        store.Set("a", 2);  // on disk now; the deferred 1 is stale
        store.SetDeferred("b", 1);
        EXPECT_TRUE(store.Erase("b"));
        store.Set("c", 1);
        store.SetDeferred("c", 5);  // newer than the plain write: it stays
        EXPECT_EQ(OnDisk(dir_.File(), "a"), 2);
        store.Flush();
        EXPECT_EQ(OnDisk(dir_.File(), "a"), 2);
        EXPECT_EQ(OnDisk(dir_.File(), "b"), std::nullopt);
        EXPECT_EQ(OnDisk(dir_.File(), "c"), 5);
    }
    SqlitePrefsStore store(dir_.File());
    EXPECT_TRUE(SameValue(store.Find("a"), 2));
    EXPECT_EQ(store.Find("b"), nullptr);
    EXPECT_TRUE(SameValue(store.Find("c"), 5));
}

// A commit that fails is a failed write like any other, counted when it happens (at the
// flush here), logged, and the value kept in memory.
TEST_F(DeferredWritesTest, FailedDeferredCommitIsCountedAndLogged) {
    { SqlitePrefsStore store(dir_.File()); }
    SqlitePrefsStore store(dir_.File(), {.readOnly = true});
    const auto before = store.WriteFailures();
    store.SetDeferred("LevelsPageNavigationCount", 4);
    store.SetDeferred("UpgradePageNavigationCount", 2);
    store.Flush();
    EXPECT_EQ(store.WriteFailures(), before + 2);
    EXPECT_TRUE(SameValue(store.Find("LevelsPageNavigationCount"), 4));
    EXPECT_EQ(store.PendingDeferred(), 0u);
    const auto errors = DrainErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PageNavigationCount"), std::string::npos) << errors[0];
}

// The facade and the overlay pass the deferred path down; a held key stays in memory.
TEST_F(DeferredWritesTest, OverlayDefersKeysItDoesNotHold) {
    auto file = std::make_shared<SqlitePrefsStore>(dir_.File());
    auto overlay = std::make_shared<OverlayPrefsStore>(file);
    overlay->Hold("SelectedLevel", 7);
    Prefs::Use(overlay);
    Prefs::SetIntDeferred("UpgradePageNavigationCount", 9);
    Prefs::SetIntDeferred("SelectedLevel", 8);
    EXPECT_EQ(Prefs::GetInt("UpgradePageNavigationCount"), 9);
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 8);
    EXPECT_EQ(file->PendingDeferred(), 1u);
    Prefs::Flush();
    EXPECT_EQ(OnDisk(dir_.File(), "UpgradePageNavigationCount"), 9);
    EXPECT_EQ(OnDisk(dir_.File(), "SelectedLevel"), std::nullopt);
    Prefs::Use(nullptr);
}

}  // namespace
}  // namespace zs::test
