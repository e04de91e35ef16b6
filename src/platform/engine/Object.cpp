/*
 * Gives each object a slot in a shared table and recycles slots through a free list, last released
 * first. Release clears the pointer and bumps the generation, so handles holding the old number
 * stop matching.
 */
#include "platform/engine/Object.h"

namespace zs {
namespace {
std::uint32_t g_freeHead = 0;  // 0 means none: slot 0 is never handed out
std::size_t g_live = 0;
}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    // A function-local static, so the table exists even for objects constructed during static
    // initialisation.
    static std::vector<Slot> table(1);
    return table;
}

std::uint32_t ObjectTable::Acquire(Object* object) {
    auto& s = slots();
    std::uint32_t index;
    if (g_freeHead != 0) {
        index = g_freeHead;
        g_freeHead = s[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = object;
    s[index].nextFree = 0;
    ++g_live;
    return index;
}

void ObjectTable::Release(std::uint32_t index) {
    auto& s = slots();
    s[index].object = nullptr;
    ++s[index].generation;
    s[index].nextFree = g_freeHead;
    g_freeHead = index;
    --g_live;
}

std::size_t ObjectTable::LiveCount() { return g_live; }

Object::Object() : slot_(ObjectTable::Acquire(this)) {}

Object::~Object() {
    // A retired object has slot 0 and has already released its own, so nothing is released twice.
    if (slot_) ObjectTable::Release(slot_);
}

void Object::Retire() {
    if (slot_) ObjectTable::Release(slot_);
    slot_ = 0;  // slot 0 is never handed out: reads as no object
}

std::uint32_t Object::slotGeneration() const { return ObjectTable::Generation(slot_); }

}  // namespace zs
