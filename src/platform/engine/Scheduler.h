#pragma once
// Runs timed sequences. Internal to the engine; game code uses Component::StartCoroutine
// and the waits of Sequence.h.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Sequence.h"

namespace zs {

class Component;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the sequence up to its first wait. Owner may be null (engine-owned).
    SequenceHandle Start(Sequence sequence, Component* owner);
    void Stop(SequenceHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    std::size_t running() const { return live_; }

    /// Resumes due game-time, real-time, next-frame and condition waits.
    void RunFrame(double gameTime, double realTime);
    void RunFixedStep();
    void RunEndOfFrame();

    void Suspend(Sequence::Handle h, detail::WaitKind kind, double amount,
                 std::function<bool()> pred);

    static Scheduler* Current();

    double gameTime = 0;  // clocks as of the last frame start, for new waits
    double realTime = 0;

private:
    struct Slot {
        Sequence::Handle root;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextInOwner = 0;  // owner's chain
        std::uint32_t prevInOwner = 0;
        std::uint32_t nextFree = 0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct Wait {
        double due;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
        Sequence::Handle resume;
    };
    struct Poll {
        std::uint32_t slot;
        std::uint32_t generation;
        Sequence::Handle resume;
        std::function<bool()> pred;
    };

    void Resume(std::uint32_t slot, std::uint32_t generation, Sequence::Handle h);
    void Free(std::uint32_t slot);
    void ResumeList(std::vector<Wait>& list, std::vector<Wait>& scratch);
    void ResumeHeap(std::vector<Wait>& heap, double now);

    std::vector<Slot> slots_;
    std::uint32_t freeHead_ = 0;
    std::size_t live_ = 0;
    std::uint64_t order_ = 0;
    std::vector<Wait> gameHeap_, realHeap_;
    std::vector<Wait> nextFrame_, endOfFrame_, fixed_;
    std::vector<Poll> polls_;
    std::vector<Wait> scratch_;
    Scheduler* previous_;
};

}  // namespace zs
