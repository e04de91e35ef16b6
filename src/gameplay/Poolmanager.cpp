/*
 * Hands out reusable clones from pools of limited size, chosen by index. The pool list comes from
 * content through ParsePools, Awake prepares room for the clones, and both getters pass their pool
 * to Reuse, which clones up to the maximum and after that looks for an inactive object. There is
 * no call to give an object back: deactivating it makes it free. A null result means that the
 * caller has to do without.
 */
#include "gameplay/Poolmanager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

zs::Ref<Poolmanager> Poolmanager::Obj;

namespace {
// Pools are nested records: content gives one {"Objecttoinstantiate", "Maximumvalue"} entry
// per pool index, null for an unused index.
std::vector<Poolmanager::TypeofBullets> ParsePools(const nlohmann::json& j) {
    if (!j.is_array()) throw zs::ReflectError{"expected a list of pools, got " + j.dump()};
    std::vector<Poolmanager::TypeofBullets> pools;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        Poolmanager::TypeofBullets p;
        if (e.is_null()) {
            // An unused index still gets an entry, because callers pick pools by position and the
            // later ones would otherwise shift down.
            pools.push_back(std::move(p));
            continue;
        }
        const std::string at = "pool " + std::to_string(i) + ": ";
        if (!e.is_object()) throw zs::ReflectError{at + "expected an object or null"};
        for (const auto& [key, value] : e.items())
            if (key != "Objecttoinstantiate" && key != "Maximumvalue")
                throw zs::ReflectError{at + "unknown field '" + key + "' (Objecttoinstantiate, Maximumvalue)"};
        try {
            if (e.contains("Objecttoinstantiate"))
                p.Objecttoinstantiate = zs::JsonCodec<const zs::Template*>::from(e["Objecttoinstantiate"]);
            if (e.contains("Maximumvalue")) p.Maximumvalue = zs::JsonCodec<int>::from(e["Maximumvalue"]);
        } catch (zs::ReflectError& err) {
            // Thrown again with the pool's index in front, since the codec's message alone does
            // not tell which entry was wrong.
            throw zs::ReflectError{at + err.message};
        }
        pools.push_back(std::move(p));
    }
    return pools;
}

std::unique_ptr<zs::FieldInfo> PoolsField() {
    auto f = std::make_unique<zs::FieldInfo>();
    f->name = "Allbulletobjects";
    f->kind = "list";
    f->get = [](const zs::Component* c) {
        // "made" reports how many clones the pool holds and is for reading only; ParsePools
        // accepts just the other two fields.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& p : static_cast<const Poolmanager*>(c)->Allbulletobjects)
            out.push_back({{"Objecttoinstantiate", p.Objecttoinstantiate ? nlohmann::json(p.Objecttoinstantiate->name)
                                                                         : nlohmann::json(nullptr)},
                           {"Maximumvalue", p.Maximumvalue},
                           {"made", p.Objectpool.size()}});
        return out;
    };
    f->set = [](zs::Component* c, const nlohmann::json& j) {
        // Parsing ends before the assignment, so bad content throws and leaves the present pools
        // as they were. A successful set replaces the whole list, and the new pools start with no
        // clones.
        static_cast<Poolmanager*>(c)->Allbulletobjects = ParsePools(j);
    };
    // Runs the parser that set uses and drops the result, so both accept exactly the same content.
    f->check = [](const nlohmann::json& j) { (void)ParsePools(j); };
    return f;
}
}  // namespace

ZS_REFLECT(Poolmanager) {
    t.custom(PoolsField());
    t.op("GetPoolobject", &Poolmanager::GetPoolobject);
}

void Poolmanager::Awake() {
    Obj = this;
    // A pool fills up while the fight is on: the storage of all its clones is made now.
    for (TypeofBullets& pool : Allbulletobjects) {
        // A negative maximum counts as zero; converted to an unsigned size directly, -1 would ask
        // for an enormous reserve.
        const std::size_t most = static_cast<std::size_t>(std::max(pool.Maximumvalue, 0));
        pool.Objectpool.reserve(most);
        gameObject().engine().WarmClones(pool.Objecttoinstantiate, most);
    }
}

zs::GameObject* Poolmanager::GetPoolobject(int indexvalue) {
    // The signed comparison also turns away every index when the list is empty.
    if (indexvalue < 0 || indexvalue >= static_cast<int>(Allbulletobjects.size())) return nullptr;
    TypeofBullets& pool = Allbulletobjects[indexvalue];
    return Reuse(gameObject().engine(), pool.Objecttoinstantiate, pool.Maximumvalue, pool.Objectpool);
}

zs::GameObject* Poolmanager::GetPoolobjectAt(int indexvalue, zs::Vec3 position, zs::Quat rotation) {
    if (indexvalue < 0 || indexvalue >= static_cast<int>(Allbulletobjects.size())) return nullptr;
    TypeofBullets& pool = Allbulletobjects[indexvalue];
    const Placement at{position, rotation};
    // The placement is a local passed by address, so Reuse may use it during the call but must not
    // keep it.
    return Reuse(gameObject().engine(), pool.Objecttoinstantiate, pool.Maximumvalue, pool.Objectpool, &at);
}

zs::GameObject* Poolmanager::Reuse(zs::Engine& engine, const zs::Template* source, int maximum,
                                   std::vector<zs::Ref<zs::GameObject>>& made, const Placement* at) {
    // A destroyed object leaves its place to a new clone.
    std::erase_if(made, [](const zs::Ref<zs::GameObject>& r) { return !r; });
    // Growing comes before reusing: with a maximum of 3 and one idle clone made, the second and
    // third requests still create clones, and only the fourth looks for an idle one. A maximum of
    // zero or less creates none.
    if (static_cast<int>(made.size()) < maximum) {
        if (!source) return nullptr;
        zs::GameObject* clone = at ? engine.Instantiate(source, at->position, at->rotation) : engine.Instantiate(source);
        if (clone) made.emplace_back(clone);
        return clone;
    }
    for (auto& r : made) {
        zs::GameObject* go = r.get();
        // Being inactive is the only sign that an object is free, so switching one off while it is
        // still needed lets the next request take it. The first idle one in the order of creation
        // is used.
        if (go && !go->activeSelf()) {
            // Enabling plays an effect from where the object is: move it first.
            if (at) go->transform().SetPositionAndRotation(at->position, at->rotation);
            go->SetActive(true);
            return go;
        }
    }
    // Every clone is active: the pool neither grows past its maximum nor takes back an object in
    // use.
    return nullptr;
}
