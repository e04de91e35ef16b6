/*
 * OnEnable prunes the button list, picks one entry at random and starts an endless pulse on it.
 * OnDisable finds the same button through `_rnd`, so the list must not be reordered in between.
 */
#include "frontend/StoreBtnHighlight.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

ZS_REFLECT(StoreBtnHighlight) {
    t.field("mlist_Btns", &StoreBtnHighlight::mlist_Btns);
    t.field("_rnd", &StoreBtnHighlight::_rnd);
}

void StoreBtnHighlight::OnEnable() {
    // Dropped for good, as the list is the set of buttons this store can still offer.
    std::erase_if(mlist_Btns, [](const zs::Ref<zs::GameObject>& b) { return !b || !b->activeInHierarchy(); });
    // Cleared before the early return, so OnDisable can't act on an index from an earlier
    // activation.
    _rnd = -1;
    if (mlist_Btns.empty()) return;
    // The upper bound is inclusive, hence the -1: three buttons give 0, 1 or 2.
    _rnd = zs::Random::IntInclusive(0, static_cast<int>(mlist_Btns.size()) - 1);
    zs::TweenDef d;
    d.time = 0.25f;
    d.ease = zs::EaseType::spring;
    d.loop = zs::LoopType::pingPong;
    d.axes = zs::kAxisX | zs::kAxisY;
    zs::Tween::ScaleTo(mlist_Btns[static_cast<std::size_t>(_rnd)].get(), {1.1f, 1.1f, 1}, d);
}

void StoreBtnHighlight::OnDisable() {
    // Covers both -1 and a list that has shrunk since the pick.
    if (_rnd < 0 || _rnd >= static_cast<int>(mlist_Btns.size())) return;
    zs::GameObject* button = mlist_Btns[static_cast<std::size_t>(_rnd)].get();
    if (!button) return;
    // The tween is stopped before the scale is reset, as a running one would write its own scale
    // over it.
    zs::Tween::Stop(button);
    button->transform().SetLocalScale({1, 1, 1});
}
