/*
 * Builds the armed scene that the weapon tests run in and gives them ways to look at it. The
 * constructor registers the object templates, adds a headless audio device, fills in the pools and
 * the gun's references, then switches the gun off and on so that it sets itself up against them.
 * Tests place a target, fire, and read the results back through Effects, Shells and Sounds. The
 * first two look at the current scene, while Sounds empties the recording each time it is called.
 */
#include "WeaponScene.h"

#include "gameplay/shell.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace weapons_test {
namespace {

void RegisterTemplates() {
    for (const char* name : {"TestBlood", "TestImpact"})
        zs::Templates::Register(name, [name](zs::Engine& e) { return e.CreateObject(name); });
    zs::Templates::Register(kShellName, [](zs::Engine& e) {
        zs::GameObject* s = e.CreateObject(kShellName);
        s->AddComponent<zs::SphereCollider>()->SetRadius(0.02f);
        s->AddComponent<zs::Rigidbody>()->SetMass(1);
        s->AddComponent<zs::AudioSource>()->playOnAwake = false;
        s->AddComponent<shell>()->shellsounds = {"shell_drop_1", "shell_drop_2", "shell_drop_3"};
        return s;
    });
}

}  // namespace

WeaponScene::WeaponScene() {
    RegisterTemplates();
    auto* sound = static_cast<zs::AudioSystem*>(engine.AddSystem(zs::AudioSystem::Headless()));
    audio = sound->headless();

    zs::GameObject* poolObj = engine.CreateObject("Poolmanager");
    pools = poolObj->AddComponent<Poolmanager>();
    // The order matters: Effects(0) and Effects(1) read the pools by these positions.
    pools->Allbulletobjects.resize(2);
    pools->Allbulletobjects[0].Objecttoinstantiate = zs::Templates::Find("TestBlood");
    pools->Allbulletobjects[1].Objecttoinstantiate = zs::Templates::Find("TestImpact");

    aim = engine.CreateObject("Aim");
    aim->transform().SetPosition(kAimFrom);
    port = engine.CreateObject("Shellport", &gunObject->transform());
    port->transform().SetLocalPosition({1, 0.5f, 0});
    fireSource = gunObject->AddComponent<zs::AudioSource>();
    fireSource->playOnAwake = false;

    gun->Camerobj = aim;
    gun->shell = zs::Templates::Find(kShellName);
    gun->shellPos = port;
    gun->fireSound = "shot_rifle";
    gun->fireAudioSource = fireSource;
    Reactivate(*gunObject);  // set up again, now that the pools exist
    // Drops whatever the set-up recorded, so a test's first Sounds() holds its own plays alone.
    Sounds();
}

WeaponScene::~WeaponScene() = default;

zs::GameObject* WeaponScene::Ahead(const char* tag) {
    return Box(tag, kAimFrom + zs::Vec3(0, 0, kTargetDistance), {2, 2, 0.5f}, tag);
}

ZombieController* WeaponScene::ZombieAhead(const char* partTag, zs::Vec3 at) {
    zs::GameObject* z = engine.CreateObject("Zombie");
    z->transform().SetPosition(at);
    auto* zombie = z->AddComponent<ZombieController>();
    // Set before the frame below, so that Start already sees it.
    zombie->Is_HumanType = false;
    zs::GameObject* part = engine.CreateObject(partTag, &z->transform());
    part->SetTag(partTag);
    part->AddComponent<zs::BoxCollider>()->SetSize({1, 1, 0.5f});
    Frames(1);  // Start: full health
    return zombie;
}

void WeaponScene::Reactivate(zs::GameObject& gunObj) {
    gunObj.SetActive(false);
    gunObj.SetActive(true);
    Frames(1);
}

std::vector<zs::GameObject*> WeaponScene::Effects(int index) const {
    std::vector<zs::GameObject*> out;
    // Entries whose object is gone give null and are skipped, as are pooled objects that are
    // switched off.
    for (const auto& r : pools->Allbulletobjects[index].Objectpool)
        if (zs::GameObject* go = r.get(); go && go->activeSelf()) out.push_back(go);
    return out;
}

std::vector<zs::GameObject*> WeaponScene::Shells() const {
    std::vector<zs::GameObject*> out;
    // Inactive shells count too, which the reuse test relies on; those queued for destruction do
    // not.
    for (const auto& o : engine.objects())
        if (o && o->name() == kShellName && !o->destroyQueued()) out.push_back(o.get());
    return out;
}

std::vector<zs::PlayRecord> WeaponScene::Sounds() {
    return audio->Drain();
}

}  // namespace weapons_test
