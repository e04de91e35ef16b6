#pragma once
// A text label. The renderer draws it with SDL2_ttf and may install a measurer so layout
// code gets exact sizes; without one, preferredSize() estimates from the font size.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace zs {

class Text : public Graphic {
    ZS_COMPONENT(Text)
public:
    enum class Alignment {
        UpperLeft = 0, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };
    /// Size in layout units of `text` drawn with the label's font and size.
    using Measurer = std::function<Vec2(const Text&)>;

    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    std::string fontName = "DejaVuSans";

    const std::string& text() const { return text_; }
    /// Every write bumps revision(), even with the same string.
    void SetText(std::string_view s);
    std::string textValue() const { return text_; }
    void SetTextValue(std::string s) { SetText(s); }
    std::uint32_t revision() const { return revision_; }

    /// Width and height the text needs: the measurer's answer, else an estimate.
    Vec2 preferredSize() const;
    static void SetMeasurer(Measurer m);

private:
    std::string text_;
    std::uint32_t revision_ = 0;
};

}  // namespace zs
