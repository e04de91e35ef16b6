#pragma once
// The command-line options both executables share for the remote configuration:
// --network on|off (forces reachability), --config-url URL (the common document),
// --promo-url URL (this game's publisher's storage location). docs/remote-config.md.

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace zs {

struct RemoteOptions {
    std::string network;  // "", "on" or "off"
    std::optional<std::string> configUrl;
    std::optional<std::string> promoUrl;

    void AddTo(CLI::App& cli);
    /// Hands them to the network switch and the remote settings; call before the app starts.
    void Apply() const;
};

}  // namespace zs
