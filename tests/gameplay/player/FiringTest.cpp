// Firing, the magazine and the reload, zoom and the field of view.

#include "PlayerScene.h"

namespace player_test {
namespace {

TEST_F(PlayerScene, AnEmptyMagazineReloadsForTwoAndAHalfSecondsWithoutFiring) {
    gun->MagazineSize = 3;
    pc->IsFireing = true;
    Seconds(0.5f);
    EXPECT_TRUE(pc->IsReloading);
    EXPECT_TRUE(gun->Isreloading);
    // Firing for half a second spends the three rounds and starts the reload. The trigger stays
    // held, so a count still at 3 shows that the reload blocks further shots.
    EXPECT_EQ(gun->FiredBullets, 3) << "no attempt reaches the gun during the reload";
    EXPECT_FALSE(muzzle->activeSelf());

    // Raised while the reload is still running, so the refilled gun can't run dry again before the
    // checks 2.4 seconds later. With 3 rounds a second reload could be under way by then.
    gun->MagazineSize = 1000;
    Seconds(2.4f);
    EXPECT_FALSE(pc->IsReloading);
    EXPECT_FALSE(gun->Isreloading);
    EXPECT_GT(gun->FiredBullets, 0) << "fires again after the refill";
    EXPECT_TRUE(muzzle->activeSelf());

    pc->Stopfire();
    Frames(1);
    EXPECT_FALSE(muzzle->activeSelf());
}

TEST_F(PlayerScene, ShootingSwitchesTheRigAnimationAndIdleMovesItOnlyWhileZoomedAndWalking) {
    pc->IsFireing = true;
    Frames(1);
    EXPECT_TRUE(rigAnim->GetBool("IsFiring"));
    EXPECT_FALSE(rigAnim->GetBool("Ismoving"));

    pc->IsFireing = false;
    script->SetAxis("Horizontal", 1);
    Frames(1);
    EXPECT_FALSE(rigAnim->GetBool("IsFiring"));
    EXPECT_FALSE(rigAnim->GetBool("Ismoving"));
    // The sideways axis is still held at 1 from the step before, so zooming is the one thing that
    // changes between the two Ismoving checks.
    pc->Zoombuttonclicked();
    Frames(1);
    EXPECT_TRUE(rigAnim->GetBool("Ismoving"));
}

struct ReloadCase {
    const char* name;
    bool zoomed;
    bool sniper;
};

class ZoomAndReload : public PlayerScene, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ZoomAndReload, TheZoomStateBeforeAReloadIsRestoredAfterIt) {
    const ReloadCase& c = GetParam();
    pc->Issnipergun = c.sniper;
    // A sniper zoom is seen through the scope flag in the fake links, an assault zoom through the
    // active state of the overlay object. The lambda reads the current state on each call, so it
    // serves before, during and after the reload.
    auto overlayShown = [&] { return c.sniper ? links.scope : gunZoomOverlay->activeSelf(); };
    if (c.zoomed) {
        pc->Zoombuttonclicked();
        // The overlay appears with a delay after the zoom button, so checking in the same frame
        // would be too early.
        Seconds(0.5f);
        ASSERT_TRUE(overlayShown());
        EXPECT_FALSE(links.crosshair);
        EXPECT_EQ(camera->cullingMask, pc->Zoomcameramask);
    }

    pc->Reloadnow();
    EXPECT_FALSE(pc->IsZoom);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(links.crosshair);
    EXPECT_EQ(camera->cullingMask, pc->Normalcammask);
    EXPECT_EQ(pc->Camzoffsetval, -1);
    EXPECT_EQ(pc->camspeedval, 2);
    // The waits bracket the reload: still running at 2.4 seconds, over at 2.9. The second wait
    // also leaves time for the delayed overlay to come back when the zoom is restored.
    Seconds(2.4f);
    EXPECT_TRUE(pc->IsReloading);

    Seconds(0.5f);
    EXPECT_FALSE(pc->IsReloading);
    EXPECT_EQ(pc->IsZoom, c.zoomed);
    EXPECT_EQ(overlayShown(), c.zoomed);
    EXPECT_EQ(links.crosshair, !c.zoomed);
    EXPECT_EQ(camera->cullingMask, c.zoomed ? pc->Zoomcameramask : pc->Normalcammask);
    EXPECT_EQ(pc->Camzoffsetval, c.zoomed ? 2 : -1);
    EXPECT_EQ(pc->Camyoffsetval, c.zoomed ? 3.5f : 4);
}

INSTANTIATE_TEST_SUITE_P(
    States, ZoomAndReload,
    ::testing::Values(ReloadCase{"ZoomedAssault", true, false}, ReloadCase{"ZoomedSniper", true, true},
                      ReloadCase{"NotZoomed", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerScene, AZoomSwitchedOffWithinAQuarterSecondNeverShowsTheOverlay) {
    pc->Zoombuttonclicked();
    Seconds(0.1f);
    pc->Zoombuttonclicked();
    // Together with the first 0.1 seconds this goes well past the overlay delay, so a pending
    // switch-on that outlived the second click would show up here.
    Seconds(0.5f);
    EXPECT_FALSE(gunZoomOverlay->activeSelf());
    EXPECT_EQ(camera->cullingMask, pc->Normalcammask);
    EXPECT_TRUE(links.crosshair);
}

TEST_F(PlayerScene, FieldOfViewFollowsZoomAndTheAimThatOutlastsFiringByTwoSeconds) {
    gun->Fieldofviewvalue = 25;
    pc->Zoombuttonclicked();
    Seconds(2);
    EXPECT_NEAR(camera->fieldOfView, 25, 0.1f);

    pc->Zoombuttonclicked();
    pc->IsFireing = true;
    Seconds(2);
    EXPECT_NEAR(camera->fieldOfView, 40, 0.1f);

    pc->IsFireing = false;
    // 1.8 seconds is just inside the two-second aim, so the view must still be at 40. The next 2.2
    // seconds bring the total to 4, which leaves about 2 for the view to ease back to 60.
    Seconds(1.8f);
    EXPECT_TRUE(pc->IsShooting);
    EXPECT_NEAR(camera->fieldOfView, 40, 0.1f);
    Seconds(2.2f);
    EXPECT_FALSE(pc->IsShooting);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.1f);
}

}  // namespace
}  // namespace player_test
