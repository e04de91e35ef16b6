#pragma once
// Applies the promotion document (root games) to the record: the element named after the
// app's package identifier, else Landscape or Portrait by the game's orientation; its
// menu and exit advert addresses. Which picture downloads to start is the result's to say.

#include <string>

#include <pugixml.hpp>

#include "monetisation/Ad_Configs.h"
#include "monetisation/ConfigReading.h"

struct PromoReading : ConfigReading {
    bool StartMenuAd = false;  ///< step 4: MenuAdImgLink is not empty
    bool StartExitAd = false;  ///< step 4: ExitAdImgLink is not empty
};

class PromoDocReader {
public:
    /// `games` may be empty (a failed parse or another root): the reading stops at step 1.
    static PromoReading Read(pugi::xml_node games, const std::string& packageId, bool landscape, Ad_Configs& c,
                             const ConfigTrace& trace = {});
};
