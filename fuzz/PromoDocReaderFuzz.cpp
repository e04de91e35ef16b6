// The promotion document's reading: any text, in either orientation. The reading ends,
// and a picture download is asked for only when its address was taken from the document.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "monetisation/Ad_Configs.h"
#include "monetisation/PromoDocReader.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (zs::Log::SetEcho(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const bool landscape = data[0] & 1;
    pugi::xml_document doc;
    ParseRemoteDocument(doc, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    Ad_Configs c;
    const PromoReading r = PromoDocReader::Read(doc.child("games"), "com.zombiesiege.shooter", landscape, c);
    if (r.StartMenuAd && (!r.complete || c.MenuAdImgLink.empty())) std::abort();
    if (r.StartExitAd && (!r.complete || c.ExitAdImgLink.empty())) std::abort();
    if (!r.complete && (r.step < 1 || r.step > 3)) std::abort();
    zs::Log::Drain();
    return 0;
}
