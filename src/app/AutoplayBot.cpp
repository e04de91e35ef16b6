#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "app/BotAim.h"
#include "gameplay/Camfollow.h"
#include "platform/render/Camera.h"

namespace zs {
namespace {

constexpr int kGamePlay = 1;
constexpr Vec2 kLookHome{620, 400};   // free screen between the joystick and the buttons
constexpr float kLookReach = 200;     // pixels the look finger travels before it is lifted
constexpr float kMaxDragPerFrame = 140;
constexpr float kDragGain = 0.7f;     // a frame without a physics step keeps its drag
constexpr float kTooClose = 3;        // m: back away
constexpr float kTether = 2.5f;       // m from the aim centre the character may stray
constexpr float kCrowdRadius = 6;     // m
constexpr float kHeadShotRange = 30;  // m
constexpr float kHeadRadius = 0.12f, kBodyRadius = 0.25f;
constexpr float kBombReach = 2.5f;    // m from a time bomb that its blast surely covers
constexpr float kBombSafe = 5;        // m the character keeps from a bomb it shoots
constexpr int kStanceCooldown = 45;
constexpr int kExplosiveCooldown = 240;
constexpr int kAlertAfter = 240;      // frames with nothing in sight before a shot to alert
constexpr int kRetreatWays = 16;
constexpr int kRetreatReplan = 6;     // frames a chosen way out is kept
constexpr float kRetreatRoom = 4;     // m of free ground that makes a way out good
constexpr float kRetreatNotice = 12;  // m: zombies farther off do not steer the retreat
constexpr float kPi = 3.14159265f;

float Ground(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

int CountNear(const std::vector<SeenZombie>& zs, Vec3 at, float radius) {
    return static_cast<int>(std::count_if(zs.begin(), zs.end(), [&](const SeenZombie& z) { return Ground(z.feet, at) <= radius; }));
}

}  // namespace

void AutoplayBot::Reset() {
    fingers_.LiftAll();
    outcomeFrames_ = 0;
    pressOutcome_ = revivePressed_ = false;
    idleFrames_ = stanceCooldown_ = explosiveCooldown_ = 0;
}

void AutoplayBot::Press(const SeenButton& b) {
    if (b.ready) fingers_.Tap(b.centre);
}

void AutoplayBot::Think() {
    ++frame_;
    const bool seen = sight_.Look();
    if (!seen || sight_.outcomeOpen || sight_.popupOk || sight_.reviveWatch || sight_.gameState != kGamePlay)
        fingers_.LiftAll();  // screens over the level: hands off the controls
    if (!seen) {
        fingers_.Flush();
        return;
    }
    if (sight_.outcomeOpen) {
        ++outcomeFrames_;
        if (pressOutcome_ && sight_.outcomeMain.ready && fingers_.Tap(sight_.outcomeMain.centre)) pressOutcome_ = false;
    } else if (sight_.popupOk) {
        Press(*sight_.popupOk);
    } else if (sight_.reviveWatch) {
        if (!revivePressed_ && sight_.reviveWatch->ready) revivePressed_ = fingers_.Tap(sight_.reviveWatch->centre);
    } else if (sight_.gameState == kGamePlay) {
        outcomeFrames_ = 0;
        revivePressed_ = false;
        Fight();
    }
    fingers_.Flush();
}

void AutoplayBot::Fight() {
    if (stanceCooldown_ > 0) --stanceCooldown_;
    if (explosiveCooldown_ > 0) --explosiveCooldown_;
    const std::vector<SeenZombie>& zs = sight_.zombies;
    const SeenZombie* nearest = zs.empty() ? nullptr : &zs.front();
    const SeenZombie* target = nullptr;
    for (const SeenZombie& z : zs)
        if (z.visible) {
            target = &z;
            break;
        }

    Move(nearest);
    ChooseStance(nearest);
    if (UseExplosives(target)) return;
    if (!target) {
        Scout();
        return;
    }
    idleFrames_ = 0;
    const bool head = target->headVisible && (target->distance <= kHeadShotRange || target->special);
    AimAndFire(head ? target->head : target->body, head ? kHeadRadius : kBodyRadius, true);
}

void AutoplayBot::AimAndFire(Vec3 point, float radius, bool mayFire) {
    const Camfollow* rig = Camfollow::_instance.get();
    const Camera* cam = Camera::main();
    if (!rig || !cam) return;
    Vec2 drag = BotAim::DragToward(*rig, point) * kDragGain;
    drag = glm::clamp(drag, Vec2(-kMaxDragPerFrame), Vec2(kMaxDragPerFrame));
    fingers_.Look(drag, kLookHome, kLookReach);
    const float close = Ground(point, sight_.player);
    // Up close a body is wide on the screen: fire while roughly on it.
    const bool on = BotAim::OnCrosshair(*cam, point, close < 4 ? radius * 3 : radius * 1.4f);
    fingers_.Hold(Finger::Fire, sight_.fire.centre, mayFire && sight_.fire.ready && on);
}

void AutoplayBot::Scout() {
    ++idleFrames_;
    // Zombies behind cover: face the nearest; a shot that hits anything alerts the wave.
    if (!sight_.zombies.empty()) {
        const bool alert = idleFrames_ > kAlertAfter && (idleFrames_ % 120) < 8;
        AimAndFire(sight_.zombies.front().body, kBodyRadius, false);
        if (alert) fingers_.Hold(Finger::Fire, sight_.fire.centre, sight_.fire.ready);
        return;
    }
    fingers_.Hold(Finger::Fire, sight_.fire.centre, false);
    if (sight_.nextSpawns.empty()) {
        fingers_.Look({4, 0}, kLookHome, kLookReach);
        return;
    }
    Vec3 c(0);
    for (Vec3 p : sight_.nextSpawns) c += p;
    c /= static_cast<float>(sight_.nextSpawns.size());
    AimAndFire(Vec3(c.x, sight_.aimCentre.y, c.z), kBodyRadius, false);
}

void AutoplayBot::Move(const SeenZombie* nearest) {
    const SeenButton& s = sight_.stick;
    if (!s.ready && !fingers_.IsDown(Finger::Stick)) return;
    const float push = sight_.stickRadius * 0.8f;
    const bool standing = sight_.stance == 0;
    // The camera turns and shoots about the aim centre: stay near it.
    if (standing && Ground(sight_.player, sight_.aimCentre) > kTether) {
        fingers_.Stick(s.centre, StickToward(sight_.aimCentre - sight_.player), push);
        return;
    }
    const bool crowded = CountNear(sight_.zombies, sight_.player, kCrowdRadius) >= 3;
    if (nearest && (nearest->distance < kTooClose || crowded) && standing) {
        if (frame_ >= retreatUntil_) {
            retreat_ = RetreatWay();
            retreatUntil_ = frame_ + kRetreatReplan;
        }
        fingers_.Stick(s.centre, StickToward(retreat_), push);
        return;
    }
    retreatUntil_ = 0;
    if (standing && nearest && idleFrames_ > kAlertAfter) {
        // Zombies out of sight for long, held up behind cover: sidestep to and fro, which
        // changes their way to the character and may show them past the corner.
        const float side = ((idleFrames_ / 180) % 2 == 0) ? 1.0f : -1.0f;
        fingers_.Stick(s.centre, {side, 0}, push);
        return;
    }
    if (standing && !nearest && sight_.cameraBlocked) {
        fingers_.Stick(s.centre, {0, 1}, push);  // step out of the wall's way
        return;
    }
    fingers_.Stick(s.centre, {0, 0}, 0);
}

Vec3 AutoplayBot::RetreatWay() const {
    // Straight back from the nearest zombie walks into the car or the wall behind, where the
    // camera sees nothing, and into whoever comes from that side: of sixteen ways on the
    // ground, the one with room to walk that leads most away from the zombies around.
    Vec3 best = retreat_;
    float bestScore = -1e9f;
    for (int i = 0; i < kRetreatWays; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / kRetreatWays;
        const Vec3 way(std::sin(a), 0, std::cos(a));
        float away = 0;
        for (const SeenZombie& z : sight_.zombies) {
            if (z.distance > kRetreatNotice) break;
            Vec3 to = z.feet - sight_.player;
            to.y = 0;
            if (glm::length(to) > 1e-3f) away -= glm::dot(way, glm::normalize(to)) / std::max(1.0f, z.distance);
        }
        const float room = BotSight::Room(sight_.player, way, kRetreatRoom) / kRetreatRoom;
        // Room counts most: a way that ends at a wall in a metre is no way out.
        const float score = 3 * room + away + 0.3f * glm::dot(way, retreat_);
        if (score > bestScore) bestScore = score, best = way;
    }
    return best;
}

Vec2 AutoplayBot::StickToward(Vec3 world) const {
    // The joystick's up is the camera's forward on the ground, its right the camera's right.
    const Camera* cam = Camera::main();
    Vec3 f = cam ? cam->transform().forward() : kForward;
    f.y = 0;
    if (glm::length(f) < 1e-3f) return {0, 0};
    f = glm::normalize(f);
    const Vec3 r(f.z, 0, -f.x);
    Vec2 d(glm::dot(world, r), glm::dot(world, f));
    const float n = glm::length(d);
    return n > 1e-3f ? d / n : Vec2(0);
}

void AutoplayBot::ChooseStance(const SeenZombie* nearest) {
    if (stanceCooldown_ > 0) return;
    int want = 0;  // Normal
    if ((!nearest || nearest->distance > 9) && !sight_.cameraBlocked && idleFrames_ <= kAlertAfter) want = 1;  // Crouch: a smaller target
    if (want == sight_.stance) return;
    const SeenButton* b = nullptr;
    if (want == 1) b = &sight_.crouch;
    else if (sight_.stance == 2) b = sight_.proneFlag ? &sight_.prone : &sight_.crouch;
    else b = sight_.crouchFlag ? &sight_.crouch : &sight_.prone;
    if (b->ready && fingers_.Tap(b->centre)) stanceCooldown_ = kStanceCooldown;
}

bool AutoplayBot::UseExplosives(const SeenZombie* target) {
    const std::vector<SeenZombie>& zs = sight_.zombies;
    // A planted bomb with zombies on it: shoot it from a safe distance.
    for (Vec3 bomb : sight_.timeBombs) {
        if (CountNear(zs, bomb, kBombReach) >= 1 && Ground(bomb, sight_.player) >= kBombSafe) {
            AimAndFire(bomb + Vec3(0, 0.15f, 0), 0.2f, true);
            return true;
        }
    }
    if (explosiveCooldown_ > 0 || !target) return false;
    const Camera* cam = Camera::main();
    if (sight_.grenades > 0 && sight_.grenade.ready && cam && target->distance > 7 && target->distance < 16 &&
        CountNear(zs, target->feet, 3.5f) >= 3 && BotAim::OnCrosshair(*cam, target->body, 1.0f)) {
        if (fingers_.Tap(sight_.grenade.centre)) explosiveCooldown_ = kExplosiveCooldown;
        return false;
    }
    if (sight_.timeBombsLeft > 0 && sight_.timeBomb.ready && sight_.timeBombs.empty() &&
        CountNear(zs, sight_.player, 14) >= 3 && target->distance > 7) {
        if (fingers_.Tap(sight_.timeBomb.centre)) explosiveCooldown_ = kExplosiveCooldown;
    }
    return false;
}

}  // namespace zs
