/*
 * Builds the scenes that the gameplay tests share. SetUp quiets and empties the log, fixes the
 * random seed and adds animation and physics to the engine, and it must run before MakeZombie so
 * that the zombie's first frame has them. MakeZombie assembles an animated zombie and runs one
 * frame, so it comes back started. Loaded controllers are kept from one test to the next.
 */
#include "GameplayTestKit.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/SphereCollider.h"

namespace gameplay_test {

const char* BodyName(Body b) {
    switch (b) {
    case Body::Walker: return "walker";
    case Body::Crawler: return "crawler";
    case Body::Special: return "special";
    }
    return "?";
}

std::shared_ptr<const zs::AnimatorController> ZombieAnimController(bool human) {
    // Slot 1 holds the human controller and slot 0 the brute one; a slot still null is loaded
    // again on the next call.
    static std::shared_ptr<const zs::AnimatorController> loaded[2];
    auto& c = loaded[human ? 1 : 0];
    if (!c) {
        const std::string file = std::string(ZS_SOURCE_DIR) + "/content/anim/" +
                                 (human ? "zombie_human.json" : "zombie_brute.json");
        zs::ControllerLoad load = zs::ControllerLoader::LoadFile(file);
        // ASSERT_TRUE cannot be used in a function that returns a value.
        EXPECT_TRUE(load) << load.error;
        c = load.controller;
    }
    return c;
}

void GameplayFixture::SetUp() {
    zs::Log::SetEcho(false);
    zs::Log::Drain();
    zs::Random::Seed(20261223);
    engine.AddSystem(std::make_unique<zs::AnimationSystem>());
    engine.AddSystem(std::make_unique<zs::PhysicsWorld>());
}

void GameplayFixture::Solid(zs::GameObject& object, float radius) {
    object.AddComponent<zs::SphereCollider>()->SetRadius(radius);
}

void GameplayFixture::TearDown() { zs::Log::Drain(); }

ZombieController* GameplayFixture::MakeZombie(Body body, zs::Vec3 at) {
    zs::GameObject* go = engine.CreateObject(std::string("Zombie_") + BodyName(body));
    go->transform().SetPosition(at);
    auto* animator = go->AddComponent<zs::Animator>();
    animator->SetController(ZombieAnimController(body != Body::Special));
    auto* z = go->AddComponent<ZombieController>();
    z->Is_HumanType = body != Body::Special;
    z->Is_Crawl = body == Body::Crawler;
    // Runs only after the controller and body flags are set, so Start sees the finished zombie.
    Frames(1);
    return z;
}

zs::GameObject* GameplayFixture::MakePart(zs::GameObject& parent, const std::string& name,
                                          const std::string& tag) {
    zs::GameObject* part = engine.CreateObject(name, &parent.transform());
    part->SetTag(tag);
    return part;
}

int GameplayFixture::AnimCount(const ZombieController& z) {
    return z.m_Animator ? z.m_Animator->GetInteger("AnimCount") : -1;
}

std::string GameplayFixture::AnimState(const ZombieController& z) {
    return z.m_Animator ? std::string(z.m_Animator->GetCurrentAnimatorStateInfo(0).name) : "";
}

}  // namespace gameplay_test
