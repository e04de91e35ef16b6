#pragma once
// Backend of the preference store. The game calls the facade in Prefs.h; a backend is
// chosen once at start-up (Prefs::Use / Prefs::OpenDefault).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace zs {

/// A stored value keeps the type it was written with. Reads are strict: an int read as a
/// float or a string is absent to that read and yields the caller's default.
using PrefValue = std::variant<int, float, std::string>;

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    /// The value stored under `key`, or null when there is none. Served from memory; the
    /// pointer stays valid until the next Set or Erase of that key.
    virtual const PrefValue* Find(std::string_view key) const = 0;

    /// Stores `value` under `key`, replacing a value of any type. A durable backend commits
    /// before it returns; when it cannot, it logs and keeps the value for this run.
    virtual void Set(std::string_view key, PrefValue value) = 0;

    /// Removes `key`; returns whether it was present.
    virtual bool Erase(std::string_view key) = 0;

    /// As Set, for a value whose latest moments may be lost to a killed process (a visit
    /// counter, a rotation index): reads see it at once, the commit comes later off the
    /// calling thread, coalesced with the writes around it. A later Set or Erase of the key
    /// wins over it. A backend that commits nothing itself just stores it.
    virtual void SetDeferred(std::string_view key, PrefValue value) { Set(key, std::move(value)); }
    /// Commits every deferred write before it returns (the app going to the background,
    /// a clean exit).
    virtual void Flush() {}

    /// Writes (Set or Erase) that did not reach durable storage since the store opened:
    /// the value lives in memory only. A caller compares the count before and after a write
    /// (a deferred write is counted when its commit fails, later).
    virtual std::uint64_t WriteFailures() const { return 0; }
    /// Why the last write failed ("database is locked", "the data folder is read-only").
    virtual std::string LastWriteError() const { return {}; }
};

}  // namespace zs
