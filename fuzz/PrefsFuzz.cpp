// The preference store's reading of stored values. The input is turned into rows of the
// store's table, of any type tag and any SQLite storage class (what another build, a
// hand edit or a damaged disk could leave), written with plain SQLite; then the store opens
// the file. Whatever it decodes must survive its own write and a reopen unchanged.

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/FuzzKit.h"
#include "platform/engine/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <class T>
    T Raw() {
        T v{};
        std::size_t n = std::min(sizeof v, size_ - std::min(at_, size_));
        std::memcpy(&v, data_ + at_, n);
        at_ += n;
        return v;
    }
    std::string String() {
        std::size_t n = std::min<std::size_t>(Byte() % 64, size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool Same(const zs::PrefValue& a, const zs::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) {
        float g = std::get<float>(b);
        return (std::isnan(*f) && std::isnan(g)) || std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zs;
    Log::SetEcho(false);
    static fuzz::ScratchFile file("prefs.db");
    for (const char* part : {"", "-wal", "-shm"}) {
        std::error_code ec;
        std::filesystem::remove(file.path().string() + part, ec);
    }

    sqlite3* db = nullptr;
    if (sqlite3_open(file.path().c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                       nullptr);
    Bytes in(data, size);
    std::vector<std::string> keys;
    for (int row = 0; row < 32 && !in.empty(); ++row) {
        std::string key = in.String();
        std::uint8_t typeByte = in.Byte();
        // Mostly the three real tags, sometimes any 64-bit number.
        sqlite3_int64 type = typeByte < 240 ? 1 + typeByte % 3 : in.Raw<sqlite3_int64>();
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, type);
        std::string text;
        switch (in.Byte() % 5) {
            case 0: sqlite3_bind_null(insert, 3); break;
            case 1: sqlite3_bind_int64(insert, 3, in.Raw<sqlite3_int64>()); break;
            case 2: sqlite3_bind_double(insert, 3, in.Raw<double>()); break;
            case 3:
                text = in.String();
                sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            default:
                text = in.String();
                sqlite3_bind_blob(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        keys.push_back(key);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);

    std::vector<std::pair<std::string, PrefValue>> decoded;
    {
        SqlitePrefsStore store(file.path(), {.sync = PrefsSync::Normal});
        for (const std::string& k : keys)
            if (const PrefValue* v = store.Find(k)) decoded.emplace_back(k, *v);
        for (auto& [k, v] : decoded) store.Set(k, v);  // written back by the store itself
    }
    SqlitePrefsStore reopened(file.path(), {.sync = PrefsSync::Normal});
    for (auto& [k, v] : decoded) {
        const PrefValue* again = reopened.Find(k);
        if (!again || !Same(*again, v)) std::abort();  // a value changed on its own round trip
    }
    fuzz::DrainLog();
    return 0;
}
