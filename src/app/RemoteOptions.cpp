/*
 * Binds the remote configuration options to the struct's own fields, so it must outlive the
 * command-line parse; Apply then passes the values on.
 */
#include "app/RemoteOptions.h"

#include <CLI/CLI.hpp>

#include "monetisation/RemoteSettings.h"
#include "platform/net/Network.h"

namespace zs {

void RemoteOptions::AddTo(CLI::App& cli) {
    cli.add_option("--network", network, "force network reachability: on or off (default: the device's interfaces; headless: on)")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--config-url", configUrl, "address of the common configuration document (allcomman.xml)");
    cli.add_option("--promo-url", promoUrl, "storage location of the promotion documents (PromotionXmls/<category>.xml below it)");
}

void RemoteOptions::Apply() const {
    // Empty means not given, which leaves reachability alone; the IsMember check leaves "off" as
    // the only other value.
    if (!network.empty()) Network::SetCommandLine(network == "on");
    RemoteSettings::SetCommandLine(configUrl, promoUrl);
}

}  // namespace zs
