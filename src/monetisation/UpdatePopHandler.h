#pragma once
// The update pop-up, opened by the configuration reader when the common document
// announces a newer version. It offers the store page and stays up; it closes itself on a
// focus change (the player coming back from the store) once the app's own version
// matches the announced one, or when no version was announced (LiveVersion < 0).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UpdatePopHandler : public zs::Component {
    ZS_COMPONENT(UpdatePopHandler)
public:
    static inline zs::Ref<UpdatePopHandler> Instance;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void UpdateClick();
    void OnApplicationFocus(bool focused);

    /// The version rule: close when (live > 0 and live == local) or live < 0.
    static bool ShouldClose(float liveVersion, float localVersion);

private:
    int focusListener_ = 0;
};
