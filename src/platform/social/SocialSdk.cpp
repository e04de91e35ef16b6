/*
 * Keeps the one installed SDK in a function-local static; Get gives null until Install has run.
 */
#include "platform/social/SocialSdk.h"

namespace zs {
namespace {
std::shared_ptr<SocialSdk>& Installed() {
    static std::shared_ptr<SocialSdk> sdk;
    return sdk;
}
}  // namespace

SocialSdk* SocialSdk::Get() { return Installed().get(); }
void SocialSdk::Install(std::shared_ptr<SocialSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace zs
