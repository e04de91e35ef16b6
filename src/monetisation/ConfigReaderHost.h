#pragma once
// What the configuration reader needs of the ad manager and of the pop-ups it feeds: the
// ad manager implements this and registers itself when it is created (and leaves when it
// goes), so the reader reaches it as it would reach AdManager.instance and skips its work
// while there is none. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "monetisation/Ad_Configs.h"

namespace zs {
class Sprite;
}

class ConfigReaderHost {
public:
    using Picture = std::shared_ptr<const zs::Sprite>;
    virtual ~ConfigReaderHost() = default;

    // The ad manager's record and settings.
    virtual Ad_Configs& ConfigRecord() = 0;               ///< M_Ad_Configs
    virtual std::string CommonDocumentUrl() const = 0;    ///< AllCommonUrl
    virtual bool IsLandscape() const = 0;                 ///< b_IslandScape
    virtual std::vector<Picture>& MgImgList() = 0;        ///< one slot per more-games address

    // Its operations.
    virtual bool isWifi_OR_Data_Availble() = 0;
    virtual void SetInitialAdIndex() = 0;
    /// Cancel the pending menu-opening sequence (OpenMenuRoutine) if any and start
    /// OpenMenuScene(0, true) in its place.
    virtual void RestartMenuOpeningWithoutWait() = 0;

    // The pictures' arrival and the update pop-up.
    /// Store in MenuAdTexture and put into the menu-advert page's MenuAdImg.
    virtual void MenuAdDownloaded(Picture picture) = 0;
    /// Store in ExitAdTexture and call ExitPopUp.SetExitAdTexture().
    virtual void ExitAdDownloaded(Picture picture) = 0;
    /// UpdatePopHandler.Open(): a newer version exists.
    virtual void OpenUpdatePop() = 0;

    /// The registered host, or null.
    static ConfigReaderHost* Current();
    static void Register(ConfigReaderHost* host);
    /// Clears the registration only if `host` is the registered one.
    static void Unregister(ConfigReaderHost* host);
};
