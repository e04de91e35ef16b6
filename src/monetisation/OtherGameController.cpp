/*
 * Chooses a picture whenever the object is enabled and springs the tile into view. OtherGameIndex
 * remembers the choice, so a press opens the link at the same position in MgLinkToList. With
 * nothing to show, OnEnable goes straight to Close, and a press closes the tile whether or not a
 * link was found.
 */
#include "monetisation/OtherGameController.h"

#include "monetisation/AdManager.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"

using namespace zs;

ZS_REFLECT(OtherGameController) {
    t.field("OtherGameImage", &OtherGameController::OtherGameImage);
    t.field("OtherGameIndex", &OtherGameController::OtherGameIndex);
    t.op("Close", &OtherGameController::Close);
    t.op("MGBtnClick", &OtherGameController::MGBtnClick);
}

void OtherGameController::OnEnable() {
    auto* ad = AdManager::instance.get();
    const std::size_t count = ad ? ad->MgImgList.size() : 0;
    Log::Errorf("OtherGameController OnEnable mgimglist.count={}", count);
    if (ad && !ad->M_Ad_Configs.MgImgLinkList.empty() && count > 0) {
        // With three pictures, a stored 1 gives 2, a stored 2 gives 3 and wraps to 0, and a first
        // run gives -1 + 1 = 0. The wrap also covers a list that has become shorter since the
        // position was saved.
        int pos = Prefs::GetInt("LastShownMGIndex", -1) + 1;
        if (pos >= static_cast<int>(count) || pos < 0) pos = 0;
        OtherGameIndex = pos;
        Prefs::SetIntDeferred("LastShownMGIndex", pos);  // a rotation index: no commit on this thread
        if (const auto& picture = ad->MgImgList[static_cast<std::size_t>(pos)]) {
            if (auto* img = OtherGameImage.get()) img->SetSprite(picture);
            // Scaled to nothing at once, so the tile does not stand at full size during the 0.3 s
            // delay.
            transform().SetLocalScale({0, 0, 0});
            TweenDef d;
            d.time = 1;
            d.delay = 0.3f;
            d.ease = EaseType::spring;
            Tween::ScaleTo(&gameObject(), {1, 1, 1}, d);
            return;
        }
    }
    // Reached without a manager, with an empty link or picture list, or when the chosen slot holds
    // no picture.
    Close();
}

void OtherGameController::Close() { gameObject().SetActive(false); }

void OtherGameController::MGBtnClick() {
    auto* ad = AdManager::instance.get();
    const auto& links = ad ? ad->M_Ad_Configs.MgLinkToList : std::vector<std::string>{};
    if (OtherGameIndex >= 0 && OtherGameIndex < static_cast<int>(links.size())) {
        const std::string& url = links[static_cast<std::size_t>(OtherGameIndex)];
        Log::Debugf("MGBtnClick url={}", url);
        Device::OpenURL(url);
    } else {
        // The document may name fewer link targets than pictures.
        Log::Errorf("MGBtnClick: no link for more-games picture {} ({} links)", OtherGameIndex, links.size());
    }
    Close();
}
