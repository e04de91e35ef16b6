#pragma once
// The cross-promotion tile: each time it appears it shows the next downloaded more-games
// picture, the position kept across launches in "LastShownMGIndex". A picture not yet
// downloaded hides the tile for that showing (the position advances all the same).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class OtherGameController : public zs::Component {
    ZS_COMPONENT(OtherGameController)
public:
    zs::Ref<zs::Image> OtherGameImage;
    int OtherGameIndex = 0;

    void OnEnable() override;
    void Close();
    void MGBtnClick();
};
