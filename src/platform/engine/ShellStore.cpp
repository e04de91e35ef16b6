/*
 * Keeps retired template clones for reuse in linked lists, one per template and index within it,
 * chained through the objects' own nextShell_. Park pushes at the head and Take pops there, so the
 * last one parked is reused first. The store owns a shell until Take hands it out or Clear deletes
 * it.
 */
#include "platform/engine/ShellStore.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include "platform/engine/Sanitizers.h"

#if defined(ZS_ASAN)
#include <sanitizer/asan_interface.h>
#define ZS_POISON(p) ASAN_POISON_MEMORY_REGION(p, sizeof(GameObject))
#define ZS_UNPOISON(p) ASAN_UNPOISON_MEMORY_REGION(p, sizeof(GameObject))
#else
#define ZS_POISON(p) ((void)(p))
#define ZS_UNPOISON(p) ((void)(p))
#endif

namespace zs {

ShellStore::~ShellStore() { Clear(); }

void ShellStore::Park(GameObject* retired) {
    ZS_ASSERT(retired->origin_, "only template clones are parked");
    auto& heads = heads_[retired->origin_];
    const std::uint32_t k = retired->originIndex_;
    if (heads.size() <= k) heads.resize(k + 1, nullptr);
    retired->nextShell_ = heads[k];
    heads[k] = retired;
    ++parked_;
    // Comes last, because under AddressSanitizer any later access, even to the link, is reported
    // until the shell is unpoisoned.
    ZS_POISON(retired);
}

GameObject* ShellStore::Take(const Template* origin, std::uint32_t index) {
    if (!origin || parked_ == 0) return nullptr;
    auto it = heads_.find(origin);
    // Park and Expect grow the array only as needed, so an index past its end simply means nothing
    // is parked there.
    if (it == heads_.end() || it->second.size() <= index || !it->second[index]) return nullptr;
    GameObject* shell = it->second[index];
    ZS_UNPOISON(shell);
    it->second[index] = shell->nextShell_;
    shell->nextShell_ = nullptr;
    --parked_;
    return shell;
}

void ShellStore::Expect(const Template* origin, std::uint32_t count) {
    auto& heads = heads_[origin];
    if (heads.size() < count) heads.resize(count, nullptr);
}

std::size_t ShellStore::Count(const Template* origin) const {
    auto it = heads_.find(origin);
    if (it == heads_.end() || it->second.empty()) return 0;
    std::size_t n = 0;
    // Walks only the list for index 0, so shells parked under other indices are not counted.
    for (GameObject* shell = it->second[0]; shell;) {
        ++n;
        ZS_UNPOISON(shell);
        GameObject* next = shell->nextShell_;
        ZS_POISON(shell);
        shell = next;
    }
    return n;
}

void ShellStore::Clear() {
    for (auto& [_, heads] : heads_) {
        for (GameObject* shell : heads) {
            while (shell) {
                ZS_UNPOISON(shell);
                // Read before the delete, which destroys the link.
                GameObject* next = shell->nextShell_;
                delete shell;
                shell = next;
            }
        }
    }
    heads_.clear();
    parked_ = 0;
}

}  // namespace zs
