/*
 * Renders one line of text with SDL2_ttf and blends it over the centre of a copy of a sprite's
 * pixels. Draw goes through font, text surface, size check and blend in that order, and a failure
 * at a step frees what was acquired, fills error and returns null. TtfSession spans the whole
 * call, so the library outlives the font opened inside it.
 */
#include "platform/ui/SpriteCaption.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/ui/UiFont.h"

namespace zs {
namespace {

// SDL2_ttf counts its users: this one starts it for as long as it draws.
struct TtfSession {
    bool ok = TTF_Init() == 0;
    ~TtfSession() {
        // Only a successful TTF_Init is paired with a TTF_Quit, which keeps the library's count
        // balanced.
        if (ok) TTF_Quit();
    }
};

}  // namespace

std::shared_ptr<const Sprite> SpriteCaption::Draw(const Sprite& base, const std::string& text, int pixelSize,
                                                  Color color, std::string& error) {
    TtfSession ttf;
    if (!ttf.ok) {
        error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(kUiBoldFont, std::max(pixelSize, 1));
    if (!font) {
        error = std::string("cannot open the font ") + kUiBoldFont + ": " + TTF_GetError();
        return nullptr;
    }
    // White is a placeholder: the blend below reads only this surface's alpha and takes the colour
    // from the color argument.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    SDL_Surface* line = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // Freeing a null surface does nothing, so a failed render needs no branch here.
    SDL_FreeSurface(drawn);
    if (!line) {
        error = std::string("cannot draw the text: ") + (text.empty() ? "it is empty" : TTF_GetError());
        return nullptr;
    }
    const int w = base.width(), h = base.height();
    // This check also keeps left and top from going negative, and with them the pixel indices
    // below inside the buffer.
    if (line->w > w || line->h > h) {
        error = "the text is " + std::to_string(line->w) + " x " + std::to_string(line->h) +
                " pixels, larger than the sprite (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        SDL_FreeSurface(line);
        return nullptr;
    }
    std::vector<std::uint8_t> px = base.pixels();
    // An odd leftover pixel goes to the right or bottom: a 61-pixel line on a 100-pixel sprite
    // starts at 19 and leaves 20.
    const int left = (w - line->w) / 2, top = (h - line->h) / 2;
    const float caption[3] = {color.r, color.g, color.b};
    for (int y = 0; y < line->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(line->pixels) + static_cast<std::size_t>(y) * line->pitch;
        for (int x = 0; x < line->w; ++x) {
            // Straight alpha, as generated sprites are: the caption over what is there.
            const float over = row[x * 4 + 3] / 255.0f * color.a;
            // Skipping uncovered pixels leaves the base untouched and keeps alpha above zero for
            // the division below.
            if (over <= 0) continue;
            std::uint8_t* p = &px[(static_cast<std::size_t>(top + y) * w + left + x) * 4];
            const float under = p[3] / 255.0f * (1 - over);
            const float alpha = over + under;
            // Each colour is weighted by its share of the final alpha. Half-covering white on
            // opaque red gives over = under = 0.5 and alpha 1, so green is 0.5 and red stays 1. On
            // a fully transparent pixel, the result is the caption colour alone.
            for (int k = 0; k < 3; ++k) p[k] = Sprite::Channel((caption[k] * over + p[k] / 255.0f * under) / alpha);
            p[3] = Sprite::Channel(alpha);
        }
    }
    SDL_FreeSurface(line);
    // The copy keeps the base's name, so adding it to SpriteRegistry replaces the plain sprite.
    return std::make_shared<const Sprite>(base.name(), w, h, std::move(px));
}

}  // namespace zs
