#pragma once
// Working lists kept between uses, one per nesting level: a walk that runs hooks (which may
// start the same walk again) takes its own list, and the next walk at that level finds it
// with its capacity, so the engine's steady frames allocate nothing for them.

#include <cstddef>
#include <memory>
#include <vector>

namespace zs {

template <class T>
class ScratchStack {
public:
    /// The list of one nesting level, empty when taken; handed back (emptied, capacity
    /// kept) when the lease ends.
    class Lease {
    public:
        explicit Lease(ScratchStack& owner) : owner_(owner), item_(owner.Push()) {}
        ~Lease() {
            item_.clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T& operator*() const { return item_; }
        T* operator->() const { return &item_; }

    private:
        ScratchStack& owner_;
        T& item_;
    };

    Lease Take() { return Lease(*this); }

private:
    T& Push() {
        // Pointers, so that a deeper level growing the stack never moves a list in use.
        if (depth_ == items_.size()) items_.push_back(std::make_unique<T>());
        return *items_[depth_++];
    }

    std::vector<std::unique_ptr<T>> items_;
    std::size_t depth_ = 0;
};

}  // namespace zs
