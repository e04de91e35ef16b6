// The mesh file: a good entry is registered with unit normals and its bounding radius; a bad
// one is reported with the file, the mesh and the field, and left out.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/MeshLibrary.h"
#include "scenes/MeshFile.h"

namespace zs::test {
namespace {

// Nine of the ten entries break one rule each, so a single load shows that a bad entry costs only
// itself.
TEST(MeshFile, GoodEntriesRegisterAndBadOnesAreNamed) {
    const auto path = std::filesystem::path(ZS_BINARY_DIR) / "mesh_file_test.json";
    // One triangle, shared by the entries whose fault lies elsewhere. Positions are whole
    // ten-thousandths, so 10000 reads back as 1 and 20000 as 2; the normals have length 5 to show
    // that loading scales them to length 1.
    const char* tri = R"("positions": [0, 0, 0, 10000, 0, 0, 0, 20000, 0], "normals": [0, 0, -5, 0, 0, -5, 0, 0, -5])";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Load opens it.
    std::ofstream(path) << R"({"meshes": {
        "ok": {)" << tri << R"(, "indices": [0, 2, 1], "fits": [1, 1, 1]},
        "no_indices": {)" << tri << R"(},
        "index_past_end": {)" << tri << R"(, "indices": [0, 1, 3]},
        "loose_index": {)" << tri << R"(, "indices": [0, 1]},
        "float_position": {"positions": [0.5, 0, 0], "normals": [0, 1, 0], "indices": [0, 0, 0]},
        "far_position": {"positions": [0, 0, 9000000], "normals": [0, 1, 0], "indices": [0, 0, 0]},
        "short_normals": {"positions": [0, 0, 0, 1, 1, 1], "normals": [0, 1, 0], "indices": [0, 1, 0]},
        "zero_normal": {"positions": [0, 0, 0], "normals": [0, 0, 0], "indices": [0, 0, 0]},
        "big_normal": {"positions": [0, 0, 0], "normals": [0, 300, 0], "indices": [0, 0, 0]},
        "stray_key": {)" << tri << R"(, "indices": [0, 2, 1], "uvs": []}}})";
    MeshLibrary::Clear();
    ContentErrors errors;
    // The path is what gets read; the second argument is the file name that issues carry, matched
    // in the loop below. The result counts registered meshes, here just "ok".
    EXPECT_EQ(MeshFile::Load(path, "meshes/meshes.json", errors), 1);
    const MeshData* ok = MeshLibrary::Get(MeshLibrary::Find("ok"));
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(ok->vertices.size(), 3u);
    EXPECT_EQ(ok->vertices[1].position, Vec3(1, 0, 0));
    EXPECT_EQ(ok->vertices[0].normal, Vec3(0, 0, -1));
    // The farthest vertex from the origin is (0, 2, 0), hence the radius 2.
    EXPECT_FLOAT_EQ(ok->boundingRadius, 2);

    struct Expected {
        const char *entry, *field, *mention;
    };
    // A bracketed number counts through the flat array, not the vertices: positions[2] is the
    // first vertex's z, 9000000 against a limit of 1000000.
    for (const Expected& x : {Expected{"no_indices", "indices", "missing required key"},
                              Expected{"index_past_end", "indices[2]", "from 0 to 2, got 3"},
                              Expected{"loose_index", "indices", "in threes, got 2"},
                              Expected{"float_position", "positions[0]", "expected an integer"},
                              Expected{"far_position", "positions[2]", "to 1000000"},
                              Expected{"short_normals", "normals", "one normal per position (2), got 1"},
                              Expected{"zero_normal", "normals[0]", "a zero normal"},
                              Expected{"big_normal", "normals[1]", "-127 to 127"},
                              Expected{"stray_key", "uvs", "unknown field"}}) {
        bool found = false;
        for (const ContentIssue& i : errors.issues())
            found |= i.file == "meshes/meshes.json" && i.entry == x.entry && i.field == x.field &&
                     i.message.find(x.mention) != std::string::npos;
        EXPECT_TRUE(found) << x.entry;
        // Find gives 0 for a name it doesn't hold, so a reported entry must not be registered as
        // well.
        EXPECT_EQ(MeshLibrary::Find(x.entry), 0) << x.entry;
    }
    MeshLibrary::Clear();
}

TEST(MeshFile, AFileOverTheBoundIsRefusedUnread) {
    const auto path = std::filesystem::path(ZS_BINARY_DIR) / "mesh_file_big.json";
    {
        std::ofstream out(path);
        // The padding alone is kMaxBytes long, so the JSON around it takes the file past the bound
        // whatever its value.
        out << R"({"meshes": {}, "pad": ")" << std::string(MeshFile::kMaxBytes, ' ') << "\"}";
    }
    ContentErrors errors;
    EXPECT_EQ(MeshFile::Load(path, "meshes/meshes.json", errors), 0);
    ASSERT_EQ(errors.issues().size(), 1u);
    EXPECT_NE(errors.issues()[0].message.find("over the bound"), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace zs::test
