/*
 * Fetches two remote XML documents and the pictures they name, and feeds the results to the
 * current ConfigReaderHost. Start launches one coroutine per document, and neither waits for the
 * other. The common document fills the configuration record and can start a chain that downloads
 * the more-games pictures one after another. The promotion document can start a menu and an exit
 * advert picture. Each coroutine asks for the host again after a download, because it may have
 * gone during the wait.
 */
#include "monetisation/XMLReader.h"

#include <memory>

#include "monetisation/CommonDocReader.h"
#include "monetisation/ConfigReaderHost.h"
#include "monetisation/RemoteSettings.h"
#include "platform/device/AppIdentity.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Sprite.h"

zs::Ref<XMLReader> XMLReader::Instance;

ZS_REFLECT(XMLReader) {
    t.field("IsXmlDataLoaded", &XMLReader::IsXmlDataLoaded);
    t.field("NextMGIndex", &XMLReader::NextMGIndex);
}

namespace {

// Moves the pixels out of the decoded picture, so a request's picture can be turned into a sprite
// only once.
ConfigReaderHost::Picture MakeSprite(std::string name, zs::DecodedPicture& p) {
    return std::make_shared<const zs::Sprite>(std::move(name), p.width, p.height, std::move(p.rgba));
}

}  // namespace

void XMLReader::Awake() {
    Instance = this;
    RemoteSettings::Get();  // the HTTP bounds are settings: configured before the first request
}

void XMLReader::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

ConfigReaderHost* XMLReader::Host() const {
    ConfigReaderHost* host = ConfigReaderHost::Current();
    return host;
}

void XMLReader::Start() {
    IsXmlDataLoaded = false;
    if (!Host()) {
        zs::Log::Error("XMLReader: no ad manager to configure; the remote documents are not fetched");
        return;
    }
    StartCoroutine(LoadAllCommonXML());
    StartCoroutine(LoadMenuAdXML());
}

zs::Sequence XMLReader::LoadAllCommonXML() {
    ConfigReaderHost* host = Host();
    if (!host) co_return;
    // Offline counts as finished: the flag is set and the initial ad index is chosen from the
    // values already in the record.
    if (!host->isWifi_OR_Data_Availble()) {
        zs::Log::Debug("Network Issue while Loading ALL XML");
        IsXmlDataLoaded = true;
        host->SetInitialAdIndex();
        co_return;
    }
    auto request = zs::HttpClient::Shared().Get(host->CommonDocumentUrl(), zs::HttpKind::Document);
    co_await zs::done(request);
    if (!request->error().empty()) co_return;  // the defaults stay; IsXmlDataLoaded stays false
    // MainNode and MoreGamesNode are pugixml handles into commonDoc_ and own nothing, so the
    // document must outlive them and they must be taken again after each parse.
    const pugi::xml_parse_result parsed = ParseRemoteDocument(commonDoc_, request->text());
    // A parse error does not stop the reading. If "GameData" is missing, MainNode is a null node
    // and the reader reports the result as incomplete.
    if (!parsed) zs::Log::Debugf("exception ex={}", parsed.description());
    MainNode = commonDoc_.child("GameData");
    ReadAllCommonXmlData();
}

void XMLReader::ReadAllCommonXmlData() {
    ConfigReaderHost* host = Host();
    if (!host) return;
    MoreGamesNode = MainNode ? MainNode.child("moregames") : pugi::xml_node();
    // The hooks hold the host as a raw pointer, so they must not be called once it is gone.
    CommonReadHooks hooks;
    hooks.SetInitialAdIndex = [host] { host->SetInitialAdIndex(); };
    hooks.RestartMenuOpeningWithoutWait = [host] { host->RestartMenuOpeningWithoutWait(); };
    hooks.SetDiagnosticLog = [](bool on) { zs::Log::SetEnabled(on); };
    // Sizes the list with empty slots before the chain starts; DownloadImg writes only to slots
    // that exist.
    hooks.ResetMoreGamesSlots = [host](std::size_t slots) { host->MgImgList().assign(slots, nullptr); };
    // Needs at least one image link, because the chain begins with element 0.
    hooks.StartMoreGamesChain = [this, host] {
        StartCoroutine(DownloadImg(host->ConfigRecord().MgImgLinkList[0], 0));
    };
    hooks.Completed = [this] { IsXmlDataLoaded = true; };
    hooks.OpenUpdatePop = [host] { host->OpenUpdatePop(); };
    commonReading_ = CommonDocReader::Read(MainNode, host->ConfigRecord(), hooks);
    if (!commonReading_.complete) zs::Log::Errorf("allcomman.xml: {}", commonReading_.Describe());
}

zs::Sequence XMLReader::LoadMenuAdXML() {
    ConfigReaderHost* host = Host();
    if (!host) co_return;
    if (!host->isWifi_OR_Data_Availble()) {
        zs::Log::Debug("Network Issue while Loading ALL XML 2");
        co_return;
    }
    // MenuAdUrl must already be in the record when this runs, since this coroutine does not wait
    // for the common document.
    auto request = zs::HttpClient::Shared().Get(host->ConfigRecord().MenuAdUrl, zs::HttpKind::Document);
    co_await zs::done(request);
    if (!request->error().empty()) co_return;
    ParseRemoteDocument(promoDoc_, request->text());  // a parse error is not logged; the reading stops at once
    MainMenuAdNode = promoDoc_.child("games");
    ReadMenuAdXmlData();
}

void XMLReader::ReadMenuAdXmlData() {
    ConfigReaderHost* host = Host();
    if (!host) return;
    promoReading_ = PromoDocReader::Read(MainMenuAdNode, zs::AppIdentity::Get().packageId, host->IsLandscape(),
                                         host->ConfigRecord());
    // A document without a "games" root is passed over silently; only one that has the root but
    // stops early is logged.
    if (!promoReading_.complete && MainMenuAdNode) zs::Log::Errorf("promotion document: {}", promoReading_.Describe());
    if (promoReading_.StartMenuAd) StartCoroutine(LoadMenuAd());
    if (promoReading_.StartExitAd) StartCoroutine(LoadExitAd());
}

// One advert picture: fetched, and on arrival handed to the ad manager; an error is
// logged after `failure` and the holder stays empty.
zs::Sequence XMLReader::FetchAdvertPicture(std::string url, const char* failure, bool menu) {
    // The url is held by value in the coroutine frame, but failure is a bare pointer read after
    // the wait, so callers must pass a string literal or something equally long-lived.
    auto request = zs::HttpClient::Shared().Get(std::move(url), zs::HttpKind::Picture);
    co_await zs::done(request);
    if (!request->error().empty()) {
        zs::Log::Debugf("{}{}", failure, request->error());
        co_return;
    }
    ConfigReaderHost* host = Host();
    if (!host) co_return;
    if (menu) {
        zs::Log::Debug("------------- MenuAdDownloaded ");
        host->MenuAdDownloaded(MakeSprite("MenuAd", request->picture()));
    } else {
        host->ExitAdDownloaded(MakeSprite("ExitAd", request->picture()));
    }
}

zs::Sequence XMLReader::LoadMenuAd() {
    if (ConfigReaderHost* host = Host())
        co_await FetchAdvertPicture(host->ConfigRecord().MenuAdImgLink, "menuAd not loaded=", true);
}

zs::Sequence XMLReader::LoadExitAd() {
    if (ConfigReaderHost* host = Host())
        co_await FetchAdvertPicture(host->ConfigRecord().ExitAdImgLink, "LoadExitAd not loaded=", false);
}

// Finds another slot that already holds the picture for the same link. With links A, B, A and slot
// 0 filled, index 2 gives 0 and index 1 gives -1. A slot whose download failed is empty and does
// not match, so the link is tried again.
int XMLReader::IsFoundMGLink(int Index) {
    ConfigReaderHost* host = Host();
    if (!host) return -1;
    const auto& links = host->ConfigRecord().MgImgLinkList;
    const auto& slots = host->MgImgList();
    if (Index < 0 || static_cast<std::size_t>(Index) >= links.size()) return -1;
    for (std::size_t i = 0; i < links.size() && i < slots.size(); ++i)
        if (static_cast<int>(i) != Index && links[i] == links[Index] && slots[i]) return static_cast<int>(i);
    return -1;
}

zs::Sequence XMLReader::DownloadImg(std::string url, int Index) {
    ConfigReaderHost* host = Host();
    if (!host) co_return;
    const int found = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    ConfigReaderHost::Picture picture;
    if (found >= 0) {
        // The repeated link reuses the loaded picture without another request.
        picture = host->MgImgList()[found];
    } else {
        auto request = zs::HttpClient::Shared().Get(url, zs::HttpKind::Picture);
        co_await zs::done(request);
        // The host is looked up again after the wait, and the chain ends here if there is none.
        if (!(host = Host())) co_return;
        // A failed or refused picture leaves its slot empty; the chain goes on.
        if (request->error().empty()) picture = MakeSprite("MoreGames_" + std::to_string(Index), request->picture());
        else zs::Log::Debugf("more-games picture {} not loaded={}", Index, request->error());
    }
    auto& slots = host->MgImgList();
    // The list may have been resized during the wait, so the index is checked before the write.
    if (static_cast<std::size_t>(Index) < slots.size()) slots[Index] = std::move(picture);
    const Ad_Configs& c = host->ConfigRecord();
    const std::size_t next = static_cast<std::size_t>(NextMGIndex);
    // The next picture starts only after this one is settled, and the chain stops at the shorter
    // list. With three target links and two image links it ends after index 1.
    if (next < c.MgLinkToList.size() && next < c.MgImgLinkList.size())
        StartCoroutine(DownloadImg(c.MgImgLinkList[next], NextMGIndex));
}
