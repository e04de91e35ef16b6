#pragma once
// The generated UI sprites (content/ui/sprites.json), registered with the SpriteRegistry
// so content can name them ("sprite": "btn_round"):
//
//   {"sprites": {"btn_round": {"shape": "rounded", "size": [128, 128], "radius": 28},
//                "scope_1": {"shape": "ring", "size": [512, 512], "thickness": 10},
//                "title_complete": {"shape": "rounded", "size": [560, 110], "radius": 20,
//                                   "color": [0.2, 0.7, 0.3, 1]}}}
//
// Shapes: solid, rounded (radius), circle, ring (thickness); circles and rings use the
// width. Sprites are white unless a colour is given (an Image's colour tints them). A
// banner may carry words: "text" (one line, centred), "textSize" (pixels, half the height
// unless given), "textColor" (white unless given). A bad entry is reported and left out.

#include <filesystem>
#include <string>

#include "scenes/ContentErrors.h"

namespace zs {

class SpriteFile {
public:
    /// `shown` is the file's name in messages. Returns the number of sprites registered.
    static int Load(const std::filesystem::path& path, const std::string& shown, ContentErrors& errors);
};

}  // namespace zs
