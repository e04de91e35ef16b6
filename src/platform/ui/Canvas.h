#pragma once
// A screen-space overlay: the root of a UI tree. A root canvas (one whose parent has no
// RectTransform) spans the whole screen; its CanvasScaler, if enabled, sets how many
// pixels one layout unit covers. Canvases with a higher sortingOrder draw and take
// pointer hits above lower ones. A disabled canvas neither draws nor takes hits.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace zs {

class Canvas : public Component {
    ZS_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;

    /// Pixels per layout unit: the enabled CanvasScaler's factor, else 1.
    float scaleFactor() const;
    /// True when no UI parent lays this canvas out.
    bool isRootCanvas() const;
    /// Rises with every canvas made: among equal sort orders, later canvases draw on top.
    std::uint64_t creationOrder() const { return creationOrder_; }

    /// Enabled canvases of every live engine, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    Canvas();
    ~Canvas() override;

  private:
    std::uint64_t creationOrder_;
};

}  // namespace zs
