// Bullet's memory comes from recycled blocks: bodies that keep joining and leaving the
// world, as zombies do in a level, reach the heap only while the high-water mark grows.

#include <gtest/gtest.h>

#include "platform/engine/Sanitizers.h"

#include <cstdint>

#include <LinearMath/btAlignedAllocator.h>

#include "PhysicsFixture.h"
#include "platform/physics/BulletAllocator.h"

namespace zs::test {
namespace {

class BulletAllocatorTest : public PhysicsFixture {};

TEST_F(BulletAllocatorTest, BodiesJoiningAndLeavingReuseTheirMemory) {
    Floor();
    std::size_t heapAfterFirst = 0;
    for (int round = 0; round < 6; ++round) {
        std::vector<GameObject*> balls;
        for (int i = 0; i < 20; ++i) balls.push_back(Ball("Ball", {static_cast<float>(i % 5) - 2, 1.0f + i / 5, 0}, 0.3f));
        Seconds(0.5f);  // they fall, touch the floor and each other
        for (GameObject* b : balls) engine.Destroy(b);
        Seconds(0.1f);
        if (round == 1) heapAfterFirst = BulletAllocator::heapAllocations();
    }
    EXPECT_GT(heapAfterFirst, 0u) << "Bullet's allocations do not come through the allocator";
    EXPECT_EQ(BulletAllocator::heapAllocations(), heapAfterFirst) << "the same churn went to the heap again";
}

TEST(BulletAllocator, BlocksAreAlignedAndHoldTheirSize) {
    for (std::size_t size : {1u, 15u, 16u, 17u, 200u, 4096u, 40000u, 200000u}) {
        SCOPED_TRACE(size);
        auto* p = static_cast<unsigned char*>(btAlignedAlloc(size, 16));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        for (std::size_t i = 0; i < size; ++i) p[i] = static_cast<unsigned char>(i);  // ASan checks the room
        btAlignedFree(p);
    }
}

// The pool must not hide a use after free from the sanitizer.
TEST(BulletAllocatorDeathTest, AUseAfterFreeIsStillCaught) {
#if !defined(ZS_ASAN)
    GTEST_SKIP() << "needs the address sanitizer";
#else
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(btAlignedAlloc(64, 16));
            btAlignedFree(const_cast<char*>(p));
            p[3] = 1;
        },
        "use-after-poison");
#endif
}

}  // namespace
}  // namespace zs::test
