/*
 * Adds three read-only driver commands that report the state of a label, an image or a button as
 * JSON. Each one finds the object named in the request through DriverTargets, requires the
 * matching component on it and reads the values at that moment. LabelText offers the text lookup
 * to other code without raising an error.
 */
#include "app/DriverUi.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/DriverTargets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zs {
namespace {

// `what` is the wording for the message, as in "object 'A/B' has no Image". Fail must not return,
// because t is dereferenced right after it.
template <class T>
T& Require(const AutomationArgs& a, GameObject& go, const char* what) {
    T* t = go.GetComponent<T>();
    if (!t) a.Fail(fmt::format("object '{}' has no {}", go.path(), what));
    return *t;
}

nlohmann::json Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// False when the object has no Text, and `out` then keeps its old value.
bool DriverUi::LabelText(const GameObject& go, std::string& out) {
    const Text* t = go.GetComponent<Text>();
    if (!t) return false;
    out = t->text();
    return true;
}

void DriverUi::Register(Driver& d) {
    // The commands hold the Driver by reference and ask it for the engine on each call, so it must
    // outlive them.
    d.Add({"label", "a Text label's text and colour", {"object", "objectId"}, [&d](const AutomationArgs& a) {
        GameObject& go = DriverTargets::Object(a, d.engine());
        const Text& t = Require<Text>(a, go, "label (Text)");
        return nlohmann::json{{"text", t.text()}, {"color", Rgba(t.color)}, {"active", go.activeInHierarchy()}};
    }});

    d.Add({"image", "an Image's fill amount, colour and sprite", {"object", "objectId"}, [&d](const AutomationArgs& a) {
        GameObject& go = DriverTargets::Object(a, d.engine());
        const Image& img = Require<Image>(a, go, "Image");
        return nlohmann::json{{"fillAmount", img.fillAmount()},
                              {"color", Rgba(img.color)},
                              {"sprite", img.spriteName()},
                              {"filled", img.type == Image::ImageType::Filled},
                              {"active", go.activeInHierarchy()}};
    }});

    d.Add({"button", "whether a Button can be pressed", {"object", "objectId"}, [&d](const AutomationArgs& a) {
        GameObject& go = DriverTargets::Object(a, d.engine());
        const Button& b = Require<Button>(a, go, "Button");
        return nlohmann::json{{"interactable", b.IsInteractable()},
                              {"interactableSelf", b.interactable()},
                              {"enabled", b.enabled()},
                              {"active", go.activeInHierarchy()}};
    }});
}

}  // namespace zs
