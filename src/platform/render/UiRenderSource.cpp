/*
 * Turns the enabled canvases into UI commands for the frame. Collect gathers the active root
 * canvases, sorts them and walks each tree; Walk adds a command for each visible image and label
 * before it goes on to the children, so children are drawn over their parents. Positions are
 * flipped from y up to y down on the way. Sprite textures are kept from frame to frame, while the
 * list of roots is rebuilt each time.
 */
#include "platform/render/UiRenderSource.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zs {
namespace {

// The rectangle's top edge becomes its y. In a window 720 high, a rectangle with min.y 100 and
// height 50 starts at 720 - 100 - 50 = 570.
PixelRect ToWindow(const Rect& r, float height) {
    return {r.min.x, height - r.min.y - r.size.y, r.size.x, r.size.y};
}

// Relies on the alignment values running row by row, three to a row. Value 5 is column 2 and row
// 1: right, middle.
TextAlign Horizontal(Text::Alignment a) {
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

TextVAlign Vertical(Text::Alignment a) {
    const int row = static_cast<int>(a) / 3;
    return row == 0 ? TextVAlign::Top : row == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

FillMethod Fill(const Image& image) {
    if (image.type != Image::ImageType::Filled) return FillMethod::None;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: return FillMethod::Horizontal;
        case Image::FillMethod::Vertical: return FillMethod::Vertical;
        case Image::FillMethod::Radial360: return FillMethod::Radial360;
    }
    // Reached only by a value outside the cases above; the image is then drawn whole.
    return FillMethod::None;
}

}  // namespace

void UiRenderSource::Collect(Engine&, const FrameContext& frame, RenderList& out) {
    std::vector<const Canvas*>& roots = roots_;
    roots.clear();
    for (const Canvas* c : Canvas::Enabled())
        if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) roots.push_back(c);
    // Creation order is unique, so a plain sort is stable here (and needs no buffer).
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationOrder() < b->creationOrder();
    });
    for (const Canvas* c : roots) Walk(c->transform(), static_cast<float>(frame.height), out);
}

// An inactive object or a disabled canvas hides its whole subtree. A disabled Image or Text hides
// only itself, and the children are still walked.
void UiRenderSource::Walk(const Transform& t, float height, RenderList& out) {
    const GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    const Image* image = o.GetComponent<Image>();
    const Text* text = o.GetComponent<Text>();
    if ((image && image->enabled()) || (text && text->enabled())) {
        // Looked up once for both components, and only when there is something to draw.
        const float groupAlpha = CanvasGroup::AlphaOf(o);
        if (image && image->enabled()) {
            UiQuad q;
            q.rect = ToWindow(image->rectTransform().screenRect(), height);
            q.colour = image->color * image->tint;
            q.colour.a *= groupAlpha;
            q.texture = TextureOf(image->sprite());
            q.fill = Fill(*image);
            q.fillAmount = image->fillAmount();
            q.fillOrigin = image->fillOrigin;
            q.fillClockwise = image->fillClockwise;
            // Invisible quads are dropped here. The image goes in before the text of the same
            // object, so the label ends up on top.
            if (q.colour.a > 0 && (q.fill == FillMethod::None || q.fillAmount > 0)) out.ui.push_back(q);
        }
        if (text && text->enabled() && !text->text().empty()) {
            const RectTransform& rt = text->rectTransform();
            UiText l;
            l.text = text->text();
            l.rect = ToWindow(rt.screenRect(), height);
            // The absolute value keeps the text size positive under a mirrored scale.
            const Vec2 unit = glm::abs(rt.unitScale());
            l.pixelSize = static_cast<float>(text->fontSize) * unit.y;
            // Height sets the font size and squash carries the width relative to it. Font size 20
            // at a scale of (1, 2) gives pixelSize 40 and squash 0.5. A zero height gives 0
            // instead of a division by zero, and the label is dropped below.
            l.squash = unit.y > 0 ? unit.x / unit.y : 0;
            l.colour = text->color * text->tint;
            l.colour.a *= groupAlpha;
            l.align = Horizontal(text->alignment);
            l.valign = Vertical(text->alignment);
            // Taken from the label's final alpha, so the shadow fades along with its text.
            l.shadowColour = {0, 0, 0, 0.6f * l.colour.a};  // readable over a bright scene
            // Text under one pixel high or half a pixel wide could not be read, so it is left out.
            if (l.colour.a > 0 && l.pixelSize >= 1 && l.squash * l.pixelSize >= 0.5f) out.ui.push_back(std::move(l));
        }
    }
    for (const Transform* child : t.children()) Walk(*child, height, out);
}

TextureId UiRenderSource::TextureOf(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || !textureOf_) return 0;
    Made& m = textures_[sprite.get()];
    // The map is keyed by address, and a new sprite may be given the address of a dead one; the
    // expired weak pointer reveals that and the texture is made anew. An id of 0 is not kept as an
    // answer, so the maker is asked again next time.
    if (m.id == 0 || m.sprite.expired()) {
        m.sprite = sprite;
        m.id = textureOf_(*sprite);
    }
    return m.id;
}

}  // namespace zs
