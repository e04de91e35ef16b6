#pragma once
// The native share plug-in: share a text with a title. On a phone the system share sheet
// shows; on the desktop the text goes to the clipboard. Main thread only.

#include <memory>
#include <optional>
#include <string>

namespace zs {

struct ShareRequest {
    std::string title;
    std::string text;
};

enum class ShareOutcome {
    SheetShown,  // the system sheet is up; what the player does there is not reported
    Copied,      // the text is on the clipboard
    Failed,
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareOutcome Share(const ShareRequest& request) = 0;

    static ShareSheet* Get();
    static void Install(std::shared_ptr<ShareSheet> sheet);
};

}  // namespace zs
