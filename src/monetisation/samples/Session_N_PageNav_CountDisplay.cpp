/*
 * Writes one stored counter onto the Text beside this component: the session count if the flag is
 * set, otherwise the visits of pageType.
 */
#include "monetisation/samples/Session_N_PageNav_CountDisplay.h"

#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

using namespace zs;

ZS_REFLECT(Session_N_PageNav_CountDisplay) {
    t.field("isSessionNavteCount", &Session_N_PageNav_CountDisplay::isSessionNavteCount);
    t.field("pageType", &Session_N_PageNav_CountDisplay::pageType);
    t.op("ShowCount", &Session_N_PageNav_CountDisplay::ShowCount);
}

void Session_N_PageNav_CountDisplay::ShowCount() {
    auto* text = GetComponent<Text>();
    if (!text) return;
    if (isSessionNavteCount) {
        // Reads 1 when nothing is stored, whereas page visits read 0.
        text->SetText("SessionCount=" + std::to_string(Prefs::GetInt("SessionCount", 1)));
        return;
    }
    // Only these three pages have a key; for others it is null and the label keeps its text.
    const char* key = pageType == PageType::Menu           ? "MenuPageNavigationCount"
                      : pageType == PageType::LvlSelection ? "LevelsPageNavigationCount"
                      : pageType == PageType::Upgrade      ? "UpgradePageNavigationCount"
                                                           : nullptr;
    if (key) text->SetText("PageNavigationCount=" + std::to_string(Prefs::GetInt(key, 0)));
}
