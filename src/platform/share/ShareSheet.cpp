/*
 * Keeps the one installed share sheet in a function-local static; Get gives null until Install has
 * run.
 */
#include "platform/share/ShareSheet.h"

namespace zs {
namespace {
std::shared_ptr<ShareSheet>& Installed() {
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}
}  // namespace

ShareSheet* ShareSheet::Get() { return Installed().get(); }
void ShareSheet::Install(std::shared_ptr<ShareSheet> sheet) { Installed() = std::move(sheet); }

}  // namespace zs
