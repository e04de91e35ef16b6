/*
 * Forwards typed preference calls to one process-wide store and decides where its file lives.
 * Reads go through a typed lookup that turns a missing key or another type into null, which the
 * getters replace with the caller's default. Opening the default store picks a folder, creates it,
 * opens the file there and installs the result, replacing whatever store was in use.
 */
#include "platform/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace zs {
namespace {

// constinit: usable from other static initialisers, whatever the order.
constinit std::shared_ptr<PrefsStore> g_store;

// Creates the memory store on first use, so callers need no null check.
PrefsStore& Current() {
    if (!g_store) g_store = std::make_shared<MemoryPrefsStore>();
    return *g_store;
}

template <class T>
const T* FindAs(std::string_view key) {
    const PrefValue* value = Current().Find(key);
    // get_if yields null when the variant holds another type, so an int stored under the key is
    // not converted for a float read.
    return value ? std::get_if<T>(value) : nullptr;
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty both come back as an empty view, so callers treat them alike. The view
    // points into the environment and owns nothing.
    return value ? std::string_view(value) : std::string_view();
}

std::filesystem::path HomeDirectory() {
    if (std::string_view home = Env("HOME"); !home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit; 16384 bytes is then used.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero result with `found` null means no entry for this user, so both are checked. The
    // entry's strings live in `buffer`; returning a path copies the folder name before the buffer
    // goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::uint64_t Prefs::WriteFailures() { return Current().WriteFailures(); }

std::string Prefs::FailedWritesSince(std::uint64_t before) {
    const std::uint64_t now = Current().WriteFailures();
    // The counts are unsigned and belong to the current store: after a switch to one with fewer
    // failures, the subtraction would wrap. With `before` 3 and now 5, the message reports 2
    // writes.
    if (now <= before) return {};
    std::string why = Current().LastWriteError();
    return std::to_string(now - before) + " write(s) did not reach the preference file (" +
           (why.empty() ? std::string("unknown error") : why) + "); kept in memory for this run";
}

int Prefs::GetInt(std::string_view key, int def) {
    const int* value = FindAs<int>(key);
    return value ? *value : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
    const float* value = FindAs<float>(key);
    return value ? *value : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    const std::string* value = FindString(key);
    return value ? *value : std::string(def);
}

const std::string* Prefs::FindString(std::string_view key) {
    return FindAs<std::string>(key);
}

void Prefs::SetInt(std::string_view key, int value) {
    Current().Set(key, value);
}
void Prefs::SetIntDeferred(std::string_view key, int value) {
    Current().SetDeferred(key, value);
}
void Prefs::Flush() {
    Current().Flush();
}
void Prefs::SetFloat(std::string_view key, float value) {
    Current().Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    return Current().Find(key) != nullptr;
}
void Prefs::DeleteKey(std::string_view key) {
    Current().Erase(key);
}

void Prefs::Use(std::shared_ptr<PrefsStore> store) {
    // Keeps `g_store` non-null after each call, even when null is passed.
    g_store = store ? std::move(store) : std::make_shared<MemoryPrefsStore>();
}

const std::shared_ptr<PrefsStore>& Prefs::Store() {
    // Called only for its effect of creating the store if there is none. The returned reference is
    // to `g_store` itself, so it follows a later Use; copy the pointer to hold on to a store.
    Current();
    return g_store;
}

std::filesystem::path Prefs::DataDirectory(std::string_view commandLineDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    if (std::string_view dir = Env(kDataDirVariable); !dir.empty()) return dir;
    // XDG: a relative value is invalid and is ignored.
    if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute())
        return xdg / kFolderName;
    if (std::filesystem::path home = HomeDirectory(); !home.empty()) {
        return home / ".local" / "share" / kFolderName;
    }
    Log::Warningf("prefs: no home folder known; keeping data in ./{}", kFolderName);
    return std::filesystem::path(".") / kFolderName;
}

std::shared_ptr<SqlitePrefsStore> Prefs::OpenDefault(std::string_view commandLineDir,
                                                     SqlitePrefsOptions options) {
    std::filesystem::path dir = DataDirectory(commandLineDir);
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a folder that cannot be made is
    // logged and the store is still opened and installed.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Errorf("prefs: cannot create the data folder {}: {}", dir.string(), ec.message());
    auto store = std::make_shared<SqlitePrefsStore>(dir / kFileName, options);
    Use(store);
    Log::Infof("prefs: using {}", store->File().string());
    return store;
}

}  // namespace zs
