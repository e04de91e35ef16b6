#pragma once
// A zombie: a small state machine over its navigation agent and animator. It takes damage
// from shots and explosions, hurts the player when an attack lands (animation event), dies
// into a ragdoll (human type) or a death animation (special) and reports the kill to the
// running level. Damage never kills directly: a zombie at 0 health dies at its next damage,
// when its hit reaction ends, or at once when its head is destroyed.

#include <memory>
#include <vector>

#include "gameplay/ObstaclePush.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zs {
class Animator;
class GameObject;
class Material;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
}  // namespace zs
class Playercontrol;

class ZombieController : public zs::Component {
    ZS_COMPONENT(ZombieController)
public:
    enum class e_ZombieState : int { None = 0, Idle = 1, Walk = 2, Run = 3, Attack = 4, Hit = 5, Dead = 6 };
    enum class e_BehaviorType : int { AttacktoPlayer = 0, AttackOthers = 1 };
    enum class e_TextureType : int { Texture_1 = 0, Texture_2 = 1 };

    static constexpr float kAlertDistance = 8;
    static constexpr float kCrawlSpeed = 0.5f;
    /// Within this distance of its target (m) a zombie steers round the others; farther
    /// off it walks its path and the crowd only keeps bodies apart (a horde costs less).
    static constexpr float kAvoidDistance = 10;
    /// Steered every frame within two stretches of this many metres of its target, every
    /// n-th frame at n stretches (up to every kSteerEveryMost), coasting in between: about
    /// the same share of its way goes by between two steerings, near or far.
    static constexpr float kSteerStretch = 2;
    static constexpr int kSteerEveryMost = 6;
    static constexpr float kDamageNumberHeight = 1.5f;  ///< m above the feet: a blast's number

    bool Is_HumanType = true;
    bool Is_Crawl = false;
    e_ZombieState m_ZombieState = e_ZombieState::None;
    e_BehaviorType m_BehaviorType = e_BehaviorType::AttacktoPlayer;
    bool mb_CanRespondinStart = false;
    zs::Ref<zs::NavMeshAgent> m_Agent;
    zs::Ref<zs::Animator> m_Animator;
    std::vector<zs::Ref<zs::Rigidbody>> mlist_Rigid;
    float _fMaxHealth = 100;
    float _fCurrentHealth = 0;
    float _fWalkSpeed = 1;
    float _fRunSpeed = 3;
    float _fAttackDistance = 2;
    zs::Ref<Playercontrol> scr_Player;
    zs::Ref<zs::GameObject> _gAttackObj;
    float _dist = 0;
    int _rand = 0;
    bool mb_CanAttack = false;
    bool mb_Hitted = false;
    bool mb_Alerted = false;
    zs::Ref<zs::GameObject> _gHead;
    zs::Ref<zs::GameObject> _gBlood;
    bool _bcheckRun = false;
    int _int = 0;
    bool mb_isDead = false;
    e_TextureType m_TextureType = e_TextureType::Texture_1;
    std::vector<zs::Ref<zs::MeshRenderer>> mlist_BodyMesh;
    std::vector<zs::Ref<zs::MeshRenderer>> mlist_SkinMesh;
    std::vector<std::shared_ptr<zs::Material>> mlist_BodyMaterials;
    std::vector<std::shared_ptr<zs::Material>> mlist_SkinMaterials;
    float _frand = 0;
    bool _sizeInc = false;
    bool _sizeDec = false;
    bool _isFixedSize = false;

    /// Dresses and sizes the zombie; the spawners call it right after cloning.
    void Call_InitialSetup();
    /// `_shot` 1 marks a headshot, 0 anything else.
    void ApplyDamege(float _dmgval, int _shot);
    void MakeAlert() { mb_Alerted = true; }
    /// Attack animation event: the blow lands.
    void ApplyDamagetoOthers();
    /// Hit animation event (and 0.2 s after a crawler is hit): the reaction is over.
    void MakeHitFalse();
    void CallDead();
    void Call_DestroyHead();
    void CallSmoke();
    void SetAnimState(e_ZombieState s);

    /// "AnimCount" of an attack: human 10-13, crawler 24, special 4-6.
    int AttackAnimNumber() const;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const zs::CollisionEvent& e) override;

private:
    bool Crawler() const { return Is_HumanType && Is_Crawl; }
    void SetAnimCount(int n);
    void FaceTarget(zs::Vec3 target);
    void DevKeys();
    void Move();

    // Calls into other components; each skips when its instance is missing.
    static bool InGamePlay();
    bool PlayerPosition(zs::Vec3& out) const;
    bool TargetPosition(zs::Vec3& out) const;
    void SetAgentSpeed(float speed);
    void SetAgentDestination(zs::Vec3 target);
    void SetAgentAvoidance(float distanceToTarget);
    void HurtPlayer(int damage);
    void ShowDamageNumber(int value);
    bool HasDamageText() const;
    void CountHeadshot(bool killed);
    void ReportDeath();
    void PlayDeathSound();
    void ApplyMaterials(int index);
    void SetRagdoll(bool falling);

    ObstaclePush::Contact obstacle_;  // static furniture it walks into
};
