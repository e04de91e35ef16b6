#include "app/BotSight.h"

#include <algorithm>

#include "gameplay/Camfollow.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/StaticVariables.h"

namespace zs {
namespace {

SeenButton ButtonAt(const GameObject* go) {
    SeenButton b;
    if (!go || !go->activeInHierarchy()) return b;
    const auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return b;
    b.centre = rt->screenRect().center();
    const Button* button = go->GetComponent<Button>();
    GameObject* top = GraphicRaycaster::TopAt(b.centre);
    b.ready = (!button || button->IsInteractable()) && top &&
              (top == go || top->transform().IsChildOf(&go->transform()));
    return b;
}

GameObject* Child(const GameObject& root, std::string_view path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

std::string TextOf(const Ref<Text>& t) { return t ? t->text() : std::string(); }

Vec3 ColliderCentre(const GameObject* go, Vec3 fallback) {
    if (!go) return fallback;
    if (const auto* c = go->GetComponent<Collider>()) return c->worldCenter();
    return go->transform().position();
}

// Nothing but zombie parts (or the character's own layer) between the camera and the point.
bool InSight(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    float len = glm::length(d);
    if (len < 1e-3f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(from, d / len, hit, len, Physics::AllLayersExcept(8))) return true;
    const GameObject* what = hit.gameObject();
    return what && (what->CompareTag("Body") || what->CompareTag("Head") || what->GetComponentInParent<ZombieController>());
}

float Ground(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

bool BotSight::Look(Engine& engine) {
    GameManager* gm = GameManager::_instance.get();
    Playercontrol* pc = Playercontrol::Obj.get();
    if (!gm || !pc) return false;
    gameState = static_cast<int>(gm->m_GameState);
    LevelInfo* level = GameManager::RunningLevel();
    levelRunning = level != nullptr;
    player = pc->transform().position();
    health = pc->Health;
    deaths = pc->Nooftimesdead;
    stance = static_cast<int>(pc->Currentplayerstate);
    crouchFlag = UIcontrol::CheckCrouch;
    proneFlag = UIcontrol::CheckProne;
    aimCentre = player + Vec3(0, 1.5f, 0);
    if (Camfollow* rig = pc->_Camfollowref.get()) aimCentre = rig->_centre;
    grenades = StaticVariables::_iGrenadeCount;
    timeBombsLeft = StaticVariables::_iTimeBombCount;

    timeBombs.clear();
    for (const Ref<GameObject>& b : pc->mlist_TimeBombs)
        if (b && b->activeInHierarchy() && b->CompareTag("TimeBomb")) timeBombs.push_back(b->transform().position());

    nextSpawns.clear();
    if (level) {
        if (LevelInfo::Waves* w = level->CurrentWave(); w && w->_gWaveObj)
            for (Transform* c : w->_gWaveObj->transform().children()) nextSpawns.push_back(c->position());
        for (const Ref<GameObject>& area : level->_gInsPos)
            if (area) nextSpawns.push_back(area->transform().position());
    }
    const Camera* cam = Camera::main();
    // A wall between the camera and the character: every shot would hit it.
    cameraBlocked = cam && !InSight(cam->transform().position(), aimCentre);
    LookAtZombies(engine);
    LookAtControls(engine);
    return true;
}

void BotSight::LookAtZombies(Engine& engine) {
    zombies.clear();
    const Camera* cam = Camera::main();
    const Vec3 eye = cam ? cam->transform().position() : aimCentre;
    for (ZombieController* z : engine.FindObjectsOfType<ZombieController>()) {
        if (z->mb_isDead || z->m_ZombieState == ZombieController::e_ZombieState::Dead) continue;
        SeenZombie s;
        s.feet = z->transform().position();
        s.body = s.feet + Vec3(0, 1.1f, 0);
        std::vector<Collider*> colliders;
        z->gameObject().GetComponentsInChildren<Collider>(colliders);
        for (const Collider* c : colliders)
            if (c->gameObject().CompareTag("Body")) {
                s.body = c->worldCenter();
                break;
            }
        s.head = ColliderCentre(z->_gHead.get(), s.body + Vec3(0, 0.5f, 0));
        s.distance = Ground(s.feet, player);
        s.special = !z->Is_HumanType || z->_fMaxHealth > 150;
        s.headVisible = InSight(eye, s.head);
        s.visible = s.headVisible || InSight(eye, s.body);
        zombies.push_back(s);
    }
    std::sort(zombies.begin(), zombies.end(), [](const SeenZombie& a, const SeenZombie& b) { return a.distance < b.distance; });
}

void BotSight::LookAtControls(Engine&) {
    popupOk.reset();
    reviveWatch.reset();
    outcomeOpen = false;
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    const GameObject& root = ui->gameObject();
    look = ButtonAt(Child(root, "Allcontrols/LookArea"));
    fire = ButtonAt(Child(root, "Allcontrols/Btn_Fire"));
    crouch = ButtonAt(Child(root, "Allcontrols/Btn_Crouch"));
    prone = ButtonAt(Child(root, "Allcontrols/Btn_Prone"));
    grenade = ButtonAt(Child(root, "Allcontrols/Btn_Grenade"));
    timeBomb = ButtonAt(Child(root, "Allcontrols/Btn_TimeBomb"));
    if (GameObject* j = Child(root, "Allcontrols/Joystick")) {
        stick = ButtonAt(j);
        if (const auto* rt = j->GetComponent<RectTransform>()) stickRadius = rt->screenRect().size.x * 0.5f;
    }
    for (const char* popup : {"HelpPopup", "TimeBombHelp", "BarrelHelp", "Tutorialset"}) {
        GameObject* p = Child(root, popup);
        if (p && p->activeInHierarchy()) {
            popupOk = ButtonAt(Child(*p, "Panel/Btn_Ok"));
            break;
        }
    }
    if (ui->Resumepageset && ui->Resumepageset->activeInHierarchy())
        reviveWatch = ButtonAt(Child(*ui->Resumepageset, "Panel/Btn_WatchVideo"));
    if (ui->Levelcompleteset && ui->Levelcompleteset->activeInHierarchy()) {
        outcomeOpen = true;
        outcomeMain = ButtonAt(Child(*ui->Levelcompleteset, "Panel/Btn_Next"));
        outcomeLabel = TextOf(ui->Nextbuttontext);
        killsText = TextOf(ui->Totalkills);
        headshotsText = TextOf(ui->Totalheadshots);
    }
}

}  // namespace zs
