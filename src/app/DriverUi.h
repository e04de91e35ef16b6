#pragma once
// Driver commands on the user interface: label (text), image (fill, colour, sprite),
// button (interactable); and how the driver reads a label for "until".

#include <string>

namespace zs {

class Driver;
class GameObject;

class DriverUi {
public:
    static void Register(Driver& driver);
    /// The text of the object's Text label.
    static bool LabelText(const GameObject& go, std::string& out);
};

}  // namespace zs
