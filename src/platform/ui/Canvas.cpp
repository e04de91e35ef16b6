/*
 * Keeps the process-wide list of enabled canvases and works out a canvas's scale and root status.
 * OnEnable adds the canvas to the list, and both OnDisable and the destructor remove it, so no
 * destroyed canvas is left there.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace zs {
namespace {
std::vector<Canvas*>& enabledList() {
    static std::vector<Canvas*> list;
    return list;
}
void Unlist(Canvas* c) {
    auto& l = enabledList();
    // Changes nothing when c is not listed, so the destructor can follow OnDisable.
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

ZS_REFLECT(Canvas) {
    t.field("sortingOrder", &Canvas::sortingOrder);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return enabledList();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

Canvas::Canvas() {
    static std::uint64_t made = 0;
    creationOrder_ = ++made;
}

void Canvas::OnEnable() {
    enabledList().push_back(this);
}
void Canvas::OnDisable() {
    Unlist(this);
}
Canvas::~Canvas() {
    Unlist(this);
}

float Canvas::scaleFactor() const {
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    return s && s->enabled() ? s->ScaleFactorFor() : 1.0f;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    // Looks at the direct parent alone: a canvas under a plain Transform is a root even if a
    // RectTransform sits higher up.
    return !p || !p->gameObject().GetComponent<RectTransform>();
}

}  // namespace zs
