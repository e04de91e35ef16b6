/*
 * Defines reflection for the shared ContactLog component, listing no fields.
 */
#include "PhysicsFixture.h"
#include "platform/engine/Reflect.h"

namespace zs::test {
ZS_REFLECT(ContactLog) {}
}  // namespace zs::test
