/*
 * Gives each physics test its own engine, with a physics world added before the test body runs.
 * Helpers create named objects with colliders, and a test then queries the world directly or
 * advances time in fixed steps of 0.02 s. The log component turns the trigger, collision and
 * controller callbacks on its object into strings that a test can count.
 */
#pragma once
// A small engine with a physics world and helpers to put boxes, spheres and bodies in it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace zs::test {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        Log::SetEcho(false);
        world = static_cast<PhysicsWorld*>(engine.AddSystem(std::make_unique<PhysicsWorld>()));
    }

    // Adds a collider but no Rigidbody; a test that needs a moving box adds the body itself. With
    // a parent, pos is local to it; without one, it is a world position.
    GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, Transform* parent = nullptr) {
        GameObject* go = engine.CreateObject(name, parent);
        if (parent) go->transform().SetLocalPosition(pos);
        else go->transform().SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    GameObject* Ball(const std::string& name, Vec3 pos, float radius, float mass = 1) {
        GameObject* go = engine.CreateObject(name);
        go->transform().SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        go->AddComponent<Rigidbody>()->SetMass(mass);
        return go;
    }

    /// A 40 x 40 m floor whose top is at y = 0.
    GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // Rounds to the nearest whole frame, so 0.1 s gives 5 frames even if the float division lands
    // just below 5.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }

    Engine engine;
    PhysicsWorld* world = nullptr;
};

/// Records the physics notifications its object receives, as "<hook>:<other object>".
class ContactLog : public Component {
    ZS_COMPONENT(ContactLog)
public:
    std::vector<std::string> lines;
    // Whole events, in the same order as the "collision:" entries of lines; the other hooks add
    // nothing here.
    std::vector<CollisionEvent> collisions;
    void OnTriggerEnter(const TriggerEvent& e) override {
        lines.push_back("trigger:" + e.gameObject->name());
    }
    void OnCollisionEnter(const CollisionEvent& e) override {
        lines.push_back("collision:" + e.gameObject->name());
        collisions.push_back(e);
    }
    void OnControllerColliderHit(const ControllerHit& e) override {
        lines.push_back("hit:" + e.gameObject->name());
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

}  // namespace zs::test
