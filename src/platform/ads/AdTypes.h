#pragma once
// The values the ad network hands over: errors, rewards, paid values, sizes, the app's
// state, and the request settings.

#include <cstdint>
#include <string>
#include <vector>

namespace zs::ads {

/// Why a load or a show failed. Codes as the network reports them (0 internal error,
/// 1 invalid request, 2 network error, 3 no fill).
struct AdError {
    int code = 0;
    std::string domain = "ads";
    std::string message;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

/// What an impression earned: value in millionths of the currency unit.
struct AdValue {
    std::string currencyCode = "USD";
    std::int64_t valueMicros = 0;
};

/// The standard banner: 320 x 50 density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };
enum class AppState { Foreground, Background };

enum class ChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
};

/// A plain request; this game adds no extras.
struct AdRequest {};

const char* AppStateName(AppState s);  // "Foreground", "Background"

}  // namespace zs::ads
