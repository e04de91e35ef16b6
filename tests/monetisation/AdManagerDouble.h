#pragma once
// A test double of what the configuration reader asks of the ad manager (the record, the
// addresses, the four operations, the picture holders) and of the pop-ups: it records
// every call so a test sees what the reader did, in which order and with what.

#include <string>
#include <vector>

#include "monetisation/ConfigReaderHost.h"

class AdManagerDouble : public ConfigReaderHost {
public:
    AdManagerDouble() : record(Ad_Configs::FromAsset()) { Register(this); }
    ~AdManagerDouble() override { Unregister(this); }

    Ad_Configs record;
    std::string commonUrl;
    bool landscape = true;
    bool network = true;
    std::vector<Picture> mgSlots;
    Picture menuAd, exitAd;
    int setInitialAdIndexCalls = 0;
    int menuRestarts = 0;
    int updatePops = 0;
    int menuAdArrivals = 0;
    int exitAdArrivals = 0;
    /// Set when the update pop-up opens: was the document read in full by then?
    bool loadedWhenPopped = false;
    std::function<bool()> isLoaded;

    Ad_Configs& ConfigRecord() override { return record; }
    std::string CommonDocumentUrl() const override { return commonUrl; }
    bool IsLandscape() const override { return landscape; }
    std::vector<Picture>& MgImgList() override { return mgSlots; }
    bool isWifi_OR_Data_Availble() override { return network; }
    void SetInitialAdIndex() override { ++setInitialAdIndexCalls; }
    void RestartMenuOpeningWithoutWait() override { ++menuRestarts; }
    void MenuAdDownloaded(Picture p) override {
        menuAd = std::move(p);
        ++menuAdArrivals;
    }
    void ExitAdDownloaded(Picture p) override {
        exitAd = std::move(p);
        ++exitAdArrivals;
    }
    void OpenUpdatePop() override {
        ++updatePops;
        loadedWhenPopped = isLoaded && isLoaded();
    }
};
