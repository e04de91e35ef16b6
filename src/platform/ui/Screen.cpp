/*
 * Holds the screen size and density as process-wide values; Set bumps the version even when
 * nothing differs, so cached layouts are recomputed on their next read.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

namespace zs {
namespace {
int gWidth = 1920;
int gHeight = 1080;
float gDpi = 160;
unsigned gVersion = 1;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }
unsigned Screen::version() { return gVersion; }

void Screen::Set(int width, int height, float dpi) {
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
    gDpi = std::max(dpi, 1.0f);
    ++gVersion;
}

}  // namespace zs
