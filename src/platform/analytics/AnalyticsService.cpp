/*
 * Turns dependency statuses into names and back, and holds the one service the process has
 * installed. Install swaps that service under a mutex and Shared copies the owning pointer under
 * the same mutex, while Get hands out a bare pointer without locking, so Get must not run on one
 * thread while Install runs on another.
 */
#include "platform/analytics/AnalyticsService.h"

#include <array>
#include <mutex>

namespace zs {
namespace {

// Indexed by the enum's value, so the order must match DependencyStatus.
constexpr std::array<const char*, 8> kNames = {
    "Available",           "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther"};

struct Installed {
    std::mutex mutex;
    std::shared_ptr<AnalyticsService> service;
    AnalyticsService* raw = nullptr;  // main-thread reads, no lock
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    auto i = static_cast<std::size_t>(status);
    return i < kNames.size() ? kNames[i] : "UnavailableOther";
}

bool ParseDependencyStatus(std::string_view name, DependencyStatus& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<DependencyStatus>(i);
            return true;
        }
    }
    return false;
}

AnalyticsService* AnalyticsService::Get() { return TheInstalled().raw; }

std::shared_ptr<AnalyticsService> AnalyticsService::Shared() {
    std::lock_guard lock(TheInstalled().mutex);
    return TheInstalled().service;
}

// raw changes in the same locked block as service, so both name the same object, and a null
// service makes Get return null. A pointer from Get may dangle after this; a copy from Shared does
// not.
void AnalyticsService::Install(std::shared_ptr<AnalyticsService> service) {
    std::shared_ptr<AnalyticsService> old;
    {
        std::lock_guard lock(TheInstalled().mutex);
        old = std::move(TheInstalled().service);
        TheInstalled().service = std::move(service);
        TheInstalled().raw = TheInstalled().service.get();
    }
    // `old` goes here, outside the lock: its destructor may flush and join a worker.
}

}  // namespace zs
