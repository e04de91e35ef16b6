#pragma once
// The app's identity: package identifier, product name and version string, read once from
// content/app.json. Store links, reminders, crash reports and the version the remote
// configuration compares with all read it here, so they never disagree.

#include <string>

namespace zs {

struct AppIdentity {
    std::string packageId;    ///< e.g. "com.zombiesiege.shooter"
    std::string productName;  ///< e.g. "Zombie Siege"
    std::string version;      ///< e.g. "1.0"; read as a decimal number where compared

    /// The identity of this app. A missing or malformed file, or a field that is not a
    /// non-empty string, logs one line naming the file and field and keeps the built-in
    /// value for that field.
    static const AppIdentity& Get();
    /// Reads `path`; what it lacks keeps the built-in value. Used by Get() and by tests.
    static AppIdentity Load(const std::string& path);
};

}  // namespace zs
