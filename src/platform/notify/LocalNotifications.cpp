/*
 * Holds the one installed service in a function-local static, empty until Install; Get lends a
 * pointer without sharing ownership.
 */
#include "platform/notify/LocalNotifications.h"

namespace zs {
namespace {
std::shared_ptr<LocalNotifications>& Installed() {
    static std::shared_ptr<LocalNotifications> service;
    return service;
}
}  // namespace

LocalNotifications* LocalNotifications::Get() { return Installed().get(); }
void LocalNotifications::Install(std::shared_ptr<LocalNotifications> service) { Installed() = std::move(service); }

}  // namespace zs
