/*
 * Draws the simulated network's adverts on a canvas of its own and turns clicks into calls on the
 * network. Awake builds the full-screen panel and the banner once, both hidden. Update then
 * carries the network's state over to them and touches a widget only when something changed, using
 * shownId_ and shownSeconds_ as its memory of what is on display. OnClose and OnTap only ask the
 * network; the panel goes away at the next Update that finds nothing showing.
 */
#include "platform/ads/SimulatedAdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/Ads.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zs::ads {

ZS_REFLECT(SimulatedAdOverlay) {
    t.op("OnClose", &SimulatedAdOverlay::OnClose);
    t.op("OnTap", &SimulatedAdOverlay::OnTap);
}

namespace {

// The pivot is the centre, so pos is where the middle of the box goes: the 50-high banner at y 25
// above the bottom edge spans 0 to 50.
GameObject* Node(Engine& e, const char* name, Transform* parent, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size) {
    GameObject* g = e.CreateObject(name, parent);
    auto* r = g->AddComponent<RectTransform>();
    r->SetAnchors(amin, amax);
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    return g;
}

Image* Fill(GameObject* g, Color c, bool raycast) {
    auto* img = g->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

Text* Label(GameObject* g, const char* text, int size, Color c) {
    auto* t = g->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = Text::Alignment::MiddleCenter;
    t->color = c;
    // Labels let clicks through to the button beneath them.
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBadge{1, 0.8f, 0.1f, 1};

}  // namespace

void SimulatedAdOverlay::Awake() {
    Engine& e = gameObject().engine();
    Transform* root = &transform();
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    gameObject().AddComponent<Canvas>()->sortingOrder = 300;
    auto* scaler = gameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    gameObject().AddComponent<GraphicRaycaster>();
    // The click handlers keep a Ref and test it on use instead of capturing this directly.
    Ref<SimulatedAdOverlay> self = this;

    GameObject* full = Node(e, "FullScreen", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(full, {0.08f, 0.1f, 0.16f, 1}, true);  // covers the game: no tap reaches it
    GameObject* creative = Node(e, "Creative", &full->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 380});
    Fill(creative, {0.18f, 0.36f, 0.62f, 1}, true);
    creative->AddComponent<Button>()->onClick.Add([self] { if (auto* o = self.get()) o->OnTap(); });
    title_ = Label(Node(e, "Title", &creative->transform(), {0, 0}, {1, 1}, {0, 30}, {0, -60}), "", 40, kWhite);
    countdown_ = Label(Node(e, "Countdown", &creative->transform(), {0.5f, 0}, {0.5f, 0}, {0, 50}, {700, 50}), "", 28, kWhite);
    Label(Node(e, "Badge", &full->transform(), {0, 1}, {0, 1}, {110, -30}, {200, 40}), "Test Ad", 26, kBadge);
    GameObject* close = Node(e, "Close", &full->transform(), {1, 1}, {1, 1}, {-90, -40}, {150, 56});
    Fill(close, {0.9f, 0.9f, 0.9f, 1}, true);
    close->AddComponent<Button>()->onClick.Add([self] { if (auto* o = self.get()) o->OnClose(); });
    Label(Node(e, "Text", &close->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Close X", 26, {0.1f, 0.1f, 0.1f, 1});

    // The standard banner, 320 x 50, at the bottom centre.
    GameObject* banner = Node(e, "Banner", root, {0.5f, 0}, {0.5f, 0}, {0, 25}, {320, 50});
    Fill(banner, {0.95f, 0.95f, 0.95f, 1}, true);
    banner->AddComponent<Button>()->onClick.Add([self] { if (auto* o = self.get()) o->OnTap(); });
    Label(Node(e, "Text", &banner->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Test Ad  |  banner 320x50", 18,
          {0.15f, 0.15f, 0.15f, 1});

    fullScreen_ = full;
    banner_ = banner;
    close_ = close;
    full->SetActive(false);
    banner->SetActive(false);
}

void SimulatedAdOverlay::Update() {
    // Null when no network or a different one is installed, which then counts as no banner and no
    // advert.
    SimulatedAdNetwork* net = Ads::Simulated();
    const bool bannerUp = net && net->bannerVisible();
    if (GameObject* b = banner_.get(); b && b->activeSelf() != bannerUp) b->SetActive(bannerUp);
    GameObject* full = fullScreen_.get();
    if (!full) return;
    // A copy, not a view: the two arms of the conditional differ, so the result is a temporary
    // that the reference keeps alive to the end of the function.
    const auto& showing = net ? net->showing() : std::optional<SimulatedAdNetwork::Showing>{};
    if (!showing) {
        if (full->activeSelf()) full->SetActive(false);
        // Advert ids start at 1, so 0 matches none, and an advert shown again under the same id is
        // set up afresh.
        shownId_ = 0;
        return;
    }
    const bool video = showing->format == SimFormat::Rewarded;
    if (showing->id != shownId_) {
        shownId_ = showing->id;
        // left is never negative, so -1 makes the countdown and the close button refresh for the
        // new advert.
        shownSeconds_ = -1;
        full->SetActive(true);
        if (Text* t = title_.get())
            t->SetText(video ? "Test Ad: rewarded video"
                             : showing->format == SimFormat::AppOpen ? "Test Ad: app open" : "Test Ad: interstitial");
    }
    // Rounded up, so 2.3 s reads 3 and 0 appears only when no time is left, which is also when
    // CloseEarly starts to accept an interstitial.
    const int left = static_cast<int>(std::ceil(net->secondsLeft()));
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    // A video can be closed at any time, at the cost of its reward; the other formats get the
    // button at 0.
    if (GameObject* c = close_.get()) c->SetActive(video || left == 0);
    if (Text* t = countdown_.get()) {
        if (video) t->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s (closing now earns nothing)"
                                       : "Reward earned: close the video");
        else t->SetText(left > 0 ? "Close in " + std::to_string(left) + " s" : "");
    }
}

void SimulatedAdOverlay::OnClose() {
    std::string why;
    if (auto* net = Ads::Simulated(); net && !net->CloseEarly(why)) Log::Info("test advert: " + why);
}

void SimulatedAdOverlay::OnTap() {
    std::string why;
    if (auto* net = Ads::Simulated(); net && !net->Tap(why)) Log::Info("test advert: " + why);
}

}  // namespace zs::ads
