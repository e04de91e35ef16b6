// The common document's reading: any text is parsed as the game parses a download and
// applied to a freshly reset record. Whatever it holds, the reading ends, the switch
// tables keep their size and labels, the gift list grows by 0 or 20, and "read in full"
// is reported exactly when the reading says so.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "monetisation/Ad_Configs.h"
#include "monetisation/CommonDocReader.h"
#include "platform/engine/Log.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Ad_Configs base = [] {
        zs::Log::SetEcho(false);
        return Ad_Configs::FromAsset();
    }();
    pugi::xml_document doc;
    ParseRemoteDocument(doc, std::string(reinterpret_cast<const char*>(data), size));
    Ad_Configs c = base;
    int completed = 0, slotsReset = 0, chains = 0;
    std::size_t slots = 0;
    CommonReadHooks hooks;
    hooks.Completed = [&] { ++completed; };
    hooks.ResetMoreGamesSlots = [&](std::size_t n) {
        ++slotsReset;
        slots = n;
    };
    hooks.StartMoreGamesChain = [&] { ++chains; };
    hooks.Trace = [](int step, const std::string&) { Check(step >= 1 && step <= 15); };
    const ConfigReading r = CommonDocReader::Read(doc.child("GameData"), c, hooks);
    Check(r.complete == (completed == 1));
    Check(r.complete || (r.step >= 1 && r.step <= 14 && !r.why.empty()));
    const std::size_t grown = c.GiftBoxCoinsList.size() - base.GiftBoxCoinsList.size();
    Check(grown == 0 || grown == 20);
    for (int i = 0; i < Ad_Configs::kActionCount; ++i) Check(static_cast<int>(c.M_Ad_ButtonAction[i].CurrentAction) == i);
    for (int i = 0; i < Ad_Configs::kPageCount; ++i) Check(static_cast<int>(c.M_Ad_BannerAtPage[i].CurrentPage) == i);
    Check(c.MgImgLinkList.size() <= CommonDocReader::kMoreGamesMax);
    Check(c.MgLinkToList.size() <= c.MgImgLinkList.size());
    Check(slotsReset == 0 || slots == c.MgImgLinkList.size());
    Check(chains == 0 || !c.MgImgLinkList.empty());
    zs::Log::Drain();
    return 0;
}
