#pragma once
// Sharing on a desktop: the text goes to the clipboard (SDL's, which needs the video
// subsystem; headless, a clipboard of the process's own). The driver reads the last share.

#include <optional>

#include "platform/share/ShareSheet.h"

namespace zs {

class ClipboardShareSheet final : public ShareSheet {
public:
    /// `systemClipboard`: SDL's clipboard (the desktop window is up); false: in-process.
    explicit ClipboardShareSheet(bool systemClipboard);
    ~ClipboardShareSheet() override;

    ShareOutcome Share(const ShareRequest& request) override;

    const std::optional<ShareRequest>& last() const { return last_; }
    /// What the clipboard holds now.
    std::string clipboard() const;

    /// Installs the driver's "share.last" command for this sheet.
    void RegisterAutomation();

private:
    bool system_;
    std::optional<ShareRequest> last_;
    std::optional<ShareOutcome> lastOutcome_;
    std::string own_;
};

}  // namespace zs
