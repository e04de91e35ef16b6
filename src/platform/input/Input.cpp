#include "platform/input/Input.h"

namespace zs {
namespace {
InputState* g_state = nullptr;
}  // namespace

void Input::Use(InputState* state) { g_state = state; }

InputState& Input::State() {
    static InputState idle;  // no system: nothing is ever pressed
    return g_state ? *g_state : idle;
}

}  // namespace zs
