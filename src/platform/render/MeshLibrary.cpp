/*
 * Keeps meshes in one static table, reached by number or by name. An id is the mesh's place in the
 * vector plus one, which leaves 0 to mean no mesh. The name map and the vector change together,
 * and a revision counter moves on with changes so that users can notice them.
 */
#include "platform/render/MeshLibrary.h"

#include <map>

namespace zs {
namespace {

struct Entry {
    std::string name;
    MeshData data;
};

struct Table {
    std::vector<Entry> meshes;  // id - 1
    std::map<std::string, MeshLibrary::Id, std::less<>> byName;
    std::uint32_t revision = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

MeshLibrary::Id MeshLibrary::Add(const std::string& name, MeshData data) {
    Table& t = table();
    ++t.revision;
    if (auto it = t.byName.find(name); it != t.byName.end()) {
        // A known name keeps its id and gets new data, so ids already held show the new mesh.
        t.meshes[it->second - 1u].data = std::move(data);
        return it->second;
    }
    if (t.meshes.size() >= kMaxMeshes) return 0;
    t.meshes.push_back({name, std::move(data)});
    const auto id = static_cast<Id>(t.meshes.size());
    t.byName.emplace(name, id);
    return id;
}

MeshLibrary::Id MeshLibrary::Find(std::string_view name) {
    const Table& t = table();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? Id{0} : it->second;
}

// The pointer leads into the vector: an Add that grows it, or a Clear, makes it invalid, so keep
// the id and not the pointer.
const MeshData* MeshLibrary::Get(Id id) {
    const Table& t = table();
    return id >= 1 && id <= t.meshes.size() ? &t.meshes[id - 1u].data : nullptr;
}

const std::string& MeshLibrary::Name(Id id) {
    static const std::string none;
    const Table& t = table();
    return id >= 1 && id <= t.meshes.size() ? t.meshes[id - 1u].name : none;
}

float MeshLibrary::BoundingRadius(Id id) {
    const MeshData* m = Get(id);
    return m ? m->boundingRadius : 0.0f;
}

std::size_t MeshLibrary::Count() { return table().meshes.size(); }
std::uint32_t MeshLibrary::Revision() { return table().revision; }

void MeshLibrary::Clear() {
    Table& t = table();
    t.meshes.clear();
    t.byName.clear();
    // The revision counts on and is not reset, so a number remembered from before the clear does
    // not match. Ids do start again at 1, and an old one may then name a different mesh.
    ++t.revision;
}

}  // namespace zs
