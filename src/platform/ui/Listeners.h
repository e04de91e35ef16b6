#pragma once
// A list of callbacks of a UI event (a button's click, a slider's value change). Adding or
// removing while the list is being invoked is safe: removed callbacks are skipped, added
// ones run from the next invocation on.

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
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    bool Remove(int id) {
        for (auto& e : entries_) {
            if (e.id == id && e.fn) {
                e.fn = nullptr;
                holes_ = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e.fn = nullptr;
        holes_ = true;
        Compact();
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Copy: the callback may remove itself, which clears the stored one.
            if (Fn fn = entries_[i].fn) fn(args...);
        }
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    void Compact() {
        if (invoking_ || !holes_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
        holes_ = false;
    }

    std::vector<Entry> entries_;
    int lastId_ = 0;
    int invoking_ = 0;
    bool holes_ = false;
};

}  // namespace zs
