// Library meshes beside the primitives: content names them on a MeshRenderer, the batcher
// gives each its own batch and culls it by its own radius.

#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeInfo.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBatcher.h"

namespace zs {
namespace {

// The geometry is the built-in box whatever radius is passed; only boundingRadius changes. A
// result that depends on size therefore comes from that field and not from the vertices.
MeshData Blob(float radius) {
    MeshData m = PrimitiveMesh::Build(MeshKind::Box);
    m.boundingRadius = radius;
    return m;
}

class MeshAssetTest : public ::testing::Test {
protected:
    // The library is static and outlives each test, so it is emptied on both sides: ids and names
    // added by one test must not be found by the next.
    void SetUp() override { MeshLibrary::Clear(); }
    void TearDown() override { MeshLibrary::Clear(); }
};

TEST_F(MeshAssetTest, NamesKeepTheirIdsWhenReplacedAndUnknownOnesReadAsNone) {
    const auto gun = MeshLibrary::Add("Gun", Blob(1));
    const auto head = MeshLibrary::Add("Head", Blob(0.2f));
    EXPECT_NE(gun, 0);
    EXPECT_NE(gun, head);
    // Taken after both adds, so the later comparison sees only the change made by replacing "Gun".
    // Its id has to stay the same because renderers hold the id, not the name.
    const auto revision = MeshLibrary::Revision();
    EXPECT_EQ(MeshLibrary::Add("Gun", Blob(2)), gun);
    EXPECT_GT(MeshLibrary::Revision(), revision);  // the GL pass uploads it again
    EXPECT_FLOAT_EQ(MeshLibrary::BoundingRadius(gun), 2);
    EXPECT_EQ(MeshLibrary::Name(head), "Head");
    EXPECT_EQ(MeshLibrary::Find("Nope"), 0);
    EXPECT_EQ(MeshLibrary::Get(0), nullptr);
    EXPECT_EQ(MeshLibrary::Get(99), nullptr);
}

TEST_F(MeshAssetTest, MeshFieldTakesAPrimitiveNumberOrALibraryName) {
    const auto head = MeshLibrary::Add("Head", Blob(0.2f));
    Engine engine;
    auto& r = *engine.CreateObject("Thing")->AddComponent<MeshRenderer>();
    // One reflected field stands for two members: a string sets meshAsset, a number sets mesh and
    // puts meshAsset back to 0. Reading returns the name while meshAsset is set and the number
    // otherwise, which is why "Head" and then 1 both read back as written.
    const FieldInfo* f = TypeRegistry::Find("MeshRenderer")->FindField("mesh");
    ASSERT_NE(f, nullptr);

    f->set(&r, "Head");
    EXPECT_EQ(r.meshAsset, head);
    EXPECT_EQ(f->get(&r), nlohmann::json("Head"));
    f->set(&r, 1);
    EXPECT_EQ(r.meshAsset, 0);
    EXPECT_EQ(r.mesh, MeshRenderer::PrimitiveMesh::Sphere);
    EXPECT_EQ(f->get(&r), nlohmann::json(1));

    struct Bad {
        nlohmann::json value;
        const char* message;
    };
    // Three different refusals: a string that names no library mesh, a number outside 0 to 5, and
    // a JSON boolean, which is neither string nor number.
    for (const Bad& b : {Bad{"Nope", "no mesh named 'Nope'"}, Bad{9, "expected one of 0, 1, 2, 3, 4, 5"},
                         Bad{true, "expected enum"}}) {
        SCOPED_TRACE(b.value.dump());
        try {
            // check reports a refusal by throwing, so reaching the next line means that the value
            // was let through.
            f->check(b.value);
            ADD_FAILURE() << "accepted";
        } catch (const ReflectError& e) {
            EXPECT_NE(e.message.find(b.message), std::string::npos) << e.message;
        }
    }
    EXPECT_EQ(r.mesh, MeshRenderer::PrimitiveMesh::Sphere);  // a refused value changes nothing
}

TEST_F(MeshAssetTest, EachLibraryMeshBatchesApartAndIsCulledByItsOwnRadius) {
    const auto big = MeshLibrary::Add("Train", Blob(12));
    const auto small = MeshLibrary::Add("Nose", Blob(0.1f));
    // The camera sits at the origin and looks along +z, so a negative z is behind it. At z = -5 a
    // radius of 12 reaches forward to z = 7, past the 0.3 near plane, while a radius of 0.1 stops
    // at -4.9.
    const Mat4 vp = CameraMatrices::Projection(60, 1, 0.3f, 100) * CameraMatrices::View(Mat4(1.0f));
    auto at = [](Vec3 p, std::uint16_t asset) {
        MeshInstance m{MeshKind::Box, MaterialKind::Lit, glm::translate(Mat4(1.0f), p)};
        m.asset = asset;
        return m;
    };
    // Behind the camera: the train's 12 m reach still shows, the nose's does not.
    std::vector<MeshInstance> list = {at({0, 0, -5}, big), at({0, 0, -5}, small), at({0, 0, 5}, small),
                                      at({0, 0, 6}, 0), at({0, 0, 7}, small), at({0, 0, 8}, 77)};
    RenderBatcher b;
    b.Build(list, vp, {0, 0, 0});
    // Of the six instances one is culled and the one with id 77 is dropped without counting as
    // culled. Four are left: one primitive (asset 0), one big and two small.
    EXPECT_EQ(b.culled(), 1u);
    ASSERT_EQ(b.batches().size(), 3u);  // the unknown id 77 is not drawn
    std::map<std::uint16_t, std::uint32_t> counts;
    for (const DrawBatch& d : b.batches()) counts[d.asset] += d.count;
    EXPECT_EQ(counts[0], 1u);
    EXPECT_EQ(counts[big], 1u);
    EXPECT_EQ(counts[small], 2u);
}

}  // namespace
}  // namespace zs
