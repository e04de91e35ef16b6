#pragma once
// A preference backend that keeps a few keys in memory over another backend: reads and
// writes of a held key stay here, every other key goes to the backend below. A session that
// plays with a stand-in value (a level or character chosen on the command line) so leaves
// the stored one as it was.
//
//   auto overlay = std::make_shared<OverlayPrefsStore>(Prefs::Store());
//   overlay->Hold("SelectedLevel", 7);
//   Prefs::Use(overlay);

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/MemoryPrefsStore.h"

namespace zs {

class OverlayPrefsStore : public PrefsStore {
  public:
    explicit OverlayPrefsStore(std::shared_ptr<PrefsStore> below) : below_(std::move(below)) {}

    /// From now on `key` lives in memory, starting at `value`.
    void Hold(std::string_view key, PrefValue value);
    bool Holds(std::string_view key) const { return held_.count(key) != 0; }
    const std::shared_ptr<PrefsStore>& below() const { return below_; }

    const PrefValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool Erase(std::string_view key) override;
    void SetDeferred(std::string_view key, PrefValue value) override;
    void Flush() override {
        if (below_) below_->Flush();
    }
    /// The backend's: a held key is never written, so never fails.
    std::uint64_t WriteFailures() const override { return below_->WriteFailures(); }
    std::string LastWriteError() const override { return below_->LastWriteError(); }

  private:
    std::shared_ptr<PrefsStore> below_;
    MemoryPrefsStore memory_;
    std::set<std::string, std::less<>> held_;
};

}  // namespace zs
