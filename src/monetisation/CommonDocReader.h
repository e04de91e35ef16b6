#pragma once
// Applies the common document ("allcomman.xml", root GameData) to the configuration
// record in its 15 steps. The order matters: a malformed entry stops the reading where it
// stands; the steps before keep their effect, the later fields keep their values, and the
// stopping step's own field is left as it was (never half-filled). The reader's effects
// outside the record go through the hooks, so the same reading serves the game, the
// linter, the fuzz target and the benchmark.

#include <cstddef>
#include <functional>

#include <pugixml.hpp>

#include "monetisation/Ad_Configs.h"
#include "monetisation/ConfigReading.h"

struct CommonReadHooks {
    std::function<void()> SetInitialAdIndex;            ///< step 8
    std::function<void()> RestartMenuOpeningWithoutWait;  ///< step 12
    std::function<void(bool on)> SetDiagnosticLog;      ///< step 13
    /// Step 14: the more-games slots emptied, then `slots` empty ones.
    std::function<void(std::size_t slots)> ResetMoreGamesSlots;
    std::function<void()> StartMoreGamesChain;          ///< step 14: DownloadImg(first, 0)
    std::function<void()> Completed;                    ///< step 15: IsXmlDataLoaded = true
    std::function<void()> OpenUpdatePop;                ///< step 15, a newer version
    ConfigTrace Trace;
};

class CommonDocReader {
public:
    static constexpr int kMoreGamesMax = 10;  ///< mgImgLink1 .. mgImgLink10

    /// `gameData` may be empty (a failed parse): the reading stops at step 1.
    static ConfigReading Read(pugi::xml_node gameData, Ad_Configs& c, const CommonReadHooks& hooks);
};
