/*
 * Runs one zombie from set-up to removal. In game play Move chooses each frame between waiting,
 * approaching and attacking, and SetAnimState turns that choice into an animation number and an
 * agent speed. Damage enters through ApplyDamege, which alerts the zombie and puts it in the Hit
 * state; mb_Hitted then holds Move back until MakeHitFalse either releases the zombie or finds its
 * health gone and calls CallDead. CallDead takes effect once: it stops the body, reports the death
 * to the counters and the level, and schedules smoke and removal.
 */
#include "gameplay/ZombieController.h"

#include <algorithm>

#include "gameplay/CheckMapobject.h"
#include "gameplay/DevSettings.h"
#include "gameplay/ObstaclePush.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/render/Materials.h"

#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include "platform/nav/NavMeshAgent.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "frontend/Text_Effect.h"
#include "gameplay/WeaponManger.h"
#include "frontend/SoundManager.h"
#include "frontend/Sounds.h"

using State = ZombieController::e_ZombieState;

// MakeHitFalse and CallSmoke are also passed to Invoke as strings further down, so renaming either
// has to cover both places.
ZS_REFLECT(ZombieController) {
    t.field("Is_HumanType", &ZombieController::Is_HumanType);
    t.field("Is_Crawl", &ZombieController::Is_Crawl);
    t.field("m_ZombieState", &ZombieController::m_ZombieState);
    t.field("m_BehaviorType", &ZombieController::m_BehaviorType);
    t.field("mb_CanRespondinStart", &ZombieController::mb_CanRespondinStart);
    t.field("m_Agent", &ZombieController::m_Agent);
    t.field("m_Animator", &ZombieController::m_Animator);
    t.field("mlist_Rigid", &ZombieController::mlist_Rigid);
    t.field("_fMaxHealth", &ZombieController::_fMaxHealth).range(0.01, 1e6);  // 0: dead at its first frame
    t.field("_fCurrentHealth", &ZombieController::_fCurrentHealth);
    t.field("_fWalkSpeed", &ZombieController::_fWalkSpeed);
    t.field("_fRunSpeed", &ZombieController::_fRunSpeed);
    t.field("_fAttackDistance", &ZombieController::_fAttackDistance);
    t.field("scr_Player", &ZombieController::scr_Player);
    t.field("_gAttackObj", &ZombieController::_gAttackObj);
    t.field("_dist", &ZombieController::_dist);
    t.field("_rand", &ZombieController::_rand);
    t.field("mb_CanAttack", &ZombieController::mb_CanAttack);
    t.field("mb_Hitted", &ZombieController::mb_Hitted);
    t.field("mb_Alerted", &ZombieController::mb_Alerted);
    t.field("_gHead", &ZombieController::_gHead);
    t.field("_gBlood", &ZombieController::_gBlood);
    t.field("_bcheckRun", &ZombieController::_bcheckRun);
    t.field("_int", &ZombieController::_int);
    t.field("mb_isDead", &ZombieController::mb_isDead);
    t.field("m_TextureType", &ZombieController::m_TextureType);
    t.field("mlist_BodyMesh", &ZombieController::mlist_BodyMesh);
    t.field("mlist_SkinMesh", &ZombieController::mlist_SkinMesh);
    t.field("mlist_BodyMaterials", &ZombieController::mlist_BodyMaterials);
    t.field("mlist_SkinMaterials", &ZombieController::mlist_SkinMaterials);
    t.field("_frand", &ZombieController::_frand);
    t.field("_sizeInc", &ZombieController::_sizeInc);
    t.field("_sizeDec", &ZombieController::_sizeDec);
    t.field("_isFixedSize", &ZombieController::_isFixedSize);
    t.op("Call_InitialSetup", &ZombieController::Call_InitialSetup);
    t.op("ApplyDamege", &ZombieController::ApplyDamege);
    t.op("MakeAlert", &ZombieController::MakeAlert);
    t.op("ApplyDamagetoOthers", &ZombieController::ApplyDamagetoOthers);
    t.op("MakeHitFalse", &ZombieController::MakeHitFalse);
    t.op("CallDead", &ZombieController::CallDead);
    t.op("Call_DestroyHead", &ZombieController::Call_DestroyHead);
    t.op("CallSmoke", &ZombieController::CallSmoke);
    t.op("SetAnimState", &ZombieController::SetAnimState);
}

void ZombieController::Call_InitialSetup() {
    ApplyMaterials(m_TextureType == e_TextureType::Texture_1 ? 0 : 1);
    // _sizeInc wins if both size flags are set. _isFixedSize overrides the scale with 2
    // afterwards, but _frand keeps the rolled number.
    if (_sizeInc) _frand = zs::Random::Real(0.6f, 1.0f);
    else if (_sizeDec) _frand = zs::Random::Real(0.3f, 0.41f);
    else _frand = zs::Random::Real(0.8f, 1.4f);
    transform().SetLocalScale(zs::Vec3(_frand));
    if (_isFixedSize) transform().SetLocalScale(zs::Vec3(2));
}

void ZombieController::Start() {
    _fCurrentHealth = _fMaxHealth;
    if (auto* agent = GetComponent<zs::NavMeshAgent>()) m_Agent = agent;
    // The animator may sit on the model below the root; then content links it.
    if (auto* animator = GetComponent<zs::Animator>()) m_Animator = animator;
    scr_Player = static_cast<Playercontrol*>(Playercontrol::Obj);
    // Bones stay kinematic while the zombie lives, so the animation poses them; CallDead hands
    // them to physics.
    if (Is_HumanType) SetRagdoll(false);
}

// ---- animation numbers ----------------------------------------------------------------

void ZombieController::SetAnimCount(int n) {
    _rand = n;
    if (auto* animator = m_Animator.get()) animator->SetInteger("AnimCount", n);
}

// The numbers must match the AnimCount values the animator expects. The ranges include both ends,
// so 10 to 13 means four human attacks.
int ZombieController::AttackAnimNumber() const {
    if (!Is_HumanType) return zs::Random::IntInclusive(4, 6);
    return Is_Crawl ? 24 : zs::Random::IntInclusive(10, 13);
}

void ZombieController::SetAnimState(e_ZombieState s) {
    // Move asks for a state every frame. Without this return a walking zombie would roll a new
    // random animation each frame, and a hit during a hit would restart the reaction.
    if (s == m_ZombieState) return;
    m_ZombieState = s;
    const bool human = Is_HumanType;
    const bool crawl = Crawler();
    switch (s) {
    case State::Idle:
        SetAnimCount(!human ? 0 : crawl ? 21 : zs::Random::IntInclusive(0, 1));
        break;
    case State::Walk:
        SetAnimCount(!human ? 1 : crawl ? 22 : zs::Random::IntInclusive(2, 6));
        SetAgentSpeed(_fWalkSpeed);
        break;
    case State::Run:
        if (!human) break;  // a special zombie only remembers the state
        SetAnimCount(crawl ? 22 : zs::Random::IntInclusive(7, 9));
        SetAgentSpeed(crawl ? kCrawlSpeed : _fRunSpeed);
        break;
    case State::Hit:
        // Speed 0 holds the agent in place during the reaction, and mb_Hitted keeps Move from
        // choosing another state. A crawler is released by the timer after 0.2 s; any other zombie
        // stays held until MakeHitFalse is called.
        SetAnimCount(!human ? 2 : crawl ? 23 : zs::Random::IntInclusive(14, 16));
        SetAgentSpeed(0);
        if (auto* animator = m_Animator.get()) animator->SetBool("Hit", true);
        mb_Hitted = true;
        if (crawl) Invoke("MakeHitFalse", 0.2f);
        break;
    case State::Dead:
        if (human) break;  // the ragdoll takes over
        SetAnimCount(3);
        PlayDeathSound();
        break;
    // Attack only records the state here; Move picks the attack animation itself, right after this
    // call.
    case State::None:
    case State::Attack:
        break;
    }
}

// ---- every frame ------------------------------------------------------------------------

void ZombieController::Update() {
    // Read before the game state is tested, so the keys also work outside game play.
    DevKeys();
    if (!InGamePlay()) return;
    Move();
    // Walking into static furniture: physics reports nothing between it and kinematic bones.
    // A walker covers a few centimetres a frame: feeling every 4th frame (the crowd spread
    // over them) finds each touch all the same.
    const bool feel = (zs::Time::frameCount() + instanceId()) % ObstaclePush::kFeelEvery == 0;
    // A zombie that stands, has no agent or is dead feels for nothing. The instance id shifts the
    // turn: with a period of 4, id 6 feels at frames 10 and 14, id 7 at frames 9 and 13.
    if (const zs::NavMeshAgent* agent = m_Agent.get();
        feel && agent && !mb_isDead && glm::length(agent->velocity()) > 0.1f)
        ObstaclePush::Touch(gameObject(), obstacle_);
}

void ZombieController::Move() {
    zs::Vec3 player{0};
    zs::Vec3 target{0};
    const zs::Vec3 here = transform().position();
    const bool havePlayer = PlayerPosition(player);

    // A zombie that does not respond from the start idles, facing the player, until its target
    // comes within kAlertDistance or a hit sets mb_Alerted. The alert takes effect on the next
    // frame, since this branch returns either way.
    if (!mb_CanRespondinStart && !mb_Alerted) {
        SetAnimState(State::Idle);
        if (havePlayer) FaceTarget(player);
        if (!TargetPosition(target)) return;
        _dist = glm::distance(here, target);
        if (_dist < kAlertDistance && !mb_CanAttack) mb_Alerted = true;
        return;
    }
    // While a hit plays out neither the destination nor _dist is updated.
    if (mb_Hitted) return;
    if (m_BehaviorType == e_BehaviorType::AttacktoPlayer && havePlayer) SetAgentDestination(player);
    if (!TargetPosition(target)) return;
    _dist = glm::distance(here, target);
    SetAgentAvoidance(_dist);

    if (_dist < _fAttackDistance) {
        // mb_CanAttack is true once an attack has begun. It makes the lines below run once per
        // approach, so the attack animation is not rolled again each frame; leaving the attack
        // distance or MakeHitFalse clears it.
        if (mb_isDead || mb_CanAttack) return;
        SetAgentSpeed(0);
        SetAnimState(State::Attack);
        mb_CanAttack = true;
        if (havePlayer) FaceTarget(player);
        SetAnimCount(AttackAnimNumber());
        return;
    }
    // Health can be used up before CallDead has run. Such a zombie must not set off walking in the
    // meantime.
    if (mb_isDead || _fCurrentHealth <= 0) return;
    mb_CanAttack = false;
    // A zombie that responds from the start approaches at a walk until something alerts it; only
    // then can it run.
    if (mb_CanRespondinStart && !mb_Alerted) {
        SetAgentSpeed(_fWalkSpeed);
        SetAnimState(State::Walk);
        return;
    }
    // Walk or run is rolled once and kept in _int, so a human zombie does not change its gait from
    // frame to frame or after a hit.
    if (Is_HumanType && !_bcheckRun) {
        _bcheckRun = true;
        _int = zs::Random::IntInclusive(0, 1);
    }
    SetAnimState(Is_HumanType && _int == 1 ? State::Run : State::Walk);
}

void ZombieController::FaceTarget(zs::Vec3 target) {
    zs::Vec3 d = target - transform().position();
    d.y = 0;  // turn about the vertical only, so the body stays upright
    // Normalizing a near-zero vector would give NaN and spoil the rotation. The limit is on the
    // squared length, so it means about 0.0001 units.
    if (glm::dot(d, d) < 1e-8f) return;
    transform().SetRotation(zs::LookRotation(glm::normalize(d)));
}

void ZombieController::DevKeys() {
    if (!DevSettings::devKeys) return;
    if (DevSettings::KeyDown('P')) SetAnimState(State::Walk);
    if (DevSettings::KeyDown('A')) m_ZombieState = State::Attack;
    if (DevSettings::KeyDown('H')) {
        // 50 is below 100, so this shows a damage number and leaves the head on, although _shot is
        // 1.
        ApplyDamege(50, 1);
        SetAnimState(State::Hit);
    }
    if (DevSettings::KeyDown('L')) Call_DestroyHead();
}

// ---- damage and death -------------------------------------------------------------------

void ZombieController::ApplyDamege(float _dmgval, int _shot) {
    // A body hit that uses up the health does not kill at once: death follows from MakeHitFalse,
    // or from the next hit through this branch.
    if (_fCurrentHealth <= 0) {
        if (!mb_isDead) CallDead();
        return;
    }
    if (mb_isDead) return;
    mb_Alerted = true;
    _fCurrentHealth -= _dmgval;
    SetAnimState(State::Hit);
    if (!HasDamageText()) return;
    // With _shot 1, damage 99 only shows a number, while 100, the gun's kHeadDamage, goes on to
    // the head. With _shot 0 even a blast of 300 shows its number.
    if (_dmgval < 100 || _shot == 0) {
        ShowDamageNumber(static_cast<int>(_dmgval));
        return;
    }
    if (_shot == 1) {
        // Losing the head kills whatever health is left. From 150 health a head hit of 100 leaves
        // 50: the zombie dies and the headshot counts, but CountHeadshot gets false and shows no
        // effect.
        Call_DestroyHead();
        CountHeadshot(_fCurrentHealth <= 0);
    }
}

void ZombieController::Call_DestroyHead() {
    zs::GameObject* head = _gHead.get();
    // A zombie without a linked head is not killed here; it can still die through its health.
    if (!head) return;
    head->SetActive(false);
    if (auto* blood = _gBlood.get()) blood->SetActive(true);
    CallDead();
}

void ZombieController::MakeHitFalse() {
    mb_Hitted = false;
    if (auto* animator = m_Animator.get()) animator->SetBool("Hit", false);
    if (_fCurrentHealth > 0) {
        mb_CanAttack = false;
        // Leaving Hit matters as well: SetAnimState ignores a repeated state, so the next hit
        // would otherwise show no reaction.
        SetAnimState(State::Attack);  // the next frame decides: attack or move on
    } else {
        CallDead();
    }
}

// The distance to the player is not tested here, so the caller's timing decides whether a blow
// lands. A human zombie takes 5, a special one 15.
void ZombieController::ApplyDamagetoOthers() {
    if (m_BehaviorType != e_BehaviorType::AttacktoPlayer || !InGamePlay()) return;
    HurtPlayer(Is_HumanType ? 5 : 15);
}

void ZombieController::CallDead() {
    // Several paths lead here, and a second pass would count the kill again and schedule a second
    // smoke and removal.
    if (mb_isDead) return;
    if (Is_HumanType) {
        // The animator goes off before the bones are released, or it would keep posing them
        // against physics.
        if (auto* animator = m_Animator.get()) animator->SetEnabled(false);
        SetRagdoll(true);
    } else {
        // Has to come before m_ZombieState is set to Dead below; SetAnimState would then see no
        // change and skip the animation and the sound.
        SetAnimState(State::Dead);
    }
    // The body stays where it fell: an agent still walking would drag the ragdoll's bones
    // after it, or slide a death animation. It keeps its place in the crowd till removed.
    if (auto* agent = m_Agent.get()) {
        agent->SetStopped(true);  // its place in the crowd comes to a halt...
        agent->updatePosition = agent->updateRotation = false;  // ...and no longer moves the body
    }
    if (auto* map = GetComponent<CheckMapobject>())
        if (auto* icon = map->Iconobj.get()) icon->SetActive(false);
    // Set before ReportDeath, so anything the level check calls back already finds this zombie
    // dead.
    mb_isDead = true;
    m_ZombieState = State::Dead;
    ReportDeath();
    // Smoke at 1.6 s, removal at 2 s: the smoke starts while the body is still there and covers
    // its disappearance.
    Invoke("CallSmoke", 1.6f);
    gameObject().engine().Destroy(&gameObject(), 2);
}

void ZombieController::OnCollisionEnter(const zs::CollisionEvent& e) {
    // The push follows the zombie's facing, not the contact normal.
    if (e.gameObject) ObstaclePush::Push(*e.gameObject, transform().forward());
}

// ---- calls into other components --------------------------------------------------------

namespace {
[[maybe_unused]] const zs::GameObject* ObjectOf(const zs::GameObject* o) { return o; }
// The two overloads let RemoveObject serve lists of objects and lists of components alike. An
// empty entry yields null, which never equals the zombie, so it stays in the list.
[[maybe_unused]] const zs::GameObject* ObjectOf(const zs::Component* c) {
    return c ? &c->gameObject() : nullptr;
}
template <class List>
[[maybe_unused]] void RemoveObject(List& list, const zs::GameObject* self) {
    std::erase_if(list, [self](const auto& e) { return ObjectOf(e) == self; });
}
}  // namespace

// Without a GameManager this is false, so zombies stand still and deal no damage.
bool ZombieController::InGamePlay() {
    GameManager* gm = GameManager::_instance;
    return gm && gm->m_GameState == GameManager::e_GameState::GamePlay;
}

bool ZombieController::PlayerPosition([[maybe_unused]] zs::Vec3& out) const {
    Playercontrol* player = scr_Player;
    if (!player) return false;
    out = player->transform().position();
    return true;
}

// False leaves `out` untouched, and Move then ends its frame without deciding anything. Only
// zombies that attack the player follow it; the others use _gAttackObj.
bool ZombieController::TargetPosition(zs::Vec3& out) const {
    if (m_BehaviorType == e_BehaviorType::AttacktoPlayer) return PlayerPosition(out);
    zs::GameObject* target = _gAttackObj.get();
    if (!target) return false;
    out = target->transform().position();
    return true;
}

void ZombieController::SetAgentSpeed([[maybe_unused]] float speed) {
    if (auto* agent = m_Agent.get()) agent->SetSpeed(speed);
}

void ZombieController::SetAgentDestination([[maybe_unused]] zs::Vec3 target) {
    if (auto* agent = m_Agent.get()) agent->SetDestination(target);
}

void ZombieController::SetAgentAvoidance(float distanceToTarget) {
    using Quality = zs::NavMeshAgent::ObstacleAvoidance;
    zs::NavMeshAgent* agent = m_Agent.get();
    if (!agent) return;
    const bool near = distanceToTarget < kAvoidDistance;
    agent->SetObstacleAvoidanceType(near ? Quality::Low : Quality::None);
    // Far zombies steer less often to save time. The division truncates: 2.5 times kSteerStretch
    // gives 2 before the clamp, and less than one stretch is raised to 1.
    agent->steerEvery = std::clamp(static_cast<int>(distanceToTarget / kSteerStretch), 1, kSteerEveryMost);
}

void ZombieController::HurtPlayer([[maybe_unused]] int damage) {
    if (Playercontrol* player = scr_Player) player->Checkhealth(damage);
}

bool ZombieController::HasDamageText() const {
    return static_cast<Text_Effect*>(Text_Effect::_instance) != nullptr;
}

void ZombieController::ShowDamageNumber([[maybe_unused]] int value) {
    Text_Effect* text = Text_Effect::_instance;
    if (!text) return;
    // Where the gun's last shot hit this zombie; a blast: its chest.
    zs::Vec3 at = transform().position() + zs::Vec3(0, kDamageNumberHeight, 0);
    // `hit` keeps the gun's last ray result, which may belong to something else. Without the owner
    // test, the number for a zombie caught in a blast could appear on whatever was shot last.
    if (const WeaponManger* gun = WeaponManger::myScript.get())
        if (zs::GameObject* hitObject = gun->hit.gameObject())
            if (hitObject->GetComponentInParent<ZombieController>() == this) at = gun->hit.point;
    text->Instantaite_Text(value, at);
}

void ZombieController::CountHeadshot([[maybe_unused]] bool killed) {
    if (killed)
        if (UIcontrol* ui = UIcontrol::Obj) ui->Call_HeadshotEffect();
    UIcontrol::Noofheadshots += 1;
}

void ZombieController::ReportDeath() {
    // Counted before the level is looked up, so a kill counts even with no level, and Check_LC
    // already sees the new total.
    UIcontrol::Noofenemieskilled += 1;
    // No running level in the first seconds of a scene: nothing to count against.
    GameManager* gm = GameManager::_instance;
    LevelInfo* level = gm ? static_cast<LevelInfo*>(gm->scr_levelInfo) : nullptr;
    if (!level) return;
    if (level->m_LevelType == LevelInfo::e_LevelType::TargetBased) {
        // A negative wave number turns into a huge unsigned one and fails the bounds test below,
        // so it never indexes the list.
        const auto wave = static_cast<std::size_t>(level->_iCurrentWave);
        if (wave < level->m_LevelData.m_Waves.size())
            RemoveObject(level->m_LevelData.m_Waves[wave].mlsit_ZombiesinWave, &gameObject());
    } else {
        RemoveObject(level->mlsit_ZombiesinLevel, &gameObject());
    }
    // Called after the removal, so the check finds the lists without this zombie.
    level->Check_LC();
}

void ZombieController::CallSmoke() {
    if (GameManager* gm = GameManager::_instance) gm->Call_SmokeEffect(transform().position());
}

void ZombieController::PlayDeathSound() {
    SoundManager* sm = SoundManager::Instance;
    if (sm && sm->m_SoundManager) sm->m_SoundManager->PlaySound(1);
}

void ZombieController::ApplyMaterials(int index) {
    const auto dress = [index](const std::vector<zs::Ref<zs::MeshRenderer>>& meshes,
                               const std::vector<std::shared_ptr<zs::Material>>& materials) {
        // With too few materials the meshes keep what they wear. The material is shared, not
        // copied, so changing it later would show on every zombie that wears it.
        if (static_cast<std::size_t>(index) >= materials.size()) return;
        for (const auto& mesh : meshes)
            if (auto* m = mesh.get()) m->SetSharedMaterial(materials[index]);
    };
    dress(mlist_BodyMesh, mlist_BodyMaterials);
    dress(mlist_SkinMesh, mlist_SkinMaterials);
}

// Kinematic is the opposite of falling: true lets gravity and contacts move the bones, false
// leaves them to the animation.
void ZombieController::SetRagdoll(bool falling) {
    for (const auto& body : mlist_Rigid)
        if (auto* rb = body.get()) rb->SetKinematic(!falling);
}
