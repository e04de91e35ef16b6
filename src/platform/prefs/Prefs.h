#pragma once
// The preference store the game uses: int, float and string values by key.
//
//   zs::Prefs::SetInt("TotalCoins", 120);
//   int coins = zs::Prefs::GetInt("TotalCoins", 0);
//
// - Reads are served from memory (no file access, no allocation when the key exists, except
//   GetString, which copies; FindString does not). Writes go through the installed backend,
//   which for the SQLite file commits each one before returning.
// - SetIntDeferred is the exception, for counters nobody pays for (page visits, rotation
//   indices): the value is read back at once and committed by the store's writer thread
//   within a moment, coalesced with the writes around it; Flush (the app going to the
//   background, a clean exit) commits what is pending. A process killed outright loses at
//   most those last moments of deferred writes; every other write is on disk when it returns.
// - Types are strict: a key written as int and read as float or string yields the read's
//   default, and HasKey is true whatever the type. A Set of another type replaces the value.
// - No backend installed: an in-memory store, so code under test needs no files. The app
//   installs the file at start-up with OpenDefault.
// - Main thread only; no locking.
//
// Where the file lives (first that applies), the file being <dir>/prefs.sqlite3:
//   1. the data folder given on the command line (the app passes it to OpenDefault);
//   2. the environment variable ZS_DATA_DIR;
//   3. $XDG_DATA_HOME/ZombieSiege, when XDG_DATA_HOME is an absolute path;
//   4. $HOME/.local/share/ZombieSiege (home from the password database when HOME is unset);
//   5. ./ZombieSiege as a last resort, with a warning.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace zs {

class Prefs {
  public:
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    /// The stored string without a copy, or null when the key is absent or not a string.
    /// Valid until the next write or delete of the key, or until another store is installed.
    static const std::string* FindString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    /// A counter's write: see above. Never for coins, unlocks or anything a player paid for.
    static void SetIntDeferred(std::string_view key, int value);
    /// Commits the deferred writes before it returns.
    static void Flush();
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    /// Writes that did not reach durable storage so far (see PrefsStore::WriteFailures).
    static std::uint64_t WriteFailures();
    /// Empty when no write failed since WriteFailures() read `before`; else what failed.
    static std::string FailedWritesSince(std::uint64_t before);
    /// Installs the backend every later call uses; null installs a fresh in-memory store.
    static void Use(std::shared_ptr<PrefsStore> store);
    /// The installed backend (an in-memory store when none was installed).
    static const std::shared_ptr<PrefsStore>& Store();

    /// The game's data folder, by the rules above. `commandLineDir` empty: not given.
    static std::filesystem::path DataDirectory(std::string_view commandLineDir = {});
    /// Creates the data folder if needed, opens the preference file in it and installs it.
    /// Never fails: a file that cannot be used leaves a store that works from memory.
    static std::shared_ptr<SqlitePrefsStore> OpenDefault(std::string_view commandLineDir = {},
                                                         SqlitePrefsOptions options = {});

    static constexpr std::string_view kFileName = "prefs.sqlite3";
    static constexpr std::string_view kFolderName = "ZombieSiege";
    static constexpr const char* kDataDirVariable = "ZS_DATA_DIR";
};

}  // namespace zs
