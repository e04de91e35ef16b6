#pragma once
// The fonts the UI draws with (Debian's fonts-dejavu-core): text on screen in the regular
// face, words painted into generated sprites (banner titles) in the bold one.

namespace zs {

inline constexpr const char* kUiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kUiBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace zs
