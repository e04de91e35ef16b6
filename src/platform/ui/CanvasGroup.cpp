/*
 * Combines the settings of the enabled groups met on the way from an object up to its root. The
 * three queries share ForEachGroup and differ in the function they pass to it.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/Reflect.h"

namespace zs {
namespace {
// The walk ends when f returns false or after a group with ignoreParentGroups, which itself still
// counts. A disabled group is skipped whole, its ignoreParentGroups included.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!f(*g) || g->ignoreParentGroups) return;
    }
}
}  // namespace

ZS_REFLECT(CanvasGroup) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool on = true;
    // The assignment is also the return value, so the first false ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace zs
