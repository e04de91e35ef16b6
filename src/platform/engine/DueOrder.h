#pragma once
// Heap order for timed queues: earliest due first, equal due times in the order made.

namespace zs {

struct LaterDue {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

}  // namespace zs
