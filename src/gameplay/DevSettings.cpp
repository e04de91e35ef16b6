#include "gameplay/DevSettings.h"

#if __has_include("platform/input/Input.h")
#include "platform/input/Input.h"
#endif

bool DevSettings::devKeys = false;

bool DevSettings::KeyDown([[maybe_unused]] char letter) {
    if (!devKeys || letter < 'A' || letter > 'Z') return false;
#if __has_include("platform/input/Input.h")
    const auto key = static_cast<zs::Key>(static_cast<int>(zs::Key::A) + (letter - 'A'));
    return zs::Input::GetKeyDown(key);
#else
    return false;
#endif
}
