/*
 * Builds the level scene that the level and screen tests play in. The constructor first resets
 * state that outlives a scene, then registers zombie templates, and then creates the services,
 * screens, player rig and level, wiring their references by hand. Creation happens between
 * BeginBuild and EndBuild, so the references are complete before the build is closed. Events that
 * pass the analytics gate land in the scene's list through a sink, which the destructor takes away
 * again. Reward plays the part of the ad service by answering a pending video request.
 */
#include "LevelSceneKit.h"

#include <gtest/gtest.h>

#include "gameplay/CreateZombie.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/ZombieController.h"
#include "monetisation/AdManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "services/FirebaseAnalytics_HJ.h"
#include "services/FirebaseController.h"
#include "state/StaticVariables.h"

namespace levelkit {
namespace {

// Returns the component, not the object; callers reach the object through it.
template <class T>
T* Add(zs::Engine& e, const char* name, zs::Transform* parent = nullptr) {
    return e.CreateObject(name, parent)->AddComponent<T>();
}

// The registered function is a builder that runs later, so it captures i by value; the loop
// variable is gone by then. The templates differ in name alone, which is enough to tell which was
// picked.
void RegisterZombies(int count) {
    for (int i = 0; i < count; ++i) {
        zs::Templates::Register("TestZombie" + std::to_string(i), [i](zs::Engine& e) {
            zs::GameObject* z = e.CreateObject("Zombie" + std::to_string(i));
            z->AddComponent<ZombieController>();
            return z;
        });
    }
}

}  // namespace

LevelScene::LevelScene(const LevelPlan& recipe) {
    zs::Log::SetEcho(false);
    zs::Prefs::Use(nullptr);
    // Time scale is shared between scenes and some tests set it to 0, in which case the countdowns
    // of the next scene would stand still.
    zs::Time::SetTimeScale(1);
    // Level numbers start at 1, while the level and position lists below are indexed with number -
    // 1.
    StaticVariables::_iSelectedLevel = recipe.number;
    FirebaseAnalytics_HJ::_iStartFrom = 0;
    // The sink captures this, so it must not outlive the scene. It keeps the event name and drops
    // the two other strings.
    FirebaseController::SetSink([this](const std::string& n, const std::string&, const std::string&) {
        events.push_back(n);
    });
    // Has to come before the Find calls below, which look the templates up by name.
    RegisterZombies(recipe.zombieTemplates);

    engine.BeginBuild();
    auto* gate = Add<FirebaseController>(engine, "Analytics");
    gate->IsFirebaseInitialized = true;
    Add<FirebaseAnalytics_HJ>(engine, "Funnel");
    if (recipe.ads) Add<AdManager>(engine, "AdManager");

    zs::GameObject* canvas = engine.CreateObject("Canvas");
    ui = canvas->AddComponent<UIcontrol>();
    auto text = [&](const char* name) { return Add<zs::Text>(engine, name, &canvas->transform()); };
    // Panels start hidden, so a test that finds one active knows that the game code opened it.
    auto panel = [&](const char* name) {
        zs::GameObject* go = engine.CreateObject(name, &canvas->transform());
        go->SetActive(false);
        return go;
    };
    ui->Totalkills = text("Totalkills");
    ui->Totalheadshots = text("Totalheadshots");
    ui->Totalreward = text("Totalreward");
    ui->Nextbuttontext = text("Nextbuttontext");
    ui->Resumetypetext = text("Resumetypetext");
    ui->Text_Help = text("Text_Help");
    ui->Totalcoinstext = text("Totalcoinstext");
    ui->Text_TimeBomb = text("Text_TimeBomb");
    ui->Avalialbegrenadestext = text("Grenades");
    ui->Healthvalue = Add<zs::Image>(engine, "Healthvalue", &canvas->transform());
    ui->Resumefillimg = Add<zs::Image>(engine, "Resumefillimg", &canvas->transform());
    ui->Allcontrols = engine.CreateObject("Allcontrols", &canvas->transform());
    ui->Levelcompleteset = panel("Levelcompleteset");
    ui->Pauseset = panel("Pauseset");
    ui->Resumepageset = panel("Resumepageset");
    ui->Loadingset = panel("Loadingset");
    ui->_gHelpPopup = panel("HelpPopup");
    ui->_gTimeBombHelp = panel("TimeBombHelp");
    ui->_gBarrelHelp = panel("BarrelHelp");
    ui->_gBtn_TimeBomb = panel("Btn_TimeBomb");
    ui->Btn_DoubleRew = panel("Btn_DoubleRew");
    ui->Btn_SkipLevel = panel("Btn_SkipLevel");
    ui->LevelRewardvalues.clear();
    // Level n is worth 100 × n, from 100 for level 1 to 2000 for level 20, so tests can work out
    // the reward from the number.
    for (int i = 1; i <= 20; ++i) ui->LevelRewardvalues.push_back(100 * i);
    ui->AllLevelTimervalues = {60, 90, 120};
    // With a single entry the random tip is known in advance.
    ui->RandomLoadingtexts = {"Tip"};

    timer = Add<TimerScript>(engine, "Timer", &canvas->transform());
    timer->Text_Timer = text("Text_Timer");

    zs::GameObject* manager = engine.CreateObject("GameManager");
    gm = manager->AddComponent<GameManager>();
    zs::GameObject* rig = engine.CreateObject("PlayerRig");
    gm->_gPlayerObj = rig;
    player = engine.CreateObject("Character1", &rig->transform());
    // The character starts inactive, so that finding it active later shows the manager has picked
    // it.
    player->SetActive(false);
    player->AddComponent<Playercontrol>();
    gm->mlist_Players.emplace_back(player);
    for (int i = 0; i < recipe.zombieTemplates; ++i)
        gm->mlist_Zombies.push_back(zs::Templates::Find("TestZombie" + std::to_string(i)));

    zs::GameObject* levels = engine.CreateObject("Levels");
    // There are 20 slots but the plan fills one, so number must lie from 1 to 20 and the other
    // levels stay empty.
    gm->mlist_Levels.resize(20);
    gm->mlist_LevelPos.resize(20);
    zs::GameObject* start = engine.CreateObject("Start", &levels->transform());
    start->transform().SetPosition({3, 0, 4});
    start->transform().SetEulerAngles({0, 90, 0});
    gm->mlist_LevelPos[recipe.number - 1] = start;

    zs::GameObject* levelObj = engine.CreateObject("Level" + std::to_string(recipe.number), &levels->transform());
    // Switched off before LevelInfo is attached, since the level may not run until the banner has
    // gone.
    levelObj->SetActive(false);
    level = levelObj->AddComponent<LevelInfo>();
    level->m_LevelType = recipe.type;
    level->_fLvlTime = recipe.time;
    // For a wave level this is the base to which spawn points are added; for a timed level it is
    // the number of kills needed.
    level->_iTargetCount = recipe.target;
    gm->mlist_Levels[recipe.number - 1] = level;
    for (std::size_t w = 0; w < recipe.waves.size(); ++w) {
        zs::GameObject* root = engine.CreateObject("WaveRoot" + std::to_string(w), &levelObj->transform());
        // Wave roots start off; the level switches them on as their turn comes.
        root->SetActive(false);
        zs::GameObject* wave = engine.CreateObject("Wave" + std::to_string(w), &root->transform());
        LevelInfo::Waves entry;
        entry._gWaveObj = wave;
        level->m_LevelData.m_Waves.push_back(entry);
        for (std::size_t s = 0; s < recipe.waves[w].size(); ++s) {
            // Spawn names start again at Spawn0 in each wave, so look a point up through its wave
            // object and not by name alone.
            auto* point = Add<CreateZombie>(engine, ("Spawn" + std::to_string(s)).c_str(), &wave->transform());
            point->transform().SetPosition({static_cast<float>(s), 0, static_cast<float>(w)});
            // Wave spawns use the first template, so a plan with waves needs zombieTemplates of at
            // least 1.
            point->_gZombietoCreate = zs::Templates::Find("TestZombie0");
            point->_fDelaytoCreate = recipe.waves[w][s].delay;
            point->Is_SplZmb = recipe.waves[w][s].special;
        }
    }
    for (int a = 0; a < recipe.spawnAreas; ++a) {
        zs::GameObject* area = engine.CreateObject("Area" + std::to_string(a), &levelObj->transform());
        area->transform().SetPosition({10.0f * a, 0, 0});
        auto* box = area->AddComponent<zs::BoxCollider>();
        box->SetTrigger(true);
        level->_gInsPos.emplace_back(area);
    }
    engine.EndBuild();
}

// Removes the sink, which would otherwise go on writing to the events list of a scene that is
// gone.
LevelScene::~LevelScene() { FirebaseController::SetSink({}); }

// The callback is taken out and the slot cleared before the call, so a new request made from
// within the callback is not wiped out afterwards. The explicit null is needed because a
// moved-from callback need not be empty. A failed ASSERT leaves this function but not the calling
// test.
void LevelScene::Reward(bool watched) {
    AdManager* ads = AdManager::instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->RewardSuccessEvent) << "no video was asked for";
    auto callback = std::move(ads->RewardSuccessEvent);
    ads->RewardSuccessEvent = nullptr;
    callback(watched);
}

}  // namespace levelkit
