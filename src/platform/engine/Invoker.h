#pragma once
// Delayed calls of a component's parameterless operation by name, on the game clock.
// Internal to the engine; game code uses Component::Invoke and friends.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zs {

class Component;
struct OpInfo;

class Invoker {
public:
    Invoker();
    void Schedule(Component* c, std::string_view op, double now, float delay, float rate,
                  bool repeating);
    void Cancel(Component* c, const OpInfo* op);  // op null: all of c's calls
    bool IsPending(const Component* c, const OpInfo* op) const;
    /// Runs every call due at `now`, in due order; calls made meanwhile wait for later.
    void Run(double now);
    std::size_t pending() const { return live_; }

private:
    struct Record {
        Component* target = nullptr;
        const OpInfo* op = nullptr;
        double due = 0;
        float rate = 0;
        bool repeating = false;
        bool live = false;
        std::uint32_t generation = 1;
        std::uint32_t next = 0, prev = 0;  // target's chain
        std::uint32_t nextFree = 0;
    };
    struct Entry {
        double due;
        std::uint64_t order;
        std::uint32_t record;
        std::uint32_t generation;
    };
    void Free(std::uint32_t i);
    void Push(std::uint32_t i);

    std::vector<Record> records_ = std::vector<Record>(1);
    std::vector<Entry> heap_;
    std::vector<Entry> due_;
    std::uint32_t freeHead_ = 0;
    std::uint64_t order_ = 0;
    std::size_t live_ = 0;
};

}  // namespace zs
