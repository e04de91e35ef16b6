#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace zs::test {
namespace {

// World poses are cached and checked against stamps on the way up: random edits of a
// forest (a chain deeper than the check's fixed chain among it), each followed by reads of
// random nodes, must leave every cached pose equal to one derived afresh from the local
// poses, and every version changed exactly where the edit reached.
class TransformCache : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(11);
        for (int i = 0; i < 12; ++i) Add(i < 3 ? nullptr : nodes[Random::IntExclusive(0, static_cast<int>(nodes.size()))]);
        Transform* deep = nodes[0];
        for (int i = 0; i < 40; ++i) deep = Add(deep);
    }

    Transform* Add(Transform* parent) {
        std::string name = "N";
        name += std::to_string(nodes.size());
        GameObject* go = engine.CreateObject(name, parent);
        go->transform().SetLocalPosition({Random::Real(-2, 2), Random::Real(-2, 2), Random::Real(-2, 2)});
        go->transform().SetLocalEulerAngles({Random::Real(0, 90), Random::Real(0, 90), 0});
        nodes.push_back(&go->transform());
        return nodes.back();
    }

    Transform* Any() { return nodes[Random::IntExclusive(0, static_cast<int>(nodes.size()))]; }

    static Mat4 Fresh(const Transform* t) {
        Mat4 local = glm::translate(Mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                     glm::scale(Mat4(1.0f), t->localScale());
        return t->parent() ? Fresh(t->parent()) * local : local;
    }

    static std::set<const Transform*> Subtree(const Transform* t) {
        std::set<const Transform*> out{t};
        for (const Transform* c : t->children()) out.merge(Subtree(c));
        return out;
    }

    void ExpectPosesFresh(const std::string& step) {
        for (const Transform* t : nodes) {
            const Vec3 want = Vec3(Fresh(t)[3]);
            ASSERT_NEAR(glm::distance(t->position(), want), 0, 1e-3f * (1 + glm::length(want)))
                << step << ": " << t->gameObject().name();
        }
    }

    Engine engine;
    std::vector<Transform*> nodes;
};

TEST_F(TransformCache, CachedPosesAndVersionsFollowEveryEdit) {
    struct Edit {
        const char* name;
        std::function<Transform*(Transform*)> apply;  // edits around the node given; returns what changed
    };
    const std::vector<Edit> edits = {
        {"local position", [](Transform* t) { t->SetLocalPosition(t->localPosition() + Vec3(0.5f, 0, 0)); return t; }},
        {"local rotation", [](Transform* t) { t->SetLocalEulerAngles({0, Random::Real(0, 360), 0}); return t; }},
        {"local scale", [](Transform* t) { t->SetLocalScale(Vec3(Random::Real(0.5f, 2))); return t; }},
        {"world pose", [](Transform* t) { t->SetPositionAndRotation({1, 2, 3}, EulerToQuat({0, 30, 0})); return t; }},
        {"reparent", [this](Transform* t) -> Transform* {
             Transform* to = Any();
             if (to->IsChildOf(t)) to = nullptr;
             if (to == t->parent()) return nullptr;  // no change: try another round
             t->SetParent(to, Random::IntExclusive(0, 2) == 0);
             return t;
         }},
        {"local pose", [](Transform* t) { t->SetLocalPose({0, 1, 0}, EulerToQuat({10, Random::Real(0, 90), 0})); return t; }},
    };
    for (int round = 0; round < 300; ++round) {
        const Edit& edit = edits[static_cast<std::size_t>(Random::IntExclusive(0, static_cast<int>(edits.size())))];
        Transform* target = Any();
        std::vector<std::uint64_t> versions, subtrees, belows;
        for (const Transform* t : nodes) {
            versions.push_back(t->version());
            subtrees.push_back(t->subtreeVersion());
            belows.push_back(t->belowVersion());
        }
        Transform* changed = edit.apply(target);
        if (!changed) continue;
        const std::set<const Transform*> moved = Subtree(changed);
        const std::string step = std::to_string(round) + " " + edit.name + " " + changed->gameObject().name();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Transform* t = nodes[i];
            const bool inMoved = moved.count(t) > 0;
            EXPECT_EQ(t->version() != versions[i], inMoved) << step << ": version of " << t->gameObject().name();
            // A node's subtree version tells of any change at, above or below it; its below
            // version of a change strictly below it.
            const bool reached = inMoved || changed->IsChildOf(t);
            const bool below = changed != t && changed->IsChildOf(t);
            if (edit.name != std::string("reparent") || below) {
                EXPECT_EQ(t->belowVersion() != belows[i], below) << step << ": below " << t->gameObject().name();
            }
            if (edit.name != std::string("reparent")) {  // the old parent's subtree lost a child: either is fine
                EXPECT_EQ(t->subtreeVersion() != subtrees[i], reached) << step << ": subtree of " << t->gameObject().name();
            } else if (reached) {
                EXPECT_NE(t->subtreeVersion(), subtrees[i]) << step << ": subtree of " << t->gameObject().name();
            }
        }
        for (int r = 0; r < 3; ++r) Any()->position();  // refresh some caches, not all
        ExpectPosesFresh(step);
    }
}

}  // namespace
}  // namespace zs::test
