/*
 * Runs delayed and repeating calls of component operations. Schedule fills a record, links it into
 * its target's chain and pushes a heap entry carrying the record's index and generation. Cancel
 * frees records through that chain but leaves their heap entries behind, and Run skips those by
 * the changed generation. Run collects the due entries before it makes the first call, so a call
 * scheduled from a callback waits for a later Run.
 */
#include "platform/engine/Invoker.h"

#include <algorithm>

#include "platform/engine/DueOrder.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeInfo.h"

namespace zs {

Invoker::Invoker() {
    // A level's worth of pending calls up front: the first late call allocates nothing.
    constexpr std::size_t kCalls = 256;
    records_.reserve(kCalls);
    heap_.reserve(kCalls);
    due_.reserve(kCalls);
}

void Invoker::Push(std::uint32_t i) {
    heap_.push_back(Entry{records_[i].due, order_++, i, records_[i].generation});
    std::push_heap(heap_.begin(), heap_.end(), LaterDue{});
}

void Invoker::Schedule(Component* c, std::string_view name, double now, float delay, float rate,
                       bool repeating) {
    const OpInfo* op = c->Type().FindOp(name);
    if (!op || op->arity != 0) {
        Log::Errorf("Invoke: {} on '{}' has no parameterless operation '{}'", c->Type().name(),
                    c->name(), name);
        return;
    }
    if (repeating && rate <= 0.00001f) {
        Log::Errorf("InvokeRepeating: rate {} for '{}' on {} must be above 0", rate, name,
                    c->Type().name());
        return;
    }
    std::uint32_t i;
    // Index 0 is a placeholder made with the vector, so 0 can mean "none" in the free list and in
    // the chains.
    if (freeHead_) {
        i = freeHead_;
        freeHead_ = records_[i].nextFree;
    } else {
        i = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[i];
    r.target = c;
    r.op = op;
    // A negative delay counts as zero: at now 10, a delay of -2 is due at 10.
    r.due = now + std::max(0.0f, delay);
    r.rate = rate;
    r.repeating = repeating;
    r.live = true;
    r.prev = 0;
    r.next = c->invokeHead_;
    if (c->invokeHead_) records_[c->invokeHead_].prev = i;
    c->invokeHead_ = i;
    ++live_;
    Push(i);
}

void Invoker::Free(std::uint32_t i) {
    Record& r = records_[i];
    if (!r.live) return;
    if (r.prev) records_[r.prev].next = r.next;
    else r.target->invokeHead_ = r.next;
    if (r.next) records_[r.next].prev = r.prev;
    r.live = false;
    r.target = nullptr;
    // Entries still in heap_ or due_ hold the old number, so they stay dead even after this slot
    // is reused.
    ++r.generation;
    r.nextFree = freeHead_;
    freeHead_ = i;
    --live_;
}

void Invoker::Cancel(Component* c, const OpInfo* op) {
    std::uint32_t i = c->invokeHead_;
    while (i) {
        std::uint32_t next = records_[i].next;
        if (!op || records_[i].op == op) Free(i);
        i = next;
    }
}

bool Invoker::IsPending(const Component* c, const OpInfo* op) const {
    for (std::uint32_t i = c->invokeHead_; i; i = records_[i].next)
        if (!op || records_[i].op == op) return true;
    return false;
}

void Invoker::Run(double now) {
    due_.clear();
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), LaterDue{});
        due_.push_back(heap_.back());
        heap_.pop_back();
    }
    for (std::size_t k = 0; k < due_.size(); ++k) {
        const Entry e = due_[k];
        Record& r = records_[e.record];
        if (!r.live || r.generation != e.generation) continue;  // cancelled meanwhile
        // Copied out because Free clears the target, and a callback that schedules may grow
        // records_ and invalidate r.
        Component* target = r.target;
        const OpInfo* op = r.op;
        if (r.repeating) {
            // With due 10, rate 0.5 and now 11.2, the next due would be 10.5, already past, so it
            // becomes 11.7.
            r.due += r.rate;
            if (r.due <= now) r.due = now + r.rate;  // a long frame skips missed repeats
            Push(e.record);
        } else {
            // Freed before the call, so the operation no longer sees itself as pending and may
            // schedule itself again.
            Free(e.record);
        }
        op->call0(target);
    }
}

}  // namespace zs
