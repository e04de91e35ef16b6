// The remote configuration's cost to the game.
//
// BM_ApplyCommonDocument: parse and apply the shipped sample common document, as a
// download is applied (diagnostic log off, as it is until the document turns it on); the
// bare pugixml parse of the same text runs in the same process for the ratio. Target:
// parse + apply <= 100 us.
// BM_LevelFrameDownloads: level 13 in play, headless, frames measured in interleaved
// blocks with no download and with both documents and four pictures in flight (the
// loopback server drips them, so they stay in flight), the autoplay bot fighting a
// crowd of 30; target: p99 with downloads within
// 5 % of p99 without.
//
//   build/release/ConfigBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/ConfigServer.h"
#include "BenchApp.h"
#include "app/GameApp.h"
#include "app/AutoplayBot.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/TimerScript.h"
#include "gameplay/ZombieController.h"
#include "gameplay/Playercontrol.h"
#include "monetisation/Ad_Configs.h"
#include "monetisation/CommonDocReader.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/net/HttpClient.h"

namespace {

std::string SampleText() {
    std::ifstream in(zs::ContentPath("remote/allcomman.xml"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.empty()) throw std::runtime_error("content/remote/allcomman.xml is missing");
    return text;
}

[[noreturn]] void Premise(const char* what) {
    std::fprintf(stderr, "ConfigBench: premise does not hold: %s\n", what);
    std::abort();
}

double bareParseNs = 0;

void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string text = SampleText();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    }
    const auto t0 = std::chrono::steady_clock::now();
    constexpr int kRuns = 20000;
    for (int i = 0; i < kRuns; ++i) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    }
    bareParseNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / kRuns;
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMicrosecond);

void BM_ApplyCommonDocument(benchmark::State& state) {
    zs::Log::SetEcho(false);
    zs::Log::SetEnabled(false);
    const std::string text = SampleText();
    const Ad_Configs base = Ad_Configs::FromAsset();
    const CommonReadHooks hooks;
    {
        pugi::xml_document doc;
        ParseRemoteDocument(doc, text);
        Ad_Configs c = base;
        if (!CommonDocReader::Read(doc.child("GameData"), c, hooks).complete) Premise("the sample is not read in full");
    }
    double totalNs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        Ad_Configs c = base;  // every launch starts from the reset record
        const auto t0 = std::chrono::steady_clock::now();
        pugi::xml_document doc;
        ParseRemoteDocument(doc, text);
        const ConfigReading r = CommonDocReader::Read(doc.child("GameData"), c, hooks);
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
        benchmark::DoNotOptimize(r.complete);
    }
    const double us = totalNs / static_cast<double>(runs) / 1000;
    state.counters["parse_apply_us"] = us;
    state.counters["target_us"] = 100;
    if (bareParseNs > 0) state.counters["ratio_to_bare_parse"] = us * 1000 / bareParseNs;
    zs::Log::SetEnabled(true);
}
BENCHMARK(BM_ApplyCommonDocument)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// A walker out of storage in one of the level's spawn areas, released to chase: the
// level stays busy for the whole run whatever the bot kills.
void Spawn(zs::Engine& engine, zs::NavSystem& nav, const LevelInfo& level, int n) {
    if (level._gInsPos.empty()) return;
    const auto& area = level._gInsPos[static_cast<std::size_t>(n) % level._gInsPos.size()];
    zs::Vec3 at;
    if (!area) return;
    const zs::Vec3 c = area->transform().position();
    if (!nav.SamplePosition(c + zs::Vec3(zs::Random::Real(-4, 4), 0, zs::Random::Real(-4, 4)), 3, at)) return;
    if (zs::GameObject* z = engine.Instantiate(n % 2 ? "Zombie_Walker_A" : "Zombie_Walker_B", at, zs::QuatIdentity()))
        if (auto* zc = z->GetComponent<ZombieController>()) {
            zc->mb_CanRespondinStart = true;
            zc->Call_InitialSetup();
        }
}

void BM_LevelFrameDownloads(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 60;
    constexpr int kWarmup = 900, kBlock = 300, kBlocks = 8, kZombies = 30;
    // A byte every 50 ms on each of six transfers: a slow network, and every body stays in
    // flight for the whole run.
    constexpr double kDripSeconds = 0.05;
    zs::GameAppOptions options;
    options.level = 13;  // time-based, with spawn areas: the crowd is kept at 30
    options.seed = 7;
    zs::GameApp app(options);
    zs::Engine& engine = bench::StartOrThrow(app);
    LevelInfo* info = nullptr;
    for (int i = 0; i < 900 && !(info = GameManager::RunningLevel()); ++i) engine.Step(kFrame);
    if (!info || info->_gInsPos.empty() || !Playercontrol::Obj.get()) Premise("level 13 is not in play with spawn areas");
    zs::NavSystem& nav = *zs::NavSystem::Of(engine);
    zs::AutoplayBot bot(*app.scriptedInput());
    zs::ConfigServer server(zs::ContentPath("remote"));
    std::string error;
    if (!server.Start(0, error)) throw std::runtime_error(error);
    const char* docs[] = {"/allcomman.xml", "/PromotionXmls/Action.xml"};
    const char* pictures[] = {"/pictures/menu_ad_landscape.png", "/pictures/exit_ad_landscape.jpg", "/pictures/mg_1.png",
                              "/pictures/mg_2.jpg"};
    for (const char* p : docs) server.SetFault(p, {zs::ServerFault::Kind::Drip, kDripSeconds});
    for (const char* p : pictures) server.SetFault(p, {zs::ServerFault::Kind::Drip, kDripSeconds});
    zs::HttpLimits limits;
    limits.requestTimeoutSeconds = 600;  // dripping bodies stay in flight for the whole run
    zs::HttpClient::ConfigureShared(limits);
    std::vector<std::shared_ptr<zs::HttpRequest>> inFlight;
    auto keepInFlight = [&] {
        std::erase_if(inFlight, [](const auto& r) { return r->isDone(); });
        auto start = [&](const char* path, zs::HttpKind kind) {
            if (std::none_of(inFlight.begin(), inFlight.end(), [&](auto& r) { return r->url() == server.Url(path); }))
                inFlight.push_back(zs::HttpClient::Shared().Get(server.Url(path), kind));
        };
        for (const char* p : docs) start(p, zs::HttpKind::Document);
        for (const char* p : pictures) start(p, zs::HttpKind::Picture);
    };
    std::vector<double> quiet, busy;
    for (auto _ : state) {
        for (int frame = 0; frame < kWarmup + kBlock * kBlocks; ++frame) {
            const int block = frame < kWarmup ? -1 : (frame - kWarmup) / kBlock;
            const bool downloads = block % 2 == 1;
            if (block >= 0 && !downloads && (frame - kWarmup) % kBlock == 0) {
                zs::HttpClient::ConfigureShared(limits);  // a new client: what was in flight is aborted
                inFlight.clear();
            }
            if (downloads) keepInFlight();
            // Untimed: the player's hands and a crowd that stays.
            Playercontrol::Obj->Health = 1e6f;
            if (auto* timer = TimerScript::_instance.get()) timer->TimerTimeInSec = std::max(timer->TimerTimeInSec, 600.0f);
            int alive = 0;
            for (ZombieController* z : engine.FindObjectsOfType<ZombieController>()) alive += z->mb_isDead ? 0 : 1;
            if (alive < kZombies) Spawn(engine, nav, *info, frame);
            bot.Think();
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (block < 0) continue;
            if (!GameManager::_instance || GameManager::_instance->m_GameState != GameManager::e_GameState::GamePlay)
                Premise("the level left play");
            if (alive < kZombies / 2) Premise("the crowd thinned out");
            const std::size_t pending = zs::HttpClient::Shared().pending();
            if (downloads && pending < 6) Premise("fewer than six downloads in flight during a busy frame");
            if (!downloads && pending != 0) Premise("a download in flight during a quiet frame");
            (downloads ? busy : quiet).push_back(ms);
        }
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
    const double p99Quiet = Percentile(quiet, 0.99), p99Busy = Percentile(busy, 0.99);
    state.counters["p99_ms_no_download"] = p99Quiet;
    state.counters["p99_ms_downloads"] = p99Busy;
    state.counters["p50_ms_no_download"] = Percentile(quiet, 0.5);
    state.counters["p50_ms_downloads"] = Percentile(busy, 0.5);
    state.counters["p99_ratio"] = p99Busy / p99Quiet;
    inFlight.clear();
    zs::HttpClient::ConfigureShared({});
}
BENCHMARK(BM_LevelFrameDownloads)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
