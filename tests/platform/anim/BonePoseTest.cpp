// Bones posed from the animator's state: swings about their joints, one-shot clips that
// settle in their end pose, bones a clip leaves out going home, hands off once a ragdoll
// disables the animator; the pose file's matching and its errors; the shipped poses
// covering every state of the zombie controllers.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnimTestKit.h"
#include "platform/anim/BonePose.h"
#include "platform/anim/PoseLibrary.h"
#include "platform/engine/Reflect.h"
#include "platform/render/Camera.h"

namespace zs::test {
namespace {

constexpr const char* kPoses = R"({"clips": [
  {"match": "Idle", "bones": {"Torso": {"offset": [10, 0, 0], "pivot": [0, -0.25, 0]}}},
  {"match": "Walk", "cycles": 1, "bones": {
     "Leg_L": {"swing": [30, 0, 0], "pivot": [0, 0.4, 0]},
     "Leg_R": {"swing": [30, 0, 0], "pivot": [0, 0.4, 0], "phase": 0.5}}},
  {"match": "Hit", "bones": {"Torso": {"offset": [-40, 0, 0]}, "Leg_L": {"move": [0, -0.5, 0]}}}
]})";

class BonePoseTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        for (const char* name : {"Torso", "Leg_L", "Leg_R"}) {
            GameObject* bone = engine.CreateObject(name, &object->transform());
            bone->transform().SetLocalPosition({0, 1, 0});
        }
        pose = object->AddComponent<BonePose>();
        pose->SetLibrary(std::make_shared<PoseLibrary>(PoseLibrary::FromJson(nlohmann::json::parse(kPoses))));
        Play(TestRig());
    }
    Transform& Bone(const char* name) { return *object->transform().Find(name); }
    float Pitch(const char* name) {
        const float x = Bone(name).localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    // Where the bone's joint is in its parent's space: it must not move as the bone turns.
    Vec3 Joint(const char* name, Vec3 pivot) {
        Transform& t = Bone(name);
        return t.localPosition() + t.localRotation() * pivot;
    }

    BonePose* pose = nullptr;
};

TEST_F(BonePoseTest, WalkSwingsTheLegsInTurnAboutTheHip) {
    animator->SetInteger("AnimCount", 2);
    pose->blendRate = 1000;  // no easing: read the clip itself
    Frames(12);  // a quarter of the 0.8 s pass
    const float left = Pitch("Leg_L"), right = Pitch("Leg_R");
    EXPECT_GT(std::abs(left), 15.0f);
    EXPECT_NEAR(left, -right, 1.0f) << "the legs swing in opposite phase";
    const Vec3 hip = Joint("Leg_L", {0, 0.4f, 0});
    EXPECT_NEAR(hip.y, 1.4f, 1e-3f);
    EXPECT_NEAR(hip.z, 0.0f, 1e-3f);
}

TEST_F(BonePoseTest, OneShotSettlesInItsEndPoseAndLeftOutBonesGoHome) {
    pose->blendRate = 1000;
    Frames(30);
    EXPECT_NEAR(Pitch("Torso"), 10.0f, 0.5f);
    animator->SetBool("Hit", true);
    Frames(1);
    EXPECT_GT(Pitch("Torso"), -20.0f) << "a one-shot eases in from its start";
    Frames(60);  // past the end of the 0.6 s clip
    EXPECT_NEAR(Pitch("Torso"), -40.0f, 0.5f);
    EXPECT_NEAR(Bone("Leg_L").localPosition().y, 0.5f, 1e-3f);
    animator->SetBool("Hit", false);
    Frames(30);
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(Bone("Leg_L").localPosition().y, 1.0f, 1e-3f) << "Idle leaves the leg out: back to rest";
    EXPECT_NEAR(Pitch("Torso"), 10.0f, 0.5f);
}

TEST_F(BonePoseTest, StateChangesEaseAndADisabledAnimatorLeavesTheBones) {
    Frames(120);
    animator->SetInteger("AnimCount", 2);
    animator->SetBool("Hit", true);
    Frames(1);
    EXPECT_GT(Pitch("Torso"), -20.0f) << "one frame does not snap to the new pose";
    animator->SetEnabled(false);  // a ragdoll takes over
    Bone("Torso").SetLocalPosition({3, 0, 0});
    Frames(10);
    EXPECT_EQ(Bone("Torso").localPosition(), Vec3(3, 0, 0));
}

// Out of the main camera's sight a body keeps its pose; back in sight it moves on.
TEST_F(BonePoseTest, ABodyOutOfTheCamerasSightKeepsItsPose) {
    GameObject* eye = engine.CreateObject("Eye");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition(object->transform().position() + Vec3(0, 1, -10));  // looking along +Z at it
    eye->AddComponent<Camera>();
    animator->SetInteger("AnimCount", 2);
    pose->blendRate = 1000;
    Frames(6);
    const float seen = Pitch("Leg_L");
    EXPECT_GT(std::abs(seen), 5.0f) << "posed in sight";
    eye->transform().SetRotation(AngleAxis(180, kUp));  // turns away
    Frames(12);
    EXPECT_EQ(Pitch("Leg_L"), seen) << "kept out of sight";
    eye->transform().SetRotation(QuatIdentity());
    Frames(12);
    EXPECT_NE(Pitch("Leg_L"), seen) << "moves again in sight";
}

TEST(PoseLibraryTest, LongestPrefixWinsAndFaultsNameTheirPlace) {
    const PoseLibrary lib = PoseLibrary::FromJson(nlohmann::json::parse(
        R"({"clips": [{"match": "Crawl", "bones": {}}, {"match": "CrawlIdle", "bones": {}}]})"));
    EXPECT_EQ(lib.Find("CrawlIdle_21")->match, "CrawlIdle");
    EXPECT_EQ(lib.Find("Crawl_22")->match, "Crawl");
    EXPECT_EQ(lib.Find("Walk_2"), nullptr);

    const struct {
        const char* json;
        const char* says;
    } bad[] = {
        {R"({"clip": []})", "clips"},
        {R"({"clips": [{"bones": {}}]})", "match"},
        {R"({"clips": [{"match": "Walk"}]})", "clip 'Walk'"},
        {R"({"clips": [{"match": "Walk", "bones": {"Leg_L": {"swing": [1, 2]}}}]})", "bone 'Leg_L': field 'swing'"},
    };
    for (const auto& b : bad) {
        try {
            PoseLibrary::FromJson(nlohmann::json::parse(b.json));
            ADD_FAILURE() << b.json << " was accepted";
        } catch (const ReflectError& e) {
            EXPECT_NE(e.message.find(b.says), std::string::npos) << e.message;
        }
    }
}

TEST(PoseLibraryTest, ShippedPosesCoverEveryZombieState) {
    Log::SetEcho(false);
    const auto lib = PoseLibrary::Named("poses");
    ASSERT_TRUE(lib) << "content/anim/poses.json did not load";
    for (const char* file : {"zombie_human", "zombie_brute"}) {
        ControllerLoad load = ControllerLoader::Named(file);
        ASSERT_TRUE(load) << load.error;
        for (const LayerDef& layer : load.controller->layers)
            for (const StateDef& s : layer.states) EXPECT_TRUE(lib->Find(s.name)) << file << ": " << s.name << " has no pose";
    }
}

}  // namespace
}  // namespace zs::test
