/*
 * Supplies the coroutine side of sequences: passing control back to an awaiting parent, pooled
 * frames, logging of escaped exceptions, and destruction of a frame that was never released.
 */
#include "platform/engine/Sequence.h"

#include <exception>

#include "platform/engine/ComponentPool.h"
#include "platform/engine/Log.h"

namespace zs {

// Returning the parent's handle resumes it directly, without deepening the stack; a root returns
// the no-op handle, which gives control back to whoever resumed it.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

void* Sequence::promise_type::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
void Sequence::promise_type::operator delete(void* p, std::size_t size) { ComponentPool::Free(p, size); }

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown to recover its type. The exception ends here, so an awaiting parent carries on
        // as if the child had finished normally.
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("sequence stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("sequence stopped by an unknown exception");
    }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

}  // namespace zs
