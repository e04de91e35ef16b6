#include "gameplay/DevSettings.h"

#include "platform/input/Input.h"

bool DevSettings::devKeys = false;

bool DevSettings::KeyDown(char letter) {
    if (!devKeys || letter < 'A' || letter > 'Z') return false;
    // 'T' becomes key A plus 19, which relies on the letter keys being numbered in alphabetical
    // order.
    const auto key = static_cast<zs::Key>(static_cast<int>(zs::Key::A) + (letter - 'A'));
    return zs::Input::GetKeyDown(key);
}
