/*
 * Routes each call by whether its key is held: held keys go to the memory store, others to the
 * store below, where a null store reads as absent and drops writes.
 */
#include "platform/prefs/OverlayPrefsStore.h"

#include <utility>

namespace zs {

void OverlayPrefsStore::Hold(std::string_view key, PrefValue value) {
    held_.emplace(key);
    memory_.Set(key, std::move(value));
}

const PrefValue* OverlayPrefsStore::Find(std::string_view key) const {
    if (Holds(key)) return memory_.Find(key);
    return below_ ? below_->Find(key) : nullptr;
}

void OverlayPrefsStore::Set(std::string_view key, PrefValue value) {
    if (Holds(key)) memory_.Set(key, std::move(value));
    else if (below_) below_->Set(key, std::move(value));
}

void OverlayPrefsStore::SetDeferred(std::string_view key, PrefValue value) {
    if (Holds(key)) memory_.Set(key, std::move(value));
    else if (below_) below_->SetDeferred(key, std::move(value));
}

bool OverlayPrefsStore::Erase(std::string_view key) {
    // The key stays in `held_`, so later reads do not fall through to the value below.
    if (Holds(key)) return memory_.Erase(key);
    return below_ && below_->Erase(key);
}

}  // namespace zs
