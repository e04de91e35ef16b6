/*
 * Gives each key its printable name by using the enum value as an index into a fixed table, so the
 * names must stand in the order of the Key enumerators.
 */
#include "platform/input/Key.h"

#include <array>

namespace zs {
namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames{
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2",
    "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space", "Escape",
    "Return", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "Mouse0", "Mouse1"};
}  // namespace

// A value past the table reads as "Unknown" instead of indexing outside it.
std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace zs
