/*
 * Shows and hides a screen and records in IsOpened whether it is up, which callers test before
 * opening or closing it. Awake publishes the component through Instance, and OnDestroy withdraws
 * it.
 */
#include "monetisation/AdBreakPopHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

zs::Ref<AdBreakPopHandler> AdBreakPopHandler::Instance;

ZS_REFLECT(AdBreakPopHandler) {
    t.field("IsOpened", &AdBreakPopHandler::IsOpened);
    t.field("PopUp", &AdBreakPopHandler::PopUp);
    t.op("Open", &AdBreakPopHandler::Open);
    t.op("Close", &AdBreakPopHandler::Close);
}

zs::GameObject* AdBreakPopHandler::Screen() {
    zs::GameObject* g = PopUp.get();
    return g ? g : &gameObject();
}

void AdBreakPopHandler::Awake() {
    Instance = this;
    IsOpened = false;
    // Closing this component's own object would stop it; it hides its screen instead.
    if (zs::GameObject* g = PopUp.get()) g->SetActive(false);
}

void AdBreakPopHandler::OnDestroy() {
    // Cleared only while it still points here, so destroying an older handler leaves a newer one's
    // registration in place.
    if (Instance.get() == this) Instance.reset();
}

void AdBreakPopHandler::Open() {
    zs::Log::Debug("---- AdBreakPop Open");
    IsOpened = true;
    Screen()->SetActive(true);
}

void AdBreakPopHandler::Close() {
    zs::Log::Debug("---- AdBreakPop Close");
    IsOpened = false;
    if (zs::GameObject* g = PopUp.get()) g->SetActive(false);
}
