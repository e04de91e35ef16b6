// Preference store costs: a read served from memory next to a prepared SQLite read of the
// same key, and the commit cost of one write with synchronous=FULL and NORMAL.
//
//   ./scripts/build.sh release && build/release/PrefsBench
//
// The file lives in a fresh folder under $ZS_BENCH_DIR (default: the system's temporary
// folder); put it on the disk the game would use, since fsync cost is the disk's.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "state/StaticVariables.h"

namespace {

std::filesystem::path g_dir;

std::filesystem::path File(const char* name) {
    return g_dir / name;
}

// A store holding about as many keys as the game writes.
void Fill(zs::PrefsStore& store) {
    const char* keys[] = {"TotalCoins",   "Unlockedlevels", "SelectedLevel",   "SelectedGun",
                          "SelectedChar", "GrenadeCount",   "TimeBombCount",   "SoundStatus",
                          "TimeBombHelp", "SessionCount",   "LCCount",         "LFCount",
                          "IsRated",      "IsFBShared",     "Stopnotification"};
    int i = 0;
    for (const char* key : keys) store.Set(key, ++i);
    for (int gun = 1; gun <= 20; ++gun) store.Set("WatchVideo_Gun" + std::to_string(gun), gun);
    store.Set("UnlockedGuns", std::string("10000000000000000000"));
    store.Set("UnlockedChars", std::string("10000000000000"));
}

void MemoryRead(benchmark::State& state) {
    auto store = std::make_shared<zs::SqlitePrefsStore>(File("read.sqlite3"));
    Fill(*store);
    zs::Prefs::Use(store);
    for (auto _ : state) benchmark::DoNotOptimize(zs::Prefs::GetInt("TotalCoins"));
    zs::Prefs::Use(nullptr);
}

// The coin label's per-frame read, through the property.
void PropertyRead(benchmark::State& state) {
    auto store = std::make_shared<zs::SqlitePrefsStore>(File("read.sqlite3"));
    zs::Prefs::Use(store);
    for (auto _ : state) benchmark::DoNotOptimize(int(zs::StaticVariables::_iTotalCoins));
    zs::Prefs::Use(nullptr);
}

void SqliteRead(benchmark::State& state) {
    {
        zs::SqlitePrefsStore store(File("read.sqlite3"));
        Fill(store);
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open_v2(File("read.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr) !=
            SQLITE_OK) {
        state.SkipWithError("cannot open the file");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        sqlite3_bind_text(select, 1, "TotalCoins", -1, SQLITE_STATIC);
        int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
        benchmark::DoNotOptimize(value);
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}

// One committed write per iteration; the counter is the median of the single writes.
void Write(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    zs::SqlitePrefsStore store(File(full ? "write-full.sqlite3" : "write-normal.sqlite3"),
                               {.sync = full ? zs::PrefsSync::Full : zs::PrefsSync::Normal});
    Fill(store);
    std::vector<double> us;
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.Set("TotalCoins", ++value);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
    state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
    state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
}

BENCHMARK(MemoryRead)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(PropertyRead)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(SqliteRead)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(Write)->Arg(1)->Arg(0)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    zs::Log::SetEcho(false);
    const char* base = std::getenv("ZS_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "zs-prefs-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("PrefsBench: cannot make a folder");
        return 1;
    }
    g_dir = pattern;
    benchmark::AddCustomContext("prefs_dir", g_dir.string());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_dir);
    return 0;
}
