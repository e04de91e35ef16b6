#include "app/AutoplayBot.h"

#include <algorithm>
#include <array>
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
constexpr int kWays = 16;
constexpr int kWayReplan = 6;         // frames a chosen way is kept
constexpr float kWayRoom = 6;         // m of free ground that makes a way good
constexpr float kWayNotice = 12;      // m: zombies farther off do not steer a retreat
constexpr float kChaseFrom = 10;      // m: hidden zombies farther off are gone after
constexpr int kChaseAfter = 600;      // frames out of sight before nearer ones are too
constexpr int kCornerReplan = 10;     // frames a way's next turn is kept
constexpr float kCornerReached = 1;   // m: a turn this near is passed, the next one asked
constexpr float kReachThrough = 2;    // m: an attack reaches over a desk or a door leaf
constexpr float kChasePull = 1.5f;    // how hard the way to them pulls against room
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
    reviveSeenAt_ = {-1, -1};
    idleFrames_ = stanceCooldown_ = explosiveCooldown_ = 0;
    wayUntil_ = cornerUntil_ = 0;
}

void AutoplayBot::Press(const SeenButton& b) {
    if (b.ready) fingers_.Tap(b.centre);
}

void AutoplayBot::Think() {
    ++frame_;
    const bool seen = sight_.Look();
    if (!seen || sight_.outcomeOpen || sight_.popupOk || sight_.frameworkClose || sight_.reviveWatch ||
        sight_.gameState != kGamePlay)
        fingers_.LiftAll();  // screens over the level: hands off the controls
    if (!seen) {
        fingers_.Flush();
        return;
    }
    if (sight_.frameworkClose) {
        Press(*sight_.frameworkClose);  // an offer over the game: no thanks
    } else if (sight_.outcomeOpen) {
        ++outcomeFrames_;
        if (pressOutcome_ && sight_.outcomeMain.ready && fingers_.Tap(sight_.outcomeMain.centre)) pressOutcome_ = false;
    } else if (sight_.popupOk) {
        if (!leavePopups_) Press(*sight_.popupOk);
    } else if (sight_.reviveWatch) {
        const Vec2 at = sight_.reviveWatch->centre;
        if (!revivePressed_ && sight_.reviveWatch->ready && at == reviveSeenAt_) revivePressed_ = fingers_.Tap(at);
        reviveSeenAt_ = at;
    } else if (sight_.gameState == kGamePlay) {
        outcomeFrames_ = 0;
        revivePressed_ = false;
        reviveSeenAt_ = {-1, -1};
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
    if (!target && nearest && nearest->distance < kTooClose) {
        // At arm's length a sight line may graze a door frame or the zombie's own arm; the
        // body is there all the same.
        AimAndFire(nearest->body, kBodyRadius, true);
        return;
    }
    if (!target) {
        Scout();
        return;
    }
    idleFrames_ = 0;
    // A head shot kills at once; up close a tall zombie's head is above where the camera can
    // pitch (a special stands twice as tall), and the body is the target there.
    const Camfollow* rig = Camfollow::_instance.get();
    const bool head = target->headVisible && rig && BotAim::InPitchReach(*rig, target->head) &&
                      (target->distance <= kHeadShotRange || target->special);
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
    if (nearest && (ReachesUs(*nearest) || crowded) && standing) {
        WalkWay(AwayFromZombies());
        return;
    }
    if (standing && nearest && idleFrames_ > kAlertAfter) {
        if (nearest->distance > kChaseFrom || idleFrames_ > kChaseAfter) {
            // Zombies far off and out of sight (across the map against the clock), or out
            // of sight for long (held up behind a wall): go and meet them, the way the map
            // leads, through its doors.
            // A path is dear next to a frame: one every few frames does.
            if (frame_ >= cornerUntil_ || Ground(corner_, sight_.player) < kCornerReached) {
                hasCorner_ = sight_.NextCorner(nearest->feet, corner_);
                cornerUntil_ = frame_ + kCornerReplan;
            }
            if (hasCorner_) {
                wayUntil_ = 0;
                fingers_.Stick(s.centre, StickToward(corner_ - sight_.player), push);
                return;
            }
            Vec3 to = nearest->feet - sight_.player;
            to.y = 0;
            WalkWay(glm::length(to) > 1e-3f ? glm::normalize(to) * kChasePull : Vec3(0));
            return;
        }
        // Close but out of sight, held up behind cover: sidestep to and fro, which changes
        // their way to the character and may show them past the corner.
        wayUntil_ = 0;
        const float side = ((idleFrames_ / 180) % 2 == 0) ? 1.0f : -1.0f;
        fingers_.Stick(s.centre, {side, 0}, push);
        return;
    }
    wayUntil_ = 0;
    if (standing && !nearest && sight_.cameraBlocked) {
        fingers_.Stick(s.centre, {0, 1}, push);  // step out of the wall's way
        return;
    }
    fingers_.Stick(s.centre, {0, 0}, 0);
}

bool AutoplayBot::ReachesUs(const SeenZombie& z) const {
    if (z.distance >= kTooClose) return false;
    if (idleFrames_ <= kChaseAfter || z.distance < kReachThrough) return true;
    // Out of sight for long: one held up behind the wall beside the character, past the
    // reach of its arms, is no reason to back off (that undoes the walk around to it).
    Vec3 to = z.feet - sight_.player;
    to.y = 0;
    const float d = glm::length(to);
    return d < 0.5f || BotSight::Room(sight_.player, to / d, d) >= d - 0.5f;
}

Vec3 AutoplayBot::AwayFromZombies() const {
    // Each zombie near pushes, the nearer the harder.
    Vec3 pull(0);
    for (const SeenZombie& z : sight_.zombies) {
        if (z.distance > kWayNotice) break;
        Vec3 to = z.feet - sight_.player;
        to.y = 0;
        if (glm::length(to) > 1e-3f) pull -= glm::normalize(to) / std::max(1.0f, z.distance);
    }
    return pull;
}

void AutoplayBot::WalkWay(Vec3 pull) {
    if (frame_ >= wayUntil_) {
        way_ = BestWay(pull);
        wayUntil_ = frame_ + kWayReplan;
    }
    fingers_.Stick(sight_.stick.centre, StickToward(way_), sight_.stickRadius * 0.8f);
}

Vec3 AutoplayBot::BestWay(Vec3 pull) const {
    // Straight along the pull walks into the car or the wall in the way, where the camera
    // sees nothing and whoever comes from that side closes in: of sixteen ways on the
    // ground, the one with room to walk, and room beside it (no corner ahead), that follows
    // the pull most.
    std::array<float, kWays> room{};
    std::array<Vec3, kWays> ways{};
    for (int i = 0; i < kWays; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / kWays;
        ways[i] = Vec3(std::sin(a), 0, std::cos(a));
        room[i] = BotSight::Room(sight_.player, ways[i], kWayRoom) / kWayRoom;
    }
    Vec3 best = way_;
    float bestScore = -1e9f;
    for (int i = 0; i < kWays; ++i) {
        const float beside = 0.5f * (room[(i + 2) % kWays] + room[(i + kWays - 2) % kWays]);
        const float score = 3 * room[i] + beside + glm::dot(ways[i], pull) + 0.3f * glm::dot(ways[i], way_);
        if (score > bestScore) bestScore = score, best = ways[i];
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
