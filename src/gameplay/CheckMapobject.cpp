/*
 * Places a zombie's detached map marker each frame from the player's and the zombie's positions.
 * Start finds the player and frees the marker, LateUpdate moves it after the frame's Update calls,
 * and OnDestroy removes it.
 */
#include "gameplay/CheckMapobject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

#include "gameplay/Playercontrol.h"

ZS_REFLECT(CheckMapobject) {
    t.field("Iconobj", &CheckMapobject::Iconobj);
    t.field("Playerobj", &CheckMapobject::Playerobj);
    t.field("_playerref", &CheckMapobject::_playerref);
    t.field("playerpos", &CheckMapobject::playerpos);
    t.field("newpos", &CheckMapobject::newpos);
    t.field("currentpos", &CheckMapobject::currentpos);
}

void CheckMapobject::Start() {
    if (auto* icon = Iconobj.get()) {
        icon->transform().SetPosition(transform().position());
        icon->transform().SetParent(nullptr);
    }
    if (Playercontrol* player = Playercontrol::Obj) {
        _playerref = player;
        Playerobj = &player->gameObject();
    }
}

void CheckMapobject::LateUpdate() {
    zs::GameObject* icon = Iconobj.get();
    zs::GameObject* player = Playerobj.get();
    if (!icon || !player) return;
    playerpos = player->transform().position();
    currentpos = transform().position();
    currentpos.y = 0;
    zs::Vec3 v = playerpos - currentpos;
    const float length = glm::length(v);
    // With the player at the origin and the zombie at (30, 0, 40), the length is 50, so v shrinks
    // to a fifth and the marker lands at (6, 0, 8). Within range v is untouched and newpos equals
    // currentpos.
    if (length > kRange) v *= kRange / length;
    newpos = playerpos - v;
    icon->transform().SetPosition(newpos);
}

void CheckMapobject::OnDestroy() {
    if (auto* icon = Iconobj.get()) icon->engine().Destroy(icon);
}
