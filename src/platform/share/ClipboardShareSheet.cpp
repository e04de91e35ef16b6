/*
 * Puts the shared text on the SDL clipboard or, without one, in a string the sheet keeps itself.
 * Share records the request and its outcome, and clipboard() reads back from whichever store is in
 * use. The "share.last" command reports both together, so it shows the clipboard as it is when
 * asked, which may differ from the text last shared.
 */
#include "platform/share/ClipboardShareSheet.h"

#include <SDL.h>

#include "platform/automation/AutomationCommands.h"
#include "platform/engine/Log.h"

namespace zs {

ClipboardShareSheet::ClipboardShareSheet(bool systemClipboard) : system_(systemClipboard) {}

// The command's handler captures `this`, so it must not outlive the sheet.
ClipboardShareSheet::~ClipboardShareSheet() { AutomationCommands::Unregister("share.last"); }

// The request is recorded first, so a refused copy still shows up as the last share, with the
// outcome Failed. Only the text is copied; the title is just recorded.
ShareOutcome ClipboardShareSheet::Share(const ShareRequest& request) {
    last_ = request;
    if (!system_) {
        own_ = request.text;
        lastOutcome_ = ShareOutcome::Copied;
    } else if (SDL_SetClipboardText(request.text.c_str()) == 0) {
        lastOutcome_ = ShareOutcome::Copied;
    } else {
        Log::Errorf("Share: the clipboard refused the text: {}", SDL_GetError());
        lastOutcome_ = ShareOutcome::Failed;
    }
    return *lastOutcome_;
}

std::string ClipboardShareSheet::clipboard() const {
    if (!system_) return own_;
    // SDL hands over an allocated buffer that the caller must release with SDL_free, hence the
    // copy into a string first.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void ClipboardShareSheet::RegisterAutomation() {
    AutomationCommands::Register({"share.last", "the last share: title, text, outcome, and the clipboard now", {},
                                  [this](const AutomationArgs&) {
        if (!last_) return nlohmann::json{{"shared", false}};
        // Share sets an outcome on every path after setting last_, so the dereference is valid
        // once last_ holds a request.
        const char* outcome = *lastOutcome_ == ShareOutcome::Copied ? "copied" : *lastOutcome_ == ShareOutcome::Failed ? "failed" : "shown";
        return nlohmann::json{{"shared", true}, {"title", last_->title}, {"text", last_->text},
                              {"outcome", outcome}, {"clipboard", clipboard()}};
    }});
}

}  // namespace zs
