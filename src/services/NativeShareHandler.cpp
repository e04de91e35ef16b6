/*
 * Builds the app's store link and offers it to the share sheet, with a toast as feedback when the
 * text was only copied. NativeShareLink takes the address from ServicesContent and the package id
 * from AppIdentity, and joins them through StoreLink.
 */
#include "services/NativeShareHandler.h"

#include <fmt/format.h>

#include "frontend/ToastHandler.h"
#include "platform/device/AppIdentity.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/share/ShareSheet.h"
#include "services/ServicesContent.h"

zs::Ref<NativeShareHandler> NativeShareHandler::Instance;

ZS_REFLECT(NativeShareHandler) {
    t.field("appUrl", &NativeShareHandler::appUrl);
    t.op("NativeShareLink", &NativeShareHandler::NativeShareLink);
}

void NativeShareHandler::Awake() { Instance = this; }

std::string NativeShareHandler::StoreLink(const std::string& storeWebAddress, const std::string& packageId) {
    std::string id;
    // Read as unsigned so that a byte above 127 formats as two hex digits and not as a negative
    // number. A space becomes "%20".
    for (unsigned char c : packageId) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (plain) id += static_cast<char>(c);
        else id += fmt::format("%{:02X}", c);
    }
    return storeWebAddress + "/store/apps/details?id=" + id;
}

void NativeShareHandler::NativeShareLink() {
    const zs::AppIdentity& app = zs::AppIdentity::Get();
    // Set before the sheet is looked up, so appUrl holds the link even on a device without a share
    // plug-in.
    appUrl = StoreLink(ServicesContent::Get().storeWebAddress, app.packageId);
    zs::ShareSheet* sheet = zs::ShareSheet::Get();
    if (!sheet) {
        zs::Log::Warning("NativeShareHandler: no share plug-in on this device");
        return;
    }
    const zs::ShareOutcome outcome = sheet->Share({app.productName, "All New Exciting Game\n" + appUrl});
    if (outcome == zs::ShareOutcome::Copied)
        if (auto* toast = ToastHandler::Instance.get()) toast->ShowToast(kCopiedToast);
}
