#pragma once
// Small pieces every framework page uses: showing scene objects through their refs,
// switching a button, and the pay-once guard of a paying page.

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zs::PageParts {

inline void Show(const Ref<GameObject>& o, bool on) {
    if (auto* g = o.get()) g->SetActive(on);
}

/// The object's Button made (non-)interactable; skipped when it has none.
inline void SetPressable(const Ref<GameObject>& o, bool on) {
    if (auto* g = o.get())
        if (auto* b = g->GetComponent<Button>()) b->SetInteractable(on);
}

inline void SetText(const Ref<Text>& label, std::string_view s) {
    if (auto* t = label.get()) t->SetText(s);
}

}  // namespace zs::PageParts

/// One payment per opening of a page. Open() starts an opening; the first Take() of it wins,
/// and a video callback that still carries an older opening is refused.
class PayOnce {
public:
    void Open() {
        ++opening_;
        paid_ = false;
    }
    int opening() const { return opening_; }
    bool paid() const { return paid_; }
    /// True once per opening, and only for the opening `ofOpening` (default: this one).
    bool Take(int ofOpening = -1) {
        if (paid_ || (ofOpening >= 0 && ofOpening != opening_)) return false;
        paid_ = true;
        return true;
    }

private:
    int opening_ = 0;
    bool paid_ = false;
};
