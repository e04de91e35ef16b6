#pragma once
// Shares the game: a short invitation with the store link of the app, through the share
// plug-in. On the desktop the text goes to the clipboard and a toast says so.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NativeShareHandler : public zs::Component {
    ZS_COMPONENT(NativeShareHandler)
public:
    static zs::Ref<NativeShareHandler> Instance;

    std::string appUrl;

    void Awake() override;
    void NativeShareLink();

    /// The store page of the app: `storeWebAddress` + "/store/apps/details?id=" + the
    /// package id, percent-encoded where it holds anything but letters, digits, '.', '_', '-'.
    static std::string StoreLink(const std::string& storeWebAddress, const std::string& packageId);

    static constexpr const char* kCopiedToast = "Link copied to the clipboard";
};
