#pragma once
// The gun the player chose in the shop (_iSelectedGun), put in the hands of the character a
// level scene activates: a clone of the gun's template ("Gun_01" ... "Gun_20", written with
// the shop's tables by scripts/gen_menu.py) takes the place of the character's own gun, and
// the gun's damage becomes the character's body-hit damage (Weapondamagevalues[0], which
// the hit reads). The character keeps its looks, its rig and its hand position.
//
//   GunRack::Arm(*character, StaticVariables::_iSelectedGun);  // before it is activated

#include <string>

namespace zs {
class GameObject;
}

class GunRack {
public:
    /// "Gun_05" for gun 5.
    static std::string TemplateName(int id);
    /// Arms the character (not yet activated) with gun `id`, 1..20; another id arms gun 1,
    /// logged. Without the gun's template the character keeps its own gun (logged).
    /// Returns the gun the character now holds.
    static zs::GameObject* Arm(zs::GameObject& character, int id);
};
