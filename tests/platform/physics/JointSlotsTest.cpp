// The world's joints by body: a body leaving takes exactly its own joints out of Bullet and
// brings them back when it returns; a removed joint or a destroyed body frees its slots for
// new joints without disturbing the others.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "PhysicsFixture.h"

namespace zs::test {
namespace {

// Five balls form a small graph of joints, and each row of the table then changes it. After each
// change two readings are compared: the joints Bullet really holds, by name, and the world's own
// count, which also includes joints out of force.
class JointSlotsTest : public PhysicsFixture {
protected:
    JointSlotsTest() {
        for (int i = 0; i < 5; ++i) {
            balls[i] = Ball("B" + std::to_string(i), {static_cast<float>(i), 3, 0}, 0.3f);
            balls[i]->GetComponent<Rigidbody>()->SetUseGravity(false);
        }
        // A chain, and a third joint on the middle body.
        for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}, std::pair{0, 2}}) Join(a, b);
        world->Sync();
    }
    void Join(int a, int b) {
        Rigidbody* ra = balls[a]->GetComponent<Rigidbody>();
        Rigidbody* rb = balls[b]->GetComponent<Rigidbody>();
        // Each pivot is in its own body's frame, so neighbours one unit apart meet halfway: for
        // 0-1, 0 + 0.5 = 1 - 0.5.
        auto joint = std::make_unique<btPoint2PointConstraint>(*ra->bulletBody(), *rb->bulletBody(), btVector3(0.5f, 0, 0),
                                                               btVector3(-0.5f, 0, 0));
        // Stored before the move, which leaves joint null. Entries outlive their joints, and the
        // assignment replaces an old name if a new joint gets the same address.
        names[joint.get()] = std::to_string(a) + "-" + std::to_string(b);
        world->AddJoint(ra, rb, std::move(joint));
    }
    // The joints in force, by name, sorted.
    std::string InForce() {
        world->Sync();
        std::vector<std::string> on;
        btDiscreteDynamicsWorld* w = world->bullet();
        for (int i = 0; i < w->getNumConstraints(); ++i) on.push_back(names[w->getConstraint(i)]);
        // Bullet's order changes as constraints are removed and added again, so names are sorted
        // before comparing.
        std::sort(on.begin(), on.end());
        std::string s;
        for (const std::string& n : on) s += (s.empty() ? "" : " ") + n;
        return s;
    }
    GameObject* balls[5] = {};
    std::map<const btTypedConstraint*, std::string> names;
};

TEST_F(JointSlotsTest, BodiesTakeAndReturnOnlyTheirOwnJoints) {
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* inForce;
        // Joints held, in force or not: with ball 2 inactive only 0-1 and 3-4 act, yet the count
        // stays 5. Destroying ball 1 ends 0-1 and 1-2, so 4 falls to 2.
        std::size_t count;
    } steps[] = {
        {"all joined", [] {}, "0-1 0-2 1-2 2-3 3-4", 5},
        {"the middle body leaves", [&] { balls[2]->SetActive(false); }, "0-1 3-4", 5},
        {"and returns", [&] { balls[2]->SetActive(true); }, "0-1 0-2 1-2 2-3 3-4", 5},
        {"one joint removed, its user id overwritten by its owner", [&] {
             for (auto& [c, n] : names)
                 if (n == "2-3") {
                     auto* joint = const_cast<btTypedConstraint*>(c);
                     // The overwritten id must not mislead the removal, which still has to take
                     // out 2-3 alone.
                     joint->setUserConstraintId(77);
                     world->RemoveJoint(joint);
                 }
         }, "0-1 0-2 1-2 3-4", 4},
        {"the middle body leaves again", [&] { balls[2]->SetActive(false); }, "0-1 3-4", 4},
        {"and returns again", [&] { balls[2]->SetActive(true); }, "0-1 0-2 1-2 3-4", 4},
        {"a body destroyed", [&] { engine.Destroy(balls[1]); engine.RunFrames(1, 0.02f); }, "0-2 3-4", 2},
        {"a new joint in a freed slot", [&] { Join(3, 0); }, "0-2 3-0 3-4", 3},
        {"the first body leaves", [&] { balls[0]->SetActive(false); }, "3-4", 3},
        {"its joints all go with it", [&] { world->DropJoints(balls[0]->GetComponent<Rigidbody>()); }, "3-4", 1},
        {"the other end", [&] { balls[0]->SetActive(true); balls[4]->SetActive(false); }, "", 1},
    };
    // Each row starts from the state the previous one left, so reordering rows changes what the
    // later ones must expect.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(InForce(), s.inForce);
        EXPECT_EQ(world->jointCount(), s.count);
    }
}

}  // namespace
}  // namespace zs::test
