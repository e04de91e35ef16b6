/*
 * Reads a label through type info: the first component with a "text" field decides, and a
 * non-string value gives false, leaving out untouched.
 */
#include "app/DriverUi.h"

#include <nlohmann/json.hpp>

#include "app/DriverTargets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeInfo.h"

namespace zs {

bool DriverUi::LabelText(GameObject& go, std::string& out) {
    Component* c = DriverTargets::WithField(go, "text");
    if (!c) return false;
    nlohmann::json v = c->Type().FindField("text")->get(c);
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

}  // namespace zs
