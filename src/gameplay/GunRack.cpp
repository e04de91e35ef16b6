/*
 * Replaces a character's first gun with a clone of the template for a given number, then points
 * the character's gun list, left-hand grip, shot camera and body-hit damage at the clone. The
 * fallbacks come before any change to the character: a number out of range becomes 1, and a
 * missing template or a failed clone returns the old gun as it was.
 */
#include "gameplay/GunRack.h"

#include <fmt/format.h>

#include "gameplay/Playercontrol.h"
#include "gameplay/WeaponManger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "state/StaticVariables.h"

std::string GunRack::TemplateName(int id) { return fmt::format("Gun_{:02}", id); }

zs::GameObject* GunRack::Arm(zs::GameObject& character, int id) {
    auto* pc = character.GetComponentInChildren<Playercontrol>(true);
    if (!pc) {
        zs::Log::Errorf("GunRack: '{}' has no Playercontrol to hand a gun to", character.path());
        return nullptr;
    }
    // Null when the list is empty or its first entry no longer refers to an object; the steps
    // below allow for both.
    zs::GameObject* own = pc->Allguns.empty() ? nullptr : pc->Allguns[0].get();
    if (id < 1 || id > StaticVariables::kGunCount) {
        zs::Log::Errorf("GunRack: the selected gun {} is not one of 1 to {}; gun 1 instead", id,
                        StaticVariables::kGunCount);
        id = 1;
    }
    const zs::Template* t = zs::Templates::Find(TemplateName(id));
    if (!t) {
        zs::Log::Errorf("GunRack: no template '{}' for gun {}; '{}' keeps its own gun", TemplateName(id), id,
                        character.path());
        return own;
    }
    // The clone goes under the old gun's parent; with no old gun, or one without a parent, it
    // hangs from the Playercontrol object.
    zs::Transform* hand = own && own->transform().parent() ? own->transform().parent() : &pc->transform();
    zs::GameObject* gun = character.engine().Instantiate(t, hand);
    if (!gun) return own;
    gun->SetName("Gun");  // the poses move the bone of that name
    if (own) {
        gun->transform().SetLocalPose(own->transform().localPosition(), own->transform().localRotation());
        // Off before the character comes on, so it never sets itself up as the active gun.
        own->SetActive(false);
        character.engine().Destroy(own);
    }
    if (pc->Allguns.empty()) pc->Allguns.emplace_back(gun);
    else pc->Allguns[0] = gun;
    if (zs::Transform* grip = gun->transform().Find("LeftHand")) pc->Lefthandobj = &grip->gameObject();
    auto* w = gun->GetComponent<WeaponManger>();
    if (!w) return gun;
    // What the scene wired to the character's gun: the camera its shots go from.
    if (const auto* was = own ? own->GetComponent<WeaponManger>() : nullptr; was && !w->Camerobj) w->Camerobj = was->Camerobj;
    // A Damage of 0 or less keeps the damage the character already had.
    if (w->Damage > 0) {
        if (pc->Weapondamagevalues.empty()) pc->Weapondamagevalues.push_back(w->Damage);
        else pc->Weapondamagevalues[0] = w->Damage;
    }
    return gun;
}
