/*
 * Drives the SQLite-backed preference store against real files in temporary folders and checks
 * what reaches the disk. A typical test opens a store, writes through it, closes it by leaving a
 * block, then opens another store on the same path, which can only know what the file kept. The
 * blocks matter, because a store still open on the file would count as another running copy.
 * Failures are observed through the log: each DrainErrors call empties it, so every count covers
 * only the lines since the previous drain.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <limits>
#include <optional>

#include "PrefsTestSupport.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace zs::test {
namespace {

class SqlitePrefsStoreTest : public PrefsFileTest {};

struct Entry {
    std::string key;
    PrefValue value;
};

// Keys here must stay distinct and differ from "overwritten" and "deleted", since the reopen test
// adds its own two keys and compares Size() with the length of this list.
const std::vector<Entry>& SampleEntries() {
    // The explicit length 3 on the embedded nul value keeps the bytes after the zero; built from
    // the plain literal, the string would end at "a".
    static const std::vector<Entry> entries = {
        {"TotalCoins", 120},
        {"negative", -7},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"volume", 0.25f},
        {"tiny", 1e-30f},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"UnlockedGuns", std::string("10001000000000000000")},
        {"empty", std::string()},
        {"utf-8", std::string("Über \xe2\x9c\x93")},
        {"embedded nul", std::string("a\0b", 3)},
        // Keys and values are bound, so SQL in them is just text.
        {"x'); DROP TABLE prefs; --", std::string("it's \"quoted\"")},
        {"", 5},
    };
    return entries;
}

TEST_F(SqlitePrefsStoreTest, ValuesSurviveCloseAndReopen) {
    {
        SqlitePrefsStore store(dir_.File());
        ASSERT_TRUE(store.IsPersistent());
        store.Set("overwritten", 1);
        store.Set("deleted", 2);
        for (const Entry& e : SampleEntries()) store.Set(e.key, e.value);
    }
    {
        SqlitePrefsStore store(dir_.File());
        for (const Entry& e : SampleEntries())
            EXPECT_TRUE(SameValue(store.Find(e.key), e.value)) << e.key;
        // Replacing an int with a string must change the type of the existing entry, not add a
        // second one under the same key.
        store.Set("overwritten", std::string("now a string"));
        EXPECT_TRUE(store.Erase("deleted"));
    }
    SqlitePrefsStore store(dir_.File());
    EXPECT_TRUE(SameValue(store.Find("overwritten"), std::string("now a string")));
    EXPECT_EQ(store.Find("deleted"), nullptr);
    // The 14 samples plus "overwritten" make 15; the erased key must not count.
    EXPECT_EQ(store.Size(), SampleEntries().size() + 1);
    EXPECT_TRUE(DrainErrors().empty());
    EXPECT_EQ(IntegrityCheck(dir_.File()), "ok");
}

// WAL mode is recorded in the database file itself, so a separate plain connection can see it
// after the store has closed.
TEST_F(SqlitePrefsStoreTest, FileIsInWriteAheadLogMode) {
    { SqlitePrefsStore store(dir_.File()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir_.File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Writes a sound store file with one value and damages it afterwards.
void DamagedDatabase(const std::filesystem::path& file) {
    {
        // The store has to close before the bytes are read: closing the last connection moves the
        // write-ahead log into the main file, which is the only file damaged below.
        SqlitePrefsStore store(file);
        store.Set("TotalCoins", 50);
        store.Set("padding", std::string(3000, 'p'));
    }
    std::string bytes = ReadBytes(file);
    const std::size_t page = 4096;
    ASSERT_GT(bytes.size(), 2 * page);
    // Overwrites bytes 4096 to 8191, the second page. The first page keeps its SQLite header, so
    // the file still looks like a database and the damage lies deeper than in the text file case.
    for (std::size_t i = page; i < 2 * page; ++i)
        bytes[i] = static_cast<char>(0xA5);  // the table's root
    WriteBytes(file, bytes);
}

// A healthy SQLite file whose prefs table has columns a and b, so it has to be turned down for its
// layout, not for corruption.
void ForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct BrokenCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// Every kind of broken file must be moved aside unchanged in the same folder, reported in one line
// naming both paths, and replaced by an empty store that saves normally.
TEST_F(SqlitePrefsStoreTest, BrokenFileIsSetAsideAndDefaultsApply) {
    const BrokenCase cases[] = {
        {"text file",
         [](const auto& f) { WriteBytes(f, std::string(5000, 'z') + "not a database\n"); }},
        {"damaged page", DamagedDatabase},
        {"another program's table", ForeignDatabase},
        // Unreadable for root too: reading a folder fails whatever the permissions.
        {"folder in its place", [](const auto& f) { std::filesystem::create_directory(f); }},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path file = dir.File();
        c.make(file);
        // Noted before the store opens, because opening moves whatever is at this path.
        const bool wasFolder = std::filesystem::is_directory(file);
        const std::string original = wasFolder ? "" : ReadBytes(file);
        // Discards anything logged while the case was being made, so the single error expected
        // below comes from opening the broken file.
        DrainErrors();
        {
            SqlitePrefsStore store(file);
            const std::filesystem::path aside = store.SetAsidePath();
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(aside.parent_path(), file.parent_path());
            // rfind with position 0 matches only at the start, so this is a prefix test that
            // leaves the rest of the name open.
            EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.broken-", 0), 0u) << aside;
            if (wasFolder) {
                EXPECT_TRUE(std::filesystem::is_directory(aside));
            } else {
                EXPECT_TRUE(ReadBytes(aside) == original) << "the set-aside file changed";
            }
            std::vector<std::string> errors = DrainErrors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];

            EXPECT_EQ(store.Size(), 0u);
            EXPECT_TRUE(store.IsPersistent());
            store.Set("TotalCoins", 7);
        }
        SqlitePrefsStore reopened(file);
        EXPECT_TRUE(SameValue(reopened.Find("TotalCoins"), 7));
        EXPECT_TRUE(reopened.SetAsidePath().empty());
        EXPECT_TRUE(DrainErrors().empty());
    }
}

TEST_F(SqlitePrefsStoreTest, SecondBrokenFileInTheSameSecondGetsItsOwnName) {
    std::vector<std::filesystem::path> aside;
    for (int i = 0; i < 2; ++i) {
        WriteBytes(dir_.File(), std::string(600, static_cast<char>('a' + i)));
        // The temporary store is destroyed at the end of this statement, so the replacement file
        // is closed before it is removed for the next round.
        aside.push_back(SqlitePrefsStore(dir_.File()).SetAsidePath());
        std::filesystem::remove(dir_.File());
    }
    ASSERT_NE(aside[0], aside[1]);
    EXPECT_TRUE(ReadBytes(aside[0]) == std::string(600, 'a'));
    EXPECT_TRUE(ReadBytes(aside[1]) == std::string(600, 'b'));
}

// Root writes through permission bits, so a chmod'ed file or folder would not fail here. Two
// failures that are real for any user: a connection opened read-only (SQLITE_READONLY on
// every write), and a page cap on the file (SQLITE_FULL, as on a full disk).
TEST_F(SqlitePrefsStoreTest, ReadOnlyFileKeepsWritesInMemory) {
    {
        SqlitePrefsStore store(dir_.File());
        store.Set("TotalCoins", 10);
        store.Set("name", std::string("before"));
    }
    {
        auto store =
            std::make_shared<SqlitePrefsStore>(dir_.File(), SqlitePrefsOptions{.readOnly = true});
        Prefs::Use(store);
        EXPECT_EQ(Prefs::GetInt("TotalCoins"), 10);
        EXPECT_TRUE(DrainErrors().empty());

        // All four changes fail on disk yet apply in memory, including a delete followed by a new
        // value. They share one kind of failure, so only the first, on TotalCoins, is logged.
        Prefs::SetInt("TotalCoins", 20);
        Prefs::SetString("name", "after");
        Prefs::DeleteKey("name");
        Prefs::SetString("name", "again");
        EXPECT_EQ(Prefs::GetInt("TotalCoins"), 20);
        EXPECT_EQ(Prefs::GetString("name"), "again");
        std::vector<std::string> errors = DrainErrors();
        ASSERT_EQ(errors.size(), 1u) << "one line per kind of failure";
        EXPECT_NE(errors[0].find("TotalCoins"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(dir_.File().string()), std::string::npos) << errors[0];
        // Takes the store out of the static Prefs before the local pointer goes, so that nothing
        // keeps the file open when it is read again below.
        Prefs::Use(nullptr);
    }
    SqlitePrefsStore store(dir_.File());
    EXPECT_TRUE(SameValue(store.Find("TotalCoins"), 10));
    EXPECT_TRUE(SameValue(store.Find("name"), std::string("before")));
    EXPECT_EQ(IntegrityCheck(dir_.File()), "ok");
}

TEST_F(SqlitePrefsStoreTest, FullDiskKeepsWritesInMemory) {
    {
        // SQLite does not lower the page cap below the size a file already has, so a limit of 1
        // stops growth without making the existing pages unusable.
        SqlitePrefsStore store(dir_.File(), SqlitePrefsOptions{.maxPageCount = 1});
        ASSERT_TRUE(store.IsPersistent());
        store.Set("small", 1);  // fits in the pages the file has
        // 64 KiB would need about 16 pages of 4096 bytes, far beyond the cap. Both large writes
        // fail the same way and give one line.
        const std::string big(64 * 1024, 'x');
        store.Set("big", big);
        store.Set("bigger", big + big);
        EXPECT_TRUE(SameValue(store.Find("big"), big));
        std::vector<std::string> errors = DrainErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("big"), std::string::npos) << errors[0];
        // A failed write must not turn the store into a memory-only one: a later value that fits
        // is still saved, as the reopened store confirms with 2.
        store.Set("small", 2);
        EXPECT_TRUE(DrainErrors().empty());
    }
    SqlitePrefsStore store(dir_.File());
    EXPECT_TRUE(SameValue(store.Find("small"), 2));
    EXPECT_EQ(store.Find("big"), nullptr);
    EXPECT_EQ(IntegrityCheck(dir_.File()), "ok");
}

TEST_F(SqlitePrefsStoreTest, FileThatCannotBeCreatedLeavesAMemoryStore) {
    // SQLite creates a missing file but not a missing parent folder, so this open fails for root
    // as well.
    const std::filesystem::path file = dir_.Path() / "no such folder" / "prefs.sqlite3";
    SqlitePrefsStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    std::vector<std::string> errors = DrainErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    store.Set("TotalCoins", 3);
    EXPECT_TRUE(SameValue(store.Find("TotalCoins"), 3));
    // The failed open was already reported, so a write to the memory store adds no second line.
    EXPECT_TRUE(DrainErrors().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace zs::test
