/*
 * Turns the state of a running level into plain values for the bot. Look() copies the character's
 * state from the game's singletons, gathers the level's zombies and spawn points, and then has
 * LookAtZombies() and LookAtControls() fill in targets and buttons. The order matters: the player
 * position, aim centre and zombie list are set first because the later steps read them. Sight rays
 * are spread over a cycle of three looks, and their results are kept between turns. Room() and
 * NextCorner() answer questions about walking; NextCorner() relies on the player position and
 * engine that the last successful Look() stored.
 */
#include "app/BotSight.h"

#include "scenes/FrameworkObject.h"

#include <algorithm>
#include <array>

#include "DetourNavMeshQuery.h"

#include "gameplay/Camfollow.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavSystem.h"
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

// Paths under the screens' root, in the order of BotSight::Control.
constexpr std::array<const char*, 13> kControlPaths{
    "Allcontrols/LookArea", "Allcontrols/Btn_Fire", "Allcontrols/Btn_Crouch", "Allcontrols/Btn_Prone",
    "Allcontrols/Btn_Grenade", "Allcontrols/Btn_TimeBomb", "Allcontrols/Joystick", "HelpPopup/Panel/Btn_Ok",
    "TimeBombHelp/Panel/Btn_Ok", "BarrelHelp/Panel/Btn_Ok", "Tutorialset/Panel/Btn_Ok",
    "Resumepageset/Panel/Btn_WatchVideo", "Levelcompleteset/Panel/Btn_Next"};

// An absent or inactive object, or one without a RectTransform, gives the default SeenButton: not
// ready, centre at zero. An object without a Button component, as a touch area may be, counts as
// ready once it is active.
SeenButton ButtonAt(const GameObject* go, bool testCover) {
    SeenButton b;
    if (!go || !go->activeInHierarchy()) return b;
    const auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return b;
    b.centre = rt->screenRect().center();
    const Button* button = go->GetComponent<Button>();
    b.ready = !button || button->IsInteractable();
    if (b.ready && testCover) {
        GameObject* top = GraphicRaycaster::TopAt(b.centre);
        // The topmost hit may be a child such as the button's own label, so a descendant of the
        // button passes as well as the button itself.
        b.ready = top && (top == go || top->transform().IsChildOf(&go->transform()));
    }
    return b;
}

GameObject* Child(const GameObject& root, std::string_view path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

std::string TextOf(const Ref<Text>& t) { return t ? t->text() : std::string(); }

// Falls back in two steps: without a collider the object's position is used, and without an object
// the caller's estimate.
Vec3 ColliderCentre(const GameObject* go, Vec3 fallback) {
    if (!go) return fallback;
    if (const auto* c = go->GetComponent<Collider>()) return c->worldCenter();
    return go->transform().position();
}

bool IsZombie(const GameObject* go) {
    return go && (go->CompareTag("Body") || go->CompareTag("Head") || go->GetComponentInParent<ZombieController>());
}

// Nothing but zombie parts (or the character's own layer) between the camera and the point.
bool InSight(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    float len = glm::length(d);
    // Under a millimetre there is nothing to block the view, and dividing by such a length would
    // give a useless direction.
    if (len < 1e-3f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(from, d / len, hit, len, Physics::AllLayersExcept(8))) return true;
    return IsZombie(hit.gameObject());
}

// Distance on the ground plane; height is left out, so a target on a platform straight above
// counts as near.
float Ground(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

// Casts two rays at knee height, 0.3 m to either side of the centre line, and lets the shorter one
// set the room; then walks the floor within that room to find a drop. `way` must be level and of
// unit length, since `side` is `way` turned by a right angle and the hit distances are added up
// along it.
float BotSight::Room(Vec3 feet, Vec3 way, float reach) {
    constexpr float kKnee = 0.4f, kHalfWidth = 0.3f;
    const Vec3 side(way.z, 0, -way.x);
    float room = reach;
    for (float s : {-kHalfWidth, kHalfWidth}) {
        Vec3 from = feet + Vec3(0, kKnee, 0) + side * s;
        float gone = 0;
        // Zombies step aside or die; only what stays put blocks the way.
        for (int tries = 0; tries < 4 && gone < room; ++tries) {
            RaycastHit hit;
            if (!Physics::Raycast(from, way, hit, room - gone, Physics::AllLayersExcept(8))) break;
            if (!IsZombie(hit.gameObject())) {
                room = std::min(room, gone + hit.distance);
                break;
            }
            // Restarts 5 cm behind the zombie that was hit so the next ray does not meet the same
            // surface. With a zombie at 1 m and a wall 0.5 m past the restart, `gone` is 1.05 and
            // the room becomes 1.55.
            gone += hit.distance + 0.05f;
            from += way * (hit.distance + 0.05f);
        }
    }
    // A drop off a platform edge is no way either: down there the edges hide the zombies
    // above, and the way back up is far.
    constexpr float kStep = 0.75f, kDrop = 0.4f;
    float ground = feet.y;
    // Probes the floor at 0.75 m, 1.5 m and so on, each from knee height above the last floor
    // found. The ray is 0.8 m long, so it reaches 0.4 m below that floor: a slope or stairs can go
    // down a long way as long as no single step falls further.
    for (float d = kStep; d <= room; d += kStep) {
        RaycastHit hit;
        Vec3 probe = feet + way * d;
        probe.y = ground + kKnee;
        if (Physics::Raycast(probe, Vec3(0, -1, 0), hit, kKnee + kDrop, Physics::AllLayersExcept(8)) &&
            hit.point.y >= ground - kDrop) {
            // A zombie under the probe shows that the way goes on, but its height is not the
            // floor's, so the reference height stays as it was.
            if (!IsZombie(hit.gameObject())) ground = hit.point.y;
            continue;
        }
        // The room ends at the last probe that found floor: a drop noticed at 2.25 m gives 1.5 m,
        // and one at the first probe gives 0.
        room = std::max(0.0f, d - kStep);
        break;
    }
    return room;
}

// On false the fields keep the values of the last successful look, so callers must test the result
// before they use them.
bool BotSight::Look() {
    GameManager* gm = GameManager::_instance.get();
    Playercontrol* pc = Playercontrol::Obj.get();
    if (!gm || !pc) return false;
    engine_ = &gm->gameObject().engine();
    gameState = static_cast<int>(gm->m_GameState);
    LevelInfo* level = GameManager::RunningLevel();
    levelRunning = level != nullptr;
    character = 0;
    // The place in the list is counted from 1, so the fourth player gives 4; 0 remains when the
    // character belongs to none of them.
    for (std::size_t i = 0; i < gm->mlist_Players.size(); ++i)
        if (const GameObject* p = gm->mlist_Players[i].get(); p && pc->transform().IsChildOf(&p->transform()))
            character = static_cast<int>(i) + 1;
    player = pc->transform().position();
    health = pc->Health;
    deaths = pc->Nooftimesdead;
    stance = static_cast<int>(pc->Currentplayerstate);
    crouchFlag = UIcontrol::CheckCrouch;
    proneFlag = UIcontrol::CheckProne;
    // Chest height above the position serves as the aim centre until a camera rig supplies its
    // own.
    aimCentre = player + Vec3(0, 1.5f, 0);
    if (Camfollow* rig = pc->_Camfollowref.get()) aimCentre = rig->_centre;
    grenades = StaticVariables::_iGrenadeCount;
    timeBombsLeft = StaticVariables::_iTimeBombCount;

    timeBombs.clear();
    for (const Ref<GameObject>& b : pc->mlist_TimeBombs)
        if (b && b->activeInHierarchy() && b->CompareTag("TimeBomb")) timeBombs.push_back(b->transform().position());

    nextSpawns.clear();
    levelZombies_.clear();
    if (level) {
        // A zombie may be in a wave's list and in the level's list; the search keeps it from being
        // added, and later seen, twice.
        auto add = [this](const std::vector<Ref<GameObject>>& list) {
            for (const Ref<GameObject>& z : list)
                if (GameObject* go = z.get(); go && std::find(levelZombies_.begin(), levelZombies_.end(), go) == levelZombies_.end())
                    levelZombies_.push_back(go);
        };
        for (const LevelInfo::Waves& w : level->m_LevelData.m_Waves) add(w.mlsit_ZombiesinWave);
        add(level->mlsit_ZombiesinLevel);
        if (LevelInfo::Waves* w = level->CurrentWave(); w && w->_gWaveObj)
            for (Transform* c : w->_gWaveObj->transform().children()) nextSpawns.push_back(c->position());
        for (const Ref<GameObject>& area : level->_gInsPos)
            if (area) nextSpawns.push_back(area->transform().position());
    }
    const Camera* cam = Camera::main();
    // A wall between the camera and the character: every shot would hit it.
    if (++looks_ % 3 == 1) cameraBlocked = cam && !InSight(cam->transform().position(), aimCentre);
    LookAtZombies();
    LookAtControls();
    return true;
}

// Snaps both ends to the navigation mesh, finds the polygon corridor between them and pulls it
// straight into corner points. The corner returned therefore lies on the mesh and can differ a
// little from `to`.
bool BotSight::NextCorner(Vec3 to, Vec3& corner) const {
    NavSystem* nav = engine_ ? NavSystem::Of(*engine_) : nullptr;
    dtNavMeshQuery* q = nav ? nav->query() : nullptr;
    if (!q) return false;
    constexpr int kMaxPolys = 256, kCorners = 3;
    // Half sizes of the search box: a point may be up to 2 m off the mesh sideways and 4 m in
    // height. Detour leaves the polygon reference at 0 when the box holds none.
    const float extents[3] = {2, 4, 2};
    dtQueryFilter filter;
    dtPolyRef from = 0, goal = 0;
    float fromAt[3], goalAt[3];
    q->findNearestPoly(&player.x, extents, &filter, &from, fromAt);
    q->findNearestPoly(&to.x, extents, &filter, &goal, goalAt);
    if (!from || !goal) return false;
    std::array<dtPolyRef, kMaxPolys> polys{};
    int n = 0;
    // A partial path is not a failure in Detour: if the goal cannot be reached, the corners lead
    // towards the nearest place that can.
    if (dtStatusFailed(q->findPath(from, goal, fromAt, goalAt, &filter, polys.data(), &n, kMaxPolys)) || n == 0)
        return false;
    std::array<float, 3 * kCorners> points{};
    int count = 0;
    q->findStraightPath(fromAt, goalAt, polys.data(), n, points.data(), nullptr, nullptr, &count, kCorners);
    // Points: where the character stands, then the turns; the first more than a step away.
    for (int i = 1; i < count; ++i) {
        const Vec3 p(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
        // A turn within half a metre counts as reached and is passed over. With turns at 0.3 m and
        // 4 m the second is returned; the last point is taken however near it is.
        if (Ground(p, player) > 0.5f || i == count - 1) {
            corner = p;
            return true;
        }
    }
    return false;
}

// Rebuilds the list on every look with fresh positions, while visibility comes from the cache and
// is renewed only on a glance. A zombie that has just appeared counts as hidden until the next
// glance.
void BotSight::LookAtZombies() {
    zombies.clear();
    const Camera* cam = Camera::main();
    const Vec3 eye = cam ? cam->transform().position() : aimCentre;
    // Sight lines are the bot's dearest reads: a glance every third frame is as quick as a
    // player's eye.
    const bool glance = looks_ % 3 == 0;
    // The level's own lists name every zombie it spawned; a walk over every object would
    // cost more than the game's frame.
    std::erase_if(bodies_, [](const BodyCache& b) { return !b.zombie; });
    for (GameObject* go : levelZombies_) {
        auto* z = go->GetComponent<ZombieController>();
        if (!z || z->mb_isDead || z->m_ZombieState == ZombieController::e_ZombieState::Dead) continue;
        // The reference holds only for this turn of the loop: the next CacheOf() may grow the
        // vector and move its entries.
        BodyCache& c = CacheOf(*z);
        SeenZombie s;
        s.feet = z->transform().position();
        // Without colliders the body is taken 1.1 m above the feet and the head 0.5 m above that,
        // at 1.6 m.
        s.body = c.body ? c.body->worldCenter() : s.feet + Vec3(0, 1.1f, 0);
        s.head = ColliderCentre(z->_gHead.get(), s.body + Vec3(0, 0.5f, 0));
        s.distance = Ground(s.feet, player);
        s.special = !z->Is_HumanType || z->_fMaxHealth > 150;
        if (glance) {
            c.headVisible = InSight(eye, s.head);
            // The second ray is cast only when the head is hidden, so a zombie in plain view costs
            // one ray.
            c.visible = c.headVisible || InSight(eye, s.body);
        }
        s.headVisible = c.headVisible;
        s.visible = c.visible;
        zombies.push_back(s);
    }
    std::sort(zombies.begin(), zombies.end(), [](const SeenZombie& a, const SeenZombie& b) { return a.distance < b.distance; });
}

// Finds the zombie's entry or makes one. Searching the children for the "Body" collider happens
// once per zombie; if there is none, `body` stays empty and the caller estimates the centre.
BotSight::BodyCache& BotSight::CacheOf(ZombieController& z) {
    for (BodyCache& b : bodies_)
        if (b.zombie.get() == &z) return b;
    BodyCache& entry = bodies_.emplace_back(BodyCache{Ref<ZombieController>(&z), {}});
    std::vector<Collider*> colliders;
    z.gameObject().GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders)
        if (c->gameObject().CompareTag("Body")) {
            entry.body = c;
            break;
        }
    entry.visible = entry.headVisible = false;
    return entry;
}

void BotSight::FindControls(const UIcontrol& ui) {
    const GameObject& root = ui.gameObject();
    controlsOf_ = Ref<UIcontrol>(const_cast<UIcontrol*>(&ui));
    // kControlPaths and the Control enum must keep the same order and length, because the index is
    // all that ties them together. A path that is not found leaves an empty reference, which
    // ButtonAt() reports as not ready.
    for (std::size_t i = 0; i < kControlPaths.size(); ++i) controls_[i] = Child(root, kControlPaths[i]);
}

// The first shown close or "no thanks" button under the framework's pop-ups.
const GameObject* FrameworkCloseButton() {
    Engine* e = Engine::Current();
    const GameObject* root = e ? e->FindAny(FrameworkObject::kPagesPath) : nullptr;
    if (!root || !root->activeInHierarchy()) return nullptr;
    static std::vector<const Transform*> open;  // kept: the bot looks every frame
    open.assign(1, &root->transform());
    // Walks breadth first, so the shallowest match wins and inactive branches are skipped whole.
    // It goes by index because push_back may move the vector's storage during the walk.
    for (std::size_t i = 0; i < open.size(); ++i) {
        const GameObject& g = open[i]->gameObject();
        if (!g.activeInHierarchy()) continue;
        if (i > 0 && (g.name() == "Btn_Close" || g.name() == "Btn_NoThanks")) return &g;
        for (const Transform* c : open[i]->children()) open.push_back(c);
    }
    return nullptr;
}

// Optional buttons are cleared first so that a closed pop-up does not linger. The outcome button
// and texts are not cleared: they are current only while outcomeOpen is true.
void BotSight::LookAtControls() {
    popupOk.reset();
    frameworkClose.reset();
    if (const GameObject* close = FrameworkCloseButton()) frameworkClose = ButtonAt(close, false);
    reviveWatch.reset();
    outcomeOpen = false;
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    // The paths are searched again only when another UIcontrol has taken over, as after a scene
    // change; otherwise the stored references serve.
    if (controlsOf_.get() != ui) FindControls(*ui);
    // The HUD is covered only by the screens tested below, so its buttons skip the cover test.
    auto hud = [this](Control c) { return ButtonAt(controls_[static_cast<int>(c)].get(), false); };
    look = hud(Control::Look);
    fire = hud(Control::Fire);
    crouch = hud(Control::Crouch);
    prone = hud(Control::Prone);
    grenade = hud(Control::Grenade);
    timeBomb = hud(Control::TimeBomb);
    stick = hud(Control::Stick);
    if (const GameObject* j = controls_[static_cast<int>(Control::Stick)].get())
        if (const auto* rt = j->GetComponent<RectTransform>()) stickRadius = rt->screenRect().size.x * 0.5f;
    // The pop-up itself is two levels above its button, as in HelpPopup/Panel/Btn_Ok. The first
    // open one in this order is reported, and popupOk is set even while its button is not ready
    // yet.
    for (Control c : {Control::HelpOk, Control::TimeBombOk, Control::BarrelOk, Control::TutorialOk}) {
        const GameObject* ok = controls_[static_cast<int>(c)].get();
        const Transform* popup = ok ? ok->transform().parent() : nullptr;
        if (popup && popup->parent() && popup->parent()->gameObject().activeInHierarchy()) {
            popupOk = ButtonAt(ok, true);
            break;
        }
    }
    if (ui->Resumepageset && ui->Resumepageset->activeInHierarchy())
        reviveWatch = ButtonAt(controls_[static_cast<int>(Control::ReviveWatch)].get(), true);
    if (ui->Levelcompleteset && ui->Levelcompleteset->activeInHierarchy()) {
        outcomeOpen = true;
        outcomeMain = ButtonAt(controls_[static_cast<int>(Control::OutcomeMain)].get(), true);
        outcomeLabel = TextOf(ui->Nextbuttontext);
        killsText = TextOf(ui->Totalkills);
        headshotsText = TextOf(ui->Totalheadshots);
    }
}

}  // namespace zs
