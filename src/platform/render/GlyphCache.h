#pragma once
// Text through SDL2_ttf: glyphs are rendered once per (pixel size, character) into one
// coverage atlas on the CPU, and text is laid out into quads over it. The GL side uploads
// only the rows that changed, so no texture is made per frame. A corner of the atlas is
// solid, so plain colour quads draw from the same texture and batch with text.
//
// When the atlas is full it is cleared and refilled (a log line says so); sizes in use
// are few (the canvas scale picks them), so this is rare.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderList.h"
#include "platform/ui/UiFont.h"

typedef struct _TTF_Font TTF_Font;

namespace zs {

class GlyphCache {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr const char* kDefaultFont = kUiFont;

    explicit GlyphCache(std::string fontPath = kDefaultFont);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// False when SDL2_ttf or the font cannot be opened; error() names the file and why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    struct Quad {
        PixelRect rect;
        Vec4 uv;
    };
    /// Appends one quad per visible glyph of `text` placed in its rectangle: aligned, and
    /// wrapped at spaces when the rectangle has a width.
    void Layout(const UiText& text, std::vector<Quad>& out);
    /// Width and height of the text's block at that size, without wrapping.
    Vec2 Measure(std::string_view utf8, float pixelSize);

    /// Texture coordinates of a solid texel.
    Vec4 solidUv() const;
    /// Coverage, kAtlasSize² bytes, row 0 at the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Rows [first, last) changed since the last call; false when none did.
    bool TakeDirtyRows(int& first, int& last);
    /// Glyphs rendered since start (each once).
    std::size_t glyphsRendered() const { return rendered_; }

private:
    struct Glyph {
        Vec4 uv{0, 0, 0, 0};
        int w = 0, h = 0;
        int offsetX = 0;  // where the bitmap starts against the pen
        int advance = 0;
    };
    struct Line {
        std::size_t at = 0, count = 0;  // a span of text_
        int width = 0;
    };
    TTF_Font* Font(int size);
    const Glyph& GetGlyph(int size, char32_t c);
    int Advance(int size, std::u32string_view s);
    /// Decodes `utf8` into text_ and breaks it into lines_.
    void BreakLines(int size, std::string_view utf8, float maxWidth);
    bool Pack(int w, int h, int& x, int& y);
    void Reset();

    std::string fontPath_;
    std::string error_;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int dirtyFirst_ = 0, dirtyLast_ = 0;
    std::size_t rendered_ = 0;
    // The text being laid out and its lines: kept, so a frame's labels allocate nothing.
    std::u32string text_;
    std::vector<Line> lines_;
};

}  // namespace zs
