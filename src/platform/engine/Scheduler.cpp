/*
 * Keeps suspended coroutines and resumes them at the right point of a frame. Start puts a sequence
 * in a slot and runs it to its first wait; the wait reaches Suspend through the current scheduler
 * and is queued by kind, and the Run methods take what is due and pass it to Resume. Queued waits
 * carry their slot's generation, which Free raises, so waits of a stopped sequence can stay queued
 * and are dropped when their turn comes.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/DueOrder.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {
// The scheduler constructed last. Its destructor restores the one before, so nested schedulers
// must be destroyed in reverse order.
Scheduler* g_current = nullptr;

}  // namespace

namespace detail {
void Suspend(Sequence::Handle h, WaitKind kind, double amount, std::function<bool()> pred) {
    Scheduler* s = Scheduler::Current();
    ZS_ASSERT(s, "a sequence waited outside a running engine");
    s->Suspend(h, kind, amount, std::move(pred));
}
}  // namespace detail

// Slot 0 is a placeholder that is never handed out, so index 0 can mean "none" in handles, the
// free list and the owner chains.
Scheduler::Scheduler() : slots_(1), previous_(g_current) {
    g_current = this;
    // Room for a level's worth of waiting sequences up front: a hit flash that waits for
    // the first time late in a level allocates nothing.
    constexpr std::size_t kWaits = 128;
    slots_.reserve(kWaits);
    for (auto* list : {&gameHeap_, &realHeap_, &nextFrame_, &endOfFrame_, &fixed_, &scratch_}) list->reserve(kWaits);
    polls_.reserve(kWaits);
}

// Destroys the frames directly, without unlinking them from their owners. g_current is restored
// afterwards, so destructors run by those frames still find this scheduler.
Scheduler::~Scheduler() {
    for (std::uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].root) slots_[i].root.destroy();
    g_current = previous_;
}

Scheduler* Scheduler::Current() { return g_current; }

SequenceHandle Scheduler::Start(Sequence sequence, Component* owner) {
    // From here the scheduler owns the frame, and Free destroys it. An empty sequence yields an
    // empty handle.
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    std::uint32_t i;
    if (freeHead_) {
        i = freeHead_;
        freeHead_ = slots_[i].nextFree;
    } else {
        i = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[i];
    s.root = h;
    s.owner = owner;
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    s.prevInOwner = 0;
    s.nextInOwner = 0;
    if (owner) {
        s.nextInOwner = owner->sequenceHead_;
        if (owner->sequenceHead_) slots_[owner->sequenceHead_].prevInOwner = i;
        owner->sequenceHead_ = i;
    }
    ++live_;
    // Must be set before the first resume, because Suspend reads the slot from the promise.
    h.promise().slot = i;
    // Built before Resume, since the body may finish at once and free the slot, or grow slots_ and
    // invalidate s. A handle to a sequence that has already ended simply reads as not running.
    SequenceHandle handle{i, s.generation};
    Resume(i, s.generation, h);
    return handle;
}

void Scheduler::Resume(std::uint32_t i, std::uint32_t generation, Sequence::Handle h) {
    // The sequence was stopped after this wait was queued; h may point to a destroyed frame and
    // must not be touched.
    if (slots_[i].generation != generation || !slots_[i].live) return;
    slots_[i].running = true;
    h.resume();
    // The body may have started sequences and grown slots_: index again.
    Slot& s = slots_[i];
    s.running = false;
    // h may be a nested child, so completion is judged by the root. With running now false, Free
    // can carry out a stop requested from inside the body.
    if (s.stopRequested || s.root.done()) Free(i);
}

void Scheduler::Free(std::uint32_t i) {
    Slot& s = slots_[i];
    if (!s.live) return;
    // Destroying a coroutine while it executes is undefined behaviour, so the request is only
    // noted here and Resume completes it.
    if (s.running) {  // stopped from inside itself: finish at its next wait
        s.stopRequested = true;
        return;
    }
    Sequence::Handle root = s.root;
    if (s.owner) {
        if (s.prevInOwner) slots_[s.prevInOwner].nextInOwner = s.nextInOwner;
        else s.owner->sequenceHead_ = s.nextInOwner;
        if (s.nextInOwner) slots_[s.nextInOwner].prevInOwner = s.prevInOwner;
    }
    s.live = false;
    s.root = {};
    s.owner = nullptr;
    // Outdates existing handles and queued waits: after slot 3 is freed at generation 1, the
    // handle {3, 1} no longer matches. This comes before the frame is destroyed, so a destructor
    // that stops the same handle does nothing.
    ++s.generation;
    s.nextFree = freeHead_;
    freeHead_ = i;
    --live_;
    // Destroying the root frame destroys any child it is waiting on.
    if (root) root.destroy();
}

void Scheduler::Stop(SequenceHandle h) {
    if (h.index && h.index < slots_.size() && slots_[h.index].generation == h.generation)
        Free(h.index);
}

void Scheduler::StopAll(Component* owner) {
    std::uint32_t i = owner->sequenceHead_;
    while (i) {
        // Read before Free, which makes the slot available for reuse and so for relinking.
        std::uint32_t next = slots_[i].nextInOwner;
        Free(i);
        i = next;
    }
}

// True while a sequence waits as well as while it executes, and still true after a stop from
// inside until the body suspends.
bool Scheduler::IsRunning(SequenceHandle h) const {
    return h.index && h.index < slots_.size() && slots_[h.index].generation == h.generation &&
           slots_[h.index].live;
}

void Scheduler::Suspend(Sequence::Handle h, detail::WaitKind kind, double amount,
                        std::function<bool()> pred) {
    // For a child this is the outermost sequence's slot, so stopping the root also outdates waits
    // made by its children.
    std::uint32_t i = h.promise().slot;
    Wait w{0, order_++, i, slots_[i].generation, h};
    using K = detail::WaitKind;
    switch (kind) {
        case K::Game:
            // Measured from the frame's start: with gameTime at 10.0, a wait of 0.5 is due at 10.5
            // and resumes in the first frame that reaches it.
            w.due = gameTime + amount;
            gameHeap_.push_back(w);
            std::push_heap(gameHeap_.begin(), gameHeap_.end(), LaterDue{});
            break;
        case K::Real:
            w.due = realTime + amount;
            realHeap_.push_back(w);
            std::push_heap(realHeap_.begin(), realHeap_.end(), LaterDue{});
            break;
        case K::NextFrame: nextFrame_.push_back(w); break;
        case K::EndOfFrame: endOfFrame_.push_back(w); break;
        case K::Fixed: fixed_.push_back(w); break;
        case K::Until: polls_.push_back(Poll{i, w.generation, h, std::move(pred)}); break;
    }
}

void Scheduler::ResumeHeap(std::vector<Wait>& heap, double now) {
    // Collect first, so a wait made while resuming waits for a later frame.
    scratch_.clear();
    while (!heap.empty() && heap.front().due <= now) {
        // pop_heap moves the earliest wait to the back, where it can be taken off.
        std::pop_heap(heap.begin(), heap.end(), LaterDue{});
        scratch_.push_back(heap.back());
        heap.pop_back();
    }
    for (std::size_t k = 0; k < scratch_.size(); ++k) {
        Wait w = scratch_[k];
        Resume(w.slot, w.generation, w.resume);
    }
}

void Scheduler::ResumeList(std::vector<Wait>& list, std::vector<Wait>& scratch) {
    scratch.clear();
    // The swap leaves the live list empty for waits made while resuming, and the two buffers trade
    // places so their capacity is kept.
    scratch.swap(list);
    for (std::size_t k = 0; k < scratch.size(); ++k) {
        Wait w = scratch[k];
        Resume(w.slot, w.generation, w.resume);
    }
}

void Scheduler::RunFrame(double game, double real) {
    // The clocks are set before anything resumes, so new waits count from this frame.
    gameTime = game;
    realTime = real;
    ResumeHeap(gameHeap_, game);
    ResumeHeap(realHeap_, real);
    {
        // Lends out scratch_'s buffer and takes it back afterwards, which avoids an allocation.
        // Leftover entries do no harm, as both users clear it first.
        std::vector<Wait> taken;
        taken.swap(scratch_);
        ResumeList(nextFrame_, taken);
        taken.swap(scratch_);
    }
    // Conditions: walk those present now; ones added while walking wait for next frame.
    std::size_t n = polls_.size();
    // Compacts in place. If entry 1 of four is ready, entries 2 and 3 move to 1 and 2 and keep
    // ends at 3; one added meanwhile at 4 then moves to 3.
    std::size_t keep = 0;
    for (std::size_t k = 0; k < n; ++k) {
        Poll& p = polls_[k];
        const Slot& s = slots_[p.slot];
        if (s.generation != p.generation || !s.live) continue;
        bool ready;
        try {
            ready = p.pred();
        } catch (const std::exception& e) {
            Log::Errorf("sequence wait condition threw: {}", e.what());
            // A condition that throws counts as met, so the sequence goes on instead of logging
            // the same error each frame.
            ready = true;
        }
        if (ready) {
            // Moved out first, because the resumed body may append to polls_ and reallocate it
            // under p.
            Poll taken = std::move(p);
            Resume(taken.slot, taken.generation, taken.resume);
        } else {
            if (keep != k) polls_[keep] = std::move(polls_[k]);
            ++keep;
        }
    }
    // Entries appended during the walk sit after n; slide them down.
    for (std::size_t k = n; k < polls_.size(); ++k, ++keep)
        if (keep != k) polls_[keep] = std::move(polls_[k]);
    polls_.resize(keep);
}

// Waits for a fixed step made during this one go to the emptied list and resume in the next.
void Scheduler::RunFixedStep() {
    std::vector<Wait> taken;
    taken.swap(scratch_);
    ResumeList(fixed_, taken);
    taken.swap(scratch_);
}

void Scheduler::RunEndOfFrame() {
    std::vector<Wait> taken;
    taken.swap(scratch_);
    ResumeList(endOfFrame_, taken);
    taken.swap(scratch_);
}

}  // namespace zs
