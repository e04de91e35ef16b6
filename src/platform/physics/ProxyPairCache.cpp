#include "platform/physics/ProxyPairCache.h"

#include <algorithm>

namespace zs {
namespace {

// A level's proxies with pairs, and two list nodes per pair of a crowd in a heap.
constexpr int kSlots = 2048;
constexpr std::size_t kNodes = 8192;

std::size_t HashOf(const btBroadphaseProxy* p) {
    return (reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 32;
}

}  // namespace

ProxyPairCache::ProxyPairCache() : slots_(kSlots, Slot{nullptr, -1, 0}) {
    nodes_.reserve(kNodes);
    indices_.reserve(256);
}

int ProxyPairCache::Find(const btBroadphaseProxy* proxy) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = HashOf(proxy) & mask;; i = (i + 1) & mask) {
        if (slots_[i].proxy == proxy) return static_cast<int>(i);
        if (!slots_[i].proxy) return -1;
    }
}

int ProxyPairCache::Insert(const btBroadphaseProxy* proxy) {
    if ((used_ + 1) * 2 > static_cast<int>(slots_.size())) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = HashOf(proxy) & mask;; i = (i + 1) & mask) {
        if (slots_[i].proxy == proxy) return static_cast<int>(i);
        if (!slots_[i].proxy) {
            slots_[i] = Slot{proxy, -1, 0};
            ++used_;
            return static_cast<int>(i);
        }
    }
}

void ProxyPairCache::Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{nullptr, -1, 0});
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.proxy) continue;
        std::size_t i = HashOf(s.proxy) & mask;
        while (slots_[i].proxy) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void ProxyPairCache::Erase(int slot) {
    // Backward shift: the entries after it that may sit in its place move up, so lookups
    // never need tombstones.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = static_cast<std::size_t>(slot);
    for (std::size_t j = (hole + 1) & mask; slots_[j].proxy; j = (j + 1) & mask) {
        const std::size_t home = HashOf(slots_[j].proxy) & mask;
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Slot{nullptr, -1, 0};
    --used_;
}

int ProxyPairCache::NewNode(btBroadphaseProxy* other) {
    int n = freeNode_;
    if (n >= 0) {
        freeNode_ = N(n).next;
        N(n) = Node{other, -1, -1, -1};
    } else {
        n = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{other, -1, -1, -1});
    }
    return n;
}

void ProxyPairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int na = NewNode(b), nb = NewNode(a);
    N(na).twin = nb;
    N(nb).twin = na;
    for (auto [owner, n] : {std::pair{a, na}, std::pair{b, nb}}) {
        Slot& s = S(Insert(owner));  // Insert may grow: no reference before it
        Node& node = N(n);
        node.next = s.head;
        if (s.head >= 0) N(s.head).prev = n;
        s.head = n;
        ++s.count;
    }
}

void ProxyPairCache::Unlink(const btBroadphaseProxy* owner, int n) {
    const int slot = Find(owner);
    Slot& s = S(slot);
    Node& node = N(n);
    if (node.prev >= 0) N(node.prev).next = node.next;
    else s.head = node.next;
    if (node.next >= 0) N(node.next).prev = node.prev;
    node.next = freeNode_;
    freeNode_ = n;
    if (--s.count == 0) Erase(slot);
}

void ProxyPairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int slot = Find(a);
    if (slot < 0) return;
    for (int n = S(slot).head; n >= 0; n = N(n).next) {
        if (N(n).other != b) continue;
        Unlink(b, N(n).twin);
        Unlink(a, n);
        return;
    }
}

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() != before) {
        Link(proxy0, proxy1);
        ++changes_;
    }
    return pair;
}

void* ProxyPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() != before) {
        Unlink(proxy0, proxy1);
        ++changes_;
    }
    return info;
}

void ProxyPairCache::IndicesOf(const btBroadphaseProxy* proxy) {
    // A body's removal cleans its pairs and then drops them, with no change in between:
    // the second look reuses the first.
    if (proxy == indexed_ && changes_ == indexedAt_) return;
    indexed_ = proxy;
    indexedAt_ = changes_;
    indices_.clear();
    const int slot = Find(proxy);
    if (slot < 0) return;
    auto* self = const_cast<btBroadphaseProxy*>(proxy);
    const btBroadphasePair* first = getOverlappingPairArrayPtr();
    for (int n = S(slot).head; n >= 0; n = N(n).next) {
        btBroadphaseProxy* other = N(n).other;
        const btBroadphasePair* pair = self->getUid() < other->getUid() ? findPair(self, other) : findPair(other, self);
        indices_.push_back(static_cast<int>(pair - first));
    }
    std::sort(indices_.begin(), indices_.end());
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // In array order, as the stock walk does: freeing algorithms releases manifolds, whose
    // order in the dispatcher is the solver's order.
    IndicesOf(proxy);
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i : indices_) cleanOverlappingPair(pairs[i], dispatcher);
}

void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    IndicesOf(proxy);
    if (indices_.empty()) return;
    // Forget the lists first; the removals below then go to the stock cache directly.
    // (An erased slot shifts others, so the proxy's is looked up each time.)
    for (int slot = Find(proxy); slot >= 0; slot = Find(proxy)) {
        const int n = S(slot).head;
        Unlink(N(n).other, N(n).twin);
        Unlink(proxy, n);
    }
    // The stock walk removes the lowest-indexed pair of the proxy each time: a removal moves
    // the last pair into the hole, and when that pair is the proxy's too it is next.
    ++changes_;
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    std::size_t lo = 0, hi = indices_.size();
    while (lo < hi) {
        const int at = indices_[lo];
        const int last = pairs.size() - 1;
        btBroadphasePair& p = pairs[at];
        btHashedOverlappingPairCache::removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, dispatcher);
        if (at != last && hi - lo > 1 && indices_[hi - 1] == last) --hi;  // it now sits at `at`
        else ++lo;
    }
}

int ProxyPairCache::pairCountOf(const btBroadphaseProxy* proxy) const {
    const int slot = Find(proxy);
    return slot < 0 ? 0 : S(slot).count;
}

}  // namespace zs
