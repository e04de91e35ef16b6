// Setting the gun up on every activation: characters switch guns by activating them.

#include "WeaponScene.h"
#include "gameplay/UIcontrol.h"
#include "platform/engine/Log.h"
#include "platform/ui/SpriteRegistry.h"

namespace weapons_test {
namespace {

TEST_F(WeaponScene, EachActivationTellsTheCharacterAndTheScreensWhichGunItHolds) {
    gun->Is_Sniper = true;
    gun->Scopeindexvalue = 2;
    links.calls.clear();
    Reactivate(*gunObject);
    EXPECT_TRUE(pc->Issnipergun);
    EXPECT_TRUE(anim->GetBool("IsSniper"));
    EXPECT_EQ(links.Count("ShowSniperControls:2"), 1);

    // A second gun taking over: not a sniper, so no zoom button or scope.
    zs::GameObject* rifleObj = engine.CreateObject("Rifle", &character->transform());
    rifleObj->SetActive(false);
    auto* rifle = rifleObj->AddComponent<WeaponManger>();
    rifle->Camerobj = aim;
    gunObject->SetActive(false);
    links.calls.clear();
    rifleObj->SetActive(true);
    Frames(1);
    EXPECT_FALSE(pc->Issnipergun);
    EXPECT_FALSE(anim->GetBool("IsSniper"));
    EXPECT_EQ(links.Count("ShowSniperControls:2"), 0);
    EXPECT_EQ(WeaponManger::myScript.get(), rifle);
    EXPECT_EQ(rifle->_Poolmanagerobj.get(), pools);
    EXPECT_EQ(rifle->_Playermovementref.get(), pm);

    // Back to the sniper: set up again.
    rifleObj->SetActive(false);
    gunObject->SetActive(true);
    Frames(1);
    EXPECT_TRUE(pc->Issnipergun);
    EXPECT_EQ(links.Count("ShowSniperControls:2"), 1);
}

TEST_F(WeaponScene, AShotInTheFrameOfTheActivationIsAlreadySetUp) {
    Ahead("Untagged");
    gun->Is_Sniper = true;
    gunObject->SetActive(false);
    gunObject->SetActive(true);
    gun->Firenow();  // before the gun's first update
    EXPECT_TRUE(pc->Issnipergun);
    EXPECT_EQ(Effects(WeaponManger::kImpactPool).size(), 1u);
}

// The default links reach the in-game screens when they exist.
class Screens : public WeaponScene {
  protected:
    Screens() {
        PlayerLinks::Use(nullptr);
        gun->Is_Sniper = true;
        for (const char* name : {"Scope_0", "Scope_1"})
            zs::SpriteRegistry::Add(
                std::make_shared<zs::Sprite>(name, 1, 1, std::vector<std::uint8_t>(4, 255)));
    }
    ~Screens() override { UIcontrol::Obj.reset(); }

    UIcontrol* Ui() {
        zs::GameObject* go = engine.CreateObject("UIcontrol");
        go->SetActive(false);  // only the references matter here
        auto* ui = go->AddComponent<UIcontrol>();
        ui->Zoombutton = engine.CreateObject("Zoombutton");
        ui->Zoombutton->SetActive(false);
        ui->Sniperscope = engine.CreateObject("Sniperscope")->AddComponent<zs::Image>();
        ui->Allsniperscopes = {"Scope_0", "Scope_1"};
        UIcontrol::Obj = ui;
        return ui;
    }
};

TEST_F(Screens, ASniperGunShowsTheZoomButtonAndItsScopeAndSkipsWithoutScreens) {
    Reactivate(*gunObject);  // no screens: nothing to show
    UIcontrol* ui = Ui();
    gun->Scopeindexvalue = 1;
    Reactivate(*gunObject);
    EXPECT_TRUE(ui->Zoombutton->activeSelf());
    EXPECT_EQ(ui->Sniperscope->spriteName(), "Scope_1");

    zs::Log::Drain();
    gun->Scopeindexvalue = 5;
    Reactivate(*gunObject);
    EXPECT_EQ(ui->Sniperscope->spriteName(), "Scope_1") << "an unknown scope keeps the last";
    bool named = false;
    for (const zs::LogLine& l : zs::Log::Drain())
        named |= l.text.find("sniper scope 5") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace weapons_test
