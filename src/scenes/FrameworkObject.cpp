#include "scenes/FrameworkObject.h"

#include "monetisation/AdManager.h"
#include <string>

#include "platform/engine/Engine.h"

namespace zs {

GameObject* FrameworkObject::AddPages(Engine& engine, GameObject& parent) {
    const Template* t = Templates::Find("FrameworkPages");
    if (!t) {
        Log::Error("Framework: no template 'FrameworkPages'; the framework's pages are missing");
        return nullptr;
    }
    GameObject* pages = engine.Instantiate(t, &parent.transform());
    // The watch-to-unlock pop-up's item display is the ad manager's to show and hide.
    // (Inside a scene build nothing is awake yet: the manager is found on its object.)
    AdManager* ad = parent.GetComponent<AdManager>();
    if (!ad) ad = AdManager::instance.get();
    GameObject* cam = nullptr;
    if (ad && (cam = engine.FindAny(std::string(kName) + "/FrameworkPages/WatchToUnlockPopUp/PopUp/Upgrades_N_Camera"))) {
        ad->Upgrades_N_Camera = cam;
        cam->SetActive(false);
    }
    return pages;
}

GameObject* FrameworkObject::Ensure(Engine& engine) {
    if (AdManager::instance) return nullptr;
    GameObject* root = engine.CreateObject(kName);
    engine.DontDestroyOnLoad(root);
    root->AddComponent<AdManager>();
    AddPages(engine, *root);
    return root;
}

}  // namespace zs
