#pragma once
// How the driver reads user-interface objects.

#include <string>

namespace zs {

class GameObject;

class DriverUi {
public:
    /// The text of the object's label: the first component with a string field "text".
    static bool LabelText(GameObject& go, std::string& out);
};

}  // namespace zs
