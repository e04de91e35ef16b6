#pragma once
// A list of callbacks of a UI event (a button's click, a slider's value change). Adding or
// removing while the list is being invoked is safe: removed callbacks are skipped (and kept
// alive until the invocation ends, as one may be running), added ones wait aside and run from
// the next invocation on. Invoking copies nothing (a press allocates nothing).

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace zs {

template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    /// Returns an id for Remove; null callbacks are ignored (id 0).
    int Add(Fn fn) {
        if (!fn) return 0;
        (invoking_ ? added_ : entries_).push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    bool Remove(int id) {
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list) {
                if (e.id != id || e.removed) continue;
                e.removed = true;
                holes_ = true;
                Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list) e.removed = true;
        holes_ = true;
        Compact();
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto* list : {&entries_, &added_})
            for (const auto& e : *list) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++invoking_;
        // Adds go aside while invoking, so entries_ keeps its storage under a running callback.
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!entries_[i].removed) entries_[i].fn(args...);
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        int id;
        Fn fn;
        bool removed = false;
    };
    void Compact() {
        if (invoking_) return;
        if (holes_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        for (Entry& e : added_)
            if (!e.removed) entries_.push_back(std::move(e));
        added_.clear();
        holes_ = false;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // while invoking
    int lastId_ = 0;
    int invoking_ = 0;
    bool holes_ = false;
};

}  // namespace zs
