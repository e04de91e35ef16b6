#pragma once
// Timed sequences: C++20 coroutines run by the engine's scheduler.
//
//   zs::Sequence Blink() {
//       while (true) {
//           light->SetEnabled(!light->enabled());
//           co_await zs::seconds(0.5f);      // game clock: stops at time scale 0
//       }
//   }
//   handle = StartCoroutine(Blink());
//
// Waits: seconds(t) (game clock), realtime(t) (unscaled), next_frame(), end_of_frame(),
// fixed_step(), until(pred) (checked once a frame), done(asyncOp), and another Sequence
// (runs as a child; the parent resumes when it ends). A sequence runs synchronously up to
// its first wait inside StartCoroutine. Waits that come due resume in the frame's
// sequence phase; a wait made during that phase resumes on a later frame at the earliest.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zs {

struct SequenceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
};

/// Result of an operation that finishes on a later frame (scene load, web request).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// Empty on success.
    const std::string& error() const { return error_; }

    void SetProgress(float p) { progress_ = p; }
    void Finish(std::string error = {}) {
        error_ = std::move(error);
        progress_ = 1.0f;
        done_ = true;
    }

private:
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::uint32_t slot = 0;                // scheduler slot of the outermost sequence
        std::coroutine_handle<> continuation;  // parent waiting for this child
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the component slabs: a sequence started for every shot or
        // pooled effect then costs no heap allocation once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    /// Awaiting a sequence runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().slot = parent.promise().slot;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() & { return {h_}; }
    ChildAwaiter operator co_await() && { return {h_}; }

private:
    Handle h_;
};

namespace detail {
enum class WaitKind : std::uint8_t { Game, Real, NextFrame, EndOfFrame, Fixed, Until };
void Suspend(Sequence::Handle h, WaitKind kind, double amount, std::function<bool()> pred);
}  // namespace detail

struct WaitAwaiter {
    detail::WaitKind kind;
    double amount = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { detail::Suspend(h, kind, amount, std::move(pred)); }
    void await_resume() const noexcept {}
};

/// Wait t seconds of game time (scaled; frozen at time scale 0).
inline WaitAwaiter seconds(float t) { return {detail::WaitKind::Game, t, {}}; }
/// Wait t seconds of real time (goes on at time scale 0).
inline WaitAwaiter realtime(float t) { return {detail::WaitKind::Real, t, {}}; }
inline WaitAwaiter next_frame() { return {detail::WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter end_of_frame() { return {detail::WaitKind::EndOfFrame, 0, {}}; }
/// Resume after the next fixed step (none run at time scale 0).
inline WaitAwaiter fixed_step() { return {detail::WaitKind::Fixed, 0, {}}; }
inline WaitAwaiter until(std::function<bool()> pred) {
    return {detail::WaitKind::Until, 0, std::move(pred)};
}
inline WaitAwaiter done(std::shared_ptr<AsyncOperation> op) {
    return until([op = std::move(op)] { return !op || op->isDone(); });
}

}  // namespace zs
