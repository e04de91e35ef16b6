#pragma once
// The sample promotion pictures the local config server ships in content/remote/pictures:
// menu and exit adverts for both orientations and three more-games tiles, drawn by code
// so they are made again the same way (zs_config_server --make-pictures DIR).

#include <string>

namespace zs {

class PromoPictures {
public:
    static bool Write(const std::string& dir, std::string& error);
};

}  // namespace zs
