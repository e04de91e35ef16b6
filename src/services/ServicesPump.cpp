/*
 * Ticks the social SDK first and the reminders second, skipping either one that has no instance.
 */
#include "services/ServicesPump.h"

#include "platform/notify/LocalNotifications.h"
#include "platform/social/SocialSdk.h"

void ServicesPump::OnUpdate(zs::Engine&, float) {
    if (zs::SocialSdk* sdk = zs::SocialSdk::Get()) sdk->Pump();
    if (zs::LocalNotifications* n = zs::LocalNotifications::Get()) n->Pump();
}
