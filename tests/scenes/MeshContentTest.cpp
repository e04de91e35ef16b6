// The shipped meshes (content/meshes/meshes.json): what the generator writes, named by
// content, closed, wound and lit outward, and no bigger than the boxes they replaced.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ContentTestKit.h"
#include "platform/render/MeshLibrary.h"

namespace zs::test {
namespace {

// A part may reach this far past the box it replaced (metres): the feet stand 7.5 cm in
// front of the old leg box, as feet do; the rest keeps within it.
constexpr float kFitTolerance = 0.08f;

nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// Loads the shipped catalog, which fills the mesh library (other tests may have emptied it).
class MeshContent : public ::testing::Test {
protected:
    void SetUp() override { catalog_ = std::make_unique<ContentCatalog>(ShippedContent(), errors_); }
    ContentErrors errors_;
    std::unique_ptr<ContentCatalog> catalog_;
};

TEST(MeshGenerator, TheCommittedFileIsWhatTheGeneratorWrites) {
    const std::string cmd = fmt::format("python3 '{}/scripts/gen_meshes.py' --check", ZS_SOURCE_DIR);
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run scripts/gen_meshes.py and commit content/meshes/meshes.json";
}

TEST_F(MeshContent, EveryMeshContentNamesExists) {
    for (const ContentIssue& i : errors_.issues()) ADD_FAILURE() << i.Describe();
    ASSERT_GT(MeshLibrary::Count(), 0u);

    // Every "mesh": "<name>" in templates, maps and the menu, patches included.
    std::map<std::string, std::string> named;  // mesh -> a file naming it
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            for (const auto& [k, v] : j.items()) {
                if (k == "mesh" && v.is_string()) named.emplace(v.get<std::string>(), file);
                walk(v, file);
            }
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, file);
        }
    };
    for (const char* dir : {"templates", "maps", "menu"})
        for (const auto& e : std::filesystem::directory_iterator(ShippedContent() / dir))
            if (e.path().extension() == ".json") walk(ReadJson(e.path()), std::string(dir) + "/" + e.path().filename().string());
    EXPECT_GE(named.size(), 60u);  // the humanoid's parts, 20 shop guns, the level guns, the props
    for (const auto& [mesh, file] : named) EXPECT_NE(MeshLibrary::Find(mesh), 0) << file << " names '" << mesh << "'";
}

// Closed: every edge (by position) is walked as often one way as the other, so every shell
// is watertight and consistently wound. Outward: each triangle's winding normal agrees with
// its vertices' normals, and the enclosed volume is positive.
TEST_F(MeshContent, EveryMeshIsClosedAndWoundAndLitOutward) {
    ASSERT_GT(MeshLibrary::Count(), 0u);
    for (std::size_t id = 1; id <= MeshLibrary::Count(); ++id) {
        const auto mid = static_cast<MeshLibrary::Id>(id);
        const std::string& name = MeshLibrary::Name(mid);
        const MeshData& m = *MeshLibrary::Get(mid);
        auto key = [&](std::uint16_t i) {
            const Vec3 p = glm::round(m.vertices[i].position * 10000.0f);
            return std::tuple(int(p.x), int(p.y), int(p.z));
        };
        std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
        int inward = 0, degenerate = 0;
        double volume = 0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const std::uint16_t v[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
            for (int k = 0; k < 3; ++k) ++edges[{key(v[k]), key(v[(k + 1) % 3])}];
            const Vec3 a = m.vertices[v[0]].position, b = m.vertices[v[1]].position, c = m.vertices[v[2]].position;
            const Vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-9f) {
                ++degenerate;
                continue;
            }
            for (std::uint16_t i : v) inward += glm::dot(n, m.vertices[i].normal) <= 0 ? 1 : 0;
            volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
        int open = 0;
        for (const auto& [e, count] : edges) {
            auto back = edges.find({e.second, e.first});
            open += back == edges.end() || back->second != count ? 1 : 0;
        }
        EXPECT_EQ(open, 0) << name << ": edges without their way back";
        EXPECT_EQ(inward, 0) << name << ": vertex normals against their triangle's winding";
        EXPECT_EQ(degenerate, 0) << name;
        EXPECT_GT(volume, 0) << name << ": wound inside out";
        for (const MeshVertex& v : m.vertices)
            ASSERT_LE(glm::length(v.position), m.boundingRadius + 1e-4f) << name;
    }
}

TEST_F(MeshContent, PartsStayWithinTheBoxesTheyReplaced) {
    const auto doc = ReadJson(ShippedContent() / "meshes/meshes.json");
    int checked = 0;
    for (const auto& [name, entry] : doc["meshes"].items()) {
        if (!entry.contains("fits")) continue;
        ++checked;
        const Vec3 half(entry["fits"][0].get<float>(), entry["fits"][1].get<float>(), entry["fits"][2].get<float>());
        const MeshData* m = MeshLibrary::Get(MeshLibrary::Find(name));
        ASSERT_NE(m, nullptr) << name;
        Vec3 reach(0);
        for (const MeshVertex& v : m->vertices) reach = glm::max(reach, glm::abs(v.position));
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(reach[k], half[k] + kFitTolerance) << name << " axis " << k << ": reaches " << reach[k]
                                                         << " m past a box of half-size " << half[k];
    }
    EXPECT_GE(checked, 10);  // every humanoid part and the crate
}

}  // namespace
}  // namespace zs::test
