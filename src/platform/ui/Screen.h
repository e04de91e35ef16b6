#pragma once
// Size of the screen the UI and the cameras lay out for. The app sets it: the window on
// start-up and on every resize, the headless runner from its command line.

namespace zs {

class Screen {
public:
    /// Pixels.
    static int width();
    static int height();
    /// Dots per inch; 160 is a medium-density phone.
    static float dpi();
    /// Width and height are clamped to at least 1 pixel, dpi to at least 1.
    static void Set(int width, int height, float dpi = 160);
    /// Bumped by every Set; rect-transform caches compare it.
    static unsigned version();
};

}  // namespace zs
