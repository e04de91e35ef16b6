#pragma once
// The enabled components of one kind (cameras, lights, renderers) for the renderer to
// walk without searching the scene. Components add themselves on enable and remove
// themselves on disable and destruction.
//
// A horde's renderers come and go by the hundred in one frame (a blast's corpses), so
// each member knows its slot: joining and leaving cost nothing per member. A leaver
// leaves a hole; the list closes its holes, keeping the order of the rest, when it is
// next walked, or when it would otherwise grow.

#include <cstdint>
#include <vector>

namespace zs {

template <class T>
class EnabledSet;

/// Where a component stands in its EnabledSet; a copy stands nowhere.
class EnabledSetMember {
public:
    EnabledSetMember() = default;
    EnabledSetMember(const EnabledSetMember&) {}
    EnabledSetMember& operator=(const EnabledSetMember&) { return *this; }

private:
    template <class T>
    friend class EnabledSet;
    std::int32_t enabledSlot_ = -1;
};

template <class T>
class EnabledSet {
public:
    EnabledSet() { items_.reserve(256); }  // a level's worth: switching effects on allocates nothing
    void Add(T* item) {
        EnabledSetMember& m = *item;
        if (m.enabledSlot_ >= 0) return;
        if (holes_ && items_.size() == items_.capacity()) Close();  // unwalked (headless): reuse the holes before growing
        m.enabledSlot_ = static_cast<std::int32_t>(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item) {
        EnabledSetMember& m = *item;
        if (m.enabledSlot_ < 0) return;
        items_[static_cast<std::size_t>(m.enabledSlot_)] = nullptr;
        m.enabledSlot_ = -1;
        holes_ = true;
    }
    const std::vector<T*>& items() const {
        if (holes_) Close();
        return items_;
    }

private:
    void Close() const {
        std::size_t to = 0;
        for (T* item : items_) {
            if (!item) continue;
            static_cast<EnabledSetMember&>(*item).enabledSlot_ = static_cast<std::int32_t>(to);
            items_[to++] = item;
        }
        items_.resize(to);
        holes_ = false;
    }
    mutable std::vector<T*> items_;
    mutable bool holes_ = false;
};

}  // namespace zs
