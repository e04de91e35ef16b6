#pragma once
// The shared material table (content/materials.json):
//
//   {"materials": {"ZombieSkin_1": {"color": [0.45, 0.55, 0.4, 1],
//                                   "emissionColor": [0, 0, 0, 1],
//                                   "floats": {"_EmissionIntensity": 1},
//                                   "surface": "skin"}}}
//
// Each entry becomes a Materials entry; a bad one is reported and left out.

#include <filesystem>
#include <string>

#include "scenes/ContentErrors.h"

namespace zs {

class MaterialFile {
public:
    /// `shown` is the file's name in messages. Returns the number of materials registered.
    static int Load(const std::filesystem::path& path, const std::string& shown, ContentErrors& errors);
};

}  // namespace zs
