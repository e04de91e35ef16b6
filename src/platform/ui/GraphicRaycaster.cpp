#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zs {
namespace {

/// The outermost canvas above (or at) `t`: it owns the screen space and the sort order.
Canvas* RootCanvasOf(const Transform& t) {
    Canvas* found = nullptr;
    for (const Transform* p = &t; p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

std::size_t SiblingIndex(const Transform* t) {
    const auto& siblings = t->parent()->children();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) -
                                    siblings.begin());
}

/// True when `a` draws above `b` within one root canvas.
bool DrawsAbove(const Transform* a, const Transform* b) {
    constexpr std::size_t kMaxDepth = 64;
    std::array<const Transform*, kMaxDepth> pa{}, pb{};
    std::size_t na = 0, nb = 0;
    for (const Transform* t = a; t && na < kMaxDepth; t = t->parent()) pa[na++] = t;
    for (const Transform* t = b; t && nb < kMaxDepth; t = t->parent()) pb[nb++] = t;
    // Walk down from the roots while the chains agree.
    std::size_t i = 0;
    while (i < na && i < nb && pa[na - 1 - i] == pb[nb - 1 - i]) ++i;
    if (i == na) return false;  // a is b or an ancestor of b: drawn below
    if (i == nb) return true;   // b is an ancestor of a
    if (i == 0) return false;   // separate trees: the callers order their canvases
    return SiblingIndex(pa[na - 1 - i]) > SiblingIndex(pb[nb - 1 - i]);
}

}  // namespace

ZS_REFLECT(GraphicRaycaster) {}

const std::string& UiHit::name() const {
    return gameObject->name();
}

void GraphicRaycaster::Collect(Vec2 point, const Canvas* only, std::vector<UiHit>& out) {
    out.clear();
    // Cheap test first: the cached rectangle. The hierarchy walks run for hits only.
    for (Graphic* g : Graphic::Enabled()) {
        if (!g->raycastTarget || !g->rectTransform().Contains(point)) continue;
        GameObject& go = g->gameObject();
        Canvas* canvas = RootCanvasOf(go.transform());
        if (!canvas || !canvas->isActiveAndEnabled() || (only && canvas != only)) continue;
        const GraphicRaycaster* caster = canvas->GetComponent<GraphicRaycaster>();
        if (!caster || !caster->enabled()) continue;
        if (!CanvasGroup::BlocksRaycastsAt(go)) continue;
        out.push_back({&go, g, canvas});
    }
    std::sort(out.begin(), out.end(), [](const UiHit& a, const UiHit& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder > b.canvas->sortingOrder;
        if (a.canvas != b.canvas) return a.canvas->creationOrder() > b.canvas->creationOrder();
        if (a.gameObject == b.gameObject) return false;
        return DrawsAbove(&a.gameObject->transform(), &b.gameObject->transform());
    });
}

void GraphicRaycaster::Raycast(Vec2 point, std::vector<UiHit>& out) const {
    Collect(point, GetComponent<Canvas>(), out);
}

void GraphicRaycaster::RaycastAll(Vec2 point, std::vector<UiHit>& out) {
    Collect(point, nullptr, out);
}

GameObject* GraphicRaycaster::TopAt(Vec2 point) {
    static std::vector<UiHit> scratch;
    RaycastAll(point, scratch);
    return scratch.empty() ? nullptr : scratch.front().gameObject;
}

}  // namespace zs
