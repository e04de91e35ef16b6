#pragma once
// Where the remote documents come from and how far a download may go: one content file,
// content/monetisation/remote.json (AllCommonUrl, the four publishers' storage locations,
// this game's publisher, category and orientation, the HTTP bounds), with the command
// line's --config-url and --promo-url over it so a player or QA can point the game at any
// server. docs/remote-config.md.

#include <array>
#include <optional>
#include <string>

#include "monetisation/AdPlacement.h"
#include "platform/net/HttpClient.h"

namespace zs {
class ContentErrors;
}

struct RemoteSettings {
    std::string AllCommonUrl;                  ///< the common document, "allcomman.xml"
    std::array<std::string, 4> storage;        ///< per e_publisher, ends with "/"
    e_publisher m_publisher = e_publisher::Orchardine;
    GameCategory Game_Category = GameCategory::Action;
    bool b_IslandScape = true;
    zs::HttpLimits http;

    /// The promotion document's address: the publisher's storage location, then
    /// "PromotionXmls/" + category + ".xml". Empty for a value outside the enumerations.
    static std::string MenuAdUrlFor(const RemoteSettings& s, e_publisher publisher, GameCategory category);
    static const char* CategoryName(GameCategory c);  ///< "Action"; null outside the values
    static const char* PublisherName(e_publisher p);  ///< null outside the values

    /// The shipped file with the command line's overrides; faults logged (file, field,
    /// value) and the built-in values kept for those fields.
    static const RemoteSettings& Get();
    static RemoteSettings Load(const std::string& path, zs::ContentErrors& errors);

    /// --config-url: the common document's address. --promo-url: the storage location of
    /// this game's publisher (the category's path is added to it). Set before Get().
    static void SetCommandLine(std::optional<std::string> configUrl, std::optional<std::string> promoUrl);
};
