/*
 * Drives the input system through SDL's own event queue and checks what Input reports. A helper
 * fills an SDL_Event and pushes it, Frame steps the engine so that the source drains the queue,
 * and the test then reads touches, keys and pointer state. Expected positions follow from the 800
 * x 600 size given to the source, with y counted from the bottom. The queue belongs to the whole
 * process, so each test starts SDL, flushes it and shuts SDL down again.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "InputTestKit.h"
#include "platform/input/SdlInputSource.h"

namespace zs::test {
namespace {

// SDL's event queue without a window: events are pushed as the OS would deliver them.
class SdlInput : public InputFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the input system whose source is replaced below.
        InputFixture::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        system->SetSource(std::make_unique<SdlInputSource>(800, 600));
    }
    // Runs before the fixture's engine member is destroyed, so the source is still alive when SDL
    // shuts down and is destructed only afterwards.
    void TearDown() override { SDL_Quit(); }

    // SDL_PushEvent copies the event, so a local one is enough. It returns 1 when queued, 0 when
    // filtered out and a negative value on error. A failed ASSERT leaves only this helper, not the
    // calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union and the motion and button structs are laid out differently, so the
        // fields must be written through the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Coordinates are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Only the keycode is set and the scancode stays zero, so these tests depend on the source
    // looking keys up by keycode.
    static void KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        Push(e);
    }
};

TEST_F(SdlInput, MouseIsFingerZeroWithBottomLeftOrigin) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Pixel rows are flipped: 600 - 1 - 20 = 579. Moving from SDL row 20 up to row 10 below
    // therefore gives a delta of +10 in y.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 579));
    Mouse(SDL_MOUSEMOTION, 30, 10);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 10));
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 589));
    Mouse(SDL_MOUSEBUTTONUP, 30, 10);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Mouse(SDL_MOUSEMOTION, 50, 50);  // hover: no touch
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vec2(50, 549));
}

TEST_F(SdlInput, TouchesGetSmallIdsAndScreenPixels) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // SDL's mouse echo of the touch
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A touch is scaled and flipped as a fraction: 0.25 * 800 = 200 and (1 - 0.25) * 600 = 450,
    // without the extra pixel taken off for the mouse.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 450));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(200, 0));
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);  // takes the freed id 0
    Frame();
    // The released touch has left the list, so finger 42 moves to index 0 and keeps id 1, while
    // the new finger sits at index 1 with id 0. An index is not a finger id.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(SdlInput, KeyboardAndTheBackKey) {
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK);
    KeyEvent(SDL_KEYDOWN, SDLK_d);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // A repeat must not count as a fresh press: GetButtonDown turns false while GetButton stays
    // true.
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1);  // auto-repeat
    KeyEvent(SDL_KEYUP, SDLK_d);
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(SdlInput, CapturedMouseMovesByDeltasAndItsButtonsAreKeys) {
    // A new source is installed to get a typed pointer, needed below for SetCaptured and Feed.
    auto* sdl = system->SetSource(std::make_unique<SdlInputSource>(800, 600));
    auto button = [](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        Push(e);
    };
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::lastDevice(), InputDevice::MouseKeyboard);  // the mouse, not a finger
    sdl->SetCaptured(true);  // no window here: SDL refuses, the source still switches
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);  // the held press goes away

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 5;
    move.motion.yrel = -3;
    Push(move);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mouseDelta(), Vec2(5, 3));  // y up
    EXPECT_TRUE(Input::GetKeyDown(Key::Mouse0));
    // A frame without events: motion is per frame and falls back to zero, while the button stays
    // held.
    Frame();
    EXPECT_EQ(Input::mouseDelta(), Vec2(0, 0));
    EXPECT_TRUE(Input::GetKey(Key::Mouse0));
    sdl->SetCaptured(false);  // a held button is let go with the capture
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Mouse0));
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);  // the right button is a key in both modes
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Mouse1));
    EXPECT_EQ(Input::touchCount(), 0);

    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);

    // Capture is requested through Input this time. Losing focus must release it, and regaining
    // focus must restore it without a second request.
    Input::SetPointerCaptured(true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl->Feed(focus);  // window events come through the app's event pump
    Frame();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_FALSE(Input::pointerCaptured());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    sdl->Feed(focus);
    Frame();
    EXPECT_TRUE(Input::pointerCaptured());
}

TEST_F(SdlInput, LeavesOtherEventsForTheApp) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued ahead of the key, so the source has to get past an event it does not handle to reach
    // P, and must leave that event in the queue.
    Push(quit);
    KeyEvent(SDL_KEYDOWN, SDLK_p);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    SDL_Event left{};
    ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(left.type, static_cast<Uint32>(SDL_QUIT));
}

}  // namespace
}  // namespace zs::test
