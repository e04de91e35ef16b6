#pragma once
// A small world for the services: an engine with the gate and the funnel, the real local
// analytics vendor writing its event log into a fresh folder, and the log lines at hand.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "services/FirebaseAnalytics_HJ.h"
#include "services/FirebaseController.h"

namespace svc {

/// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zs-services-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool Logged(const std::vector<zs::LogLine>& lines, const std::string& text) {
    for (const zs::LogLine& l : lines)
        if (l.text == text) return true;
    return false;
}

inline std::shared_ptr<zs::LocalAnalyticsService> MakeAnalytics(const std::filesystem::path& dir,
                                                                const std::string& plan = "now") {
    zs::DependencyCheckPlan p;
    std::string error;
    EXPECT_TRUE(zs::DependencyCheckPlan::Parse(plan, p, error)) << error;
    return std::make_shared<zs::LocalAnalyticsService>(std::make_unique<zs::EventLog>(dir / "events.sqlite3"), p);
}

struct GateWorld {
    TempDir dir;
    std::shared_ptr<zs::LocalAnalyticsService> analytics;
    zs::Engine engine;
    FirebaseController* gate = nullptr;
    FirebaseAnalytics_HJ* funnel = nullptr;
    std::int64_t lastRead = 0;

    explicit GateWorld(const std::string& plan = "now") {
        zs::Log::SetEcho(false);
        zs::Log::SetEnabled(true);
        zs::Prefs::Use(nullptr);
        FirebaseAnalytics_HJ::_iStartFrom = 0;
        analytics = MakeAnalytics(dir.Path(), plan);
        zs::AnalyticsService::Install(analytics);
        engine.BeginBuild();
        zs::GameObject* go = engine.CreateObject("Services");
        gate = go->AddComponent<FirebaseController>();
        funnel = go->AddComponent<FirebaseAnalytics_HJ>();
        engine.EndBuild();
        zs::Log::Drain();
    }
    ~GateWorld() { zs::AnalyticsService::Install(nullptr); }

    /// Runs the start-up (Start on the first frame) and waits for the vendor's answer.
    void OpenGate() {
        engine.RunFrames(1, 1 / 60.f);
        ASSERT_TRUE(analytics->WaitAnswered(10)) << "the dependency check never answered";
        ASSERT_TRUE(gate->IsFirebaseInitialized.load());
    }
    /// Names of the events in the log since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const zs::LoggedEvent& e : analytics->log()->ReadAfter(lastRead)) {
            out.push_back(e.name);
            lastRead = e.id;
        }
        return out;
    }
};

}  // namespace svc
