#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zs {
namespace {
std::vector<Graphic*>& enabledList() {
    // Room for a screen's worth and a blast's damage numbers, so none appears mid-frame by
    // growing the list.
    static std::vector<Graphic*> list = [] {
        std::vector<Graphic*> l;
        l.reserve(1024);
        return l;
    }();
    return list;
}
}  // namespace

const std::vector<Graphic*>& Graphic::Enabled() { return enabledList(); }

RectTransform& Graphic::rectTransform() {
    if (RectTransform* r = rect_.get()) return *r;
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) r = gameObject().AddComponent<RectTransform>();
    rect_ = r;
    return *r;
}

const RectTransform& Graphic::rectTransform() const {
    return const_cast<Graphic*>(this)->rectTransform();
}

void Graphic::Awake() { rectTransform(); }

void Graphic::OnEnable() {
    auto& l = enabledList();
    listIndex_ = static_cast<int>(l.size());
    l.push_back(this);
}

void Graphic::OnDisable() { Unlist(); }
Graphic::~Graphic() { Unlist(); }

void Graphic::Unlist() {
    if (listIndex_ < 0) return;
    auto& l = enabledList();
    // Swap-remove keeps enabling and disabling O(1); the raycaster orders hits itself.
    Graphic* last = l.back();
    l[listIndex_] = last;
    last->listIndex_ = listIndex_;
    l.pop_back();
    listIndex_ = -1;
}

}  // namespace zs
