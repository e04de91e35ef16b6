/*
 * Turns UTF-8 text into quads over a single CPU coverage atlas, rendering glyphs with SDL2_ttf as
 * they are first needed. Layout and Measure both break the text into lines_ through BreakLines,
 * whose width sums already pull the glyphs into the atlas; Layout then walks those lines and emits
 * quads. GetGlyph packs each new bitmap and widens the dirty row range, which the uploader
 * collects with TakeDirtyRows. text_ and lines_ are scratch shared by both entry points, so each
 * call overwrites the previous result.
 */
#include "platform/render/GlyphCache.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_ttf.h>

#include "platform/engine/Log.h"

namespace zs {
namespace {

constexpr int kSolid = 4;  // solid block in the top-left corner
constexpr int kGap = 1;    // between glyphs, so sampling never bleeds

// The lead byte gives the number of continuation bytes, and a bad lead or a sequence cut off by
// the end yields U+FFFD and advances one byte. For C3 A9, extra is 1, the lead keeps its low 5
// bits (3), and (3 << 6) | 0x29 gives E9.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Whole sizes bound the number of fonts and glyph sets kept: 12.4 and 11.6 share size 12.
int SizeOf(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256); }

}  // namespace

GlyphCache::GlyphCache(std::string fontPath) : fontPath_(std::move(fontPath)) {
    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    // Reset writes into pixels_, so the buffer must have its full size first.
    Reset();
    if (TTF_Init() != 0) {
        error_ = std::string("SDL2_ttf does not start: ") + TTF_GetError();
        Log::Error(error_);
        return;
    }
    ttfStarted_ = true;
    // Opening one size now makes a bad font path show in ok() straight away, not at the first
    // label.
    if (!Font(16)) Log::Error(error_);
}

GlyphCache::~GlyphCache() {
    // Fonts have to be closed while SDL2_ttf is still running, hence before TTF_Quit.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

void GlyphCache::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    for (int y = 0; y < kSolid; ++y)
        std::fill_n(pixels_.begin() + y * kAtlasSize, kSolid, std::uint8_t{255});
    // Every cached uv refers to the wiped pixels, so the glyph entries go too; the open fonts
    // stay.
    glyphs_.clear();
    // The first glyph goes right of the solid block, at x = 5, and the row counts as at least 4
    // high so that the next row starts below the block.
    penX_ = kSolid + kGap;
    penY_ = 0;
    rowHeight_ = kSolid;
    // The whole atlas is marked dirty, since cleared rows must reach the texture as well.
    dirtyFirst_ = 0;
    dirtyLast_ = kAtlasSize;
}

Vec4 GlyphCache::solidUv() const {
    // This is texel position 2 of 4, the middle of the block, so linear filtering reads only solid
    // neighbours.
    const float c = (kSolid * 0.5f) / kAtlasSize;
    return {c, c, c, c};
}

bool GlyphCache::TakeDirtyRows(int& first, int& last) {
    if (dirtyLast_ <= dirtyFirst_) return false;
    first = dirtyFirst_;
    last = dirtyLast_;
    // The empty range is stored inverted, so the min and max in GetGlyph work on it without a
    // special case.
    dirtyFirst_ = kAtlasSize;
    dirtyLast_ = 0;
    return true;
}

TTF_Font* GlyphCache::Font(int size) {
    if (!ttfStarted_) return nullptr;
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (!f) {
        error_ = "font " + fontPath_ + " does not open: " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[size] = f;
    return f;
}

// Fills rows left to right, each as high as its tallest glyph. With the pen at 1000, a glyph 30
// wide would end at 1030, so it opens a new row. A false return can leave the pen already moved to
// that row.
bool GlyphCache::Pack(int w, int h, int& x, int& y) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    if (penX_ + w > kAtlasSize) {
        penX_ = 0;
        penY_ += rowHeight_ + kGap;
        rowHeight_ = 0;
    }
    if (penY_ + h > kAtlasSize) return false;
    x = penX_;
    y = penY_;
    penX_ += w + kGap;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

// The returned reference points into glyphs_, which a Reset during a later call clears, so use it
// before asking for another glyph. A character without metrics is cached as an empty glyph with no
// advance, so it is not tried again.
const GlyphCache::Glyph& GlyphCache::GetGlyph(int size, char32_t c) {
    const auto key = std::make_pair(size, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    TTF_Font* font = Font(size);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
        // A space needs only its advance, so it takes no atlas room.
        SDL_Surface* s = c == U' ' ? nullptr
                                   : TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), {255, 255, 255, 255});
        if (s) {
            int x = 0, y = 0;
            if (!Pack(s->w, s->h, x, y)) {
                Log::Warning("glyph atlas full: cleared and refilled");
                Reset();
                Pack(s->w, s->h, x, y);
            }
            // Converting to a known layout puts the alpha, which holds the coverage, in the top 8
            // bits of each pixel.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb && SDL_LockSurface(argb) == 0) {
                for (int row = 0; row < argb->h; ++row) {
                    const auto* src = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
                    std::uint8_t* dst = &pixels_[static_cast<std::size_t>(y + row) * kAtlasSize + x];
                    for (int col = 0; col < argb->w; ++col) dst[col] = static_cast<std::uint8_t>(src[col] >> 24);
                }
                SDL_UnlockSurface(argb);
                g.w = argb->w;
                g.h = argb->h;
                // Only a negative bearing shifts the quad: minx of -2 moves it two pixels left,
                // while 3 leaves it at the pen.
                g.offsetX = std::min(0, minx);
                const float k = 1.0f / kAtlasSize;
                // Corners as fractions of the atlas: x = 5 with width 11 spans 5/1024 to 16/1024.
                g.uv = {x * k, y * k, (x + g.w) * k, (y + g.h) * k};
                dirtyFirst_ = std::min(dirtyFirst_, y);
                dirtyLast_ = std::max(dirtyLast_, y + g.h);
                ++rendered_;
            }
            SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

// Kerning must be added here just as in Layout, or the measured widths would not match where the
// glyphs land.
int GlyphCache::Advance(int size, std::u32string_view s) {
    TTF_Font* font = Font(size);
    int w = 0;
    char32_t prev = 0;
    for (char32_t c : s) {
        if (prev && font) w += TTF_GetFontKerningSizeGlyphs32(font, prev, c);
        w += GetGlyph(size, c).advance;
        prev = c;
    }
    return w;
}

void GlyphCache::BreakLines(int size, std::string_view utf8, float maxWidth) {
    DecodeUtf8(utf8, text_);
    lines_.clear();
    const std::u32string_view text(text_);
    std::size_t start = 0;
    // The <= lets empty text, or text ending in a newline, still produce a final empty line, so
    // lines_ is never left empty.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::size_t at = start, count = end - start;
        // Greedy wrap at spaces; a word longer than the width stays whole.
        while (maxWidth > 0 && Advance(size, text.substr(at, count)) > maxWidth) {
            const std::u32string_view para = text.substr(at, count);
            std::size_t cut = std::u32string_view::npos;
            for (std::size_t i = para.find(U' '); i != std::u32string_view::npos; i = para.find(U' ', i + 1)) {
                // cut keeps the last space whose preceding text still fits; the first one that
                // overflows ends the search.
                if (Advance(size, para.substr(0, i)) > maxWidth) break;
                cut = i;
            }
            if (cut == std::u32string_view::npos || cut == 0) break;
            lines_.push_back({at, cut, Advance(size, para.substr(0, cut))});
            // Skips the space at the break. If "ab cd ef" fits only up to "ab cd", cut is 5 and
            // the rest starts at 6 with count 2.
            at += cut + 1;
            count -= cut + 1;
        }
        lines_.push_back({at, count, Advance(size, text.substr(at, count))});
        start = end + 1;
    }
}

void GlyphCache::Layout(const UiText& t, std::vector<Quad>& out) {
    const int size = SizeOf(t.pixelSize);
    TTF_Font* font = Font(size);
    if (!font || t.text.empty()) return;
    // Laid out at the font's own width, then squeezed on x about the rectangle.
    const float squash = t.squash > 0 ? t.squash : 1;
    // Wrapping works in unsqueezed font pixels: a rectangle 100 wide with squash 0.5 has room for
    // 200 of them.
    BreakLines(size, t.text, t.rect.w / squash);
    const int skip = TTF_FontLineSkip(font);
    // Line skips lie between lines and the last line adds the font height: three lines with skip
    // 20 and height 18 make 58.
    const float block = static_cast<float>(skip) * static_cast<float>(lines_.size() - 1) +
                        static_cast<float>(TTF_FontHeight(font));
    float y = t.rect.y;
    if (t.valign == TextVAlign::Middle) y += (t.rect.h - block) * 0.5f;
    if (t.valign == TextVAlign::Bottom) y += t.rect.h - block;
    for (const Line& line : lines_) {
        const float width = static_cast<float>(line.width) * squash;
        float left = t.rect.x;
        if (t.align == TextAlign::Center) left += (t.rect.w - width) * 0.5f;
        if (t.align == TextAlign::Right) left += t.rect.w - width;
        if (squash == 1) left = std::round(left);  // whole pixels keep unsqueezed glyphs crisp
        float pen = 0;  // in the font's own pixels
        char32_t prev = 0;
        for (char32_t c : std::u32string_view(text_).substr(line.at, line.count)) {
            if (prev) pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, prev, c));
            const Glyph& g = GetGlyph(size, c);
            if (g.w > 0)
                out.push_back({{left + (pen + static_cast<float>(g.offsetX)) * squash, std::round(y),
                                static_cast<float>(g.w) * squash, static_cast<float>(g.h)},
                               g.uv});
            pen += static_cast<float>(g.advance);
            prev = c;
        }
        y += static_cast<float>(skip);
    }
}

Vec2 GlyphCache::Measure(std::string_view utf8, float pixelSize) {
    const int size = SizeOf(pixelSize);
    TTF_Font* font = Font(size);
    if (!font) return {0, 0};
    // Width 0 turns wrapping off, so only newlines split the text.
    BreakLines(size, utf8, 0);
    int w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return {static_cast<float>(w),
            static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lines_.size() - 1) + TTF_FontHeight(font))};
}

}  // namespace zs
