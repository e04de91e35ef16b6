#pragma once
// The list buffers a template clone's components leave when the clone is parked
// (ShellStore.h), for the components built in their places in the next clone: a recycled
// zombie's lists have their room already. Only room passes on, never contents: a list is
// emptied when it is kept, and a list that already has contents keeps them.
//
// A component hands over its lists with one Trade call per list, in the same order each
// time (Component::TradeBuffers); its reflected list fields are traded for it. When clone
// storage is first made, the same calls are counted so that keeping later allocates nothing,
// and a component may give a list its room then (sizing()).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace zs {

class TypeInfo;

class SpareBuffers {
public:
    SpareBuffers() = default;
    SpareBuffers(SpareBuffers&&) noexcept = default;
    SpareBuffers& operator=(SpareBuffers&&) noexcept = default;

    /// True while storage is first made: its clone is whole and no hook has run yet. A list
    /// the first frames would grow may be given its room now.
    bool sizing() const { return mode_ == Mode::kSizing; }

    /// Keeping: empties `list` and keeps its buffer. Taking: gives an empty `list` the
    /// buffer kept from the same list, when that one is larger. Sizing: counts it.
    template <class L>
    void Trade(L& list) {
        if (mode_ == Mode::kSizing) {
            ++counted_;
            return;
        }
        if (mode_ == Mode::kKeeping) {
            list.clear();
            entries_.emplace_back(owner_, component_, std::move(list));
            list = L();
            return;
        }
        if (next_ >= entries_.size()) return;
        Entry& e = entries_[next_];
        if (e.type != owner_ || e.component != component_ || e.ops != &Ops<L>::kOps) {
            next_ = entries_.size();  // out of step: nothing more for this component
            return;
        }
        ++next_;
        L& kept = *std::launder(reinterpret_cast<L*>(e.bytes));
        if (list.empty() && list.capacity() < kept.capacity()) list = std::move(kept);
    }

    // ---- the engine's side ---------------------------------------------------------------
    /// Counting starts (the components' Trade calls while they size their lists).
    void BeginSizing() {
        mode_ = Mode::kSizing;
        counted_ = 0;
    }
    /// Room for what was counted; sized() from now on.
    void EndSizing() {
        entries_.reserve(counted_);
        mode_ = Mode::kTaking;
        sized_ = true;
    }
    bool sized() const { return sized_; }
    /// Drops what was kept before; keeping starts.
    void BeginKeeping() {
        entries_.clear();
        mode_ = Mode::kKeeping;
    }
    /// The lists traded next are those of the `component`-th component, of type `type`.
    void KeepFor(const TypeInfo* type, std::uint32_t component) {
        owner_ = type;
        component_ = component;
    }
    /// Keeping ends; what was kept waits for takers.
    void EndKeeping() { mode_ = Mode::kTaking; }
    /// Readies the buffers kept for the `component`-th component of type `type`; false
    /// when there are none.
    bool TakeFor(const TypeInfo* type, std::uint32_t component) {
        owner_ = type;
        component_ = component;
        next_ = 0;
        while (next_ < entries_.size() && entries_[next_].component < component) ++next_;
        return next_ < entries_.size() && entries_[next_].component == component && entries_[next_].type == type;
    }
    bool empty() const { return entries_.empty(); }

private:
    struct EntryOps {
        void (*move)(void* to, void* from);
        void (*destroy)(void* p);
    };
    template <class L>
    struct Ops {
        static void Move(void* to, void* from) { new (to) L(std::move(*std::launder(static_cast<L*>(from)))); }
        static void Destroy(void* p) { std::launder(static_cast<L*>(p))->~L(); }
        static constexpr EntryOps kOps{&Move, &Destroy};
    };
    static constexpr std::size_t kBytes =
        std::max({sizeof(std::string), sizeof(std::vector<char>), sizeof(std::vector<bool>)});
    struct Entry {
        template <class L>
        Entry(const TypeInfo* t, std::uint32_t c, L&& list) : type(t), component(c), ops(&Ops<L>::kOps) {
            static_assert(sizeof(L) <= kBytes && alignof(L) <= alignof(std::max_align_t));
            new (bytes) L(std::move(list));
        }
        Entry(Entry&& o) noexcept : type(o.type), component(o.component), ops(o.ops) { ops->move(bytes, o.bytes); }
        Entry& operator=(Entry&&) = delete;
        ~Entry() { ops->destroy(bytes); }

        const TypeInfo* type;
        std::uint32_t component;
        const EntryOps* ops;  // also tells the list's type
        alignas(std::max_align_t) unsigned char bytes[kBytes];
    };

    std::vector<Entry> entries_;  // in component order, then in trade order
    const TypeInfo* owner_ = nullptr;
    std::uint32_t component_ = 0;
    std::size_t next_ = 0;
    std::size_t counted_ = 0;
    enum class Mode : std::uint8_t { kTaking, kKeeping, kSizing } mode_ = Mode::kTaking;
    bool sized_ = false;
};

}  // namespace zs
