#include "app/GameApp.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

#include "app/PlatformServices.h"
#include "app/SandboxScene.h"
#include "monetisation/AppOpenAdManager.h"
#include "platform/ads/Ads.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "app/StartScene.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceClock.h"
#include "platform/net/NetSystem.h"
#include "platform/net/Network.h"
#include "scenes/ContentCatalog.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEventSystem.h"
#include "scenes/SceneCatalog.h"
#include "services/ServicesObject.h"
#include "services/ServicesPump.h"
#include "state/StaticVariables.h"

namespace zs {

GameApp::GameApp(GameAppOptions options) : options_(std::move(options)) {
    engine_ = std::make_unique<Engine>();
    if (options_.seed) {
        seed_ = *options_.seed;
    } else if (!options_.headless) {
        seed_ = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    Random::Seed(seed_);
    if (options_.headless) DeviceClock::Pin(options_.deviceTime);
    else DeviceClock::Unpin();
    DeviceClock::SetOffset(0);
    Network::UseDefault(options_.headless);
    InstallPrefs();
    // A phone kills an app in the background without a word: what is deferred goes now.
    focusListener_ = Device::AddFocusListener([](bool focused) {
        if (!focused) Prefs::Flush();
    });
    InstallAdNetwork();
    services_ = std::make_unique<PlatformServices>(PlatformServicesOptions{
        dataDir_, options_.headless, options_.analyticsCheck, options_.crashReports});
    AddSystems();
    RegisterScenes();
    Log::Infof("GameApp: seed {}, data folder {}", seed_, dataDir_.string());
}

GameApp::~GameApp() {
    Device::RemoveFocusListener(focusListener_);
    engine_.reset();
    services_.reset();  // flushes the event log into the folder before it may go
    Prefs::Use(nullptr);  // the file goes with the folder below
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Only a folder made here is marked as owned and later deleted; one named in the options stays.
void GameApp::InstallPrefs() {
    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
    } else if (options_.headless) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zs-headless-XXXXXX").string();
        // mkdtemp() replaces the X's inside pattern, so afterwards it holds the real path.
        if (::mkdtemp(pattern.data())) {
            dataDir_ = pattern;
            ownsDataDir_ = true;
        } else {
            Log::Errorf("GameApp: cannot make a temporary data folder from {}", pattern);
        }
    }
    Prefs::OpenDefault(dataDir_.string());
    // No folder was chosen or made, so the one the store settled on is taken over for dataDir().
    if (dataDir_.empty()) dataDir_ = Prefs::DataDirectory();
}

// The test adverts of the simulated network: headless they play to their end by themselves
// (the driver can hold them), in a window they wait for the player.
void GameApp::InstallAdNetwork() {
    auto network = std::make_shared<ads::SimulatedAdNetwork>();
    network->settings().viewer = options_.headless ? ads::SimSettings::Viewer::Watch : ads::SimSettings::Viewer::Hold;
    ads::Ads::Use(std::move(network));
    AppOpenAdManager::Instance().Reset();
}

// Systems run in the order added within each phase: input before the UI that reads it.
// The desktop executable replaces the scripted input with the device's.
void GameApp::AddSystems() {
    if (options_.headless) Screen::Set(options_.screenWidth, options_.screenHeight);
    engine_->AddSystem(std::make_unique<ads::AdsSystem>());  // the network's answers, before anything reads them
    auto* input = static_cast<InputSystem*>(engine_->AddSystem(std::make_unique<InputSystem>()));
    scriptedInput_ = input->SetSource(std::make_unique<ScriptedInputSource>());
    auto* ui = static_cast<UiEventSystem*>(engine_->AddSystem(std::make_unique<UiEventSystem>()));
    ui->SetTouchSource([](std::vector<Touch>& out) {
        for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i));
    });
    engine_->AddSystem(std::make_unique<PhysicsWorld>());
    engine_->AddSystem(std::make_unique<NavSystem>());  // after physics: it builds from the colliders
    engine_->AddSystem(std::make_unique<TweenSystem>());
    engine_->AddSystem(std::make_unique<NetSystem>());  // web requests finish before the sequences wait on them
    engine_->AddSystem(std::make_unique<AnimationSystem>());
    engine_->AddSystem(options_.headless ? AudioSystem::Headless() : AudioSystem::WithDevice());
    engine_->AddSystem(std::make_unique<ServicesPump>());
}

void GameApp::RegisterScenes() {
    for (auto& e : SceneCatalog::All()) {
        engine_->RegisterScene(e.name, e.buildIndex, e.builder);
        scenes_.push_back(SceneInfo{e.name, e.buildIndex});
    }
    engine_->RegisterScene(SandboxScene::kName, SandboxScene::kBuildIndex, &SandboxScene::Build);
    scenes_.push_back(SceneInfo{SandboxScene::kName, SandboxScene::kBuildIndex});
    // Scenes made from content files (the maps and their levels), after the code-built ones
    // so the first scene stays the lowest code-built index.
    ContentErrors errors;
    ContentCatalog content(ContentCatalog::DefaultContentRoot(), errors);
    // Content errors are logged and do not stop the start.
    for (const ContentIssue& issue : errors.issues()) Log::Errorf("Content: {}", issue.Describe());
    content.Register(*engine_);
    for (const auto& e : content.scenes()) scenes_.push_back(SceneInfo{e.name, e.index});
}

bool GameApp::ChooseCharacter(int id) {
    if (id < 1 || id > StaticVariables::kCharCount) return false;
    if (!StaticVariables::IsCharOwned(id)) StaticVariables::SetCharOwned(id);
    StaticVariables::_iSelectedChar = id;
    return true;
}

bool GameApp::Start(std::string& error) {
    // Two copies on one data folder would overwrite each other's progress.
    if (auto* store = dynamic_cast<SqlitePrefsStore*>(Prefs::Store().get()); store && store->InUseElsewhere()) {
        error = store->InUseMessage() + "; quit it, or give another data folder";
        return false;
    }
    std::string first = options_.firstScene.empty() ? std::string(kStartScene) : options_.firstScene;
    if (options_.character != 0 && (options_.character < 1 || options_.character > StaticVariables::kCharCount)) {
        error = "character " + std::to_string(options_.character) + " is not one of 1 to 14";
        return false;
    }
    if (options_.level != 0 && (options_.level < 1 || options_.level > 20)) {
        error = "level " + std::to_string(options_.level) + " is not one of 1 to 20";
        return false;
    }
    // A level or character chosen on the command line is a stand-in for this session: the
    // player's stored progress keeps what it had.
    if (options_.level != 0 || options_.character != 0)
        StaticVariables::HoldSessionChoice(options_.level, options_.character);
    if (options_.level != 0) first = std::string(StaticVariables::SceneOfLevel(options_.level));
    if (!engine_->HasScene(first)) {
        error = "no scene named '" + first + "'";
        return false;
    }
    if (!engine_->Find(ServicesObject::kName)) ServicesObject::Build(*engine_);
    if (!engine_->LoadScene(first)) {
        error = engine_->lastLoadError().empty() ? "scene '" + first + "' failed to load"
                                                 : engine_->lastLoadError();
        return false;
    }
    if (!engine_->lastLoadError().empty()) {
        error = engine_->lastLoadError();
        return false;
    }
    return true;
}

}  // namespace zs
