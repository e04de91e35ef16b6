/*
 * Runs the fixture content through the catalog at three depths. Loading by name or build index
 * goes through the engine, so those checks look at live objects, the load error and the log.
 * Composing stops at the scene document, where nodes, fields and reference paths are read without
 * building objects. The bad levels go straight to the level parser, one fault each. Engine loads
 * rely on the catalog having been registered first, and the log and the awakened list outlive a
 * test, so they are emptied before use.
 */
#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "scenes/LevelFile.h"
#include "scenes/ContentCatalog.h"

namespace zs::test {
namespace {

using nlohmann::json;

class Catalog : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        awakened().clear();
        // A fatal failure here makes gtest skip the test body, so no test runs on content that
        // loaded with errors. The message is evaluated only on failure, so front() is never called
        // on an empty list.
        ASSERT_TRUE(errors.empty()) << errors.issues().front().Describe();
        RegisterLamp();
        catalog.Register(engine);
    }
    Engine engine;
    // Declared before the catalog, whose constructor already reports into it; members are built in
    // this order.
    ContentErrors errors;
    ContentCatalog catalog{FixtureContent(), errors};
};

TEST_F(Catalog, ScenesLoadThroughTheEngineByNameAndIndex) {
    EXPECT_TRUE(engine.LoadScene("Yard"));
    EXPECT_EQ(engine.lastLoadError(), "");
    EXPECT_EQ(engine.activeScene().name, "Yard");
    EXPECT_EQ(engine.activeScene().buildIndex, 2);
    ASSERT_NE(engine.Find("Boss"), nullptr);
    EXPECT_NE(engine.Find("Boss")->GetComponentByType("Crate"), nullptr);

    const std::size_t count = engine.objectCount();
    EXPECT_TRUE(engine.LoadScene(2));  // a reload builds a fresh copy, not a second one
    EXPECT_EQ(engine.objectCount(), count);
}

TEST_F(Catalog, ABadSceneFailsWithItsReasonAndLeavesNothing) {
    engine.LoadScene("Yard");
    // Yard's own hooks have filled this list; emptying it and the log here means that whatever
    // turns up later comes from Broken.
    awakened().clear();
    Log::Drain();
    // The call returns true even though the scene can't be built; the failure shows in
    // lastLoadError and in the log.
    EXPECT_TRUE(engine.LoadScene("Broken"));
    EXPECT_EQ(engine.lastLoadError(), "maps/broken.json: Bad: Crate.count: expected int, got \"three\"");
    bool logged = false;
    for (const LogLine& l : Log::Drain())
        logged |= l.text.find("Scene 'Broken' failed to load: maps/broken.json: Bad: Crate.count") != std::string::npos;
    EXPECT_TRUE(logged);
    // Not even its good object was made, and the old scene is gone.
    EXPECT_EQ(engine.FindAny("Fine"), nullptr);
    EXPECT_EQ(engine.FindAny("Boss"), nullptr);
    EXPECT_TRUE(awakened().empty());
}

TEST_F(Catalog, LevelsBecomeLevelWaveAndSpawnObjectsWiredToTheGameManager) {
    ContentErrors e;
    SceneDocument doc = catalog.Compose(*catalog.Find("Range"), e);
    ASSERT_TRUE(e.empty()) << e.issues().front().Describe();
    const SceneNode* levels = nullptr;
    for (const auto& r : doc.roots)
        if (r->name == "Levels") levels = r.get();
    ASSERT_NE(levels, nullptr);

    const SceneNode* one = levels->Descendant("Level_01");
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(one->active);  // waits for the level run to choose it
    const ComponentSpec* info = one->FindComponent("LevelInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fields.at("m_LevelType").value, 1);
    // Each wave is referenced by the path of its Spawns node from the scene root, not by the wave
    // node.
    EXPECT_EQ(info->refs.at("m_Waves").value,
              json({"Levels/Level_01/Wave_1/Spawns", "Levels/Level_01/Wave_2/Spawns"}));
    EXPECT_EQ(one->Descendant("Start")->position, Vec3(0, 0, -10));
    EXPECT_EQ(one->Descendant("Start")->rotation.y, 180);

    // A group of three on a ring of radius 1 around its place, one every 2 s after the first.
    const SceneNode* spawns = one->Descendant("Wave_1/Spawns");
    ASSERT_EQ(spawns->children.size(), 3u);
    EXPECT_FALSE(one->Descendant("Wave_1")->active);
    for (std::size_t i = 0; i < 3; ++i) {
        const SceneNode& s = *spawns->children[i];
        EXPECT_NEAR(glm::length(s.position - Vec3(0, 0, 10)), 1.0f, 1e-5);
        const ComponentSpec* cz = s.FindComponent("CreateZombie");
        EXPECT_EQ(cz->fields.at("_gZombietoCreate").value, "Target");
        // Gives delays of 1, 3 and 5 s: 1 s for the first zombie, then 2 s more for each one after
        // it.
        EXPECT_EQ(cz->fields.at("_fDelaytoCreate").value, 1.0 + 2.0 * static_cast<double>(i));
        EXPECT_EQ(cz->fields.at("Is_SplZmb").value, false);
    }
    EXPECT_EQ(one->Descendant("Wave_2/Spawns/Spawn_1")->FindComponent("CreateZombie")->fields.at("Is_SplZmb").value,
              true);

    // The TimeBased level: time, target and trigger areas on the layer rays skip.
    const SceneNode* two = levels->Descendant("Level_02");
    EXPECT_EQ(two->FindComponent("LevelInfo")->fields.at("_fLvlTime").value, 90.0);
    EXPECT_EQ(two->FindComponent("LevelInfo")->fields.at("_iTargetCount").value, 12);
    const SceneNode* area = two->Descendant("Areas/Area_1");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->layer, 8);
    EXPECT_EQ(area->position, Vec3(0, 1, 5));
    EXPECT_EQ(area->FindComponent("BoxCollider")->fields.at("size").value, json({10.0, 2.0, 4.0}));

    // One entry per level number; the levels of other maps are holes.
    const ComponentSpec* gm = doc.roots.front()->FindComponent("GameManager");
    // The index is the level number less one: level 2 sits at [1], and [2] is null because level 3
    // isn't on this map.
    const json& list = gm->refs.at("mlist_Levels").value;
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0], "Levels/Level_01");
    EXPECT_EQ(list[1], "Levels/Level_02");
    EXPECT_TRUE(list[2].is_null());
    EXPECT_EQ(gm->refs.at("mlist_LevelPos").value[1], "Levels/Level_02/Start");
}

struct BadLevel {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* text;
    // Path of the faulty element inside the level, empty when the fault is at the top.
    const char* entry;
    const char* field;
    const char* mustMention;
};

class LevelErrors : public ::testing::TestWithParam<BadLevel> {};

TEST_P(LevelErrors, NameFileEntryAndField) {
    const BadLevel& b = GetParam();
    // The only places a level can name here: start Gate, spawn place Far and area Field. Roof is
    // therefore unknown both as a start and as a spawn place.
    const json places = json::parse(R"({"starts": {"Gate": {"position": [0, 0, 0]}}, "spawns": {"Far": [0, 0, 9]},
                                        "areas": {"Field": {"center": [0, 0, 0], "size": [1, 1, 1]}}})");
    ContentErrors errors;
    // The callback answers whether a zombie template exists and knows only Walker, so Ghost is
    // refused.
    auto level = LevelFile::Parse(json::parse(b.text), "levels/level_05.json", places,
                                  [](const std::string& t) { return t == "Walker"; }, errors);
    EXPECT_FALSE(level);
    bool found = false;
    std::string all;
    for (const ContentIssue& i : errors.issues()) {
        // One matching issue is enough, so further reports on the same text don't fail the case.
        // File, entry and field must match exactly, the message only by a fragment.
        found |= i.file == "levels/level_05.json" && i.entry == b.entry && i.field == b.field &&
                 i.message.find(b.mustMention) != std::string::npos;
        all += "\n  " + i.Describe();
    }
    EXPECT_TRUE(found) << "issues:" << all;
}

// Supplies a valid head, so the fault lies in what follows. It relies on adjacent string literals
// being joined, so the argument must be literals too; the cases with a wrong level or start spell
// the head out themselves.
#define LVL(rest) "{\"level\": 5, \"map\": \"Range\", \"start\": \"Gate\", " rest "}"
// A raw string is a single token to the preprocessor, so the commas in a spawn's JSON don't split
// the macro argument.
#define WAVE(spawn) "\"type\": \"TargetBased\", \"waves\": [{\"spawns\": [" spawn "]}]"

INSTANTIATE_TEST_SUITE_P(
    Content, LevelErrors,
    ::testing::Values(
        BadLevel{"UnknownSpawnPlace", LVL(WAVE(R"({"at": "Roof", "zombie": "Walker"})")), "waves[0].spawns[0]", "at",
                 "no spawns place named 'Roof'"},
        BadLevel{"UnknownZombieTemplate", LVL(WAVE(R"({"at": "Far", "zombie": "Ghost"})")), "waves[0].spawns[0]",
                 "zombie", "no template named 'Ghost'"},
        BadLevel{"MissingZombie", LVL(WAVE(R"({"at": "Far"})")), "waves[0].spawns[0]", "zombie", "missing required"},
        BadLevel{"NegativeDelay", LVL(WAVE(R"({"at": "Far", "zombie": "Walker", "delay": -1})")),
                 "waves[0].spawns[0]", "delay", "from 0"},
        BadLevel{"UnknownStart", "{\"level\": 5, \"map\": \"Range\", \"start\": \"Roof\", " WAVE(R"({"at": "Far", "zombie": "Walker"})") "}",
                 "", "start", "no starts place named 'Roof'"},
        BadLevel{"UnknownType", LVL(R"("type": "Survival")"), "", "type", "expected \"TimeBased\" or \"TargetBased\""},
        BadLevel{"WavesWithoutSpawns", LVL(R"("type": "TargetBased", "waves": [{"spawns": []}])"), "waves[0]",
                 "spawns", "at least one spawn"},
        BadLevel{"TargetBasedWithoutWaves", LVL(R"("type": "TargetBased")"), "", "waves", "at least one wave"},
        BadLevel{"TimeBasedWithoutAreas", LVL(R"("type": "TimeBased", "time": 60, "target": 5)"), "", "areas",
                 "at least one spawn area"},
        BadLevel{"TimeBasedWithoutTime", LVL(R"("type": "TimeBased", "target": 5, "areas": ["Field"])"), "", "time",
                 "missing required key"},
        BadLevel{"LevelOutOfRange", "{\"level\": 21, \"map\": \"Range\", \"start\": \"Gate\", " WAVE(R"({"at": "Far", "zombie": "Walker"})") "}",
                 "", "level", "from 1 to 20"},
        BadLevel{"UnknownKey", LVL(WAVE(R"({"at": "Far", "zombie": "Walker"})") ", \"tiem\": 3"), "", "tiem",
                 "unknown key"}),
    [](const auto& i) { return std::string(i.param.name); });

#undef WAVE
#undef LVL

}  // namespace
}  // namespace zs::test
