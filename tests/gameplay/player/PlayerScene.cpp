/*
 * Builds the small world the player tests run in: engine systems, a joystick, a floor, a character
 * with a gun, and the camera rig. The constructor installs the fake links and the scripted input,
 * creates the objects, connects their components and then runs two frames, so a test starts from a
 * running scene. Tests drive the script and the components, advance time and read the results from
 * the scene's pointers, the recorded link calls and the log. The links are shared by the whole
 * process, so the destructor takes the fake out again.
 */
#include "PlayerScene.h"

#include "gameplay/CollisionHandler.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace player_test {
namespace {

std::shared_ptr<const zs::AnimatorController> Controller(const char* file) {
    zs::ControllerLoad load =
        zs::ControllerLoader::LoadFile(std::string(ZS_SOURCE_DIR "/content/anim/") + file);
    // A failed load marks the test as failed and prints the loader's error, but doesn't stop it:
    // the function still returns whatever controller the load holds.
    EXPECT_TRUE(load) << load.error;
    return load.controller;
}

zs::GameObject* Child(zs::Engine& e, const char* name, zs::GameObject* parent, zs::Vec3 local) {
    // The parent is given at creation and the position is set afterwards in the parent's space, so
    // the offset moves and turns with the parent.
    zs::GameObject* go = e.CreateObject(name, &parent->transform());
    go->transform().SetLocalPosition(local);
    return go;
}

zs::RectTransform* UiRect(zs::GameObject* go, zs::Vec2 anchor, zs::Vec2 pivot, zs::Vec2 pos,
                          zs::Vec2 size) {
    auto* rt = go->AddComponent<zs::RectTransform>();
    // Both anchors sit on the same point, so the rectangle doesn't stretch with its parent and the
    // size delta is its full size in pixels.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    go->AddComponent<zs::Image>();
    return rt;
}

// Registers builders under fixed names. It has to run before the constructor looks the two
// templates up with Find to fill the player's prefab fields.
void RegisterTemplates() {
    zs::Templates::Register("TestGrenade", [](zs::Engine& e) {
        zs::GameObject* g = e.CreateObject("TestGrenade");
        g->AddComponent<zs::SphereCollider>()->SetRadius(0.1f);
        g->AddComponent<zs::Rigidbody>()->SetMass(2);
        return g;
    });
    zs::Templates::Register("TestTimeBomb", [](zs::Engine& e) {
        zs::GameObject* b = e.CreateObject("TestTimeBomb");
        b->SetTag("TimeBomb");
        // A yaw of 90 differs from the character's own, so a test can tell a bomb that kept the
        // template's rotation from one turned to a wall.
        b->transform().SetEulerAngles({0, 90, 0});
        return b;
    });
}

}  // namespace

int FakeLinks::Count(std::string_view call) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise. The whole text must match, including the
    // message of a ResumeOffer entry.
    for (const std::string& c : calls) n += c == call;
    return n;
}

PlayerScene::PlayerScene() {
    zs::Log::SetEcho(false);
    // Drops log lines left by earlier tests, so InfoLines() starts from an empty log.
    zs::Log::Drain();
    zs::Prefs::Use(nullptr);
    zs::Screen::Set(1000, 500);
    PlayerLinks::Use(&links);
    RegisterTemplates();

    auto* input = static_cast<zs::InputSystem*>(engine.AddSystem(std::make_unique<zs::InputSystem>()));
    // The input system takes ownership of the source. script is a plain pointer to it, usable as
    // long as the system keeps that source.
    script = input->SetSource(std::make_unique<zs::ScriptedInputSource>());
    ui = static_cast<zs::UiEventSystem*>(engine.AddSystem(std::make_unique<zs::UiEventSystem>()));
    // The UI gets its touches from the same input as the gameplay code, so one scripted finger
    // reaches both the joystick and the camera drag.
    ui->SetTouchSource([](std::vector<zs::Touch>& out) {
        for (int i = 0; i < zs::Input::touchCount(); ++i) out.push_back(zs::Input::GetTouch(i));
    });
    engine.AddSystem(std::make_unique<zs::PhysicsWorld>());
    engine.AddSystem(std::make_unique<zs::AnimationSystem>());

    // UI: the joystick in the lower-left corner.
    zs::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<zs::Canvas>();
    canvas->AddComponent<zs::GraphicRaycaster>();
    zs::GameObject* stickObj = engine.CreateObject("Joystick", &canvas->transform());
    // The pivot is the lower-right corner, placed at (300, 50) from the canvas's lower-left. With
    // a size of 200 the background spans x 100 to 300 and y 50 to 250.
    UiRect(stickObj, {0, 0}, {1, 0}, {300, 50}, {200, 200});
    zs::GameObject* knob = engine.CreateObject("Knob", &stickObj->transform());
    UiRect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    stick = stickObj->AddComponent<Virtualjoystick>();

    // One unit thick and centred at -0.5, so the walking surface is at y 0.
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});

    // The character, facing +z, standing on the floor.
    zs::GameObject* playerRig = engine.CreateObject("PlayerRig");
    character = engine.CreateObject("Character", &playerRig->transform());
    character->SetLayer(8);
    character->SetTag("Player");
    // Half the height of 2 is 1, so the extra 0.05 keeps the feet just clear of the floor instead
    // of starting inside it.
    character->transform().SetPosition({0, 1.05f, 0});
    auto* cc = character->AddComponent<zs::CharacterController>();
    cc->height = 2;
    cc->radius = 0.4f;
    anim = character->AddComponent<zs::Animator>();
    anim->SetController(Controller("player.json"));
    Child(engine, "Chest", character, {0, 0.4f, 0});
    Child(engine, "Head", character, {0, 0.8f, 0});
    cameraTarget = Child(engine, "Cameratarget", character, {0.7f, 3.75f, -1});
    zs::GameObject* aim = Child(engine, "Target", character, {0, 1, 30});
    zs::GameObject* hand = Child(engine, "Granadepos", character, {0.3f, 0.5f, 0.6f});
    leftHand = Child(engine, "Lefthandobj", character, {-0.2f, 0.2f, 0.5f});
    zs::GameObject* gunObj = Child(engine, "Gun", character, {0.3f, 0.3f, 0.4f});
    gunObject = gunObj;
    gun = gunObj->AddComponent<WeaponManger>();
    // Large enough that ordinary firing tests don't run into a reload. The reload test lowers it
    // itself.
    gun->MagazineSize = 1000;
    muzzle = Child(engine, "Muzzle", gunObj, {0, 0, 0.5f});
    gun->Muzzleflareobj = muzzle;
    gunZoomOverlay = Child(engine, "AssaultZoom", character, {0, 0, 0});
    gunZoomOverlay->SetActive(false);

    zs::GameObject* rigObj = Child(engine, "CamRig", character, {0, 0, 0});
    rigAnim = rigObj->AddComponent<zs::Animator>();
    rigAnim->SetController(Controller("camera_rig.json"));
    cameraHome = Child(engine, "Maincameraobj", rigObj, {0, 0, 0});
    zs::GameObject* camObj = Child(engine, "Camera", cameraHome, {0, 0, 0});
    camera = camObj->AddComponent<zs::Camera>();
    // Starts at the camera's home with no offset. A test that wants the wall rays cast from the
    // head moves it under the character.
    zs::GameObject* rayPos = Child(engine, "RayPos", cameraHome, {0, 0, 0});

    rig = rigObj->AddComponent<Camfollow>();
    rig->CamAnim = rigAnim;
    rig->Mainplayerobj = character;
    rig->_cameraobj = camera;
    rig->Radius = 3;
    rig->Targetobj = cameraTarget;
    rig->Maincameraobj = cameraHome;
    rig->RayPos = rayPos;

    // Both components are created before any wiring, because each holds a pointer to the other.
    pc = character->AddComponent<Playercontrol>();
    pm = character->AddComponent<Playermovement>();
    character->AddComponent<CollisionHandler>();
    pc->Mainpalyerobj = character;
    pc->_Anim = anim;
    pc->Target = aim;
    pc->Cameratarget = cameraTarget;
    pc->_Camfollowref = rig;
    pc->Allguns.emplace_back(gunObj);
    pc->Allassaultgunszoom.emplace_back(gunZoomOverlay);
    pc->_playermovementref = pm;
    // The two masks share no bit, so the camera's culling mask tells a test which view is active.
    pc->Normalcammask = 0x1;
    pc->Zoomcameramask = 0x2;
    pc->Granadeprefab = zs::Templates::Find("TestGrenade");
    pc->Granadepos = hand;
    pc->TimeBombprefab = zs::Templates::Find("TestTimeBomb");
    pc->Lefthandobj = leftHand;
    pm->Playeranim = anim;
    pm->_Joystick = stick;
    pm->_playercontrolref = pc;
    pm->controller = cc;
    pm->mycamera = camObj;
    pm->jumpinterval = 0.1f;

    // Runs after the last reference is set, so the first updates find the scene fully connected.
    Frames(2);
}

// The fake is a member of this scene and dies with it. The destructor body runs before the members
// are destroyed, so the shared pointer is cleared while the fake still exists.
PlayerScene::~PlayerScene() { PlayerLinks::Use(nullptr); }

// pos is the centre in world space, so a crate of height 1 needs y 0.5 to stand on the floor. The
// box has a collider but no body, so tests that need one add it themselves.
zs::GameObject* PlayerScene::Box(const char* name, zs::Vec3 pos, zs::Vec3 size, const char* tag) {
    zs::GameObject* go = engine.CreateObject(name);
    go->SetTag(tag);
    go->transform().SetPosition(pos);
    go->AddComponent<zs::BoxCollider>()->SetSize(size);
    return go;
}

void PlayerScene::Enter(Playercontrol::Playerstates s) {
    switch (s) {
        case Playercontrol::Playerstates::Normal: pc->Idlenow(); break;
        case Playercontrol::Playerstates::Crouch: pc->Crouchnow(); break;
        case Playercontrol::Playerstates::Prone: pc->Pronenow(); break;
    }
}

int PlayerScene::CountNamed(std::string_view name) const {
    int n = 0;
    // Skips empty slots and objects already queued for destruction, which stay in the engine's
    // list for a while after Destroy.
    for (const auto& o : engine.objects())
        if (o && o->name() == name && !o->destroyQueued()) ++n;
    return n;
}

std::vector<std::string> PlayerScene::InfoLines() {
    std::vector<std::string> out;
    // Draining empties the log, so a call returns the lines since the previous drain. Lines of
    // other levels are discarded along with it, and a test can call this once just to clear the
    // log.
    for (const zs::LogLine& l : zs::Log::Drain())
        if (l.level == zs::LogLevel::Info) out.push_back(l.text);
    return out;
}

}  // namespace player_test
