// The shipped content: the catalog, the three maps and all 20 levels, read, checked against
// the real component types, built and walked.

#include <gtest/gtest.h>

#include <numeric>

#include "ContentTestKit.h"
#include "gameplay/Poolmanager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/BonePose.h"
#include "platform/anim/PoseLibrary.h"
#include "platform/engine/TypeInfo.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/LevelNodes.h"
#include "scenes/NodeBuilder.h"
#include "scenes/NodeParser.h"
#include "scenes/SceneLoader.h"
#include "scenes/SceneValidator.h"
#include "state/StaticVariables.h"

namespace zs::test {
namespace {

std::string Describe(const ContentErrors& errors) {
    std::string all;
    for (const ContentIssue& i : errors.issues()) all += "\n  " + i.Describe();
    return all;
}

class Content : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        ASSERT_TRUE(errors.empty()) << Describe(errors);
    }
    ContentErrors errors;
    ContentCatalog catalog{ShippedContent(), errors};
};

TEST_F(Content, TheCatalogHostsEachLevelOnTheMapThePlayerStateRoutesItTo) {
    ASSERT_EQ(catalog.scenes().size(), 4u);
    ASSERT_NE(catalog.Find("0_Menu"), nullptr);
    EXPECT_EQ(catalog.Find("0_Menu")->index, 1);
    EXPECT_TRUE(catalog.Find("0_Menu")->levels.empty());
    std::vector<int> seen;
    for (const auto& e : catalog.scenes()) {
        for (int n : e.levels) {
            EXPECT_EQ(StaticVariables::SceneOfLevel(n), e.name) << "level " << n;
            seen.push_back(n);
        }
    }
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(seen, all);
    EXPECT_EQ(catalog.Find("F_PoliceOfc")->index, 2);
    EXPECT_EQ(catalog.Find("F_Parking")->index, 3);
    EXPECT_EQ(catalog.Find("F_Railway")->index, 4);
}

TEST_F(Content, EveryMapLevelAndTemplateReadsWithoutAFault) {
    for (const auto& e : catalog.scenes()) catalog.Compose(e, errors);
    Engine engine;
    catalog.Register(engine);        // template fields name templates
    catalog.CheckTemplates(errors);  // each as a clone checks it, and their index fields together
    EXPECT_TRUE(errors.empty()) << Describe(errors);
}

TEST_F(Content, LevelsFollowTheLadder) {
    std::vector<LevelPlan> levels = AllLevels(catalog, errors);
    ASSERT_TRUE(errors.empty()) << Describe(errors);
    ASSERT_EQ(levels.size(), 20u);
    auto at = [&](int n) -> const LevelPlan& { return levels[static_cast<std::size_t>(n - 1)]; };

    // Level 1: a second wave, for the alert hint before it.
    EXPECT_EQ(at(1).type, LevelPlan::kTargetBased);
    EXPECT_GE(at(1).waves.size(), 2u);
    // Level 3: the caution hint gates a last wave that holds special zombies.
    ASSERT_EQ(at(3).type, LevelPlan::kTargetBased);
    const auto& last = at(3).waves.back().spawns;
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const LevelPlan::Spawn& s) {
        return s.special && s.zombie == "Zombie_Special";
    }));

    int timed = 0;
    double previous = 0;
    for (const LevelPlan& l : levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        double threat = 0;
        if (l.type == LevelPlan::kTimeBased) {
            ++timed;
            // At the slowest rate, one spawn every 5 s (and only while fewer than five are
            // up), the target's last zombie must appear with a quarter of the time left:
            // zombies far off take that long to find and bring down.
            EXPECT_LE(l.target, 0.75 * l.time / 5);
            double mean = 0;
            const std::vector<std::string> list = TimedZombies(catalog, l.map);
            for (const std::string& t : list) mean += Threat(catalog, t) / static_cast<double>(list.size());
            threat = l.target * mean;
            EXPECT_FALSE(l.areas.empty());
        } else {
            for (const auto& w : l.waves)
                for (const auto& s : w.spawns) {
                    threat += Threat(catalog, s.zombie);
                    // A zombie that appears on the player's start gives no time to turn.
                    EXPECT_GE(glm::length(s.position - l.start), 5) << s.zombie << " spawns on the start";
                }
        }
        EXPECT_GT(threat, 0);
        EXPECT_GE(threat, previous) << "easier than the level before it";
        previous = threat;
    }
    EXPECT_GE(timed, 4);

    // A wave is cleared once every zombie spawned so far for it is dead: its spawn points
    // fire together, or a player aiming at the first one kills it before the next appears
    // and the rest count for the next wave. Levels are paced by their waves instead.
    for (const LevelPlan& l : levels)
        for (std::size_t w = 0; w < l.waves.size(); ++w) {
            const auto [first, last] = std::minmax_element(
                l.waves[w].spawns.begin(), l.waves[w].spawns.end(),
                [](const LevelPlan::Spawn& a, const LevelPlan::Spawn& b) { return a.delay < b.delay; });
            EXPECT_LE(last->delay - first->delay, 0.1f) << "level " << l.number << " wave " << w + 1;
        }
}

class ContentGeometry : public Content {
protected:
    void SetUp() override {
        Content::SetUp();
        world = static_cast<PhysicsWorld*>(engine.AddSystem(std::make_unique<PhysicsWorld>()));
        catalog.Register(engine);  // the maps clone templates by name
    }
    Engine engine;
    PhysicsWorld* world = nullptr;
};

// Builds each map with the real physics and render types and walks it.
TEST_F(ContentGeometry, EverySpawnAndStartStandsOnOpenGroundReachableFromTheStart) {
    std::vector<LevelPlan> levels = AllLevels(catalog, errors);
    ASSERT_TRUE(errors.empty()) << Describe(errors);
    std::map<std::string, Vec2> halfSize{{"F_PoliceOfc", {30, 22}}, {"F_Parking", {32, 24}}, {"F_Railway", {40, 20}}};
    for (const auto& entry : catalog.scenes()) {
        if (entry.levels.empty()) continue;  // the menu: no map
        SCOPED_TRACE(entry.name);
        ContentErrors e;
        SceneDocument doc = catalog.Compose(entry, e);
        SceneValidator::Check(doc.roots, e);
        ASSERT_TRUE(e.empty()) << Describe(e);
        std::vector<GameObject*> built = NodeBuilder::Build(engine, doc.roots);
        world->Sync();

        Walkable walk(*world);
        const Vec2 h = halfSize.at(entry.name);
        const LevelPlan* first = nullptr;
        for (const LevelPlan& l : levels)
            if (l.map == entry.name && !first) first = &l;
        walk.Fill(first->start, -h, h);

        auto check = [&](Vec3 p, const std::string& what) {
            float ground = 0;
            EXPECT_TRUE(walk.Ground(p, ground) && std::abs(ground - p.y) < 0.3f)
                << what << " at " << p.x << "," << p.y << "," << p.z << ": no ground under it";
            EXPECT_EQ(walk.Blocker(p), "") << what << " at " << p.x << "," << p.y << "," << p.z << ": inside something solid";
            EXPECT_TRUE(walk.Reached(p)) << what << " at " << p.x << "," << p.y << "," << p.z
                                         << ": no way there from the start of level " << first->number;
        };
        for (const LevelPlan& l : levels) {
            if (l.map != entry.name) continue;
            const std::string lv = "level " + std::to_string(l.number);
            check(l.start, lv + " start");
            for (std::size_t w = 0; w < l.waves.size(); ++w)
                for (std::size_t s = 0; s < l.waves[w].spawns.size(); ++s)
                    check(l.waves[w].spawns[s].position,
                          lv + " wave " + std::to_string(w + 1) + " spawn " + std::to_string(s + 1));
            // Spawn areas: a zombie may appear anywhere in them.
            for (std::size_t a = 0; a < l.areas.size(); ++a) {
                const auto& area = l.areas[a];
                for (float fx : {-0.45f, 0.0f, 0.45f})
                    for (float fz : {-0.45f, 0.0f, 0.45f})
                        check(area.center + Vec3(fx * area.size.x, -area.size.y / 2 - 0.1f + area.size.y / 2, fz * area.size.z) -
                                  Vec3(0, 0.1f, 0),
                              lv + " area " + std::to_string(a + 1));
            }
        }
        // Level 2 teaches the barrels: one lies within reach of its start.
        if (entry.name == "F_Parking") {
            std::vector<GameObject*> barrels = engine.FindGameObjectsWithTag("Barrel_Exp");
            const LevelPlan& two = levels[1];
            EXPECT_TRUE(std::any_of(barrels.begin(), barrels.end(), [&](GameObject* b) {
                return glm::length(b->transform().position() - two.start) < 10;
            }));
        }
        for (GameObject* go : built) engine.DestroyImmediate(go);
    }
}

// The screens read every level's reward and objective by number; the level files are the
// one source, and an objective must tell the level's real goal.
TEST_F(Content, EveryMapsScreensCarryEachLevelsRewardAndObjective) {
    std::vector<LevelPlan> levels = AllLevels(catalog, errors);
    ASSERT_EQ(levels.size(), 20u);  // sorted by number
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_GT(levels[i].reward, levels[i - 1].reward) << "level " << levels[i].number;
    for (const LevelPlan& l : levels) {
        if (l.type == LevelPlan::kTimeBased) {
            EXPECT_NE(l.objective.find(std::to_string(l.target)), std::string::npos)
                << "level " << l.number << "'s objective does not name its " << l.target << " kills";
        }
    }
    for (const auto& e : catalog.scenes()) {
        if (e.levels.empty()) continue;  // the menu: no map
        SceneDocument doc = catalog.Compose(e, errors);
        const ComponentSpec* ui = nullptr;
        for (const auto& r : doc.roots)
            if (r->name == "LevelScreens") ui = r->FindComponent("UIcontrol");
        ASSERT_NE(ui, nullptr) << e.map << " has no screens";
        const auto& objectives = ui->fields.at("str_Objectives").value;
        const auto& rewards = ui->fields.at("LevelRewardvalues").value;
        ASSERT_EQ(objectives.size(), 20u);
        ASSERT_EQ(rewards.size(), 20u);
        for (const LevelPlan& l : levels) {
            EXPECT_EQ(objectives[l.number - 1], l.objective) << e.name << " level " << l.number;
            EXPECT_EQ(rewards[l.number - 1], l.reward) << e.name << " level " << l.number;
        }
    }
    EXPECT_TRUE(errors.empty()) << Describe(errors);
}

TEST_F(Content, EveryMapWithAllItsLevelsLoadsThroughTheEngine) {
    std::set<std::string> missing;
    for (const auto& e : catalog.scenes()) {
        ContentErrors none;
        for (const std::string& t : SceneValidator::TypesUsed(catalog.Compose(e, none).roots))
            if (!TypeRegistry::Find(t)) missing.insert(t);
    }
    for (const std::string& name : catalog.templates().Names()) {
        ContentErrors none;
        SceneNodes roots;
        if (auto n = NodeParser(catalog.templates(), none).ExpandTemplate(name)) roots.push_back(std::move(n));
        for (const std::string& t : SceneValidator::TypesUsed(roots))
            if (!TypeRegistry::Find(t)) missing.insert(t);
    }
    if (!missing.empty()) {
        std::string list;
        for (const std::string& t : missing) list += (list.empty() ? "" : ", ") + t;
        FAIL() << "the maps use component types that do not exist: " << list;
    }
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    NavSystem* nav = static_cast<NavSystem*>(engine.AddSystem(std::make_unique<NavSystem>()));
    catalog.Register(engine);
    for (const auto& e : catalog.scenes()) {
        if (e.levels.empty()) continue;  // the menu: no map
        EXPECT_TRUE(engine.LoadScene(e.name));
        EXPECT_EQ(engine.lastLoadError(), "") << e.name;
        EXPECT_GT(nav->polygonCount(), 0) << e.name;
        // The effect pools the weapons and grenades ask for by number.
        ASSERT_TRUE(Poolmanager::Obj) << e.name;
        for (int pool : {0, 1, 15}) EXPECT_NE(Poolmanager::Obj->GetPoolobject(pool), nullptr) << e.name << " pool " << pool;
        for (int n : e.levels) EXPECT_NE(engine.FindAny("Levels/" + LevelNodes::LevelName(n)), nullptr) << e.name << " " << n;
    }
    // Every template clones.
    for (const std::string& name : catalog.templates().Names()) {
        Log::Drain();
        std::string why;
        if (!engine.Instantiate(name, Vec3(0, 0, 0), QuatIdentity()))
            for (const LogLine& l : Log::Drain()) why += "\n  " + l.text;
        EXPECT_EQ(why, "") << name;
    }
}

// A pose names its bones by path below the animated body, and a bone a body lacks is
// skipped without a word: a misnamed bone (the character's chest posed as "Body") stays put
// while the rest of the body crouches. Every bone a clip moves is on some body whose
// animator plays a state of that clip.
TEST_F(Content, EveryBoneAPoseMovesIsOnABodyThatPlaysIt) {
    const auto lib = PoseLibrary::Named("poses");
    ASSERT_TRUE(lib);
    std::set<std::pair<std::string, std::string>> found;  // clip, bone
    Engine engine;
    catalog.Register(engine);
    for (const std::string& name : catalog.templates().Names()) {
        GameObject* clone = engine.Instantiate(name, Vec3(0, 0, 0), QuatIdentity());
        if (!clone) continue;  // cloning is checked above
        std::vector<BonePose*> bodies;
        clone->GetComponentsInChildren<BonePose>(bodies, true);
        if (auto* own = clone->GetComponent<BonePose>()) bodies.push_back(own);
        for (BonePose* body : bodies) {
            const Animator* animator = body->gameObject().GetComponent<Animator>();
            const AnimatorController* controller = animator ? animator->controller() : nullptr;
            if (!controller) continue;
            for (const LayerDef& layer : controller->layers)
                for (const StateDef& state : layer.states)
                    if (const PoseClip* clip = lib->Find(state.name))
                        for (const BoneMotion& m : clip->bones)
                            if (body->transform().Find(m.bone)) found.emplace(clip->match, m.bone);
        }
        engine.Destroy(clone);
    }
    for (const PoseClip& clip : lib->clips())
        for (const BoneMotion& m : clip.bones)
            EXPECT_TRUE(found.count({clip.match, m.bone})) << "clip '" << clip.match << "' moves '" << m.bone
                                                          << "', which no body playing it has";
}

// A zombie that cannot get through a doorway or past a desk never reaches the player, and
// its wave never clears: a lone crowd agent with a walker's size walks from every spawn
// point of every level to that level's start. A path on the mesh alone is not enough: the
// crowd's steering keeps a radius from the mesh edge too, and sticks in slivers.
TEST_F(Content, AZombieWalksFromEverySpawnToItsLevelsStart) {
    std::vector<LevelPlan> levels = AllLevels(catalog, errors);
    ASSERT_TRUE(errors.empty()) << Describe(errors);
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    NavSystem* nav = static_cast<NavSystem*>(engine.AddSystem(std::make_unique<NavSystem>()));
    catalog.Register(engine);
    constexpr float kStep = 1 / 30.f, kSpeed = 3, kArrived = 1.5f;
    for (const auto& entry : catalog.scenes()) {
        if (entry.levels.empty()) continue;  // the menu: no map
        ASSERT_TRUE(engine.LoadScene(entry.name)) << engine.lastLoadError();
        for (const LevelPlan& l : levels) {
            if (l.map != entry.name) continue;
            std::vector<Vec3> from;
            for (const auto& w : l.waves)
                for (const auto& s : w.spawns) from.push_back(s.position);
            for (const auto& a : l.areas) from.push_back(a.center - Vec3(0, a.size.y / 2, 0));
            for (std::size_t i = 0; i < from.size(); ++i) {
                if (std::find(from.begin(), from.begin() + i, from[i]) != from.begin() + i) continue;
                GameObject* go = engine.CreateObject("Walker");
                go->transform().SetPosition(from[i]);
                auto* agent = go->AddComponent<NavMeshAgent>();
                agent->SetRadius(0.35f);
                agent->SetHeight(1.8f);
                agent->SetSpeed(kSpeed);
                nav->OnUpdate(engine, kStep);  // joins the crowd
                ASSERT_TRUE(agent->SetDestination(l.start)) << entry.name << " level " << l.number;
                // Three times the straight line at full speed, and 20 s for the corners.
                const float limit = 3 * glm::length(l.start - from[i]) / kSpeed + 20;
                Vec3 at = from[i], stillSince = at;
                float t = 0, stillFor = 0;
                for (; t < limit && glm::length(at - l.start) > kArrived; t += kStep) {
                    nav->OnUpdate(engine, kStep);
                    at = go->transform().position();
                    if (glm::length(at - stillSince) > 0.5f) stillSince = at, stillFor = 0;
                    else stillFor += kStep;
                }
                EXPECT_LE(glm::length(at - l.start), kArrived)
                    << entry.name << " level " << l.number << ": a walker from (" << from[i].x << ", " << from[i].z
                    << ") to the start (" << l.start.x << ", " << l.start.z << ") stands at (" << at.x << ", " << at.z
                    << ") after " << t << " s, stuck there for " << stillFor << " s";
                engine.DestroyImmediate(go);
            }
        }
    }
}

}  // namespace
}  // namespace zs::test
