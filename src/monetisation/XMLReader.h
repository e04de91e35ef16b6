#pragma once
// Downloads and applies the two remote documents at every launch: the common document
// (when and where adverts show, the pop-up levels, more-games pictures) and the promotion
// document of the game's category (menu and exit advert pictures), then the pictures.
// Both documents download side by side and finish in either order; each wait is a step of
// a timed sequence on the main loop. Nothing is cached or retried.
//
// It reaches the ad manager and the pop-ups through ConfigReaderHost::Current(); without
// one (a scene opened on its own) it does nothing.

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "monetisation/ConfigReading.h"
#include "monetisation/PromoDocReader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

class ConfigReaderHost;

class XMLReader : public zs::Component {
    ZS_COMPONENT(XMLReader)
public:
    static zs::Ref<XMLReader> Instance;

    pugi::xml_node MainNode;        ///< GameData of the common document
    pugi::xml_node MainMenuAdNode;  ///< games of the promotion document
    /// False from the start until the common document is applied in full, or until the
    /// start found no network; never goes back.
    bool IsXmlDataLoaded = false;
    pugi::xml_node MoreGamesNode;   ///< moregames
    std::int32_t NextMGIndex = 0;   ///< next more-games picture to fetch

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    zs::Sequence LoadAllCommonXML();
    zs::Sequence LoadMenuAdXML();
    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();
    zs::Sequence LoadMenuAd();
    zs::Sequence LoadExitAd();
    zs::Sequence DownloadImg(std::string url, int Index);
    /// The lowest other slot with the same address whose picture is there, or -1.
    int IsFoundMGLink(int Index);

    /// How the last readings went (the driver and tests read them).
    const ConfigReading& commonReading() const { return commonReading_; }
    const PromoReading& promoReading() const { return promoReading_; }

private:
    ConfigReaderHost* Host() const;
    zs::Sequence FetchAdvertPicture(std::string url, const char* failure, bool menu);

    pugi::xml_document commonDoc_;
    pugi::xml_document promoDoc_;
    ConfigReading commonReading_;
    PromoReading promoReading_;
};
