#pragma once
// The app's own store page, as the rate and update pop-ups open it.

#include <string>

#include "platform/device/AppIdentity.h"

namespace zs {
inline std::string StoreLink() { return "market://details?id=" + AppIdentity::Get().packageId; }
}  // namespace zs
