#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/GraphicReflect.h"

namespace zs {
namespace {
Text::Measurer& measurer() {
    static Text::Measurer m;
    return m;
}
}  // namespace

ZS_REFLECT(Text) {
    ReflectGraphicFields(t);
    t.property("text", &Text::textValue, &Text::SetTextValue);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("fontName", &Text::fontName);
}

void Text::SetText(std::string_view s) {
    text_.assign(s);
    ++revision_;
}

void Text::SetMeasurer(Measurer m) { measurer() = std::move(m); }

Vec2 Text::preferredSize() const {
    if (measurer()) return measurer()(*this);
    // Estimate: DejaVu Sans averages a little over half an em per glyph.
    int lines = 1, column = 0, widest = 0;
    for (unsigned char ch : text_) {
        if (ch == '\n') {
            ++lines;
            column = 0;
        } else if ((ch & 0xC0) != 0x80) {  // count code points, not UTF-8 bytes
            widest = std::max(widest, ++column);
        }
    }
    return {widest * 0.55f * fontSize, lines * 1.15f * fontSize};
}

}  // namespace zs
