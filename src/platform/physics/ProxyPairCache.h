#pragma once
// Bullet's hashed pair cache with a list of pairs per proxy. Removing a body from the world
// (btCollisionWorld::removeCollisionObject) cleans and then drops every pair of its proxy;
// the stock cache scans the whole pair array for each, twice per body, so a blast that
// switches two dozen ragdolls costs tens of full scans. Here both walk only the proxy's own
// pairs. They are visited in the order the stock scans meet them, so the pair array, the
// manifold order and with them the simulation stay exactly as with the stock cache.
//
// The lists follow every add and remove: the broadphase and the cache's own walks add and
// remove pairs only through the virtual addOverlappingPair / removeOverlappingPair.
// Nodes and the proxy table keep their room, so steady play allocates nothing.

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace zs {

class ProxyPairCache final : public btHashedOverlappingPairCache {
public:
    ProxyPairCache();

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    /// Pairs the proxy is in, by its list (tests check it against the pair array).
    int pairCountOf(const btBroadphaseProxy* proxy) const;

private:
    // One per pair end: the node in proxy p's list names the other proxy; `twin` is the
    // node for the same pair in the other proxy's list.
    struct Node {
        btBroadphaseProxy* other;
        int prev, next, twin;
    };
    struct Slot {
        const btBroadphaseProxy* proxy;  // null: free
        int head;
        int count;
    };

    Node& N(int i) { return nodes_[static_cast<std::size_t>(i)]; }
    Slot& S(int i) { return slots_[static_cast<std::size_t>(i)]; }
    const Slot& S(int i) const { return slots_[static_cast<std::size_t>(i)]; }
    int Find(const btBroadphaseProxy* proxy) const;  // slot index or -1
    int Insert(const btBroadphaseProxy* proxy);       // slot index, created when missing
    void Erase(int slot);
    void Grow();
    int NewNode(btBroadphaseProxy* other);
    void Unlink(const btBroadphaseProxy* owner, int node);  // node from owner's list, freed
    void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);
    // Indices in the pair array of proxy's pairs, ascending.
    void IndicesOf(const btBroadphaseProxy* proxy);

    std::vector<Slot> slots_;  // open addressing, linear probing; size a power of two
    int used_ = 0;
    std::vector<Node> nodes_;
    int freeNode_ = -1;
    std::vector<int> indices_;  // IndicesOf(indexed_) when changes_ was indexedAt_
    const btBroadphaseProxy* indexed_ = nullptr;
    std::uint64_t changes_ = 0, indexedAt_ = 0;  // pairs added or removed
};

}  // namespace zs
